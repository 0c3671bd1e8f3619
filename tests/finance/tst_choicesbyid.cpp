// The account and category boxes of the finance window follow their entries by id: a pick follows
// a rename made elsewhere and saves the present name; a held record's box shows the name it keeps,
// found again only as itself (case and all), marked as gone when no entry bears it, and a save that
// leaves the box alone never writes another entry. The other program is a second connection.
#include "FinanceSeed.h"
#include "support/ListInput.h"
#include "support/OtherProgram.h"
#include "support/OtherProgramFixture.h"
#include "support/Seed.h"
#include "support/TestRegistry.h"

#include "platform/Db.h"
#include "ui/Controls.h"
#include "ui/OtherWrites.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace Finance;
using namespace FinanceSeed;

namespace {

const QDate kToday(2026, 12, 13);

QString snapshot()
{
    return Seed::snapshot({"zhanghao", "zhanghaotype", "shouzhi", "shouzhitype"});
}

void typeInto(QLineEdit* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

QString text(const char* sql, const QVariantList& values = {})
{
    return Db::scalar(QString::fromUtf8(sql), values).toString();
}

} // namespace

class TestChoicesById : public QObject
{
    Q_OBJECT
    std::unique_ptr<OtherProgramFixture> f;

private slots:
    void init() { f = std::make_unique<OtherProgramFixture>(); }
    void cleanup() { f.reset(); }

    // A new record: the account or category picked, then renamed (or deleted) by the other program
    // before or after the window follows; 新增 writes the present name, or says it is gone.
    void aPickFollowsItsEntryById_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("box"); // "account" or "category"
        QTest::addColumn<bool>("deleted");
        QTest::addColumn<bool>("followed"); // the window followed the change before 新增
        for (const int kind : {int(Income), int(Expense)}) {
            const char* k = kind == Income ? "income" : "expense";
            for (const char* box : {"account", "category"}) {
                QTest::addRow("%s %s renamed", k, box) << kind << box << false << true;
                QTest::addRow("%s %s renamed, not yet followed", k, box) << kind << box << false << false;
                QTest::addRow("%s %s deleted", k, box) << kind << box << true << true;
            }
        }
    }
    void aPickFollowsItsEntryById()
    {
        QFETCH(int, kind);
        QFETCH(QString, box);
        QFETCH(bool, deleted);
        QFETCH(bool, followed);
        const bool onAccount = box == QStringLiteral("account");
        account(QStringLiteral("银行"), 100000);
        const qint64 cash = account(QStringLiteral("现金"), 100000);
        FinanceStore::addCategory(kind, QStringLiteral("abc"));
        qint64 category = 0;
        FinanceStore::addCategory(kind, QStringLiteral("杂项"), &category);
        Frmcw* w = openWindow();
        w->SSTab1->setCurrentIndex(kind == Income ? Frmcw::IncomeTab : Frmcw::ExpenseTab);
        QComboBox* account = kind == Income ? w->Combo2 : w->Combo4;
        QComboBox* categories = kind == Income ? w->Combo3 : w->Combo5;
        typeInto(kind == Income ? w->Text5 : w->Text7, QStringLiteral("补贴"));
        typeInto(kind == Income ? w->Text6 : w->Text8, QStringLiteral("12"));
        ListInput::pick(account, QStringLiteral("现金"));
        ListInput::pick(categories, QStringLiteral("杂项"));

        OtherProgram other(f->database());
        const QString table = onAccount ? QStringLiteral("zhanghao") : QStringLiteral("shouzhitype");
        const QString column = onAccount ? QStringLiteral("zhname") : QStringLiteral("typename");
        const qint64 id = onAccount ? cash : category;
        const QString sql = deleted ? QStringLiteral("delete from %1 where id = ?").arg(table)
                                    : QStringLiteral("update %1 set %2 = ? where id = ?").arg(table, column);
        QCOMPARE(other.exec(sql, deleted ? QVariantList{id} : QVariantList{QStringLiteral("新名"), id}),
                 QString());
        if (followed) {
            QVERIFY(OtherWrites::check());
            QComboBox* shown = onAccount ? account : categories;
            QCOMPARE(Ui::showsGone(shown), deleted);
            QCOMPARE(Ui::choiceText(shown),
                     deleted ? (onAccount ? QStringLiteral("现金") : QStringLiteral("杂项"))
                             : QStringLiteral("新名"));
        }

        const QString before = snapshot();
        QTest::mouseClick(kind == Income ? w->Command4 : w->Command11, Qt::LeftButton);
        const QString word = kind == Income ? QStringLiteral("收入") : QStringLiteral("支出");
        if (deleted) {
            QCOMPARE(f->messages().texts(),
                     QStringList{onAccount
                                     ? QStringLiteral("帐户“现金”已经不存在，这笔%1没有保存！").arg(word)
                                     : QStringLiteral("%1类别“杂项”已经不存在，这笔%1没有保存！").arg(word)});
            QCOMPARE(snapshot(), before);
            return;
        }
        QVERIFY2(f->messages().shown.isEmpty(), qPrintable(f->messages().texts().join('|')));
        QCOMPARE(text("select zhanghao from shouzhi where yuanyin = '补贴'"),
                 onAccount ? QStringLiteral("新名") : QStringLiteral("现金"));
        QCOMPARE(text("select leixing from shouzhi where yuanyin = '补贴'"),
                 onAccount ? QStringLiteral("杂项") : QStringLiteral("新名"));
        QCOMPARE(balance(cash), 100000 + (kind == Income ? 1200 : -1200));
    }

    // 帐户管理: a held account, another category picked; elsewhere that category is renamed (the
    // accounts of it follow) or deleted; 修改 writes the present name, or says it is gone.
    void aPickedAccountCategoryFollowsItsEntryById_data()
    {
        QTest::addColumn<bool>("deleted");
        QTest::newRow("renamed") << false;
        QTest::newRow("deleted") << true;
    }
    void aPickedAccountCategoryFollowsItsEntryById()
    {
        QFETCH(bool, deleted);
        FinanceStore::addAccountType(QStringLiteral("现金"));
        const qint64 card = FinanceStore::addAccountType(QStringLiteral("信用卡"));
        const qint64 cash = account(QStringLiteral("钱包"), 100000);
        Frmcw* w = openWindow();
        w->SSTab1->setCurrentIndex(Frmcw::AccountTab);
        ListInput::click(w->ListView1, QStringLiteral("钱包"));
        ListInput::pick(w->Combo1, QStringLiteral("信用卡"));

        OtherProgram other(f->database());
        QCOMPARE(deleted ? other.exec(QStringLiteral("delete from zhanghaotype where id = ?"), {card})
                         : other.exec(QStringLiteral("update zhanghaotype set typename = '卡' where id = ?"),
                                      {card}),
                 QString());
        QVERIFY(OtherWrites::check());
        QCOMPARE(w->Combo1->currentText(),
                 deleted ? QStringLiteral("信用卡") + Ui::goneMark() : QStringLiteral("卡"));

        const QString before = snapshot();
        QTest::mouseClick(w->Command2, Qt::LeftButton);
        if (deleted) {
            QCOMPARE(f->messages().texts(),
                     QStringList{QStringLiteral("帐户类别“信用卡”已经不存在，请另选类别！")});
            QCOMPARE(snapshot(), before);
            return;
        }
        QCOMPARE(f->messages().texts(), QStringList{QStringLiteral("修改成功！")});
        QCOMPARE(text("select leixing from zhanghao where id = ?", {cash}), QStringLiteral("卡"));
    }

    // A held record (or account) filed under "abc"; elsewhere "abc" is deleted and "ABC" added, or
    // "abc" renamed to "ABC" (a record keeps its category's old name); only the amount (the number)
    // is changed; 修改 keeps "abc": the box shows it marked as gone, never ABC.
    void aHeldNameIsFoundOnlyAsItself_data()
    {
        QTest::addColumn<QString>("box");  // "income", "expense", "account type"
        QTest::addColumn<bool>("renamed"); // renamed to ABC rather than deleted and ABC added
        for (const char* box : {"income", "expense", "account type"}) {
            QTest::addRow("%s, deleted and ABC added", box) << box << false;
            if (QByteArray(box) != "account type") // an account follows its category's rename
                QTest::addRow("%s, renamed to ABC", box) << box << true;
        }
    }
    void aHeldNameIsFoundOnlyAsItself()
    {
        QFETCH(QString, box);
        QFETCH(bool, renamed);
        const bool onType = box == QStringLiteral("account type");
        const int kind = box == QStringLiteral("income") ? Income : Expense;
        const qint64 abcType = FinanceStore::addAccountType(QStringLiteral("abc"));
        FinanceStore::addAccountType(QStringLiteral("其他"));
        const qint64 cash =
            account(QStringLiteral("现金"), 100000, onType ? QStringLiteral("abc") : QStringLiteral("其他"));
        qint64 abc = 0;
        FinanceStore::addCategory(kind, QStringLiteral("杂项"));
        FinanceStore::addCategory(kind, QStringLiteral("abc"), &abc);
        record(kind, QStringLiteral("现金"), 500, kToday, QStringLiteral("午饭"), QStringLiteral("abc"));
        Frmcw* w = openWindow();
        QComboBox* shown = nullptr;
        if (onType) {
            w->SSTab1->setCurrentIndex(Frmcw::AccountTab);
            ListInput::click(w->ListView1, QStringLiteral("现金"));
            shown = w->Combo1;
        } else {
            w->SSTab1->setCurrentIndex(kind == Income ? Frmcw::IncomeTab : Frmcw::ExpenseTab);
            ListInput::click(kind == Income ? w->ListView2 : w->ListView3, QStringLiteral("午饭"));
            shown = kind == Income ? w->Combo3 : w->Combo5;
        }
        QCOMPARE(shown->currentText(), QStringLiteral("abc"));

        OtherProgram other(f->database());
        const QString table = onType ? QStringLiteral("zhanghaotype") : QStringLiteral("shouzhitype");
        if (renamed) {
            QCOMPARE(
                other.exec(QStringLiteral("update %1 set typename = 'ABC' where id = ?").arg(table), {abc}),
                QString());
        } else {
            QCOMPARE(other.exec(QStringLiteral("delete from %1 where id = ?").arg(table),
                                {onType ? abcType : abc}),
                     QString());
            QCOMPARE(onType ? other.exec(QStringLiteral("insert into zhanghaotype (typename) values ('ABC')"))
                            : other.exec(QStringLiteral(
                                             "insert into shouzhitype (typename, shouzhi) values ('ABC', ?)"),
                                         {kind}),
                     QString());
        }
        QVERIFY(OtherWrites::check());
        QCOMPARE(shown->currentText(), QStringLiteral("abc") + Ui::goneMark());
        QVERIFY(shown->findText(QStringLiteral("ABC")) >= 0);

        if (onType) {
            typeInto(w->Text4, QStringLiteral("20"));
            QTest::mouseClick(w->Command2, Qt::LeftButton);
            QCOMPARE(f->messages().texts(), QStringList{QStringLiteral("修改成功！")});
            QCOMPARE(text("select leixing from zhanghao where id = ?", {cash}), QStringLiteral("abc"));
            QCOMPARE(text("select moneys from zhanghao where id = ?", {cash}), QStringLiteral("20"));
        } else {
            typeInto(kind == Income ? w->Text6 : w->Text8, QStringLiteral("7"));
            QTest::mouseClick(kind == Income ? w->Command5 : w->Command12, Qt::LeftButton);
            QVERIFY2(f->messages().shown.isEmpty(), qPrintable(f->messages().texts().join('|')));
            QCOMPARE(text("select leixing from shouzhi where yuanyin = '午饭'"), QStringLiteral("abc"));
            QCOMPARE(text("select moneys from shouzhi where yuanyin = '午饭'"), QStringLiteral("7"));
        }
        QCOMPARE(shown->currentText(), QStringLiteral("abc") + Ui::goneMark());
    }

    // A held record on account "abc"; elsewhere "abc" is deleted and "ABC" added; a new amount typed
    // is refused as posted to a gone account: ABC's balance never takes money nobody chose for it.
    void aRecordsAccountIsFoundOnlyAsItself()
    {
        FinanceStore::addAccountType(QStringLiteral("现金"));
        const qint64 abc = account(QStringLiteral("abc"), 100000);
        FinanceStore::addCategory(Expense, QStringLiteral("杂项"));
        record(Expense, QStringLiteral("abc"), 500, kToday, QStringLiteral("午饭"), QStringLiteral("杂项"));
        Frmcw* w = openWindow();
        w->SSTab1->setCurrentIndex(Frmcw::ExpenseTab);
        ListInput::click(w->ListView3, QStringLiteral("午饭"));
        OtherProgram other(f->database());
        QCOMPARE(other.exec(QStringLiteral("delete from zhanghao where id = ?"), {abc}), QString());
        QCOMPARE(other.exec(QStringLiteral("insert into zhanghao (zhname, leixing, moneys) values "
                                           "('ABC', '现金', 300)")),
                 QString());
        QVERIFY(OtherWrites::check());
        typeInto(w->Text8, QStringLiteral("7"));
        QTest::mouseClick(w->Command12, Qt::LeftButton);
        QCOMPARE(f->messages().texts(),
                 QStringList{QStringLiteral("帐户“abc”已经不存在，不能修改这笔支出的金额！")});
        QCOMPARE(text("select moneys from shouzhi where yuanyin = '午饭'"), QStringLiteral("5"));
        QCOMPARE(text("select moneys from zhanghao where zhname = 'ABC'"), QStringLiteral("300"));
    }
};

QUORVEL_TEST(TestChoicesById)
#include "tst_choicesbyid.moc"
