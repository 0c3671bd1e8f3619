#pragma once
// The task card: a small frameless window on one task that slides in at the bottom right, stays on
// top, counts the seconds worked on the task and closes it. Each opening is a new card.
//
// Openers name the task: the home list and the today bar pass the selected task, the quick add
// dialog the task it added, a reminder the tasks whose time fired. TaskCardMode says which opener
// it was; without a usable id the card falls back to the latest reminder of today that has come.

#include "tasks/TaskStore.h"
#include "ui/ShownBoxes.h"

#include <QList>
#include <QWidget>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class QTimer;

class Frmts2 : public QWidget
{
    Q_OBJECT
public:
    // What a finish or give-up says when the occurrence was closed or deleted before.
    static QString closedBefore(Occurrence found);

    // A new card for the opener's task (0: none) or, from a reminder, the tasks that fired; a task
    // whose card is open and not finished keeps that one card, brought forward. Returns null when
    // no task could be found (the card then never shows).
    static Frmts2* open(qint64 taskId, const QList<qint64>& fired = {});
    // The same card loaded and not shown yet (or the one open on the task), for an opener that
    // shows it its own way.
    static Frmts2* create(qint64 taskId, const QList<qint64>& fired = {});
    // The card open on `taskId` that has not finished; null when none.
    static Frmts2* openOn(qint64 taskId);
    // The task a new card shows under the current TaskCardMode; 0 when none.
    static qint64 chooseTask(qint64 taskId, const QList<qint64>& fired);

    explicit Frmts2(qint64 taskId, QWidget* parent = nullptr);
    bool loaded() const { return m_loaded; }

    QString CardTaskId;
    qint64 SpentSeconds = 0; // shown total: stored seconds and those counted here
    qint64 countedSeconds() const { return m_time ? m_time->unwritten() : 0; } // not written yet

    // Rules.
    void Command1_Click(); // start, pause, continue
    void tick();           // one second of the stopwatch; every minute counted is written
    void Command2_Click(); // finish
    void Image3_Click();   // save the content when the user changed it
    // Tasks changed elsewhere: the title, and the content when the user has not changed it. A card
    // whose occurrence was finished or given up elsewhere stops and says so.
    void followTask();
    void slideStep();
    void EditCardTask();

    QLabel* Label1;
    QLabel* Image3;
    QLabel* Image2;
    QLabel* Image1;
    QTextEdit* RichTextBox1;
    QLabel* Label2;
    QLabel* Label3;
    QPushButton* Command1;
    QPushButton* Command2;
    QLineEdit* Text2;
    QTimer* Timer1;
    QTimer* Timer2;
    QTimer* Timer3;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool load(qint64 taskId);
    qint64 taskId() const { return CardTaskId.toLongLong(); }

    // Cards open at one place; each further card open at once stands a step higher and further
    // left, so one never hides another. Its step count, the lowest no other open card holds.
    int freeSlot() const;
    int m_slot = 0;

    // Its occurrence closed elsewhere (`found`), with the card's seconds when `taken`: the counting
    // ends, said once.
    void stopCounting(Occurrence found, bool taken);
    // What the card says of its occurrence closed elsewhere, and of the seconds recorded nowhere.
    QString closedText(Occurrence found, bool taken) const;
    bool finished() const;
    // Pausing writes what was counted since the last write.
    void writeCount();
    // Every minute counted, and when the session ends, what was counted is written without a word:
    // a failure keeps it for the next write.
    void checkpoint();

    // The content as typed, quotes turned, as a save of the task writes it.
    Ui::Edits<TaskFields> typedEdits() const;
    // The typed content saved as ✓ saves it, and what the card answered: refused when the stored
    // content moved meanwhile (or the save was withheld), or gone, the typed text is said kept on the
    // clipboard. Nothing when the store failed (said).
    std::optional<RecordEdits::Result> saveContent();
    bool answerSave(const Ui::Edits<TaskFields>& sent, RecordEdits::Result result,
                    const std::optional<TaskFields>& stored);
    // The program ends without closing the card: typed content is saved by the same rule without a
    // word, or put on the clipboard.
    void keepTypedQuietly();

    std::optional<CardTime> m_time; // counted and not written yet
    qint64 m_sinceWrite = 0;        // seconds counted since the last write was tried
    bool m_countedAny = false;      // this card counted seconds of its occurrence
    bool m_loaded = false;
    bool m_closed = false;
    Ui::ShownRecord<TaskFields> m_shown; // the content in RichTextBox1
};
