/*
 * Drives the dialogs that add, edit and categorise notes through simulated clicks, then checks the
 * message shown, the database rows and what the windows still display. Before each test and each
 * data row, a new fixture is built and the category 读书 is added beside 日志, so row 1 of a category
 * list is 读书. A test opens a dialog, fills it, clicks, and compares the messages recorded by the
 * fixture with the stored tables. Change announcements travel through the shared hub, so listeners
 * must be connected before the click that saves.
 */
#include "support/Fixture.h"
#include "support/TestRegistry.h"

#include "KnowledgeSupport.h"
#include "goals/PlanStore.h"
#include "knowledge/Dlogaddff.h"
#include "knowledge/Dlogfflb.h"
#include "knowledge/Dlogmodff.h"
#include "knowledge/FrmDaotu.h"
#include "knowledge/KlogAddFF.h"
#include "knowledge/NoteStore.h"
#include "ui/RefreshHub.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace KnowledgeTest;

// Stands in for the goal editor: counts the notes announced as linked to a goal.
class CallerDouble : public QWidget
{
    Q_OBJECT
public:
    CallerDouble()
    {
        // Passing this as the context ties the connection to the widget's lifetime: once the
        // caller is deleted, a later announcement no longer reaches the lambda. An added note with
        // goal 0 is not counted, since it belongs to no goal.
        connect(&hub(), &RefreshHub::notesChanged, this, [this](const NoteChange& change) {
            if (change.kind == NoteChange::Added && change.goal != 0)
                ++refreshes;
        });
    }
    int refreshes = 0;
};

class TestNoteDialogs : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;

    // Takes the form type common to Dlogaddff and KlogAddFF, so one helper serves both dialogs.
    // Each call replaces whatever the two boxes held.
    static void fill(AddNoteForm* d, const QString& title, const QString& text)
    {
        d->Text1->setText(title);
        d->RichTextBox1->setPlainText(text);
    }

private slots:
    void init()
    {
        f = std::make_unique<Fixture>();
        category(QStringLiteral("读书"));
    }
    void cleanup()
    {
        // Windows are closed while the fixture still exists, so none of them outlives the data it
        // was opened on.
        closeEverything();
        f.reset();
    }

    // The checks in order; blanks pass; nothing is written on a refusal and the dialog stays.
    void addChecks_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("no title") << ""
                                  << "x"
                                  << "请输入知识的标题！";
        QTest::newRow("no text") << "标题"
                                 << ""
                                 << "请输入方法内容！";
        // With both boxes empty the title message is expected, which pins the title check ahead of
        // the text check.
        QTest::newRow("nothing at all") << ""
                                        << ""
                                        << "请输入知识的标题！";
        QTest::newRow("blanks pass") << "  "
                                     << " "
                                     << "";
    }
    void addChecks()
    {
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(QString, message);
        // A successful save may destroy the dialog, so a guarded pointer is held; the last check
        // then reads a null pointer as "not visible".
        QPointer<Dlogaddff> d = Dlogaddff::open(0);
        fill(d, title, text);
        QTest::mouseClick(d->Command1, Qt::LeftButton);
        QCOMPARE(f->messages().last(), message);
        // An empty expected message means the save went through: the "blanks pass" row must leave
        // one note, the refused rows none.
        QCOMPARE(rows(QStringLiteral("fangfa")), message.isEmpty() ? 1 : 0);
        QCOMPARE(d && d->isVisible(), !message.isEmpty());
    }

    // From the goal editor: the note is linked to the goal and the editor refreshes its list; a
    // caller closed meanwhile is skipped, the link is still written.
    void addFromGoalEditor()
    {
        const qint64 goal = Seed::row(QStringLiteral("mubiao"), {{"title", QStringLiteral("目标")}});
        auto* caller = new CallerDouble;
        Dlogaddff* d = Dlogaddff::open(goal);
        // Both kinds of quote must be stored and read back unchanged.
        fill(d, QStringLiteral("O'Brien \"引号\""), QStringLiteral("内容"));
        QTest::mouseClick(d->Command1, Qt::LeftButton);
        QCOMPARE(caller->refreshes, 1);
        QCOMPARE(titlesLinkedTo(goal), QStringList{"O'Brien \"引号\""});

        // The second dialog is opened while the caller still exists and saved after it is deleted;
        // that order is what makes this the "closed meanwhile" case.
        Dlogaddff* second = Dlogaddff::open(goal);
        delete caller;
        fill(second, QStringLiteral("第二篇"), QStringLiteral("内容"));
        QTest::mouseClick(second->Command1, Qt::LeftButton);
        QCOMPARE(titlesLinkedTo(goal), (QStringList{"O'Brien \"引号\"", "第二篇"}));
    }

    // A failed insert lists and links nothing, says so and keeps what was typed.
    void failedAddKeepsTheDialog()
    {
        // The trigger aborts inserts into fangfa only, so the goal row seeded next still goes in
        // and the failure comes from saving the note itself.
        Db::exec(QStringLiteral(
            "create trigger refuse before insert on fangfa begin select raise(abort, 'full'); end"));
        auto* caller = new CallerDouble;
        Dlogaddff* d =
            Dlogaddff::open(Seed::row(QStringLiteral("mubiao"), {{"title", QStringLiteral("目标")}}));
        fill(d, QStringLiteral("标题"), QStringLiteral("正文"));
        QTest::mouseClick(d->Command1, Qt::LeftButton);
        QCOMPARE(f->messages().shown.size(), 1);
        QVERIFY(d->isVisible());
        QCOMPARE(d->RichTextBox1->toPlainText(), QStringLiteral("正文"));
        QCOMPARE(caller->refreshes, 0);
        // No link row may be left pointing at a note that was never stored.
        QCOMPARE(rows(QStringLiteral("news2mubiao")), 0);
        delete caller;
    }

    // Command2 replaces the dialog with a FrmDaotu carrying the same goal id, without asking about
    // the text already typed. No goal 9 is seeded here; only the number handed over is checked.
    void switchToTreeNoteHandsOverTheGoal()
    {
        Dlogaddff* d = Dlogaddff::open(9);
        fill(d, QStringLiteral("dropped"), QStringLiteral("dropped"));
        QTest::mouseClick(d->Command2, Qt::LeftButton);
        QVERIFY(f->messages().shown.isEmpty());
        const QList<FrmDaotu*> editors = openWindows<FrmDaotu>();
        QCOMPARE(editors.size(), 1);
        QCOMPARE(editors.first()->GoalId, qint64(9));
        QVERIFY(openWindows<Dlogaddff>().isEmpty());
    }

    void quickNoteSaysAdded()
    {
        auto* k = new KlogAddFF;
        k->show();
        QCOMPARE(entries(k->Combo3), (QStringList{"日志", "读书"}));
        QTest::mouseClick(k->Command1, Qt::LeftButton);
        QCOMPARE(f->messages().texts(), QStringList{"请输入知识的标题！"});
        fill(k, QStringLiteral("速记"), QStringLiteral("内容"));
        k->Combo3->setCurrentIndex(1);
        // Declared before the listener and therefore destroyed after it, so the lambda's reference
        // to this list stays valid for as long as the connection lives.
        QList<qint64> announced; // what the lists of notes hear of
        QObject listener;
        connect(&hub(), &RefreshHub::notesChanged, &listener, [&](const NoteChange& change) {
            if (change.kind == NoteChange::Added)
                announced << change.note;
        });
        QTest::mouseClick(k->Command1, Qt::LeftButton);
        QCOMPARE(f->messages().last(), QStringLiteral("添加成功！"));
        const QList<NoteRow> added = NoteStore::notesOfCategory(QStringLiteral("读书"));
        QCOMPARE(added.size(), 1);
        // Exactly one announcement is expected, carrying the id of the stored note; the refused
        // click came before the listener was connected.
        QCOMPARE(announced, QList<qint64>{added.first().id});
        QCOMPARE(rows(QStringLiteral("news2mubiao")), 0);
    }

    // Each button of the categories dialog from the seeded 日志, 读书 with "读书" selected.
    void categoryDialog_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QList<int>>("answers"); // MessageBox::Answer
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("categories");
        const QStringList seeded{"日志", "读书"};
        using L = QList<int>;
        QTest::newRow("add trimmed") << "add"
                                     << " 生活 " << 1 << L() << "" << QStringList{"日志", "读书", "生活"};
        QTest::newRow("add empty") << "add"
                                   << "" << 1 << L() << "请输入知识类别名称！" << seeded;
        QTest::newRow("add blanks") << "add"
                                    << "   " << 1 << L() << "请输入知识类别名称！" << seeded;
        // The typed name has a leading blank, so the duplicate check has to compare the trimmed
        // name.
        QTest::newRow("add taken") << "add"
                                   << " 读书" << 1 << L() << "该知识类别已存在！" << seeded;
        QTest::newRow("add with quote") << "add"
                                        << "It's" << 1 << L() << "" << QStringList{"日志", "读书", "It's"};
        // Unlike adding, renaming stores the name as typed: " 书 " keeps both blanks.
        QTest::newRow("rename keeps blanks") << "rename"
                                             << " 书 " << 1 << L() << "" << QStringList{"日志", " 书 "};
        QTest::newRow("rename empty") << "rename"
                                      << "" << 1 << L() << "请输入修改后的名称！" << seeded;
        // 日志 is both selected and typed here, and the "already exists" message wins, so the
        // duplicate check comes before the system category check.
        QTest::newRow("rename to 日志") << "rename"
                                        << "日志" << 0 << L() << "该知识类别已经存在！" << seeded;
        QTest::newRow("rename 日志") << "rename"
                                     << "杂记" << 0 << L() << "日志是系统类别，不能更改！" << seeded;
        QTest::newRow("rename to itself") << "rename"
                                          << "读书" << 1 << L() << "该知识类别已经存在！" << seeded;
        QTest::newRow("rename, none highlighted") << "rename"
                                                  << "书" << -1 << L() << "" << seeded;
        // A Yes is queued although no question is expected. If the dialog did ask, 读书 could be
        // deleted and the category comparison would fail.
        QTest::newRow("delete, none highlighted") << "delete"
                                                  << "" << -1 << L{MessageBox::Yes} << "" << seeded;
        QTest::newRow("delete 日志") << "delete"
                                     << "" << 0 << L() << "日志是系统类别，不能删除！" << seeded;
        // The confirmation question is itself recorded as a message, so it is the last one seen
        // whether the answer is No or Yes.
        QTest::newRow("delete, no") << "delete"
                                    << "" << 1 << L{MessageBox::No}
                                    << "删除知识类别就会删除其下所有文章，您确定删除吗？" << seeded;
        QTest::newRow("delete, yes") << "delete"
                                     << "" << 1 << L{MessageBox::Yes}
                                     << "删除知识类别就会删除其下所有文章，您确定删除吗？"
                                     << QStringList{"日志"};
    }
    void categoryDialog()
    {
        QFETCH(QString, button);
        QFETCH(QString, typed);
        QFETCH(int, selected);
        QFETCH(QList<int>, answers);
        QFETCH(QString, message);
        QFETCH(QStringList, categories);
        note(QStringLiteral("书评"), QStringLiteral("读书"));
        for (int a : answers)
            f->messages().answers << MessageBox::Answer(a);
        auto* d = new Dlogfflb;
        d->show();
        // In Qt, clearSelection leaves the current item as it is, so the dialog must go by what is
        // selected, not by what is merely current.
        if (selected < 0)
            d->ListView1->clearSelection(); // a click on empty space
        else
            d->ListView1->setCurrentItem(d->ListView1->topLevelItem(selected));
        d->Text1->setText(typed);
        QPushButton* buttons[] = {d->Command1, d->Command2, d->Command3};
        const int index = button == QLatin1String("add") ? 0 : button == QLatin1String("rename") ? 1 : 2;
        QTest::mouseClick(buttons[index], Qt::LeftButton);
        QCOMPARE(f->messages().last(), message);
        QCOMPARE(NoteStore::categories(), categories);
        QCOMPARE(column(d->ListView1, 1), categories);
        QCOMPARE(d->Text1->text(), typed);
        // The note follows its category, or goes with it.
        const int notesLeft = rows(QStringLiteral("fangfa"));
        // Only "delete, yes" ends with a single category, and there the note must be gone too. The
        // other rows end with two or three categories and keep the one note.
        QCOMPARE(notesLeft, categories.size() == 1 ? 0 : 1);
    }

    // A category deleted while the manager was open: renaming or deleting it says so and touches no
    // note still filed under that name.
    void categoryGoneMeanwhile()
    {
        auto* d = new Dlogfflb;
        d->show();
        d->ListView1->setCurrentItem(d->ListView1->topLevelItem(1)); // 读书
        // Deleted directly in the table while the dialog still has 读书 selected, so the click acts
        // on a stale row.
        Db::exec(QStringLiteral("delete from fftype where fftype = '读书'"));
        const qint64 kept = note(QStringLiteral("书评"), QStringLiteral("读书"));
        d->Text1->setText(QStringLiteral("书"));
        QTest::mouseClick(d->Command2, Qt::LeftButton);
        QCOMPARE(f->messages().last(), QStringLiteral("该知识类别已经不存在！"));
        QCOMPARE(column(d->ListView1, 1), QStringList{"日志"});
        // The refusal refreshed the list down to 日志, so the category is put back and the list
        // refilled to make 读书 selectable again before it is deleted a second time.
        Db::exec(QStringLiteral("insert into fftype (fftype) values ('读书')"));
        d->FillList();
        d->ListView1->setCurrentItem(d->ListView1->topLevelItem(1));
        Db::exec(QStringLiteral("delete from fftype where fftype = '读书'"));
        // The deletion is confirmed first and only then found impossible, so an answer must be
        // waiting before the click.
        f->messages().answers << MessageBox::Yes;
        QTest::mouseClick(d->Command3, Qt::LeftButton);
        QCOMPARE(f->messages().last(), QStringLiteral("该知识类别已经不存在！"));
        // The note carries its category by name, so it still says 读书 although that category no
        // longer exists.
        QCOMPARE(Seed::column("fangfa", kept, "ltype").toString(), QStringLiteral("读书"));
        QCOMPARE(NoteStore::categories(), QStringList{"日志"});
    }

    // A note without category keeps it when saved: the box offers the note's own category first,
    // empty as it is, and does not file it under 日志.
    void emptyCategoryIsKept()
    {
        const qint64 id = note(QStringLiteral("无类别"), QString());
        Dlogmodff* edit = Dlogmodff::open(id);
        QCOMPARE(entries(edit->Combo1), (QStringList{"", "日志", "读书"}));
        QCOMPARE(edit->Combo1->currentText(), QString());
        // Only the title is changed, so the save must write it and leave the empty category alone.
        edit->Text1->setText(QStringLiteral("改了标题"));
        QTest::mouseClick(edit->Command1, Qt::LeftButton);
        QCOMPARE(Seed::column("fangfa", id, "ltype").toString(), QString());
        QCOMPARE(Seed::column("fangfa", id, "title").toString(), QStringLiteral("改了标题"));
    }

private:
    // Keeps the order in which the store returns the links; callers compare whole lists, so both a
    // missing title and a changed order fail the test.
    static QStringList titlesLinkedTo(qint64 goal)
    {
        QStringList titles;
        for (const LinkedNote& r : PlanStore::linkedNotes(goal))
            titles << r.title;
        return titles;
    }
};

QUORVEL_TEST(TestNoteDialogs)
#include "tst_notedialogs.moc"
