/*
 * Runs the single modify-task dialog: a visible one is raised and keeps its task, otherwise a new
 * one is loaded and brought up.
 */
#include "taskedit/Dlogmodrw.h"

#include "platform/Seams.h"
#include "ui/DialogPlace.h"
#include "ui/Helpers.h"
#include "ui/Windows.h"

#include <QDateEdit>
#include <QLineEdit>

Dlogmodrw::Dlogmodrw(QWidget* parent) : TaskModifyDialog(TaskForm::modifyDialogRules(), true, parent)
{
    setObjectName(QStringLiteral("Dlogmodrw"));
    setWindowTitle(QStringLiteral("修改任务"));
    setFixedSize(twips(6000), twips(6540));
}

Dlogmodrw* Dlogmodrw::open(qint64 taskId, bool modal)
{
    if (Dlogmodrw* shown = Windows::find<Dlogmodrw>()) {
        if (shown->isVisible()) {
            shown->raise();
            shown->activateWindow();
            return shown;
        }
        // Deleted at once so that Windows::get cannot hand back the closed dialog; Qt drops a
        // deferred delete still queued for a destroyed object.
        delete shown; // closed, waiting to be deleted
    }
    Dlogmodrw* d = Windows::get<Dlogmodrw>();
    d->load(taskId);
    d->setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
    Windows::bringUp(d);
    return d;
}

void Dlogmodrw::load(qint64 taskId)
{
    move(DialogPlace::dialogPosition());
    form().setDay(Clock::today());
    TaskIdText = QString::number(taskId);
    FillBaseInfo();
}
