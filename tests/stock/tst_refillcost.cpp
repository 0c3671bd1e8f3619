// A commit of the other program that changes nothing a stock list shows leaves the list as it is (its
// rows are not built again); one that changes a shown row or the total refills the list, and a list
// off screen refills once it is shown again. Long lists are read a page at a time while the total
// covers every row of the 30 days. The other program is a second connection to the same file.
#include "StockSeed.h"
#include "support/OtherProgram.h"
#include "support/OtherProgramFixture.h"
#include "support/TestRegistry.h"

#include "finance/MoneyFormat.h"
#include "platform/Db.h"
#include "stock/Frmcg.h"
#include "stock/Frmkc.h"
#include "stock/Frmxs.h"
#include "stock/MDIForm1.h"
#include "stock/StockStartup.h"
#include "ui/OtherWrites.h"

#include <QAction>
#include <QLabel>
#include <QTest>
#include <QTreeWidget>

using namespace StockSeed;

namespace {
const QString kFruit = QStringLiteral("水果");
enum class Page { Goods, Sales, Purchases };

// A mark the test sets on the rows a list shows: a list built again has rows without it, even where
// a new row happens to take the address of an old one.
constexpr int kKeptMark = Qt::UserRole + 900;

void markRows(QTreeWidget* list)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        list->topLevelItem(i)->setData(0, kKeptMark, true);
}

// Every row shown is one the test marked: the list was kept, not built again.
bool rowsKept(QTreeWidget* list)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (!list->topLevelItem(i)->data(0, kKeptMark).toBool())
            return false;
    return list->topLevelItemCount() > 0;
}

struct Shown
{
    const char* table;
    const char* changed; // a column the list shows, that the other program may write
    QLabel* total;
};
} // namespace

Q_DECLARE_METATYPE(Page)

class TestRefillCost : public QObject
{
    Q_OBJECT
    std::unique_ptr<OtherProgramFixture> f;

    static Shown shown(Page page, StockPage* p)
    {
        switch (page) {
        case Page::Goods:
            return {"spkc", "bz", static_cast<Frmkc*>(p)->Label2};
        case Page::Sales:
            return {"spxs", "srzh", static_cast<Frmxs*>(p)->Label2};
        case Page::Purchases:
            return {"spcg", "zfzh", static_cast<Frmcg*>(p)->Label3};
        }
        return {};
    }

private slots:
    void init()
    {
        f = std::make_unique<OtherProgramFixture>();
        account(QStringLiteral("现金"), 0);
        Db::Transaction t;
        for (int i = 0; i < 450; ++i)
            goods(kFruit, QStringLiteral("品%1").arg(i), 10, 2.5);
        for (int i = 0; i < 450; ++i) {
            const QVariant day = Db::dateValue(QDate(2026, 12, 13).addDays(-(i % 31)));
            Db::insert(QStringLiteral("insert into spxs (splb, spmc, xssl, xsjg, srzh, xsrq) values "
                                      "(?, '品1', 3, 1.25, '现金', ?)"),
                       {kFruit, day});
            Db::insert(QStringLiteral("insert into spcg (splb, spmc, cgsl, cbj, zfzh, cgrq) values "
                                      "(?, '品2', 3, 1.25, '现金', ?)"),
                       {kFruit, day});
        }
        t.commit();
        f->other(); // quorvel_time has the file open from the start
    }
    void cleanup() { f.reset(); }

    void onlyWhatIsShownRefills_data()
    {
        QTest::addColumn<Page>("page");
        QTest::newRow("库存管理") << Page::Goods;
        QTest::newRow("销售管理") << Page::Sales;
        QTest::newRow("采购管理") << Page::Purchases;
    }
    void onlyWhatIsShownRefills()
    {
        QFETCH(Page, page);
        MDIForm1* m = StockStartup::showFrame();
        (page == Page::Goods ? m->kcgl : page == Page::Sales ? m->xsgl : m->cggl)->trigger();
        StockPage* p = m->ActiveForm();
        const Shown s = shown(page, p);
        const QString table = QString::fromLatin1(s.table);
        OtherWrites::check();
        // A page of the 450 rows, and the total of them all: 450 x 3 x 1.25 (goods: 450 x 10 x 2.5).
        const int listed = p->ListView1->topLevelItemCount();
        QVERIFY(listed > 0 && listed < 450);
        QVERIFY2(
            s.total->text().contains(page == Page::Goods ? QStringLiteral("11250") : QStringLiteral("1688")),
            qPrintable(s.total->text()));

        // A money record: nothing shown changed, the rows stay the very same.
        QTreeWidgetItem* first = p->ListView1->topLevelItem(0);
        markRows(p->ListView1);
        QCOMPARE(f->other().exec(
                     QStringLiteral("insert into shouzhi (yuanyin, shouzhi, zhanghao, leixing, moneys, "
                                    "addtime) values ('午饭', 1, '现金', '餐饮', 12.5, '2026-12-13')")),
                 QString());
        QVERIFY(OtherWrites::check());
        QCOMPARE(p->ListView1->topLevelItem(0), first);
        QCOMPARE(p->ListView1->topLevelItemCount(), listed);
        QVERIFY(rowsKept(p->ListView1));

        // A row not read into the list yet: the rows shown stay; its amount moves the total.
        const QString unread = page == Page::Sales ? QStringLiteral("(select min(id) from spxs)")
                                                   : QStringLiteral("(select max(id) from %1)").arg(table);
        const char* amount = page == Page::Goods ? "spsl" : page == Page::Sales ? "xssl" : "cgsl";
        // Goods: 4 more at 2.5; a trade: 5 more at 1.25, 1693.75 in all.
        QCOMPARE(
            f->other().exec(QStringLiteral("update %1 set %2 = %2 + %3 where id = %4")
                                .arg(table, QLatin1String(amount), page == Page::Goods ? "4" : "5", unread)),
            QString());
        QVERIFY(OtherWrites::check());
        QVERIFY2(
            s.total->text().contains(page == Page::Goods ? QStringLiteral("11260") : QStringLiteral("1694")),
            qPrintable(s.total->text()));
        QCOMPARE(p->ListView1->topLevelItemCount(), listed);

        // A row shown, while the frame is minimised: read once the frame is shown again.
        first = p->ListView1->topLevelItem(0);
        markRows(p->ListView1);
        const QString top = QString::number(ReportRows::id(first));
        m->showMinimized();
        QTRY_VERIFY(m->isMinimized());
        QCOMPARE(
            f->other().exec(
                QStringLiteral("update %1 set %2 = '变了' where id = ?").arg(table, QLatin1String(s.changed)),
                {top}),
            QString());
        QVERIFY(OtherWrites::check());
        QCOMPARE(p->ListView1->topLevelItem(0), first);
        QVERIFY(rowsKept(p->ListView1));
        m->showNormal();
        QTRY_VERIFY(!m->isMinimized());
        QTRY_VERIFY(column(p->ListView1, page == Page::Goods   ? 6
                                         : page == Page::Sales ? 7
                                                               : 6)
                        .contains("变了"));
    }
};

QUORVEL_TEST(TestRefillCost)
#include "tst_refillcost.moc"
