#include "finance/Frmcw.h"

#include "finance/Dlogzhlb.h"
#include "finance/Dlogzhuanzhang.h"
#include "finance/FinanceStore.h"
#include "finance/FinanceUi.h"
#include "finance/MoneyFormat.h"
#include "finance/PostingStore.h"
#include "platform/Guarded.h"
#include "platform/MoneyText.h"
#include "platform/Seams.h"
#include "ui/Controls.h"
#include "ui/Helpers.h"
#include "ui/PagedList.h"
#include "ui/RefreshHub.h"
#include "ui/ReportRows.h"
#include "ui/ShownBoxes.h"
#include "ui/Site.h"
#include "ui/WhenShown.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTreeWidget>
#include <functional>

using FinanceUi::label;
using Ui::placed;

namespace {
// The account list's columns in twips: name, category, amount, opening day.
const QList<int> kAccountWidths{2540, 2540, 4304, 2540};
} // namespace

Frmcw::Frmcw(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Frmcw"));
    setWindowFlag(Qt::FramelessWindowHint);
    setFixedSize(twips(10425), twips(6285)); // the main frame's page area
    SSTab1 = placed(new QTabWidget(this), "SSTab1", 0, 0, 10425, 6285);
    const QStringList captions{QStringLiteral("报表查询"), QStringLiteral("帐户管理"),
                               QStringLiteral("收入管理"), QStringLiteral("支出管理"),
                               QStringLiteral("预算管理")};
    QList<QWidget*> pages;
    for (const QString& caption : captions) {
        pages << new QWidget;
        SSTab1->addTab(pages.last(), caption);
    }
    buildReportTab(pages[ReportTab]);
    buildAccountTab(pages[AccountTab]);
    m_income.kind = Finance::Income;
    buildRecordTab(pages[IncomeTab], m_income);
    m_expense.kind = Finance::Expense;
    buildRecordTab(pages[ExpenseTab], m_expense);
    buildBudgetTab(pages[BudgetTab]);
    wire();
    load();
}

Frmcw::~Frmcw() = default;

void Frmcw::buildAccountTab(QWidget* page)
{
    label(QStringLiteral("名    称："), page, 120, 240);
    Text1 = placed(new QLineEdit(page), "Text1", 1200, 210, 2460, 330);
    label(QStringLiteral("类    型："), page, 120, 660);
    Combo1 = placed(new QComboBox(page), "Combo1", 1200, 630, 2460, 330);
    label(QStringLiteral("初始金额："), page, 120, 1080);
    Text4 = placed(new QLineEdit(page), "Text4", 1200, 1050, 2460, 330);
    label(QStringLiteral("开设日期："), page, 120, 1500);
    DTPicker1 = placed(new QDateEdit(page), "DTPicker1", 1200, 1470, 2460, 330);
    Ui::setUpDateBox(DTPicker1);
    label(QStringLiteral("号    码："), page, 120, 1920);
    Text2 = placed(new QLineEdit(page), "Text2", 1200, 1890, 2460, 330);
    label(QStringLiteral("备    注："), page, 120, 2340);
    RichTextBox3 = placed(new QPlainTextEdit(page), "RichTextBox3", 1200, 2310, 2460, 1500);
    Command3 = placed(new QPushButton(QStringLiteral("新增"), page), "Command3", 120, 4020, 1080, 390);
    Command2 = placed(new QPushButton(QStringLiteral("修改"), page), "Command2", 1350, 4020, 1080, 390);
    Command1 = placed(new QPushButton(QStringLiteral("删除"), page), "Command1", 2580, 4020, 1080, 390);
    Command7 = placed(new QPushButton(QStringLiteral("类型管理"), page), "Command7", 120, 4560, 1500, 390);

    Frame1 = placed(new QGroupBox(page), "Frame1", 3840, 60, 6420, 5760);
    ListView1 = placed(new QTreeWidget(Frame1), "ListView1", 120, 300, 6180, 4800);
    Ui::makeReportList(
        ListView1,
        {QStringLiteral("名称"), QStringLiteral("类型"), QStringLiteral("金额"), QStringLiteral("开设日期")},
        kAccountWidths);
    Command17 =
        placed(new QPushButton(QStringLiteral("转帐管理"), Frame1), "Command17", 120, 5220, 1500, 390);
}

void Frmcw::wire()
{
    connect(SSTab1, &QTabWidget::currentChanged, this, &Frmcw::tabChosen);
    m_accountHeld = new ReportRows::Held(ListView1, [this](QTreeWidgetItem*) { ListView1_Click(); });
    watchAccountBoxes();
    connect(Command3, &QPushButton::clicked, this, &Frmcw::Command3_Click);
    connect(Command2, &QPushButton::clicked, this, &Frmcw::Command2_Click);
    connect(Command1, &QPushButton::clicked, this, &Frmcw::Command1_Click);
    connect(Command7, &QPushButton::clicked, this, &Frmcw::Command7_Click);
    connect(Command17, &QPushButton::clicked, this, &Frmcw::Command17_Click);

    // Long lists are read a page at a time.
    for (RecordTab* tab : {&m_income, &m_expense}) {
        tab->pages = std::make_unique<PagedList>(tab->list);
        // Each row read widens a column too narrow for it; a fill fits them all afterwards.
        tab->pages->whenAdded(
            [list = tab->list](QTreeWidgetItem* row) { FinanceUi::widenColumns(list, row); });
    }
    m_incomeResults = std::make_unique<PagedList>(ListView4);
    m_expenseResults = std::make_unique<PagedList>(ListView5);
    m_income.held = new ReportRows::Held(ListView2, [this](QTreeWidgetItem*) { ListView2_Click(); });
    watchRecordBoxes(m_income);
    connect(Command4, &QPushButton::clicked, this, &Frmcw::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &Frmcw::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &Frmcw::Command6_Click);
    connect(Command15, &QPushButton::clicked, this, &Frmcw::Command15_Click);
    connect(Command8, &QPushButton::clicked, this, &Frmcw::Command8_Click);
    connect(Command20, &QPushButton::clicked, this, &Frmcw::Command20_Click);
    m_expense.held = new ReportRows::Held(ListView3, [this](QTreeWidgetItem*) { ListView3_Click(); });
    watchRecordBoxes(m_expense);
    connect(Command11, &QPushButton::clicked, this, &Frmcw::Command11_Click);
    connect(Command12, &QPushButton::clicked, this, &Frmcw::Command12_Click);
    connect(Command13, &QPushButton::clicked, this, &Frmcw::Command13_Click);
    connect(Command16, &QPushButton::clicked, this, &Frmcw::Command16_Click);
    connect(Command9, &QPushButton::clicked, this, &Frmcw::Command9_Click);
    connect(Command21, &QPushButton::clicked, this, &Frmcw::Command21_Click);

    connect(Check3, &QCheckBox::clicked, this, &Frmcw::Check3_Click);
    connect(Check4, &QCheckBox::clicked, this, &Frmcw::Check4_Click);
    connect(Command10, &QPushButton::clicked, this, &Frmcw::Command10_Click);
    connect(Command14, &QPushButton::clicked, this, &Frmcw::Command14_Click);
    connect(Command18, &QPushButton::clicked, this, &Frmcw::Command18_Click);
    connect(Command19, &QPushButton::clicked, this, &Frmcw::Command19_Click);

    Label22->installEventFilter(this);
    Label23->installEventFilter(this);
    // Money changed elsewhere (the transfer dialog, the other program's postings and categories).
    connect(&hub(), &RefreshHub::moneyChanged, this, &Frmcw::moneyChangedElsewhere);
    // The finance dialogs are opened from this window, so it follows them even when another page
    // hides it.
    connect(&hub(), &RefreshHub::financeChanged, this, &Frmcw::financeChanged);
}

void Frmcw::financeChanged(const FinanceChange& change)
{
    // Changes made in the finance dialogs: what the tabs show follows, the statistics' range and
    // ticks, each pick and the lists' highlight and scroll stay.
    switch (change.what) {
    case FinanceChange::CategoryAdded:
        guarded([this] { followCategoryChecks(); }, this);
        break;
    case FinanceChange::Categories:
        refillCategories(change.kind);
        guarded([this] { followBudgets(); }, this);
        break;
    case FinanceChange::AccountTypes:
        // A renamed type takes its accounts along: the account list shows their type as stored.
        guarded([this] { followAccounts(); }, this);
        break;
    case FinanceChange::Budgets:
        guarded([this] { followBudgets(); }, this);
        break;
    }
}

void Frmcw::moneyChangedElsewhere()
{
    // The window's own change: the tab it was made on has shown it already.
    followElsewhere(m_announcing);
}

void Frmcw::followElsewhere(bool skipCurrent)
{
    const std::pair<int, std::function<void()>> follows[] = {
        {ReportTab, [this] { followCategoryChecks(); }},
        {AccountTab, [this] { followAccounts(); }},
        {IncomeTab, [this] { followRecordTab(m_income); }},
        {ExpenseTab, [this] { followRecordTab(m_expense); }},
        {BudgetTab, [this] { followBudgets(); }},
    };
    for (const auto& [tab, follow] : follows) {
        if (skipCurrent && tab == SSTab1->currentIndex())
            continue;
        Ui::whenShown(SSTab1->widget(tab), "moneyChanged",
                      [this, follow = follow] { guarded(follow, this); });
    }
}

void Frmcw::load()
{
    const QSignalBlocker block(SSTab1);
    const QDate today = Clock::today();
    const QDate monthStart(today.year(), today.month(), 1);
    {
        const QSignalBlocker years(Combo6);
        const QSignalBlocker months(Combo7);
        for (int year = today.year() - 10; year <= today.year() + 1; ++year)
            Combo6->addItem(QString::number(year));
        Combo6->setCurrentIndex(10);
        for (int month = 1; month <= 12; ++month)
            Combo7->addItem(QString::number(month));
        Combo7->setCurrentIndex(today.month() - 1);
    }
    DTPicker1->setDate(today);
    DTPicker3->setDate(today);
    DTP6->setDate(monthStart);
    DTP7->setDate(today);
    DTP8->setDate(monthStart);
    DTP9->setDate(today);
    guarded(
        [this] {
            ZhList();
            FillAccountTypes();
            RefreshIncomeTab();
            RefreshExpenseTab();
            shouZhi();
            FillTongji();
            refreshBudgets();
        },
        this);
    SSTab1->setCurrentIndex(ReportTab);
}

bool Frmcw::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == Label22)
            Label22_Click();
        else if (watched == Label23)
            Label23_Click();
    }
    return QWidget::eventFilter(watched, event);
}

void Frmcw::tabChosen(int tab)
{
    guarded(
        [&] {
            if (tab == AccountTab)
                ZhList();
            else if (tab == IncomeTab)
                RefreshIncomeTab();
        },
        this);
}

void Frmcw::Label22_Click()
{
    openSitePage(QStringLiteral("/shuoming/9.asp"));
}

void Frmcw::Label23_Click()
{
    // No outside site is named: the caption leads to the home page of the program's own site.
    openSitePage(QStringLiteral("/"));
}

void Frmcw::announce()
{
    m_announcing = true;
    emit hub().moneyChanged();
    m_announcing = false;
}

// ---- Accounts ------------------------------------------------------------------------------------

void Frmcw::ZhList()
{
    fillAccountList(false, false);
}

void Frmcw::followAccounts()
{
    fillAccountList(true, true);
    fillAccountTypes(true);
}

void Frmcw::fillAccountList(bool keepView, bool elsewhere)
{
    const QList<Account> accounts = PostingStore::accounts();
    qint64 total = 0;
    int leftOut = 0;
    QList<Ui::IdChoice> choices;
    const auto fill = [&] {
        ListView1->clear();
        for (const Account& a : accounts) {
            ReportRows::add(ListView1, a.id, {a.zhname, a.leixing, balanceText(a), displayDate(a.addtime)});
            if (a.unreadable.isEmpty())
                total += a.cents;
            else
                ++leftOut;
            choices.append({a.zhname, a.id});
        }
    };
    if (keepView)
        ReportRows::refillKeepingView(ListView1, fill);
    else
        m_accountHeld->refill(fill);
    FinanceUi::fitColumns(ListView1, kAccountWidths);
    // Another window's or program's change reaches the record tabs' choices when they are shown.
    if (!elsewhere) {
        fillAccountChoices(m_income, choices, false);
        fillAccountChoices(m_expense, choices, false);
    }
    followAccount();
    QString caption = QStringLiteral("帐号列表 帐户总金额：%1元").arg(Money::wholeYuan(total));
    // A balance that cannot be read is left out of the sum, and the caption says so.
    if (leftOut > 0)
        caption += QStringLiteral("（不含%1个金额无法读取的帐户）").arg(leftOut);
    Frame1->setTitle(caption);
}

QString Frmcw::balanceText(const Account& a)
{
    return a.unreadable.isEmpty() ? Money::text(a.cents) : a.unreadable + QStringLiteral("（无法读取）");
}

void Frmcw::FillAccountTypes()
{
    fillAccountTypes(false);
}

void Frmcw::fillAccountTypes(bool elsewhere)
{
    const QList<Ui::IdChoice> types = FinanceUi::accountTypeChoices();
    if (elsewhere)
        Ui::refillIdChoices(Combo1, types, m_accountId != 0);
    else
        FinanceUi::fillChoices(Combo1, types, m_accountId != 0);
    // The held account's category renamed in 类型管理 follows, unless the user chose another.
    followAccount();
}

void Frmcw::watchAccountBoxes()
{
    m_account.add({Text1}, &Account::zhname, [this](const Account& a) { Text1->setText(a.zhname); });
    // The account keeps its category's name: the entry of that very name, or the name marked as gone.
    m_account.add({Combo1}, &Account::leixing, [this](const Account& a) {
        Ui::showNamedChoice(Combo1, a.leixing, FinanceStore::accountTypeNamed(a.leixing));
    });
    m_account.add({DTPicker1}, &Account::addtime, [this](const Account& a) {
        DTPicker1->setDate(a.addtime.isValid() ? a.addtime : Clock::today());
    });
    m_account.add({Text2}, &Account::haoma, [this](const Account& a) { Text2->setText(a.haoma); });
    m_account.add({RichTextBox3}, &Account::beizhu,
                  [this](const Account& a) { RichTextBox3->setPlainText(a.beizhu); });
    m_account.add(
        {Text4},
        [](const Account& x, const Account& y) { return x.cents == y.cents && x.unreadable == y.unreadable; },
        [](Account& to, const Account& from) {
            to.cents = from.cents;
            to.unreadable = from.unreadable;
        },
        [this](const Account& a) {
            Text4->setText(a.unreadable.isEmpty() ? Money::text(a.cents) : a.unreadable);
            Text4->setModified(false);
        });
}

void Frmcw::followAccount()
{
    if (m_accountId == 0)
        return;
    if (const std::optional<Account> a = PostingStore::loadAccount(m_accountId))
        m_account.show(*a, Ui::Follow::Untouched);
    if (!m_account.changed(Combo1)) // the stored name, not the entry that bore it before a rename
        m_account.showAgain(Combo1, m_account.shown());
}

void Frmcw::ListView1_Click()
{
    const qint64 id = ReportRows::selectedId(ListView1);
    m_accountId = 0; // no account highlighted (or it is gone): the boxes hold none to modify
    Ui::releaseChoice(Combo1);
    if (id == 0) {
        m_accountHeld->hold(0);
        return;
    }
    guarded(
        [&] {
            const std::optional<Account> a = PostingStore::loadAccount(id);
            if (!a)
                return;
            m_accountId = a->id;
            m_account.show(*a, Ui::Follow::All);
        },
        this);
    m_accountHeld->hold(m_accountId);
}

namespace {
const QString kNameTaken = QStringLiteral("已经有相同名称的帐户，请更换帐户名称！");
const QString kNameInRecords = QStringLiteral("已经有收支记录使用这个帐户名称，请更换帐户名称！");

// The refusal text of a name check, or empty when the name may be used.
QString nameRefusal(AccountChange result)
{
    return result == AccountChange::NameTaken       ? kNameTaken
           : result == AccountChange::NameInRecords ? kNameInRecords
                                                    : QString();
}
} // namespace

std::optional<qint64> Frmcw::typedAmount()
{
    const MoneyText::Reading r = MoneyText::read(Text4->text(), true);
    if (r.verdict == MoneyText::Verdict::Amount)
        return r.cents;
    msgInfo(MoneyText::refusal(r, QStringLiteral("请输入金额，或金额中含有非数字和小数点的字符！")), this);
    Text4->setFocus();
    return std::nullopt;
}

void Frmcw::Command3_Click()
{
    if (Text1->text().isEmpty() || vbTrim(Text1->text()).isEmpty()) {
        msgInfo(QStringLiteral("请输入帐号名称！"), this);
        Text1->setFocus();
        return;
    }
    const std::optional<qint64> cents = typedAmount();
    if (!cents || typeGone())
        return;
    const Account a{0,
                    vbTrim(Text1->text()),
                    Ui::choiceText(Combo1),
                    *cents,
                    DTPicker1->date(),
                    Text2->text(),
                    RichTextBox3->toPlainText()};
    guarded(
        [&] {
            qint64 id = 0;
            const AccountChange result = PostingStore::addCheckedAccount(a, &id, FinanceUi::chosenId(Combo1));
            if (result == AccountChange::NoCategory) {
                categoryGone(a.leixing);
                return;
            }
            if (const QString refusal = nameRefusal(result); !refusal.isEmpty()) {
                msgInfo(refusal, this);
                return;
            }
            m_accountId = id;
            if (const std::optional<Account> stored = PostingStore::loadAccount(id))
                m_account.show(*stored, Ui::Follow::All);
            m_accountHeld->hold(id);
            ZhList();
            announce();
            msgInfo(QStringLiteral("新增成功！"), this);
        },
        this);
}

std::optional<Account> Frmcw::typedAccount(bool& writeBalance)
{
    if (vbTrim(Text1->text()).isEmpty() && vbTrim(Text4->text()).isEmpty()) {
        msgInfo(QStringLiteral("请先在要修改的帐户上双击鼠标左键！"), this);
        return std::nullopt;
    }
    if (Text1->text().isEmpty()) {
        msgInfo(QStringLiteral("请输入帐号名称！"), this);
        Text1->setFocus();
        return std::nullopt;
    }
    const Account& shown = m_account.shown();
    // A balance that could not be read stays as stored while its box holds it untouched: the other
    // fields still save, and nothing writes 0 or anything else over it.
    const bool keepStored =
        !shown.unreadable.isEmpty() && !Text4->isModified() && Text4->text() == shown.unreadable;
    const std::optional<qint64> cents = keepStored ? std::optional<qint64>(0) : typedAmount();
    if (!cents)
        return std::nullopt;
    if (m_accountId == 0) {
        msgInfo(QStringLiteral("请先在要修改的帐户上双击鼠标左键！"), this);
        return std::nullopt;
    }
    if (Ui::choiceText(Combo1) != shown.leixing && typeGone()) // the account may keep its own
        return std::nullopt;
    if (m_account.changed(Text1))
        Text1->setText(vbTrim(Text1->text()));
    // The balance is written only when the user typed in its box, so postings made since the account
    // was chosen stay; what was typed is written even when it equals the amount shown then.
    writeBalance =
        !keepStored && (Text4->isModified() || !shown.unreadable.isEmpty() || *cents != shown.cents);
    return Account{m_accountId,       Text1->text(), Ui::choiceText(Combo1),     *cents,
                   DTPicker1->date(), Text2->text(), RichTextBox3->toPlainText()};
}

void Frmcw::Command2_Click()
{
    bool writeBalance = false;
    const std::optional<Account> typed = typedAccount(writeBalance);
    if (!typed)
        return;
    // Only the boxes changed here are written, so what another window or program saved since stays;
    // a typed balance goes only over the balance the box showed, never over a posting made since.
    const Ui::Edits<Account> sent = m_account.edits(*typed);
    Account a = sent.record;
    a.cents = typed->cents;
    if (sent.withheld)
        writeBalance = false; // answer() refuses the save: nothing of it is written
    guarded(
        [&] {
            const AccountChange result = PostingStore::updateAccount(
                m_accountId, a, writeBalance, m_account.shown(), FinanceUi::chosenId(Combo1));
            if (const QString refusal = nameRefusal(result); !refusal.isEmpty()) {
                msgInfo(refusal, this);
                return;
            }
            if (result == AccountChange::NoCategory) {
                categoryGone(a.leixing);
                return;
            }
            const std::optional<Account> stored = PostingStore::loadAccount(m_accountId);
            if (result == AccountChange::BalanceMoved && stored) {
                m_account.show(*stored, Ui::Follow::Moved);
                ZhList();
                msgInfo(
                    QStringLiteral("帐户的余额在显示之后已经变动，现为%1，这次修改没有保存，请核对后再修改！")
                        .arg(stored->unreadable.isEmpty() ? Money::text(stored->cents) + QStringLiteral("元")
                                                          : balanceText(*stored)),
                    this);
                return;
            }
            if (result != AccountChange::Done) {
                ZhList(); // its row says what is stored, or leaves the list when it is gone
                m_account.answer(sent,
                                 result == AccountChange::ChangedSinceShown
                                     ? RecordEdits::Result::ChangedSinceShown
                                     : RecordEdits::Result::Gone,
                                 stored, QStringLiteral("帐户"), this);
                return;
            }
            if (writeBalance)
                Text4->setModified(false);
            if (!m_account.answer(sent, RecordEdits::Result::Done, stored, QStringLiteral("帐户"), this))
                return;
            ZhList();
            FillIncomeTypes();
            announce();
            msgInfo(QStringLiteral("修改成功！"), this);
        },
        this);
}

bool Frmcw::typeGone()
{
    if (!Ui::showsGone(Combo1))
        return false;
    msgInfo(QStringLiteral("帐户类别“%1”已经不存在，请另选类别！").arg(Ui::choiceText(Combo1)), this);
    return true;
}

void Frmcw::categoryGone(const QString& name)
{
    // Deleted since the box was filled: it is marked so, and never offered for another account.
    if (Ui::choiceText(Combo1) == name)
        Ui::markChoiceGone(Combo1);
    if (m_accountId == 0)
        Ui::releaseChoice(Combo1);
    msgInfo(QStringLiteral("帐户类别“%1”已经不存在，请另选类别！").arg(name), this);
}

void Frmcw::Command1_Click()
{
    QTreeWidgetItem* row = ReportRows::selected(ListView1);
    if (!row) {
        msgInfo(QStringLiteral("没有可删除的帐户！"), this);
        return;
    }
    const qint64 id = ReportRows::id(row);
    // The question names the account, so the user sees which one goes.
    if (!msgOkCancel(QStringLiteral("如果帐户余额非零，删除可能会导致您财务混乱，您确认删除帐户“%1”吗？")
                         .arg(row->text(1)),
                     this))
        return;
    bool deleted = true;
    guarded(
        [&] {
            deleted = PostingStore::deleteAccount(id);
            // Nothing is highlighted after it, so a second 删除 deletes nothing, and the boxes hold
            // no account: none of the deleted one's values is left to be saved as another's.
            ReportRows::remove(ReportRows::rowOf(ListView1, id), ReportRows::NothingHighlighted);
            if (m_accountId == id) {
                m_accountId = 0;
                m_accountHeld->hold(0);
            }
            if (m_accountId == 0)
                clearAccountBoxes();
            refreshAccounts();
            announce();
        },
        this);
    if (!deleted) // deleted elsewhere while the question was up
        msgInfo(Ui::goneText(QStringLiteral("帐户")), this);
}

void Frmcw::clearAccountBoxes()
{
    Ui::releaseChoice(Combo1);
    {
        const QSignalBlocker block(Combo1);
        Combo1->setCurrentIndex(-1);
    }
    Text1->clear();
    Text4->clear();
    Text4->setModified(false);
    DTPicker1->setDate(Clock::today());
    Text2->clear();
    RichTextBox3->clear();
    m_account.reset();
}

void Frmcw::Command7_Click()
{
    auto* dialog = new Dlogzhlb(this);
    dialog->exec();
}

void Frmcw::Command17_Click()
{
    auto* dialog = new Dlogzhuanzhang(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->exec();
}
