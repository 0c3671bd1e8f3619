// Long money lists are read a page at a time, their totals counted by the store over every record;
// a commit elsewhere that changes nothing a list shows leaves its rows as they are, one that does
// reads as many rows as the list shows; a tab or a window not on screen follows once it is shown.
#include "FinanceSeed.h"
#include "support/ListInput.h"
#include "support/OtherProgram.h"
#include "support/OtherProgramFixture.h"
#include "support/TestRegistry.h"

#include "finance/MoneyFormat.h"
#include "platform/Db.h"
#include "ui/OtherWrites.h"
#include "ui/ReportRows.h"

#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

using namespace Finance;
using namespace FinanceSeed;

namespace {

const QDate kToday(2026, 12, 13);

// `count` records of one cent each, spread over the last 13 days; later ones have higher ids.
void seedRecords(int kind, int count)
{
    Db::Transaction tx;
    for (int i = 0; i < count; ++i)
        record(kind, QStringLiteral("现金"), 1, kToday.addDays(-(i % 13)),
               QStringLiteral("r%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("杂项"));
    tx.commit();
}

QList<QTreeWidgetItem*> items(const QTreeWidget* list)
{
    QList<QTreeWidgetItem*> out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i);
    return out;
}

// Scrolls the list to its end as the user does, until it has read every row.
void scrollToEnd(QTreeWidget* list)
{
    for (int i = 0; i < 20; ++i) {
        list->doItemsLayout();
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
    }
}

} // namespace

class TestLongLists : public QObject
{
    Q_OBJECT
    std::unique_ptr<OtherProgramFixture> f;

private slots:
    void init()
    {
        f = std::make_unique<OtherProgramFixture>();
        account(QStringLiteral("现金"), 0);
        FinanceStore::addCategory(Income, QStringLiteral("杂项"));
    }
    void cleanup() { f.reset(); }

    // 500 records: the list shows a page, newest day first and the newest record first within a day,
    // and the rest as the user scrolls, each once.
    void recordListPages()
    {
        seedRecords(Income, 500);
        Frmcw* w = openWindow();
        w->SSTab1->setCurrentIndex(Frmcw::IncomeTab);
        QTreeWidget* list = w->ListView2;
        QVERIFY(list->topLevelItemCount() < 500);
        QCOMPARE(list->topLevelItem(0)->text(1), QStringLiteral("r0494")); // today's last one
        scrollToEnd(list);
        QCOMPARE(list->topLevelItemCount(), 500);
        QStringList names = column(list, 1);
        names.removeDuplicates();
        QCOMPARE(names.size(), 500);
        QCOMPARE(ReportRows::selectedId(list), qint64(0)); // no record chosen for the user
    }

    // A commit that changes nothing the income tab shows (a template, a record of another month)
    // leaves its rows as they are; a posting in its range is listed, with the rows read so far, the
    // highlight and the scroll kept.
    void aCommitChangesOnlyWhatItTouches()
    {
        seedRecords(Income, 450);
        Frmcw* w = openWindow();
        w->SSTab1->setCurrentIndex(Frmcw::IncomeTab);
        QTreeWidget* list = w->ListView2;
        scrollToEnd(list);
        QCOMPARE(list->topLevelItemCount(), 450);
        ListInput::click(list, QStringLiteral("r0300"));
        const qint64 held = w->incomeRecordId();
        QVERIFY(held != 0);
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum() / 2);
        const int scroll = list->verticalScrollBar()->value();
        const QList<QTreeWidgetItem*> before = items(list);

        OtherProgram other(f->database());
        QCOMPARE(other.exec(QStringLiteral(
                     "insert into zidong (shouzhi, leixing, yuanyin, moneys) values (0, '杂项', 'x', 1)")),
                 QString());
        QCOMPARE(other.exec(QStringLiteral(
                     "insert into shouzhi (yuanyin, shouzhi, zhanghao, leixing, moneys, addtime) "
                     "values ('上月', 0, '现金', '杂项', 3, '2026-11-30')")),
                 QString());
        QVERIFY(OtherWrites::check());
        QCOMPARE(items(list), before); // not one row built again

        QCOMPARE(other.exec(QStringLiteral(
                                "insert into shouzhi (yuanyin, shouzhi, zhanghao, leixing, moneys, addtime) "
                                "values ('销售', 0, '现金', '杂项', 3, ?)"),
                            {Db::dateText(kToday)}),
                 QString());
        QVERIFY(OtherWrites::check());
        QCOMPARE(list->topLevelItemCount(), 450); // as many as it showed; the last one comes on scrolling
        QCOMPARE(list->topLevelItem(0)->text(1), QStringLiteral("销售"));
        QCOMPARE(ReportRows::selectedId(list), held);
        QCOMPARE(w->incomeRecordId(), held);
        QCOMPARE(list->verticalScrollBar()->value(), scroll);
    }

    // The statistics show a page of each kind but total every record of the range, to the cent; the
    // export writes every row.
    void statisticsTotalEveryRecord()
    {
        seedRecords(Income, 450);
        seedRecords(Expense, 3);
        FinanceStore::addCategory(Expense, QStringLiteral("餐饮"));
        record(Expense, QStringLiteral("现金"), 250, kToday, QStringLiteral("饭"), QStringLiteral("餐饮"));
        Frmcw* w = openWindow();
        QVERIFY(w->ListView4->topLevelItemCount() < 450);
        QCOMPARE(w->Frame4->title(), QStringLiteral("收入合计：4.5元"));
        QCOMPARE(w->Frame5->title(), QStringLiteral("支出合计：2.5元")); // 杂项 is no expense category
        QCOMPARE(w->Label19->text(), QStringLiteral("收支总计：2元"));

        const QString path = f->file(QStringLiteral("统计"));
        f->fileDialogs().paths << path;
        w->Command14_Click();
        QCOMPARE(f->messages().last(), QStringLiteral("导出成功！"));
        QFile file(path + QStringLiteral(".csv"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll().mid(3));
        QCOMPARE(text.count(QStringLiteral("\"杂项\",\"0.01\"")), 450);
        QCOMPARE(w->ListView4->topLevelItemCount(), 450);
    }

    // The window not on screen (another page of the main frame) reads nothing for a commit; shown
    // again, it follows once.
    void aHiddenWindowFollowsWhenShown()
    {
        Frmcw* w = openWindow();
        w->SSTab1->setCurrentIndex(Frmcw::IncomeTab);
        w->hide();
        OtherProgram other(f->database());
        QCOMPARE(other.exec(QStringLiteral(
                                "insert into shouzhi (yuanyin, shouzhi, zhanghao, leixing, moneys, addtime) "
                                "values ('销售', 0, '现金', '杂项', 3, ?)"),
                            {Db::dateText(kToday)}),
                 QString());
        QVERIFY(OtherWrites::check());
        QCOMPARE(w->ListView2->topLevelItemCount(), 0);
        w->show();
        QCOMPARE(column(w->ListView2, 1), QStringList{"销售"});
    }
};

QUORVEL_TEST(TestLongLists)
#include "tst_longlists.moc"
