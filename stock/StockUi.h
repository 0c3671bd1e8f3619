#pragma once
// Small pieces the windows of quorvel_stock share: captions, pick lists with a first "choose" entry,
// the tests on what a box holds, and where windows open.

#include "platform/MoneyText.h"
#include "stock/TradeStore.h"
#include "ui/Controls.h"

#include <QString>
#include <QStringList>
#include <optional>

class QComboBox;
class QLabel;
class QWidget;

namespace StockUi {

// The caption of quorvel_stock: its frame's title and the title of every message box.
QString caption();

// A caption placed in twips.
QLabel* label(const QString& text, QWidget* parent, int left, int top, int width = 1200);

// Replaces the entries by `first` (when not empty) and `items`, and selects the first entry, all
// without running the box's choice rule.
void fill(QComboBox* box, const QString& first, const QStringList& items);

// The same for entries carrying their records' ids: `first` (when not empty) carries id 0.
void fillIds(QComboBox* box, const QString& first, const QList<Ui::IdChoice>& items);
// The goods categories, the goods of `category` (that very name) and the accounts, each with its id.
// Throw DbError.
QList<Ui::IdChoice> categoryChoices();
QList<Ui::IdChoice> goodsChoices(const QString& category);
QList<Ui::IdChoice> accountChoices();
// The supplier or customer names typed before, each with its row's id; the contacts of a relation
// category in entry order, each with its id. Throw DbError.
QList<Ui::IdChoice> partyChoices(const QList<PartyName>& names);
QList<Ui::IdChoice> contactChoices(qint64 relationCategory);
// The id of the entry a box shows: 0 for none, a "choose" entry, or a stored name no entry bears.
qint64 chosenId(const QComboBox* box);

// Fills a goods box with `first` and the goods of `category` (only `first` without one), by id.
void fillGoods(QComboBox* box, const QString& first, const std::optional<QString>& category, QWidget* parent);
// The same entries read again for a change made elsewhere (Ui::refillIdChoices), the category being
// the one `categories` shows (none while it shows `noCategory` or a gone one): the goods shown stays,
// by its id, and one picked (or held, `holding`) that no longer exists shows marked as gone. Throws
// DbError.
void refillGoods(QComboBox* box, const QString& first, const QComboBox* categories, const QString& noCategory,
                 bool holding = false);
// A save with a category or goods box showing one that no longer exists: says so and is true.
bool saysGone(const QComboBox* categories, const QComboBox* goods, QWidget* parent);

// The number in a quantity box, or nullopt for an empty box or one that is not a number.
std::optional<double> number(const QString& text);
// The amount in a price or cost box: the numeric test of a quantity box, then the money rule that
// every money box of both programs shares (at most two decimals, inside the limit).
MoneyText::Reading money(const QString& text);

// Opens `window` in the middle of the screen the first time, then brings it to the front.
void showCentred(QWidget* window);

} // namespace StockUi
