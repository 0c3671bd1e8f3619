// The keys of a choice box go on from the entry it shows, also after the dialog followed a change
// made elsewhere and read its entries again: the open list's current entry is the one shown.
#include "TaskEditSupport.h"
#include "support/OtherProgram.h"
#include "support/OtherProgramFixture.h"
#include "support/TestRegistry.h"

#include "platform/Db.h"
#include "taskedit/Dlogmodrw.h"
#include "ui/OtherWrites.h"
#include "ui/Windows.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace TaskEditSupport;

class TestKeysAfterRefill : public QObject
{
    Q_OBJECT
    std::unique_ptr<OtherProgramFixture> f;

private slots:
    void init() { f = std::make_unique<OtherProgramFixture>(); }
    void cleanup()
    {
        Windows::closeAll();
        runDeferredDeletes();
        f.reset();
    }

    // 修改任务 shows role rA of rA, rB, rC; the role box is opened by a click; elsewhere the task is
    // given a goal or the role renamed, and the dialog follows; Down and Return pick the role after
    // the one shown; saved, the task has that role.
    void roleListGoesOnFromTheRoleShown_data()
    {
        QTest::addColumn<QString>("elsewhere"); // what the other program changes while the list is open
        QTest::newRow("nothing") << QString();
        QTest::newRow("the task given a goal") << QStringLiteral("goal");
        QTest::newRow("the role shown renamed") << QStringLiteral("rename");
    }
    void roleListGoesOnFromTheRoleShown()
    {
        QFETCH(QString, elsewhere);
        const qint64 rA = addRole(QStringLiteral("rA"));
        const qint64 rB = addRole(QStringLiteral("rB"));
        addRole(QStringLiteral("rC"));
        const qint64 gA = addGoal(QStringLiteral("gA"), rA, 0);
        const qint64 id = addTask(
            columns({{"title", "任务"}, {"grop", 5}, {"rwtype", "其他"}, {"juese", rA}, {"mubiao", 0}}));
        QPointer<Dlogmodrw> d = Dlogmodrw::open(id);
        QVERIFY(d && d->isVisible());
        QCOMPARE(d->Combo5->currentText(), QStringLiteral("rA"));
        OtherWrites::check(); // where the file stands now: the setup is no news
        QTest::mouseClick(d->Combo5, Qt::LeftButton);
        QAbstractItemView* list = d->Combo5->view();
        QTRY_VERIFY(list->isVisible());
        if (!elsewhere.isEmpty()) { // the dialog follows while the list is open
            QCOMPARE(
                elsewhere == QStringLiteral("goal")
                    ? f->other().exec(QStringLiteral("update renwu set mubiao = ? where id = ?"), {gA, id})
                    : f->other().exec(QStringLiteral("update juese set name = 'rA2' where id = ?"), {rA}),
                QString());
            QVERIFY(OtherWrites::check());
            QCOMPARE(d->Combo5->currentText(),
                     elsewhere == QStringLiteral("goal") ? QStringLiteral("rA") : QStringLiteral("rA2"));
        }
        QCOMPARE(list->currentIndex().row(), d->Combo5->currentIndex());
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
        QTRY_VERIFY(!list->isVisible());
        QCOMPARE(d->Combo5->currentText(), QStringLiteral("rB"));
        d->OKButton->click();
        QCOMPARE(f->messages().texts(), QStringList{});
        QCOMPARE(Db::integer(taskRow(id).value(QStringLiteral("juese"))), rB);
    }
};

QUORVEL_TEST(TestKeysAfterRefill)
#include "tst_keysafterrefill.moc"
