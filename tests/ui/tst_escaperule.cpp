/*
 * Checks when Escape may close a dialog and when it must leave it open without a message. The
 * three data-driven tests share one path: a stored function opens the dialog, the test shows it,
 * acts on it as the user would, sends Escape to the widget with focus and compares the outcome
 * with the "closes" column. The openers are stored in the data functions but run inside the test,
 * after init has made the fixture for that row, so the rows they seed belong to that one test run.
 * The last test puts a save between the typing and Escape.
 */
#include "support/Fixture.h"
#include "support/Seed.h"
#include "support/TestRegistry.h"

#include "contacts/ContactStore.h"
#include "contacts/DlogSelContacter.h"
#include "finance/DlogCWFZ.h"
#include "finance/Dlogszlb.h"
#include "finance/Dlogzhlb.h"
#include "finance/Dlogzhuanzhang.h"
#include "finance/FinanceStore.h"
#include "finance/PostingStore.h"
#include "goals/Dlogmodjs.h"
#include "goals/Dlogmodmb.h"
#include "knowledge/DlogModDT.h"
#include "knowledge/Dlogaddff.h"
#include "knowledge/Dlogfflb.h"
#include "knowledge/NoteStore.h"
#include "taskedit/Dlogmodrw.h"
#include "taskedit/dlogaddrw.h"
#include "tasks/DlogRwlb.h"
#include "tasks/TaskStore.h"
#include "ui/DlgFile.h"
#include "ui/EscapeRule.h"
#include "ui/Windows.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <functional>

using OpenDialog = std::function<QWidget*()>;
using Prepare = std::function<void(QWidget*)>;
// Qt Test stores column values by metatype, so both function types are declared to Qt. The macro
// has to stand outside any namespace, which is why the aliases come before the unnamed one.
Q_DECLARE_METATYPE(OpenDialog)
Q_DECLARE_METATYPE(Prepare)

namespace {

// For dialogs made with plain new and no parent: closing one also deletes it, so no caller has to.
// The tests hold dialogs in a QPointer, which turns null at that moment.
QWidget* dialog(QWidget* d)
{
    d->setAttribute(Qt::WA_DeleteOnClose);
    return d;
}

// The user picks another entry of `box` with the keyboard.
void pickAnother(QComboBox* box)
{
    box->setFocus();
    // On the last entry Down would change nothing, so Up is pressed there. With three entries,
    // index 0 goes to 1 and index 2 goes back to 1. A box with a single entry stays as it is, so
    // callers need at least two.
    QTest::keyClick(box, box->currentIndex() == box->count() - 1 ? Qt::Key_Up : Qt::Key_Down);
}

// Sends real key events, so the box sees typing and not a text set by code. The callers pass plain
// ASCII; Chinese text is set directly elsewhere in this test.
void typeInto(QWidget* box, const QString& text)
{
    box->setFocus();
    QTest::keyClicks(box, text);
}

void clickRow(QTreeWidget* list, const QString& text)
{
    // Searches column 1 and top-level rows only. The check that follows guards first(), but it
    // returns from this helper alone, so the caller goes on after a failure.
    const QList<QTreeWidgetItem*> rows = list->findItems(text, Qt::MatchExactly, 1);
    QVERIFY2(!rows.isEmpty(), qPrintable(text));
    // A row outside the visible part has a rectangle outside the viewport, and the click would
    // miss it. The list must also be on the tab in front.
    list->scrollToItem(rows.first());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(rows.first()).center());
    QVERIFY(rows.first()->isSelected());
}

// Does the same for a plain list, but without scrolling: the entry must already be in view.
void clickItem(QListWidget* list, const QString& text)
{
    const QList<QListWidgetItem*> items = list->findItems(text, Qt::MatchExactly);
    QVERIFY2(!items.isEmpty(), qPrintable(text));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items.first()).center());
    QVERIFY(items.first()->isSelected());
}

// Two accounts to move money between, the second chosen as the one taking it.
QWidget* transferDialog()
{
    // The third account leaves an entry after the second, so pickAnother steps down to it instead
    // of up to the first.
    for (const char* name : {"A", "B", "C"})
        PostingStore::addAccount(
            Account{0, QLatin1String(name), QStringLiteral("现金"), 10000, QDate(2026, 12, 1), {}, {}},
            nullptr);
    auto* d = new Dlogzhuanzhang;
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->Combo2->setCurrentIndex(1);
    return d;
}

// A task of a role and one of its goals, with a second role and goal to choose instead.
qint64 taskOfAGoal()
{
    const qint64 role = Seed::row("juese", {{"name", QStringLiteral("工作")}});
    const qint64 other = Seed::row("juese", {{"name", QStringLiteral("家庭")}});
    const qint64 goal =
        Seed::row("mubiao", {{"title", QStringLiteral("学英语")}, {"juese", role}, {"zhuangtai", 0}});
    // A second goal under the same role gives the goal box something else to pick while the role
    // stays unchanged.
    Seed::row("mubiao", {{"title", QStringLiteral("考驾照")}, {"juese", role}, {"zhuangtai", 0}});
    Seed::row("mubiao", {{"title", QStringLiteral("装修")}, {"juese", other}, {"zhuangtai", 0}});
    return Seed::row("renwu",
                     {{"title", QStringLiteral("背单词")}, {"grop", 0}, {"juese", role}, {"mubiao", goal}});
}

// Returns the id of the new row, which is what DlogModDT::open is given.
qint64 seededTreeNote()
{
    return Seed::row("fangfa", {{"title", QStringLiteral("大纲")},
                                {"content", QStringLiteral("#T0#计划||#T1#总结&&&笔记")},
                                {"addtime", "2026-12-01"},
                                {"ltype", QStringLiteral("读书")}});
}

} // namespace

// Esc closes a dialog only while nothing typed in it would be lost.
class TestEscapeRule : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;

    // Static, so the openers can call it without capturing the test object.
    static qint64 seededGoal()
    {
        const qint64 role = Seed::row("juese", {{"name", QStringLiteral("工作")}});
        return Seed::row("mubiao", {{"title", QStringLiteral("学英语")},
                                    {"content", QStringLiteral("每天一课")},
                                    {"juese", role},
                                    {"zhuangtai", 0}});
    }

private slots:
    void init() { f = std::make_unique<Fixture>(); }
    void cleanup()
    {
        // Dialogs that Escape rightly left open are still on screen at this point. They are closed
        // before the fixture they were opened under is destroyed.
        closeEverything();
        Windows::closeAll();
        f.reset();
    }

    void escapeKeepsTypedText_data()
    {
        QTest::addColumn<OpenDialog>("open");
        QTest::addColumn<QString>("box"); // the text box typed into, empty: nothing typed
        QTest::addColumn<bool>("closes");
        const OpenDialog addTask = [] { return new dlogaddrw; };
        const OpenDialog addNote = [] { return new Dlogaddff; };
        const OpenDialog goalEditor = [] { return Dlogmodmb::open(seededGoal()); };
        const OpenDialog fileName = [] { return new DlgFile; };
        const OpenDialog inputBox = [] {
            auto* d = new QInputDialog;
            d->setAttribute(Qt::WA_DeleteOnClose);
            // Setting the text value puts the dialog in text input mode. Its line edit is then
            // given a name, because the test finds the box by object name.
            d->setTextValue(QString());
            if (auto* text = d->findChild<QLineEdit*>())
                text->setObjectName(QStringLiteral("inputText"));
            return d;
        };
        QTest::newRow("new task, title typed") << addTask << "Text1" << false;
        QTest::newRow("new task, description typed") << addTask << "RichTextBox1" << false;
        QTest::newRow("new task, nothing typed") << addTask << "" << true;
        QTest::newRow("new note, text typed") << addNote << "RichTextBox1" << false;
        QTest::newRow("new note, nothing typed") << addNote << "" << true;
        QTest::newRow("goal editor, title typed") << goalEditor << "Text1" << false;
        // What the editor loaded is no typing of the user's.
        QTest::newRow("goal editor, loaded only") << goalEditor << "" << true;
        // A window of its own that works as a dialog.
        const OpenDialog treeNote = [] { return DlogModDT::open(seededTreeNote()); };
        QTest::newRow("stored tree note, note typed") << treeNote << "RichTextBox1" << false;
        QTest::newRow("stored tree note, loaded only") << treeNote << "" << true;
        // These last two rows are the exceptions: a box that asks for one short text is cancelled
        // by Escape even with text in it.
        QTest::newRow("file name typed: Esc still cancels") << fileName << "Text1" << true;
        QTest::newRow("input box typed: Esc still cancels") << inputBox << "inputText" << true;
    }
    void escapeKeepsTypedText()
    {
        QFETCH(OpenDialog, open);
        QFETCH(QString, box);
        QFETCH(bool, closes);
        // A QPointer, because Escape may delete the dialog and a plain pointer would then dangle.
        QPointer<QWidget> dialog = open();
        QVERIFY(dialog);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QWidget* typedInto = box.isEmpty() ? nullptr : dialog->findChild<QWidget*>(box);
        // 400 times six characters makes 2400, so a box that cut long input short would fail the
        // comparison below.
        const QString typed = QStringLiteral("words ").repeated(400);
        if (!box.isEmpty()) {
            QVERIFY(typedInto);
            typedInto->setFocus();
            QTest::keyClicks(typedInto, typed);
        }
        // In the rows where nothing is typed the dialog may have no focus widget; the key then
        // goes to the dialog itself.
        QWidget* focus = dialog->focusWidget() ? dialog->focusWidget() : dialog.data();
        QTest::keyClick(focus, Qt::Key_Escape);
        // Closing with delete-on-close deletes the widget later, from the event loop. Right after
        // the key the dialog may be gone or merely hidden, and both count as closed.
        QCOMPARE(dialog.isNull() || !dialog->isVisible(), closes);
        if (!closes) {
            auto* line = qobject_cast<QLineEdit*>(typedInto);
            auto* text = qobject_cast<QPlainTextEdit*>(typedInto);
            // One of the casts must have worked, otherwise there is no text to read back. The
            // check is for "contains" because the goal editor's title box already held the loaded
            // title before the typing.
            QVERIFY(line || text);
            QVERIFY((line ? line->text() : text->toPlainText()).contains(typed));
            // Esc said nothing; the user leaves by the dialog's own buttons or its close box.
            QCOMPARE(f->messages().texts(), QStringList());
        }
    }

    // A choice the user changed is work as typed text is: Esc keeps it. An entry the program shows, or
    // a filter of a list, is not.
    void escapeKeepsAChoice_data()
    {
        QTest::addColumn<OpenDialog>("open");
        QTest::addColumn<QString>("box");
        // Left empty, it means the box is not touched at all.
        QTest::addColumn<QString>("how"); // "user": picked with the keyboard; "program": set by the window
        QTest::addColumn<bool>("closes");
        const OpenDialog modifyTask = [] { return Dlogmodrw::open(taskOfAGoal()); };
        const OpenDialog transfer = [] { return transferDialog(); };
        const OpenDialog contactPicker = [] {
            // Seeded before the picker is built, so its filter has more than one entry, which the
            // test insists on.
            ContactStore::addCategory(QStringLiteral("同事"));
            auto* d = new DlogSelContacter;
            d->setAttribute(Qt::WA_DeleteOnClose);
            return d;
        };
        const OpenDialog templatePicker = [] {
            // Likewise gives this picker's filter a second entry to move to.
            FinanceStore::addCategory(Finance::Income, QStringLiteral("工资"));
            auto* d = new DlogCWFZ;
            d->setAttribute(Qt::WA_DeleteOnClose);
            d->FillSRLB();
            return d;
        };
        QTest::newRow("修改任务 关联主题 picked") << modifyTask << "Combo5"
                                                  << "user" << false;
        QTest::newRow("修改任务 关联目标 picked") << modifyTask << "Combo4"
                                                  << "user" << false;
        // The box is named even though nothing is picked, since the test looks it up and reads its
        // text in every row.
        QTest::newRow("修改任务 as loaded") << modifyTask << "Combo5"
                                            << "" << true;
        QTest::newRow("修改任务 关联主题 shown by the program") << modifyTask << "Combo5"
                                                                << "program" << true;
        QTest::newRow("转帐 account picked") << transfer << "Combo2"
                                             << "user" << false;
        QTest::newRow("选择联系人 filter") << contactPicker << "Combo1"
                                           << "user" << true;
        QTest::newRow("收支辅助填写 filter") << templatePicker << "Combo1"
                                             << "user" << true;
    }
    void escapeKeepsAChoice()
    {
        QFETCH(OpenDialog, open);
        QFETCH(QString, box);
        QFETCH(QString, how);
        QFETCH(bool, closes);
        QPointer<QWidget> dialog = open();
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        auto* combo = dialog->findChild<QComboBox*>(box);
        QVERIFY(combo && combo->count() > 1);
        // Picks an entry that differs from the current one: from index 0 of three it is 2, from
        // index 2 it is 0. The count check above is what makes this hold.
        const int other = combo->currentIndex() == combo->count() - 1 ? 0 : combo->count() - 1;
        // A key press makes a combo box emit its activated signals, while setCurrentIndex emits
        // only the change signals. The entry shown changes both ways, but just one of them is the
        // user's doing.
        if (how == QLatin1String("user"))
            pickAnother(combo);
        else if (how == QLatin1String("program"))
            combo->setCurrentIndex(other);
        // Read after the pick, so the comparison at the end shows that Escape did not put the old
        // entry back.
        const QString shown = combo->currentText();
        QWidget* focus = dialog->focusWidget() ? dialog->focusWidget() : dialog.data();
        QTest::keyClick(focus, Qt::Key_Escape);
        QCOMPARE(dialog.isNull() || !dialog->isVisible(), closes);
        if (!closes) {
            QCOMPARE(combo->currentText(), shown);
            QCOMPARE(f->messages().texts(), QStringList());
        }
    }

    // Text counts only while it is unsaved: after a save that keeps the dialog open, Esc closes it
    // again, and more typing keeps it open once more. A save of one part of a dialog leaves what is
    // typed in its other parts unsaved.
    void escapeAfterASave_data()
    {
        QTest::addColumn<OpenDialog>("open");
        QTest::addColumn<Prepare>("prepare"); // run before the typing: a row chosen, other boxes filled
        QTest::addColumn<QString>("box");     // typed into (a choice box: another entry picked)
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("save");
        QTest::addColumn<bool>("typeAgain");
        QTest::addColumn<bool>("closes");
        const Prepare nothing = [](QWidget*) {};
        const OpenDialog transfer = [] { return transferDialog(); };
        // Fills in the amount by code so that the transfer can be saved when the account is the
        // box under test.
        const Prepare amount = [](QWidget* d) { d->findChild<QLineEdit*>("Text1")->setText("5"); };
        const OpenDialog accountTypes = [] { return dialog(new Dlogzhlb); };
        const OpenDialog goalEditor = [] { return Dlogmodmb::open(seededGoal()); };
        // Types into a second box which the save under test leaves unsaved, so Escape must still
        // keep the dialog open.
        const Prepare goalNote = [](QWidget* d) {
            typeInto(d->findChild<QPlainTextEdit*>("RichTextBox1"), QStringLiteral("memo"));
        };
        const OpenDialog noteCategories = [] {
            NoteStore::addCategory(QStringLiteral("读书"));
            return dialog(new Dlogfflb);
        };
        const OpenDialog taskCategories = [] {
            TaskStore::addCategory(QStringLiteral("学习"));
            return dialog(new DlogRwlb);
        };
        const OpenDialog moneyCategories = [] {
            FinanceStore::addCategory(Finance::Expense, QStringLiteral("餐饮"));
            return dialog(new Dlogszlb(Finance::Expense));
        };
        const OpenDialog roleEditor = [] {
            return Dlogmodjs::open(Seed::row("juese", {{"name", QStringLiteral("工作")}}));
        };
        const Prepare roleEntry = [](QWidget* d) { // an entry added and picked again
            // The tab comes first, because clickRow needs the list to be visible. The entry is
            // added through Command4 and then selected, ready for the save under test to change
            // it.
            d->findChild<QTabWidget*>("SSTab1")->setCurrentIndex(3);
            d->findChild<QPlainTextEdit*>("RichTextBox1")->setPlainText(QStringLiteral("周会"));
            d->findChild<QAbstractButton*>("Command4")->click();
            clickRow(d->findChild<QTreeWidget*>("ListView3"), QStringLiteral("周会"));
        };
        // Captures the other step by value: the function is stored in the test table and runs
        // after this data function has returned, when a reference to a local would dangle. The
        // same goes for timingAndTitle.
        const Prepare roleEntryAndName = [roleEntry](QWidget* d) {
            roleEntry(d);
            typeInto(d->findChild<QLineEdit*>("Text1"), QStringLiteral("dept"));
        };
        const OpenDialog modifyTask = [] { return Dlogmodrw::open(taskOfAGoal()); };
        // Brings the timing tab to the front and fills the date and time by code; the test itself
        // types the remaining box, Text7.
        const Prepare timing = [](QWidget* d) {
            d->findChild<QTabWidget*>("SSTab1")->setCurrentIndex(1);
            d->findChild<QLineEdit*>("Text5")->setText("2026-12-01");
            d->findChild<QLineEdit*>("Text6")->setText("08:00:00");
        };
        const Prepare timingAndTitle = [timing](QWidget* d) {
            // The title is typed before the other tab comes to the front.
            typeInto(d->findChild<QLineEdit*>("Text1"), QStringLiteral("today"));
            timing(d);
        };
        const OpenDialog treeNote = [] { return DlogModDT::open(seededTreeNote()); };
        // Looks for a tree of that name first and falls back to a plain list, as findChild gives
        // null when the type differs. The name must belong to one of the two. Keeping bare
        // pointers is fine here because they point to string literals, which last for the whole
        // run.
        const auto selecting = [](const char* list, const char* row) {
            return Prepare([list, row](QWidget* d) {
                if (auto* tree = d->findChild<QTreeWidget*>(QLatin1String(list)))
                    clickRow(tree, QString::fromUtf8(row));
                else
                    clickItem(d->findChild<QListWidget*>(QLatin1String(list)), QString::fromUtf8(row));
            });
        };
        struct Row
        {
            // The texts are UTF-8 literals, turned into QString when the rows are added.
            const char* name;
            OpenDialog open;
            Prepare prepare;
            const char* box;
            const char* text;
            const char* save;
            bool savesAll; // the save keeps nothing typed unsaved
        };
        const Row rows[] = {
            {"转帐管理", transfer, nothing, "Text1", "5", "Command1", true},
            {"转帐管理, account picked", transfer, amount, "Combo2", "", "Command1", true},
            {"管理帐号类别", accountTypes, nothing, "Text1", "bank", "Command1", true},
            {"goal editor 修改", goalEditor, nothing, "Text1", "x", "Command1", true},
            {"goal editor 修改, a note typed", goalEditor, goalNote, "Text1", "x", "Command1", false},
            {"管理知识类别 添加", noteCategories, nothing, "Text1", "notes", "Command1", true},
            {"管理知识类别 修改", noteCategories, selecting("ListView1", "读书"), "Text1", "notes",
             "Command2", true},
            {"任务类别 添加", taskCategories, nothing, "Text1", "sport", "Command1", true},
            {"任务类别 修改", taskCategories, selecting("List1", "学习"), "Text1", "lang", "Command2", true},
            {"收支类别 修改", moneyCategories, selecting("ListView1", "餐饮"), "Text1", "fee", "Command2",
             true},
            {"角色 执行记录 修改", roleEditor, roleEntry, "RichTextBox1", "memo", "Command5", true},
            {"角色 执行记录 修改, name typed", roleEditor, roleEntryAndName, "RichTextBox1", "memo",
             "Command5", false},
            {"修改任务 任务计时 修改", modifyTask, timing, "Text7", "1", "Command4", true},
            {"修改任务 任务计时 修改, title typed", modifyTask, timingAndTitle, "Text7", "1", "Command4",
             false},
            {"逻辑树笔记 修改", treeNote, nothing, "Text3", "new", "Command7", true},
        };
        // Each entry gives two test rows. Escape should close the dialog only if the save covered
        // everything typed and nothing was typed since: savesAll true with again false gives true,
        // and the other three combinations give false.
        for (const Row& r : rows) {
            for (bool again : {false, true}) {
                QTest::newRow(qPrintable(QString::fromUtf8(r.name) + (again ? ", typed again" : "")))
                    << r.open << r.prepare << r.box << QString::fromUtf8(r.text) << r.save << again
                    << (r.savesAll && !again);
            }
        }
    }
    void escapeAfterASave()
    {
        QFETCH(OpenDialog, open);
        QFETCH(Prepare, prepare);
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QString, save);
        QFETCH(bool, typeAgain);
        QFETCH(bool, closes);
        QPointer<QWidget> dialog = open();
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        // Runs after the window is exposed, since it may click rows and type.
        prepare(dialog);
        auto* typedInto = dialog->findChild<QWidget*>(box);
        QVERIFY(typedInto);
        // Kept as a function because it may run twice, before and after the save. For a choice box
        // the text is ignored and another entry is picked.
        const auto type = [&] {
            if (auto* combo = qobject_cast<QComboBox*>(typedInto))
                pickAnother(combo);
            else
                typeInto(typedInto, text);
        };
        type();
        // Taken after prepare, which may have caused messages of its own by adding an entry; only
        // what the save adds is judged.
        const QStringList before = f->messages().texts();
        auto* button = dialog->findChild<QAbstractButton*>(save);
        // click() works on a hidden button as well, so visibility is checked to show that the user
        // could reach it.
        QVERIFY(button && button->isVisible());
        button->click();
        // The save may say nothing or give one message, which must contain "成功" (success). A
        // refusal would otherwise pass unnoticed and the text would still be unsaved.
        QVERIFY(f->messages().texts().size() <= before.size() + 1);
        if (f->messages().texts().size() > before.size())
            QVERIFY2(f->messages().texts().constLast().contains(QStringLiteral("成功")),
                     qPrintable(f->messages().texts().constLast()));
        // The save must leave the dialog open, or the Escape below would have nothing to act on.
        QVERIFY(dialog && dialog->isVisible());
        if (typeAgain)
            type();
        QWidget* focus = dialog->focusWidget() ? dialog->focusWidget() : dialog.data();
        QTest::keyClick(focus, Qt::Key_Escape);
        QCOMPARE(dialog.isNull() || !dialog->isVisible(), closes);
    }
};

QUORVEL_TEST(TestEscapeRule)
#include "tst_escaperule.moc"
