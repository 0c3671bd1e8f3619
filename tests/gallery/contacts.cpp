// Gallery entries of contacts/ (see Gallery.h, "Adding a gallery entry").

#include "Gallery.h"
#include "support/Seed.h"

#include "contacts/DlogJx.h"
#include "contacts/DlogRJFangAn.h"
#include "contacts/DlogSelContacter.h"
#include "contacts/Dlogaddgxlb.h"
#include "contacts/Dlogaddrj.h"
#include "contacts/Dlogaddrjxx.h"
#include "contacts/Dlogmodrjxx.h"
#include "contacts/FrmNine.h"
#include "contacts/Frmrj.h"
#include "platform/Db.h"
#include "taskedit/dlogaddrw.h"
#include "ui/Windows.h"

#include <QLineEdit>

GALLERY_SEED([] {
    const qint64 colleague =
        Seed::row(QStringLiteral("gxlb"), {{QStringLiteral("gxlb"), QStringLiteral("同事")}});
    const qint64 family =
        Seed::row(QStringLiteral("gxlb"), {{QStringLiteral("gxlb"), QStringLiteral("家人")}});
    const qint64 friends =
        Seed::row(QStringLiteral("gxlb"), {{QStringLiteral("gxlb"), QStringLiteral("朋友")}});
    const struct
    {
        const char* name;
        qint64 group;
        int sex;
        const char* mobile;
        const char* birthday;
    } people[] = {
        {"王小明", colleague, 1, "13800138000", "1988-12-16"},
        {"李娜", colleague, 0, "13912345678", "1990-05-02"},
        {"张伟", friends, 1, "13698765432", "1985-07-21"},
        {"陈静", family, 0, "13700001111", "1962-03-08"},
        {"赵磊", friends, 1, "13566667777", "1992-11-30"},
    };
    for (const auto& p : people) {
        Seed::row(QStringLiteral("renji"), {{QStringLiteral("name"), QString::fromUtf8(p.name)},
                                            {QStringLiteral("leibie"), p.group},
                                            {QStringLiteral("sex"), p.sex},
                                            {QStringLiteral("mob"), QString::fromLatin1(p.mobile)},
                                            {QStringLiteral("birthday"), QString::fromLatin1(p.birthday)}});
    }
})

// The picker as 选择 of the add dialog opens it (shown here, where the program waits for it).
GALLERY_ENTRY(DlogSelContacter, "DlogSelContacter", [] {
    auto* add = Windows::get<dlogaddrw>();
    Windows::bringUp(add);
    auto* picker = new DlogSelContacter(add);
    picker->setTarget(add->Text4);
    picker->show();
    return picker;
})

namespace {

// A contacts dialog over the contacts page.
template <typename T> QWidget* overContactsPage()
{
    Gallery::framePage(5);
    auto* dialog = new T;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    return dialog;
}

} // namespace

GALLERY_ENTRY(Frmrj, "Frmrj", [] { return Gallery::framePage(5); })
GALLERY_ENTRY(Dlogaddgxlb, "Dlogaddgxlb", [] { return overContactsPage<Dlogaddgxlb>(); })
GALLERY_ENTRY(Dlogaddrj, "Dlogaddrj", [] { return overContactsPage<Dlogaddrj>(); })
// Opened as the contacts page opens it for 补充资料, in its narrow form and after 辅助登记>>.
QWidget* supplementDialog(bool wide)
{
    Gallery::framePage(5);
    auto* dialog = Dlogaddrjxx::open(Db::scalar(QStringLiteral("select min(id) from renji")).toLongLong(),
                                     QStringLiteral("补充资料"), nullptr);
    if (wide)
        dialog->Command2->click();
    return dialog;
}

GALLERY_ENTRY(Dlogaddrjxx, "Dlogaddrjxx", [] { return supplementDialog(false); })
GALLERY_ENTRY(Dlogaddrjxx, "Dlogaddrjxx-wide", [] { return supplementDialog(true); })
GALLERY_ENTRY(Dlogmodrjxx, "Dlogmodrjxx", [] { return overContactsPage<Dlogmodrjxx>(); })
GALLERY_ENTRY(DlogRJFangAn, "DlogRJFangAn", [] { return overContactsPage<DlogRJFangAn>(); })
GALLERY_ENTRY(FrmNine, "FrmNine", [] { return overContactsPage<FrmNine>(); })
GALLERY_ENTRY(DlogJx, "DlogJx", [] {
    Gallery::framePage(5);
    return DlogJx::open(Db::scalar(QStringLiteral("select min(id) from renji")).toLongLong());
})
