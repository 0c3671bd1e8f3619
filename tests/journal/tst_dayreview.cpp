/*
 * Seeds one day with tasks, money, a day log and morning answers, then checks what two review
 * windows show for it. init seeds before each test and the windows are created inside the tests,
 * so they find the rows already stored. Each test then moves its window to a neighbouring day
 * without data, where the lists must be empty and the texts must say so.
 */
#include "support/Fixture.h"
#include "support/Seed.h"
#include "support/TestRegistry.h"

#include "journal/DlogDayInfo.h"
#include "journal/FrmHG.h"
#include "journal/JournalStore.h"
#include "ui/Windows.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeWidget>

namespace {

// The seeds below spell this date out as text, so both must change together. dailyReview also
// expects its window to open on this day without being told.
const QDate Day(2026, 12, 13);

// One seeded day: three tasks (one timed 3725 s with a role, one never timed, one given up), income of 100
// and 20.5, a transfer, the day log, and two morning answers (one of a deleted guide).
void seedDay()
{
    // The table is emptied so that the row counts in the tests count the three seeded tasks alone.
    Db::exec(QStringLiteral("delete from renwu"));
    const qint64 role = Seed::row(QStringLiteral("juese"), {{"name", "父亲"}});
    // The time of 3725 s is 1 × 3600 + 2 × 60 + 5, which the review shows as 01小时02分05秒.
    Seed::row(QStringLiteral("renwu"), {{"title", "陪孩子"},
                                        {"today", "2026-12-13"},
                                        {"intime", "19:00:00"},
                                        {"juese", role},
                                        {"paytime", 3725},
                                        {"zhuangtai", 1},
                                        {"grop", 7},
                                        {"zhongyao", 1},
                                        {"jinpo", 0},
                                        {"rwtype", "家庭"}});
    Seed::row(QStringLiteral("renwu"), {{"title", "写报告"},
                                        {"today", "2026-12-13"},
                                        {"intime", "09:00:00"},
                                        {"juese", 0},
                                        {"paytime", 0},
                                        {"zhuangtai", 0},
                                        {"grop", 5},
                                        {"zhongyao", 1},
                                        {"jinpo", 1}});
    // intime, juese, paytime and rwtype are left unset here. The day review must still show the
    // task, as 无关联主题, 未计时 and an empty last column.
    Seed::row(QStringLiteral("renwu"), {{"title", "跑步"},
                                        {"today", "2026-12-13"},
                                        {"zhuangtai", 2},
                                        {"grop", 7},
                                        {"zhongyao", 0},
                                        {"jinpo", 0}});
    // The two rows with shouzhi 0 make up the income, 100 + 20.5 = 120.5. The one with 3 must
    // appear neither as income nor as spending.
    for (const auto& r : QList<QVariantMap>{{{"yuanyin", "工资"}, {"shouzhi", 0}, {"moneys", 100.0}},
                                            {{"yuanyin", "红包"}, {"shouzhi", 0}, {"moneys", 20.5}},
                                            {{"yuanyin", "转帐"}, {"shouzhi", 3}, {"moneys", 50.0}}}) {
        QVariantMap row = r;
        row["addtime"] = "2026-12-13";
        Seed::row(QStringLiteral("shouzhi"), row);
    }
    Seed::row(QStringLiteral("fangfa"), {{"title", "2026-12-13日志"},
                                         {"content", "今天很充实"},
                                         {"ltype", "日志"},
                                         {"addtime", "2026-12-13"}});
    Db::exec(QStringLiteral("delete from tiwen"));
    const qint64 kept = JournalStore::addGuide(QStringLiteral("要事"), QStringLiteral("指南"));
    const qint64 gone = JournalStore::addGuide(QStringLiteral("旧问"), QStringLiteral("指南"));
    // The answer has to be saved while its guide exists, and the guide is deleted afterwards,
    // which leaves an answer without a question. It is saved before the other one and also comes
    // first in the text dailyReview expects.
    JournalStore::saveAnswer(gone, Day, QStringLiteral("旧答"));
    JournalStore::saveAnswer(kept, Day, QStringLiteral("写报告"));
    JournalStore::deletePrompt(gone);
}

// Column 0 is skipped, so the expected lists begin with column 1. The row must exist, since
// topLevelItem gives null for one out of range; the tests check the row count first.
QStringList rowTexts(QTreeWidget* list, int row)
{
    QStringList texts;
    for (int c = 1; c < list->columnCount(); ++c)
        texts << list->topLevelItem(row)->text(c);
    return texts;
}

} // namespace

class TestDayReview : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;

private slots:
    void init()
    {
        // The fixture comes first because seedDay writes to the database.
        f = std::make_unique<Fixture>();
        seedDay();
    }
    void cleanup()
    {
        Windows::closeAll();
        f.reset();
    }

    void dayReview()
    {
        DlogDayInfo* w = DlogDayInfo::showDay(Day);
        QCOMPARE(w->windowTitle(), QStringLiteral("回顾2026-12-13"));
        QCOMPARE(w->ListView1->topLevelItemCount(), 3);
        // The expected order is the task without intime, then 09:00, then 19:00, which is also the
        // reverse of the order they were seeded in.
        QCOMPARE(rowTexts(w->ListView1, 0), (QStringList{"跑步", "无关联主题", "未计时", ""}));
        QCOMPARE(rowTexts(w->ListView1, 1), (QStringList{"写报告", "无关联主题", "未计时", ""}));
        QCOMPARE(rowTexts(w->ListView1, 2), (QStringList{"陪孩子", "父亲", "01小时02分05秒", "家庭"}));
        // The total equals the single timed task; the two others add nothing to it.
        QCOMPARE(w->Label3->text(), QStringLiteral("01小时02分05秒"));
        QCOMPARE(w->ListView2->topLevelItemCount(), 2);
        QCOMPARE(rowTexts(w->ListView2, 0), (QStringList{"红包", "20.5"})); // the newest first
        QCOMPARE(w->Frame1->title(), QStringLiteral("收入列表：120.5元"));
        // The transfer of 50 is the one seeded row that is not income, so an empty list here shows
        // that it does not count as spending.
        QCOMPARE(w->ListView3->topLevelItemCount(), 0);
        QCOMPARE(w->Frame2->title(), QStringLiteral("支出列表：0元"));
        QCOMPARE(w->RichTextBox1->toPlainText(), QStringLiteral("今天很充实"));

        // Another day: every tab follows, and the caption.
        w->DTPicker1->setDate(Day.addDays(-1));
        QCOMPARE(w->windowTitle(), QStringLiteral("回顾2026-12-12"));
        QCOMPARE(w->ListView1->topLevelItemCount(), 0);
        // A day without tasks has its total written out as zeros, unlike a single untimed task,
        // which reads 未计时.
        QCOMPARE(w->Label3->text(), QStringLiteral("00小时00分00秒"));
        QCOMPARE(w->Frame1->title(), QStringLiteral("收入列表：0元"));
        QCOMPARE(w->RichTextBox1->toPlainText(), QStringLiteral("您没有在这天记录日志！"));
    }

    void dailyReview()
    {
        auto* w = Windows::get<FrmHG>();
        // No date has been set on this window, so this checks the day it chooses by itself.
        QCOMPARE(w->DTP1->date(), Day);
        // Each answer gives its question, a line break, the answer and a blank line. The deleted
        // guide has no question left, so its part starts with the bare line break.
        QCOMPARE(w->RichTextBox1->toPlainText(), QStringLiteral("\n旧答\n\n要事\n写报告\n\n"));
        QCOMPARE(w->RichTextBox2->toPlainText(), QStringLiteral("今天很充实"));
        // Two of the three tasks are listed: those with zhuangtai 1 and 2. 写报告, with 0, is left
        // out.
        QCOMPARE(w->ListView1->topLevelItemCount(), 2);
        QCOMPARE(w->ListView1->topLevelItem(0)->text(1), QStringLiteral("陪孩子"));
        QCOMPARE(w->ListView1->topLevelItem(1)->text(1), QStringLiteral("跑步"));
        w->DTP1->setDate(Day.addDays(1));
        QCOMPARE(w->RichTextBox1->toPlainText(), QStringLiteral("您没有写当日晨间笔记"));
        QCOMPARE(w->RichTextBox2->toPlainText(), QStringLiteral("您没有写当日日志！"));
        QCOMPARE(w->ListView1->topLevelItemCount(), 0);
    }
};

QUORVEL_TEST(TestDayReview)
#include "tst_dayreview.moc"
