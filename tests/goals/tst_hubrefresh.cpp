// A change made in a dialog reaches the window that shows it through the refresh hub, and only
// through it: with the hub silent the window keeps what it showed.

#include "GoalSeed.h"
#include "support/Fixture.h"
#include "support/TestRegistry.h"

#include "goals/DlogAddLMB.h"
#include "goals/DlogNews2Mubiao.h"
#include "goals/Dlogmb.h"
#include "goals/Dlogmodjs.h"
#include "goals/Dlogmodmb.h"
#include "goals/Frmaddjuese.h"
#include "goals/Frmjs.h"
#include "goals/Frmmb.h"
#include "goals/GoalForm.h"
#include "knowledge/Dlogaddff.h"
#include "knowledge/Dlogfflb.h"
#include "knowledge/Dlogmodff.h"
#include "knowledge/Frmff.h"
#include "taskedit/dlogaddrw.h"
#include "ui/RefreshHub.h"
#include "ui/Windows.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

// Checks eleven kinds of dialog edit twice, once with the hub's signals delivered and once with
// them blocked. The data function pairs each Change with a hubHeard flag; prepare() then seeds
// what the case needs, shows the window, hands back the list to watch and stores the edit as a
// closure without running it. The test confirms 家庭 is missing from that list, runs the closure and
// compares its presence with the flag. The seeded role and goal ids are shared through members
// that init() sets again for each data row.
enum class Change {
    RoleAdded,
    RoleRenamed,
    GoalAdded,
    GoalSaved,
    LongTermGoalAdded,
    TaskAddedFromGoalEditor,
    NotesLinked,
    NoteAddedFromGoalEditor,
    NoteAdded,
    NoteSaved,
    CategoryAdded,
};

// Takes the first visible top-level window that casts to T, so hidden ones are skipped. Gives null
// when there is none.
template <typename T> T* shownWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<T*>(w); t && t->isVisible())
            return t;
    return nullptr;
}

template <typename T> T* showWindow()
{
    T* w = Windows::get<T>();
    w->show();
    return w;
}

void click(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

// Clicks `opener` and returns the dialog it showed.
template <typename T> T* openedBy(QAbstractButton* opener)
{
    click(opener);
    // The click is delivered synchronously, so the dialog has to be visible by now. An opener that
    // blocked in a nested event loop would keep this lookup from running.
    return shownWindow<T>();
}

// Saving is the last step, so callers fill the other fields first. The fixed name is the text the
// test later looks for in the list.
void nameAndSave(QLineEdit* name, QAbstractButton* save)
{
    name->setText(QStringLiteral("家庭"));
    click(save);
}

void clickRow(QTreeWidget* list, int row)
{
    // visualItemRect() answers in viewport coordinates, which is why the click goes to the
    // viewport and not to the list itself.
    const QRect rect = list->visualItemRect(list->topLevelItem(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

// Reads column 1 of the top-level rows only; child items and other columns are not looked at.
QStringList titles(const QTreeWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(1);
    return out;
}

qint64 note(const QString& title, const QString& category)
{
    return Seed::row("fangfa", {{"title", title},
                                {"content", QStringLiteral("内容")},
                                {"addtime", QStringLiteral("2026-12-01")},
                                {"ltype", category}});
}

} // namespace

// Lets QTest carry Change in a data column. It specialises a Qt template, so it has to stand at
// global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Change)

class TestHubRefresh : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;
    qint64 role = 0;
    qint64 goal = 0;

    // Shows the window and returns its list that shows the change; `act` then makes the change in a
    // dialog, as the user does: every change is named "家庭".
    QTreeWidget* prepare(Change change, std::function<void()>& act)
    {
        switch (change) {
        case Change::RoleAdded: {
            Frmjs* w = showWindow<Frmjs>();
            // The pointer is captured by value because the closure runs after prepare() has
            // returned.
            act = [w] {
                auto* d = openedBy<Frmaddjuese>(w->Command1);
                d->Rtb1->setPlainText(QStringLiteral("使命"));
                nameAndSave(d->Text1, d->Command1);
            };
            return w->ListView1;
        }
        case Change::RoleRenamed: {
            Frmjs* w = showWindow<Frmjs>();
            act = [w] {
                // The list has a 全部主题 entry besides the roles, so the one seeded role is clicked
                // at row 1, not row 0.
                clickRow(w->ListView1, 1);
                auto* d = openedBy<Dlogmodjs>(w->Command6);
                nameAndSave(d->Text1, d->Command1);
            };
            return w->ListView1;
        }
        case Change::GoalAdded: {
            Frmjs* w = showWindow<Frmjs>();
            act = [w] {
                auto* d = openedBy<Dlogmb>(w->Command3);
                nameAndSave(d->form->Text1, d->Command1);
            };
            return w->ListView3;
        }
        case Change::GoalSaved: {
            Frmmb* w = showWindow<Frmmb>();
            act = [this] {
                // The goal id is read from the member when the closure runs, and the editor opens
                // directly, not through a button of the watched window.
                Dlogmodmb* d = Dlogmodmb::open(goal);
                nameAndSave(d->form->Text1, d->Command1);
            };
            return w->ListView1;
        }
        case Change::LongTermGoalAdded: {
            Frmjs* w = showWindow<Frmjs>();
            act = [w] {
                auto* d = openedBy<DlogAddLMB>(w->Command7);
                d->DTP2->setDate(QDate(2027, 12, 31));
                d->Text2->setText(QStringLiteral("5"));
                nameAndSave(d->Text1, d->Command1);
            };
            return w->ListView6;
        }
        case Change::TaskAddedFromGoalEditor: {
            Dlogmodmb* e = goalEditor(1);
            act = [e] {
                auto* d = openedBy<dlogaddrw>(e->Command2);
                nameAndSave(d->Text1, d->OKButton);
            };
            return e->ListView1;
        }
        case Change::NotesLinked: {
            // The note already bears the searched name, but is not yet linked to the goal, so the
            // list starts without it. Linking is the change here, and nothing is renamed.
            note(QStringLiteral("家庭"), QStringLiteral("方法"));
            Dlogmodmb* e = goalEditor(3);
            act = [e] {
                auto* d = openedBy<DlogNews2Mubiao>(e->Command7);
                d->ListView1->topLevelItem(0)->setCheckState(0, Qt::Checked);
                click(d->Command2);
            };
            return e->ListView3;
        }
        case Change::NoteAddedFromGoalEditor: {
            Dlogmodmb* e = goalEditor(3);
            act = [e] { addNote(e->Command9); };
            return e->ListView3;
        }
        case Change::NoteAdded: {
            Frmff* w = showWindow<Frmff>();
            act = [w] { addNote(w->Command1); };
            return w->ListView2;
        }
        case Change::NoteSaved: {
            note(QStringLiteral("旧标题"), QStringLiteral("方法"));
            Frmff* w = showWindow<Frmff>();
            act = [w] {
                // The category is looked up by title, so its position does not matter. It is
                // clicked before the note, and the note before the button that opens its editor.
                clickRow(w->ListView1, int(titles(w->ListView1).indexOf(QStringLiteral("方法"))));
                clickRow(w->ListView2, 0);
                auto* d = openedBy<Dlogmodff>(w->Command2);
                nameAndSave(d->Text1, d->Command1);
            };
            return w->ListView2;
        }
        case Change::CategoryAdded: {
            Frmff* w = showWindow<Frmff>();
            act = [w] {
                auto* d = openedBy<Dlogfflb>(w->Command5);
                nameAndSave(d->Text1, d->Command1);
            };
            return w->ListView1;
        }
        }
        return nullptr;
    }

    Dlogmodmb* goalEditor(int tab)
    {
        Dlogmodmb* e = Dlogmodmb::open(goal);
        // A tab widget hides its other pages, so the index must be that of the page holding the
        // watched list.
        e->SSTab1->setCurrentIndex(tab);
        return e;
    }

    static void addNote(QAbstractButton* opener)
    {
        auto* d = openedBy<Dlogaddff>(opener);
        d->RichTextBox1->setPlainText(QStringLiteral("内容"));
        nameAndSave(d->Text1, d->Command1);
    }

private slots:
    void init()
    {
        f = std::make_unique<Fixture>();
        // The role comes first because the goal is stored with its id.
        role = GoalSeed::role(QStringLiteral("工作"));
        goal = GoalSeed::goal(QStringLiteral("写完年终总结"), role, "2026-12-01", "2026-12-31");
        Seed::row("fftype", {{"fftype", QStringLiteral("方法")}});
    }
    void cleanup()
    {
        // Windows close before the fixture is released, so none of them outlives it.
        GoalSeed::closeWindows();
        Windows::closeAll();
        f.reset();
    }

    void dialogChangeReachesTheWindow_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<bool>("hubHeard");
        const QList<std::pair<const char*, Change>> changes{
            {"role added", Change::RoleAdded},
            {"role renamed", Change::RoleRenamed},
            {"goal added", Change::GoalAdded},
            {"goal saved", Change::GoalSaved},
            {"long-term goal added", Change::LongTermGoalAdded},
            {"task added from the goal editor", Change::TaskAddedFromGoalEditor},
            {"notes linked to the goal", Change::NotesLinked},
            {"note added from the goal editor", Change::NoteAddedFromGoalEditor},
            {"note added", Change::NoteAdded},
            {"note saved", Change::NoteSaved},
            {"category added", Change::CategoryAdded},
        };
        // Two rows per change, 22 in all: "role added" expects the name to appear, "role added,
        // hub silent" expects it not to.
        for (const auto& [name, change] : changes) {
            QTest::addRow("%s", name) << change << true;
            QTest::addRow("%s, hub silent", name) << change << false;
        }
    }
    void dialogChangeReachesTheWindow()
    {
        QFETCH(Change, change);
        QFETCH(bool, hubHeard);
        std::function<void()> act;
        QTreeWidget* list = prepare(change, act);
        // Without this check a name listed from the start would pass the heard rows with no
        // refresh at all.
        QVERIFY(!titles(list).contains(QStringLiteral("家庭")));
        {
            // A null pointer makes the blocker do nothing. Otherwise the hub is muted only while
            // the edit runs, after the window has been set up; signals emitted meanwhile are
            // dropped, not queued.
            const QSignalBlocker silent(hubHeard ? nullptr : &hub());
            act();
        }
        // Works in both directions: a missing name fails a heard row, and a name that turns up
        // fails a silent one.
        QCOMPARE(titles(list).contains(QStringLiteral("家庭")), hubHeard);
    }
};

QUORVEL_TEST(TestHubRefresh)
#include "tst_hubrefresh.moc"
