// Gallery entries of stock/ (see Gallery.h, "Adding a gallery entry").

#include "Gallery.h"
#include "support/Seed.h"

#include "stock/DlgAddkc.h"
#include "stock/DlgXstj.h"
#include "stock/Dlgcgtd.h"
#include "stock/Dlgsplb.h"
#include "stock/Dlgxgsp.h"
#include "stock/Dlgxgxsd.h"
#include "stock/Dlogtjxsd.h"
#include "stock/FrmSh.h"
#include "stock/Frmcg.h"
#include "stock/Frmkc.h"
#include "stock/Frmxs.h"
#include "stock/MDIForm1.h"
#include "stock/StockPage.h"
#include "stock/dlgxgcgd.h"
#include "ui/Windows.h"

#include <QComboBox>
#include <QTreeWidget>

namespace {

// The stock program's frame on one of its list windows, as its menu shows it.
MDIForm1* frame(void (MDIForm1::*menu)())
{
    // The menu handler is passed as a member pointer and run before the frame is shown, so the
    // frame first appears with the wanted list window in it.
    MDIForm1* f = Windows::get<MDIForm1>();
    (f->*menu)();
    f->show();
    return f;
}

// A window opened by toolbar button `index` of the list window the frame shows.
template <typename T> QWidget* fromToolbar(void (MDIForm1::*menu)(), int index)
{
    // The button number counts on the toolbar of the list window that `menu` has just made active,
    // so the same index means different things under different menus: 1 gives DlgAddkc for
    // kcgl_Click but Dlgcgtd for cggl_Click. T must be the window that this button opens, since it
    // is looked up by type afterwards.
    frame(menu)->ActiveForm()->Toolbar1_ButtonClick(index);
    return Windows::find<T>();
}

// As fromToolbar, with the row showing `text` highlighted in the list window first.
template <typename T> QWidget* fromToolbarOn(void (MDIForm1::*menu)(), int index, const QString& text)
{
    // The page is kept in a variable because the highlighting and the button press must act on the
    // same list window.
    StockPage* page = frame(menu)->ActiveForm();
    // The list is found by its object name, so this works for whichever list window the menu
    // opened. If the page has no such list, nothing is highlighted and the button is still
    // pressed.
    if (auto* list = page->findChild<QTreeWidget*>(QStringLiteral("ListView1"))) {
        for (int row = 0; row < list->topLevelItemCount(); ++row) {
            for (int column = 0; column < list->columnCount(); ++column) {
                // The whole cell text must be equal, since several seeded goods share a long
                // beginning. The search does not stop at a match: if several rows fit, the last
                // one stays current, and if none does, the current row is left as it was.
                if (list->topLevelItem(row)->text(column) == text)
                    list->setCurrentItem(list->topLevelItem(row));
            }
        }
    }
    // Pressed only after the row is current, because the window it opens is meant to show that
    // row.
    page->Toolbar1_ButtonClick(index);
    return Windows::find<T>();
}

} // namespace

// These rows refer to one another by text and not by id: goods repeat a category, and purchases,
// sales and losses repeat the category and goods, with the account, supplier or customer where
// they have one. A changed name must be changed in each place it occurs, including the gallery
// entries below that search for it.
GALLERY_SEED([] {
    for (const char* category : {"水果", "饮料", "办公用品及打印复印耗材"})
        Seed::row(QStringLiteral("splb"), {{QStringLiteral("typename"), QString::fromUtf8(category)}});
    // The texts are plain char pointers to keep the table short, and the loop below turns them
    // into QString with fromUtf8, so they have to be UTF-8 in the compiled program.
    const struct
    {
        const char* category;
        const char* name;
        double quantity;
        double cost;
        const char* note;
    } goods[] = {{"水果", "苹果（红富士 5kg）", 120, 3.5, "冷库"},
                 {"水果", "香蕉", 40, 2.25, ""},
                 {"饮料", "矿泉水 550ml", 300, 0.8, "整箱"},
                 // Names of real length that differ only after their first ten characters.
                 {"办公用品及打印复印耗材", "得力A4复印纸（70g 500张/包 5包/箱）", 1200, 118.5,
                  "放在二号仓库靠门的货架上，先进先出"},
                 {"办公用品及打印复印耗材", "得力A4复印纸（70g 500张/包 单包装）", 350, 24.8, ""},
                 {"办公用品及打印复印耗材", "得力A4复印纸（80g 500张/包 5包/箱）", 80, 139, ""}};
    // One stock row for each line of the table. The category text has to equal one of the three
    // inserted above, or the goods would belong to a category that is not in splb.
    for (const auto& g : goods)
        Seed::row(QStringLiteral("spkc"), {{QStringLiteral("splb"), QString::fromUtf8(g.category)},
                                           {QStringLiteral("spmc"), QString::fromUtf8(g.name)},
                                           {QStringLiteral("spsl"), g.quantity},
                                           {QStringLiteral("cbj"), g.cost},
                                           {QStringLiteral("bz"), QString::fromUtf8(g.note)}});
    Seed::row(QStringLiteral("zhanghao"),
              {{QStringLiteral("zhname"), QStringLiteral("现金")}, {QStringLiteral("moneys"), 5000}});
    // Long names used by several rows are held once here, so that a purchase or sale names exactly
    // the account, supplier, customer or goods inserted elsewhere in this seed.
    const QString bank = QStringLiteral("招商银行深圳科技园支行对公结算账户");
    const QString supplier = QStringLiteral("深圳市南山区鑫达办公用品批发有限公司");
    const QString customer = QStringLiteral("广州市天河区永盛贸易商行有限公司");
    const QString paper = QStringLiteral("得力A4复印纸（70g 500张/包 5包/箱）");
    const QString office = QStringLiteral("办公用品及打印复印耗材");
    // The second account has the long name and a nine-digit balance with cents, next to the short
    // cash account with a round 5000.
    Seed::row(QStringLiteral("zhanghao"),
              {{QStringLiteral("zhname"), bank}, {QStringLiteral("moneys"), 352817406.75}});
    Seed::row(QStringLiteral("gys"), {{QStringLiteral("gys"), QStringLiteral("城南果品批发")}});
    Seed::row(QStringLiteral("gys"), {{QStringLiteral("gys"), supplier}});
    Seed::row(QStringLiteral("kehu"), {{QStringLiteral("kehu"), QStringLiteral("街口超市")}});
    Seed::row(QStringLiteral("kehu"), {{QStringLiteral("kehu"), customer}});
    // A purchase and a sale of nine-digit amounts with cents.
    Seed::row(QStringLiteral("spcg"),
              {{QStringLiteral("splb"), office},
               {QStringLiteral("spmc"), paper},
               {QStringLiteral("cgsl"), 1041763},
               {QStringLiteral("cbj"), 118.53},
               {QStringLiteral("zfzh"), bank},
               {QStringLiteral("gys"), supplier},
               {QStringLiteral("cgrq"), QStringLiteral("2026-12-09")},
               {QStringLiteral("bz"), QStringLiteral("含运费和装卸费，月底统一对账后付款")}});
    // The amount is quantity times price: 3500021 × 35.27 = 123445740.67 here, and 1041763 ×
    // 118.53 = 123480168.39 for the purchase above. The quantity is not matched to the 350 in the
    // goods table for this name, so the seeded rows are not a balanced set of books.
    Seed::row(QStringLiteral("spxs"),
              {{QStringLiteral("splb"), office},
               {QStringLiteral("spmc"), QStringLiteral("得力A4复印纸（70g 500张/包 单包装）")},
               {QStringLiteral("xssl"), 3500021},
               {QStringLiteral("xsjg"), 35.27},
               {QStringLiteral("srzh"), bank},
               {QStringLiteral("xsrq"), QStringLiteral("2026-12-12")},
               {QStringLiteral("kehu"), customer},
               {QStringLiteral("bz"), QStringLiteral("分三批送货，每批送到后当天开发票")}});
    // A loss has no account, price or partner, only goods, a quantity, a date and a note.
    Seed::row(QStringLiteral("spsh"),
              {{QStringLiteral("splb"), office},
               {QStringLiteral("spmc"), paper},
               {QStringLiteral("shsl"), 12},
               {QStringLiteral("shrq"), QStringLiteral("2026-12-12")},
               {QStringLiteral("bz"), QStringLiteral("运输途中受潮，包装破损无法销售")}});
    // An ordinary purchase beside the long one. Its quantity 40 and cost 2.25 equal those of the
    // same goods in the table above, giving an amount of 90.
    Seed::row(QStringLiteral("spcg"), {{QStringLiteral("splb"), QStringLiteral("水果")},
                                       {QStringLiteral("spmc"), QStringLiteral("香蕉")},
                                       {QStringLiteral("cgsl"), 40},
                                       {QStringLiteral("cbj"), 2.25},
                                       {QStringLiteral("zfzh"), QStringLiteral("现金")},
                                       {QStringLiteral("gys"), QStringLiteral("城南果品批发")},
                                       {QStringLiteral("cgrq"), QStringLiteral("2026-12-10")},
                                       {QStringLiteral("bz"), QStringLiteral("含运费")}});
    // An ordinary sale, 24 × 1.5 = 36, and the one record of the three kinds that is seeded with
    // an empty note.
    Seed::row(QStringLiteral("spxs"), {{QStringLiteral("splb"), QStringLiteral("饮料")},
                                       {QStringLiteral("spmc"), QStringLiteral("矿泉水 550ml")},
                                       {QStringLiteral("xssl"), 24},
                                       {QStringLiteral("xsjg"), 1.5},
                                       {QStringLiteral("srzh"), QStringLiteral("现金")},
                                       {QStringLiteral("xsrq"), QStringLiteral("2026-12-12")},
                                       {QStringLiteral("kehu"), QStringLiteral("街口超市")},
                                       {QStringLiteral("bz"), QString()}});
    Seed::row(QStringLiteral("spsh"), {{QStringLiteral("splb"), QStringLiteral("水果")},
                                       {QStringLiteral("spmc"), QStringLiteral("香蕉")},
                                       {QStringLiteral("shsl"), 3},
                                       {QStringLiteral("shrq"), QStringLiteral("2026-12-11")},
                                       {QStringLiteral("bz"), QStringLiteral("变质")}});
})

GALLERY_ENTRY(MDIForm1, "MDIForm1", [] { return frame(&MDIForm1::kcgl_Click); })
GALLERY_ENTRY(Frmkc, "Frmkc", [] { return frame(&MDIForm1::kcgl_Click); })
GALLERY_ENTRY(Frmcg, "Frmcg", [] { return frame(&MDIForm1::cggl_Click); })
GALLERY_ENTRY(Frmxs, "Frmxs", [] { return frame(&MDIForm1::xsgl_Click); })
GALLERY_ENTRY(DlgAddkc, "DlgAddkc", [] { return fromToolbar<DlgAddkc>(&MDIForm1::kcgl_Click, 1); })
GALLERY_ENTRY(Dlgxgsp, "Dlgxgsp", [] { return fromToolbar<Dlgxgsp>(&MDIForm1::kcgl_Click, 2); })
// Goods whose name and category are longer than their boxes.
GALLERY_ENTRY(Dlgxgsp, "Dlgxgsp-long", [] {
    // The text must be the full seeded name, as rows are matched by equality; other goods differ
    // from it only near the end.
    return fromToolbarOn<Dlgxgsp>(&MDIForm1::kcgl_Click, 2,
                                  QStringLiteral("得力A4复印纸（70g 500张/包 5包/箱）"));
})
GALLERY_ENTRY(FrmSh, "FrmSh", [] { return fromToolbar<FrmSh>(&MDIForm1::kcgl_Click, 4); })
// A loss of goods whose name is longer than the goods box, chosen as the user chooses it.
GALLERY_ENTRY(FrmSh, "FrmSh-goods", [] {
    // The helper returns a plain QWidget, but it looked the window up as FrmSh, so the static cast
    // goes back to the type it had.
    auto* loss = static_cast<FrmSh*>(fromToolbar<FrmSh>(&MDIForm1::kcgl_Click, 4));
    loss->Combo1->setCurrentIndex(loss->Combo1->findText(QStringLiteral("办公用品及打印复印耗材")));
    // The category is set and its handler run by hand before the goods are looked up. findText
    // returns -1 for a text that is not in the box, and index -1 would leave Combo2 with nothing
    // chosen, so the order of these steps matters.
    loss->Combo1_Click();
    loss->Combo2->setCurrentIndex(
        loss->Combo2->findText(QStringLiteral("得力A4复印纸（70g 500张/包 单包装）")));
    return loss;
})
GALLERY_ENTRY(Dlgsplb, "Dlgsplb", [] {
    // The category window is reached through a button of the add-goods window, so that window is
    // opened first and then found again by its own type to get at the button.
    fromToolbar<DlgAddkc>(&MDIForm1::kcgl_Click, 1);
    Windows::find<DlgAddkc>()->Command2->click();
    return Windows::find<Dlgsplb>();
})
GALLERY_ENTRY(Dlgcgtd, "Dlgcgtd", [] { return fromToolbar<Dlgcgtd>(&MDIForm1::cggl_Click, 1); })
GALLERY_ENTRY(dlgxgcgd, "dlgxgcgd", [] { return fromToolbar<dlgxgcgd>(&MDIForm1::cggl_Click, 2); })
GALLERY_ENTRY(Dlogtjxsd, "Dlogtjxsd", [] { return fromToolbar<Dlogtjxsd>(&MDIForm1::xsgl_Click, 1); })
// A customer longer than the box, chosen from its list.
GALLERY_ENTRY(Dlogtjxsd, "Dlogtjxsd-customer", [] {
    auto* sale = static_cast<Dlogtjxsd*>(fromToolbar<Dlogtjxsd>(&MDIForm1::xsgl_Click, 1));
    // Must equal the customer name in the seed, or findText gives -1 and the box ends up empty.
    sale->Combo4->setCurrentIndex(sale->Combo4->findText(QStringLiteral("广州市天河区永盛贸易商行有限公司")));
    return sale;
})
GALLERY_ENTRY(Dlgxgxsd, "Dlgxgxsd", [] { return fromToolbar<Dlgxgxsd>(&MDIForm1::xsgl_Click, 2); })
GALLERY_ENTRY(DlgXstj, "DlgXstj", [] { return fromToolbar<DlgXstj>(&MDIForm1::xsgl_Click, 4); })
