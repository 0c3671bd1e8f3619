/*
 * Makes saves fail for reasons outside the typing, such as a field changed by another program or a
 * record that is gone, and checks what the user sees and what stays stored. Three lists carry the
 * cases: windows() and patched() pair a function that seeds a record with one that opens its
 * editor, and refusals() holds direct store calls. The slots of TestRefusedSave take one entry per
 * data row. OtherProgram writes to the data file from outside, after which typing, saving,
 * messages, database and box are compared in that order. Seeding has to precede opening, since the
 * editor is opened for the seeded record.
 */
#include "ShellHarness.h"
#include "support/ListInput.h"
#include "support/OtherProgram.h"
#include "support/Seed.h"
#include "support/TestRegistry.h"

#include "finance/Frmcw.h"
#include "finance/PostingStore.h"
#include "goals/DlogModLMB.h"
#include "goals/Dlogmodjs.h"
#include "goals/Dlogmodmb.h"
#include "goals/Frmmb.h"
#include "goals/GoalForm.h"
#include "goals/PlanStore.h"
#include "journal/DlgTiwen.h"
#include "journal/FrmAddCeshi.h"
#include "journal/JournalStore.h"
#include "journal/SelfTestStore.h"
#include "knowledge/NoteStore.h"
#include "platform/Db.h"
#include "taskedit/Dlogmodrw.h"
#include "today/DlogGeYan.h"
#include "today/FrmAddXiangdao.h"
#include "today/Frmmain.h"
#include "today/Frmts2.h"
#include "today/GuideContentStore.h"
#include "ui/OtherWrites.h"
#include "ui/ReportRows.h"
#include "ui/Windows.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>
#include <functional>
#include <memory>

// A save refused because the other program changed the typed field since it was shown shows the stored
// value, and that value counts as shown: typing the old value back over it is a change, and it saves.
namespace {

// Both pointers belong to the opened window and hold only as long as it does.
struct Editor
{
    QWidget* box = nullptr; // the box typed in
    QAbstractButton* save = nullptr;
};

// The id from `seed` is handed to `open` and used in the statements that change and read the
// field. `table` and `column` are put into those statements as text, so they must be plain names.
struct Window
{
    const char* name;
    const char* table;
    const char* column;           // what `box` shows
    const char* what;             // how the refusal names the record
    const char* saved;            // what the window says after a save; empty when it says nothing
    std::function<qint64()> seed; // a record whose `column` reads "g1"
    std::function<Editor(qint64)> open;
};

// The record shown in a window listing it: a click on its row.
Editor picked(QTreeWidget* list, qint64 id, QWidget* box, QAbstractButton* save)
{
    // The click is what loads the record into the window's boxes, so the window must already be
    // shown with the row in its list.
    ListInput::click(list, ReportRows::rowOf(list, id));
    return Editor{box, save};
}

qint64 seedGoal(const char* column)
{
    QVariantMap goal{{"title", "周报"},        {"content", "原"}, {"ksdate", "2026-12-01"},
                     {"jsdate", "2026-12-19"}, {"zhuangtai", 0},  {"progress", 0}};
    // Replaces one of the values above, so the goal stays complete whichever field is tested: with
    // "content" the title remains 周报 and the content reads "g1".
    goal[QLatin1String(column)] = QStringLiteral("g1");
    return Seed::row("mubiao", goal);
}

const QList<Window>& windows()
{
    // Built at the first call, when the data rows are listed. The functions inside run only in the
    // test itself, so listing the cases touches no database or window.
    static const QList<Window> all = {
        {"编辑行动目标", "mubiao", "title", "目标", "更新成功！", [] { return seedGoal("title"); },
         [](qint64 id) {
             Dlogmodmb* w = Dlogmodmb::open(id);
             return Editor{w->form->Text1, w->Command1};
         }},
        {"一周规划", "mubiao", "content", "目标", "保存修改成功！", [] { return seedGoal("content"); },
         [](qint64 id) {
             // This window lists its records, so it is shown first and the goal then picked by a
             // click, unlike the editors that open for an id.
             auto* w = Windows::get<Frmmb>();
             w->show();
             return picked(w->ListView1, id, w->RichTextBox1, w->Command3);
         }},
        {"修改行动主题", "juese", "name", "角色", "",
         [] {
             return Seed::row("juese", {{"name", "g1"}});
         },
         [](qint64 id) {
             Dlogmodjs* w = Dlogmodjs::open(id);
             return Editor{w->Text1, w->Command1};
         }},
        {"修改长期目标", "lmubiao", "title", "长期目标", "修改完成！",
         [] { return PlanStore::addLongGoal("g1", QDate(2026, 1, 1), QDate(2027, 1, 1), 5); },
         [](qint64 id) {
             DlogModLMB* w = DlogModLMB::open(id);
             return Editor{w->Text1, w->Command1};
         }},
        {"修改晨间日志引导问题", "tiwen", "title", "引导问题", "",
         [] { return JournalStore::addGuide("g1", "指南"); },
         [](qint64 id) {
             // The guide is loaded by a call of its own; getting the window does not say which
             // record it edits.
             auto* w = Windows::get<DlogModTiwen>();
             w->loadGuide(id);
             w->show();
             return Editor{w->Text1, w->Command1};
         }},
        {"首页内容管理", "xiangdao", "title", "条目", "",
         [] {
             return Seed::row("xiangdao",
                              {{"title", "g1"}, {"content", "c1"}, {"ltype", "教程"}, {"paixu", 1}});
         },
         [](qint64 id) {
             auto* w = Windows::get<FrmAddXiangdao>();
             w->show();
             return picked(w->ListView1, id, w->Text1, w->Command2);
         }},
        {"格言编辑", "xiangdao", "title", "条目", "修改成功！",
         [] { return GuideContentStore::addAsTyped(GuideKind::Motto, "g1", "c1", 1); },
         [](qint64 id) {
             auto* w = new DlogGeYan;
             w->show();
             // The dialog has several pages with their own list and boxes. The seeded motto is
             // expected on the first.
             const DlogGeYan::Page& p = w->pages[0];
             return picked(p.list, id, p.title, p.modify);
         }},
        {"自测题目", "ceping", "title", "条目", "",
         [] {
             return Seed::row("ceping", {{"title", "g1"}, {"ltype", "自定"}, {"content", "c1"}});
         },
         [](qint64 id) {
             auto* w = Windows::get<FrmAddCeshi>();
             w->show();
             return picked(w->ListView1, id, w->Text1, w->Command2);
         }},
    };
    return all;
}

// An editor whose answer to a save withheld (a box typed back over a move) was once patched in by
// hand beside its answer: the record seeded with `column` reading "g1", the box and its save.
struct Patched
{
    const char* name;
    const char* table;
    const char* column;
    const char* what;
    std::function<qint64()> seed;
    // Returns the box and a function that saves, not a button, because the task card is saved by
    // calling a method. The function captures what it needs by value, as it runs after `open` has
    // returned.
    std::function<std::pair<QWidget*, std::function<void()>>(qint64)> open;
    // What makes the editor take in the other program's change besides its announcement.
    std::function<void()> follow = [] {};
};

// The day log is stored under this date, and the home page must take it for today, otherwise its
// box would not show the seeded text.
const QDate kToday(2026, 12, 13);

const QList<Patched>& patched()
{
    // A seed can return only one id, here that of the memo, while the dialog is opened by the
    // task's. The memo's seed leaves the task id here for its `open`, so it has to run first.
    static qint64 memoTask = 0;
    static const QList<Patched> all = {
        {"帐户管理", "zhanghao", "zhname", "帐户",
         [] {
             qint64 id = 0;
             PostingStore::addAccount(Account{0, "g1", "现金", 100, QDate(2026, 12, 1), {}, {}}, &id);
             return id;
         },
         [](qint64 id) {
             auto* w = Windows::get<Frmcw>();
             w->show();
             w->SSTab1->setCurrentIndex(Frmcw::AccountTab);
             const Editor e = picked(w->ListView1, id, w->Text1, w->Command2);
             return std::make_pair(e.box,
                                   std::function<void()>([e] { QTest::mouseClick(e.save, Qt::LeftButton); }));
         }},
        {"执行备忘", "rerenwu", "content", "条目",
         [] {
             memoTask = Seed::row("renwu", {{"title", "t"}, {"grop", 5}, {"today", "2026-12-13"}});
             return Seed::row("rerenwu",
                              {{"content", "g1"}, {"renwuid", memoTask}, {"djdate", "2026-12-10"}});
         },
         [](qint64 id) {
             Dlogmodrw* d = Dlogmodrw::open(memoTask);
             // Highlighting the memo's row brings its text into the box; opening the task alone
             // does not choose a memo.
             ReportRows::highlight(d->ListView1, id);
             return std::make_pair(static_cast<QWidget*>(d->RichTextBox2), std::function<void()>([d] {
                                       QTest::mouseClick(d->Command6, Qt::LeftButton);
                                   }));
         }},
        {"今日日志", "fangfa", "content", "日志",
         [] {
             Note log;
             log.content = QStringLiteral("g1");
             NoteStore::saveDayLog(kToday, Note(), log);
             // The id is read back by date, because the test needs it for the statements that
             // change and check the stored text.
             return NoteStore::dayLog(kToday)->id;
         },
         [](qint64) {
             // The home page finds the log by its day, so the id is not used. Events are settled
             // first, so that the page is there to be found and its tab can be switched.
             MDIfrm::open();
             ShellHarness::settle();
             auto* home = Windows::find<Frmmain>();
             home->SSTab1->setCurrentIndex(Frmmain::DayLogTab);
             return std::make_pair(static_cast<QWidget*>(home->RichTextBox1), std::function<void()>([home] {
                                       QTest::mouseClick(home->Command5, Qt::LeftButton);
                                   }));
         },
         [] {
             // The day log is read again when its tab is shown again.
             auto* home = Windows::find<Frmmain>();
             // Selecting the tab that is already current would change nothing, so the test leaves
             // it and comes back.
             home->SSTab1->setCurrentIndex(Frmmain::ScheduleTab);
             home->SSTab1->setCurrentIndex(Frmmain::DayLogTab);
         }},
        {"任务卡片", "renwu", "content", "任务",
         [] {
             return Seed::row("renwu",
                              {{"title", "t"}, {"content", "g1"}, {"grop", 5}, {"today", "2026-12-13"}});
         },
         [](qint64 id) {
             Frmts2* card = Frmts2::open(id);
             return std::make_pair(static_cast<QWidget*>(card->RichTextBox1),
                                   std::function<void()>([card] { card->Image3_Click(); }));
         }},
    };
    return all;
}

// Selects what the box holds and types `text` over it, as the user does.
void retype(QWidget* box, const QString& text)
{
    // The first typed character replaces the selection and the rest follow it. An empty `text`
    // sends no key after the selection, so it would not clear the box.
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    for (const QChar c : text) // keyClicks takes ASCII only
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

QString boxText(const QWidget* box)
{
    if (auto* line = qobject_cast<const QLineEdit*>(box))
        return line->text();
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(box))
        return plain->toPlainText();
    // Any box that is neither of the two types above must be a QTextEdit, because this cast is not
    // checked.
    return qobject_cast<const QTextEdit*>(box)->toPlainText();
}

// A refusal of each store of the planning ladder, the home page and the journal, made inside a caller's
// transaction; true when it was refused as it should be.
struct Refusal
{
    // `refuse` compares the store's answer with the one expected and returns the result. It must
    // not open checks of its own, since it runs inside the caller's transaction.
    const char* name;
    std::function<bool()> refuse;
};

const QList<Refusal>& refusals()
{
    // The ids 998 and 999 stand for records that do not exist, which holds as long as a fresh
    // database stays below them.
    static const QList<Refusal> all = {
        {"goal changed elsewhere",
         [] {
             const qint64 goal = seedGoal("title");
             GoalFields shown = PlanRules::fieldsOf(*PlanStore::goal(goal));
             GoalFields typed = shown;
             // The record is untouched and the remembered value is made wrong instead: stored
             // "g1", shown 旧, typed 新. To the store this looks the same as a change made
             // elsewhere, without a second connection.
             shown.title = QStringLiteral("旧");
             typed.title = QStringLiteral("新");
             return PlanStore::saveGoal(goal, shown, typed) == PlanWrite::ChangedSinceShown;
         }},
        {"goal moved to a gone role",
         [] {
             const qint64 goal = seedGoal("title");
             const GoalFields shown = PlanRules::fieldsOf(*PlanStore::goal(goal));
             GoalFields typed = shown;
             // The title is left as shown, so the missing role is the only thing to refuse and the
             // answer must name the parent.
             typed.juese = 999;
             return PlanStore::saveGoal(goal, shown, typed) == PlanWrite::ParentGone;
         }},
        {"plan changed elsewhere",
         [] {
             return PlanStore::savePlan(seedGoal("content"), QStringLiteral("旧"), QStringLiteral("新")) ==
                    PlanWrite::ChangedSinceShown;
         }},
        {"gone role renamed",
         [] {
             return PlanStore::saveRole(999, Role(), Role{999, "新", ""}) == PlanWrite::Gone;
         }},
        {"goal added to a gone role",
         [] {
             // Adding answers with the new id, so a refusal shows as 0 and not as a PlanWrite
             // value.
             GoalFields f;
             f.title = QStringLiteral("新");
             f.juese = 999;
             return PlanStore::addGoal(f) == 0;
         }},
        {"note of a gone role",
         [] { return PlanStore::updateRoleNote(999, 1, "旧", "新") == PlanWrite::ParentGone; }},
        {"gone note of a goal",
         [] { return PlanStore::updateGoalNote(seedGoal("title"), 999, "旧", "新") == PlanWrite::Gone; }},
        {"note added to a gone goal", [] { return PlanStore::addGoalNote(999, "新") == 0; }},
        {"gone role deleted", [] { return PlanStore::deleteRole(999, "x").result == PlanWrite::Gone; }},
        {"gone goal deleted", [] { return PlanStore::deleteGoal(999, 0).result == PlanWrite::Gone; }},
        {"task order in a gone goal",
         [] { return PlanStore::setTaskOrder(999, 1, 2) == PlanWrite::ParentGone; }},
        {"drop of tasks not in the goal", [] { return !PlanStore::dropTask(seedGoal("title"), 998, 999); }},
        {"gone file unlinked",
         [] { return PlanStore::unlinkFile(seedGoal("title"), "/a") == PlanWrite::Gone; }},
        {"file links of a gone goal",
         [] { return PlanStore::deleteFileLinks(999, {1}) == PlanWrite::ParentGone; }},
        {"gone long-term goal",
         [] {
             LongGoal typed;
             typed.title = QStringLiteral("新");
             return PlanStore::saveLongGoal(999, LongGoal(), typed) == RecordEdits::Result::Gone;
         }},
        {"gone guide question",
         [] {
             Guide typed;
             typed.title = QStringLiteral("新");
             return JournalStore::saveGuide(999, Guide(), typed) == RecordEdits::Result::Gone;
         }},
        {"guide entry changed elsewhere",
         [] {
             const qint64 id = GuideContentStore::addAsTyped(GuideKind::Tutorial, "g1", "c1", 1);
             GuideEntry shown = *GuideContentStore::entry(id);
             GuideEntry typed = shown;
             // Only the remembered title is stale. The new place is a valid change in itself, so
             // the refusal has to come before any entry is shifted.
             shown.title = QStringLiteral("旧");
             typed.title = QStringLiteral("新");
             typed.paixu = 5; // a move that would shift other entries
             return GuideContentStore::updateEntry(id, shown, typed) ==
                    RecordEdits::Result::ChangedSinceShown;
         }},
        {"gone motto",
         [] {
             GuideEntry typed;
             typed.title = QStringLiteral("新");
             return GuideContentStore::updateAsTyped(999, GuideEntry(), typed) == RecordEdits::Result::Gone;
         }},
        {"gone self-test item",
         [] {
             SelfTestItem typed;
             typed.title = QStringLiteral("新");
             return SelfTestStore::updateItem(999, SelfTestItem(), typed) == RecordEdits::Result::Gone;
         }},
    };
    return all;
}

} // namespace

class TestRefusedSave : public QObject
{
    Q_OBJECT
    std::unique_ptr<ShellHarness> h;

    QString stored(const Window& w, qint64 id) const
    {
        // Names of columns and tables cannot be bound as parameters, so they are filled in as
        // text; the id is bound.
        return Db::scalar(QStringLiteral("select %1 from %2 where id = ?").arg(w.column, w.table), {id})
            .toString();
    }
    // The messages shown since the last call.
    QStringList said()
    {
        // Clearing after reading lets each check compare the full list of new messages, so an
        // extra or repeated one fails it. Called without using the result, it just discards what
        // came before.
        const QStringList out = h->fixture.messages().texts();
        h->fixture.messages().clear();
        return out;
    }

private slots:
    void init() { h = std::make_unique<ShellHarness>(); }
    void cleanup() { h.reset(); }

    void typedBackAfterARefusal_data()
    {
        // Rows carry an index into the list, as the entries hold functions; the entry's name
        // labels the row in the output.
        QTest::addColumn<int>("window");
        for (int i = 0; i < windows().size(); ++i)
            QTest::newRow(windows()[i].name) << i;
    }
    void typedBackAfterARefusal()
    {
        QFETCH(int, window);
        const Window& w = windows()[window];
        const qint64 id = w.seed();
        const Editor e = w.open(id);
        QCOMPARE(boxText(e.box), QStringLiteral("g1"));
        // The change is made behind the window's back: OtherWrites::check() is not called here, so
        // the box still shows "g1" and only the save can find out.
        OtherProgram other(h->fixture.file(QStringLiteral("mylive.jxq")));
        // exec returns the error text, so an empty string means that the change was written.
        QCOMPARE(other.exec(QStringLiteral("update %1 set %2 = ? where id = ?").arg(w.table, w.column),
                            {QStringLiteral("另"), id}),
                 QString());
        // Drops anything said while the window opened, so the next reading holds only the answer
        // to the save.
        said();

        retype(e.box, QStringLiteral("我的"));
        QTest::mouseClick(e.save, Qt::LeftButton);
        // What was typed into a long text box is kept on the clipboard, and a message says so.
        QStringList refused{QStringLiteral("该%1在显示之后已经被修改，这次修改没有保存，请核对后再修改！")
                                .arg(QString::fromUtf8(w.what))};
        if (Ui::longTextBox(e.box))
            refused << Ui::typedTextKeptText();
        QCOMPARE(said(), refused);
        QCOMPARE(stored(w, id), QStringLiteral("另"));
        // The refusal replaces the typing with the stored value, which is what the user is now
        // asked to check.
        QCOMPARE(boxText(e.box), QStringLiteral("另"));

        // The old value typed back over the one shown is a change of its own.
        retype(e.box, QStringLiteral("g1"));
        // After the refusal the value counted as shown is 另, so "g1" is a change and is written.
        // Had the window gone on remembering "g1", typed and shown would be equal, nothing would
        // be saved, and 另 would stay stored.
        QTest::mouseClick(e.save, Qt::LeftButton);
        QCOMPARE(stored(w, id), QStringLiteral("g1"));
        const QString saved = QString::fromUtf8(w.saved);
        // An entry without a success text expects complete silence, not an empty message.
        QCOMPARE(said(), saved.isEmpty() ? QStringList() : QStringList{saved});
    }

    // The box typed, the other program changes the field (the editor follows, the typing kept), the
    // box typed back to what it showed: the save is withheld, and answered as refused, once.
    void typedBackOverAMove_data()
    {
        QTest::addColumn<int>("editor");
        for (int i = 0; i < patched().size(); ++i)
            QTest::newRow(patched()[i].name) << i;
    }
    void typedBackOverAMove()
    {
        QFETCH(int, editor);
        const Patched& p = patched()[editor];
        const qint64 id = p.seed();
        const auto [box, save] = p.open(id);
        QCOMPARE(boxText(box), QStringLiteral("g1"));
        retype(box, QStringLiteral("我的"));
        OtherWrites::check(); // where the file stands
        OtherProgram other(h->fixture.file(QStringLiteral("mylive.jxq")));
        QCOMPARE(other.exec(QStringLiteral("update %1 set %2 = ? where id = ?").arg(p.table, p.column),
                            {QStringLiteral("另"), id}),
                 QString());
        // The earlier check took in the program's own seeding, so the true answer here can only
        // come from the other program's write.
        QVERIFY(OtherWrites::check());
        // The editors take in the announced change through events, which have to run before the
        // box is looked at.
        ShellHarness::settle();
        p.follow();
        // The stored value has moved to 另, but unfinished typing must not be overwritten by it.
        QCOMPARE(boxText(box), QStringLiteral("我的"));
        // The box now holds what it first showed while 另 is stored. Taken as unchanged, the save
        // would end without a word; taken as a change, it would overwrite the other program's
        // value.
        retype(box, QStringLiteral("g1"));
        said();

        save();
        QStringList refused{Ui::changedSinceShownText(QString::fromUtf8(p.what))};
        if (Ui::longTextBox(box))
            refused << Ui::typedTextKeptText();
        // The whole list is compared, so the refusal must come once, followed for a long text box
        // by the note about the kept text.
        QCOMPARE(said(), refused);
        QCOMPARE(Db::scalar(QStringLiteral("select %1 from %2 where id = ?").arg(p.column, p.table), {id})
                     .toString(),
                 QStringLiteral("另"));
        // As after any refusal, the box ends with the stored value and the typed "g1" is gone from
        // it.
        QCOMPARE(boxText(box), QStringLiteral("另"));
    }

    // A refusal writes nothing and ends its own transaction as a save does, so the caller's transaction
    // around it still commits what the caller wrote.
    void refusalKeepsTheCallersTransaction_data()
    {
        QTest::addColumn<int>("refusal");
        for (int i = 0; i < refusals().size(); ++i)
            QTest::newRow(refusals()[i].name) << i;
    }
    void refusalKeepsTheCallersTransaction()
    {
        QFETCH(int, refusal);
        bool refused = false;
        try {
            // The store call below opens its own transaction inside this one. If its refusal
            // rolled back, the mission would be lost or the commit would fail.
            Db::Transaction outer;
            PlanStore::addMission(QStringLiteral("外层"), false);
            // The answer is kept and checked only after the commit, because a failing QVERIFY
            // returns at once and would leave the outer transaction unfinished.
            refused = refusals()[refusal].refuse();
            outer.commit();
        } catch (const DbError& e) {
            QFAIL(qPrintable(e.message()));
        }
        QVERIFY(refused);
        // The mission is the caller's own write. Finding it once shows that the outer commit took
        // effect although the inner call was refused.
        QCOMPARE(
            Db::scalar(QStringLiteral("select count(*) from mengxiang where title = ?"), {"外层"}).toInt(),
            1);
    }
};

QUORVEL_TEST(TestRefusedSave)
#include "tst_refusedsave.moc"
#include "ui/ShownBoxes.h"
