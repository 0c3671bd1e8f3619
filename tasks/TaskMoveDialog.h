#pragma once
// What the schedule and the delegate dialog share: the title of the task they move (Text1, read
// only), the input under it (beside Label2), "完成" and "取消". The dialog keeps the task it was
// filled with whatever the opener selects meanwhile.

#include "tasks/DaySecondsStore.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TaskMoveDialog : public QDialog
{
    Q_OBJECT
public:
    qint64 taskId() const { return m_taskId; }

    void Command2_Click(); // "取消": closes, nothing written

    QLabel* Label1;
    QLineEdit* Text1;
    QLabel* Label2;
    QPushButton* Command1; // "完成": connected by the dialog itself
    QPushButton* Command2;

signals:
    // Nothing was written, the task being finished, given up or deleted since it was shown: the opener
    // reads its list again, so the row shows the task as it is now.
    void refused(qint64 id);

protected:
    // Builds the title row and Label2 with `caption`; the dialog then hands its input to addInput().
    TaskMoveDialog(QWidget* parent, const char* name, const QString& title, const QString& caption);
    // Places `input` beside Label2 and adds the two buttons after it (so the tab order follows).
    void addInput(QWidget* input, const char* name);
    // Keeps `taskId`, shown open or closed in the opener's list, and shows its title (read from the
    // database).
    void loadTask(qint64 taskId, bool shownOpen);
    bool shownOpen() const { return m_shownOpen; }
    // After the move's write: true when it moved; otherwise says what was found, tells the opener
    // (`refused`) and closes.
    bool moved(Occurrence found);

private:
    qint64 m_taskId = 0;
    bool m_shownOpen = true;
};
