#pragma once
// Small pieces the finance windows share: labels and choosing a combo entry by its text.

#include <QString>
#include <QList>
#include <QStringList>

class QComboBox;
class QLabel;
class QTreeWidget;
class QWidget;

namespace FinanceUi {

// A caption placed in twips.
QLabel* label(const QString& text, QWidget* parent, int left, int top, int width = 1050);

// Fits a money list into its width: the amount and date columns show their texts whole, the
// columns in `named` their headings, and column `stretch` takes the rest.
void fitMoneyColumns(QTreeWidget* list, int amount, int date, const QList<int>& named, int stretch);

// Selects the first entry whose text equals `text`; keeps the selection when none does.
void selectText(QComboBox* box, const QString& text);
// Replaces the entries and selects the first one; with no entry it keeps what it held when
// `keepWhenEmpty` (the record tabs' choices do).
void refill(QComboBox* box, const QStringList& entries, bool keepWhenEmpty = false);

} // namespace FinanceUi
