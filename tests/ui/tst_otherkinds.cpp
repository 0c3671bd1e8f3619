// What another program writes into the file reaches every window of this one that shows it: each
// table it may write is announced as the hub signal those windows follow; goods, shown by no window
// here, as nothing.
#include "support/OtherProgramFixture.h"
#include "support/TestRegistry.h"

#include "ui/OtherWrites.h"
#include "ui/RefreshHub.h"

#include <QTest>

// Each row names one table. The test writes a row into it through the fixture's other program,
// lets OtherWrites look for the change, and compares the hub signals heard with those expected.
class TestOtherKinds : public QObject
{
    Q_OBJECT
    std::unique_ptr<OtherProgramFixture> f;

private slots:
    // Qt Test runs init() and cleanup() around each data row, so every table is written in a
    // fixture of its own.
    void init() { f = std::make_unique<OtherProgramFixture>(); }
    void cleanup() { f.reset(); }

    void announced_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("expected");
        // Roles, goals and long-term goals share one signal, whose kind must be Elsewhere.
        const QStringList plans{"goals: Elsewhere"};
        const QStringList notes{"notes: Elsewhere"};
        QTest::newRow("a task") << "renwu" << QStringList{"tasks"};
        QTest::newRow("a repeated task") << "rerenwu" << QStringList{"tasks"};
        QTest::newRow("a task category") << "rwtype" << QStringList{"categories"};
        QTest::newRow("a role") << "juese" << plans;
        QTest::newRow("a goal") << "mubiao" << plans;
        QTest::newRow("a long-term goal") << "lmubiao" << plans;
        QTest::newRow("a note") << "fangfa" << notes;
        QTest::newRow("a note category") << "fftype" << notes;
        QTest::newRow("a note linked to a goal") << "file2mubiao" << notes;
        QTest::newRow("a money record") << "shouzhi" << QStringList{"money"};
        QTest::newRow("a contact") << "renji" << QStringList{"contacts"};
        QTest::newRow("a journal guide") << "tiwen" << QStringList{"journal"};
        QTest::newRow("a journal answer") << "huida" << QStringList{"journal"};
        // (Goods themselves share their slot of the change board with the journal's guides.)
        QTest::newRow("goods categories: not shown here") << "splb" << QStringList{};
    }
    void announced()
    {
        QFETCH(QString, table);
        QFETCH(QStringList, expected);
        QStringList heard;
        // Context of the connections below. It is declared after the list, so it is destroyed
        // first and takes the connections with it; no later hub signal can reach a list that is
        // gone.
        QObject listener;
        RefreshHub& h = hub();
        connect(&h, &RefreshHub::tasksChanged, &listener, [&] { heard << "tasks"; });
        connect(&h, &RefreshHub::categoriesChanged, &listener, [&] { heard << "categories"; });
        connect(&h, &RefreshHub::goalsChanged, &listener, [&](const GoalChange& c) {
            // The kind goes into the recorded text, so a goals signal of another kind does not
            // satisfy a row.
            heard << (c.kind == GoalChange::Elsewhere ? "goals: Elsewhere" : "goals");
        });
        connect(&h, &RefreshHub::rolesChanged, &listener, [&] { heard << "roles"; });
        connect(&h, &RefreshHub::notesChanged, &listener, [&](const NoteChange& c) {
            heard << (c.kind == NoteChange::Elsewhere ? "notes: Elsewhere" : "notes");
        });
        connect(&h, &RefreshHub::journalChanged, &listener, [&] { heard << "journal"; });
        connect(&h, &RefreshHub::contactsChanged, &listener, [&] { heard << "contacts"; });
        connect(&h, &RefreshHub::moneyChanged, &listener, [&] { heard << "money"; });
        // No row expects finance, stock or roles; they are recorded so that the goods row notices
        // them.
        connect(&h, &RefreshHub::financeChanged, &listener, [&] { heard << "finance"; });
        connect(&h, &RefreshHub::stockChanged, &listener, [&] { heard << "stock"; });

        // Naming no columns lets one statement serve every table.
        QCOMPARE(f->other().exec(QStringLiteral("insert into %1 default values").arg(table)), QString());
        // Must follow both the connections and the write. No event loop runs before the list is
        // read, so the signals have to arrive during this call.
        QVERIFY(OtherWrites::check());
        // Tables sharing a slot of the change board announce each other's signals too.
        for (const QString& signal : expected)
            QVERIFY2(heard.contains(signal), qPrintable(heard.join(", ")));
        // The loop above checks nothing for an empty list, so here silence is demanded outright;
        // other rows tolerate extra signals.
        if (expected.isEmpty())
            QCOMPARE(heard, QStringList());
    }
};

QUORVEL_TEST(TestOtherKinds)
#include "tst_otherkinds.moc"
