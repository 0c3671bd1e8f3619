/*
 * Lists the stored fill-in templates of one kind, income or expense, and hands a double-clicked
 * one to listeners through `chosen`. Widgets are built first; the caller then sets `shouzhiMode`
 * and calls `FillSRLB`, which loads the filter and, through `Combo1_Click`, the rows.
 * `fillTemplates` is the one place that turns mode and filter into rows, for the first fill, a new
 * filter pick and changes announced by the hub alike. Picking reads the visible row, while
 * deleting goes to the store by the row's id.
 */
#include "finance/DlogCWFZ.h"

#include "finance/FinanceStore.h"
#include "finance/FinanceUi.h"
#include "finance/MoneyFormat.h"
#include "finance/PostingStore.h"
#include "finance/TemplateStore.h"
#include "platform/Guarded.h"
#include "platform/Seams.h"
#include "ui/Controls.h"
#include "ui/EscapeRule.h"
#include "ui/RefreshHub.h"
#include "ui/ReportRows.h"
#include "ui/WhenShown.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>

using Ui::placed;

namespace {
const QString kAll = QStringLiteral("全部类别");
}

// Leaves the title and list unfilled, because both depend on `shouzhiMode`, which the caller can
// set only after construction.
DlogCWFZ::DlogCWFZ(QWidget* parent) : QDialog(parent)
{
    Ui::setUpDialog(this, "DlogCWFZ", QStringLiteral("收支辅助填写"), 6600, 5400);
    Frame1 = placed(new QGroupBox(this), "Frame1", 120, 60, 6360, 4560);
    FinanceUi::label(QStringLiteral("类别筛选："), Frame1, 120, 360)->setObjectName(QStringLiteral("Label1"));
    Combo1 = placed(new QComboBox(Frame1), "Combo1", 1200, 330, 2400, 330);
    Ui::escapeDiscards(Combo1); // a filter of the list: nothing to lose
    ListView1 = placed(new QTreeWidget(Frame1), "ListView1", 120, 780, 6120, 3660);
    Ui::makeReportList(ListView1, {QStringLiteral("原因"), QStringLiteral("类别"), QStringLiteral("金额")},
                       {2600, 1800, 1400});
    Command1 = placed(new QPushButton(QStringLiteral("删除"), this), "Command1", 5280, 4740, 1200, 420);
    Command1->setAutoDefault(false);
    connect(Combo1, &QComboBox::activated, this, &DlogCWFZ::Combo1_Click);
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, &DlogCWFZ::ListView1_DblClick);
    connect(Command1, &QPushButton::clicked, this, &DlogCWFZ::Command1_Click);
    // Categories and templates changed elsewhere: the filter keeps its pick, the list its highlight.
    const auto follow = [this] { Ui::whenShown(this, "templates", [this] { followChanges(); }); };
    connect(&hub(), &RefreshHub::moneyChanged, this, follow);
    connect(&hub(), &RefreshHub::financeChanged, this, follow);
}

QList<Ui::IdChoice> DlogCWFZ::filterEntries() const
{
    // The entry for all categories must stay first: `fillTemplates` recognises it by its position,
    // not by its text or its id 0.
    return QList<Ui::IdChoice>{{kAll, 0}} +
           FinanceUi::categoryChoices(shouzhiMode != 0 ? Finance::Expense : Finance::Income);
}

void DlogCWFZ::fillTemplates()
{
    const int kind = shouzhiMode != 0 ? Finance::Expense : Finance::Income;
    // Index 0 is the entry for all categories and -1 means nothing is picked; both list every
    // template of the kind. From index 1 on, the category's name is the filter.
    const QList<FillTemplate> list = Combo1->currentIndex() <= 0
                                         ? TemplateStore::templates(kind)
                                         : TemplateStore::templates(kind, Ui::choiceText(Combo1));
    ListView1->clear();
    for (const FillTemplate& t : list)
        ReportRows::add(ListView1, t.id, {t.yuanyin, t.leixing, Money::text(t.cents)});
}

void DlogCWFZ::followChanges()
{
    guarded(
        [this] {
            // The filter is refilled before the list because `fillTemplates` reads its current
            // pick.
            Ui::refillIdChoices(Combo1, filterEntries());
            ReportRows::refillKeepingView(ListView1, [this] { fillTemplates(); });
        },
        this);
}

void DlogCWFZ::FillSRLB()
{
    const bool expense = shouzhiMode != 0;
    Frame1->setTitle(expense ? QStringLiteral("请从下面列表中双击您要选择的支出项目")
                             : QStringLiteral("请从下面列表中双击您要选择的收入项目"));
    guarded(
        [&] {
            FinanceUi::refill(Combo1, filterEntries());
            // `activated` fires only when the user picks an entry, so filling the box from code
            // needs this direct call to load the rows.
            Combo1_Click();
        },
        this);
}

void DlogCWFZ::Combo1_Click()
{
    Ui::releaseChoice(Combo1); // a category gone leaves the box once another is chosen
    guarded(
        [&] {
            fillTemplates();
            ReportRows::selectFirst(ListView1);
        },
        this);
}

void DlogCWFZ::ListView1_DblClick()
{
    QTreeWidgetItem* row = ReportRows::selected(ListView1);
    if (!row) {
        msgInfo(QStringLiteral("没有可选择的项目"), this);
        return;
    }
    FillTemplate t;
    t.shouzhi = shouzhiMode != 0 ? Finance::Expense : Finance::Income;
    // Values given to `ReportRows::add` start at column 1, so reason, category and amount are read
    // back from columns 1, 2 and 3. The template's id is not passed on.
    t.yuanyin = row->text(1);
    t.leixing = row->text(2);
    // The amount comes back from its displayed text; text that does not parse counts as 0 cents.
    t.cents = Money::parse(row->text(3), true).value_or(0);
    emit chosen(t);
    close();
}

void DlogCWFZ::Command1_Click()
{
    QTreeWidgetItem* row = ReportRows::selected(ListView1);
    if (!row) {
        msgInfo(QStringLiteral("没有可以删除的项目"), this);
        return;
    }
    guarded(
        [&] {
            // The id is taken while the row still exists. The row then goes whether or not the
            // store still had the template.
            const bool deleted = TemplateStore::deleteTemplate(ReportRows::id(row));
            ReportRows::remove(row, ReportRows::NothingHighlighted); // a second 删除 finds nothing
            if (!deleted)                                            // deleted elsewhere meanwhile
                msgInfo(QStringLiteral("该项目已经不存在！"), this);
        },
        this);
}
