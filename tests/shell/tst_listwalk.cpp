#include "ShellHarness.h"
#include "support/TestRegistry.h"
#include "walk/Walker.h"

#include <QTest>

// Every record window walked through random steps (the engine and the oracle in
// walk/Walker.cpp, each module's windows in walk/<module>.cpp): three rows per
// window, each on its own seed.
class TestListWalk : public QObject
{
    Q_OBJECT
    std::unique_ptr<ShellHarness> h;

private slots:
    void init() { h = std::make_unique<ShellHarness>(); }
    void cleanup() { h.reset(); }

    void walk_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<quint32>("base");
        const quint32 base = qEnvironmentVariableIsSet("QUORVEL_WALK_SEED")
                                 ? quint32(qEnvironmentVariableIntValue("QUORVEL_WALK_SEED"))
                                 : quint32(20261214);
        const QList<Walk::Entry>& entries = Walk::entries();
        for (int i = 0; i < entries.size(); ++i) {
            for (quint32 s = 0; s < 3; ++s)
                QTest::newRow(
                    QStringLiteral("%1 #%2").arg(QString::fromUtf8(entries[i].name)).arg(s).toUtf8())
                    << i << base + s * 7919 + quint32(i) << base;
        }
    }

    void walk()
    {
        QFETCH(int, entry);
        QFETCH(quint32, seed);
        QFETCH(quint32, base);
        const QString broken = Walk::walk(Walk::entries()[entry], seed, base, *h);
        if (!broken.isEmpty())
            QFAIL(qPrintable(broken));
    }
};

QUORVEL_TEST(TestListWalk)
#include "tst_listwalk.moc"
