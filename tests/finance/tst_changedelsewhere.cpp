// 收入管理, 支出管理 and 帐户管理 write only the boxes the user changed: a field the other program
// changed meanwhile (quorvel_stock's 修改 of a purchase moves its record's amount) stays, a box typed
// over such a change refuses the save and shows the stored value, and the value shown before, typed
// back after the refusal, is written. Balances are checked to the cent. A refusal inside a caller's
// transaction leaves it usable.
#include "FinanceSeed.h"
#include "support/ListInput.h"
#include "support/OtherProgram.h"
#include "support/Seed.h"
#include "support/TestRegistry.h"

#include "finance/BudgetStore.h"
#include "finance/Dlogszlb.h"
#include "finance/Dlogzhlb.h"
#include "finance/MoneyFormat.h"
#include "platform/Db.h"
#include "ui/OtherWrites.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <functional>

using namespace Finance;
using namespace FinanceSeed;

namespace {

// What the user types over a box's text.
void type(QLineEdit* box, const QString& text)
{
    box->setText(text);
    box->setModified(true);
}

const QDate kToday(2026, 12, 13);

QString snapshot()
{
    return Seed::snapshot({"zhanghao", "shouzhi", "shouzhitype", "zhanghaotype", "yusuan"});
}

} // namespace

class TestChangedElsewhere : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;

private slots:
    void init() { f = std::make_unique<Fixture>(); }
    void cleanup()
    {
        Windows::closeAll();
        f.reset();
    }

    // A record of 5 yuan on cash (100 yuan before it) is shown; the other program makes it 7 and
    // moves the balance with it.
    void recordChangedByTheOtherProgram_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("amountTyped"); // else the note is typed
        for (const int kind : {int(Income), int(Expense)}) {
            for (const bool amount : {true, false})
                QTest::addRow("%s, %s typed", kind == Income ? "income" : "expense",
                              amount ? "amount" : "note")
                    << kind << amount;
        }
    }

    void recordChangedByTheOtherProgram()
    {
        QFETCH(int, kind);
        QFETCH(bool, amountTyped);
        const qint64 sign = kind == Income ? 1 : -1;
        const qint64 cash = account(QStringLiteral("现金"), 10000);
        FinanceStore::ensureCategory(kind, QStringLiteral("餐饮"));
        const qint64 id = PostingStore::addRecord({0,
                                                   QStringLiteral("午饭"),
                                                   kind,
                                                   QStringLiteral("现金"),
                                                   QStringLiteral("餐饮"),
                                                   500,
                                                   kToday,
                                                   {}});
        Frmcw* w = openWindow();
        w->SSTab1->setCurrentIndex(kind == Income ? Frmcw::IncomeTab : Frmcw::ExpenseTab);
        QTreeWidget* list = kind == Income ? w->ListView2 : w->ListView3;
        QLineEdit* amount = kind == Income ? w->Text6 : w->Text8;
        QPlainTextEdit* note = kind == Income ? w->RichTextBox5 : w->RichTextBox2;
        QPushButton* modify = kind == Income ? w->Command5 : w->Command12;
        ListInput::click(list, QStringLiteral("午饭"));
        QCOMPARE(amount->text(), QStringLiteral("5"));
        OtherProgram other(f->file(QStringLiteral("mylive.jxq")));
        QCOMPARE(other.exec(QStringLiteral("update shouzhi set moneys = 7 where id = ?"), {id}), QString());
        QCOMPARE(other.exec(QStringLiteral("update zhanghao set moneys = moneys + ? where id = ?"),
                            {sign * 2, cash}),
                 QString());
        const QString word = kind == Income ? QStringLiteral("收入") : QStringLiteral("支出");

        if (!amountTyped) {
            note->setPlainText(QStringLiteral("请客"));
            QTest::mouseClick(modify, Qt::LeftButton);
            QVERIFY(f->messages().shown.isEmpty());
            const MoneyRecord saved = *PostingStore::loadRecord(id);
            QCOMPARE(saved.beizhu, QStringLiteral("请客"));
            QCOMPARE(saved.cents, qint64(700));
            QCOMPARE(balance(cash), 10000 + sign * 700);
            QCOMPARE(amount->text(), QStringLiteral("7"));
            return;
        }
        type(amount, QStringLiteral("6"));
        note->setPlainText(QStringLiteral("请客"));
        const QString before = snapshot();
        QTest::mouseClick(modify, Qt::LeftButton);
        QCOMPARE(
            f->messages().texts(),
            QStringList{QStringLiteral("该%1记录在显示之后已经被修改，这次修改没有保存，请核对后再修改！")
                            .arg(word)});
        QCOMPARE(snapshot(), before);
        QCOMPARE(balance(cash), 10000 + sign * 700);
        QCOMPARE(amount->text(), QStringLiteral("7"));
        QCOMPARE(note->toPlainText(), QStringLiteral("请客")); // the rest of what was typed stays
        QCOMPARE(ListInput::highlighted(list), QStringList{"午饭"});
        QCOMPARE(list->topLevelItem(0)->text(4), QStringLiteral("7"));

        // The amount shown first, typed back over the one shown now, is written.
        f->messages().clear();
        type(amount, QStringLiteral("5"));
        QTest::mouseClick(modify, Qt::LeftButton);
        QVERIFY(f->messages().shown.isEmpty());
        const MoneyRecord saved = *PostingStore::loadRecord(id);
        QCOMPARE(saved.cents, qint64(500));
        QCOMPARE(saved.beizhu, QStringLiteral("请客"));
        QCOMPARE(balance(cash), 10000 + sign * 500);
        QCOMPARE(list->topLevelItem(0)->text(4), QStringLiteral("5"));
    }

    // 帐户管理: a name typed over the other program's rename is refused and shows the new name; the
    // name shown first, typed back, is written and said so. A number changed elsewhere stays.
    void accountNameTypedBackAfterARefusal()
    {
        const qint64 a = account(QStringLiteral("a1"), 10000);
        Frmcw* w = openWindow();
        w->SSTab1->setCurrentIndex(Frmcw::AccountTab);
        ListInput::click(w->ListView1, QStringLiteral("a1"));
        OtherProgram other(f->file(QStringLiteral("mylive.jxq")));
        QCOMPARE(
            other.exec(QStringLiteral("update zhanghao set zhname = '另', haoma = '62' where id = ?"), {a}),
            QString());
        type(w->Text1, QStringLiteral("我的"));
        QTest::mouseClick(w->Command2, Qt::LeftButton);
        QCOMPARE(f->messages().last(),
                 QStringLiteral("该帐户在显示之后已经被修改，这次修改没有保存，请核对后再修改！"));
        QCOMPARE(w->Text1->text(), QStringLiteral("另"));
        QCOMPARE(w->Text2->text(), QStringLiteral("62"));
        QCOMPARE(Seed::column("zhanghao", a, "zhname").toString(), QStringLiteral("另"));

        type(w->Text1, QStringLiteral("a1"));
        QTest::mouseClick(w->Command2, Qt::LeftButton);
        QCOMPARE(f->messages().last(), QStringLiteral("修改成功！"));
        QCOMPARE(Seed::column("zhanghao", a, "zhname").toString(), QStringLiteral("a1"));
        QCOMPARE(Seed::column("zhanghao", a, "haoma").toString(), QStringLiteral("62"));
        QCOMPARE(balance(a), qint64(10000));
        QCOMPARE(ListInput::highlighted(w->ListView1), QStringList{"a1"});
    }

    // 帐户管理: a balance typed along with a date typed back over the other program's move, the move
    // then undone unnoticed. The window cannot tell the date from one left alone over a move it missed,
    // so the save is refused; the typed balance is withheld with it, not written on its own.
    void balanceWithheldWithADateTypedBack()
    {
        const qint64 a = account(QStringLiteral("a1"), 10000);
        OtherWrites::check(); // where the file stands
        Frmcw* w = openWindow();
        w->SSTab1->setCurrentIndex(Frmcw::AccountTab);
        ListInput::click(w->ListView1, QStringLiteral("a1"));
        type(w->Text4, QStringLiteral("9.25"));
        w->DTPicker1->setDate(QDate(2026, 11, 13));
        OtherProgram other(f->file(QStringLiteral("mylive.jxq")));
        QCOMPARE(other.exec(QStringLiteral("update zhanghao set addtime = '2026-11-12' where id = ?"), {a}),
                 QString());
        QVERIFY(OtherWrites::check());
        QCOMPARE(w->DTPicker1->date(), QDate(2026, 11, 13)); // the typing stays
        w->DTPicker1->setDate(QDate(2026, 12, 1));           // typed back to what was shown first
        QCOMPARE(other.exec(QStringLiteral("update zhanghao set addtime = '2026-12-01' where id = ?"), {a}),
                 QString());
        const QString before = snapshot();
        QTest::mouseClick(w->Command2, Qt::LeftButton);
        QCOMPARE(
            f->messages().texts(),
            QStringList{QStringLiteral("该帐户在显示之后已经被修改，这次修改没有保存，请核对后再修改！")});
        QCOMPARE(snapshot(), before);
        QCOMPARE(balance(a), qint64(10000));
        QCOMPARE(w->DTPicker1->date(), QDate(2026, 12, 1));
    }

    // 支出管理 on a record of 现金: the user picks 另户1, the other program moves the record to 另户1
    // (noticed, the pick kept), the user picks 现金 again and presses 修改. 现金 is not what is stored,
    // and the stored value moved under the pick: refused, 另户1 shown, nothing written. Picked again
    // after that, 现金 is written.
    void accountPickedBackOverTheOtherProgramsMove()
    {
        const qint64 cash = account(QStringLiteral("现金"), 10000);
        const qint64 other1 = account(QStringLiteral("另户1"), 10000);
        FinanceStore::ensureCategory(Expense, QStringLiteral("餐饮"));
        const qint64 id = PostingStore::addRecord({0,
                                                   QStringLiteral("午饭"),
                                                   Expense,
                                                   QStringLiteral("现金"),
                                                   QStringLiteral("餐饮"),
                                                   500,
                                                   kToday,
                                                   {}});
        OtherWrites::check(); // where the file stands
        Frmcw* w = openWindow();
        w->SSTab1->setCurrentIndex(Frmcw::ExpenseTab);
        ListInput::click(w->ListView3, QStringLiteral("午饭"));
        const auto pick = [w](const QString& name) { w->Combo4->setCurrentIndex(w->Combo4->findText(name)); };
        pick(QStringLiteral("另户1"));
        OtherProgram other(f->file(QStringLiteral("mylive.jxq")));
        QCOMPARE(other.exec(QStringLiteral("update shouzhi set zhanghao = '另户1' where id = ?"), {id}),
                 QString());
        QCOMPARE(other.exec(QStringLiteral("update zhanghao set moneys = moneys + 5 where id = ?"), {cash}),
                 QString());
        QCOMPARE(other.exec(QStringLiteral("update zhanghao set moneys = moneys - 5 where id = ?"), {other1}),
                 QString());
        QVERIFY(OtherWrites::check());
        QCOMPARE(w->Combo4->currentText(), QStringLiteral("另户1"));

        pick(QStringLiteral("现金"));
        type(w->Text7, QStringLiteral("晚饭"));
        const QString before = snapshot();
        QTest::mouseClick(w->Command12, Qt::LeftButton);
        QCOMPARE(f->messages().texts(),
                 QStringList{
                     QStringLiteral("该支出记录在显示之后已经被修改，这次修改没有保存，请核对后再修改！")});
        QCOMPARE(snapshot(), before);
        QCOMPARE(w->Combo4->currentText(), QStringLiteral("另户1"));
        QCOMPARE(w->Text7->text(), QStringLiteral("晚饭"));

        f->messages().clear();
        pick(QStringLiteral("现金"));
        QTest::mouseClick(w->Command12, Qt::LeftButton);
        QVERIFY(f->messages().shown.isEmpty());
        const MoneyRecord saved = *PostingStore::loadRecord(id);
        QCOMPARE(saved.zhanghao, QStringLiteral("现金"));
        QCOMPARE(saved.yuanyin, QStringLiteral("晚饭"));
        QCOMPARE(balance(cash), qint64(9500));
        QCOMPARE(balance(other1), qint64(10000));
    }

    // 管理帐号类别 and 支出类别管理: a name typed over the other program's rename is refused and shows
    // the new name in the box and the row; the first name, typed back, is written.
    void categoryRenamedByTheOtherProgram_data()
    {
        QTest::addColumn<bool>("accountTypes"); // else expense categories
        QTest::newRow("帐户类别") << true;
        QTest::newRow("支出类别") << false;
    }

    void categoryRenamedByTheOtherProgram()
    {
        QFETCH(bool, accountTypes);
        const char* table = accountTypes ? "zhanghaotype" : "shouzhitype";
        const qint64 id = accountTypes
                              ? FinanceStore::addAccountType(QStringLiteral("旧"))
                              : Seed::row("shouzhitype", {{"typename", "旧"}, {"shouzhi", int(Expense)}});
        const qint64 a = account(QStringLiteral("现金"), 0, QStringLiteral("旧"));
        QDialog* d = accountTypes ? static_cast<QDialog*>(new Dlogzhlb) : new Dlogszlb(Expense);
        d->setAttribute(Qt::WA_DeleteOnClose);
        d->show();
        auto* list = d->findChild<QTreeWidget*>(QStringLiteral("ListView1"));
        auto* name = d->findChild<QLineEdit*>(QStringLiteral("Text1"));
        auto* modify = d->findChild<QPushButton*>(QStringLiteral("Command2"));
        ListInput::click(list, QStringLiteral("旧"));
        QCOMPARE(name->text(), QStringLiteral("旧"));
        OtherProgram other(f->file(QStringLiteral("mylive.jxq")));
        QCOMPARE(other.exec(QStringLiteral("update %1 set typename = '另' where id = ?").arg(table), {id}),
                 QString());
        QCOMPARE(other.exec(QStringLiteral("update zhanghao set leixing = '另' where id = ?"), {a}),
                 QString());

        type(name, QStringLiteral("我的"));
        QTest::mouseClick(modify, Qt::LeftButton);
        QCOMPARE(f->messages().last(),
                 QStringLiteral("该%1在显示之后已经被修改，这次修改没有保存，请核对后再修改！")
                     .arg(accountTypes ? QStringLiteral("帐户类别") : QStringLiteral("类别")));
        QCOMPARE(name->text(), QStringLiteral("另"));
        QCOMPARE(list->topLevelItem(0)->text(1), QStringLiteral("另"));
        QCOMPARE(Seed::column(QString::fromLatin1(table), id, "typename").toString(), QStringLiteral("另"));

        f->messages().clear();
        type(name, QStringLiteral("旧"));
        QTest::mouseClick(modify, Qt::LeftButton);
        QVERIFY(f->messages().shown.isEmpty());
        QCOMPARE(Seed::column(QString::fromLatin1(table), id, "typename").toString(), QStringLiteral("旧"));
        QCOMPARE(list->topLevelItem(0)->text(1), QStringLiteral("旧"));
        // Accounts follow a rename of their category.
        if (accountTypes)
            QCOMPARE(PostingStore::loadAccount(a)->leixing, QStringLiteral("旧"));

        // 删除 refers to the name shown: renamed since, nothing goes and the list shows the new name,
        // which the next 删除 deletes.
        auto* remove = d->findChild<QPushButton*>(QStringLiteral("Command3"));
        QCOMPARE(other.exec(QStringLiteral("update %1 set typename = '别' where id = ?").arg(table), {id}),
                 QString());
        QTest::mouseClick(remove, Qt::LeftButton);
        QCOMPARE(f->messages().texts(),
                 QStringList{QStringLiteral("该%1在显示之后已经被修改，这次修改没有保存，请核对后再修改！")
                                 .arg(accountTypes ? QStringLiteral("帐户类别") : QStringLiteral("类别"))});
        QCOMPARE(list->topLevelItem(0)->text(1), QStringLiteral("别"));
        QCOMPARE(Seed::column(QString::fromLatin1(table), id, "typename").toString(), QStringLiteral("别"));
        QTest::mouseClick(remove, Qt::LeftButton);
        QCOMPARE(f->messages().texts().size(), 1);
        QVERIFY(!Seed::column(QString::fromLatin1(table), id, "typename").isValid());
    }

    // A store refusal ends its own transaction without spoiling the caller's: what the caller wrote
    // before and after it is committed, and the refusal wrote nothing.
    void refusalsLeaveTheCallersTransaction_data()
    {
        QTest::addColumn<int>("refusal");
        const char* names[] = {"account changed since shown", "account balance moved",
                               "account name taken",          "account gone",
                               "account category gone",       "record changed since shown",
                               "record to a gone account",    "record gone",
                               "budget of a gone category",   "transfer beyond the balance",
                               "category name taken",         "account category gone, rename"};
        for (int i = 0; i < int(std::size(names)); ++i)
            QTest::newRow(names[i]) << i;
    }

    void refusalsLeaveTheCallersTransaction()
    {
        QFETCH(int, refusal);
        const qint64 cash = account(QStringLiteral("现金"), 10000);
        const qint64 bank = account(QStringLiteral("银行"), 0);
        FinanceStore::addCategory(Expense, QStringLiteral("餐饮"));
        const qint64 rec = record(Expense, QStringLiteral("现金"), 500, kToday, QStringLiteral("午饭"),
                                  QStringLiteral("餐饮"));
        const Account shownAccount = *PostingStore::loadAccount(cash);
        const MoneyRecord shownRecord = *PostingStore::loadRecord(rec);
        Db::exec(QStringLiteral("update zhanghao set haoma = '62' where id = ?"), {cash});
        Db::exec(QStringLiteral("update shouzhi set beizhu = '别处' where id = ?"), {rec});
        const auto changed = [](auto r, auto f) {
            f(r);
            return r;
        };
        const std::function<bool()> refusals[] = {
            [&] {
                const Account a = changed(shownAccount, [](Account& x) { x.haoma = QStringLiteral("63"); });
                return PostingStore::updateAccount(cash, a, false, shownAccount) ==
                       AccountChange::ChangedSinceShown;
            },
            [&] {
                Account was = shownAccount;
                was.cents = 1;
                return PostingStore::updateAccount(cash, shownAccount, true, was) ==
                       AccountChange::BalanceMoved;
            },
            [&] {
                const Account a =
                    changed(shownAccount, [](Account& x) { x.zhname = QStringLiteral("银行"); });
                return PostingStore::updateAccount(cash, a, false, shownAccount) == AccountChange::NameTaken;
            },
            [&] {
                return PostingStore::updateAccount(999, shownAccount, false, shownAccount) ==
                       AccountChange::Gone;
            },
            [&] {
                const Account a =
                    changed(shownAccount, [](Account& x) { x.leixing = QStringLiteral("无此类"); });
                return PostingStore::updateAccount(cash, a, false, shownAccount) ==
                           AccountChange::NoCategory &&
                       PostingStore::addCheckedAccount(changed(a, [](Account& x) { x.zhname = "新"; })) ==
                           AccountChange::NoCategory;
            },
            [&] {
                const MoneyRecord r =
                    changed(shownRecord, [](MoneyRecord& x) { x.beizhu = QStringLiteral("这里"); });
                return PostingStore::changeCheckedRecord(rec, shownRecord, r).check ==
                       RecordCheck::ChangedSinceShown;
            },
            [&] {
                const MoneyRecord r =
                    changed(shownRecord, [](MoneyRecord& x) { x.zhanghao = QStringLiteral("无"); });
                return PostingStore::changeCheckedRecord(rec, shownRecord, r).check ==
                           RecordCheck::NoAccount &&
                       PostingStore::addCheckedRecord(r).check == RecordCheck::NoAccount;
            },
            [&] {
                return PostingStore::changeCheckedRecord(999, shownRecord, shownRecord).check ==
                       RecordCheck::Gone;
            },
            [&] { return !BudgetStore::setBudget(2026, 12, 999, 100); },
            [&] { return PostingStore::transfer(bank, cash, 100) == TransferResult::NotEnough; },
            [&] {
                return FinanceStore::addCategory(Income, QStringLiteral("餐饮")) ==
                       MoneyCategoryChange::NameTaken;
            },
            [&] {
                return FinanceStore::renameAccountType(999, QStringLiteral("x"), QStringLiteral("y")) ==
                       RecordEdits::Result::Gone;
            },
        };
        const QString before = snapshot();
        try {
            Db::Transaction outer;
            Db::insert(QStringLiteral(
                "insert into zidong (shouzhi, leixing, yuanyin, moneys) values (1, '', '之前', 0)"));
            QVERIFY(refusals[refusal]());
            Db::insert(QStringLiteral(
                "insert into zidong (shouzhi, leixing, yuanyin, moneys) values (1, '', '之后', 0)"));
            outer.commit();
        } catch (const DbError& e) {
            QFAIL(qPrintable(e.message()));
        }
        QCOMPARE(Db::scalar(QStringLiteral("select group_concat(yuanyin) from zidong")).toString(),
                 QStringLiteral("之前,之后"));
        QCOMPARE(snapshot(), before);
    }
};

QUORVEL_TEST(TestChangedElsewhere)
#include "tst_changedelsewhere.moc"
