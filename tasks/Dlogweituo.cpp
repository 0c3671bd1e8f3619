/*
 * Writes the delegation first and reports it second: an empty name or a refused write ends the
 * click before either signal goes out.
 */
#include "tasks/Dlogweituo.h"

#include "platform/Guarded.h"
#include "platform/Seams.h"
#include "tasks/TaskStore.h"
#include "ui/Helpers.h"
#include "ui/RefreshHub.h"

#include <QLineEdit>
#include <QPushButton>

Dlogweituo::Dlogweituo(QWidget* parent)
    : TaskMoveDialog(parent, "Dlogweituo", QStringLiteral("转到委托他人的任务"), QStringLiteral("受委托人："))
{
    Text2 = new QLineEdit(this);
    addInput(Text2, "Text2");
    connect(Command1, &QPushButton::clicked, this, &Dlogweituo::Command1_Click);
}

void Dlogweituo::FillBase(qint64 taskId, bool shownOpen)
{
    loadTask(taskId, shownOpen);
    Text2->clear();
}

void Dlogweituo::Command1_Click()
{
    const qint64 id = taskId();
    if (id == 0)
        return;
    const QString typed = Text2->text();
    // The trimmed form decides whether a name was given and goes to the store.
    const QString name = vbTrim(typed);
    if (name.isEmpty()) {
        msgInfo(QStringLiteral("请填写受委托人！"), this);
        return;
    }
    Occurrence found = Occurrence::Open;
    if (!guarded([&] { found = TaskStore::delegate(id, name, shownOpen()); }, this) || !moved(found))
        return;
    // The opener moves its row before the hub sets off refills in other listeners.
    emit delegated(id, typed);
    emit hub().tasksChanged();
    close();
}
