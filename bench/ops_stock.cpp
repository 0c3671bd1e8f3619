// quorvel_stock: the goods list and its search, the purchase and sales lists, the sales search and
// the loss list.
#include "bench/Bench.h"
#include "bench/BenchData.h"

#include "stock/DlgXstj.h"
#include "stock/FrmSh.h"
#include "stock/Frmcg.h"
#include "stock/Frmkc.h"
#include "stock/Frmxs.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QLineEdit>

namespace {

const bool goods = Bench::add("库存管理 goods list fill", [] {
    Frmkc* w = Bench::shown<Frmkc>();
    return Bench::Step{nullptr, [w] { w->SpList(); }};
});

const bool goodsSearch = Bench::add("库存管理 search by name part and category", [] {
    Frmkc* w = Bench::shown<Frmkc>();
    return Bench::Step{[w] {
                           w->Text1->setText(QStringLiteral("1"));
                           w->Combo1->setEditText(QStringLiteral("工作"));
                       },
                       [w] { w->SpList(); }};
});

const bool purchases = Bench::add("采购管理 list fill (30 days)", [] {
    Frmcg* w = Bench::shown<Frmcg>();
    return Bench::Step{nullptr, [w] { w->CgList(); }};
});

const bool sales = Bench::add("销售管理 list fill (30 days)", [] {
    Frmxs* w = Bench::shown<Frmxs>();
    return Bench::Step{nullptr, [w] { w->XsList(); }};
});

const bool salesSearch = Bench::add("销售统计 search (one year, one customer)", [] {
    Frmxs* w = Bench::shown<Frmxs>();
    return Bench::Step{[w] {
                           // The search closes its dialog; each run opens a fresh one from the sales
                           // window, which lists what it finds.
                           QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                           w->Toolbar1_ButtonClick(4);
                           DlgXstj* d = Windows::find<DlgXstj>();
                           d->Dtp1->setDate(BenchData::today().addYears(-1));
                           d->Combo4->setEditText(QStringLiteral("张三"));
                       },
                       [] { Windows::find<DlgXstj>()->Command1_Click(); }};
});

const bool losses = Bench::add("商品损耗 loss list fill", [] {
    FrmSh* w = Bench::shown<FrmSh>();
    return Bench::Step{nullptr, [w] { w->ShList(); }};
});

} // namespace
