#include "support/Fixture.h"
#include "support/TestRegistry.h"

#include "platform/Db.h"
#include "platform/SingleInstance.h"
#include "shell/Startup.h"
#include "ui/AppState.h"

#include <QDir>
#include <QTest>

class TestStartup : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;

private slots:
    void init() { f = std::make_unique<Fixture>(); }
    void cleanup() { f.reset(); }

    void firstStartSetsStartValues()
    {
        appState().TaskCardMode = 2;
        appState().PopupCounter = 40;
        appState().NetUserName = QStringLiteral("x");
        auto lock = Startup::begin();
        QVERIFY(lock);
        QCOMPARE(appState().TaskCardMode, qint16(0));
        QCOMPARE(appState().PopupCounter, 0);
        QVERIFY(appState().NetUserName.isEmpty());
        QCOMPARE(appState().ConnString, f->file(QStringLiteral("mylive.jxq")));
        QVERIFY(Db::isOpen());
        QVERIFY(f->messages().shown.isEmpty());
    }

    void secondCopyShowsMessageAndEnds()
    {
        // Another copy holds the program folder's lock.
        SingleInstance running(f->folder(), QStringLiteral(".quorvel_time.lock"));
        QVERIFY(running.tryLock());
        Db::close();
        auto lock = Startup::begin();
        QVERIFY(!lock);
        QCOMPARE(f->messages().texts(), QStringList{QStringLiteral("程序已经在运行")});
        QVERIFY(!Db::isOpen()); // nothing opened, nothing written
    }

    void folderWithBlanksAndChinese()
    {
        const QString odd = f->file(QStringLiteral("我的 程序"));
        QDir().mkpath(odd);
        QFile::copy(f->file(QStringLiteral("mylive.jxq")), odd + QStringLiteral("/mylive.jxq"));
        Db::close();
        ProgramFolder::setPath(odd);
        auto lock = Startup::begin();
        QVERIFY(lock);
        QCOMPARE(appState().ConnString, odd + QStringLiteral("/mylive.jxq"));
        QCOMPARE(Db::path(), appState().ConnString);
    }
};

QUORVEL_TEST(TestStartup)
#include "tst_startup.moc"
