// The twin income and expense tabs of the finance window.

#include "finance/DlogCWFZ.h"
#include "finance/Dlogszlb.h"
#include "finance/FinanceStore.h"
#include "finance/FinanceUi.h"
#include "finance/Frmcw.h"
#include "finance/MoneyFormat.h"
#include "finance/PostingStore.h"
#include "finance/TemplateStore.h"
#include "platform/Guarded.h"
#include "platform/MoneyText.h"
#include "platform/Seams.h"
#include "ui/Controls.h"
#include "ui/Helpers.h"
#include "ui/PagedList.h"
#include "ui/ReportRows.h"
#include "ui/Windows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>

using FinanceUi::label;
using Ui::placed;

namespace {
// The record lists' columns in twips: reason, account, category, amount, day.
const QList<int> kRecordWidths{2540, 2540, 2540, 2540, 2540};

QStringList recordCells(const MoneyRecord& r)
{
    return {r.yuanyin, r.zhanghao, r.leixing, Money::text(r.cents), displayDate(r.addtime)};
}
} // namespace

void Frmcw::buildRecordTab(QWidget* page, RecordTab& tab)
{
    const bool income = tab.kind == Finance::Income;
    const QString word = income ? QStringLiteral("收入") : QStringLiteral("支出");
    label(word + QStringLiteral("名称："), page, 120, 240);
    tab.name = placed(new QLineEdit(page), income ? "Text5" : "Text7", 1200, 210, 1800, 330);
    auto* pick = placed(new QPushButton(QStringLiteral("选择.."), page), income ? "Command20" : "Command21",
                        3060, 210, 600, 330);
    label(word + QStringLiteral("帐户："), page, 120, 660);
    tab.account = placed(new QComboBox(page), income ? "Combo2" : "Combo4", 1200, 630, 2460, 330);
    label(word + QStringLiteral("类别："), page, 120, 1080);
    tab.category = placed(new QComboBox(page), income ? "Combo3" : "Combo5", 1200, 1050, 1350, 330);
    auto* categories = placed(new QPushButton(word + QStringLiteral("类别"), page),
                              income ? "Command8" : "Command9", 2610, 1050, 1050, 330);
    label(word + QStringLiteral("金额："), page, 120, 1500);
    tab.amount = placed(new QLineEdit(page), income ? "Text6" : "Text8", 1200, 1470, 2460, 330);
    label(word + QStringLiteral("日期："), page, 120, 1920);
    tab.day = placed(new QDateEdit(page), income ? "DTPicker2" : "DTPicker3", 1200, 1890, 2460, 330);
    Ui::setUpDateBox(tab.day);
    label(QStringLiteral("备    注："), page, 120, 2340);
    tab.note =
        placed(new QPlainTextEdit(page), income ? "RichTextBox5" : "RichTextBox2", 1200, 2310, 2460, 1440);
    auto* add = placed(new QPushButton(QStringLiteral("新增"), page), income ? "Command4" : "Command11", 120,
                       3900, 1080, 390);
    auto* modify = placed(new QPushButton(QStringLiteral("修改"), page), income ? "Command5" : "Command12",
                          1350, 3900, 1080, 390);
    auto* remove = placed(new QPushButton(QStringLiteral("删除"), page), income ? "Command6" : "Command13",
                          2580, 3900, 1080, 390);
    tab.keep = placed(new QCheckBox(QStringLiteral("保留输入内容，以后可使用选择输入"), page),
                      income ? "Check2" : "Check1", 120, 4440, 3540, 330);

    auto* frame = placed(new QGroupBox(word + QStringLiteral("列表"), page), income ? "Frame2" : "Frame3",
                         3840, 60, 6420, 5760);
    QLabel* range = label(QStringLiteral("统计日期："), frame, 120, 330, 1000);
    tab.from = placed(new QDateEdit(frame), income ? "DTP6" : "DTP8", 1100, 300, 1500, 330);
    label(QStringLiteral("至"), frame, 2660, 330, 250);
    tab.to = placed(new QDateEdit(frame), income ? "DTP7" : "DTP9", 2940, 300, 1500, 330);
    Ui::setUpDateBox(tab.from);
    Ui::setUpDateBox(tab.to);
    auto* refresh = placed(new QPushButton(QStringLiteral("刷新"), frame), income ? "Command15" : "Command16",
                           4560, 270, 900, 390);
    tab.list = placed(new QTreeWidget(frame), income ? "ListView2" : "ListView3", 120, 780, 6180, 4860);
    Ui::makeReportList(tab.list,
                       {word + QStringLiteral("原因"), word + QStringLiteral("帐户"),
                        word + QStringLiteral("类别"), word + QStringLiteral("金额"),
                        word + QStringLiteral("日期")},
                       kRecordWidths);

    tab.word = word;
    tab.noModify = QStringLiteral("没有可修改的%1记录！").arg(word);
    tab.noDelete = QStringLiteral("没有可删除的%1记录！").arg(word);
    tab.noReason = QStringLiteral("请输入%1原因！").arg(word);
    tab.noAmount = QStringLiteral("请输入%1金额！").arg(word);
    tab.accountCheckFirst = !income;
    tab.noAccount = income ? QStringLiteral("请选择收入帐户,如果收入帐户为空,请到帐户管理中新增一个帐户!")
                           : QStringLiteral("请选择支出的帐户，如果没有帐户，请到帐户管理中添加！");
    if (income) {
        Text5 = tab.name, Combo2 = tab.account, Combo3 = tab.category, Text6 = tab.amount;
        DTPicker2 = tab.day, RichTextBox5 = tab.note, Check2 = tab.keep, ListView2 = tab.list;
        DTP6 = tab.from, DTP7 = tab.to, Frame2 = frame, Label23 = range;
        Command20 = pick, Command8 = categories, Command4 = add, Command5 = modify, Command6 = remove;
        Command15 = refresh;
        Label23->setObjectName(QStringLiteral("Label23"));
        Label23->setCursor(Qt::PointingHandCursor);
    } else {
        Text7 = tab.name, Combo4 = tab.account, Combo5 = tab.category, Text8 = tab.amount;
        DTPicker3 = tab.day, RichTextBox2 = tab.note, Check1 = tab.keep, ListView3 = tab.list;
        DTP8 = tab.from, DTP9 = tab.to, Frame3 = frame;
        Command21 = pick, Command9 = categories, Command11 = add, Command12 = modify, Command13 = remove;
        Command16 = refresh;
    }
}

void Frmcw::watchRecordBoxes(RecordTab& tab)
{
    RecordTab* t = &tab;
    tab.shown.add({tab.name}, &MoneyRecord::yuanyin,
                  [t](const MoneyRecord& r) { t->name->setText(r.yuanyin); });
    // The records keep names: the entry of the stored name, case and all; none (deleted, or renamed
    // while the record kept the old name) shows the name marked as gone.
    tab.shown.add({tab.account}, &MoneyRecord::zhanghao, [t](const MoneyRecord& r) {
        Ui::showNamedChoice(t->account, r.zhanghao, PostingStore::accountNamed(r.zhanghao));
    });
    tab.shown.add({tab.category}, &MoneyRecord::leixing, [t](const MoneyRecord& r) {
        Ui::showNamedChoice(t->category, r.leixing, FinanceStore::categoryNamed(t->kind, r.leixing));
    });
    tab.shown.add({tab.amount}, &MoneyRecord::cents,
                  [t](const MoneyRecord& r) { t->amount->setText(Money::text(r.cents)); });
    // A record without a day shows today, never the day of the record shown before.
    tab.shown.add({tab.day}, &MoneyRecord::addtime, [t](const MoneyRecord& r) {
        t->day->setDate(r.addtime.isValid() ? r.addtime : Clock::today());
    });
    tab.shown.add({tab.note}, &MoneyRecord::beizhu,
                  [t](const MoneyRecord& r) { t->note->setPlainText(r.beizhu); });
}

// ---- Fillers -------------------------------------------------------------------------------------

void Frmcw::fillAccountChoices(RecordTab& tab)
{
    fillAccountChoices(tab, FinanceUi::accountChoices(), false);
}

void Frmcw::fillAccountChoices(RecordTab& tab, const QList<Ui::IdChoice>& accounts, bool elsewhere)
{
    // A pick counts as typed: it follows its account by id, marked as gone once that is deleted.
    if (elsewhere)
        Ui::refillIdChoices(tab.account, accounts, tab.recordId != 0);
    else
        FinanceUi::fillChoices(tab.account, accounts, tab.recordId != 0);
    followStored(tab);
}

void Frmcw::followStored(RecordTab& tab)
{
    if (tab.recordId == 0)
        return;
    if (const std::optional<MoneyRecord> stored = PostingStore::loadRecord(tab.recordId))
        tab.shown.show(*stored, Ui::Follow::Untouched);
    // A box left alone shows the record's own name, not the entry that bore it before a rename.
    for (QComboBox* box : {tab.account, tab.category}) {
        if (!tab.shown.changed(box))
            tab.shown.showAgain(box, tab.shown.shown());
    }
}

void Frmcw::fillTypeChoices(RecordTab& tab, bool elsewhere)
{
    const QList<Ui::IdChoice> categories = FinanceUi::categoryChoices(tab.kind);
    if (elsewhere)
        Ui::refillIdChoices(tab.category, categories, tab.recordId != 0);
    else
        FinanceUi::fillChoices(tab.category, categories, tab.recordId != 0);
    followStored(tab);
}

void Frmcw::fillRecordList(RecordTab& tab)
{
    tab.shownFrom = tab.from->date();
    tab.shownTo = tab.to->date();
    const int kind = tab.kind;
    const QDate from = tab.shownFrom;
    const QDate to = tab.shownTo;
    QTreeWidget* list = tab.list;
    tab.held->refill([&] {
        tab.pages->fillRows(
            [kind, from, to](const PageKey& after, int limit) {
                return PostingStore::recordPage(kind, from, to, std::nullopt, after, limit);
            },
            [](const MoneyRecordRow& row) { return ReportRows::make(row.id, recordCells(row.record)); });
        // The list highlights no record until the user chooses one: the boxes keep what they show.
        list->setCurrentItem(nullptr);
        list->clearSelection();
    });
    FinanceUi::fitColumns(list, kRecordWidths);
}

void Frmcw::refillRecordList(RecordTab& tab)
{
    // Read again only when what it shows changed; then as many rows as it shows, for the range
    // last filled (not what the pickers hold unrefreshed), keeping the user's view.
    if (tab.pages->refillIfChanged())
        FinanceUi::fitColumns(tab.list, kRecordWidths);
}

void Frmcw::followRecordTab(RecordTab& tab)
{
    fillAccountChoices(tab, FinanceUi::accountChoices(), true);
    fillTypeChoices(tab, true);
    refillRecordList(tab);
}

void Frmcw::refreshRecordTab(RecordTab& tab)
{
    fillAccountChoices(tab);
    fillTypeChoices(tab);
    fillRecordList(tab);
    if (tab.recordId == 0) // a held record's day stays in its box
        tab.day->setDate(Clock::today());
}

void Frmcw::FillIncomeAccounts()
{
    fillAccountChoices(m_income);
}

void Frmcw::FillIncomeTypes()
{
    fillTypeChoices(m_income);
}

void Frmcw::FillIncomeList()
{
    fillRecordList(m_income);
}

void Frmcw::RefreshIncomeTab()
{
    refreshRecordTab(m_income);
}

void Frmcw::FillExpenseAccounts()
{
    fillAccountChoices(m_expense);
}

void Frmcw::FillExpenseTypes()
{
    fillTypeChoices(m_expense);
}

void Frmcw::FillExpenseList()
{
    fillRecordList(m_expense);
}

void Frmcw::RefreshExpenseTab()
{
    refreshRecordTab(m_expense);
}

void Frmcw::refillCategories(int kind)
{
    guarded(
        [&] {
            fillTypeChoices(kind == Finance::Income ? m_income : m_expense, true);
            followCategoryChecks();
        },
        this);
}

// ---- Showing, adding, changing and deleting a record --------------------------------------------

void Frmcw::showRecord(RecordTab& tab)
{
    const qint64 id = ReportRows::selectedId(tab.list);
    const qint64 was = tab.recordId;
    letGo(tab); // no record highlighted (or it is gone): the edit area holds none to modify
    if (id == 0) {
        tab.held->hold(0);
        // Deleted elsewhere while its boxes showed it: a 修改 of what they still hold says so.
        guarded([&] { tab.heldGone = was != 0 && !PostingStore::loadRecord(was); }, this);
        return;
    }
    bool gone = false;
    guarded(
        [&] {
            const std::optional<MoneyRecord> r = PostingStore::loadRecord(id);
            gone = !r;
            if (gone)
                return;
            fillBoxes(tab, *r);
        },
        this);
    tab.held->hold(tab.recordId);
    if (gone) // deleted elsewhere
        ReportRows::removeIds(tab.list, {id});
}

void Frmcw::fillBoxes(RecordTab& tab, const MoneyRecord& r)
{
    tab.recordId = r.id;
    tab.heldGone = false;
    // What the boxes show now: a modify writes only what the user changes from this.
    tab.shown.show(r, Ui::Follow::All);
}

void Frmcw::letGo(RecordTab& tab)
{
    tab.recordId = 0;
    Ui::releaseChoice(tab.account);
    Ui::releaseChoice(tab.category);
    tab.shown.reset();
}

void Frmcw::showRow(RecordTab& tab, const MoneyRecord& r)
{
    QTreeWidgetItem* row = ReportRows::rowOf(tab.list, r.id);
    if (!row)
        return;
    const QStringList cells = recordCells(r);
    for (int i = 0; i < cells.size(); ++i)
        row->setText(i + 1, cells[i]);
    FinanceUi::fitColumns(tab.list, kRecordWidths);
}

bool Frmcw::refused(RecordTab& tab, const RecordSave& save)
{
    QComboBox* box = save.check == RecordCheck::NoCategory ? tab.category : tab.account;
    switch (save.check) {
    case RecordCheck::Done:
    case RecordCheck::Gone:
    case RecordCheck::ChangedSinceShown:
        return false;
    case RecordCheck::NoAccount:
        msgInfo(QStringLiteral("帐户“%1”已经不存在，这笔%2没有保存！").arg(save.name, tab.word), this);
        break;
    case RecordCheck::NoCategory:
        msgInfo(QStringLiteral("%2类别“%1”已经不存在，这笔%2没有保存！").arg(save.name, tab.word), this);
        break;
    case RecordCheck::AccountGone:
        msgInfo(QStringLiteral("帐户“%1”已经不存在，不能修改这笔%2的金额！").arg(save.name, tab.word), this);
        break;
    }
    // The box marks what it showed as gone; holding no record, it lets it go.
    if (Ui::choiceText(box) == save.name) {
        Ui::markChoiceGone(box);
        if (tab.recordId == 0)
            Ui::releaseChoice(box);
    }
    return true;
}

RecordPicks Frmcw::picks(const RecordTab& tab)
{
    return {FinanceUi::chosenId(tab.account), FinanceUi::chosenId(tab.category)};
}

// The checks of an add or a modify, in the tab's order; fills `out` from the edit area.
bool Frmcw::checkEntry(RecordTab& tab, bool modifying, MoneyRecord& out)
{
    if (modifying && tab.recordId == 0) {
        msgInfo(tab.heldGone ? Ui::goneText(tab.word + QStringLiteral("记录")) : tab.noModify, this);
        return false;
    }
    if (tab.name->text().isEmpty()) {
        msgInfo(tab.noReason, this);
        tab.name->setFocus();
        return false;
    }
    if (tab.amount->text().isEmpty()) {
        msgInfo(tab.noAmount, this);
        tab.amount->setFocus();
        return false;
    }
    const MoneyText::Reading amount = MoneyText::read(tab.amount->text(), true);
    const bool accountMissing = Ui::choiceText(tab.account).isEmpty();
    for (int check = 0; check < 2; ++check) {
        const bool accountCheck = (check == 0) == tab.accountCheckFirst;
        if (accountCheck && accountMissing) {
            msgInfo(tab.noAccount, this);
            return false;
        }
        if (!accountCheck && amount.verdict != MoneyText::Verdict::Amount) {
            msgInfo(MoneyText::refusal(amount, QStringLiteral("金额一栏必须输入数字或小数点！")), this);
            tab.amount->setFocus();
            return false;
        }
    }
    out = MoneyRecord{tab.recordId,
                      tab.name->text(),
                      tab.kind,
                      Ui::choiceText(tab.account),
                      Ui::choiceText(tab.category),
                      amount.cents,
                      tab.day->date(),
                      tab.note->toPlainText()};
    return true;
}

void Frmcw::addRecord(RecordTab& tab)
{
    MoneyRecord r;
    if (!checkEntry(tab, false, r))
        return;
    // The template keeps the reason trimmed of blanks.
    const FillTemplate kept{0, tab.kind, r.leixing, vbTrim(r.yuanyin), r.cents};
    guarded(
        [&] {
            const RecordSave saved =
                TemplateStore::addRecordKeeping(r, tab.keep->isChecked(), kept, picks(tab));
            if (refused(tab, saved))
                return;
            // The boxes show the new record as stored; outside the list's range the refill lets it go.
            letGo(tab);
            if (const std::optional<MoneyRecord> stored = PostingStore::loadRecord(saved.id))
                fillBoxes(tab, *stored);
            tab.held->hold(tab.recordId);
            fillRecordList(tab);
            refreshAccounts();
            announce();
        },
        this);
}

void Frmcw::modifyRecord(RecordTab& tab)
{
    MoneyRecord typed;
    if (!checkEntry(tab, true, typed))
        return;
    guarded(
        [&] {
            const Ui::Edits<MoneyRecord> sent = tab.shown.edits(typed);
            const RecordSave saved =
                PostingStore::changeCheckedRecord(tab.recordId, tab.shown.shown(), sent.record, picks(tab));
            if (saved.check == RecordCheck::Gone) {
                // Deleted elsewhere: it leaves the list as well.
                msgInfo(Ui::goneText(tab.word + QStringLiteral("记录")), this);
                const qint64 gone = tab.recordId;
                letGo(tab);
                tab.held->hold(0);
                ReportRows::removeIds(tab.list, {gone});
                return;
            }
            if (refused(tab, saved))
                return;
            // The boxes and the row show the record as stored now: what the user left alone may have
            // changed elsewhere, and a refused field shows its stored value.
            const std::optional<MoneyRecord> stored = PostingStore::loadRecord(tab.recordId);
            if (stored)
                showRow(tab, *stored);
            if (!tab.shown.answer(sent,
                                  saved.check == RecordCheck::Done ? RecordEdits::Result::Done
                                                                   : RecordEdits::Result::ChangedSinceShown,
                                  stored, tab.word + QStringLiteral("记录"), this))
                return;
            refreshAccounts();
            announce();
        },
        this);
}

void Frmcw::deleteRecord(RecordTab& tab)
{
    QTreeWidgetItem* row = ReportRows::selected(tab.list);
    if (!row) {
        msgInfo(tab.noDelete, this);
        return;
    }
    const qint64 id = ReportRows::id(row);
    guarded(
        [&] {
            const bool deleted = PostingStore::deleteRecord(id);
            // Let go before its row leaves, so the edit area counts as holding nothing, not as
            // holding a record deleted elsewhere.
            if (tab.recordId == id) {
                letGo(tab);
                tab.held->hold(0);
                // The keyboard's place stays on the row, so it moves on from the gap once it leaves.
                const QSignalBlocker quiet(tab.list);
                tab.list->setCurrentItem(row, 1, QItemSelectionModel::NoUpdate);
            }
            if (!deleted)
                msgInfo(tab.noDelete, this); // deleted elsewhere: it leaves the list all the same
            // No question was asked, so nothing is highlighted next: a second 删除 deletes nothing.
            ReportRows::remove(row, ReportRows::NothingHighlighted);
            refreshAccounts();
            announce();
        },
        this);
}

void Frmcw::openCategories(int kind)
{
    auto* dialog = new Dlogszlb(kind, this);
    dialog->exec();
}

void Frmcw::openTemplates(int kind)
{
    DlogCWFZ* picker = Windows::get<DlogCWFZ>();
    picker->shouzhiMode = kind;
    picker->FillSRLB();
    connect(picker, &DlogCWFZ::chosen, this, &Frmcw::fillFromTemplate, Qt::UniqueConnection);
    Windows::bringUp(picker);
}

void Frmcw::fillFromTemplate(const FillTemplate& t)
{
    if (!isVisible()) // another page came up while the picker stayed open
        return;
    RecordTab& tab = t.shouzhi == Finance::Income ? m_income : m_expense;
    // The template keeps its category's name: only the category of that very name is its own, and
    // one deleted or renamed since is not offered for a record.
    if (!guarded([&] { fillTypeChoices(tab, true); }, this))
        return;
    const int listed = tab.category->findText(t.leixing, Qt::MatchExactly | Qt::MatchCaseSensitive);
    const bool gone = !t.leixing.isEmpty() && listed < 0;
    if (!gone)
        Ui::showChoice(tab.category, t.leixing);
    tab.name->setText(t.yuanyin);
    tab.amount->setText(Money::text(t.cents));
    if (gone)
        msgInfo(QStringLiteral("%2类别“%1”已经不存在，请另选类别！").arg(t.leixing, tab.word), this);
}

// ---- Handlers ------------------------------------------------------------------------------------

void Frmcw::ListView2_Click()
{
    showRecord(m_income);
}

void Frmcw::Command4_Click()
{
    addRecord(m_income);
}

void Frmcw::Command5_Click()
{
    modifyRecord(m_income);
}

void Frmcw::Command6_Click()
{
    deleteRecord(m_income);
}

void Frmcw::Command15_Click()
{
    guarded([this] { FillIncomeList(); }, this);
}

void Frmcw::Command8_Click()
{
    openCategories(Finance::Income);
}

void Frmcw::Command20_Click()
{
    openTemplates(Finance::Income);
}

void Frmcw::ListView3_Click()
{
    showRecord(m_expense);
}

void Frmcw::Command11_Click()
{
    addRecord(m_expense);
}

void Frmcw::Command12_Click()
{
    modifyRecord(m_expense);
}

void Frmcw::Command13_Click()
{
    deleteRecord(m_expense);
}

void Frmcw::Command16_Click()
{
    guarded([this] { FillExpenseList(); }, this);
}

void Frmcw::Command9_Click()
{
    openCategories(Finance::Expense);
}

void Frmcw::Command21_Click()
{
    openTemplates(Finance::Expense);
}
