// Gallery entries of taskedit/ (see Gallery.h, "Adding a gallery entry").

#include "Gallery.h"

#include "platform/Db.h"
#include "taskedit/DlogModrw2.h"
#include "taskedit/Dlogmodrw.h"
#include "taskedit/KlogAddNew.h"
#include "taskedit/dlogaddrw.h"
#include "tasks/Frmrw.h"
#include "ui/Routes.h"
#include "ui/Windows.h"

#include <QPushButton>
#include <QTabWidget>

namespace {

// Gives the id of the task with exactly this title, or 0 when there is none. The titles asked for
// below are seeded in tasks.cpp, so a title changed there has to be changed here too.
qint64 taskNamed(const QString& title)
{
    return Db::scalar(QStringLiteral("select id from renwu where title = ?"), {title}).toLongLong();
}

} // namespace

GALLERY_ENTRY(dlogaddrw, "dlogaddrw", [] {
    Gallery::framePage(3);
    // The dialog is opened by the page's own button, as a user would, so the task page must
    // already be in the frame.
    Windows::find<Frmrw>()->Command1->click();
    return Windows::find<dlogaddrw>();
})
// Added for a goal whose title is longer than the goal box.
GALLERY_ENTRY(dlogaddrw, "dlogaddrw-goal", [] {
    Gallery::framePage(3);
    Windows::find<Frmrw>()->Command1->click();
    auto* dialog = Windows::find<dlogaddrw>();
    // The goal is chosen by id after the dialog is open. It has to exist in mubiao under this
    // exact title; otherwise the lookup gives 0 and no goal with a long title is shown.
    dialog->SelMubiao(Db::scalar(QStringLiteral("select id from mubiao where title = ?"),
                                 {QStringLiteral("在明年年底之前把团队的交付周期缩短到两周以内")})
                          .toLongLong());
    return dialog;
})
GALLERY_ENTRY(KlogAddNew, "KlogAddNew", [] {
    // This window has a route of its own, so no frame page is opened first.
    Routes::addTaskQuick();
    return Windows::find<KlogAddNew>();
})
GALLERY_ENTRY(Dlogmodrw, "Dlogmodrw", [] {
    Gallery::framePage(3);
    return Dlogmodrw::open(taskNamed(QStringLiteral("季度总结汇报")), true);
})
GALLERY_ENTRY(Dlogmodrw, "Dlogmodrw-timing", [] {
    Gallery::framePage(3);
    Dlogmodrw* dialog = Dlogmodrw::open(taskNamed(QStringLiteral("季度总结汇报")), true);
    // The dialog opens as in the plain entry, and the tab is changed afterwards, so the entries
    // differ only in the tab they show.
    Gallery::clickTab(dialog->SSTab1, 1);
    return dialog;
})
GALLERY_ENTRY(Dlogmodrw, "Dlogmodrw-memos", [] {
    Gallery::framePage(3);
    Dlogmodrw* dialog = Dlogmodrw::open(taskNamed(QStringLiteral("季度总结汇报")), true);
    Gallery::clickTab(dialog->SSTab1, 2);
    return dialog;
})
GALLERY_ENTRY(Dlogmodrw, "Dlogmodrw-recurring", [] {
    Gallery::framePage(3);
    return Dlogmodrw::open(taskNamed(QStringLiteral("每周例会")), true);
})
GALLERY_ENTRY(DlogModrw2, "DlogModrw2", [] {
    Gallery::framePage(3);
    return DlogModrw2::open(taskNamed(QStringLiteral("回复客户关于报价的邮件")));
})
