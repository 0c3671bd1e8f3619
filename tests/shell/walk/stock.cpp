// The walk's windows of quorvel_stock: the goods, loss, sale and purchase lists and their dialogs.

#include "Walk.h"

#include "finance/MoneyFormat.h"
#include "finance/PostingStore.h"
#include "platform/Db.h"
#include "platform/Seams.h"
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
#include "stock/GoodsStore.h"
#include "stock/MDIForm1.h"
#include "stock/StockFormat.h"
#include "stock/StockStartup.h"
#include "stock/TradeStore.h"
#include "stock/dlgxgcgd.h"
#include "ui/Controls.h"
#include "ui/ReportRows.h"
#include "ui/Windows.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTest>
#include <QToolBar>

namespace Walk {

namespace {

// Two accounts, two categories, three goods, and a purchase and a sale of each, differing in every field.
void seedStock(Ids& ids)
{
    // The accounts come first because the purchases and sales below name them. 现金 opens with
    // 500000 on 1 November and 银行 with 600000 on the 2nd.
    for (int i = 0; i < 2; ++i) {
        qint64 id = 0;
        PostingStore::addAccount(Account{0,
                                         i ? QStringLiteral("银行") : QStringLiteral("现金"),
                                         accountTypeOf(i),
                                         500000 + 100000 * i,
                                         QDate(2026, 11, 1 + i),
                                         {},
                                         {}},
                                 &id);
    }
    const QStringList categories{"水果", "文具", "水果"};
    const QStringList names{"苹果", "铅笔", "梨"};
    for (int i = 1; i <= 3; ++i) {
        const QString category = categories[i - 1];
        // 水果 appears twice in the list, for the first and third goods, so it is added only the
        // first time and two categories result.
        if (!GoodsStore::categoryNames().contains(category))
            GoodsStore::addCategory(category);
        Goods g;
        g.splb = category;
        g.spmc = names[i - 1];
        // The three goods start with stocks of 50, 90 and 130, at costs of 1.5, 3 and 4.5.
        g.spsl = 40.0 * i + 10;
        g.cbj = 1.5 * i;
        g.bz = QStringLiteral("品%1").arg(i);
        qint64 id = 0;
        // The goods have to be stored before their purchase and sale, which refer to them by
        // category and name. The same id variable is reused by each of the three adds, so it is
        // put into ids before the next one overwrites it.
        GoodsStore::addGoods(g, &id);
        ids.insert(QStringLiteral("goods%1").arg(i), id);
        Purchase p;
        p.splb = g.splb;
        p.spmc = g.spmc;
        p.cgsl = 4 + i;
        p.cbj = 1.25 * i;
        // Purchases and sales use opposite accounts: goods 1 and 3 are paid from 现金 and sold into
        // 银行, goods 2 the other way round. A posting made to the wrong account therefore shows in
        // the balances.
        p.zfzh = i % 2 ? QStringLiteral("现金") : QStringLiteral("银行");
        p.gys = QStringLiteral("供货商%1").arg(i);
        p.cgrq = QDate(2026, 12, 2 + i);
        p.bz = QStringLiteral("进%1").arg(i);
        TradeStore::addPurchase(p, &id);
        ids.insert(QStringLiteral("purchase%1").arg(i), id);
        Sale s;
        s.splb = g.splb;
        s.spmc = g.spmc;
        s.xssl = 1 + i;
        s.xsjg = 3.5 * i;
        s.srzh = i % 2 ? QStringLiteral("银行") : QStringLiteral("现金");
        s.kehu = QStringLiteral("客户%1").arg(i);
        // Sales fall on 7 to 9 December, after the purchases of the 3rd to the 5th, so each goods
        // is bought before it is sold.
        s.xsrq = QDate(2026, 12, 6 + i);
        s.bz = QStringLiteral("售%1").arg(i);
        TradeStore::addSale(s, &id);
        ids.insert(QStringLiteral("sale%1").arg(i), id);
    }
}

// Each goods' stock less what was bought and plus what was sold or lost, and each account's balance
// less its postings: only a posting may move either.
QString stockAndMoney()
{
    // The account balances come first in the text, followed by one entry per goods, so a single
    // string comparison covers money and stock.
    QStringList out{balances()};
    QSqlQuery q = Db::exec(QStringLiteral("select splb, spmc, spsl from spkc order by id"));
    while (q.next()) {
        // Trades and losses keep no goods id. They are matched by category and name together, and
        // the same pair is bound to all three sums.
        const QVariantList goods{q.value(0), q.value(1)};
        double n = q.value(2).toDouble();
        // This works back to the stock before any trade. Goods 1, entered with 50, then 5 bought
        // and 2 sold, should stand at 53, and 53 - 5 + 2 = 50 again. The coalesce turns the null
        // sum of a goods without rows into 0.
        n -= Db::scalar(QStringLiteral("select coalesce(sum(cgsl), 0) from spcg where splb = ? and spmc = ?"),
                        goods)
                 .toDouble();
        n += Db::scalar(QStringLiteral("select coalesce(sum(xssl), 0) from spxs where splb = ? and spmc = ?"),
                        goods)
                 .toDouble();
        n += Db::scalar(QStringLiteral("select coalesce(sum(shsl), 0) from spsh where splb = ? and spmc = ?"),
                        goods)
                 .toDouble();
        // Example: 水果/苹果=50. Ordering by id keeps the entries in a stable order, so two texts
        // differ only when a figure, a name or the set of goods does.
        out << QStringLiteral("%1/%2=%3").arg(q.value(0).toString(), q.value(1).toString()).arg(n);
    }
    return out.join(QStringLiteral(", "));
}

void clickTool(StockPage* page, int index)
{
    // Tools are counted from 1, so index 1 is the first action on the bar. The click goes to the
    // button that shows the action, as a user's would, and does not trigger the action directly.
    QTest::mouseClick(page->Toolbar1->widgetForAction(page->Toolbar1->actions().at(index - 1)),
                      Qt::LeftButton);
}

// The frame's list window of `menu` (库存管理, 销售管理, 采购管理), chosen from its menu.
template <typename Page> Page* stockPage(QAction* MDIForm1::*menu)
{
    // The frame is shown before its menu action is triggered, and the page is looked up only
    // afterwards. The result can be null, which the list walks check.
    MDIForm1* frame = StockStartup::showFrame();
    (frame->*menu)->trigger();
    return Windows::find<Page>();
}

// The stock frame's menu: 销售管理, then 库存管理 again (its dialogs stay open).
void switchStockList()
{
    // Going to the sales first makes the return to 库存管理 a real change of list, even when that list
    // was the one showing.
    stockPage<Frmxs>(&MDIForm1::xsgl);
    stockPage<Frmkc>(&MDIForm1::kcgl);
}

// 采购填单: a purchase of `quantity` of the goods, 添加采购单, 结束添单; the stock window again.
bool purchaseInEntry(qint64 goods, int quantity)
{
    // The entry form is filled by category and name, so both are read from the stored goods. An id
    // that is not stored, 0 included, gives an empty row and ends the step before any window
    // changes.
    const Row g = storedRow("spkc", goods);
    if (g.isEmpty())
        return false;
    auto* cg = stockPage<Frmcg>(&MDIForm1::cggl);
    clickTool(cg, 1);
    auto* d = Windows::find<Dlgcgtd>();
    if (!d || !d->isVisible())
        return false;
    // The category has to be picked before the goods is looked for, because the goods box offers
    // only the goods of the category shown.
    pick(d->Combo1, d->Combo1->findText(g.value("splb").toString()));
    d->Combo2->setCurrentIndex(d->Combo2->findText(g.value("spmc").toString()));
    typeText(d->Text1, QString::number(quantity));
    typeText(d->Text2, QStringLiteral("2.75"));
    // The account is found by its name, so this relies on the 现金 that seedStock adds.
    d->Combo3->setCurrentIndex(d->Combo3->findText(QStringLiteral("现金")));
    d->Combo4->setEditText(QStringLiteral("供货商乙"));
    click(d->Command1);
    d->close();
    stockPage<Frmkc>(&MDIForm1::kcgl);
    return true;
}

// 修改商品 on the goods: its name typed, 修改商品 (it carries into the goods' purchases and sales).
bool renameGoods(qint64 goods)
{
    auto* kc = stockPage<Frmkc>(&MDIForm1::kcgl);
    QTreeWidgetItem* row = ReportRows::rowOf(kc->ListView1, goods);
    // An editor that already exists, perhaps on another goods, stops the step. The lookup after
    // the click could not tell it from a new one, and the name would be typed into the wrong
    // window.
    if (!row || Windows::find<Dlgxgsp>())
        return false;
    ListInput::click(kc->ListView1, row);
    // The second tool opens the editor for the highlighted row, so the row is clicked first.
    clickTool(kc, 2);
    auto* d = Windows::find<Dlgxgsp>();
    if (!d || !d->isVisible())
        return false;
    typeText(d->Text1, QStringLiteral("品名%1").arg(typedSerial()));
    click(d->Command1);
    if (d->isVisible())
        d->close();
    return true;
}

Box stockNumberBox(const QString& name, QLineEdit* box, const QString& column, int base)
{
    Box b = lineBox(name, box, column);
    // A cost or price typed takes two decimals at most (an average cost stored may have more).
    b.takes = [](const QString& text) { return text.section(QLatin1Char('.'), 1).size() <= 2; };
    // A stored number is put through the same formatting the program uses before it is compared
    // with the box's text.
    b.show = [](const QVariant& v) { return StockFormat::number(v.toDouble()); };
    // Typed values run from base to base + 6 and the other writer's from base + 20 to base + 28.
    // With base 70 that is 70 to 76 against 90 to 98, so the two cannot coincide and it stays
    // clear whose value was kept.
    b.type = [box, base](int n) { typeText(box, QString::number(base + n % 7)); };
    b.other = [base](int n, const Row&) { return QVariant(double(base + 20 + n % 9)); };
    return b;
}

// The goods category box of 添加商品 and 修改商品: a pick of a category by id, or a name typed, which takes
// the stored spelling of the category it names; a name of none is refused.
Box goodsCategoryBox(QComboBox* box)
{
    return typedIdBox("商品类别", box, "splb", "splb", "typename",
                      QStringLiteral("请选择商品类别，如还没有商品类别，请添加商品类别！"));
}

// The rows naming a goods category, renamed with it as 商品类别管理 renames them.
QList<Ref> goodsCategoryUsers()
{
    // The goods' own table has to stay first: goodsDialog and addGoodsDialog take first() as the
    // reference made by the goods row itself, and use the complete list where a category rename
    // reaches the trades and losses too.
    return {{"spkc", "splb", "splb", "typename"},
            {"spcg", "splb", "splb", "typename"},
            {"spxs", "splb", "splb", "typename"},
            {"spsh", "splb", "splb", "typename"}};
}

Walked goodsDialog(const Ids& ids)
{
    Walked k;
    // The first of the fixture's goods that is still stored is used; with none left the empty
    // Walked is returned before any window is opened.
    const qint64 goods = firstStored("spkc", {ids.value("goods1"), ids.value("goods2"), ids.value("goods3")});
    if (!goods)
        return k;
    auto* kc = stockPage<Frmkc>(&MDIForm1::kcgl);
    QTreeWidgetItem* row = ReportRows::rowOf(kc->ListView1, goods);
    if (!row)
        return k;
    ListInput::click(kc->ListView1, row);
    clickTool(kc, 2);
    auto* d = Windows::find<Dlgxgsp>();
    if (!d || !d->isVisible())
        return k;
    k.window = d;
    View v;
    v.table = "spkc";
    // The dialog stays on the goods it was opened for, whatever is highlighted in the list later.
    v.held = [goods] { return goods; };
    v.boxes = {lineBox("商品名", d->Text1, "spmc"), goodsCategoryBox(d->Combo1),
               stockNumberBox("平均成本价", d->Text2, "cbj", 2),
               stockNumberBox("库存数量", d->Text3, "spsl", 70), lineBox("备注", d->Text4, "bz")};
    k.views = {v};
    k.modify = d->Command1;
    k.closes = k.closable = true;
    k.follows = {"spkc"};
    k.refs = {goodsCategoryUsers().first()};
    // The complete list goes in here, unlike k.refs above: renaming a category touches purchases,
    // sales and losses as well as the goods.
    k.others = otherOnTypedPick(d->Combo1, "category", "splb", "typename", goodsCategoryUsers());
    k.holds = typedNamesShown("商品类别", d->Combo1, "splb", "typename");
    // A purchase raises the stock of the very goods this dialog has open, so the 库存数量 it loaded
    // goes out of date while the user is still editing.
    k.elsewhere = {
        {"采购填单 10 of the goods, 添加采购单", [goods](qint64) { return purchaseInEntry(goods, 10); }}};
    k.switchModule = switchStockList;
    return k;
}

// 修改销售单 / 修改采购单 on a trade of the fixture, from its list window.
template <typename Page, typename Dialog>
Walked tradeDialog(const Ids& ids, const QString& table, const QString& key, QAction* MDIForm1::*menu,
                   bool sale)
{
    Walked k;
    // The fixture's ids are stored under the key and a number, such as sale1 or purchase3, so
    // `key` selects which trades are tried.
    const qint64 trade =
        firstStored(table, {ids.value(key + "1"), ids.value(key + "2"), ids.value(key + "3")});
    if (!trade)
        return k;
    auto* page = stockPage<Page>(menu);
    QTreeWidgetItem* row = ReportRows::rowOf(page->ListView1, trade);
    if (!row)
        return k;
    // The highlight decides which trade the second tool opens, so the order of these two clicks
    // matters.
    ListInput::click(page->ListView1, row);
    clickTool(page, 2);
    auto* d = Windows::find<Dialog>();
    if (!d || !d->isVisible())
        return k;
    k.window = d;
    View v;
    v.table = table;
    v.held = [trade] { return trade; };
    // The category is compared with the stored row but not altered. Clearing type and other below
    // takes away both ways of changing it, and the goods box after it is given only a way to be
    // read.
    Box category = choiceBox("商品类别", d->Combo1, "splb", [] { return GoodsStore::categoryNames(); });
    category.type = nullptr;
    category.other = nullptr;
    Box goods;
    goods.name = "商品名称";
    goods.column = "spmc";
    goods.read = [d] { return d->Combo2->currentText(); };
    // `sale` switches between two parallel sets of columns: xssl, xsjg, srzh, kehu and xsrq in
    // spxs, or cgsl, cbj, zfzh, gys and cgrq in spcg. A wrong pairing would compare a box with a
    // column its table lacks.
    v.boxes = {
        category,
        goods,
        stockNumberBox(sale ? "销售数量" : "采购数量", d->Text1, sale ? "xssl" : "cgsl", 1),
        stockNumberBox(sale ? "销售单价" : "单位成本价", d->Text2, sale ? "xsjg" : "cbj", 3),
        choiceBox(sale ? "收入帐户" : "支出帐户", d->Combo3, sale ? "srzh" : "zfzh",
                  [] { return PostingStore::accountNames(); }),
        editableBox(sale ? "买方客户" : "供应商", d->Combo4, sale ? "kehu" : "gys"),
        dateBox(sale ? "销售日期" : "采购日期", d->Dtp1, sale ? "xsrq" : "cgrq", QDate(2026, 12, 1), 12),
        lineBox("备注", d->Text3, "bz")};
    v.parents = {{table, sale ? "srzh" : "zfzh", "zhanghao", "zhname"}};
    k.views = {v};
    k.modify = d->Command1;
    k.closes = k.closable = true;
    // Changing a trade must move stock and trade sums together. If goods 1's sale goes from 2 to
    // 5, its stock goes from 53 to 50, and 50 - 5 + 5 is still 50.
    k.invariant = stockAndMoney;
    k.switchModule = switchStockList;
    k.refs = {{table, sale ? "srzh" : "zfzh", "zhanghao", "zhname"}};
    k.follows = {table};
    // The trade holds only the category and name of its goods, so the id is found by joining on
    // both. The table name is put in with arg because a table cannot be a bound value. With no
    // match the id is 0, and the steps below give false.
    const qint64 goodsId =
        Db::scalar(QStringLiteral("select k.id from spkc k, %1 t where t.id = ? and k.splb = t.splb and "
                                  "k.spmc = t.spmc")
                       .arg(table),
                   {trade})
            .toLongLong();
    // The steps keep the goods' id and not its name, so the purchase still finds the goods after
    // the rename step has run.
    k.elsewhere = {
        {"采购填单 3 of the goods, 添加采购单", [goodsId](qint64) { return purchaseInEntry(goodsId, 3); }},
        {"修改商品 renames the goods", [goodsId](qint64) { return renameGoods(goodsId); }},
        {QStringLiteral("%1 删除 the trade").arg(sale ? "销售管理" : "采购管理"), [trade, menu](qint64) {
             // The list is chosen from the menu again, because the frame may be showing another
             // one by the time this step runs.
             auto* list = stockPage<Page>(menu);
             QTreeWidgetItem* listed = ReportRows::rowOf(list->ListView1, trade);
             if (!listed)
                 return false;
             ListInput::click(list->ListView1, listed);
             clickTool(list, 3);
             return true;
         }}};
    return k;
}

// quorvel_stock: thirty goods more, thirty sales, purchases and losses more.
void seedTrade(Ids& ids)
{
    // This brings the accounts and the two categories that the rows below refer to by name.
    seedStock(ids);
    // Odd numbers go to 水果 and even ones to 文具. Goods 7, for instance, is 商品7 in 水果 with a stock
    // of 107 and a cost of 1 + 7 % 5 = 3, and it gets one sale, one purchase and one loss.
    for (int i = 1; i <= 30; ++i) {
        Goods g;
        g.splb = i % 2 ? QStringLiteral("水果") : QStringLiteral("文具");
        g.spmc = QStringLiteral("商品%1").arg(i);
        g.spsl = 100 + i;
        g.cbj = 1 + i % 5;
        g.bz = QStringLiteral("备%1").arg(i);
        qint64 id = 0;
        GoodsStore::addGoods(g, &id);
        Sale s;
        s.splb = g.splb;
        s.spmc = g.spmc;
        s.xssl = 1;
        s.xsjg = 2 + i % 4;
        s.srzh = QStringLiteral("现金");
        // The customers are 客户0 to 客户3, the same four names that the 销售统计 walk searches for, so
        // each of its searches has sales to find.
        s.kehu = QStringLiteral("客户%1").arg(i % 4);
        // The days run from 20 to 29 November, and the purchases below use the same range.
        s.xsrq = QDate(2026, 11, 20 + i % 10);
        TradeStore::addSale(s, &id);
        Purchase p;
        p.splb = g.splb;
        p.spmc = g.spmc;
        p.cgsl = 2;
        p.cbj = 1 + i % 3;
        p.zfzh = QStringLiteral("银行");
        p.gys = QStringLiteral("供货商%1").arg(i % 3);
        p.cgrq = QDate(2026, 11, 20 + i % 10);
        TradeStore::addPurchase(p, &id);
        Loss l;
        l.splb = g.splb;
        l.spmc = g.spmc;
        l.shsl = 1;
        l.shrq = QDate(2026, 12, 1 + i % 12);
        // The id is not kept. These rows only fill the lists; the ones that the dialogs open come
        // from seedStock.
        GoodsStore::addLoss(l, &id);
    }
}

QAbstractButton* toolButton(StockPage* page, int index)
{
    // Counts tools from 1 as clickTool does, but hands the button back, so that a walk can keep it
    // as its remove button.
    return qobject_cast<QAbstractButton*>(
        page->Toolbar1->widgetForAction(page->Toolbar1->actions().at(index - 1)));
}

// The loss window, 增加: one of a goods (by turns), quantity 1; what the user picked there stays.
bool lossInWindow()
{
    auto* sh = Windows::get<FrmSh>();
    // Remembered so that the window can be put back as it was found. lossList may be walking this
    // same window, and hiding it there would end that walk's view.
    const bool shown = sh->isVisible();
    const QString category = sh->Combo1->currentText(), goods = sh->Combo2->currentText(),
                  quantity = sh->Text1->text();
    sh->show();
    // Entry 0 is not a category to pick, so fewer than two entries leave nothing to choose.
    if (sh->Combo1->count() < 2)
        return false;
    // The serial is reduced over the entries after the first and then shifted by one. With three
    // entries serial 5 gives 1 + 5 % 2 = 2, and index 0 cannot come up.
    pick(sh->Combo1, 1 + typedSerial() % (sh->Combo1->count() - 1));
    // The goods are counted only after the category pick, which decides what this box lists.
    if (sh->Combo2->count() < 2)
        return false;
    pick(sh->Combo2, 1 + typedSerial() % (sh->Combo2->count() - 1));
    typeText(sh->Text1, QStringLiteral("1"));
    click(sh->Command1);
    // Hidden only when this step was the one that showed it.
    if (!shown)
        sh->hide();
    return true;
}

// 采购填单 (its window left open over the list): 2 of a goods (by turns), 添加采购单.
bool purchaseInOpenEntry()
{
    auto* d = Windows::get<Dlgcgtd>();
    if (!d->isVisible())
        d->show();
    if (d->Combo1->count() < 1)
        return false;
    pick(d->Combo1, typedSerial() % d->Combo1->count());
    // Read after the category pick, since the goods offered depend on it. A category without goods
    // ends the step here and avoids a modulo by zero below.
    if (d->Combo2->count() < 1)
        return false;
    d->Combo2->setCurrentIndex(typedSerial() % d->Combo2->count());
    typeText(d->Text1, QStringLiteral("2"));
    typeText(d->Text2, QStringLiteral("1.5"));
    // Found by name, relying on the 现金 account of the fixture.
    d->Combo3->setCurrentIndex(d->Combo3->findText(QStringLiteral("现金")));
    d->Combo4->setEditText(QStringLiteral("供货商丙"));
    click(d->Command1);
    return true;
}

// A choice box of names follows what is stored: it lists every name of `stored` and nothing else
// besides `fixed` and what it shows (marked as gone or not); what breaks that, else empty.
QString boxLists(const QString& name, const QComboBox* box, const QStringList& stored,
                 const QStringList& fixed)
{
    const QStringList items = itemsOf(box);
    // First direction: a stored name that the box lacks is reported together with what the box
    // does list, so the message is enough to see what went stale.
    for (const QString& n : stored) {
        if (!items.contains(n))
            return QStringLiteral("%1 does not list %2 (it lists %3)")
                .arg(name, n, items.join(QLatin1Char(',')));
    }
    // Second direction: an entry that is neither stored nor fixed may stay only as the one shown.
    // After 文具 is deleted, a box still showing it passes, while one showing 水果 and still listing
    // 文具 fails.
    const QString shown = box->currentText();
    for (const QString& item : items) {
        // A gone entry stays (greyed, marked) only while the box shows it.
        if (!stored.contains(item) && !fixed.contains(item) && item != shown)
            return QStringLiteral("%1 lists %2, which is not stored").arg(name, item);
    }
    // An empty text means that both directions held.
    return {};
}

// The other program on a goods category: one added, the one `category` gives deleted, or one of its
// name added beside it.
QList<Elsewhere> otherOnCategories(std::function<QString()> category)
{
    // Each step holds its own reference, so the other program's connection lives as long as any of
    // them does. `category` is a function because the pick has to be read when a step runs, not
    // when the walk is built.
    const std::shared_ptr<OtherProgram> other = otherProgram();
    return {{"adds a goods category",
             [other](qint64) {
                 other->exec(QStringLiteral("insert into splb (typename) values (?)"),
                             {QStringLiteral("另类%1").arg(typedSerial())});
                 return true;
             }},
            {"deletes the category picked",
             [other, category](qint64) {
                 const QString c = category();
                 // A pick that is not a stored category, such as the entry shown before a choice
                 // is made, gives false and leaves the table alone.
                 if (!GoodsStore::categoryNames().contains(c))
                     return false;
                 // Deletion is by name, so it also takes a second row of the same name that the
                 // step below may have added.
                 other->exec(QStringLiteral("delete from splb where typename = ?"), {c});
                 return true;
             }},
            {"adds a category named as the one picked", [other, category](qint64) {
                 const QString c = category();
                 if (!GoodsStore::categoryNames().contains(c))
                     return false;
                 // The row is written straight into the table and does not pass through
                 // GoodsStore::addCategory.
                 other->exec(QStringLiteral("insert into splb (typename) values (?)"), {c});
                 return true;
             }}};
}

// The goods list of 库存管理, searched by a part of the name and a category.
Walked goodsList(const Ids&)
{
    Walked k;
    auto* kc = stockPage<Frmkc>(&MDIForm1::kcgl);
    if (!kc)
        return k;
    QTreeWidget* list = kc->ListView1;
    k.window = kc;
    k.list = list;
    View v;
    v.table = "spkc";
    v.held = [list] { return heldId(list); };
    v.boxes = {cellBox("商品名", list, 1, "spmc"), cellBox("商品类别", list, 2, "splb")};
    k.views = {v};
    k.walksView = true;
    // The third tool is the delete button of this list, kept as a button so that the walk can
    // press it.
    k.remove = toolButton(kc, 3);
    k.follows = {"spkc"};
    // The criteria of the last search that was run, which can differ from what the boxes show now.
    // No category means that all of them are searched.
    struct Search
    {
        QString name;
        std::optional<QString> category;
    };
    // The one place where the boxes are turned into criteria; 全部类别 is an entry of the box and no
    // stored category, so it becomes no filter at all.
    const auto boxes = [kc] {
        const QString c = kc->Combo1->currentText();
        return Search{kc->Text1->text(), c == QStringLiteral("全部类别") ? std::nullopt : std::optional(c)};
    };
    // The first expectation takes the boxes as they stand when the walk starts. It is shared
    // because the steps change it and k.listed reads it after this function has returned.
    const auto run = std::make_shared<Search>(boxes());
    k.chosen = {chosenBox("商品名称", kc->Text1), chosenBox("类别", kc->Combo1)};
    // The store is asked again on every call, so goods that the other program adds are expected in
    // the list as soon as they match the last search.
    k.listed = [run] { return idsIn(GoodsStore::goods(run->name, run->category)); };
    // The criteria are recorded together with the click. Every step that searches goes through
    // here, so the record cannot fall behind the list.
    const auto search = [kc, run, boxes] {
        click(kc->Command1);
        *run = boxes();
    };
    // Static, so the lambdas below can use both lists without capturing them. Among the seeded
    // names 商品1 is in 商品1 and in 商品10 to 商品19, while 果 picks out 苹果 and 笔 picks out 铅笔.
    static const QStringList names{"商品1", "果", "商品2", "", "笔"};
    static const QStringList categories{"全部类别", "水果", "文具"};
    k.chooses = {{"商品名称 typed, 搜索",
                  [kc, search](qint64) {
                      typeText(kc->Text1, names[typedSerial() % names.size()]);
                      search();
                      return true;
                  }},
                 {"类别 typed, 搜索",
                  [kc, search](qint64) {
                      // The name typed earlier stays in its box, so this search combines both
                      // filters.
                      kc->Combo1->setEditText(categories[typedSerial() % categories.size()]);
                      search();
                      return true;
                  }},
                 {"商品名称 typed, not searched", [kc](qint64) {
                      // The recorded search is not touched: text typed without 搜索 must leave the
                      // list as it is.
                      typeText(kc->Text1, names[typedSerial() % names.size()]);
                      return true;
                  }}};
    k.elsewhere = {{"商品损耗 增加", [](qint64) { return lossInWindow(); }},
                   {"采购填单 添加采购单", [](qint64) { return purchaseInOpenEntry(); }}};
    const std::shared_ptr<OtherProgram> other = otherProgram();
    k.others = {
        otherPostsMoney(),
        {"adds goods", [other](qint64) {
             // Such a name can match a running search, as 另商品12 contains 商品1, and the new row is
             // then expected in the list too.
             other->exec(
                 QStringLiteral("insert into spkc (splb, spmc, spsl, cbj, bz) values ('水果', ?, 5, 1, '')"),
                 {QStringLiteral("另商品%1").arg(typedSerial())});
             return true;
         }}};
    k.switchModule = switchStockList;
    return k;
}

// 商品损耗: its list of losses under a new loss's form with picks made; 删除 deletes the highlighted one.
Walked lossList(const Ids&)
{
    Walked k;
    // The loss window is opened from a tool of the stock list, so that list is brought up first.
    auto* kc = stockPage<Frmkc>(&MDIForm1::kcgl);
    if (!kc)
        return k;
    auto* sh = Windows::find<FrmSh>();
    // A window that is already showing is used as it is, which keeps the picks made in its form.
    // Otherwise the fourth tool opens it, and it has to be looked up again after the click.
    if (!sh || !sh->isVisible()) {
        click(toolButton(kc, 4));
        sh = Windows::find<FrmSh>();
    }
    if (!sh || !sh->isVisible())
        return k;
    QTreeWidget* list = sh->ListView1;
    k.window = sh;
    k.list = list;
    View v;
    v.table = "spsh";
    v.held = [list] { return heldId(list); };
    v.boxes = {cellBox("商品", list, 1, "spmc")};
    k.views = {v};
    k.walksView = true;
    k.remove = sh->Command3;
    k.follows = {"spsh"};
    // The losses have no search, so the expectation is simply every stored one.
    k.listed = [] { return idsIn(GoodsStore::losses()); };
    // These boxes belong to the form for a new loss, not to the highlighted row. They are the
    // user's unfinished entry, watched separately from the list.
    k.chosen = {chosenBox("商品种类", sh->Combo1), chosenBox("商品", sh->Combo2),
                chosenBox("损耗数量", sh->Text1), chosenBox("日期", sh->Dtp1), chosenBox("备注", sh->Text2)};
    k.chooses = {{"a new loss's 商品种类 and 商品 picked, 数量 typed", [sh](qint64) {
                      if (sh->Combo1->count() < 2)
                          return false;
                      pick(sh->Combo1, 1 + typedSerial() % (sh->Combo1->count() - 1));
                      // A category without goods still counts as a pick: the goods box is left
                      // alone and the quantity and remark are typed all the same.
                      if (sh->Combo2->count() > 1)
                          pick(sh->Combo2, 1 + typedSerial() % (sh->Combo2->count() - 1));
                      // Quantities run from 1 to 5, so a loss of nothing is not typed.
                      typeText(sh->Text1, QString::number(1 + typedSerial() % 5));
                      typeText(sh->Text2, QStringLiteral("破损%1").arg(typedSerial()));
                      return true;
                  }}};
    k.elsewhere = {{"采购填单 添加采购单", [](qint64) { return purchaseInOpenEntry(); }}};
    const std::shared_ptr<OtherProgram> other = otherProgram();
    // The steps of the other program may run after the window has gone. The QPointer then yields
    // an empty name instead of a dangling pointer.
    const QPointer<FrmSh> window = sh;
    k.others = otherOnCategories([window] { return window ? window->Combo1->currentText() : QString(); });
    k.others << otherPostsMoney();
    k.switchModule = switchStockList;
    return k;
}

// 销售管理 / 采购管理: the last 30 days' trades; 删除单据 deletes the highlighted one. With `search`,
// 销售统计's search result is the list.
template <typename Page> Walked tradeList(QAction* MDIForm1::*menu, bool sale, bool search)
{
    Walked k;
    auto* page = stockPage<Page>(menu);
    if (!page)
        return k;
    QTreeWidget* list = page->ListView1;
    k.window = page;
    k.list = list;
    View v;
    // `sale` selects the table here and the store queries below, and has to agree with the Page
    // and menu passed in; the compiler does not check that.
    v.table = sale ? "spxs" : "spcg";
    v.held = [list] { return heldId(list); };
    v.boxes = {cellBox("商品名称", list, 2, "spmc")};
    k.views = {v};
    k.walksView = true;
    k.remove = toolButton(page, 3);
    k.follows = {v.table};
    // Deleting a trade has to give its quantity and its money back. Stock and trade sum then move
    // by the same amount, and the text stays the same.
    k.invariant = stockAndMoney;
    // The range is worked out on each call from the program's clock, so it moves on with the day.
    // With today at 15 December it starts on 15 November and takes in all the seeded trades.
    const auto lastDays = [sale] {
        const QDate today = Clock::today();
        return sale ? idsIn(TradeStore::sales(today.addDays(-30), today))
                    : idsIn(TradeStore::purchases(today.addDays(-30), today));
    };
    k.listed = lastDays;
    if (search) {
        // 销售统计 run with a customer picked: its result stays the list.
        const auto query = std::make_shared<std::optional<SaleQuery>>();
        // The query stays empty until a search has really been run. A step that cannot open the
        // dialog returns early and leaves the earlier expectation in force.
        const auto runSearch = [page, query](qint64) {
            click(toolButton(page, 4));
            auto* d = Windows::find<DlgXstj>();
            if (!d || !d->isVisible())
                return false;
            // One number serves both the box and the query, so they name the same customer: serial
            // 6 gives 客户2 in both.
            const int n = typedSerial();
            d->Combo4->setCurrentIndex(d->Combo4->findText(QStringLiteral("客户%1").arg(n % 4)));
            // Built before the click, while the dialog still holds its dates; the dialog is not
            // read again afterwards. The empty braces leave the other criteria unset.
            SaleQuery q{
                d->Dtp1->date(), d->Dtp2->date(), {}, {}, {}, {}, QStringLiteral("客户%1").arg(n % 4)};
            click(d->Command1);
            *query = q;
            return true;
        };
        k.chooses = {{"销售统计: 买方客户 picked, 搜索统计", runSearch}};
        // This replaces the plain expectation set above. Until a search succeeds it falls back to
        // the last 30 days, which is what the list shows without one.
        k.listed = [query, lastDays] {
            return *query ? idsIn(TradeStore::searchSales(**query)) : lastDays();
        };
        // Run once now, so that the walk begins with a search result on screen and not with the
        // plain list.
        runSearch(0);
    }
    k.elsewhere = {{"采购填单 添加采购单", [](qint64) { return purchaseInOpenEntry(); }},
                   {"商品损耗 增加", [](qint64) { return lossInWindow(); }}};
    k.others = {otherPostsMoney()};
    k.switchModule = switchStockList;
    return k;
}

// 添加商品 (库存管理's 添加商品): a new goods' form; its category box follows the categories.
Walked addGoodsDialog(const Ids&)
{
    Walked k;
    auto* kc = stockPage<Frmkc>(&MDIForm1::kcgl);
    if (!kc)
        return k;
    auto* d = Windows::find<DlgAddkc>();
    // A form that is still open is walked as it is; the tool is used only when none is showing.
    if (!d || !d->isVisible()) {
        clickTool(kc, 1);
        d = Windows::find<DlgAddkc>();
    }
    if (!d || !d->isVisible())
        return k;
    k.window = d;
    View v;
    v.table = "spkc";
    // A new goods has no row until it is added, so there is no id to hold.
    v.held = [] { return qint64(0); };
    // Built apart from the others because its read function is needed again below, to watch the
    // pick as a choice of the user's.
    const Box category = goodsCategoryBox(d->Combo1);
    v.boxes = {lineBox("商品名", d->Text1, "spmc"), category,
               stockNumberBox("平均成本价", d->Text2, "cbj", 2),
               stockNumberBox("库存数量", d->Text3, "spsl", 70), lineBox("备注", d->Text4, "bz")};
    for (Box& b : v.boxes)
        b.keeps = true; // the form keeps what it was given
    k.views = {v};
    k.add = d->Command1;
    k.addsAsShown = true;
    k.closes = true;
    k.refs = {goodsCategoryUsers().first()};
    k.chosen = {{"商品类别", category.read, {}}};
    k.chooses = {{"a category picked", [d](qint64) {
                      // The first entry is 未选择 and no category, so at least two are needed and the
                      // pick starts at index 1.
                      if (d->Combo1->count() < 2)
                          return false;
                      pick(d->Combo1, 1 + typedSerial() % (d->Combo1->count() - 1));
                      return true;
                  }}};
    const QPointer<DlgAddkc> dialog = d;
    k.others = otherOnCategories([dialog] { return dialog ? dialog->Combo1->currentText() : QString(); });
    // These steps come on top of the general ones: they aim at the category that this box has
    // resolved to an id, and pass the complete list of rows that name it.
    k.others << otherOnTypedPick(d->Combo1, "category", "splb", "typename", goodsCategoryUsers());
    // Two checks in turn: that the pick still shows the right name, and then that the box lists
    // the stored categories. The first failure is returned. A form that is closed or hidden has
    // nothing to break and passes.
    k.holds = [dialog, named = typedNamesShown("商品类别", d->Combo1, "splb", "typename")] {
        if (!dialog || !dialog->isVisible())
            return QString();
        if (const QString broken = named(); !broken.isEmpty())
            return broken;
        return boxLists("商品类别", dialog->Combo1, GoodsStore::categoryNames(), {QStringLiteral("未选择")});
    };
    k.elsewhere = {{"商品类别管理: a category added", [](qint64) {
                        // The category is added through the program's own manager window, so the
                        // form learns of it the way it would in use. The manager is made here
                        // without a parent, and so it is deleted here as well.
                        auto* m = new Dlgsplb;
                        m->show();
                        typeText(m->Text1, QStringLiteral("管理类%1").arg(typedSerial()));
                        click(m->Command1);
                        m->close();
                        delete m;
                        return true;
                    }}};
    k.switchModule = switchStockList;
    return k;
}

// 采购填单 / 添加销售单 (the list window's first tool): a new purchase's or sale's form; its category and
// goods boxes follow what is stored, keeping the picks.
template <typename Page, typename Dialog> Walked tradeEntry(QAction* MDIForm1::*menu, bool sale)
{
    Walked k;
    auto* page = stockPage<Page>(menu);
    if (!page)
        return k;
    auto* d = Windows::find<Dialog>();
    if (!d || !d->isVisible()) {
        clickTool(page, 1);
        d = Windows::find<Dialog>();
    }
    if (!d || !d->isVisible())
        return k;
    k.window = d;
    View v;
    v.table = sale ? "spxs" : "spcg";
    v.held = [] { return qint64(0); };
    // The category is read when the function is called, so the valid goods change with the pick.
    // It uses d without a check, which is why k.holds tests its QPointer before calling it.
    const auto goodsOf = [d] {
        return valuesOf(QStringLiteral("select spmc from spkc where splb = ?"), {d->Combo1->currentText()});
    };
    // The category stands before the goods, whose choices are taken from it. Unlike in tradeDialog
    // both are full choice boxes, since a new trade has to pick its goods.
    v.boxes = {
        choiceBox("商品类别", d->Combo1, "splb", [] { return GoodsStore::categoryNames(); }),
        choiceBox("商品名称", d->Combo2, "spmc", goodsOf),
        stockNumberBox(sale ? "销售数量" : "采购数量", d->Text1, sale ? "xssl" : "cgsl", 1),
        stockNumberBox(sale ? "销售单价" : "单位成本价", d->Text2, sale ? "xsjg" : "cbj", 3),
        choiceBox(sale ? "收入帐户" : "支出帐户", d->Combo3, sale ? "srzh" : "zfzh",
                  [] { return PostingStore::accountNames(); }),
        editableBox(sale ? "买方客户" : "供应商", d->Combo4, sale ? "kehu" : "gys"),
        dateBox(sale ? "销售日期" : "采购日期", d->Dtp1, sale ? "xsrq" : "cgrq", QDate(2026, 12, 1), 12),
        lineBox("备注", d->Text3, "bz")};
    for (Box& b : v.boxes)
        b.keeps = true; // the form keeps what it was given
    k.views = {v};
    k.add = d->Command1;
    // Adding moves the stock and the trade sum by the same amount. A purchase of 3 raises both by
    // 3, and the difference stays where it was.
    k.invariant = stockAndMoney;
    k.chosen = {chosenBox("商品类别", d->Combo1), chosenBox("商品名称", d->Combo2)};
    k.chooses = {{"a category and a goods picked", [d](qint64) {
                      if (d->Combo1->count() < 2)
                          return false;
                      pick(d->Combo1, 1 + typedSerial() % (d->Combo1->count() - 1));
                      // The goods box is counted after the category pick that decides its entries.
                      // With only the 选择商品 entry there, the category alone is picked and the step
                      // still counts.
                      if (d->Combo2->count() > 1)
                          pick(d->Combo2, 1 + typedSerial() % (d->Combo2->count() - 1));
                      return true;
                  }}};
    // The steps and checks below can run after the form has been destroyed, so each of them tests
    // this pointer before using it.
    const QPointer<Dialog> dialog = d;
    const std::shared_ptr<OtherProgram> other = otherProgram();
    k.others = otherOnCategories([dialog] { return dialog ? dialog->Combo1->currentText() : QString(); });
    k.others
        << Elsewhere{"adds goods of the category picked",
                     [other, dialog](qint64) {
                         // Goods are added only under a stored category; the entry 选择类别, or a
                         // category deleted meanwhile, gives false.
                         if (!dialog || !GoodsStore::categoryNames().contains(dialog->Combo1->currentText()))
                             return false;
                         // The new goods belongs to the category on screen, so the goods box has
                         // to list it while the user's own pick stays. The goods check in k.holds
                         // compares just that.
                         other->exec(
                             QStringLiteral("insert into spkc (splb, spmc, spsl, cbj, bz) values "
                                            "(?, ?, 5, 1, '')"),
                             {dialog->Combo1->currentText(), QStringLiteral("另商品%1").arg(typedSerial())});
                         return true;
                     }}
        << Elsewhere{
               "deletes the goods picked", [other, dialog](qint64) {
                   if (!dialog)
                       return false;
                   const QVariantList goods{dialog->Combo1->currentText(), dialog->Combo2->currentText()};
                   // Scalar gives an invalid value when no row matches, so a pick that is not a
                   // stored goods ends the step without a delete.
                   if (!Db::scalar(QStringLiteral("select 1 from spkc where splb = ? and spmc = ?"), goods)
                            .isValid())
                       return false;
                   other->exec(QStringLiteral("delete from spkc where splb = ? and spmc = ?"), goods);
                   return true;
               }};
    k.holds = [dialog, goodsOf] {
        if (!dialog || !dialog->isVisible())
            return QString();
        const QStringList categories = GoodsStore::categoryNames();
        // The category box is checked first, and its failure is returned at once because the goods
        // check relies on the category shown.
        if (QString broken = boxLists("商品类别", dialog->Combo1, categories, {QStringLiteral("选择类别")});
            !broken.isEmpty())
            return broken;
        // With 选择类别 or a deleted category showing, the goods box is not compared; the list is
        // checked only under a category that is stored.
        if (!categories.contains(dialog->Combo1->currentText()))
            return QString();
        return boxLists("商品名称", dialog->Combo2, goodsOf(), {QStringLiteral("选择商品")});
    };
    k.elsewhere = {{"商品损耗 增加", [](qint64) { return lossInWindow(); }},
                   {"修改商品 renames a goods", [dialog](qint64) {
                        if (!dialog)
                            return false;
                        // The category's first goods by id is renamed, which may or may not be the
                        // one picked. A category without goods gives 0, and the && below then
                        // skips the rename.
                        const qint64 goods =
                            Db::scalar(QStringLiteral("select id from spkc where splb = ? order by id"),
                                       {dialog->Combo1->currentText()})
                                .toLongLong();
                        return goods && renameGoods(goods);
                    }}};
    k.switchModule = switchStockList;
    return k;
}

// Each at its place in the walk (Entry::place).
const Registered registered{
    {7, "库存管理", -1, seedTrade, goodsList},
    {8, "商品损耗", -1, seedTrade, lossList},
    {9, "销售管理", -1, seedTrade, [](const Ids&) { return tradeList<Frmxs>(&MDIForm1::xsgl, true, false); }},
    {10, "采购管理", -1, seedTrade,
     [](const Ids&) { return tradeList<Frmcg>(&MDIForm1::cggl, false, false); }},
    {11, "销售统计", -1, seedTrade, [](const Ids&) { return tradeList<Frmxs>(&MDIForm1::xsgl, true, true); }},
    {42, "修改商品", -1, seedStock, goodsDialog},
    {43, "修改销售单", -1, seedStock,
     [](const Ids& ids) { return tradeDialog<Frmxs, Dlgxgxsd>(ids, "spxs", "sale", &MDIForm1::xsgl, true); }},
    {44, "修改采购单", -1, seedStock,
     [](const Ids& ids) {
         return tradeDialog<Frmcg, dlgxgcgd>(ids, "spcg", "purchase", &MDIForm1::cggl, false);
     }},
    {50, "商品类别管理", -1, seedStock,
     [](const Ids&) {
         // The manager is created directly here and not from a list window, so the stock frame is
         // brought up first for the walk to have it around the manager.
         StockStartup::showFrame();
         Walked k = namedManager(new Dlgsplb, "商品类别名", "splb", "typename", {}, {}, false);
         k.switchModule = switchStockList;
         return k;
     }},
    {51, "添加商品", -1, seedStock, addGoodsDialog},
    {52, "采购填单", -1, seedStock,
     [](const Ids&) { return tradeEntry<Frmcg, Dlgcgtd>(&MDIForm1::cggl, false); }},
    {54, "添加销售单", -1, seedStock,
     [](const Ids&) { return tradeEntry<Frmxs, Dlogtjxsd>(&MDIForm1::xsgl, true); }},
};

} // namespace
} // namespace Walk
