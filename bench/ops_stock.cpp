// quorvel_stock: the goods list and its search, the purchase and sales lists, the sales search,
// the loss list and typing into a long goods box.
#include "bench/Bench.h"
#include "bench/BenchData.h"

#include "stock/DlgXstj.h"
#include "stock/Dlogtjxsd.h"
#include "stock/FrmSh.h"
#include "stock/Frmcg.h"
#include "stock/Frmkc.h"
#include "stock/Frmxs.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QKeyEvent>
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

// A category of 20,000 goods (a large trader's; a 1M-task file holds about 3,333 a category): each
// key typed into the box picks the next goods starting with it.
const bool goodsBoxKey = Bench::add("商品 box: a key typed with 20,000 entries", [] {
    Dlogtjxsd* d = Bench::shown<Dlogtjxsd>();
    QStringList names;
    for (int i = 0; i < 20000; ++i)
        names << QStringLiteral("%1号商品（规格%2）").arg(i).arg(QString(i % 17, QLatin1Char('x')));
    d->Combo2->clear();
    d->Combo2->addItems(names);
    d->Combo2->setFocus();
    return Bench::Step{nullptr, [d] {
                           for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
                               QKeyEvent key(type, Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
                               QCoreApplication::sendEvent(d->Combo2, &key);
                           }
                       }};
});

} // namespace
