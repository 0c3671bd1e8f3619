// A manager opened with exec() keeps following what the other program (or the sqlite3 shell) writes:
// its own list and the finance window behind it come up to date while it is open. A message box or
// a menu over it holds the look back until it closes, and a look never runs inside another.
#include "FinanceSeed.h"
#include "support/OtherProgram.h"
#include "support/OtherProgramFixture.h"
#include "support/TestRegistry.h"

#include "finance/DlogAddYS.h"
#include "finance/Dlogszlb.h"
#include "finance/Dlogzhlb.h"
#include "finance/Dlogzhuanzhang.h"
#include "platform/Db.h"
#include "platform/Seams.h"
#include "ui/OtherWrites.h"

#include <QApplication>
#include <QEventLoop>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

using namespace Finance;
using namespace FinanceSeed;

namespace {

// Runs `opener` inside an event loop standing for the program's main loop; `inside` runs once the
// dialog it opened with exec() waits, and closes nothing itself.
void runModal(const std::function<void()>& opener, const std::function<void(QDialog*)>& inside)
{
    QEventLoop main;
    QTimer::singleShot(0, &main, [&] {
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog) {
                inside(dialog);
                dialog->reject();
            }
        });
        opener();
        main.quit();
    });
    main.exec();
}

// Runs `waiting` while a real message box (or menu) waits over everything, then closes it.
void whileOver(QWidget* box, const std::function<void()>& waiting, const std::function<void()>& close)
{
    QTimer::singleShot(0, box, [waiting, close] {
        waiting();
        close();
    });
}

} // namespace

class TestModalFollow : public QObject
{
    Q_OBJECT
    std::unique_ptr<OtherProgramFixture> f;

private slots:
    void init() { f = std::make_unique<OtherProgramFixture>(); }
    void cleanup() { f.reset(); }

    // Each manager the finance window opens with exec(): the other program adds an income category
    // and a record of it; the dialog's list shows the category, the income list behind shows the
    // record, both while the dialog is open.
    void managersFollowWhileOpen_data()
    {
        QTest::addColumn<QString>("opened");
        QTest::addColumn<int>("writer");
        QTest::addColumn<QString>("added");
        QTest::newRow("收入类别管理") << "Dlogszlb" << int(OtherProgram::Announcing)
                                      << "insert into shouzhitype (typename, shouzhi) values ('奖金', 0)";
        QTest::newRow("管理帐号类别") << "Dlogzhlb" << int(OtherProgram::Announcing)
                                      << "insert into zhanghaotype (typename) values ('奖金')";
        QTest::newRow("添加预算") << "DlogAddYS" << int(OtherProgram::Announcing)
                                  << "insert into shouzhitype (typename, shouzhi) values ('奖金', 0)";
        QTest::newRow("sqlite3 shell") << "Dlogszlb" << int(OtherProgram::Silent)
                                       << "insert into shouzhitype (typename, shouzhi) values ('奖金', 0)";
    }
    void managersFollowWhileOpen()
    {
        QFETCH(QString, opened);
        QFETCH(int, writer);
        QFETCH(QString, added);
        account(QStringLiteral("现金"), 10000);
        record(Income, QStringLiteral("现金"), 500);
        Frmcw* w = openWindow();
        w->SSTab1->setCurrentIndex(Frmcw::IncomeTab);
        OtherProgram other(f->database(), OtherProgram::Announces(writer));
        const std::map<QString, std::function<void()>> openers = {
            {"Dlogszlb", [w] { w->Command8_Click(); }},
            {"Dlogzhlb", [w] { w->Command7_Click(); }},
            {"DlogAddYS", [w] { w->Command19_Click(); }},
        };
        bool told = false;
        QStringList listed;
        QStringList behind;
        runModal(openers.at(opened), [&](QDialog* dialog) {
            QCOMPARE(dialog->objectName(), opened);
            QCOMPARE(other.exec(added), QString());
            QCOMPARE(
                other.exec(QStringLiteral("insert into shouzhi (yuanyin, shouzhi, zhanghao, leixing, moneys, "
                                          "addtime) values ('奖', 0, '现金', '工资', 7, '2026-12-13')")),
                QString());
            told = OtherWrites::check();
            listed = column(dialog->findChild<QTreeWidget*>(QStringLiteral("ListView1")), 1);
            behind = column(w->ListView2, 1);
        });
        QVERIFY(told);
        QVERIFY2(listed.contains(QStringLiteral("奖金")), qPrintable(listed.join(',')));
        QCOMPARE(behind, (QStringList{"奖", "工资"}));
    }

    // 转帐管理 while open: an account added and the shown one renamed elsewhere show, the box goes on
    // showing the same account by its id, and a transfer written elsewhere joins the month's list.
    void transferDialogFollowsWhileOpen()
    {
        const qint64 cash = account(QStringLiteral("现金"), 10000);
        account(QStringLiteral("银行"), 0);
        Frmcw* w = openWindow();
        OtherProgram other(f->database());
        QStringList outAccounts;
        QString shownOut;
        qint64 shownOutId = 0;
        QStringList transfers;
        runModal(
            [w] { w->Command17_Click(); },
            [&](QDialog* dialog) {
                auto* d = qobject_cast<Dlogzhuanzhang*>(dialog);
                QVERIFY(d);
                QCOMPARE(d->Combo1->currentText(), QStringLiteral("现金"));
                QCOMPARE(other.exec(QStringLiteral("insert into zhanghao (zhname, leixing, moneys, addtime) "
                                                   "values ('钱包', '现金', 5, '2026-12-01')")),
                         QString());
                QCOMPARE(
                    other.exec(QStringLiteral("update zhanghao set zhname = '零钱' where id = ?"), {cash}),
                    QString());
                QCOMPARE(other.exec(
                             QStringLiteral(
                                 "insert into shouzhi (yuanyin, shouzhi, zhanghao, leixing, moneys, addtime) "
                                 "values ('转帐支出', 3, '银行', '', -1, ?)"),
                             {Db::dateValue(Clock::today())}),
                         QString());
                QVERIFY(OtherWrites::check());
                for (int i = 0; i < d->Combo1->count(); ++i)
                    outAccounts << d->Combo1->itemText(i);
                shownOut = d->Combo1->currentText();
                shownOutId = d->Combo1->currentData().toLongLong();
                transfers = column(d->ListView1, 2);
            });
        QCOMPARE(outAccounts, (QStringList{"零钱", "银行", "钱包"}));
        QCOMPARE(shownOut, QStringLiteral("零钱"));
        QCOMPARE(shownOutId, cash);
        QCOMPARE(transfers, QStringList{"银行"});
    }

    // Over the open manager, a message box or a menu waits: no look until it closes; then the next
    // one announces what was written meanwhile.
    void noLookWhileABoxOrMenuWaits_data()
    {
        QTest::addColumn<bool>("menu");
        QTest::newRow("message box") << false;
        QTest::newRow("menu") << true;
    }
    void noLookWhileABoxOrMenuWaits()
    {
        QFETCH(bool, menu);
        Frmcw* w = openWindow();
        w->SSTab1->setCurrentIndex(Frmcw::IncomeTab);
        OtherProgram other(f->database());
        bool toldWhileWaiting = true;
        bool toldAfter = false;
        QStringList listedWhileWaiting;
        QStringList listedAfter;
        runModal([w] { w->Command8_Click(); },
                 [&](QDialog* dialog) {
                     auto* list = dialog->findChild<QTreeWidget*>(QStringLiteral("ListView1"));
                     const auto waiting = [&] {
                         QCOMPARE(other.exec(QStringLiteral("insert into shouzhitype (typename, shouzhi) "
                                                            "values ('奖金', 0)")),
                                  QString());
                         toldWhileWaiting = OtherWrites::check();
                         listedWhileWaiting = column(list, 1);
                     };
                     if (menu) {
                         QMenu popup(dialog);
                         popup.addAction(QStringLiteral("复制"));
                         whileOver(&popup, waiting, [&] { popup.close(); });
                         popup.exec(dialog->mapToGlobal(QPoint(10, 10)));
                     } else {
                         QMessageBox box(dialog);
                         box.setText(QStringLiteral("请输入类别名称！"));
                         whileOver(&box, waiting, [&] { box.accept(); });
                         box.exec();
                     }
                     toldAfter = OtherWrites::check();
                     listedAfter = column(list, 1);
                 });
        QVERIFY(!toldWhileWaiting);
        QVERIFY(!listedWhileWaiting.contains(QStringLiteral("奖金")));
        QVERIFY(toldAfter);
        QVERIFY(listedAfter.contains(QStringLiteral("奖金")));
    }

    // A refill started by a look that opens a dialog of its own (a message of a failed read, say)
    // does not look again from inside it.
    void noLookInsideALook()
    {
        OtherProgram other(f->database());
        int looks = 0;
        bool inner = true;
        OtherWrites::setAnnouncement([&](const Db::Changes&) {
            ++looks;
            QCOMPARE(other.exec(QStringLiteral("insert into zhanghaotype (typename) values ('二')")),
                     QString());
            inner = OtherWrites::check();
        });
        QCOMPARE(other.exec(QStringLiteral("insert into zhanghaotype (typename) values ('一')")), QString());
        QVERIFY(OtherWrites::check());
        QCOMPARE(looks, 1);
        QVERIFY(!inner);
        QVERIFY(OtherWrites::check()); // what was written during the look, announced next time
        QCOMPARE(looks, 2);
    }
};

QUORVEL_TEST(TestModalFollow)
#include "tst_modalfollow.moc"
