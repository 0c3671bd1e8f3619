/*
 * Lets the user enter a month's budget for income and expense categories, next to the previous
 * month's budget and actual sum. The month buttons lead to showMonth, which keeps the month in
 * ShowYear and ShowMonth and has fillList fill both lists. Choosing a row names it in the label of
 * its tab and holds its id, so that a refill can find it again. enter checks the typed value and
 * stores it for the kept month. Changes announced by the hub refill the lists, and closing the
 * dialog announces the budgets.
 */
#include "finance/DlogAddYS.h"

#include "finance/BudgetStore.h"
#include "finance/FinanceStore.h"
#include "finance/FinanceUi.h"
#include "finance/MoneyFormat.h"
#include "finance/PostingStore.h"
#include "platform/Guarded.h"
#include "platform/MoneyText.h"
#include "platform/Seams.h"
#include "ui/Controls.h"
#include "ui/DialogPlace.h"
#include "ui/Helpers.h"
#include "ui/RefreshHub.h"
#include "ui/ReportRows.h"
#include "ui/WhenShown.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

using FinanceUi::label;
using Ui::placed;

namespace {
const QString kNoChoice = QStringLiteral("当前更新：未选择");
}

DlogAddYS::DlogAddYS(QWidget* parent) : QDialog(parent)
{
    Ui::setUpDialog(this, "DlogAddYS", QStringLiteral("制作预算"), 8400, 6300);
    Label3 = placed(new QLabel(this), "Label3", 120, 180, 4200, 330);
    Command2 = placed(new QPushButton(QStringLiteral("本月"), this), "Command2", 5640, 120, 1200, 390);
    Command3 = placed(new QPushButton(QStringLiteral("下月"), this), "Command3", 7020, 120, 1200, 390);
    SSTab1 = placed(new QTabWidget(this), "SSTab1", 120, 660, 8160, 5520);
    // Describes one tab. The references are bound to the dialog's own members, so assigning s.list
    // in the loop below sets ListView1 or ListView2 itself.
    struct Side
    {
        QTreeWidget*& list;
        QLineEdit*& box;
        QPushButton*& ok;
        QLabel*& current;
        const char* names[5];
        QString tab, first;
    };
    Side sides[] = {{ListView1,
                     Text1,
                     Command1,
                     Label2,
                     {"ListView1", "Label1", "Text1", "Command1", "Label2"},
                     QStringLiteral("收入预算"),
                     QStringLiteral("收入预算")},
                    {ListView2,
                     Text2,
                     Command4,
                     Label4,
                     {"ListView2", "Label5", "Text2", "Command4", "Label4"},
                     QStringLiteral("支出预算"),
                     QStringLiteral("支出类别")}};
    for (Side& s : sides) {
        auto* page = new QWidget;
        SSTab1->addTab(page, s.tab);
        s.list = placed(new QTreeWidget(page), s.names[0], 120, 120, 7800, 3900);
        Ui::makeReportList(
            s.list,
            {s.first, QStringLiteral("上月预算"), QStringLiteral("上月实际"), QStringLiteral("本月预算")},
            {2400, 1700, 1700, 1700});
        label(QStringLiteral("请输入数值："), page, 120, 4230, 1200)
            ->setObjectName(QLatin1String(s.names[1]));
        s.box = placed(new QLineEdit(page), s.names[2], 1320, 4200, 1800, 330);
        s.ok = placed(new QPushButton(QStringLiteral("确定"), page), s.names[3], 3240, 4170, 1000, 390);
        // Otherwise the dialog could make this its default button, and Enter would press it.
        s.ok->setAutoDefault(false);
        s.current = placed(new QLabel(kNoChoice, page), s.names[4], 4440, 4230, 3480, 330);
    }
    connect(Command2, &QPushButton::clicked, this, &DlogAddYS::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &DlogAddYS::Command3_Click);
    connect(Command1, &QPushButton::clicked, this, &DlogAddYS::Command1_Click);
    connect(Command4, &QPushButton::clicked, this, &DlogAddYS::Command4_Click);
    // The lists must exist by now, and both Held objects must be there before Command2_Click
    // below, because fillList refills through them.
    m_held1 = new ReportRows::Held(ListView1, [this](QTreeWidgetItem*) { ListView1_Click(); });
    m_held2 = new ReportRows::Held(ListView2, [this](QTreeWidgetItem*) { ListView2_Click(); });
    move(DialogPlace::dialogPosition());
    Command2_Click();
    // Categories and sums changed elsewhere (the other program adds 销售收入, say): the month shown
    // follows, keeping the item chosen.
    const auto follow = [this] {
        Ui::whenShown(this, "money", [this] {
            guarded(
                [this] {
                    ReportRows::refillKeepingView(
                        ListView1, [this] { fillList(ListView1, Finance::Income, ShowYear, ShowMonth); });
                    ReportRows::refillKeepingView(
                        ListView2, [this] { fillList(ListView2, Finance::Expense, ShowYear, ShowMonth); });
                    // The labels name the items chosen as they are called now.
                    ListView1_Click();
                    ListView2_Click();
                },
                this);
        });
    };
    // With the dialog as context object, the connection ends when the dialog is destroyed.
    connect(&hub(), &RefreshHub::moneyChanged, this, follow);
    connect(&hub(), &RefreshHub::financeChanged, this, follow);
}

void DlogAddYS::showMonth(int year, int month)
{
    // Kept for later: enter stores a budget under these two values, and a refill after a change
    // elsewhere shows this month again.
    ShowYear = year;
    ShowMonth = month;
    Label3->setText(QStringLiteral("当前显示的月份：%1年%2月").arg(year).arg(month));
    guarded(
        [&] {
            FillSRYS(ListView1, year, month);
            FillZCYS(ListView2, year, month);
        },
        this);
}

void DlogAddYS::Command2_Click()
{
    const QDate today = Clock::today();
    showMonth(today.year(), today.month());
}

void DlogAddYS::Command3_Click()
{
    // Counts from today, not from the month shown, so a second press stays on the same month.
    // addMonths shortens the day where needed: 31 January leads to the end of February, and
    // December to January of the next year.
    const QDate next = Clock::today().addMonths(1);
    showMonth(next.year(), next.month());
}

void DlogAddYS::fillList(QTreeWidget* list, int kind, int year, int month)
{
    // Starting from the first of the month also gets the year right: January 2025 gives December
    // 2024.
    const QDate before = QDate(year, month, 1).addMonths(-1);
    // Every category's sums in a few statements, however many records the months hold.
    const QHash<QString, qint64> lastBudgets = BudgetStore::monthBudgets(before.year(), before.month());
    const QHash<QString, qint64> lastActuals = BudgetStore::monthActuals(before.year(), before.month());
    const QHash<QString, qint64> budgets = BudgetStore::monthBudgets(year, month);
    // The last of the reads. All of them come before the list is cleared, so a database error
    // leaves the old rows standing.
    const QList<MoneyCategory> categories = FinanceStore::categories(kind);
    // The highlight stays on the item the label names, so a value entered goes where it says.
    heldOf(list)->refill([&] {
        list->clear();
        // A category without an entry in one of the hashes gets 0 from value(), so it still has a
        // row and can be given a budget.
        for (const MoneyCategory& c : categories) {
            ReportRows::add(list, c.id,
                            {c.name, Money::text(lastBudgets.value(c.name)),
                             Money::text(lastActuals.value(c.name)), Money::text(budgets.value(c.name))});
        }
    });
}

ReportRows::Held* DlogAddYS::heldOf(const QTreeWidget* list) const
{
    // Any list other than ListView1 is taken for the expense list.
    return list == ListView1 ? m_held1 : m_held2;
}

void DlogAddYS::FillSRYS(QTreeWidget* list, int year, int month)
{
    fillList(list, Finance::Income, year, month);
}

void DlogAddYS::FillZCYS(QTreeWidget* list, int year, int month)
{
    fillList(list, Finance::Expense, year, month);
}

// Also called directly after a refill and after a budget is stored, so the label follows a
// category that was renamed.
void DlogAddYS::ListView1_Click()
{
    QTreeWidgetItem* row = ReportRows::selected(ListView1);
    m_held1->hold(ReportRows::id(row));
    Label2->setText(row ? QStringLiteral("当前项：") + row->text(1) : kNoChoice);
}

void DlogAddYS::ListView2_Click()
{
    QTreeWidgetItem* row = ReportRows::selected(ListView2);
    m_held2->hold(ReportRows::id(row));
    Label4->setText(row ? QStringLiteral("当前项：") + row->text(1) : kNoChoice);
}

// Shared by both tabs; the caller passes the messages for an empty list and an empty box. The
// checks run in order (rows, text, amount, chosen row), and the first that fails shows its message
// and ends the entry with the typed text untouched.
void DlogAddYS::enter(QTreeWidget* list, QLineEdit* box, const QString& noRow, const QString& noValue)
{
    if (list->topLevelItemCount() == 0) {
        msgInfo(noRow, this);
        return;
    }
    const QString value = vbTrim(box->text());
    if (value.isEmpty()) {
        msgInfo(noValue, this);
        return;
    }
    const MoneyText::Reading amount = MoneyText::read(value, true);
    if (amount.verdict != MoneyText::Verdict::Amount) {
        msgInfo(MoneyText::refusal(amount, QStringLiteral("输入的值必须是一个数字！")), this);
        return;
    }
    QTreeWidgetItem* row = ReportRows::selected(list);
    if (!row) {
        msgInfo(QStringLiteral("请先选择要做预算的项目！"), this);
        return;
    }
    std::optional<QString> filed;
    // After an error nothing on screen changes, so the same value can be tried again.
    if (!guarded(
            [&] { filed = BudgetStore::setBudget(ShowYear, ShowMonth, ReportRows::id(row), amount.cents); },
            this))
        return;
    if (!filed) {
        // Deleted elsewhere: its row leaves the list and the label says nothing is chosen; the value
        // typed stays for another category.
        const QString name = row->text(1);
        // The name was copied beforehand because the message below still needs it when the row is
        // gone.
        ReportRows::remove(row, ReportRows::NothingHighlighted);
        msgInfo(FinanceUi::categoryGoneText(list == ListView1 ? Finance::Income : Finance::Expense, name,
                                            QStringLiteral("预算没有保存")),
                this);
        return;
    }
    row->setText(1, *filed); // renamed elsewhere meanwhile: the budget went to the name it has now
    // Column 1 is the name, 2 and 3 are last month's budget and actual sum, and 4 is the budget
    // just stored.
    row->setText(4, Money::text(amount.cents));
    if (list == ListView1)
        ListView1_Click(); // the label names it as it is now
    else
        ListView2_Click();
    box->clear();
}

void DlogAddYS::Command1_Click()
{
    enter(ListView1, Text1, QStringLiteral("没有可供做收入预算的项！"), QStringLiteral("请输入数值！"));
}

void DlogAddYS::Command4_Click()
{
    enter(ListView2, Text2, QStringLiteral("没有可供做支出预算的项！"), QStringLiteral("请输入预算数值！"));
}

// Accepting, rejecting and closing a QDialog all end here, so the budgets are announced once per
// closing and not after every entry. The signal goes out even if nothing was stored.
void DlogAddYS::done(int result)
{
    emit hub().financeChanged({FinanceChange::Budgets});
    QDialog::done(result);
}
