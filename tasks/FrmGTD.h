#pragma once
// The GTD wizard: files one inbox task by five questions (act soon? outcome clear? two minutes?
// right person? a date?), then deletes it or moves it into a bucket, tells the user and closes.
// It acts on the task it was opened for, whatever is selected elsewhere meanwhile; a task deleted
// meanwhile, or finished or given up since it was shown open, is said to be so, leaves the inbox list
// and closes the wizard, with nothing written.

#include "tasks/TaskStore.h"
#include "ui/ShownBoxes.h"

#include <QWidget>
#include <array>
#include <functional>

class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTextEdit;

class FrmGTD : public QWidget
{
    Q_OBJECT
public:
    // Shows page 1 with nothing chosen. The window deletes itself when closed, so a default
    // instance starts again on page 1 at the next opening.
    explicit FrmGTD(QWidget* parent = nullptr);

    // The inbox task to file, as its row showed it (open or closed). 0 (the default): every button
    // does nothing.
    void setTaskId(qint64 id, bool shownOpen = true);
    qint64 taskId() const { return m_taskId; }

    // The visible page, 1..5.
    int currentPage() const;

    // Buttons.
    void Command1_Click(); // page 1 "下一步"
    // page 2 "修改一下": saves the description when the user changed it (refused when it was changed
    // elsewhere since it was shown), page 3
    void Command2_Click();
    void Command3_Click(); // page 2 "是的，已经包含": page 3
    void Command4_Click(); // page 3 "下一步"
    void Command5_Click(); // page 4 "下一步"
    void Command6_Click(); // page 5 "下一步"

    std::array<QFrame*, 5> Picture;       // Picture1..Picture5 (object names as such)
    std::array<QLabel*, 5> Label;         // the question of each page (Label1..Label5)
    std::array<QRadioButton*, 4> Option1; // object names Option1_0..Option1_3
    std::array<QRadioButton*, 2> Option2;
    std::array<QRadioButton*, 2> Option3;
    std::array<QRadioButton*, 2> Option4;
    QTextEdit* RichTextBox1; // the task's description, editable
    QTextEdit* RichTextBox2; // guidance, read only
    QLineEdit* Text1;        // delegate's name
    QDateEdit* DTP1;         // planned day
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* Command4;
    QPushButton* Command5;
    QPushButton* Command6;

signals:
    // The task left the inbox (deleted or filed): the task window drops its row from the inbox list.
    // Emitted after the write, before the message.
    void taskRemoved(qint64 id);
    // After the message: the task window refills the list of `bucket` (TaskCodes::Bucket) unfiltered.
    // Not emitted for a deletion.
    void bucketChanged(int bucket);

private:
    void showPage(int page);
    // The write is done: row away, message, list refill, close.
    void finish(const QString& message, int bucket);
    // One move of the task: what `write` found other than Occurrence::Open is said instead.
    void move(const std::function<Occurrence(bool shownOpen)>& write, const QString& message, int bucket);
    // The task closed or gone ("该任务已经完成！", "…已经放弃！", "…已经不存在！"): row away, close.
    void taskGone(Occurrence found = Occurrence::Gone);
    // A page turn that writes nothing: false, after taskGone(), when the task is gone or was closed
    // since it was shown open.
    bool present();
    bool present(const std::optional<TaskFields>& task); // the task as just read
    // Tasks changed elsewhere: an untouched description on page 2 shows the stored one.
    void followTask();

    qint64 m_taskId = 0;
    bool m_shownOpen = true;
    Ui::ShownRecord<TaskFields> m_shown; // the description on page 2
};
