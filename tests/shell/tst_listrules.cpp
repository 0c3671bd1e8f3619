#include "support/Fixture.h"
#include "support/ListInput.h"
#include "support/Seed.h"
#include "support/TestRegistry.h"
#include "today/TodaySeed.h"

#include "finance/Frmcw.h"
#include "finance/PostingStore.h"
#include "goals/Dlogmodjs.h"
#include "goals/Dlogmodmb.h"
#include "goals/Frmjs.h"
#include "goals/Frmmb.h"
#include "goals/GoalForm.h"
#include "journal/DlogJRZ.h"
#include "journal/JournalStore.h"
#include "platform/Db.h"
#include "shell/ReminderService.h"
#include "today/DlogGeYan.h"
#include "today/FrmAddXiangdao.h"
#include "today/Frmmain.h"
#include "today/GuideContentStore.h"
#include "ui/RefreshHub.h"
#include "ui/ReportRows.h"
#include "ui/Windows.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

using namespace ListInput;

// What the user sees in a list window is what its buttons act on, window by window where the rule
// has a face of its own: the goal lists of a role, the paragraph box of the journal guide, the motto
// editor's 修改, double-clicked buttons, records deleted by the other program, the mission box.
class TestListRules : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;

    static qint64 startedGoal(const QString& title, qint64 role)
    {
        return Seed::row("mubiao", {{"title", title},
                                    {"content", title + QStringLiteral(" plan")},
                                    {"juese", role},
                                    {"ksdate", "2026-12-01"},
                                    {"jsdate", "2026-12-20"},
                                    {"zhuangtai", 0}});
    }
    static QStringList texts(const QTreeWidget* list, int column = 1)
    {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            out << list->topLevelItem(i)->text(column);
        return out;
    }
    // The empty area below the last row.
    static void clickBelowTheRows(QTreeWidget* list)
    {
        list->doItemsLayout();
        const QPoint below(10, list->viewport()->height() - 3);
        QVERIFY(!list->itemAt(below));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, below);
    }

private slots:
    void init() { f = std::make_unique<Fixture>(); }
    void cleanup()
    {
        closeEverything();
        Windows::closeAll();
        ReminderService::instance().forget();
        f.reset();
    }

    // After a delete the boxes show the row now highlighted, or nothing when none is: 修改 never
    // writes what the boxes showed for the deleted record, nor writes over another one.
    void modifyAfterADeleteWritesNoOtherRecord()
    {
        Db::exec(QStringLiteral("delete from xiangdao"));
        for (int i = 1; i <= 2; ++i)
            Seed::row("xiangdao", {{"title", QStringLiteral("entry%1").arg(i)},
                                   {"content", QStringLiteral("text%1").arg(i)},
                                   {"ltype", QStringLiteral("首页导读")},
                                   {"paixu", i}});
        auto* guide = Windows::get<FrmAddXiangdao>();
        guide->show();
        QVERIFY(QTest::qWaitForWindowExposed(guide));
        click(guide->ListView1, QStringLiteral("entry1"));
        guide->Command3->click();
        QCOMPARE(highlighted(guide->ListView1), QStringList());
        QCOMPARE(guide->Text1->text(), QString());
        QCOMPARE(guide->RichTextBox1->toPlainText(), QString());
        guide->Text1->setText(QStringLiteral("typed"));
        guide->Command2->click();
        QCOMPARE(f->messages().last(), QStringLiteral("请选择要修改的条目！"));
        QCOMPARE(Db::scalar("select title from xiangdao").toString(), QStringLiteral("entry2"));

        const qint64 role = Seed::row("juese", {{"name", "r"}});
        auto* editor = Dlogmodjs::open(role);
        editor->SSTab1->setCurrentIndex(2);
        for (const char* text : {"first", "second"}) {
            editor->RichTextBox1->setPlainText(QLatin1String(text));
            editor->Command4->click();
        }
        click(editor->ListView3, QStringLiteral("first"));
        QCOMPARE(editor->RichTextBox1->toPlainText(), QStringLiteral("first"));
        editor->Command6->click();
        QCOMPARE(highlighted(editor->ListView3), QStringList());
        QCOMPARE(editor->RichTextBox1->toPlainText(), QString());
        editor->RichTextBox1->setPlainText(QStringLiteral("typed"));
        editor->Command5->click();
        QCOMPARE(Db::scalar("select content from juesenote").toString(), QStringLiteral("second"));
    }

    // The goal lists show the highlighted role's goals after a role is added elsewhere and after
    // the highlighted role is deleted.
    void goalListsFollowTheHighlightedRole()
    {
        QList<qint64> roles;
        for (const char* name : {"R1", "R2", "R3"}) {
            roles << Seed::row("juese", {{"name", QLatin1String(name)}});
            startedGoal(QStringLiteral("G") + QLatin1String(name).mid(1), roles.last());
        }
        auto* w = Windows::get<Frmjs>();
        w->show();
        click(w->ListView1, QStringLiteral("R1"));
        QCOMPARE(texts(w->ListView3), QStringList{"G1"});

        Seed::row("juese", {{"name", "R4"}});
        emit hub().rolesChanged(RoleChange(RoleChange::Added, 0, QStringLiteral("R4")));
        QCOMPARE(highlighted(w->ListView1), QStringList{"R1"});
        QCOMPARE(texts(w->ListView3), QStringList{"G1"});

        click(w->ListView1, QStringLiteral("R2"));
        f->messages().answers << MessageBox::Yes;
        w->Command2->click();
        QCOMPARE(highlighted(w->ListView1), QStringList{"R3"});
        QCOMPARE(texts(w->ListView3), QStringList{"G3"});
    }

    // The paragraph box belongs to the highlighted heading: with none highlighted nothing can be
    // typed into it, and what was typed stays with its heading.
    void paragraphsStayWithTheirHeadings()
    {
        Db::exec(QStringLiteral("delete from tiwen"));
        JournalStore::addHeading(QStringLiteral("done"));
        JournalStore::addHeading(QStringLiteral("learned"));
        auto* w = new DlogJRZ;
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        click(w->ListView1, QStringLiteral("done"));
        w->RichTextBox1->setFocus();
        QTest::keyClicks(w->RichTextBox1, QStringLiteral("P1"));
        clickBelowTheRows(w->ListView1);
        QCOMPARE(highlighted(w->ListView1), QStringList());
        QVERIFY(w->RichTextBox1->isReadOnly());
        w->RichTextBox1->setFocus();
        QTest::keyClicks(w->RichTextBox1, QStringLiteral(" P2"));
        QCOMPARE(w->RichTextBox1->toPlainText(), QString());
        click(w->ListView1, QStringLiteral("learned"));
        QCOMPARE(w->RichTextBox1->toPlainText(), QString());
        click(w->ListView1, QStringLiteral("done"));
        QCOMPARE(w->RichTextBox1->toPlainText(), QStringLiteral("P1"));
        QVERIFY(!w->RichTextBox1->isReadOnly());
    }

    // 修改 with no motto highlighted says what to select, as the guide editor does.
    void mottoModifyNeedsAHighlightedRow()
    {
        GuideContentStore::addAsTyped(GuideKind::Motto, QStringLiteral("m1"), QStringLiteral("c"), 1);
        auto* editor = new DlogGeYan;
        editor->setAttribute(Qt::WA_DeleteOnClose);
        editor->show();
        const DlogGeYan::Page& p = editor->pages[0];
        p.title->setText(QStringLiteral("x"));
        p.content->setPlainText(QStringLiteral("y"));
        p.order->setText(QStringLiteral("1"));
        p.modify->click();
        QCOMPARE(f->messages().texts(), QStringList{"请选择要修改的条目！"});
        QCOMPARE(GuideContentStore::entries(GuideKind::Motto).first().title, QStringLiteral("m1"));
    }

    // A double-click on 删除任务 deletes the highlighted task only; on 新增 it posts one record.
    void doubleClickedButtonsActOnce()
    {
        const qint64 a = TodaySeed::task({{"title", "T17a"}});
        const qint64 b = TodaySeed::task({{"title", "T17b"}});
        auto* home = Windows::get<Frmmain>();
        home->show();
        QVERIFY(QTest::qWaitForWindowExposed(home));
        click(home->ListView1, QStringLiteral("T17a"));
        doubleClick(home->Command2);
        QVERIFY(!TodaySeed::column(a, "id").isValid());
        QVERIFY(TodaySeed::column(b, "id").isValid());

        qint64 cash = 0;
        PostingStore::addAccount(Account{0, "cash", "现金", 0, QDate(2026, 12, 1), {}, {}}, &cash);
        auto* money = Windows::get<Frmcw>();
        money->show();
        money->SSTab1->setCurrentIndex(Frmcw::IncomeTab);
        money->Text5->setText(QStringLiteral("salary"));
        money->Text6->setText(QStringLiteral("8000"));
        money->Combo2->setCurrentIndex(money->Combo2->findText(QStringLiteral("cash")));
        doubleClick(money->Command4);
        QCOMPARE(Db::scalar("select count(*) from shouzhi").toInt(), 1);
        QCOMPARE(PostingStore::loadAccount(cash)->cents, 800000);
    }

    // A record the other program deleted leaves the list when 修改 or 删除 finds it gone.
    void goneRecordsLeaveTheList()
    {
        PostingStore::addAccount(Account{0, "cash", "现金", 100000, QDate(2026, 12, 1), {}, {}}, nullptr);
        const qint64 e1 = PostingStore::addRecord(
            MoneyRecord{0, "e1", Finance::Expense, "cash", "餐饮", 100, QDate(2026, 12, 13), {}});
        const qint64 e2 = PostingStore::addRecord(
            MoneyRecord{0, "e2", Finance::Expense, "cash", "餐饮", 200, QDate(2026, 12, 13), {}});
        auto* w = Windows::get<Frmcw>();
        w->show();
        w->SSTab1->setCurrentIndex(Frmcw::ExpenseTab);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        click(w->ListView3, QStringLiteral("e1"));
        PostingStore::deleteRecord(e1);
        w->Command12->click();
        QCOMPARE(f->messages().last(), QStringLiteral("该支出记录已经不存在！"));
        QCOMPARE(texts(w->ListView3), QStringList{"e2"});
        QCOMPARE(highlighted(w->ListView3), QStringList());

        click(w->ListView3, QStringLiteral("e2"));
        PostingStore::deleteRecord(e2);
        w->Command13->click();
        QCOMPARE(f->messages().last(), QStringLiteral("没有可删除的支出记录！"));
        QCOMPARE(w->ListView3->topLevelItemCount(), 0);
    }

    // Nothing saves the home page's mission box, so it takes no typing.
    void missionBoxIsReadOnly()
    {
        auto* home = Windows::get<Frmmain>();
        home->show();
        const QString shown = home->RichTextBox4->toPlainText();
        home->RichTextBox4->setFocus();
        QTest::keyClicks(home->RichTextBox4, QStringLiteral("abc"));
        QVERIFY(home->RichTextBox4->isReadOnly());
        QCOMPARE(home->RichTextBox4->toPlainText(), shown);
    }

    // The goal editor's save refills the week plan: the goal held stays highlighted with its own
    // plan and tasks, and a key then loads the goal it moves to.
    void weekPlanKeepsItsGoalThroughTheEditorsSave()
    {
        const qint64 role = Seed::row("juese", {{"name", "work"}});
        const qint64 g1 = startedGoal(QStringLiteral("GoalA1"), role);
        const qint64 g2 = startedGoal(QStringLiteral("GoalA2"), role);
        Seed::row("renwu", {{"title", "t2"}, {"grop", 5}, {"juese", role}, {"mubiao", g2}, {"xuhao", 1}});
        auto* w = Windows::get<Frmmb>();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        click(w->ListView1, QStringLiteral("GoalA2"));
        Dlogmodmb* editor = Dlogmodmb::open(g2);
        editor->form->Text1->setText(QStringLiteral("GoalA2x"));
        editor->Command1->click();
        QCOMPARE(highlighted(w->ListView1), QStringList{"GoalA2x"});
        QCOMPARE(w->planGoal(0), g2);
        QCOMPARE(w->RichTextBox1->toPlainText(), QStringLiteral("GoalA2 plan"));
        QCOMPARE(w->taskGoal(), g2);
        QCOMPARE(w->ListView2->topLevelItemCount(), 1);

        w->SSTab1->setCurrentIndex(1);
        w->SSTab1->setCurrentIndex(0);
        QCOMPARE(highlighted(w->ListView1), QStringList{"GoalA2x"});
        key(w->ListView1, Qt::Key_Up);
        QCOMPARE(highlighted(w->ListView1), QStringList{"GoalA1"});
        QCOMPARE(w->planGoal(0), g1);
        QCOMPARE(w->RichTextBox1->toPlainText(), QStringLiteral("GoalA1 plan"));
        QCOMPARE(w->taskGoal(), g1);
        QCOMPARE(w->ListView2->topLevelItemCount(), 0);
    }
};

QUORVEL_TEST(TestListRules)
#include "tst_listrules.moc"
