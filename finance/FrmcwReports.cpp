// The statistics and budget tabs of the finance window.

#include "finance/BudgetStore.h"
#include "finance/DlogAddYS.h"
#include "finance/FinanceStore.h"
#include "finance/FinanceUi.h"
#include "finance/Frmcw.h"
#include "finance/MoneyFormat.h"
#include "finance/PostingStore.h"
#include "platform/Guarded.h"
#include "platform/Seams.h"
#include "platform/UserFiles.h"
#include "ui/Controls.h"
#include "ui/Helpers.h"
#include "ui/PagedList.h"
#include "ui/ReportRows.h"
#include "ui/ShownRows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

using FinanceUi::label;
using Ui::placed;

namespace {

// The check box sits alone in column 0 and the category name in column 1. tickedNames and
// followCategoryChecks read the rows back by exactly these two columns, so a change of layout has
// to reach them too.
QTreeWidget* categoryChecks(QWidget* parent, const char* name, const QString& heading, int top, int height)
{
    auto* list = placed(new QTreeWidget(parent), name, 120, top, 2760, height);
    Ui::makeReportList(list, {heading}, {2160});
    list->setColumnHidden(0, false); // the narrow first column carries the check box
    list->setColumnWidth(0, twips(420));
    return list;
}

// The heading word is put before each of the four column titles, so one builder serves income and
// expense. The amount must stay in column 2: statisticsCsv treats that column as a number and the
// others as text.
QTreeWidget* resultList(QWidget* parent, const char* name, const QString& word)
{
    auto* list = placed(new QTreeWidget(parent), name, 120, 300, 6720, 2040);
    Ui::makeReportList(list,
                       {word + QStringLiteral("类型"), word + QStringLiteral("金额"),
                        word + QStringLiteral("原因"), word + QStringLiteral("日期")},
                       {1500, 1300, 2400, 1400});
    return list;
}

// Columns 1 to 5 are name, last month's actual, budget, this month's actual and difference.
// fillBudgetList supplies its cells in this order and colours column 5.
QTreeWidget* budgetList(QWidget* parent, const char* name, const QString& first)
{
    auto* list = placed(new QTreeWidget(parent), name, 120, 300, 9840, 2040);
    Ui::makeReportList(list,
                       {first, QStringLiteral("上月实际"), QStringLiteral("本月预算"),
                        QStringLiteral("本月实际"), QStringLiteral("差额")},
                       {2400, 1800, 1800, 1800, 1800});
    return list;
}

// Gives the names in list order. With nothing ticked the result is an empty list, which
// PostingStore takes as "no category", giving no rows and a total of 0, and not as "no
// restriction".
QStringList tickedNames(const QTreeWidget* list)
{
    QStringList names;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        if (list->topLevelItem(i)->checkState(0) == Qt::Checked)
            names << list->topLevelItem(i)->text(1);
    }
    return names;
}

const QColor kBad(255, 0, 0);
const QColor kGood(115, 115, 115);

} // namespace

// A month of budgets: its budgets and actual sums and the month before's sums, by category name.
struct BudgetMonth
{
    // All three sums are read once, here, so lists filled from the same object agree with one
    // another.
    BudgetMonth(const QString& year, const QString& month)
    {
        // Going through a date on the 1st lets addMonths cross the year: January 2024 gives
        // December 2023 as the month before.
        const QDate shown(year.toInt(), month.toInt(), 1);
        const QDate last = shown.addMonths(-1);
        budgets = BudgetStore::monthBudgets(shown.year(), shown.month());
        actuals = BudgetStore::monthActuals(shown.year(), shown.month());
        before = BudgetStore::monthActuals(last.year(), last.month());
    }
    QHash<QString, qint64> budgets, actuals, before;
};

namespace {

// A spreadsheet cell: quoted, and text that a spreadsheet would run as a formula made plain.
QString csvCell(const QString& text, bool isText)
{
    // Amounts skip the apostrophe because a negative one such as -12.5 starts with a minus sign
    // and must stay a number. As text, =1+1 is written as "'=1+1".
    QString cell = text;
    if (isText && !cell.isEmpty() && QStringLiteral("=+-@\t\r").contains(cell.at(0)))
        cell.prepend(QLatin1Char('\''));
    // Inside a quoted CSV cell a quote is written twice, so a"b becomes "a""b".
    cell.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + cell + QLatin1Char('"');
}

} // namespace

// Creates the controls and leaves the lists empty. shouZhi sets the dates and fills the category
// lists, and FillTongji fills the results and writes the totals into the titles of Frame4 and
// Frame5, which is why those two start without one.
void Frmcw::buildReportTab(QWidget* page)
{
    Label20 = placed(new QLabel(QStringLiteral("统计日期："), page), "Label20", 120, 180, 1000, 330);
    DTPicker4 = placed(new QDateEdit(page), "DTPicker4", 1100, 150, 1500, 330);
    Label21 = placed(new QLabel(QStringLiteral("至"), page), "Label21", 2660, 180, 250, 330);
    DTPicker5 = placed(new QDateEdit(page), "DTPicker5", 2940, 150, 1500, 330);
    Ui::setUpDateBox(DTPicker4);
    Ui::setUpDateBox(DTPicker5);
    Command10 =
        placed(new QPushButton(QStringLiteral("刷新收支统计"), page), "Command10", 4560, 120, 1650, 390);
    Command14 =
        placed(new QPushButton(QStringLiteral("导出数据到EXCEL表"), page), "Command14", 6300, 120, 2250, 390);

    Frame6 = placed(new QGroupBox(QStringLiteral("收支类别明细"), page), "Frame6", 120, 600, 3000, 5220);
    ListView6 = categoryChecks(Frame6, "ListView6", QStringLiteral("收入类型"), 300, 2040);
    Check3 = placed(new QCheckBox(QStringLiteral("收入类别全选"), Frame6), "Check3", 120, 2370, 2760, 330);
    ListView7 = categoryChecks(Frame6, "ListView7", QStringLiteral("支出类型"), 2760, 1980);
    Check4 = placed(new QCheckBox(QStringLiteral("支出类别全选"), Frame6), "Check4", 120, 4800, 2760, 330);
    // Both boxes start ticked to match fillCategoryChecks, which ticks every row. Later their
    // state also decides whether a category that is new to a list starts ticked.
    Check3->setChecked(true);
    Check4->setChecked(true);

    Frame4 = placed(new QGroupBox(page), "Frame4", 3240, 600, 6960, 2460);
    ListView4 = resultList(Frame4, "ListView4", QStringLiteral("收入"));
    Frame5 = placed(new QGroupBox(page), "Frame5", 3240, 3120, 6960, 2460);
    ListView5 = resultList(Frame5, "ListView5", QStringLiteral("支出"));
    // Right under the expense frame: lower, the page's bottom border would cut the text.
    Label19 = placed(new QLabel(page), "Label19", 3300, 5460, 4000, 330);
    Label22 = placed(new QLabel(QStringLiteral("如何建立个人理财管理体系？"), page), "Label22", 7300, 5460,
                     2900, 330);
    Label22->setStyleSheet(QStringLiteral("color: palette(highlight);"));
    Label22->setCursor(Qt::PointingHandCursor);
}

// The two combo boxes get no entries here. refreshBudgets takes the month from their current text,
// so they need a year and a month before it runs.
void Frmcw::buildBudgetTab(QWidget* page)
{
    label(QStringLiteral("预算年月："), page, 120, 180)->setObjectName(QStringLiteral("Label27"));
    Combo6 = placed(new QComboBox(page), "Combo6", 1100, 150, 1100, 330);
    label(QStringLiteral("年"), page, 2260, 180, 300)->setObjectName(QStringLiteral("Label28"));
    Combo7 = placed(new QComboBox(page), "Combo7", 2560, 150, 800, 330);
    label(QStringLiteral("月"), page, 3420, 180, 300)->setObjectName(QStringLiteral("Label29"));
    Command18 = placed(new QPushButton(QStringLiteral("刷新"), page), "Command18", 3900, 120, 1000, 390);
    Command19 = placed(new QPushButton(QStringLiteral("制作预算"), page), "Command19", 5040, 120, 1300, 390);
    Frame8 = placed(new QGroupBox(QStringLiteral("月收入预算"), page), "Frame8", 120, 600, 10080, 2460);
    ListView8 = budgetList(Frame8, "ListView8", QStringLiteral("收入项目"));
    Frame7 = placed(new QGroupBox(QStringLiteral("月支出预算"), page), "Frame7", 120, 3120, 10080, 2460);
    ListView9 = budgetList(Frame7, "ListView9", QStringLiteral("支出类别"));
}

// ---- Statistics ----------------------------------------------------------------------------------

void Frmcw::fillCategoryChecks(QTreeWidget* list, int kind)
{
    // Starts afresh: earlier ticks are lost and every category comes back ticked. Use
    // followCategoryChecks where the user's choice has to survive.
    list->clear();
    for (const MoneyCategory& c : FinanceStore::categories(kind)) {
        QTreeWidgetItem* row = ReportRows::add(list, c.id, {c.name});
        row->setText(0, QString());
        row->setCheckState(0, Qt::Checked);
    }
}

// Brings a tick list in line with the stored categories: remembers the ticks by id, compares the
// rows with the store, and rebuilds the list if they differ.
void Frmcw::followCategoryChecks(QTreeWidget* list, int kind, bool tickNew)
{
    // Ticks go with the category, not its name: one renamed since keeps its tick.
    QHash<qint64, Qt::CheckState> ticks;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        ticks.insert(ReportRows::id(list->topLevelItem(i)), list->topLevelItem(i)->checkState(0));
    const QList<MoneyCategory> stored = FinanceStore::categories(kind);
    // Count, order, ids and names must all agree. A rename alone, with the same id under a new
    // name, is enough to rebuild, because the names are what the records are later searched by.
    bool same = list->topLevelItemCount() == stored.size();
    for (int i = 0; same && i < stored.size(); ++i)
        same = ReportRows::id(list->topLevelItem(i)) == stored.at(i).id &&
               list->topLevelItem(i)->text(1) == stored.at(i).name;
    if (same)
        return;
    ReportRows::refillKeepingView(list, [&] {
        list->clear();
        for (const MoneyCategory& c : stored) {
            QTreeWidgetItem* row = ReportRows::add(list, c.id, {c.name});
            row->setText(0, QString());
            // The fallback applies to ids that were not in the list before; a known category gets
            // back its own tick, whether set or cleared.
            row->setCheckState(0, ticks.value(c.id, tickNew ? Qt::Checked : Qt::Unchecked));
        }
    });
}

void Frmcw::followCategoryChecks()
{
    followCategoryChecks(ListView6, Finance::Income, Check3->isChecked());
    followCategoryChecks(ListView7, Finance::Expense, Check4->isChecked());
}

// Resets the range to the current month so far, so on 15 March it runs from 1 to 15 March, and
// ticks all categories. It runs no statistics itself; the result lists change when FillTongji is
// called.
void Frmcw::shouZhi()
{
    const QDate today = Clock::today();
    DTPicker4->setDate(QDate(today.year(), today.month(), 1));
    DTPicker5->setDate(today);
    fillCategoryChecks(ListView6, Finance::Income);
    fillCategoryChecks(ListView7, Finance::Expense);
}

// Changes the ticks and nothing else. The results shown keep to the earlier choice until
// FillTongji reads the ticks again.
void Frmcw::tickAll(QTreeWidget* list, bool ticked)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        list->topLevelItem(i)->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
}

void Frmcw::Check3_Click()
{
    tickAll(ListView6, Check3->isChecked());
}

void Frmcw::Check4_Click()
{
    tickAll(ListView7, Check4->isChecked());
}

// The category lists must be brought up to date before tickedNames reads them, since records are
// matched by the exact names it returns. Each fillResults call then fills its list and hands back
// the total for the whole range.
void Frmcw::FillTongji()
{
    // Counted are the categories stored now, made since the lists were filled (by the other
    // program's first sale, say) ticked as 全选 says.
    followCategoryChecks();
    const qint64 income = fillResults(ListView4, *m_incomeResults, Finance::Income, tickedNames(ListView6));
    Frame4->setTitle(QStringLiteral("收入合计：%1元").arg(Money::text(income)));
    const qint64 expense =
        fillResults(ListView5, *m_expenseResults, Finance::Expense, tickedNames(ListView7));
    Frame5->setTitle(QStringLiteral("支出合计：%1元").arg(Money::text(expense)));
    // The difference is taken in cents and turned into text last: 100 yuan in and 25.5 out give
    // 10000 - 2550 = 7450, shown as 74.5.
    Label19->setText(QStringLiteral("收支总计：%1元").arg(Money::text(income - expense)));
}

// Shows the records of one kind page by page and returns their total in cents, which comes from a
// separate query.
qint64 Frmcw::fillResults(QTreeWidget* list, PagedList& pages, int kind, const QStringList& categories)
{
    const QDate from = DTPicker4->date();
    const QDate to = DTPicker5->date();
    // The kind, dates and categories are captured by value because later pages are read after this
    // method has returned. They then continue the same query even if the user has meanwhile
    // changed the dates or ticks.
    pages.fill(
        [kind, from, to, categories](const PageKey& after, int limit) {
            return PostingStore::recordPage(kind, from, to, categories, after, limit);
        },
        [list](const MoneyRecordRow& row) {
            const MoneyRecord& r = row.record;
            // The cells follow the column order set up in resultList.
            ReportRows::add(list, r.id, {r.leixing, Money::text(r.cents), r.yuanyin, displayDate(r.addtime)});
        });
    // The whole range counts, not only the rows read so far.
    return PostingStore::recordsTotal(kind, from, to, categories);
}

void Frmcw::Command10_Click()
{
    guarded([this] { FillTongji(); }, this);
}

// Builds the text from what the widgets show, not from the database. Rows not yet loaded into the
// paged lists would be missing, so the caller has to load them all first.
QString Frmcw::statisticsCsv() const
{
    QStringList lines;
    // One section is the frame's title with its total, the column headings, the rows and a blank
    // line. Columns are counted from 1 because column 0 carries no data for the reader.
    auto section = [&](const QGroupBox* frame, const QTreeWidget* list) {
        lines << csvCell(frame->title(), true);
        QStringList heads;
        for (int c = 1; c < list->columnCount(); ++c)
            heads << csvCell(list->headerItem()->text(c), true);
        lines << heads.join(QLatin1Char(','));
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QStringList cells;
            // Column 2 holds the amount and is passed as a number, so a leading minus sign is left
            // as it is.
            for (int c = 1; c < list->columnCount(); ++c)
                cells << csvCell(list->topLevelItem(i)->text(c), c != 2);
            lines << cells.join(QLatin1Char(','));
        }
        lines << QString();
    };
    lines << csvCell(QStringLiteral("统计日期：%1 至 %2")
                         .arg(displayDate(DTPicker4->date()), displayDate(DTPicker5->date())),
                     true);
    section(Frame4, ListView4);
    section(Frame5, ListView5);
    lines << csvCell(Label19->text(), true);
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// The steps depend on their order: choose the path, refill the statistics, load the remaining
// pages of both lists, then write. An empty path ends it before anything is refreshed, and a
// failed refresh or load ends it before the file is touched.
void Frmcw::Command14_Click()
{
    const QString path = FileDialogs::instance().saveFile(this, QStringLiteral("导出数据到EXCEL表"),
                                                          QString(), QStringLiteral("CSV 文件 (*.csv)"),
                                                          FileDialogs::Save::Replace, QStringLiteral(".csv"));
    if (path.isEmpty())
        return;
    // The file holds the records stored when it is written, as the tab then shows them, every one.
    if (!guarded([this] { FillTongji(); }, this) || !m_incomeResults->showAll() ||
        !m_expenseResults->showAll())
        return;
    // A byte-order mark lets spreadsheets read the Chinese text as UTF-8.
    QString error;
    if (!UserFiles::writeWhole(path, QByteArray("\xEF\xBB\xBF") + statisticsCsv().toUtf8(), &error)) {
        msgInfo(QStringLiteral("无法写入文件：%1\n%2").arg(path, error), this);
        return;
    }
    msgInfo(QStringLiteral("导出成功！"), this);
}

// ---- Budgets -------------------------------------------------------------------------------------

void Frmcw::fillBudgetList(QTreeWidget* list, int kind, const BudgetMonth& month, bool keepView)
{
    // All rows are built before the list is touched, so an exception while reading the categories
    // leaves the old contents standing.
    ShownRows::Rows rows;
    for (const MoneyCategory& c : FinanceStore::categories(kind)) {
        // Budget and actual are rounded to whole yuan first and subtracted afterwards, so the
        // difference agrees with the two figures beside it. A budget of 100.50 shows as 100 and an
        // actual of 101.50 as 102, since halves go to the even neighbour, and the difference is 2.
        // Last month's figure keeps its cents.
        const qint64 budget = Money::wholeYuan(month.budgets.value(c.name));
        const qint64 actual = Money::wholeYuan(month.actuals.value(c.name));
        // Income under its budget, or expense over it, shows red.
        const bool bad = kind == Finance::Income ? !(budget < actual) : budget < actual;
        rows.emplace_back(
            ReportRows::make(c.id, {c.name, Money::text(month.before.value(c.name)), QString::number(budget),
                                    QString::number(actual), QString::number(actual - budget)}));
        // The difference is actual minus budget in both lists, so a positive one is good for
        // income and bad for expense.
        rows.back()->setForeground(5, bad ? kBad : kGood);
    }
    if (keepView)
        ShownRows::follow(list, std::move(rows));
    else
        ShownRows::fill(list, std::move(rows));
}

// Fills the given list with the income side of the given month. The month remembered for the tab
// is left alone, so followBudgets goes on following what the tab itself shows.
void Frmcw::FillS(QTreeWidget* list, const QString& year, const QString& month)
{
    fillBudgetList(list, Finance::Income, BudgetMonth(year, month), false);
}

void Frmcw::FillZ(QTreeWidget* list, const QString& year, const QString& month)
{
    fillBudgetList(list, Finance::Expense, BudgetMonth(year, month), false);
}

// Both lists are filled from one BudgetMonth, which saves a second read and keeps income and
// expense at the same state of the data.
void Frmcw::fillBudgetLists(bool keepView)
{
    const BudgetMonth month(m_budgetYear, m_budgetMonth);
    fillBudgetList(ListView8, Finance::Income, month, keepView);
    fillBudgetList(ListView9, Finance::Expense, month, keepView);
}

// Notes the picked month before filling, because fillBudgetLists reads it from the members and
// followBudgets later redraws that same month.
void Frmcw::refreshBudgets()
{
    m_budgetYear = Combo6->currentText();
    m_budgetMonth = Combo7->currentText();
    fillBudgetLists(false);
}

// Redraws the month on show while keeping the user's place in the lists. It does nothing until
// refreshBudgets has noted a year.
void Frmcw::followBudgets()
{
    // The month last shown, not a year or month picked but not yet refreshed.
    if (m_budgetYear.isEmpty())
        return;
    fillBudgetLists(true);
}

void Frmcw::Command18_Click()
{
    guarded([this] { refreshBudgets(); }, this);
}

void Frmcw::Command19_Click()
{
    auto* dialog = new DlogAddYS(this);
    dialog->exec();
}
