/*
 * Puts the task loaded by FillBase into the schedule on the day picked in DTP1.
 * TaskStore::schedule writes first; the signals and the close follow only if that call succeeded
 * and moved() accepted what it found.
 */
#include "tasks/DlogRicheng.h"

#include "platform/Guarded.h"
#include "platform/Seams.h"
#include "tasks/TaskStore.h"
#include "ui/Controls.h"
#include "ui/RefreshHub.h"

#include <QDateEdit>
#include <QPushButton>

DlogRicheng::DlogRicheng(QWidget* parent)
    : TaskMoveDialog(parent, "DlogRicheng", QStringLiteral("转移到日程表任务"), QStringLiteral("选择日期："))
{
    DTP1 = new QDateEdit(this);
    Ui::setUpDateBox(DTP1);
    DTP1->setDate(Clock::today());
    addInput(DTP1, "DTP1");
    connect(Command1, &QPushButton::clicked, this, &DlogRicheng::Command1_Click);
}

void DlogRicheng::FillBase(qint64 taskId, bool shownOpen)
{
    DTP1->setDate(Clock::today());
    loadTask(taskId, shownOpen);
}

void DlogRicheng::Command1_Click()
{
    const qint64 id = taskId();
    if (id == 0)
        return;
    const QDate day = DTP1->date(); // any day, past ones too
    Occurrence found = Occurrence::Open;
    // moved() is asked only after guarded() succeeded: a failed call leaves `found` at its initial
    // Open.
    if (!guarded([&] { found = TaskStore::schedule(id, day, shownOpen()); }, this) || !moved(found))
        return;
    emit scheduled(id, day);
    emit hub().tasksChanged();
    close();
}
