#pragma once
// Small pieces the finance windows share: labels, fitted columns and filling choice boxes.

#include "ui/Controls.h"

#include <QList>
#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace FinanceUi {

// "支出类别“餐饮”已经不存在，<notSaved>！": a category of `kind` deleted elsewhere, so nothing was
// written for it.
QString categoryGoneText(int kind, const QString& name, const QString& notSaved);

// A caption placed in twips.
QLabel* label(const QString& text, QWidget* parent, int left, int top, int width = 1050);

// Each column of a money list (after the hidden id) as wide as `widths` gives it, in twips, or as
// its longest value, whichever is wider; run after every fill. The list scrolls sideways when its
// columns need the room.
void fitColumns(QTreeWidget* list, const QList<int>& widths);
// Widens the columns that `row`'s cells do not fit, as fitColumns would: for rows a long list adds a
// page at a time, without measuring the rows before.
void widenColumns(QTreeWidget* list, const QTreeWidgetItem* row);

// Replaces the entries (each with its record's id) and selects the first one (a fill the user asked
// for).
void refill(QComboBox* box, const QList<Ui::IdChoice>& entries);
// The entries (accounts or categories, each with its id) of a box of an edit area, filled when the
// user asked for it or after the user's own change: a value the held record shows (`holding`) or the
// user picked (a pick counts as typed) stays, as Ui::refillIdChoices keeps it; otherwise the first
// entry. Another window's or program's change refills with Ui::refillIdChoices, which keeps whatever
// the box shows.
void fillChoices(QComboBox* box, const QList<Ui::IdChoice>& entries, bool holding);
// The accounts, the account categories and the categories of `kind` as entries of such a box.
QList<Ui::IdChoice> accountChoices();
QList<Ui::IdChoice> accountTypeChoices();
QList<Ui::IdChoice> categoryChoices(int kind);
// The id of the entry a box shows, 0 for none or for a stored name no entry bears.
qint64 chosenId(const QComboBox* box);

} // namespace FinanceUi
