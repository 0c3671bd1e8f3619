/*
 * Keeps at most one visible edit dialog per task. open asks findOpen for one and raises it;
 * otherwise it shows a new dialog and only then names the task and fills the boxes. Every dialog
 * enters itself in a shared list when constructed, and findOpen searches that list.
 */
#include "taskedit/DlogModrw2.h"

#include "platform/Seams.h"
#include "ui/Helpers.h"
#include "ui/Windows.h"

#include <QDateEdit>
#include <QGuiApplication>
#include <QList>
#include <QPointer>
#include <QScreen>

namespace {
QList<QPointer<DlogModrw2>>& openDialogs()
{
    static QList<QPointer<DlogModrw2>> list;
    return list;
}
} // namespace

DlogModrw2::DlogModrw2(QWidget* parent) : TaskModifyDialog(TaskForm::cardEditRules(), false, parent)
{
    setObjectName(QStringLiteral("DlogModrw2"));
    setWindowTitle(QStringLiteral("编辑任务"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    Combo2->setEditText(QString());
    resize(twips(6000), twips(6540));
    openDialogs().append(this);
}

void DlogModrw2::showEvent(QShowEvent* event)
{
    // The load: centred on the screen, today's date in the day picker.
    if (!m_shown) {
        // Restoring a minimised window sends a show event too; the flag keeps the user's window
        // position and chosen day then.
        m_shown = true;
        if (QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
        form().setDay(Clock::today());
    }
    TaskModifyDialog::showEvent(event);
}

DlogModrw2* DlogModrw2::findOpen(qint64 taskId)
{
    QList<QPointer<DlogModrw2>>& all = openDialogs();
    // A QPointer turns null when its dialog is destroyed, so no destructor unregisters; dead
    // entries must go before the loop dereferences them.
    all.removeIf([](const QPointer<DlogModrw2>& p) { return p.isNull(); });
    for (const QPointer<DlogModrw2>& d : all) {
        if (d->isVisible() && d->taskId() == taskId)
            return d;
    }
    return nullptr;
}

DlogModrw2* DlogModrw2::open(qint64 taskId)
{
    if (DlogModrw2* shown = findOpen(taskId)) {
        shown->raise();
        shown->activateWindow();
        return shown;
    }
    auto* d = new DlogModrw2;
    Windows::placeOverFrame(d);
    d->show();
    d->TaskIdText = QString::number(taskId);
    d->FillBaseInfo();
    d->raise();
    d->activateWindow();
    return d;
}
