/*
 * Runs one trade dialog from the texts given at construction, either to enter a new trade or to
 * modify a stored one. A subclass fills the boxes through loadEntry or loadRow, and only the
 * modify dialogs bind them to m_shown, which remembers the row as it was shown. checked turns the
 * boxes into a TradeEntry, post runs a save and reports its result, and saveChange joins these
 * steps for a changed row. Signals of the hub read the lists and the row again while the dialog is
 * open, and m_holdsRow, m_entrySaved and m_goodsListed tell those refills what has to be kept.
 */
#include "stock/TradeForm.h"

#include "contacts/ContactStore.h"
#include "finance/FinanceStore.h"
#include "finance/MoneyFormat.h"
#include "finance/PostingStore.h"
#include "platform/Guarded.h"
#include "platform/MoneyText.h"
#include "platform/Seams.h"
#include "platform/Text.h"
#include "stock/GoodsStore.h"
#include "stock/StockFormat.h"
#include "stock/StockUi.h"
#include "ui/Controls.h"
#include "ui/EscapeRule.h"
#include "ui/RefreshHub.h"
#include "ui/WhenShown.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

using Ui::placed;

namespace {
// The two "choose" entries are recognised by their text, in Combo1_Click, refillGoods and checked,
// so the boxes must be filled with these same constants.
const QString kChooseCategory = QStringLiteral("选择类别");
const QString kChooseGoods = QStringLiteral("选择商品");
const int kBoxLeft = 1500;
const int kRow = 450; // twips from one row to the next
} // namespace

// The values are positional and must follow the field order of TradeFormTexts; the labels and the
// six messages are read by index too. The two false values are partyMayBeEmpty and trimNumbers: a
// purchase needs a supplier, and its number boxes are left as typed.
TradeFormTexts TradeForm::purchaseTexts(bool entry)
{
    return {
        entry ? "Dlgcgtd" : "dlgxgcgd",
        entry ? QStringLiteral("采购填单") : QStringLiteral("修改采购单"),
        entry ? QStringLiteral("添加采购单") : QStringLiteral("修改采购单"),
        entry,
        "Dtp1",
        {QStringLiteral("商品类别："), QStringLiteral("商品名称："), QStringLiteral("采购数量："),
         QStringLiteral("单位成本价："), entry ? QStringLiteral("支出帐号：") : QStringLiteral("支出帐户："),
         QStringLiteral("供 应 商："), QStringLiteral("采购日期："), QStringLiteral("备    注：")},
        QStringLiteral("选择帐户"),
        QStringLiteral("选择供应商"),
        false,
        false,
        QStringLiteral("非默认类别"),
        entry ? QStringLiteral("第一次可直接输入供应商名称") : QStringLiteral("第一次请直接输入供应商名称"),
        QStringLiteral("如是新商品，请先在库存管理中添加"),
        QStringLiteral("* 单位成本价=采购总价/采购数量+采购运输费/采购数量"),
        QStringLiteral("结束添单"),
        {QStringLiteral("请选择商品类别！"), QStringLiteral("请选择采购商品！"),
         QStringLiteral("商品采购数量为空或有数字外的字符输入！"),
         QStringLiteral("商品成本价不能为空或者有数字和小数点外的字符输入！"),
         QStringLiteral("请选择支出帐户！"), QStringLiteral("请输入或选择商品供应商！")},
        QStringLiteral("采购单")};
}

// Unlike a purchase, a sale may leave the party empty, so its sixth message comes up only when the
// box holds the partyFirst text. The three empty strings are the party, goods and foot hints;
// without them the constructor makes no such labels, and Label12 stays null.
TradeFormTexts TradeForm::saleTexts(bool entry)
{
    return {entry ? "Dlogtjxsd" : "Dlgxgxsd",
            entry ? QStringLiteral("添加销售单") : QStringLiteral("修改销售单"),
            entry ? QStringLiteral("添加销售单") : QStringLiteral("修改销售单"),
            entry,
            "DTP1",
            {QStringLiteral("商品类别："), QStringLiteral("商品名称："), QStringLiteral("销售数量："),
             QStringLiteral("销售单价："), QStringLiteral("收入帐户："), QStringLiteral("买方客户："),
             QStringLiteral("销售日期："), QStringLiteral("备    注：")},
            QStringLiteral("选择帐号"),
            QStringLiteral("选择客户"),
            true,
            true,
            QStringLiteral("自填写客户"),
            {},
            {},
            {},
            QStringLiteral("结束添加"),
            {QStringLiteral("请选择销售商品类别！"), QStringLiteral("请选择销售商品名称！"),
             QStringLiteral("销售的数量不能为空和数字以外的字符！"),
             QStringLiteral("销售商品的单价不能为空或数字和小数点以外的字符！"),
             QStringLiteral("请选择与收入相关的帐户！"), QStringLiteral("请输入或选择购买您商品的客户！")},
            QStringLiteral("销售单")};
}

TradeForm::TradeForm(const TradeFormTexts& texts) : m_texts(texts)
{
    // Entry dialogs keep a row under the party boxes for their hint, when they have one.
    const int dayRow = texts.entry && !texts.partyHint.isEmpty() ? 7 : 6;
    // The height follows the rows: the purchase entry dialog has its day on row 7 and is 240 + 11
    // * 450 = 5190 twips high, the other three have it on row 6 and are 4740 high.
    Ui::setUpDialog(this, texts.name, texts.title, 7500, 240 + (dayRow + 4) * kRow);
    auto rowTop = [](int row) { return 240 + row * kRow; };
    // The first six labels take rows 0 to 5; day and note follow their boxes. With dayRow 7, label
    // 6 lands on row 7 and label 7 on row 8, which leaves row 6 to the party hint.
    for (int i = 0; i < texts.labels.size(); ++i)
        StockUi::label(texts.labels.at(i), this, 240, rowTop(i < 6 ? i : dayRow + i - 6) + 60, 1260);
    Combo1 = placed(new QComboBox(this), "Combo1", kBoxLeft, rowTop(0), 2400, 330);
    Combo2 = placed(new QComboBox(this), "Combo2", kBoxLeft, rowTop(1), 2400, 330);
    if (!texts.goodsHint.isEmpty())
        StockUi::label(texts.goodsHint, this, 4020, rowTop(1) + 60, 3300);
    Text1 = placed(new QLineEdit(this), "Text1", kBoxLeft, rowTop(2), 2400, 330);
    Text2 = placed(new QLineEdit(this), "Text2", kBoxLeft, rowTop(3), 2400, 330);
    StockUi::label(QStringLiteral("元/人民币"), this, 4020, rowTop(3) + 60, 1200);
    Combo3 = placed(new QComboBox(this), "Combo3", kBoxLeft, rowTop(4), 2400, 330);
    if (texts.entry) {
        Combo5 = placed(new QComboBox(this), "Combo5", kBoxLeft, rowTop(5), 1800, 330);
        Ui::escapeDiscards(Combo5); // only where the names offered come from
        Combo4 = placed(new QComboBox(this), "Combo4", 3420, rowTop(5), 2400, 330);
        if (!texts.partyHint.isEmpty())
            StockUi::label(texts.partyHint, this, 3420, rowTop(6) + 30, 3900);
    } else {
        Combo4 = placed(new QComboBox(this), "Combo4", kBoxLeft, rowTop(5), 2400, 330);
        if (!texts.partyHint.isEmpty())
            StockUi::label(texts.partyHint, this, 4020, rowTop(5) + 60, 3300);
    }
    Ui::makeTypedIdChoice(Combo4);
    Dtp1 = placed(new QDateEdit(this), texts.dateName, kBoxLeft, rowTop(dayRow), 2400, 330);
    Ui::setUpDateBox(Dtp1);
    Text3 = placed(new QLineEdit(this), "Text3", kBoxLeft, rowTop(dayRow + 1), 5700, 330);
    const int buttonTop = rowTop(dayRow + 2) + 60;
    Command1 = placed(new QPushButton(texts.saveCaption, this), "Command1", kBoxLeft, buttonTop, 1500, 420);
    if (texts.entry) {
        Command2 = placed(new QPushButton(texts.endCaption, this), "Command2", kBoxLeft + 1680, buttonTop,
                          1500, 420);
        Command2->hide();
        connect(Command2, &QPushButton::clicked, this, &QDialog::close);
        // The activated signal comes only from a choice by the user, even of the entry already
        // shown. Filling a box or setting its index from code does not run these rules, so
        // loadEntry calls them itself.
        connect(Combo5, qOverload<int>(&QComboBox::activated), this, &TradeForm::Combo5_Click);
    }
    if (!texts.footHint.isEmpty())
        Label12 =
            Ui::named(StockUi::label(texts.footHint, this, 240, rowTop(dayRow + 3) + 120, 7000), "Label12");
    Ui::noEnterButton(this);
    connect(Combo1, qOverload<int>(&QComboBox::activated), this, &TradeForm::Combo1_Click);
    connect(&hub(), &RefreshHub::moneyChanged, this, &TradeForm::followAccounts);
    connect(&hub(), &RefreshHub::stockChanged, this,
            [this] { Ui::whenShown(this, "goods", [this] { followGoods(); }); });
    // The entry dialogs stop here: they have no stored row, so no box is bound to m_shown and
    // follow is never connected. Anything both kinds need must be connected above this point.
    if (texts.entry) {
        // The source box goes first, because followParties reads the category it shows. If that
        // category was deleted, the box has already fallen back to its first entry, and the party
        // box is then offered the names typed before.
        connect(&hub(), &RefreshHub::contactsChanged, this, [this] {
            followRelationCategories();
            followParties();
        });
        connect(&hub(), &RefreshHub::stockChanged, this, &TradeForm::followParties); // names typed before
        return;
    }
    // The rows keep names: the entry of that very name, case and all, or the name marked as gone.
    m_shown.add({Combo1}, &TradeEntry::splb, [this](const TradeEntry& r) {
        // The id stays 0 when guarded catches a failed lookup, so the name is then shown without
        // an id.
        qint64 id = 0;
        guarded([&] { id = GoodsStore::categoryNamed(r.splb); }, this);
        Ui::showNamedChoice(Combo1, r.splb, id);
    });
    m_shown.add({Combo2}, &TradeEntry::spmc, [this](const TradeEntry& r) {
        // Goods are looked up within the row's own category, so goods of the same name in another
        // category are not taken for them.
        qint64 id = 0;
        guarded([&] { id = GoodsStore::goodsNamed(r.splb, r.spmc); }, this);
        Ui::showNamedChoice(Combo2, r.spmc, id);
    });
    m_shown.add({Text1}, &TradeEntry::quantity,
                [this](const TradeEntry& r) { Text1->setText(StockFormat::number(r.quantity)); });
    m_shown.add({Text2}, &TradeEntry::price,
                [this](const TradeEntry& r) { Text2->setText(StockFormat::number(r.price)); });
    // An account deleted since shows marked as gone, only while this trade is shown.
    m_shown.add({Combo3}, &TradeEntry::account, [this](const TradeEntry& r) {
        qint64 id = 0;
        guarded([&] { id = PostingStore::accountNamed(r.account); }, this);
        Ui::showNamedChoice(Combo3, r.account, id);
    });
    m_shown.add({Combo4}, &TradeEntry::party, [this](const TradeEntry& r) { Combo4->setEditText(r.party); });
    // A row without a valid day shows today, since the date box cannot be left empty.
    m_shown.add({Dtp1}, &TradeEntry::day,
                [this](const TradeEntry& r) { Dtp1->setDate(r.day.isValid() ? r.day : Clock::today()); });
    m_shown.add({Text3}, &TradeEntry::note, [this](const TradeEntry& r) { Text3->setText(r.note); });
    connect(&hub(), &RefreshHub::stockChanged, this, &TradeForm::follow);
}

void TradeForm::Combo1_Click()
{
    // While the "choose" entry shows, no category is passed and the goods box holds only its own
    // "choose" entry. Picking the same category again in a modify dialog also replaces the row's
    // goods by that entry, so checked then asks for a new pick.
    const QString category = Combo1->currentText();
    StockUi::fillGoods(Combo2, kChooseGoods,
                       category == kChooseCategory ? std::nullopt : std::optional<QString>(category), this);
    // From now on the goods box depends on the category shown, and followGoods has to refresh it
    // too.
    m_goodsListed = true;
}

void TradeForm::Combo5_Click()
{
    // Id 0 is the source box's first entry and stands for the names typed before. With a relation
    // category the first contact is put in the box, so contacts A and B show A; with typed names,
    // or a category without contacts, the box starts empty. Either way a party already typed is
    // replaced.
    const qint64 category = Combo5->currentData().toLongLong();
    guarded(
        [&] {
            // A contact's pick follows its contact by id; a name typed before is a name.
            StockUi::fillIds(Combo4, QString(),
                             category != 0 ? StockUi::contactChoices(category) : partyNames());
            Ui::showTypedName(Combo4, category != 0 && Combo4->count() > 0 ? Combo4->itemText(0) : QString());
        },
        this);
}

void TradeForm::loadEntry()
{
    Dtp1->setDate(Clock::today());
    guarded(
        [this] {
            StockUi::fillIds(Combo1, kChooseCategory, StockUi::categoryChoices());
            fillAccounts(QString());
            fillRelationCategories(ContactStore::relationCategories());
            Combo5->setCurrentIndex(0);
        },
        this);
    // The two choice rules run last, because they read the category and source boxes just filled:
    // the goods box gets its "choose" entry and the party box its names.
    Combo1_Click();
    Combo5_Click();
}

void TradeForm::loadRow(const TradeEntry& row)
{
    // Each fill selects its first entry, so the lists must all be in place before m_shown.show
    // sets the boxes to the row's values. The category may stand in its list twice, once in front
    // and once at its normal place.
    guarded(
        [&] {
            // The row's own category and goods first, found by their very names.
            StockUi::fillIds(Combo1, QString(),
                             QList<Ui::IdChoice>{{row.splb, GoodsStore::categoryNamed(row.splb)}} +
                                 StockUi::categoryChoices());
            StockUi::fillIds(Combo2, QString(), {{row.spmc, GoodsStore::goodsNamed(row.splb, row.spmc)}});
            // The goods box holds just the row's own goods until the user chooses a category, and
            // followGoods must leave it alone until then.
            m_goodsListed = false;
            fillAccounts(row.account);
            QStringList names;
            for (const Ui::IdChoice& e : partyNames())
                names << e.text;
            StockUi::fill(Combo4, row.party, names);
        },
        this);
    // Set before the boxes are shown; from here on follow reads the stored row again, and checked
    // may keep numbers the user has not touched.
    m_holdsRow = true;
    m_shown.show(row, Ui::Follow::All);
}

QList<Ui::IdChoice> TradeForm::accountEntries(const QString& own)
{
    QList<Ui::IdChoice> entries = StockUi::accountChoices();
    // An entry dialog gets the "choose" entry with id 0. A modify dialog gets the row's own
    // account in front, but only while it exists: accountNamed gives 0 for a missing one and
    // nothing is added. With accounts A and B and own account B the list is B, A, B.
    if (m_texts.entry)
        entries.prepend({m_texts.accountFirst, 0});
    else if (const qint64 id = PostingStore::accountNamed(own))
        entries.prepend({own, id});
    return entries;
}

void TradeForm::fillAccounts(const QString& own)
{
    // No separate first entry is passed, because accountEntries has already put it in front.
    StockUi::fillIds(Combo3, QString(), accountEntries(own));
}

void TradeForm::fillRelationCategories(const QList<ContactStore::Named>& categories)
{
    // Clearing and adding would otherwise signal index changes for a half-filled box. The
    // selection is lost here, so both callers set the index afterwards.
    const QSignalBlocker block(Combo5);
    Combo5->clear();
    Combo5->addItem(m_texts.sourceFirst, 0);
    for (const ContactStore::Named& c : categories)
        Combo5->addItem(c.name, c.id);
}

bool TradeForm::listsRelationCategories(const QList<ContactStore::Named>& categories) const
{
    // The box holds one entry more than there are categories, the source entry at index 0, so
    // category i is compared with entry i + 1. Three categories need four entries; a changed name,
    // id or order makes the answer false.
    if (Combo5->count() != categories.size() + 1)
        return false;
    for (int i = 0; i < categories.size(); ++i) {
        if (Combo5->itemText(i + 1) != categories.at(i).name ||
            Combo5->itemData(i + 1).toLongLong() != categories.at(i).id)
            return false;
    }
    return true;
}

void TradeForm::followAccounts()
{
    guarded(
        [&] {
            // A pick, or the held trade's account, stays shown by its id; marked when it no longer exists.
            Ui::refillIdChoices(Combo3, accountEntries(m_texts.entry ? QString() : m_shown.shown().account),
                                m_holdsRow || m_entrySaved);
        },
        this);
}

void TradeForm::followGoods()
{
    guarded(
        [&] {
            // The category box is refilled before the goods box, because refillGoods takes the
            // category from what Combo1 shows. A modify dialog keeps its row's own category in
            // front even when that no longer exists, unlike an account.
            QList<Ui::IdChoice> entries = StockUi::categoryChoices();
            const QString own = m_shown.shown().splb;
            entries.prepend(m_texts.entry ? Ui::IdChoice{kChooseCategory, 0}
                                          : Ui::IdChoice{own, GoodsStore::categoryNamed(own)});
            Ui::refillIdChoices(Combo1, entries, m_holdsRow || m_entrySaved);
            if (m_goodsListed)
                StockUi::refillGoods(Combo2, kChooseGoods, Combo1, kChooseCategory,
                                     m_holdsRow || m_entrySaved);
        },
        this);
}

void TradeForm::followParties()
{
    // Combo5 is null in the modify dialogs, whose party list is filled once by loadRow.
    if (!Combo5)
        return;
    const qint64 category = Combo5->currentData().toLongLong();
    guarded(
        [&] {
            // Unlike Combo5_Click this puts no first contact in the box, so a change made
            // elsewhere does not overwrite what the user typed.
            Ui::refillTypedIdChoices(Combo4,
                                     category != 0 ? StockUi::contactChoices(category) : partyNames());
        },
        this);
}

void TradeForm::followRelationCategories()
{
    // The chosen id is read before the refill clears the box, and it is searched by id afterwards,
    // so a renamed category stays chosen.
    const qint64 chosen = Combo5->currentData().toLongLong();
    QList<ContactStore::Named> categories;
    // A failed read leaves the box as it was; the comparison runs only on a list that was really
    // read.
    if (!guarded([&] { categories = ContactStore::relationCategories(); }, this) ||
        listsRelationCategories(categories))
        return; // an open list stays as it is
    fillRelationCategories(categories);
    const QSignalBlocker block(Combo5);
    const int index = Combo5->findData(chosen);
    // A category deleted meanwhile leaves the names it gave in the party box.
    Combo5->setCurrentIndex(index >= 0 ? index : 0);
}

void TradeForm::follow()
{
    // Before loadRow there is no row to compare with. Untouched limits the refresh to boxes the
    // user has not changed, and a row that is gone leaves all boxes as they are.
    if (!m_holdsRow)
        return;
    guarded(
        [this] {
            if (const std::optional<TradeEntry> row = storedRow())
                m_shown.show(*row, Ui::Follow::Untouched);
        },
        this);
}

std::optional<TradeEntry> TradeForm::checked()
{
    const QStringList& m = m_texts.messages;
    const QString party = Ui::choiceText(Combo4); // a contact deleted since by its name, unmarked
    // A quantity or price box still showing the stored row's number keeps that number: a price of
    // more decimals stored by an earlier build passes as long as the box shows it.
    const bool quantityKept = m_holdsRow && !m_shown.changed(Text1);
    const bool priceKept = m_holdsRow && !m_shown.changed(Text2);
    // A kept quantity comes from the record and is not parsed back from the box, so the formatting
    // of the shown text cannot alter it.
    const std::optional<double> quantity =
        quantityKept ? std::optional<double>(m_shown.shown().quantity) : StockUi::number(Text1->text());
    const MoneyText::Reading price = StockUi::money(Text2->text());
    // A category or goods that no longer exists is answered first with its own message, ahead of
    // the six checks.
    if (StockUi::saysGone(Combo1, Combo2, this))
        return std::nullopt;
    QString failed;
    // Only the first failing check speaks, and the later steps rely on the chain: past it,
    // quantity holds a value, and price is an amount unless the stored one is kept. A kept price
    // of 1.234 passes with a numeric box, while the same price newly typed has too many decimals
    // for StockUi::money.
    if (Combo1->currentText() == kChooseCategory)
        failed = m.at(0);
    else if (Combo2->currentText() == kChooseGoods)
        failed = m.at(1);
    else if (!quantity)
        failed = m.at(2);
    else if (!quantityKept && MoneyText::significantDigits(Text1->text()) > MoneyText::exactDigits)
        // The amount is computed from the quantity as typed, which a longer number would not keep.
        failed = QStringLiteral("数量的有效数字不能超过15位，否则无法按输入的数量记帐！");
    else if (priceKept ? !StockUi::number(Text2->text()) : price.verdict != MoneyText::Verdict::Amount)
        failed = MoneyText::refusal(price, m.at(3));
    else if (Combo3->currentText() == m_texts.accountFirst || Combo3->currentIndex() < 0)
        failed = m.at(4);
    else if (party == m_texts.partyFirst || (party.isEmpty() && !m_texts.partyMayBeEmpty))
        failed = m.at(5);
    if (!failed.isEmpty()) {
        msgInfo(failed, this);
        return std::nullopt;
    }
    // This only tidies the boxes, after all checks have passed; the quantity and price returned
    // below were read before it.
    if (m_texts.trimNumbers) {
        Text1->setText(vbTrim(Text1->text()));
        Text2->setText(vbTrim(Text2->text()));
    }
    return TradeEntry{Combo1->currentText(),
                      Combo2->currentText(),
                      *quantity,
                      priceKept ? m_shown.shown().price : Money::toValue(price.cents),
                      Ui::choiceText(Combo3),
                      party,
                      Dtp1->date(),
                      Text3->text()};
}

TradePicks TradeForm::picks() const
{
    return {StockUi::chosenId(Combo2), StockUi::chosenId(Combo3)};
}

bool TradeForm::post(int kind, const QString& category, const QString& message,
                     const std::function<TradeSave()>& save)
{
    bool exists = true;
    // Whether the category exists must be asked before the save, since the save may add it. A
    // failed lookup ends here without running the save.
    if (!guarded([&] { exists = FinanceStore::categoryExists(kind, category); }, this))
        return false;
    TradeSave result = TradeSave::Gone;
    if (!guarded([&] { result = save(); }, this))
        return false;
    // The save made the missing category; say so only when it did (a save of nothing makes none).
    bool made = false;
    // The second lookup is made only after a save that was done while the category was missing.
    // Without it the message would also appear after a save that had nothing to write and so added
    // no category.
    if (result == TradeSave::Done && !exists &&
        !guarded([&] { made = FinanceStore::categoryExists(kind, category); }, this))
        return false;
    if (made)
        msgInfo(message, this);
    return report(result);
}

void TradeForm::saveChange(int kind, const QString& category, const QString& message, const QString& reason,
                           const SaveChange& save)
{
    const std::optional<TradeEntry> typed = checked();
    if (!typed)
        return;
    const Ui::Edits<TradeEntry> sent = m_shown.edits(*typed);
    bool postingMissing = false;
    // post tells only done or not, so the lambda keeps the exact result here. It starts as Done,
    // not Gone, because post can fail before it runs the save; the dialog then has to stay open,
    // and only Gone may pass the next test without a finished save.
    TradeSave result = TradeSave::Done;
    const bool done = post(kind, category, message,
                           [&] { return result = save(m_shown.shown(), sent.record, &postingMissing); });
    // report says nothing for this result, because only this method still has the edits that were
    // sent. The dialog stays open with the stored value in the box concerned.
    if (result == TradeSave::ChangedSinceShown) {
        answerChange(sent, RecordEdits::Result::ChangedSinceShown);
        return;
    }
    // Here report or guarded has already spoken, and the dialog stays open with what was typed. A
    // gone row goes on, to be announced and closed below.
    if (!done && result != TradeSave::Gone)
        return;
    // A box typed back over a move elsewhere had the save write nothing: refused like a move, so the
    // boxes show what is stored before anything is saved.
    if (done && !answerChange(sent, RecordEdits::Result::Done))
        return;
    if (done && postingMissing)
        msgInfo(postingNotFound(reason), this);
    emit hub().stockChanged(); // a gone row leaves its list, and this dialog with nothing to change
    close();
}

Purchase TradeForm::purchaseOf(const TradeEntry& e)
{
    // The fields are positional, and a Purchase takes the party before the day while a Sale below
    // takes the day before the party.
    return {0, e.splb, e.spmc, e.quantity, e.price, e.account, e.party, e.day, e.note, {}};
}

Sale TradeForm::saleOf(const TradeEntry& e)
{
    return {0, e.splb, e.spmc, e.quantity, e.price, e.account, e.day, e.party, e.note, {}};
}

TradeEntry TradeForm::entryOf(const Purchase& p)
{
    // The way back from purchaseOf: the first and last fields of the record have no box and are
    // dropped.
    return {p.splb, p.spmc, p.cgsl, p.cbj, p.zfzh, p.gys, p.cgrq, p.bz};
}

TradeEntry TradeForm::entryOf(const Sale& s)
{
    return {s.splb, s.spmc, s.xssl, s.xsjg, s.srzh, s.kehu, s.xsrq, s.bz};
}

QString TradeForm::postingNotFound(const QString& reason)
{
    return QStringLiteral(
               "没有找到“%1”的财务记录（它可能已在财务管理中修改或删除），这张单据原来的金额没有冲回，"
               "请到财务管理中更正！")
        .arg(reason);
}

QString TradeForm::purchaseCategoryMissing()
{
    return QStringLiteral("您的是支出类别中还没有采购支出类别，系统将自动建立一个采购支出类别！");
}

QString TradeForm::saleCategoryMissing()
{
    return QStringLiteral("您的收支类型中没有“销售收入”类别，系统将自动为您添加一个！");
}

// True only for Done. Each other result gives false after its message, except ChangedSinceShown,
// which is left to the caller.
bool TradeForm::report(TradeSave result)
{
    switch (result) {
    case TradeSave::Done:
        return true;
    case TradeSave::NoGoods:
        msgInfo(QStringLiteral("该类别中没有这个商品，如是新商品，请先在库存管理中添加！"), this);
        break;
    case TradeSave::NoAccount:
        msgInfo(QStringLiteral("该帐户已经不存在，请重新选择帐户！"), this);
        break;
    case TradeSave::TooLarge:
        msgInfo(QStringLiteral("数量和单价的乘积太大，无法记帐！"), this);
        break;
    case TradeSave::NotCents:
        msgInfo(QStringLiteral("数量和单价的乘积超过两位小数，无法按分记帐，请调整数量或单价！"), this);
        break;
    case TradeSave::ChangedSinceShown:
        break; // answered by saveChange, which holds what the save was sent
    case TradeSave::Gone:
        m_shown.sayGone(Ui::goneText(m_texts.record), this);
        break;
    }
    return false;
}

bool TradeForm::answerChange(const Ui::Edits<TradeEntry>& sent, RecordEdits::Result result)
{
    // The row is read again after the save, so the answer compares what was sent with what is
    // really stored. A failed read counts as refused and keeps the dialog open.
    std::optional<TradeEntry> stored;
    if (!guarded([&] { stored = storedRow(); }, this))
        return false;
    if (!stored && result == RecordEdits::Result::Done)
        return true; // gone right after the save: the dialog closes as after any save
    return m_shown.answer(sent, result, stored, m_texts.record, this);
}

void TradeForm::savedEntry()
{
    Command1->setText(QStringLiteral("继续添加"));
    Command2->show();
    // Counts the texts as saved although they stay in the boxes for the next entry.
    Ui::textSaved(this); // Esc may close the dialog again: nothing typed would be lost
    // The picks stay for the next entry: still the user's, a refill keeps them (marked when gone).
    m_entrySaved = true;
}
