/*
 * Runs each program's start against the fixture's folder while that folder is unwritable, one data
 * row per program, then checks the result, the messages shown and the database bytes against a
 * copy read beforehand.
 */
#include "support/Fixture.h"
#include "support/TestRegistry.h"
#include "support/UnwritableFolder.h"

#include "platform/Db.h"
#include "platform/Seams.h"
#include "platform/SingleInstance.h"
#include "shell/Startup.h"
#include "stock/StockStartup.h"

#include <QFile>
#include <QTest>
#include <functional>

using Start = std::function<bool()>;
// QTest keeps column values as QVariant, so QFETCH can hand over a std::function only once its
// type is declared.
Q_DECLARE_METATYPE(Start)

// Either program started in a folder it cannot write says so and ends, and leaves its database
// as it was: the database is never called another program's file.
class TestUnwritableFolder : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;

    static QByteArray bytesOf(const QString& file)
    {
        QFile in(file);
        // A file that cannot be opened reads as empty, so one missing both before and after
        // compares equal.
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

private slots:
    void init() { f = std::make_unique<Fixture>(); }
    void cleanup() { f.reset(); }

    void startInAnUnwritableFolder_data()
    {
        QTest::addColumn<Start>("start");
        QTest::newRow("quorvel_time") << Start([] { return Startup::begin() != nullptr; });
        QTest::newRow("quorvel_stock") << Start([] { return StockStartup::openDatabase(); });
    }
    void startInAnUnwritableFolder()
    {
        QFETCH(Start, start);
        // With no database open beforehand, Db::isOpen() below reports on start() alone.
        Db::close();
        const QString database = f->file(QStringLiteral("mylive.jxq"));
        const QByteArray before = bytesOf(database);
        bool started = true;
        {
            // Lives only for this block, so the checks run after its destructor.
            UnwritableFolder folder(f->folder());
            if (!folder.ready())
                QSKIP("root cannot take another user's id here");
            started = start();
        }
        QVERIFY(!started);
        QVERIFY(!Db::isOpen());
        QCOMPARE(f->messages().texts(), QStringList{ProgramFolder::notWritableText(f->folder())});
        QCOMPARE(bytesOf(database), before);
    }
};

QUORVEL_TEST(TestUnwritableFolder)
#include "tst_unwritablefolder.moc"
