#pragma once
// The finance window: statistics, accounts, income, expense and budgets on the five tabs of
// SSTab1. It opens on the statistics tab; every list is read again from the database when filled.

#include "finance/PostingStore.h"
#include "ui/ShownBoxes.h"

#include <QWidget>
#include <memory>
#include <optional>

namespace Ui {
struct IdChoice;
}

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class PagedList;
class QTabWidget;
class QTreeWidget;
namespace ReportRows {
class Held;
}
class QTreeWidgetItem;
struct BudgetMonth;
struct FillTemplate;
struct FinanceChange;

class Frmcw : public QWidget
{
    Q_OBJECT
public:
    enum Tab { ReportTab, AccountTab, IncomeTab, ExpenseTab, BudgetTab };

    explicit Frmcw(QWidget* parent = nullptr);
    ~Frmcw() override;

    // ---- Fillers ---------------------------------------------------------------------------------
    void ZhList();           // account list, its total, and the account choices of both record tabs
    void FillAccountTypes(); // Combo1, the account categories
    void FillIncomeAccounts();
    void FillIncomeTypes();
    void FillIncomeList();
    void RefreshIncomeTab();
    void FillExpenseAccounts();
    void FillExpenseTypes();
    void FillExpenseList();
    void RefreshExpenseTab();
    void shouZhi();    // the statistics tab's category lists, all ticked, range this month
    void FillTongji(); // the statistics for the ticked categories
    void FillS(QTreeWidget* list, const QString& year, const QString& month); // income budgets
    void FillZ(QTreeWidget* list, const QString& year, const QString& month); // expense budgets
    void refreshBudgets(); // FillS and FillZ for Combo6 / Combo7

    // ---- Rules of the controls (the signals run these; tests call them too) ----------------------
    void tabChosen(int tab);
    void ListView1_Click(); // account chosen: fill the edit boxes
    void Command3_Click();  // "新增" account
    void Command2_Click();  // "修改" account
    void Command1_Click();  // "删除" account, after a question
    void Command7_Click();  // "类型管理"
    void Command17_Click(); // "转帐管理"
    void Label22_Click();   // help page
    void Label23_Click();   // outside page

    void ListView2_Click();
    void Command4_Click(); // income "新增"
    void Command5_Click(); // income "修改"
    void Command6_Click(); // income "删除"
    void Command15_Click();
    void Command8_Click();  // income categories
    void Command20_Click(); // income templates
    void ListView3_Click();
    void Command11_Click(); // expense "新增"
    void Command12_Click(); // expense "修改"
    void Command13_Click(); // expense "删除"
    void Command16_Click();
    void Command9_Click();  // expense categories
    void Command21_Click(); // expense templates

    void Check3_Click();
    void Check4_Click();
    void Command10_Click(); // "刷新收支统计"
    void Command14_Click(); // export the statistics as CSV
    void Command18_Click(); // budgets "刷新"
    void Command19_Click(); // "制作预算"

    // The statistics as CSV text (what the tab shows).
    QString statisticsCsv() const;

    // ---- Controls --------------------------------------------------------------------------------
    QTabWidget* SSTab1;

    // Accounts.
    QGroupBox* Frame1;
    QTreeWidget* ListView1;
    QLineEdit* Text1;
    QComboBox* Combo1;
    QLineEdit* Text4;
    QDateEdit* DTPicker1;
    QLineEdit* Text2;
    QPlainTextEdit* RichTextBox3;
    QPushButton* Command3;
    QPushButton* Command2;
    QPushButton* Command1;
    QPushButton* Command7;
    QPushButton* Command17;

    // Income.
    QLineEdit* Text5;
    QComboBox* Combo2;
    QComboBox* Combo3;
    QLineEdit* Text6;
    QDateEdit* DTPicker2;
    QPlainTextEdit* RichTextBox5;
    QPushButton* Command20;
    QPushButton* Command4;
    QPushButton* Command5;
    QPushButton* Command6;
    QPushButton* Command8;
    QCheckBox* Check2;
    QGroupBox* Frame2;
    QTreeWidget* ListView2;
    QLabel* Label23;
    QDateEdit* DTP6;
    QDateEdit* DTP7;
    QPushButton* Command15;

    // Expense.
    QLineEdit* Text7;
    QComboBox* Combo4;
    QComboBox* Combo5;
    QLineEdit* Text8;
    QDateEdit* DTPicker3;
    QPlainTextEdit* RichTextBox2;
    QPushButton* Command21;
    QPushButton* Command11;
    QPushButton* Command12;
    QPushButton* Command13;
    QPushButton* Command9;
    QCheckBox* Check1;
    QGroupBox* Frame3;
    QTreeWidget* ListView3;
    QDateEdit* DTP8;
    QDateEdit* DTP9;
    QPushButton* Command16;

    // Statistics.
    QLabel* Label20;
    QDateEdit* DTPicker4;
    QLabel* Label21;
    QDateEdit* DTPicker5;
    QGroupBox* Frame6;
    QTreeWidget* ListView6;
    QTreeWidget* ListView7;
    QCheckBox* Check3;
    QCheckBox* Check4;
    QPushButton* Command10;
    QPushButton* Command14;
    QGroupBox* Frame4;
    QTreeWidget* ListView4;
    QGroupBox* Frame5;
    QTreeWidget* ListView5;
    QLabel* Label19;
    QLabel* Label22;

    // Budgets.
    QComboBox* Combo6;
    QComboBox* Combo7;
    QPushButton* Command18;
    QPushButton* Command19;
    QGroupBox* Frame8;
    QTreeWidget* ListView8;
    QGroupBox* Frame7;
    QTreeWidget* ListView9;

    // The records the income and expense edit areas were filled from (0 for none).
    qint64 incomeRecordId() const { return m_income.recordId; }
    qint64 expenseRecordId() const { return m_expense.recordId; }
    qint64 accountId() const { return m_accountId; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The controls and messages of one of the twin record tabs.
    struct RecordTab
    {
        int kind = 0;
        QLineEdit* name = nullptr;
        QComboBox* account = nullptr;
        QComboBox* category = nullptr;
        QLineEdit* amount = nullptr;
        QDateEdit* day = nullptr;
        QPlainTextEdit* note = nullptr;
        QCheckBox* keep = nullptr;
        QTreeWidget* list = nullptr;
        std::unique_ptr<PagedList> pages; // the list, a page at a time
        QDateEdit* from = nullptr;
        QDateEdit* to = nullptr;
        qint64 recordId = 0;
        bool heldGone = false;    // the record last held was deleted elsewhere; its text stays in the boxes
        QDate shownFrom, shownTo; // the range the list was last filled for
        Ui::ShownRecord<MoneyRecord> shown; // what the edit area showed of that record
        ReportRows::Held* held = nullptr;   // the list's highlight: the record the edit area holds
        bool accountCheckFirst = false;     // the expense tab checks the account before the amount
        QString word;                       // 收入 or 支出
        QString noModify, noDelete, noReason, noAmount, noAccount;
    };

    void buildReportTab(QWidget* page);
    void buildAccountTab(QWidget* page);
    void buildRecordTab(QWidget* page, RecordTab& tab);
    void buildBudgetTab(QWidget* page);
    void load();
    void wire();

    // Each box of the edit area shows its field of the held record.
    void watchRecordBoxes(RecordTab& tab);
    void fillAccountChoices(RecordTab& tab);
    // `elsewhere`: for a change made in another window or program (Ui::refillIdChoices), else as the
    // user asked (FinanceUi::fillChoices).
    void fillAccountChoices(RecordTab& tab, const QList<Ui::IdChoice>& accounts, bool elsewhere);
    // The boxes of the held record the user left alone follow it as stored now (its account renamed
    // since, its amount changed by the other program), the choice boxes showing its stored names.
    void followStored(RecordTab& tab);
    // The held record's row shows `r`; it keeps its place until the list is filled again.
    void showRow(RecordTab& tab, const MoneyRecord& r);
    void fillTypeChoices(RecordTab& tab, bool elsewhere = false);
    void fillAccountTypes(bool elsewhere);
    void fillRecordList(RecordTab& tab);
    // The list read again for the range last filled, keeping what the user chose in it.
    void refillRecordList(RecordTab& tab);
    // Money changed elsewhere: the tab's choices and list follow, keeping the user's view and picks.
    void followRecordTab(RecordTab& tab);
    void refreshRecordTab(RecordTab& tab);
    void showRecord(RecordTab& tab);
    void fillBoxes(RecordTab& tab, const MoneyRecord& r);
    // The edit area holds no record: its text stays as the form of a new one, its gone choices leave.
    void letGo(RecordTab& tab);
    // Says why a save wrote nothing; false when it wrote.
    bool refused(RecordTab& tab, const RecordSave& save);
    bool checkEntry(RecordTab& tab, bool modifying, MoneyRecord& out);
    // The account and category the tab's boxes show, by id: a save writes their present names.
    static RecordPicks picks(const RecordTab& tab);
    void addRecord(RecordTab& tab);
    void modifyRecord(RecordTab& tab);
    void deleteRecord(RecordTab& tab);
    void openCategories(int kind);
    void openTemplates(int kind);
    // A template chosen in the template picker fills the edit area of its kind.
    void fillFromTemplate(const FillTemplate& t);
    // The category choices of `kind` and the statistics' category lists (after the category manager).
    void refillCategories(int kind);
    void financeChanged(const FinanceChange& change);
    // Money written by another window or the other program: balances, record lists, the choices,
    // the statistics' category lists and the budgets follow; held records keep their highlight,
    // untouched boxes follow. Each tab follows when it is on screen, so a tab or a window not shown
    // costs nothing until it is; `skipCurrent` leaves the tab whose own action announced the change.
    void moneyChangedElsewhere();
    void followElsewhere(bool skipCurrent);
    // The statistics' category lists as stored now: a category keeps its tick, a new one is ticked
    // when its 全选 is.
    void followCategoryChecks();
    void followCategoryChecks(QTreeWidget* list, int kind, bool tickNew);
    // The account boxes after the account they showed was deleted.
    void clearAccountBoxes();
    // The account list and its total, and as the user asked (ZhList, or after a change the user made
    // on a record tab) both account choices; `keepView` for a change the user did not ask for here (the
    // highlighted row or none and the scroll stay).
    void fillAccountList(bool keepView, bool elsewhere);
    void refreshAccounts() { fillAccountList(true, false); } // after the user's change on a record tab
    void followAccounts();                                   // after a change made elsewhere
    // The budget lists read again for the month last shown, keeping the user's view.
    void followBudgets();

    void fillCategoryChecks(QTreeWidget* list, int kind);
    void tickAll(QTreeWidget* list, bool ticked);
    // A budget list from the month's sums read once for both lists; `keepView` for a refill the user
    // did not ask for, which touches the list only when its rows changed.
    void fillBudgetList(QTreeWidget* list, int kind, const BudgetMonth& month, bool keepView);
    void fillBudgetLists(bool keepView); // both, for the month last shown
    // A statistics result list, a page at a time; returns its exact total.
    qint64 fillResults(QTreeWidget* list, PagedList& pages, int kind, const QStringList& categories);
    void announce(); // tells other windows that money changed
    // The amount typed in Text4, or nullopt after saying why it is none.
    std::optional<qint64> typedAmount();
    // An account's balance as the list shows it: the amount, or what is stored and that it cannot be read.
    static QString balanceText(const Account& a);
    // Each account box shows its field of the held account; the balance shows as stored, never as 0.
    void watchAccountBoxes();
    // The held account's boxes the user left alone follow it as stored now.
    void followAccount();
    // Says so when Combo1 shows a category that no longer exists.
    bool typeGone();
    // The account as the boxes hold it after the checks of 修改, or nullopt after saying why it is none;
    // `writeBalance` tells whether the balance typed is to be written.
    std::optional<Account> typedAccount(bool& writeBalance);
    // Says that category `name` a save was refused for no longer exists, and marks it so in Combo1.
    void categoryGone(const QString& name);

    RecordTab m_income;
    RecordTab m_expense;
    qint64 m_accountId = 0;                    // the account the edit boxes were filled from
    ReportRows::Held* m_accountHeld = nullptr; // ListView1's highlight: that account
    Ui::ShownRecord<Account> m_account;        // what the edit boxes showed of it, its balance included
    bool m_announcing = false;
    QString m_budgetYear, m_budgetMonth; // the month the budget lists were last filled for
    std::unique_ptr<PagedList> m_incomeResults, m_expenseResults; // ListView4, ListView5
};
