// What the other program commits brings the finance window's rows and totals up to date and moves
// nothing the user chose: a pick in an account or category box stays and is what 新增 writes (or,
// gone meanwhile, is said gone and nothing is written), a held record deleted elsewhere is let go
// with its text kept and said gone on 修改, every list keeps its highlight or none and its scroll,
// the statistics keep their ticks and range, and 预算管理 follows new categories and sums.
// The other program is a second connection to the same file.
#include "FinanceSeed.h"
#include "support/ListInput.h"
#include "support/OtherProgram.h"
#include "support/OtherProgramFixture.h"
#include "support/Seed.h"
#include "support/TestRegistry.h"

#include "finance/Dlogszlb.h"
#include "finance/MoneyFormat.h"
#include "platform/Db.h"
#include "ui/Controls.h"
#include "ui/EscapeRule.h"
#include "ui/OtherWrites.h"
#include "ui/ReportRows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

using namespace Finance;
using namespace FinanceSeed;

namespace {

const QDate kToday(2026, 12, 13);

QString snapshot()
{
    return Seed::snapshot({"zhanghao", "shouzhi", "shouzhitype"});
}

// The record-tab controls of one kind.
struct Form
{
    QLineEdit* name;
    QComboBox* account;
    QComboBox* category;
    QLineEdit* amount;
    QPlainTextEdit* note;
    QTreeWidget* list;
    QPushButton* add;
    QPushButton* modify;
    QString word;
    QString otherCategory; // the category the user picks, second in the box
    QString stockCategory; // what quorvel_stock makes for its postings
};

Form formOf(Frmcw* w, int kind)
{
    if (kind == Income)
        return {w->Text5,    w->Combo2,   w->Combo3, w->Text6,   w->RichTextBox5, w->ListView2,
                w->Command4, w->Command5, "收入",    "其他收入", "销售收入"};
    return {w->Text7,     w->Combo4,    w->Combo5, w->Text8,   w->RichTextBox2, w->ListView3,
            w->Command11, w->Command12, "支出",    "其他支出", "采购支出"};
}

// An entry picked as the user picks it: the box in hand, a key down to the entry.
void pick(QComboBox* box, const QString& entry)
{
    box->setFocus();
    const int target = box->findText(entry);
    QVERIFY(target >= 0);
    while (box->currentIndex() < target)
        QTest::keyClick(box, Qt::Key_Down);
    QCOMPARE(box->currentText(), entry);
    QVERIFY(Ui::pickedByUser(box));
}

// Keys that type `text` (Chinese included) into the focused box.
void typeKeys(QWidget* box, const QString& text)
{
    box->setFocus();
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

void typeInto(QLineEdit* box, const QString& text)
{
    box->selectAll();
    typeKeys(box, text);
}

// quorvel_stock's posting of a sale or a purchase: its category made when missing, the record, the
// balance, each its own commit.
void post(OtherProgram& other, int kind, const QString& category, qint64 cents, const QString& reason)
{
    QCOMPARE(
        other.exec(QStringLiteral("insert into shouzhitype (typename, shouzhi) select ?, ? where not exists "
                                  "(select 1 from shouzhitype where typename = ? and shouzhi = ?)"),
                   {category, kind, category, kind}),
        QString());
    QCOMPARE(other.exec(
                 QStringLiteral("insert into shouzhi (yuanyin, shouzhi, zhanghao, leixing, moneys, addtime) "
                                "values (?, ?, '现金', ?, ?, ?)"),
                 {reason, kind, category, Money::toValue(cents), Db::dateText(kToday)}),
             QString());
    QCOMPARE(other.exec(QStringLiteral("update zhanghao set moneys = moneys + ? where zhname = '现金'"),
                        {Money::toValue(kind == Income ? cents : -cents)}),
             QString());
}

} // namespace

class TestRefillKeeps : public QObject
{
    Q_OBJECT
    std::unique_ptr<OtherProgramFixture> f;

private slots:
    void init() { f = std::make_unique<OtherProgramFixture>(); }
    void cleanup() { f.reset(); }

    // No record held: a name typed, 银行卡 and the second category picked, amount 100; quorvel_stock
    // posts (and, in some rows, deletes what was picked); 新增.
    void picksStayThroughTheOtherProgramsPosting_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("deleted"); // what the other program deletes: "account", "category", ""
        for (const int kind : {int(Income), int(Expense)}) {
            const char* k = kind == Income ? "income" : "expense";
            QTest::addRow("%s, posting only", k) << kind << "";
            QTest::addRow("%s, picked account deleted", k) << kind << "account";
            QTest::addRow("%s, picked category deleted", k) << kind << "category";
        }
    }
    void picksStayThroughTheOtherProgramsPosting()
    {
        QFETCH(int, kind);
        QFETCH(QString, deleted);
        const qint64 cash = account(QStringLiteral("现金"), 100000);
        const qint64 card = account(QStringLiteral("银行卡"), 50000);
        const QString otherCategory =
            kind == Income ? QStringLiteral("其他收入") : QStringLiteral("其他支出");
        FinanceStore::addCategory(kind, kind == Income ? QStringLiteral("工资") : QStringLiteral("餐饮"));
        FinanceStore::addCategory(kind, otherCategory);
        Frmcw* w = openWindow();
        w->SSTab1->setCurrentIndex(kind == Income ? Frmcw::IncomeTab : Frmcw::ExpenseTab);
        Form t = formOf(w, kind);
        QCOMPARE(Ui::choiceText(t.account), QStringLiteral("现金"));

        typeInto(t.name, QStringLiteral("补贴"));
        pick(t.account, QStringLiteral("银行卡"));
        pick(t.category, t.otherCategory);
        typeInto(t.amount, QStringLiteral("100"));

        OtherProgram other(f->database());
        post(other, kind, t.stockCategory, 4200, QStringLiteral("单据1"));
        if (deleted == QStringLiteral("account"))
            QCOMPARE(other.exec(QStringLiteral("delete from zhanghao where id = ?"), {card}), QString());
        if (deleted == QStringLiteral("category"))
            QCOMPARE(
                other.exec(QStringLiteral("delete from shouzhitype where typename = ?"), {t.otherCategory}),
                QString());
        QVERIFY(OtherWrites::check());

        // The posting is listed; the form is as the user left it.
        QCOMPARE(column(t.list, 1), QStringList{"单据1"});
        QVERIFY(t.category->findText(t.stockCategory) >= 0);
        QCOMPARE(t.name->text(), QStringLiteral("补贴"));
        QCOMPARE(t.amount->text(), QStringLiteral("100"));
        QCOMPARE(Ui::choiceText(t.account), QStringLiteral("银行卡"));
        QCOMPARE(Ui::choiceText(t.category), t.otherCategory);
        QCOMPARE(Ui::showsGone(t.account), deleted == QStringLiteral("account"));
        QCOMPARE(Ui::showsGone(t.category), deleted == QStringLiteral("category"));
        QVERIFY(f->messages().shown.isEmpty());

        const QString before = snapshot();
        QTest::mouseClick(t.add, Qt::LeftButton);
        const qint64 sign = kind == Income ? 1 : -1;
        if (deleted == QStringLiteral("account")) {
            QCOMPARE(f->messages().texts(),
                     QStringList{QStringLiteral("帐户“银行卡”已经不存在，这笔%1没有保存！").arg(t.word)});
            QCOMPARE(snapshot(), before);
            return;
        }
        if (deleted == QStringLiteral("category")) {
            QCOMPARE(
                f->messages().texts(),
                QStringList{
                    QStringLiteral("%1类别“%2”已经不存在，这笔%1没有保存！").arg(t.word, t.otherCategory)});
            QCOMPARE(snapshot(), before);
            return;
        }
        QVERIFY(f->messages().shown.isEmpty());
        const QVariant id = Db::scalar(QStringLiteral("select id from shouzhi where yuanyin = '补贴'"));
        QVERIFY(id.isValid());
        const MoneyRecord saved = *PostingStore::loadRecord(id.toLongLong());
        QCOMPARE(saved.zhanghao, QStringLiteral("银行卡"));
        QCOMPARE(saved.leixing, t.otherCategory);
        QCOMPARE(saved.shouzhi, kind);
        QCOMPARE(saved.cents, qint64(10000));
        QCOMPARE(balance(card), 50000 + sign * 10000);
        QCOMPARE(balance(cash), 100000 + sign * 4200); // the other program's posting alone
    }

    // A record held, a note typed; the other program deletes the record: it is let go (no highlight,
    // nothing held), the text stays, and 修改 says it is gone and writes nothing. 新增 then adds the
    // text as a new record.
    void heldRecordDeletedByTheOtherProgram_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("income") << int(Income);
        QTest::newRow("expense") << int(Expense);
    }
    void heldRecordDeletedByTheOtherProgram()
    {
        QFETCH(int, kind);
        account(QStringLiteral("现金"), 100000);
        FinanceStore::addCategory(kind, QStringLiteral("杂项"));
        const qint64 held = record(kind, QStringLiteral("现金"), 500, kToday, QStringLiteral("午饭"), "杂项");
        record(kind, QStringLiteral("现金"), 700, kToday, QStringLiteral("晚饭"), "杂项");
        Frmcw* w = openWindow();
        w->SSTab1->setCurrentIndex(kind == Income ? Frmcw::IncomeTab : Frmcw::ExpenseTab);
        Form t = formOf(w, kind);
        ListInput::click(t.list, QStringLiteral("午饭"));
        QCOMPARE(t.amount->text(), QStringLiteral("5"));
        typeKeys(t.note, QStringLiteral("请客"));

        OtherProgram other(f->database());
        QCOMPARE(other.exec(QStringLiteral("delete from shouzhi where id = ?"), {held}), QString());
        QVERIFY(OtherWrites::check());
        QCOMPARE(column(t.list, 1), QStringList{"晚饭"});
        QCOMPARE(ListInput::highlighted(t.list), QStringList{});
        QCOMPARE(kind == Income ? w->incomeRecordId() : w->expenseRecordId(), qint64(0));
        QCOMPARE(t.name->text(), QStringLiteral("午饭"));
        QCOMPARE(t.amount->text(), QStringLiteral("5"));
        QCOMPARE(t.note->toPlainText(), QStringLiteral("请客"));

        const QString before = snapshot();
        QTest::mouseClick(t.modify, Qt::LeftButton);
        QCOMPARE(f->messages().texts(), QStringList{QStringLiteral("该%1记录已经不存在！").arg(t.word)});
        QCOMPARE(snapshot(), before);

        f->messages().clear();
        QTest::mouseClick(t.add, Qt::LeftButton);
        QVERIFY(f->messages().shown.isEmpty());
        QCOMPARE(Db::scalar(QStringLiteral("select beizhu from shouzhi where yuanyin = '午饭'")).toString(),
                 QStringLiteral("请客"));
    }

    // Every list of the window, a row highlighted (or none) and scrolled away from it; the other program
    // posts; the list keeps its highlight and its scroll, and holds the posting where it shows records.
    void listsKeepHighlightAndScroll_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("list");
        QTest::addColumn<bool>("highlight");
        for (const bool h : {true, false}) {
            const char* s = h ? "highlighted" : "none";
            QTest::addRow("accounts, %s", s) << int(Frmcw::AccountTab) << "ListView1" << h;
            QTest::addRow("income, %s", s) << int(Frmcw::IncomeTab) << "ListView2" << h;
            QTest::addRow("expense, %s", s) << int(Frmcw::ExpenseTab) << "ListView3" << h;
            QTest::addRow("statistics' income categories, %s", s)
                << int(Frmcw::ReportTab) << "ListView6" << h;
            QTest::addRow("income budgets, %s", s) << int(Frmcw::BudgetTab) << "ListView8" << h;
            QTest::addRow("expense budgets, %s", s) << int(Frmcw::BudgetTab) << "ListView9" << h;
        }
    }
    void listsKeepHighlightAndScroll()
    {
        QFETCH(int, tab);
        QFETCH(QString, list);
        QFETCH(bool, highlight);
        account(QStringLiteral("现金"), 100000);
        for (int i = 0; i < 40; ++i) {
            account(QStringLiteral("帐户%1").arg(i, 2, 10, QLatin1Char('0')), 100 * i);
            FinanceStore::addCategory(Income, QStringLiteral("收%1").arg(i, 2, 10, QLatin1Char('0')));
            FinanceStore::addCategory(Expense, QStringLiteral("支%1").arg(i, 2, 10, QLatin1Char('0')));
            record(Income, QStringLiteral("现金"), 100 + i, kToday.addDays(-i % 10),
                   QStringLiteral("收入%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("收00"));
            record(Expense, QStringLiteral("现金"), 100 + i, kToday.addDays(-i % 10),
                   QStringLiteral("支出%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("支00"));
        }
        Frmcw* w = openWindow();
        w->SSTab1->setCurrentIndex(tab);
        auto* l = w->findChild<QTreeWidget*>(list);
        QVERIFY(l);
        QVERIFY(l->topLevelItemCount() > 30);
        l->doItemsLayout();
        if (highlight)
            ListInput::click(l, l->topLevelItem(3));
        else if (QTreeWidgetItem* first = ReportRows::selected(l))
            ListInput::click(l, first, Qt::ControlModifier); // the highlight taken away
        const qint64 chosen = ReportRows::selectedId(l);
        QCOMPARE(chosen != 0, highlight);
        l->verticalScrollBar()->setValue(l->verticalScrollBar()->maximum() - 2);
        const int scroll = l->verticalScrollBar()->value();
        QVERIFY(scroll > 0);
        const QDate from = w->DTPicker4->date();
        w->ListView6->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
        w->DTPicker4->setDate(from.addDays(-3)); // picked, not yet run

        OtherProgram other(f->database());
        post(other, Income, QStringLiteral("销售收入"), 4200, QStringLiteral("销售1"));
        post(other, Expense, QStringLiteral("采购支出"), 1300, QStringLiteral("采购1"));
        QCOMPARE(other.exec(QStringLiteral(
                     "insert into zhanghao (zhname, leixing, moneys) values ('新卡', '现金', 1)")),
                 QString());
        QVERIFY(OtherWrites::check());

        QCOMPARE(ReportRows::selectedId(l), chosen);
        QCOMPARE(l->verticalScrollBar()->value(), scroll);
        // The rows are up to date.
        const QHash<QString, QString> added{{"ListView1", "新卡"},     {"ListView2", "销售1"},
                                            {"ListView3", "采购1"},    {"ListView6", "销售收入"},
                                            {"ListView8", "销售收入"}, {"ListView9", "采购支出"}};
        QVERIFY2(column(l, 1).contains(added.value(list)), qPrintable(column(l, 1).join(' ')));
        // The statistics keep their ticks and range; the new category is ticked as 全选 says.
        w->SSTab1->setCurrentIndex(Frmcw::ReportTab);
        QCOMPARE(w->ListView6->topLevelItem(0)->checkState(0), Qt::Unchecked);
        QCOMPARE(w->ListView6->topLevelItem(1)->checkState(0), Qt::Checked);
        QCOMPARE(ListInput::row(w->ListView6, QStringLiteral("销售收入"))->checkState(0), Qt::Checked);
        QCOMPARE(w->DTPicker4->date(), from.addDays(-3));
    }

    // 预算管理 follows the other program's categories and sums for the month last shown: a month
    // picked but not refreshed is not applied, and the highlighted row stays.
    void budgetsFollowTheOtherProgram()
    {
        account(QStringLiteral("现金"), 100000);
        FinanceStore::addCategory(Income, QStringLiteral("工资"));
        FinanceStore::addCategory(Income, QStringLiteral("奖金"));
        Frmcw* w = openWindow();
        w->SSTab1->setCurrentIndex(Frmcw::BudgetTab);
        ListInput::click(w->ListView8, QStringLiteral("奖金"));
        w->Combo7->setCurrentIndex(0); // January, not refreshed

        OtherProgram other(f->database());
        post(other, Income, QStringLiteral("销售收入"), 4250, QStringLiteral("销售1"));
        post(other, Income, QStringLiteral("奖金"), 10050, QStringLiteral("年终"));
        QVERIFY(OtherWrites::check());
        QCOMPARE(column(w->ListView8, 1), (QStringList{"工资", "奖金", "销售收入"}));
        QCOMPARE(column(w->ListView8, 4), (QStringList{"0", "100", "42"})); // 本月实际, whole yuan
        QCOMPARE(ListInput::highlighted(w->ListView8), QStringList{"奖金"});

        // Made in the category manager: the budgets follow too.
        auto* d = new Dlogszlb(Income, w);
        d->setAttribute(Qt::WA_DeleteOnClose);
        d->show();
        d->Text1->setText(QStringLiteral("利息"));
        QTest::mouseClick(d->Command1, Qt::LeftButton);
        QTest::keyClick(d, Qt::Key_Escape);
        QCOMPARE(column(w->ListView8, 1), (QStringList{"工资", "奖金", "销售收入", "利息"}));
        QCOMPARE(ListInput::highlighted(w->ListView8), QStringList{"奖金"});
    }

    // A category added in the category manager: the statistics keep their range and ticks.
    void categoryAddedKeepsTheStatisticsAsSet()
    {
        FinanceStore::addCategory(Expense, QStringLiteral("餐饮"));
        FinanceStore::addCategory(Expense, QStringLiteral("交通"));
        Frmcw* w = openWindow();
        w->DTPicker4->setDate(kToday.addMonths(-2));
        ListInput::row(w->ListView7, QStringLiteral("餐饮"))->setCheckState(0, Qt::Unchecked);
        auto* d = new Dlogszlb(Expense, w);
        d->setAttribute(Qt::WA_DeleteOnClose);
        d->show();
        d->Text1->setText(QStringLiteral("房租"));
        QTest::mouseClick(d->Command1, Qt::LeftButton);
        QTest::keyClick(d, Qt::Key_Escape);
        QCOMPARE(w->DTPicker4->date(), kToday.addMonths(-2));
        QCOMPARE(column(w->ListView7, 1), (QStringList{"餐饮", "交通", "房租"}));
        QCOMPARE(ListInput::row(w->ListView7, QStringLiteral("餐饮"))->checkState(0), Qt::Unchecked);
        QCOMPARE(ListInput::row(w->ListView7, QStringLiteral("房租"))->checkState(0), Qt::Checked);
    }
};

QUORVEL_TEST(TestRefillKeeps)
#include "tst_refillkeeps.moc"
