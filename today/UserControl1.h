#pragma once
// The month calendar of the home window: month list, year box, next/previous year and "今日", and
// six weeks of day cells (Monday first) with the day, its festival or lunar text and a task count
// the host writes. It keeps the selected date and tells the host of day clicks and new months.

#include <QDate>
#include <QWidget>
#include <array>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class UserControl1 : public QWidget
{
    Q_OBJECT
public:
    explicit UserControl1(QWidget* parent = nullptr);

    static constexpr int CellCount = 42;

    // Properties the host reads.
    QString Ri(int index) const; // day number of a cell, "" for an empty cell
    QString Nian() const;        // the year box's text
    QString curweek(int column) const;
    QDate Value() const { return m_value; }
    QString CurMonth() const; // "1".."12", "" when no month is chosen
    void SetRwNum(int index, const QString& count);
    QString GetRwNum(int index) const;

    // The year and month the grid shows; false before the first drawing. The year box may hold
    // another text meanwhile (a year being typed).
    bool shownMonth(int* year, int* month) const;

    // Rules, also run by the controls.
    void Command3_Click(); // 今日
    void Command1_Click(); // next year
    void Command2_Click(); // previous year
    void monthOrYearChanged();
    void cellClicked(int index);
    // The date changed since the month was drawn (midnight passed): today's cell moves, and so does
    // the day chosen when it was the default one (the user never clicked a day, or went back with
    // 今日); a day the user clicked stays. True when Value() moved; nothing is emitted.
    bool followDate();

    QComboBox* Combo1;
    QLineEdit* Text1;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    std::array<QLabel*, 7> Label2;
    std::array<QFrame*, CellCount> Shape1;
    std::array<QLabel*, CellCount> Label1; // day
    std::array<QLabel*, CellCount> Label3; // festival or lunar text
    std::array<QLabel*, CellCount> Label4; // task count

    static const QColor TodayFill;
    static const QColor SelectedFill;

signals:
    void DateClick();
    void MonthChange();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void DrawMonth(int year, int month);
    // Says that the year box holds no year the calendar can show, and puts the shown year back.
    void refuseYear();
    void fill(int index, const QColor& colour);
    QColor fillOf(int index) const;

    QDate m_value;
    QDate m_drawnToday;     // today as the month was drawn
    bool m_clicked = false; // the day shown is one the user clicked
    int m_year = 0;         // the month drawn
    int m_month = 0;
};
