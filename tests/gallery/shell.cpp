// Gallery entries of shell/ (see Gallery.h, "Adding a gallery entry").

#include "Gallery.h"

#include "platform/Db.h"
#include "shell/DlogPassWord.h"
#include "shell/DlogReadnews.h"
#include "shell/FrmAD.h"
#include "shell/FrmHelp.h"
#include "shell/FrmPG.h"
#include "shell/FrmZazhi.h"
#include "shell/Frmzc.h"
#include "shell/MDIfrm.h"
#include "shell/ceshi.h"
#include "shell/frmlogin.h"
#include "shell/myicon.h"
#include "ui/Windows.h"

#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace {

// Opens the articles page through the frame, fills in the search text and presses the search
// button, so the list is already filled when the page is returned. The result is the page inside
// the frame, so a caller that wants to show the whole frame asks for its window().
FrmZazhi* articlesFound()
{
    Gallery::framePage(8);
    FrmZazhi* page = Windows::find<FrmZazhi>();
    page->Text1->setText(QStringLiteral("时间"));
    page->Command1->click();
    return page;
}

} // namespace

GALLERY_ENTRY(frmlogin, "frmlogin", [] {
    frmlogin* login = Windows::get<frmlogin>();
    login->show();
    return login;
})
GALLERY_ENTRY(MDIfrm, "MDIfrm", [] { return MDIfrm::open(); })
GALLERY_ENTRY(Frmzc, "Frmzc", [] { return Gallery::framePage(7); })
GALLERY_ENTRY(FrmZazhi, "FrmZazhi", [] { return articlesFound()->window(); })
GALLERY_ENTRY(DlogReadnews, "DlogReadnews", [] {
    // Called for what it leaves open, so its result is dropped; showArticle is static and is given
    // only a number.
    articlesFound();
    return DlogReadnews::showArticle(1);
})
GALLERY_ENTRY(DlogReadnews, "DlogReadnews-links", [] {
    articlesFound();
    return DlogReadnews::showArticle(3);
})
GALLERY_ENTRY(FrmAD, "FrmAD", [] {
    Gallery::framePage(7);
    Windows::find<Frmzc>()->openTour();
    return Windows::find<FrmAD>();
})
GALLERY_ENTRY(FrmHelp, "FrmHelp", [] {
    Gallery::framePage(7);
    Windows::find<Frmzc>()->openTutorial();
    return Windows::find<FrmHelp>();
})
GALLERY_ENTRY(FrmPG, "FrmPG", [] {
    MDIfrm::open();
    // The lowest id is asked for instead of a fixed number, so the entry does not depend on how
    // the guide rows are numbered. With no rows min(id) is null, which toLongLong turns into 0.
    return FrmPG::showGuide(Db::scalar(QStringLiteral("select min(id) from xiangdao")).toLongLong());
})
// The tray password prompt (the program waits for it; shown here).
GALLERY_ENTRY(DlogPassWord, "DlogPassWord", [] {
    auto* prompt = new DlogPassWord;
    // The prompt has no parent to delete it, so closing it must free it.
    prompt->setAttribute(Qt::WA_DeleteOnClose);
    prompt->show();
    return prompt;
})
// The tray window itself is never shown; its menu is what the user sees.
GALLERY_ENTRY(myicon, "myicon-menu", [] {
    myicon* tray = myicon::loadTray();
    // popup() returns at once, where exec() would wait for a choice, so the menu is still open
    // when it is handed back.
    tray->sys->popup(QPoint(40, 40));
    return tray->sys;
})
GALLERY_ENTRY(ceshi, "ceshi", [] {
    auto* w = new ceshi;
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    return w;
})
