// The program ends cleanly after a reminder played its sound, and not while a task card holds text
// typed for a task deleted elsewhere: this test executable is started again as "ending_program",
// with the real sound and tray, lets a reminder fire on the main frame, or types on a card whose
// task then goes, and ends the way the program does (closing the frame on a desktop without a tray,
// which the offscreen platform is), then leaves main() as quorvel_time does.
#include "support/Fixture.h"
#include "support/TestRegistry.h"

#include "platform/Db.h"
#include "platform/Ini.h"
#include "platform/Tray.h"
#include "shell/MDIfrm.h"
#include "shell/ReminderService.h"
#include "today/Frmts2.h"
#include "ui/AppState.h"

#include <QApplication>
#include <QClipboard>
#include <QPointer>
#include <QProcess>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <cstdio>

namespace {

const char* const kChildVariable = "QUORVEL_ENDING_PROGRAM";

class EndingProgram : public QObject
{
    Q_OBJECT
private slots:
    void run()
    {
        if (qEnvironmentVariableIsEmpty(kChildVariable))
            return; // only as the child of endsCleanlyAfterASound
        const QDate today(2026, 12, 13);
        Fixture f(QDateTime(today, QTime(9, 0)));
        Sound::install(nullptr);
        Tray::install(nullptr);
        resetAppState(f.folder());
        ReminderService::instance().forget();
        WriteIni(QStringLiteral("option"), QStringLiteral("presentation"), f.file(QStringLiteral("comm.ini")),
                 QStringLiteral("1"));
        const qint64 task = Db::insert(
            QStringLiteral(
                "insert into renwu (title, grop, today, intime) values ('提醒', 5, ?, '09:00:01')"),
            {Db::dateText(today)});
        MDIfrm* frame = MDIfrm::open();
        // The icon is held as the sound is, whether or not this desktop shows it.
        Tray::instance().show(MDIfrm::programIcon(), QStringLiteral("Quorvel时间管理软件"), nullptr);
        if (qgetenv(kChildVariable) == "card") {
            QPointer<Frmts2> card = Frmts2::open(task);
            QTest::keyClicks(card->RichTextBox1, QStringLiteral("typed"));
            Db::exec(QStringLiteral("delete from renwu where id = ?"), {task});
            f.messages().answers = {MessageBox::Yes}; // save: the task is gone
            QTimer::singleShot(2500, frame, [frame] { frame->close(); });
            // Still running: the card holds its text; dropped once confirmed, the program ends.
            QTimer::singleShot(4000, frame, [frame, card, &f] {
                std::printf("CARD %s, CLIPBOARD %s\n",
                            card ? qPrintable(card->RichTextBox1->toPlainText()) : "gone",
                            qPrintable(QGuiApplication::clipboard()->text()));
                std::fflush(stdout);
                f.messages().answers = {MessageBox::No, MessageBox::Ok};
                frame->close();
            });
        } else {
            f.setNow(QDateTime(today, QTime(9, 0, 1)));
            QTimer::singleShot(2500, frame, [frame] { frame->close(); });
        }
        QTimer::singleShot(30000, qApp, [] {
            std::printf("NOT ENDED\n");
            QCoreApplication::exit(3);
        });
        const int code = QCoreApplication::exec();
        std::printf("ENDED %d\n", code);
        std::fflush(stdout);
    }
};

const bool childRegistered = [] {
    TestRegistry::all()["ending_program"] = [] { return std::unique_ptr<QObject>(new EndingProgram); };
    return true;
}();

} // namespace

class TestEnding : public QObject
{
    Q_OBJECT
private slots:
    void endsCleanly_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QByteArray>("said"); // before the end, by the child
        QTest::newRow("after a sound") << "sound" << QByteArray();
        QTest::newRow("after a card's text kept for a deleted task")
            << "card" << QByteArray("CARD typed, CLIPBOARD typed\n");
    }
    void endsCleanly()
    {
        QFETCH(QString, way);
        QFETCH(QByteArray, said);
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kChildVariable), way);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        program.setProcessEnvironment(env);
        program.start(QCoreApplication::applicationFilePath(), {QStringLiteral("ending_program")});
        QVERIFY(program.waitForFinished(60000));
        const QByteArray out = program.readAllStandardOutput();
        QVERIFY2(out.contains(said + "ENDED 0\n"), out.constData());
        QVERIFY2(program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0,
                 qPrintable(QStringLiteral("exit code %1\n%2")
                                .arg(program.exitCode())
                                .arg(QString::fromLocal8Bit(program.readAllStandardError()))));
    }
};

QUORVEL_TEST(TestEnding)
#include "tst_ending.moc"
