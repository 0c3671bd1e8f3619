/*
 * Lays out and runs the part that dialogs moving one task have in common. A derived dialog
 * constructs it, gives its input to addInput(), fills it with loadTask(), and after writing passes
 * the outcome to moved(), which either lets it carry on or reports the refusal and closes. The id
 * kept by loadTask() is the one that refused() later carries.
 */
#include "tasks/TaskMoveDialog.h"

#include "platform/Guarded.h"
#include "platform/Seams.h"
#include "tasks/DialogStore.h"
#include "tasks/TaskFound.h"
#include "ui/Controls.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using Ui::placed;

TaskMoveDialog::TaskMoveDialog(QWidget* parent, const char* name, const QString& title,
                               const QString& caption)
    : QDialog(parent)
{
    Ui::setUpDialog(this, name, title, 5400, 2160);
    Label1 = placed(new QLabel(QStringLiteral("任务名称："), this), "Label1", 240, 300, 1080, 315);
    Text1 = placed(new QLineEdit(this), "Text1", 1320, 270, 3780, 360);
    Text1->setReadOnly(true); // shows the title only
    Label2 = placed(new QLabel(caption, this), "Label2", 240, 840, 1080, 315);
}

void TaskMoveDialog::addInput(QWidget* input, const char* name)
{
    placed(input, name, 1320, 810, 2100, 360);
    Command1 = placed(new QPushButton(QStringLiteral("完成"), this), "Command1", 2520, 1440, 1200, 420);
    Command2 = placed(new QPushButton(QStringLiteral("取消"), this), "Command2", 3900, 1440, 1200, 420);
    connect(Command2, &QPushButton::clicked, this, &TaskMoveDialog::Command2_Click);
}

void TaskMoveDialog::loadTask(qint64 taskId, bool shownOpen)
{
    m_taskId = taskId;
    m_shownOpen = shownOpen;
    QString title;
    guarded([&] { title = DialogStore::taskTitle(taskId); }, this);
    Text1->setText(title);
}

bool TaskMoveDialog::moved(Occurrence found)
{
    // Open stands for a move that went through; every other value names the state that stopped it.
    if (found == Occurrence::Open)
        return true;
    msgInfo(TaskFound::text(found), this);
    emit refused(m_taskId);
    close();
    return false;
}

void TaskMoveDialog::Command2_Click()
{
    close();
}
