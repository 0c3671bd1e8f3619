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

void DlogRicheng::FillBase(qint64 taskId)
{
    DTP1->setDate(Clock::today());
    loadTask(taskId);
}

void DlogRicheng::Command1_Click()
{
    const qint64 id = taskId();
    if (id == 0)
        return;
    const QDate day = DTP1->date(); // any day, past ones too
    if (!guarded([&] { TaskStore::schedule(id, day); }, this))
        return;
    emit scheduled(id, day);
    emit hub().tasksChanged();
    close();
}
