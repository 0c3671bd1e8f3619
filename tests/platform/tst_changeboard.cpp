// Which tables the other program's commits touched, as the program's look at the file tells it.
#include "support/OtherProgram.h"
#include "support/TestRegistry.h"

#include "platform/ChangeBoard.h"
#include "platform/Db.h"

#include <QDir>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

namespace {

// The tests write to a temporary database both from this process and through OtherProgram writers,
// then check what Db::changesElsewhere() answers. For looks(), init() builds a new file per row, a
// first look sets the baseline, the case's function writes, and the next look is compared with the
// case's expectation. The remaining test sets up by hand a count that runs ahead of its commit.
// Everything meets in m_file, the path that Db, the board and both writers share.
const char* const kTables[] = {"shouzhi", "zhanghao", "renji", "spkc"};

struct Programs
{
    OtherProgram& announcing;
    OtherProgram& silent;
};

// What a look should say: nothing, these tables (and none of the others), or anything.
struct Expected
{
    // Only Tables makes looks() read the list below; the other two kinds leave it empty.
    enum Kind { Nothing, Tables, Anything } kind;
    QStringList tables;
};

struct Case
{
    // Serves as the row's tag and, through init(), as the database's file name, so it must be
    // unique and hold no character a file name cannot.
    const char* name;
    std::function<void(Programs&)> act;
    Expected expected;
};

void run(const OtherProgram& p, const QString& sql)
{
    // A failing QVERIFY2 returns from run() alone: the test is marked failed, but the case goes on
    // with its next statement.
    const QString error = p.exec(sql);
    QVERIFY2(error.isEmpty(), qPrintable(sql + QStringLiteral(": ") + error));
}

// Writes through this process's own Db connection, so a look must not report it as a change
// elsewhere.
void runOwn(const QString& sql)
{
    Db::exec(sql);
}

} // namespace

class TestChangeBoard : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_file;

private slots:
    void initTestCase()
    {
        // The tables a case names must not share a slot, or a look could not tell them apart.
        QSet<int> taken;
        // Equal slots collapse in the set: two tables sharing one would leave 3 entries against
        // the 4 names.
        for (const char* t : kTables)
            taken << ChangeBoard::slot(t);
        QCOMPARE(taken.size(), int(std::size(kTables)));
        QCOMPARE(ChangeBoard::slot("ShouZhi"), ChangeBoard::slot("shouzhi"));
    }

    void init()
    {
        // The folder lasts for the whole class, so the tag keeps the files apart. A test without
        // rows has no tag and gets ".jxq"; a second such test would get the same path.
        m_file = QDir(m_dir.path()).filePath(QStringLiteral("%1.jxq").arg(QTest::currentDataTag()));
        Db::open(m_file);
        // The seeded rows matter: an update or delete that meets no row changes nothing, so the
        // cases on zhanghao and spkc need something to act on.
        Db::runScript(QStringLiteral("create table shouzhi (id integer primary key autoincrement, je real);"
                                     "create table zhanghao (id integer primary key autoincrement, ye real);"
                                     "create table renji (id integer primary key autoincrement, xm text);"
                                     "create table spkc (id integer primary key autoincrement, spmc text);"
                                     "insert into spkc (spmc) values ('a'), ('b');"
                                     "insert into zhanghao (ye) values (1)"));
    }

    void cleanup()
    {
        Db::close();
        ChangeBoard::discard(m_file);
    }

    void looks_data()
    {
        QTest::addColumn<int>("index");
        // Rows carry just an index into cases(), which looks() uses to fetch the same entry again.
        for (int i = 0; i < int(cases().size()); ++i)
            QTest::newRow(cases()[std::size_t(i)].name) << i;
    }

    void looks()
    {
        QFETCH(int, index);
        const Case& c = cases()[std::size_t(index)];
        OtherProgram announcing(m_file);
        OtherProgram silent(m_file, OtherProgram::Silent);
        Programs programs{announcing, silent};
        // This has to be empty already, since up to here the statements came from init() through
        // Db itself.
        QVERIFY(!Db::changesElsewhere().any()); // takes note of where the file stands

        c.act(programs);

        // One look covers whatever the case committed, whether that was one transaction or
        // several.
        const Db::Changes changes = Db::changesElsewhere();
        switch (c.expected.kind) {
        case Expected::Nothing:
            QVERIFY(!changes.any());
            break;
        case Expected::Anything:
            QVERIFY(changes.isAnything());
            break;
        case Expected::Tables:
            QVERIFY(changes.any());
            // Falling back to "anything" fails here, even if the listed tables did change.
            QVERIFY(!changes.isAnything());
            // Checked both ways: with only shouzhi expected, touches() must be true for it and
            // false for zhanghao, renji and spkc.
            for (const char* t : kTables)
                QVERIFY2(changes.touches(t) == c.expected.tables.contains(QLatin1String(t)), t);
            break;
        }
        QVERIFY2(!Db::changesElsewhere().any(), "a second look finds nothing new");
    }

    // A writer counts just before its commit lands, so a look may read a count whose commit it does
    // not see yet; that commit is told at the next look, even beside another one.
    void countReadBeforeItsCommitIsToldAgain()
    {
        OtherProgram announcing(m_file);
        OtherProgram landing(m_file, OtherProgram::Silent);
        QVERIFY(!Db::changesElsewhere().any());
        // Raises renji's count while the file holds no such commit yet.
        ChangeBoard::of(m_file)->bump(ChangeBoard::slot("renji")); // renji's commit on its way
        // A real commit gives the look a changed file, at which point it also reads renji's early
        // count.
        run(announcing, QStringLiteral("insert into shouzhi (je) values (1)"));
        QVERIFY(Db::changesElsewhere().touches("renji"));

        // The silent writer is used because renji was already counted above; an announced insert
        // would count it again and hide what is being tested.
        run(landing, QStringLiteral("insert into renji (xm) values ('x')")); // it lands
        run(announcing, QStringLiteral("insert into spkc (spmc) values ('c')"));
        const Db::Changes changes = Db::changesElsewhere();
        // A commit that was counted early is still accounted for, so the look must not fall back
        // to "anything". Whether shouzhi is told again is left open.
        QVERIFY(!changes.isAnything());
        QVERIFY(changes.touches("renji"));
        QVERIFY(changes.touches("spkc"));
        QVERIFY(!changes.touches("zhanghao"));
    }

private:
    // Built once on first use, so looks_data() and looks() see the same order and the reference
    // held during a case stays valid.
    static const std::vector<Case>& cases()
    {
        using E = Expected;
        static const std::vector<Case> all = {
            {"money record elsewhere",
             [](Programs& p) { run(p.announcing, QStringLiteral("insert into shouzhi (je) values (1)")); },
             {E::Tables, {"shouzhi"}}},
            {"posting of two tables in one transaction",
             [](Programs& p) {
                 run(p.announcing, QStringLiteral("begin"));
                 run(p.announcing, QStringLiteral("insert into shouzhi (je) values (1)"));
                 run(p.announcing, QStringLiteral("update zhanghao set ye = ye + 1"));
                 run(p.announcing, QStringLiteral("commit"));
             },
             {E::Tables, {"shouzhi", "zhanghao"}}},
            {"own commits",
             [](Programs&) {
                 // Covers a commit by a single statement and one by a transaction; the unfiltered
                 // delete must not lead to "anything" when it is our own.
                 runOwn(QStringLiteral("insert into renji (xm) values ('a')"));
                 Db::Transaction tx;
                 runOwn(QStringLiteral("insert into shouzhi (je) values (2)"));
                 runOwn(QStringLiteral("delete from spkc"));
                 tx.commit();
             },
             {E::Nothing, {}}},
            {"own commit between two of the other program",
             [](Programs& p) {
                 run(p.announcing, QStringLiteral("insert into shouzhi (je) values (1)"));
                 // Our commit must neither put renji in the answer nor hide the shouzhi changes on
                 // either side of it.
                 runOwn(QStringLiteral("insert into renji (xm) values ('a')"));
                 run(p.announcing, QStringLiteral("update shouzhi set je = 2"));
             },
             {E::Tables, {"shouzhi"}}},
            {"writer that does not announce",
             [](Programs& p) { run(p.silent, QStringLiteral("insert into renji (xm) values ('a')")); },
             {E::Anything, {}}},
            {"table emptied on its own",
             [](Programs& p) { run(p.announcing, QStringLiteral("delete from spkc")); },
             {E::Anything, {}}},
            {"table emptied beside another change",
             [](Programs& p) {
                 // Naming renji alone would hide that spkc was emptied in the same commit, so the
                 // whole answer has to widen to "anything".
                 run(p.announcing, QStringLiteral("begin"));
                 run(p.announcing, QStringLiteral("delete from spkc"));
                 run(p.announcing, QStringLiteral("insert into renji (xm) values ('a')"));
                 run(p.announcing, QStringLiteral("commit"));
             },
             {E::Anything, {}}},
            {"rolled back",
             [](Programs& p) {
                 run(p.announcing, QStringLiteral("begin"));
                 run(p.announcing, QStringLiteral("insert into shouzhi (je) values (1)"));
                 run(p.announcing, QStringLiteral("rollback"));
             },
             {E::Nothing, {}}},
            {"rolled back, then a contact",
             [](Programs& p) {
                 // The table noted in the undone transaction must not be carried into the next
                 // commit, which touches renji only.
                 run(p.announcing, QStringLiteral("begin"));
                 run(p.announcing, QStringLiteral("insert into shouzhi (je) values (1)"));
                 run(p.announcing, QStringLiteral("rollback"));
                 run(p.announcing, QStringLiteral("insert into renji (xm) values ('a')"));
             },
             {E::Tables, {"renji"}}},
            {"writes that change nothing, then goods",
             [](Programs& p) {
                 // Three ways to leave the data as it was: an empty write transaction, an update
                 // that matches no row, and a plain read. Only the last update changes a row, the
                 // seeded spkc row with id 1.
                 run(p.announcing, QStringLiteral("begin immediate"));
                 run(p.announcing, QStringLiteral("commit"));
                 run(p.announcing, QStringLiteral("update shouzhi set je = 1 where id = -1"));
                 run(p.announcing, QStringLiteral("select count(*) from renji"));
                 run(p.announcing, QStringLiteral("update spkc set spmc = 'c' where id = 1"));
             },
             {E::Tables, {"spkc"}}},
        };
        return all;
    }
};

QUORVEL_TEST(TestChangeBoard)
#include "tst_changeboard.moc"
