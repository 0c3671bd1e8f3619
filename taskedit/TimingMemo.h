#pragma once
// The timing tab "任务计时" and the memo tab "执行备忘" of the modify dialogs (Dlogmodrw, DlogModrw2).
// Every button writes at once, independently of the dialog's own save, and refreshes no other window.
// The task is the one named by the dialog's TaskIdText at the moment of the click.

#include "taskedit/MemoStore.h"
#include "tasks/TaskStore.h"
#include "ui/ShownBoxes.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTime>
#include <functional>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QWidget;
namespace ReportRows {
class Held;
}

// The controls of the two tabs. The dialogs derive from this as well, so they carry the controls as
// their own members.
struct TimingMemoControls
{
    // Timing tab.
    QLabel* Label13 = nullptr;       // "开始日期："
    QLineEdit* Text5 = nullptr;      // start day
    QLabel* Label19 = nullptr;       // input hint of the day
    QLabel* Label14 = nullptr;       // "开始时间："
    QLineEdit* Text6 = nullptr;      // start time
    QLabel* Label20 = nullptr;       // input hint of the time
    QLabel* Label15 = nullptr;       // "计时时长："
    QLineEdit* Text7 = nullptr;      // hours
    QLabel* Label17 = nullptr;       // "小时"
    QLineEdit* Text8 = nullptr;      // minutes
    QLabel* Label18 = nullptr;       // "分钟"
    QLineEdit* Text9 = nullptr;      // seconds
    QLabel* Label16 = nullptr;       // "秒"
    QPushButton* Command4 = nullptr; // "修改"
    QPushButton* Command3 = nullptr; // "计时清零"

    // Memo tab.
    QTreeWidget* ListView1 = nullptr; // hidden id, "备忘录", "添加日期"
    QGroupBox* Frame2 = nullptr;      // "添加和编辑"
    QPlainTextEdit* RichTextBox2 = nullptr;
    QPushButton* Command5 = nullptr; // "添加"
    QPushButton* Command6 = nullptr; // "修改"
    QPushButton* Command7 = nullptr; // "删除"
};

class TimingMemo : public QObject, public TimingMemoControls
{
    Q_OBJECT
public:
    // Builds the timing controls on `timingPage` and the memo controls on `memoPage`. `dialog` parents
    // the messages; `taskIdText` gives the dialog's TaskIdText.
    TimingMemo(QWidget* timingPage, QWidget* memoPage, QWidget* dialog, std::function<QString()> taskIdText);

    const TimingMemoControls& controls() const { return *this; }

    // Fills the five timing boxes from the task row (the dialog's load).
    void showTiming(const TaskFields& task);
    // The task changed elsewhere: the timing boxes the user has not changed show it.
    void followTiming(const TaskFields& task);
    void resetTiming(); // Command3
    // Command4: writes the timing boxes the user changed (TaskStore::saveTiming); one also changed
    // elsewhere since it was shown is refused.
    void setTiming();
    void FillMemoList();
    void memoListClicked(); // a click on ListView1
    void addMemo();         // Command5
    // Command6: the memo's text when the user changed it (MemoStore::changeMemo); refused when it was
    // changed elsewhere since it was shown.
    void changeMemo();
    void deleteMemo(); // Command7

    // ---- pure helpers (exposed for tests) ----
    // A start day written yyyy-M-d (the hint's form, leading zeros optional) that is a real date.
    static std::optional<QDate> readStartDay(const QString& text);
    // A start time H:mm or H:mm:ss that is a real time of day (full-width colons already replaced).
    static std::optional<QTime> readStartTime(const QString& text);
    // A number: optional sign, digits with an optional decimal point.
    static std::optional<double> readNumber(const QString& text);
    // Seconds spent from hours, minutes and seconds, each rounded to a whole number (a half to the even
    // one); nullopt when the total lies outside 0 .. 2^31-1.
    static std::optional<qint64> spentSeconds(double hours, double minutes, double seconds);
    // Hours (whole, at least two digits), minutes and seconds of a spent time, as the boxes show them.
    static QStringList spentTimeParts(qint64 seconds);

    // Shown when the task was deleted after the dialog loaded it: "该任务已经不存在！".
    static QString taskGoneText();

private:
    ReportRows::Held* m_memo = nullptr; // ListView1's highlight: the memo in RichTextBox2
    Ui::ShownRecord<TaskFields> m_timingShown;
    Ui::ShownRecord<MemoStore::Memo> m_memoShown;
    // The task as the timing boxes read; nullopt (after its message) when one does not read.
    std::optional<TaskFields> typedTiming();
    bool taskId(qint64* id) const;
    void taskGone();

    QWidget* m_dialog;
    std::function<QString()> m_taskIdText;
};
