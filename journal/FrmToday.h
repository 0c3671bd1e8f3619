#pragma once
// The morning journal: guide questions with today's answer to each, and the dream board. An answer
// typed in the answer box belongs to the guide and the day it was shown for and is saved whenever the
// user leaves it (another guide, showing all answers, closing); one shown only is never written. A
// typed answer whose stored one moved meanwhile, or whose guide was deleted, is refused and put on the
// clipboard. Changes made elsewhere show in the list and in an answer box left alone.

#include <QDate>
#include <QWidget>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
struct Guide;
namespace ReportRows {
class Held;
}

class FrmToday : public QWidget
{
    Q_OBJECT
public:
    explicit FrmToday(QWidget* parent = nullptr);

    // Shows the default instance, or brings it forward when it is open.
    static FrmToday* showDefault();

    // Reloads the guide list with today's stored answers.
    void FillLv1();

    void Command1_Click(); // 添加问题
    void Command2_Click(); // 编辑问题
    void Command3_Click(); // 删除引导
    void Command4_Click(); // 显示全部填写的信息
    void Command5_Click(); // 增加 (dream)
    void Command6_Click(); // 删除 (dream)
    void ListView1_ItemClick();
    void ListView5_ItemClick();
    void RichTextBox2_Change();

    // The guide whose answer the answer box holds; empty until the first guide click.
    QString CurrentGuideId;
    // The user typed a non-blank text into the answer box that is not saved yet.
    bool AnswerChanged = false;

    QLabel* Label1;
    QGroupBox* Frame1;
    QTreeWidget* ListView1;
    QPlainTextEdit* RichTextBox1;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QGroupBox* Frame2;
    QPlainTextEdit* RichTextBox2;
    QPushButton* Command4;
    QGroupBox* Frame3;
    QTreeWidget* ListView5;
    QPushButton* Command5;
    QPushButton* Command6;
    QLabel* Image1;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void FillDreams();
    void SaveOpenAnswer();
    // The guide the answer box is typed for (the highlighted one), 0 when none is shown.
    qint64 answerGuideId() const;
    // The first fill with guides: the first one is shown as if clicked.
    void showFirstGuide();
    void clearAnswerBoxes();
    // The held guide's answer as stored for today, in the box and its row: shown, not typed.
    void showAnswer(const QString& stored);
    void saveWhenChanged();
    void showPicture(const QString& path);
    void followGuides();
    void addGuideRows(const QList<Guide>& guides);

    ReportRows::Held* m_guide;
    bool m_firstGuide = true; // no guide shown yet: the first fill with guides shows the first one
    QString m_shownAnswer;    // the stored answer the box was shown with
    QDate m_answerDay;        // the day it is the answer of
};
