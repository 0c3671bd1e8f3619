#include "finance/Dlogzhlb.h"

#include "finance/FinanceStore.h"
#include "finance/FinanceUi.h"
#include "platform/Guarded.h"
#include "platform/Seams.h"
#include "ui/Controls.h"
#include "ui/DialogPlace.h"
#include "ui/EscapeRule.h"
#include "ui/RefreshHub.h"
#include "ui/ReportRows.h"
#include "ui/WhenShown.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using Ui::placed;

namespace {
const QString kEmptyName = QStringLiteral("请输入帐户类别名称！");
}

Dlogzhlb::Dlogzhlb(QWidget* parent) : QDialog(parent)
{
    Ui::setUpDialog(this, "Dlogzhlb", QStringLiteral("管理帐号类别"), 6600, 4800);
    ListView1 = placed(new QTreeWidget(this), "ListView1", 120, 120, 6360, 3000);
    Ui::makeReportList(ListView1, {QStringLiteral("帐号类别名称")}, {6068});
    FinanceUi::label(QStringLiteral("帐号类别名称："), this, 120, 3300, 1500);
    Text1 = placed(new QLineEdit(this), "Text1", 1620, 3270, 4860, 330);
    Command1 = placed(new QPushButton(QStringLiteral("增加"), this), "Command1", 1620, 3840, 1350, 420);
    Command2 = placed(new QPushButton(QStringLiteral("修改"), this), "Command2", 3375, 3840, 1350, 420);
    Command3 = placed(new QPushButton(QStringLiteral("删除"), this), "Command3", 5130, 3840, 1350, 420);
    for (QPushButton* b : {Command1, Command2, Command3})
        b->setAutoDefault(false);
    m_entries = std::make_unique<Ui::EntryList<AccountType>>(ListView1, m_shown,
                                                             [this](QTreeWidgetItem*) { ListView1_Click(); });
    m_shown.add({Text1}, &AccountType::name, [this](const AccountType& t) { Text1->setText(t.name); });
    connect(Command1, &QPushButton::clicked, this, &Dlogzhlb::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Dlogzhlb::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Dlogzhlb::Command3_Click);
    move(DialogPlace::dialogPosition());
    guarded([this] { fillList(); }, this);
    // Account types changed elsewhere (another manager, the other program): the list follows.
    const auto follow = [this] {
        Ui::whenShown(this, "types", [this] { guarded([this] { fillList(); }, this); });
    };
    connect(&hub(), &RefreshHub::financeChanged, this, follow);
    connect(&hub(), &RefreshHub::moneyChanged, this, follow);
}

void Dlogzhlb::fillList()
{
    // The name in Text1 stays highlighted, following a rename elsewhere where the user typed nothing;
    // with none held (or it gone) no row is.
    m_entries->follow(FinanceStore::accountTypes(), [](const AccountType& t) { return QStringList{t.name}; });
}

void Dlogzhlb::passOn()
{
    Ui::textSaved(this); // Esc may close the dialog again: nothing typed would be lost
    emit hub().financeChanged({FinanceChange::AccountTypes});
}

void Dlogzhlb::ListView1_Click()
{
    const QTreeWidgetItem* row = ReportRows::selected(ListView1);
    std::optional<AccountType> stored;
    if (row)
        guarded([&] { stored = FinanceStore::accountType(ReportRows::id(row)); }, this);
    // One deleted elsewhere shows as its row reads; a 修改 says it is gone.
    m_shown.show(stored.value_or(AccountType{0, row ? row->text(1) : QString()}), Ui::Follow::All);
}

void Dlogzhlb::Command1_Click()
{
    if (Text1->text().isEmpty()) {
        msgInfo(kEmptyName, this);
        Text1->setFocus();
        return;
    }
    guarded(
        [this] {
            FinanceStore::addAccountType(Text1->text());
            m_entries->holdNone(); // Text1 holds a new name, none of the listed ones
            fillList();
            passOn();
        },
        this);
}

void Dlogzhlb::Command2_Click()
{
    if (Text1->text().isEmpty()) {
        msgInfo(kEmptyName, this);
        Text1->setFocus();
        return;
    }
    const qint64 id = m_entries->target();
    if (id == 0) {
        msgInfo(QStringLiteral("请选择要修改的帐户类别！"), this);
        return;
    }
    const Ui::Edits<AccountType> sent = m_shown.edits(AccountType{id, Text1->text()});
    RecordEdits::Result result = RecordEdits::Result::Gone;
    std::optional<AccountType> stored;
    if (!guarded(
            [&] {
                result = FinanceStore::renameAccountType(id, m_shown.shown().name, sent.record.name);
                stored = FinanceStore::accountType(id);
            },
            this))
        return;
    if (result == RecordEdits::Result::Gone || !stored) {
        // Deleted elsewhere: its row leaves the list; what was typed stays.
        msgInfo(QStringLiteral("帐户类别“%1”已经不存在，修改没有保存！").arg(m_entries->shownName()), this);
        m_entries->letGoKeepingTyping();
        return;
    }
    if (QTreeWidgetItem* row = ReportRows::rowOf(ListView1, id))
        row->setText(1, stored->name); // renamed elsewhere, its row says so too
    if (m_shown.answer(sent, result, stored, QStringLiteral("帐户类别"), this))
        passOn();
}

void Dlogzhlb::Command3_Click()
{
    QTreeWidgetItem* row = ReportRows::selected(ListView1);
    if (!row) {
        msgInfo(QStringLiteral("请选择要删除的帐户类别！"), this);
        return;
    }
    guarded(
        [&] {
            const QString name = row->text(1);
            const RecordEdits::Result result = FinanceStore::deleteAccountType(ReportRows::id(row), name);
            if (result == RecordEdits::Result::ChangedSinceShown) {
                // Renamed elsewhere since it was listed: nothing deleted, the list shows its name now.
                msgInfo(Ui::changedSinceShownText(QStringLiteral("帐户类别")), this);
                fillList();
                return;
            }
            ReportRows::remove(row, ReportRows::NothingHighlighted); // Text1 is emptied
            if (result == RecordEdits::Result::Gone)                 // deleted elsewhere meanwhile
                msgInfo(QStringLiteral("帐户类别“%1”已经不存在！").arg(name), this);
            passOn();
        },
        this);
}
