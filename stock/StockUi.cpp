/*
 * Fills the combo boxes of the stock windows, reads back what was picked or typed, and brings
 * windows up centred. The choice functions turn stored records into pairs of text and id; fillIds
 * puts these into a box and chosenId takes the id out again, 0 standing for no record. fillGoods
 * and refillGoods both narrow the goods to one category through goodsChoices.
 */
#include "stock/StockUi.h"

#include "contacts/ContactStore.h"
#include "finance/PostingStore.h"
#include "platform/Guarded.h"
#include "platform/Seams.h"
#include "stock/GoodsStore.h"
#include "ui/Controls.h"
#include "ui/ShownBoxes.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QSignalBlocker>
#include <QWidget>
#include <algorithm>

namespace StockUi {

QString caption()
{
    return QStringLiteral("简易进销存系统");
}

QLabel* label(const QString& text, QWidget* parent, int left, int top, int width)
{
    auto* l = new QLabel(text, parent);
    Ui::place(l, left, top, width, 300);
    return l;
}

void fill(QComboBox* box, const QString& first, const QStringList& items)
{
    // Handlers of the box do not run while it is half filled, nor for the new selection, so a
    // caller that depends on the selection must act on it itself.
    const QSignalBlocker block(box);
    box->clear();
    if (!first.isEmpty())
        box->addItem(first);
    box->addItems(items);
    box->setCurrentIndex(box->count() > 0 ? 0 : -1);
}

void fillIds(QComboBox* box, const QString& first, const QList<Ui::IdChoice>& items)
{
    const QSignalBlocker block(box);
    box->clear();
    if (!first.isEmpty())
        box->addItem(first, qint64(0));
    for (const Ui::IdChoice& e : items)
        box->addItem(e.text, e.id);
    box->setCurrentIndex(box->count() > 0 ? 0 : -1);
}

QList<Ui::IdChoice> categoryChoices()
{
    return Ui::idChoices(GoodsStore::categories(), &GoodsCategory::name);
}

QList<Ui::IdChoice> goodsChoices(const QString& category)
{
    // The search finds the category case-blind; a pick is of that very category's goods.
    QList<Goods> goods = GoodsStore::goods({}, category);
    // With categories "abc" and "ABC" the search for "abc" may return goods of both; this exact
    // comparison drops those of "ABC".
    goods.removeIf([&](const Goods& g) { return g.splb != category; });
    return Ui::idChoices(goods, &Goods::spmc);
}

QList<Ui::IdChoice> accountChoices()
{
    return Ui::idChoices(PostingStore::accounts(), &Account::zhname);
}

QList<Ui::IdChoice> partyChoices(const QList<PartyName>& names)
{
    return Ui::idChoices(names, &PartyName::name);
}

QList<Ui::IdChoice> contactChoices(qint64 relationCategory)
{
    QList<ContactStore::ContactRow> contacts = ContactStore::contacts(relationCategory);
    std::sort(
        contacts.begin(), contacts.end(),
        [](const ContactStore::ContactRow& a, const ContactStore::ContactRow& b) { return a.id < b.id; });
    return Ui::idChoices(contacts, &ContactStore::ContactRow::name);
}

qint64 chosenId(const QComboBox* box)
{
    // A row added without an id also gives 0, since an empty QVariant converts to 0.
    return box->currentIndex() < 0 ? 0 : box->currentData().toLongLong();
}

void fillGoods(QComboBox* box, const QString& first, const std::optional<QString>& category, QWidget* parent)
{
    // The goods are read before fillIds clears the box, so a failed read leaves the old rows in
    // place.
    guarded([&] { fillIds(box, first, category ? goodsChoices(*category) : QList<Ui::IdChoice>()); }, parent);
}

void refillGoods(QComboBox* box, const QString& first, const QComboBox* categories, const QString& noCategory,
                 bool holding)
{
    const QString category = Ui::choiceText(categories);
    // In these three cases no goods are read and the box is offered `first` alone. A DbError from
    // the read passes on to the caller here, unlike in fillGoods.
    const bool none = category == noCategory || Ui::showsGone(categories) || categories->currentIndex() < 0;
    Ui::refillIdChoices(
        box, QList<Ui::IdChoice>{{first, 0}} + (none ? QList<Ui::IdChoice>() : goodsChoices(category)),
        holding);
}

bool saysGone(const QComboBox* categories, const QComboBox* goods, QWidget* parent)
{
    // The category is tested first, so when both are gone only the category is reported.
    if (Ui::showsGone(categories))
        msgInfo(Ui::goneText(QStringLiteral("商品类别")), parent);
    else if (Ui::showsGone(goods))
        msgInfo(Ui::goneText(QStringLiteral("商品")), parent);
    else
        return false;
    return true;
}

std::optional<double> number(const QString& text)
{
    return GoodsStore::parseNumber(text);
}

MoneyText::Reading money(const QString& text)
{
    return MoneyText::read(text, true, MoneyText::Form::Loose);
}

void showCentred(QWidget* window)
{
    // move() sets WA_Moved, so a window once placed keeps its position when shown again. An 800 x
    // 600 window on a free area of 1920 x 1040 at the origin lands at 560, 220.
    if (!window->isVisible() && !window->testAttribute(Qt::WA_Moved)) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        if (screen) {
            QRect r = window->frameGeometry();
            r.moveCenter(screen->availableGeometry().center());
            window->move(r.topLeft());
        }
    }
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace StockUi
