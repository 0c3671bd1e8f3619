/*
 * Seeds four records per list window, deletes the second with real mouse and key events, and
 * compares the list, the boxes and the database table with the rule set down for that window. The
 * table returned by windows() drives this: a data row carries an index, the test calls that
 * entry's open(), and the Deleting it returns says which widgets and table to check. The same
 * entries serve a test that clicks on empty space. Two further tests work on 首页内容管理 alone, one of
 * them with 格言编辑 open beside it. A fresh Fixture surrounds each run and outlives the windows.
 */
#include "support/Fixture.h"
#include "support/ListInput.h"
#include "support/Seed.h"
#include "support/TestRegistry.h"
#include "today/TodaySeed.h"

#include "contacts/ContactStore.h"
#include "contacts/Dlogaddgxlb.h"
#include "contacts/Frmrj.h"
#include "finance/DlogCWFZ.h"
#include "finance/Dlogszlb.h"
#include "finance/Dlogzhlb.h"
#include "finance/Frmcw.h"
#include "finance/PostingStore.h"
#include "finance/TemplateStore.h"
#include "goals/Dlogmodjs.h"
#include "goals/Dlogmodmb.h"
#include "goals/Frmjs.h"
#include "goals/Frmmb.h"
#include "journal/DlogJRZ.h"
#include "journal/FrmAddCeshi.h"
#include "journal/FrmToday.h"
#include "journal/JournalStore.h"
#include "knowledge/Frmff.h"
#include "platform/Db.h"
#include "shell/ReminderService.h"
#include "taskedit/Dlogmodrw.h"
#include "taskedit/MemoStore.h"
#include "taskedit/TimingMemo.h"
#include "tasks/Frmrw.h"
#include "today/DlogGeYan.h"
#include "today/FrmAddXiangdao.h"
#include "today/Frmmain.h"
#include "today/GuideContentStore.h"
#include "ui/ReportRows.h"
#include "ui/Windows.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>
#include <functional>

using namespace ListInput;

namespace {

// A list window whose 删除 asks no question, opened on four records listed as <prefix>1..4.
struct Deleting
{
    QTreeWidget* list = nullptr;
    QAbstractButton* remove = nullptr;
    QString table;  // where the records are stored
    QString prefix; // the listed names
    int column = 1; // where the list shows them
    // Every box that shows the held record, and what they show when none is held (as the window
    // opens); no boxes for a list that loads nothing.
    std::function<QStringList()> boxes;
    // Compared with the result of boxes() entry by entry, so both must name the boxes in the same
    // order.
    QStringList empty;
    bool refilled = false; // the list is read again after a delete: the keyboard starts at the top
};

// What a window's 删除 does: lets go (nothing highlighted, boxes emptied) or moves on to the next row.
enum Rule { LetsGo, MovesOn };

// One case of the table. open is a function rather than a finished Deleting because Qt Test runs
// the _data functions before init(): seeding and opening have to wait until the test body runs,
// when the Fixture exists. The other members must be known earlier or describe the expected
// outcome, so they stand outside it.
struct Window
{
    const char* name;
    std::function<Deleting()> open;
    Rule rule = LetsGo;
    bool asks = false;  // 删除 asks first (answered Yes)
    bool boxes = false; // the list loads a record into boxes
};

// Reads the boxes in the order given, one string per box. QPlainTextEdit and QTextEdit are
// unrelated classes in Qt, hence the separate branches. A widget of another kind adds nothing,
// which would shift the later strings against Deleting::empty, so a new kind of box needs its own
// branch here.
QStringList textsOf(const QList<QWidget*>& boxes)
{
    QStringList out;
    for (QWidget* box : boxes) {
        if (auto* line = qobject_cast<QLineEdit*>(box))
            out << line->text();
        else if (auto* plain = qobject_cast<QPlainTextEdit*>(box))
            out << plain->toPlainText();
        else if (auto* rich = qobject_cast<QTextEdit*>(box))
            out << rich->toPlainText();
        else if (auto* combo = qobject_cast<QComboBox*>(box))
            out << combo->currentText();
    }
    return out;
}

// The widget list is captured by value because callers pass a temporary. The texts are read afresh
// at each call, so one function serves before and after a delete; the pointers hold only as long
// as the window is open.
std::function<QStringList()> boxesOf(const QList<QWidget*>& boxes)
{
    return [boxes] { return textsOf(boxes); };
}

// Fills in what every window has and leaves column, boxes, empty and refilled at their defaults;
// an opener sets those afterwards where its window differs. A list left without boxes has its box
// checks skipped.
Deleting deleting(QTreeWidget* list, QAbstractButton* remove, const QString& table, const QString& prefix)
{
    // Several openers fetch a window without showing it, and the test's mouse clicks need it on
    // screen. Showing it a second time does no harm.
    list->window()->show();
    Deleting d;
    d.list = list;
    d.remove = remove;
    d.table = table;
    d.prefix = prefix;
    return d;
}

// For windows made with plain new: nobody keeps a pointer that would delete them, so closing them
// in cleanup() has to. Windows fetched with Windows::get do not pass through here.
template <typename T> T* shown(T* w)
{
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    return w;
}

// Stores four rows that differ in one column: prefix "x" gives x1, x2, x3 and x4. The map is taken
// by value because insert() replaces the name under the same key each round, while the extra
// columns stay the same for all four.
void seed4(const char* table, const char* column, const QString& prefix, QVariantMap more = {})
{
    for (int i = 1; i <= 4; ++i) {
        more.insert(QLatin1String(column), prefix + QString::number(i));
        Seed::row(table, more);
    }
}

// The list is built once and its order matters: the index is the test data, and
// anAddAfterLettingGoStoresOnlyWhatWasTyped takes 首页内容管理 as number 3, counted from 0. New windows
// belong after it, or that index must change with them. An entry that stops after its opener keeps
// the defaults: lets go, asks nothing, loads no boxes.
const QList<Window>& windows()
{
    static const QList<Window> all = {
        {"关系类别",
         [] {
             seed4("gxlb", "gxlb", "x");
             auto* w = shown(new Dlogaddgxlb);
             Deleting d = deleting(w->ListView1, w->Command3, "gxlb", "x");
             d.boxes = boxesOf({w->Text1});
             d.empty = QStringList{QString()};
             return d;
         },
         LetsGo, false, true},
        {"支出类别",
         [] {
             seed4("shouzhitype", "typename", "k", {{"shouzhi", Finance::Expense}});
             auto* w = shown(new Dlogszlb(Finance::Expense));
             Deleting d = deleting(w->ListView1, w->Command3, "shouzhitype", "k");
             d.boxes = boxesOf({w->Text1});
             d.empty = QStringList{QString()};
             return d;
         },
         LetsGo, false, true},
        {"帐户类别",
         [] {
             seed4("zhanghaotype", "typename", "t");
             auto* w = shown(new Dlogzhlb);
             Deleting d = deleting(w->ListView1, w->Command3, "zhanghaotype", "t");
             d.boxes = boxesOf({w->Text1});
             d.empty = QStringList{QString()};
             return d;
         },
         LetsGo, false, true},
        {"首页内容管理",
         [] {
             // Clears the table so that the four seeded entries are the only ones in it.
             Db::exec(QStringLiteral("delete from xiangdao"));
             for (int i = 1; i <= 4; ++i)
                 Seed::row("xiangdao", {{"title", QStringLiteral("g%1").arg(i)},
                                        {"content", QStringLiteral("c%1").arg(i)},
                                        {"ltype", QStringLiteral("Merrowind")},
                                        {"paixu", 10 + i},
                                        {"imageurl", QStringLiteral("u%1").arg(i)}});
             auto* w = Windows::get<FrmAddXiangdao>();
             Deleting d = deleting(w->ListView1, w->Command3, "xiangdao", "g");
             d.boxes = boxesOf({w->Text1, w->Combo1, w->RichTextBox1, w->Text2, w->Text3});
             // Same order as the boxes above. The seeded entries avoid these values, with
             // Merrowind instead of 教程 and order numbers 11 to 14 instead of 0, so a value left
             // behind by a record cannot pass for the empty state.
             d.empty =
                 QStringList{QString(), QStringLiteral("教程"), QString(), QStringLiteral("0"), QString()};
             return d;
         },
         LetsGo, false, true},
        {"自测题目",
         [] {
             Db::exec(QStringLiteral("delete from ceping"));
             for (int i = 1; i <= 4; ++i)
                 Seed::row("ceping", {{"title", QStringLiteral("q%1").arg(i)},
                                      {"ltype", QStringLiteral("自定%1").arg(i)},
                                      {"content", QStringLiteral("c%1").arg(i)},
                                      {"lingfen", QStringLiteral("a%1").arg(i)},
                                      {"yifen", QStringLiteral("b%1").arg(i)},
                                      {"sanfen", QStringLiteral("d%1").arg(i)}});
             auto* w = Windows::get<FrmAddCeshi>();
             Deleting d = deleting(w->ListView1, w->Command3, "ceping", "q");
             d.boxes = boxesOf({w->Text1, w->Combo1, w->RichTextBox1, w->Text2, w->Text3, w->Text4});
             // The seeded types are 自定1 to 自定4, so the combo showing 时间管理 proves that it was put
             // back and did not just keep the record's type.
             d.empty = QStringList{QString(), QStringLiteral("时间管理"), QString(), QString(), QString(),
                                   QString()};
             return d;
         },
         LetsGo, false, true},
        {"人际关系",
         [] {
             // The category row comes first because the four people store its id in leibie.
             const qint64 category = Seed::row("gxlb", {{"gxlb", "friends"}});
             for (int i = 1; i <= 4; ++i)
                 Seed::row("renji", {{"name", QStringLiteral("p%1").arg(i)},
                                     {"leibie", category},
                                     {"title", QStringLiteral("t%1").arg(i)},
                                     {"email", QStringLiteral("e%1").arg(i)}});
             auto* w = Windows::get<Frmrj>();
             Deleting d = deleting(w->ListView1, w->Command3, "renji", "p");
             d.boxes = boxesOf({w->Text7, w->Text2, w->Text3, w->Text4, w->Text5, w->Text6, w->Text8,
                                w->Text9, w->Text11, w->Text12, w->Combo3});
             // Ten text boxes are empty, and the combo, last in the list above, reads 未选择.
             d.empty = QStringList(10, QString()) << QStringLiteral("未选择");
             return d;
         },
         LetsGo, false, true},
        {"目标笔记",
         [] {
             const qint64 goal = Seed::row("mubiao", {{"title", "G"}, {"zhuangtai", 0}});
             seed4("remubiao", "content", "n", {{"mubiao", goal}, {"djdate", "2026-12-01"}});
             auto* w = Dlogmodmb::open(goal);
             // Tabs count from 0. The list and its button sit on this page, and clicks reach them
             // only while the page is the current one.
             w->SSTab1->setCurrentIndex(2);
             Deleting d = deleting(w->ListView2, w->Command5, "remubiao", "n");
             d.boxes = boxesOf({w->RichTextBox1});
             d.empty = QStringList{QString()};
             return d;
         },
         LetsGo, false, true},
        {"角色执行记录",
         [] {
             const qint64 role = Seed::row("juese", {{"name", "r"}});
             auto* w = Dlogmodjs::open(role);
             w->SSTab1->setCurrentIndex(2);
             for (int i = 1; i <= 4; ++i) { // the journal lists the entries written while it is open
                 // setPlainText replaces the whole text, so each round stores its own entry alone:
                 // j1, then j2, up to j4.
                 w->RichTextBox1->setPlainText(QStringLiteral("j%1").arg(i));
                 w->Command4->click();
             }
             Deleting d = deleting(w->ListView3, w->Command6, "juesenote", "j");
             d.boxes = boxesOf({w->RichTextBox1});
             d.empty = QStringList{QString()};
             return d;
         },
         LetsGo, false, true},
        {"任务备忘",
         [] {
             const qint64 task = Seed::row("renwu", {{"title", "T"}, {"grop", 5}});
             // The memos need the task's id, so the task is stored first; the card is opened after
             // them and finds all four.
             for (int i = 1; i <= 4; ++i)
                 MemoStore::addMemo(task, QStringLiteral("m%1").arg(i));
             auto* w = Dlogmodrw::open(task);
             w->SSTab1->setCurrentIndex(2);
             Deleting d = deleting(w->ListView1, w->Command7, "rerenwu", "m");
             d.boxes = boxesOf({w->RichTextBox2});
             d.empty = QStringList{QString()};
             return d;
         },
         LetsGo, false, true},
        {"任务管理",
         [] {
             seed4("renwu", "title", "w", {{"grop", 0}});
             auto* w = Windows::get<Frmrw>();
             w->show();
             w->SSTab1->setCurrentIndex(0);
             // No boxes are set, so the test checks the highlight, the list and the table alone.
             return deleting(w->tabList(0), w->Command3, "renwu", "w");
         }},
        {"今日任务",
         [] {
             for (int i = 1; i <= 4; ++i)
                 TodaySeed::task({{"title", QStringLiteral("d%1").arg(i)}});
             auto* w = Windows::get<Frmmain>();
             return deleting(w->ListView1, w->Command2, "renwu", "d");
         }},
        {"一周规划的任务",
         [] {
             // Role, goal and tasks are stored in this order because each refers to the ids of
             // those before it.
             const qint64 role = Seed::row("juese", {{"name", "work"}});
             const qint64 goal = Seed::row("mubiao", {{"title", "G"},
                                                      {"juese", role},
                                                      {"ksdate", "2026-12-01"},
                                                      {"jsdate", "2026-12-20"},
                                                      {"zhuangtai", 0}});
             for (int i = 1; i <= 4; ++i)
                 Seed::row("renwu", {{"title", QStringLiteral("s%1").arg(i)},
                                     {"grop", 5},
                                     {"juese", role},
                                     {"mubiao", goal},
                                     {"xuhao", i}});
             auto* w = Windows::get<Frmmb>();
             w->show();
             // The tasks belong to goal G, so the goal is picked in the first list before the
             // second list is searched for them.
             click(w->ListView1, QStringLiteral("G"));
             Deleting d = deleting(w->ListView2, w->Command7, "renwu", "s");
             // This list shows the task title in column 2, so finding s2 and reading the
             // highlighted name must look there instead of in column 1.
             d.column = 2;
             return d;
         }},
        {"长期目标",
         [] {
             seed4("lmubiao", "title", "L",
                   {{"ksdate", "2026-01-01"}, {"jsdate", "2027-12-31"}, {"quanzhong", 1}});
             auto* w = Windows::get<Frmjs>();
             return deleting(w->ListView6, w->Command9, "lmubiao", "L");
         }},
        {"知识",
         [] {
             // Both the entries and their categories are cleared, which leaves C as the one
             // category to click and N1 to N4 as the entries.
             Db::exec(QStringLiteral("delete from fangfa"));
             Db::exec(QStringLiteral("delete from fftype"));
             Seed::row("fftype", {{"fftype", "C"}});
             seed4("fangfa", "title", "N", {{"ltype", "C"}, {"addtime", "2026-12-01"}});
             auto* w = Windows::get<Frmff>();
             w->show();
             click(w->ListView1, QStringLiteral("C"));
             return deleting(w->ListView2, w->Command3, "fangfa", "N");
         }},
        {"支出管理",
         [] {
             // The account is added before the records, which name it as "cash". They then take
             // 100, 200, 300 and 400 from its 100000.
             PostingStore::addAccount(Account{0, "cash", "现金", 100000, QDate(2026, 12, 1), {}, {}},
                                      nullptr);
             for (int i = 1; i <= 4; ++i)
                 PostingStore::addRecord(MoneyRecord{0,
                                                     QStringLiteral("e%1").arg(i),
                                                     Finance::Expense,
                                                     "cash",
                                                     "餐饮",
                                                     100 * i,
                                                     QDate(2026, 12, 13),
                                                     {}});
             auto* w = Windows::get<Frmcw>();
             w->show();
             w->SSTab1->setCurrentIndex(Frmcw::ExpenseTab);
             return deleting(w->ListView3, w->Command13, "shouzhi", "e");
         }},
        {"填表模板",
         [] {
             for (int i = 1; i <= 4; ++i)
                 TemplateStore::remember(FillTemplate{0, Finance::Income, QStringLiteral("工资"),
                                                      QStringLiteral("y%1").arg(i), 100 * i});
             auto* w = shown(new DlogCWFZ);
             // The mode is set before FillSRLB() is called, and it is income because the four
             // templates were remembered under Finance::Income.
             w->shouzhiMode = Finance::Income;
             w->FillSRLB();
             return deleting(w->ListView1, w->Command1, "zidong", "y");
         }},
        {"梦想",
         [] {
             for (int i = 1; i <= 4; ++i)
                 JournalStore::addDream(QStringLiteral("v%1").arg(i), QStringLiteral("v%1.jpg").arg(i));
             FrmToday* w = FrmToday::showDefault();
             Deleting d = deleting(w->ListView5, w->Command6, "ganwu", "v");
             // The list is built anew after the delete, so the Down key is expected to land on its
             // first row and not on the one that followed v2.
             d.refilled = true;
             return d;
         }},
        {"格言编辑",
         [] {
             Db::exec(QStringLiteral("delete from xiangdao"));
             for (int i = 1; i <= 4; ++i)
                 GuideContentStore::addAsTyped(GuideKind::Motto, QStringLiteral("m%1").arg(i),
                                               QStringLiteral("c%1").arg(i), i);
             auto* w = shown(new DlogGeYan);
             // A reference into the window's own pages, good for as long as the window lives; the
             // widget pointers are copied out of it into the Deleting.
             const DlogGeYan::Page& p = w->pages[0];
             Deleting d = deleting(p.list, p.remove, "xiangdao", "m");
             d.boxes = boxesOf({p.title, p.order, p.content});
             d.empty = QStringList{QString(), QString(), QString()};
             return d;
         },
         LetsGo, true, true},
        {"每日日志向导",
         [] {
             Db::exec(QStringLiteral("delete from tiwen"));
             for (int i = 1; i <= 4; ++i)
                 JournalStore::addHeading(QStringLiteral("h%1").arg(i));
             auto* w = shown(new DlogJRZ);
             Deleting d = deleting(w->ListView1, w->Command4, "tiwen", "h");
             d.boxes = boxesOf({w->Text1, w->RichTextBox1});
             d.empty = QStringList{QString(), QString()};
             return d;
         },
         MovesOn, true, true},
        {"晨间日志引导",
         [] {
             // This window and 每日日志向导 keep their records in the same table, tiwen, so it is
             // emptied here as well before the four guides go in.
             Db::exec(QStringLiteral("delete from tiwen"));
             for (int i = 1; i <= 4; ++i)
                 JournalStore::addGuide(QStringLiteral("q%1").arg(i), QStringLiteral("how"));
             FrmToday* w = FrmToday::showDefault();
             Deleting d = deleting(w->ListView1, w->Command3, "tiwen", "q");
             d.boxes = boxesOf({w->RichTextBox1, w->RichTextBox2});
             d.empty = QStringList{QString(), QString()};
             return d;
         },
         LetsGo, true, true},
        {"行动主题",
         [] {
             for (int i = 1; i <= 4; ++i)
                 Seed::row("juese", {{"name", QStringLiteral("R%1").arg(i)}});
             auto* w = Windows::get<Frmjs>();
             return deleting(w->ListView1, w->Command2, "juese", "R");
         },
         MovesOn, true, false},
    };
    return all;
}

// Counts the whole table, including rows the window does not list, so the tests compare it with an
// earlier count and not with a fixed number. The name is put into the text because SQL takes no
// bound value for a table name.
int stored(const QString& table)
{
    return Db::scalar(QStringLiteral("select count(*) from %1").arg(table)).toInt();
}

// The record the window works on, which may differ from the highlighted row. A list without a Held
// object falls back to the highlighted id, so 0 means that nothing is held or, for such a list,
// that nothing is highlighted.
qint64 heldOf(const QTreeWidget* list)
{
    const ReportRows::Held* held = ReportRows::Held::of(list);
    return held ? held->id() : ReportRows::selectedId(list);
}

} // namespace

// A 删除 that asks no question leaves nothing highlighted and every box as the window opens, so a
// second 删除 deletes nothing; the keyboard stays where the row was. A record let go by a click on
// empty space leaves no box holding its values. A row taken out is gone before anything loads.
class TestDeleteRule : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;

private slots:
    // Qt Test calls this before each data row as well, so one window's records never reach the
    // next case.
    void init() { f = std::make_unique<Fixture>(); }
    // The Fixture goes last: closing windows may still run work of their own, and it must find the
    // test's surroundings in place.
    void cleanup()
    {
        closeEverything();
        Windows::closeAll();
        ReminderService::instance().forget();
        f.reset();
    }

    // Each window's 删除 follows its rule. One that asks no question (and 格言编辑, whose boxes are
    // emptied) lets go: the row goes, nothing is highlighted, every box reads as the window opens, a
    // second click deletes nothing, and Down moves on to the row that took the deleted one's place.
    // One that asks first moves on: the next row is highlighted and shown.
    void deleteFollowsTheWindowsRule_data()
    {
        // The index is enough as test data; the test function looks the entry up again, and the
        // window's name labels the row in the output.
        QTest::addColumn<int>("window");
        for (int i = 0; i < windows().size(); ++i)
            QTest::newRow(windows()[i].name) << i;
    }
    // With four rows x1 to x4, x2 is clicked and deleted. Under LetsGo nothing may be highlighted
    // until Down brings up x3; under MovesOn x3 is highlighted at once.
    void deleteFollowsTheWindowsRule()
    {
        QFETCH(int, window);
        const Window& kind = windows()[window];
        const Deleting d = kind.open();
        const int before = stored(d.table);
        // The second row is used because it has neighbours on both sides: moving on to the third
        // row can then be told from jumping back to the first.
        QTreeWidgetItem* second = row(d.list, d.prefix + QLatin1Char('2'), d.column);
        // Both pointers are used just below, so a row that was not listed ends the test here
        // instead of crashing it.
        QVERIFY(second && d.list->itemBelow(second));
        // The row below it takes its place (the first one where the list is read again).
        const QString next =
            (d.refilled ? d.list->topLevelItem(0) : d.list->itemBelow(second))->text(d.column);
        click(d.list, second);
        // Taken while the row still exists; after the delete the id is needed to look for the
        // record in the table.
        const qint64 id = ReportRows::selectedId(d.list);
        QVERIFY(id != 0);
        // Proves that the click loaded the record. Without it, boxes that never showed anything
        // would pass the later comparison with the empty state.
        if (d.boxes)
            QVERIFY(d.boxes().join(QLatin1Char('|')).contains(second->text(d.column)));
        // Kept apart from the stored count, since the table may hold rows that this list does not
        // show.
        const int listed = d.list->topLevelItemCount();

        // The answer has to be waiting before the click, because the question comes up while the
        // click is being handled.
        if (kind.asks)
            f->messages().answers << MessageBox::Yes;
        QTest::mouseClick(d.remove, Qt::LeftButton);
        QCOMPARE(stored(d.table), before - 1);
        // The smaller count alone would also fit a different row having been deleted; the id shows
        // that it was the clicked one.
        QCOMPARE(
            Db::scalar(QStringLiteral("select count(*) from %1 where id = ?").arg(d.table), {id}).toInt(), 0);
        QCOMPARE(d.list->topLevelItemCount(), listed - 1);
        // For a window that moves on, the highlight, the held record and the boxes must agree on
        // the next row. The test ends here because the steps below expect nothing highlighted.
        if (kind.rule == MovesOn) {
            QCOMPARE(highlighted(d.list, d.column), QStringList{next});
            QCOMPARE(heldOf(d.list), ReportRows::selectedId(d.list));
            if (d.boxes)
                QVERIFY(d.boxes().join(QLatin1Char('|')).contains(next));
            return;
        }
        QCOMPARE(highlighted(d.list, d.column), QStringList());
        // Checked besides the highlight: a window could drop the highlight and still hold a
        // record, which the second click would then act on.
        QCOMPARE(heldOf(d.list), qint64(0));
        if (d.boxes)
            QCOMPARE(d.boxes(), d.empty);
        // No further answer is queued for the second click, and the number of messages shown so
        // far is kept to prove that no new question came up.
        const int asked = f->messages().texts().size();
        QTest::mouseClick(d.remove, Qt::LeftButton); // a second click, well past a double-click
        QCOMPARE(stored(d.table), before - 1);
        QCOMPARE(d.list->topLevelItemCount(), listed - 1);
        if (kind.asks)
            QCOMPARE(f->messages().texts().size(), asked); // nothing highlighted: nothing to ask about

        // Nothing is highlighted, yet the list must still remember its place: with x2 gone, Down
        // has to reach x3 and not x1.
        key(d.list, Qt::Key_Down);
        QCOMPARE(highlighted(d.list, d.column), QStringList{next});
        QCOMPARE(heldOf(d.list), ReportRows::selectedId(d.list));
        if (d.boxes)
            QVERIFY(d.boxes().join(QLatin1Char('|')).contains(next));
    }

    // A click on empty space lets the record go: no box keeps any of its values, so 添加 cannot
    // store them with a new record.
    void anEmptySpaceClickEmptiesEveryBox_data()
    {
        QTest::addColumn<int>("window");
        for (int i = 0; i < windows().size(); ++i) {
            // The flag is consulted because no window is open yet when the data is made. It must
            // match what open() does: set for a window that leaves Deleting::boxes unset, it would
            // make the test call an empty std::function, which throws.
            if (windows()[i].boxes)
                QTest::newRow(windows()[i].name) << i;
        }
    }
    void anEmptySpaceClickEmptiesEveryBox()
    {
        QFETCH(int, window);
        const Deleting d = windows()[window].open();
        click(d.list, row(d.list, d.prefix + QLatin1Char('2'), d.column));
        // The record must be in the boxes first, otherwise finding them empty at the end would
        // prove nothing.
        QVERIFY(d.boxes() != d.empty);
        // The tree lays out its rows lazily; doing it now makes itemAt() answer for the final
        // positions.
        d.list->doItemsLayout();
        // Three pixels above the lower edge, below the four rows. The next check confirms that no
        // row is there, as a taller font or a smaller window could put one under the click.
        const QPoint below(10, d.list->viewport()->height() - 3);
        QVERIFY(!d.list->itemAt(below));
        QTest::mouseClick(d.list->viewport(), Qt::LeftButton, {}, below);
        QCOMPARE(highlighted(d.list, d.column), QStringList());
        QCOMPARE(heldOf(d.list), qint64(0));
        QCOMPARE(d.boxes(), d.empty);
    }

    // 首页内容管理: a new entry typed after an empty-space click takes nothing of the entry let go.
    void anAddAfterLettingGoStoresOnlyWhatWasTyped()
    {
        // Index 3 is 首页内容管理; its opener seeds g1 to g4, and the window is then found by its type
        // to reach the boxes by name.
        const Deleting d = windows()[3].open();
        auto* w = Windows::find<FrmAddXiangdao>();
        click(w->ListView1, QStringLiteral("g2"));
        d.list->doItemsLayout();
        QTest::mouseClick(d.list->viewport(), Qt::LeftButton, {},
                          QPoint(10, d.list->viewport()->height() - 3));
        w->Text1->setFocus();
        // The title is the one box typed into, so whatever else the new record holds comes from
        // the boxes as the empty-space click left them.
        QTest::keyClicks(w->Text1, QStringLiteral("new"));
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        const qint64 added = Db::scalar("select id from xiangdao where title = 'new'").toLongLong();
        QVERIFY(added != 0);
        // Entry g2 carried order number 12, picture u2, type Merrowind and content c2. The new
        // record must instead hold the values of the emptied boxes: 0, nothing, 教程 and nothing.
        QCOMPARE(Seed::column("xiangdao", added, "paixu").toInt(), 0);
        QCOMPARE(Seed::column("xiangdao", added, "imageurl").toString(), QString());
        QCOMPARE(Seed::column("xiangdao", added, "ltype").toString(), QStringLiteral("教程"));
        QCOMPARE(Seed::column("xiangdao", added, "content").toString(), QString());
    }

    // 首页内容管理 deletes its entry while the entry after it was deleted in 格言编辑 meanwhile: the
    // row is out of the list before anything loads, so nothing is freed twice, and the list still
    // lists every entry; the key that moves on to the gone entry says so and reads the list again.
    void aRowDeletedElsewhereNextToTheDeletedOne()
    {
        Db::exec(QStringLiteral("delete from xiangdao"));
        for (int i = 1; i <= 4; ++i)
            GuideContentStore::addAsTyped(GuideKind::Motto, QStringLiteral("m%1").arg(i), QStringLiteral("c"),
                                          i);
        auto* manager = Windows::get<FrmAddXiangdao>();
        manager->show();
        QVERIFY(QTest::qWaitForWindowExposed(manager));
        // The manager now holds m1 and lists m2 right below it, the row that goes in the other
        // window next.
        click(manager->ListView1, QStringLiteral("m1"));

        auto* mottos = new DlogGeYan;
        mottos->setAttribute(Qt::WA_DeleteOnClose);
        mottos->show();
        const DlogGeYan::Page& p = mottos->pages[0];
        click(p.list, QStringLiteral("m2"));
        // The one answer is for 格言编辑, which asks before deleting. The manager's own delete asks
        // nothing, so none is queued for it.
        f->messages().answers << MessageBox::Yes;
        QTest::mouseClick(p.remove, Qt::LeftButton);
        // m1, m3 and m4 are left in the table, while the manager's list was read before and still
        // shows m2.
        QCOMPARE(GuideContentStore::entries(GuideKind::Motto).size(), 3);

        QTest::mouseClick(manager->Command3, Qt::LeftButton);
        QStringList listed;
        for (int i = 0; i < manager->ListView1->topLevelItemCount(); ++i)
            listed << manager->ListView1->topLevelItem(i)->text(1);
        QCOMPARE(listed, (QStringList{"m2", "m3", "m4"})); // m2 goes when the list is read again
        // After m1 goes, the stale m2 takes its place in the list, but it must not be highlighted
        // or loaded on its own.
        QCOMPARE(highlighted(manager->ListView1), QStringList());

        // Down lands on m2, and loading it finds no record. That leads to the message and to the
        // list being read again, now without m2.
        key(manager->ListView1, Qt::Key_Down);
        QCOMPARE(f->messages().last(), QStringLiteral("该条目已经不存在！"));
        listed.clear();
        for (int i = 0; i < manager->ListView1->topLevelItemCount(); ++i)
            listed << manager->ListView1->topLevelItem(i)->text(1);
        QCOMPARE(listed, (QStringList{"m3", "m4"}));
        QCOMPARE(highlighted(manager->ListView1), QStringList());
        // The failed load leaves the boxes empty, so nothing of m1 or m2 stays in them.
        QCOMPARE(manager->Text1->text(), QString());
    }
};

QUORVEL_TEST(TestDeleteRule)
#include "tst_deleterule.moc"
