// 回顾 follows postings made elsewhere (the other program, another window) like the other money
// windows: its income and expense lists and their sums are brought up to date on the day shown, the
// highlighted record or none and the scroll stay.

#include "support/ListInput.h"
#include "support/OtherProgram.h"
#include "support/OtherProgramFixture.h"
#include "support/Seed.h"
#include "support/TestRegistry.h"
#include "support/WheelInput.h"

#include "journal/DlogDayInfo.h"
#include "platform/Db.h"
#include "ui/OtherWrites.h"
#include "ui/RefreshHub.h"
#include "ui/ReportRows.h"

#include <QGroupBox>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

using namespace ListInput;

namespace {

// Adds an income of 10 (shouzhi 0) dated to the day given and returns its id. It only writes the
// row; the tests announce it themselves afterwards with moneyChanged.
qint64 income(const QString& reason, const QString& day = QStringLiteral("2026-12-13"))
{
    return Seed::row(QStringLiteral("shouzhi"), {{"yuanyin", reason},
                                                 {"shouzhi", 0},
                                                 {"zhanghao", "现金"},
                                                 {"leixing", "工资"},
                                                 {"moneys", 10},
                                                 {"addtime", day}});
}

} // namespace

class TestReviewKeptView : public QObject
{
    Q_OBJECT
    std::unique_ptr<OtherProgramFixture> f;

private slots:
    void init() { f = std::make_unique<OtherProgramFixture>(); }
    void cleanup() { f.reset(); }

    void reviewFollowsTheOtherProgramsPostings()
    {
        // Counts and sums below are exact, so only rows made by this test may be in the table.
        Db::exec(QStringLiteral("delete from shouzhi"));
        QList<qint64> ids;
        // The number is padded to two digits, 收入01 to 收入30. Thirty rows are also enough to give
        // the list something to scroll.
        for (int i = 1; i <= 30; ++i)
            ids << income(QStringLiteral("收入%1").arg(i, 2, 10, QLatin1Char('0')));
        DlogDayInfo* w = DlogDayInfo::showDay(QDate(2026, 12, 13));
        w->SSTab1->setCurrentIndex(1);
        QTreeWidget* list = w->ListView2;
        QCOMPARE(list->topLevelItemCount(), 30);
        click(list, ReportRows::rowOf(list, ids[7]));
        QCOMPARE(ReportRows::selectedId(list), ids[7]);
        WheelInput::turnWheel(list->viewport());
        WheelInput::turnWheel(list->viewport());
        const int scroll = list->verticalScrollBar()->value();
        // A scroll of 0 would make the last check of this part worthless, since a list thrown back
        // to its top would pass it too.
        QVERIFY(scroll > 0);

        OtherProgram stock(f->database());
        // exec answers with an error text, so an empty string is the success expected here.
        QCOMPARE(stock.exec(QStringLiteral("delete from shouzhi where id = ?"), {ids[1]}), QString());
        QCOMPARE(stock.exec(QStringLiteral(
                     "insert into shouzhi (yuanyin, shouzhi, zhanghao, leixing, moneys, "
                     "addtime) values ('销售收入', 0, '现金', '销售收入', 99.5, '2026-12-13')")),
                 QString());
        QCOMPARE(stock.exec(
                     QStringLiteral("insert into shouzhi (yuanyin, shouzhi, zhanghao, leixing, moneys, "
                                    "addtime) values ('采购支出', 1, '现金', '采购支出', 7, '2026-12-13')")),
                 QString());
        // Looks for the other program's writes at once. The lists are read straight after it, so
        // they must be up to date by the time it returns.
        QVERIFY(OtherWrites::check());

        // One income went and one came, 30 - 1 + 1, so the count alone shows no change; the next
        // two checks do.
        QCOMPARE(list->topLevelItemCount(), 30);
        QVERIFY(!ReportRows::rowOf(list, ids[1]));
        QCOMPARE(list->topLevelItem(0)->text(1), QStringLiteral("销售收入")); // the newest first
        // Thirty incomes of 10, less the deleted one, plus the new one: 300 - 10 + 99.5 = 389.5.
        // The expense of 7 belongs to the other list's sum.
        QCOMPARE(w->Frame1->title(), QStringLiteral("收入列表：389.5元"));
        QCOMPARE(w->ListView3->topLevelItemCount(), 1);
        QCOMPARE(w->Frame2->title(), QStringLiteral("支出列表：7元"));
        // The highlight must follow the id, not the row number. With the newest first, ids[7]
        // stood in row 22 and the new income pushes it to row 23, where row 22 now holds ids[8].
        QCOMPARE(ReportRows::selectedId(list), ids[7]);
        QCOMPARE(list->verticalScrollBar()->value(), scroll);

        // None highlighted stays none.
        click(list, ReportRows::rowOf(list, ids[7]), Qt::ControlModifier);
        // An id of 0 stands for no highlighted record.
        QCOMPARE(ReportRows::selectedId(list), 0);
        income(QStringLiteral("又一笔"));
        emit hub().moneyChanged();
        QCOMPARE(list->topLevelItemCount(), 31);
        QCOMPARE(ReportRows::selectedId(list), 0);
    }

    // Another day's postings change the rows of none, and the day shown stays.
    void reviewKeepsItsDay()
    {
        Db::exec(QStringLiteral("delete from shouzhi"));
        income(QStringLiteral("那天"), QStringLiteral("2026-12-01"));
        DlogDayInfo* w = DlogDayInfo::showDay(QDate(2026, 12, 1));
        QCOMPARE(w->ListView2->topLevelItemCount(), 1);
        // Of these two postings only the second is dated to the day shown, so the list grows from
        // 1 to 2 and not to 3.
        income(QStringLiteral("今天"));
        income(QStringLiteral("那天又一笔"), QStringLiteral("2026-12-01"));
        emit hub().moneyChanged();
        QCOMPARE(w->ListView2->topLevelItemCount(), 2);
        QCOMPARE(w->ListView2->topLevelItem(0)->text(1), QStringLiteral("那天又一笔"));
    }
};

QUORVEL_TEST(TestReviewKeptView)
#include "tst_keptview.moc"
