/*
 * Manages the category names of one kind, fixed at construction. `m_entries` ties the highlighted
 * row to the category being edited, and `m_shown` remembers the name last put into the text box,
 * so a rename can be checked against what the user saw. Button handlers write through
 * `FinanceStore` and then bring list and box back in line with the result. Adding announces itself
 * at once, while renames and deletions are announced from here when the dialog closes. Hub signals
 * lead back to `fillList`, which reloads the rows around the held entry.
 */
#include "finance/Dlogszlb.h"

#include "finance/FinanceStore.h"
#include "finance/FinanceUi.h"
#include "platform/Guarded.h"
#include "platform/Seams.h"
#include "ui/Controls.h"
#include "ui/DialogPlace.h"
#include "ui/EscapeRule.h"
#include "ui/Helpers.h"
#include "ui/RefreshHub.h"
#include "ui/ReportRows.h"
#include "ui/WhenShown.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using Ui::placed;

namespace {
const QString kNameTaken = QStringLiteral("已经有相同的类别名称，请更换类别名称！");
}

// The order matters here: `m_entries` is built on the finished list and on `m_shown`, and it must
// exist before the first `fillList`, which uses it. The hub is connected last, once everything a
// refresh touches is in place.
Dlogszlb::Dlogszlb(int kind, QWidget* parent) : QDialog(parent), m_kind(kind)
{
    Ui::setUpDialog(this, "Dlogszlb",
                    kind == Finance::Income ? QStringLiteral("收入类别管理") : QStringLiteral("支出类别管理"),
                    5400, 4800);
    ListView1 = placed(new QTreeWidget(this), "ListView1", 120, 120, 5160, 3000);
    Ui::makeReportList(ListView1, {QStringLiteral("类别名称")}, {4800});
    FinanceUi::label(QStringLiteral("类别名称："), this, 120, 3300)->setObjectName(QStringLiteral("Label1"));
    Text1 = placed(new QLineEdit(this), "Text1", 1200, 3270, 4080, 330);
    Command1 = placed(new QPushButton(QStringLiteral("增加"), this), "Command1", 1200, 3840, 1200, 420);
    Command2 = placed(new QPushButton(QStringLiteral("修改"), this), "Command2", 2640, 3840, 1200, 420);
    Command3 = placed(new QPushButton(QStringLiteral("删除"), this), "Command3", 4080, 3840, 1200, 420);
    for (QPushButton* b : {Command1, Command2, Command3})
        b->setAutoDefault(false);
    m_entries = std::make_unique<Ui::EntryList<MoneyCategory>>(
        ListView1, m_shown, [this](QTreeWidgetItem*) { ListView1_Click(); });
    // Registers the text box as the editor of the `name` field, with the function that writes a
    // record's name into it.
    m_shown.add({Text1}, &MoneyCategory::name, [this](const MoneyCategory& c) { Text1->setText(c.name); });
    connect(Command1, &QPushButton::clicked, this, &Dlogszlb::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Dlogszlb::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Dlogszlb::Command3_Click);
    move(DialogPlace::dialogPosition());
    guarded([this] { fillList(); }, this);
    // Categories changed elsewhere (another manager, the other program): the list follows.
    const auto follow = [this] {
        Ui::whenShown(this, "categories", [this] { guarded([this] { fillList(); }, this); });
    };
    connect(&hub(), &RefreshHub::financeChanged, this, follow);
    connect(&hub(), &RefreshHub::moneyChanged, this, follow);
}

void Dlogszlb::fillList()
{
    // The name in Text1 stays highlighted, following a rename elsewhere where the user typed nothing;
    // with none held (or it gone) no row is.
    m_entries->follow(FinanceStore::categories(m_kind),
                      [](const MoneyCategory& c) { return QStringList{c.name}; });
}

bool Dlogszlb::nameGiven()
{
    // A name made only of spaces is refused like an empty one. The callers trim again before
    // storing, so " 餐饮 " is saved as "餐饮".
    if (!Text1->text().isEmpty() && !vbTrim(Text1->text()).isEmpty())
        return true;
    msgInfo(QStringLiteral("请输入类别名称！"), this);
    Text1->setFocus();
    return false;
}

void Dlogszlb::ListView1_Click()
{
    // Also handles no selection: `row` is then null, and the record shown has id 0 and an empty
    // name, which empties the box.
    const QTreeWidgetItem* row = ReportRows::selected(ListView1);
    std::optional<MoneyCategory> stored;
    // Reads the stored record instead of trusting the row, so a name changed elsewhere since the
    // list was filled appears in the box.
    if (row)
        guarded([&] { stored = FinanceStore::category(ReportRows::id(row)); }, this);
    // One deleted elsewhere shows as its row reads; a 修改 says it is gone.
    m_shown.show(stored.value_or(MoneyCategory{0, m_kind, row ? row->text(1) : QString()}), Ui::Follow::All);
}

void Dlogszlb::Command1_Click()
{
    if (!nameGiven())
        return;
    const QString name = vbTrim(Text1->text());
    guarded(
        [&] {
            // A taken name returns before the box is touched, so the user can correct what was
            // typed.
            if (FinanceStore::addCategory(m_kind, name) == MoneyCategoryChange::NameTaken) {
                msgInfo(kNameTaken, this);
                return;
            }
            // The held entry is let go before the refill; otherwise `fillList` would go on
            // following the category edited before and highlight it again.
            m_entries->holdNone(); // the box is emptied for the next name
            Text1->clear();
            fillList();
            // This dialog listens to the same signal, so its own `follow` handler is triggered
            // too.
            emit hub().financeChanged({FinanceChange::CategoryAdded, m_kind});
        },
        this);
}

void Dlogszlb::Command2_Click()
{
    // The target is the entry held by `m_entries`, and 0 means there is none.
    const qint64 id = m_entries->target();
    if (id == 0) {
        msgInfo(QStringLiteral("请选择要修改的类别！"), this);
        return;
    }
    if (!nameGiven())
        return;
    const QString name = vbTrim(Text1->text());
    guarded(
        [&] {
            // Pairs the typed name with the one shown. The record in `sent` is what gets written,
            // and `answer` later needs the same object to settle the box.
            const Ui::Edits<MoneyCategory> sent = m_shown.edits(MoneyCategory{id, m_kind, name});
            const QString typed = sent.record.name;
            // The shown name goes along as the expected old one. If "餐饮" was shown but the store
            // now holds "伙食", the rename to "饮食" is refused instead of overwriting the other
            // change.
            const MoneyCategoryChange result = FinanceStore::renameCategory(id, m_shown.shown().name, typed);
            if (result == MoneyCategoryChange::NameTaken) {
                msgInfo(kNameTaken, this);
                return;
            }
            // Read again after the attempt, because the row and the box must show what is stored
            // now, whether the rename went through or not.
            const std::optional<MoneyCategory> stored = FinanceStore::category(id);
            if (result != MoneyCategoryChange::Gone && stored) {
                if (QTreeWidgetItem* row = ReportRows::rowOf(ListView1, id))
                    row->setText(1, stored->name); // renamed elsewhere, its row says so too
                // `NameTaken` and `Gone` are already excluded here, so whatever is not `Done` is
                // reported as changed since it was shown.
                m_shown.answer(sent,
                               result == MoneyCategoryChange::Done ? RecordEdits::Result::Done
                                                                   : RecordEdits::Result::ChangedSinceShown,
                               stored, QStringLiteral("类别"), this);
                if (result == MoneyCategoryChange::Done)
                    Ui::textSaved(this); // Esc may close the dialog again: nothing typed would be lost
                return;
            }
            // Deleted elsewhere: its row leaves the list; what was typed stays.
            msgInfo(
                FinanceUi::categoryGoneText(m_kind, m_entries->shownName(), QStringLiteral("修改没有保存")),
                this);
            // Comes after the message, which still needs the held entry's name from `shownName`.
            m_entries->letGoKeepingTyping();
        },
        this);
}

void Dlogszlb::Command3_Click()
{
    QTreeWidgetItem* row = ReportRows::selected(ListView1);
    if (!row) {
        msgInfo(QStringLiteral("请选择要删除的类别！"), this);
        return;
    }
    guarded(
        [&] {
            // Copied before the row is removed, because the closing message needs it. It also
            // tells the store which name the user saw, so a category renamed meanwhile is not
            // deleted.
            const QString name = row->text(1);
            const RecordEdits::Result result = FinanceStore::deleteCategory(ReportRows::id(row), name);
            if (result == RecordEdits::Result::ChangedSinceShown) {
                // Renamed elsewhere since it was listed: nothing deleted, the list shows its name now.
                msgInfo(Ui::changedSinceShownText(QStringLiteral("类别")), this);
                fillList();
                return;
            }
            ReportRows::remove(row, ReportRows::NothingHighlighted); // Text1 is emptied
            if (result == RecordEdits::Result::Gone)                 // deleted elsewhere meanwhile
                msgInfo(QStringLiteral("%1类别“%2”已经不存在！")
                            .arg(m_kind == Finance::Income ? QStringLiteral("收入") : QStringLiteral("支出"),
                                 name),
                        this);
        },
        this);
}

// Closing by button, Esc or title bar ends up here. The signal goes out even if nothing was
// changed, and it is the only one this dialog sends for renames and deletions.
void Dlogszlb::done(int result)
{
    emit hub().financeChanged({FinanceChange::Categories, m_kind});
    QDialog::done(result);
}
