// Gallery entries of finance/ (see Gallery.h, "Adding a gallery entry").

#include "Gallery.h"
#include "support/Seed.h"

#include "finance/DlogAddYS.h"
#include "finance/DlogCWFZ.h"
#include "finance/Dlogszlb.h"
#include "finance/Dlogzhlb.h"
#include "finance/Dlogzhuanzhang.h"
#include "finance/Frmcw.h"

namespace {

// A finance dialog over the finance page, as its page opens it.
template <typename T, typename... Args> QWidget* overFinancePage(Args... args)
{
    Gallery::framePage(4);
    auto* dialog = new T(args...);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    return dialog;
}

} // namespace

GALLERY_ENTRY(Frmcw, "Frmcw", [] { return Gallery::framePage(4); })
GALLERY_ENTRY(Dlogzhlb, "Dlogzhlb", [] { return overFinancePage<Dlogzhlb>(); })
GALLERY_ENTRY(Dlogszlb, "Dlogszlb-income", [] { return overFinancePage<Dlogszlb>(0); })
GALLERY_ENTRY(Dlogszlb, "Dlogszlb-expense", [] { return overFinancePage<Dlogszlb>(1); })
GALLERY_ENTRY(Dlogzhuanzhang, "Dlogzhuanzhang", [] { return overFinancePage<Dlogzhuanzhang>(); })
GALLERY_ENTRY(DlogAddYS, "DlogAddYS", [] { return overFinancePage<DlogAddYS>(); })
GALLERY_ENTRY(DlogCWFZ, "DlogCWFZ", [] { return overFinancePage<DlogCWFZ>(); })
