/*
 * Builds captions, sizes money list columns and fills choice boxes for the finance windows.
 * Choices pair a record's id with its name: the stores supply them, fillChoices decides whether
 * the box's present value survives, and chosenId reads the id back.
 */
#include "finance/FinanceUi.h"

#include "finance/FinanceStore.h"
#include "ui/ColumnFit.h"
#include "ui/Controls.h"
#include "ui/EscapeRule.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QStyle>
#include <QTreeWidget>

namespace FinanceUi {

QString categoryGoneText(int kind, const QString& name, const QString& notSaved)
{
    // The three texts go in with one arg call, so a "%3" inside a category name is not replaced.
    return QStringLiteral("%1类别“%2”已经不存在，%3！")
        .arg(kind == Finance::Income ? QStringLiteral("收入") : QStringLiteral("支出"), name, notSaved);
}

QLabel* label(const QString& text, QWidget* parent, int left, int top, int width)
{
    auto* l = new QLabel(text, parent);
    Ui::place(l, left, top, width, 330);
    return l;
}

void fitColumns(QTreeWidget* list, const QList<int>& widths)
{
    // Widths start at column 1, since column 0 is the hidden id.
    for (int i = 0; i < widths.size(); ++i)
        Ui::fitColumnToRows(list, i + 1, widths[i]);
}

void widenColumns(QTreeWidget* list, const QTreeWidgetItem* row)
{
    // The cell margins of Ui::fitColumnToRows.
    const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    Ui::TextWidths measured(list);
    for (int c = 1; c < list->columnCount(); ++c) {
        // Margins on both sides plus one pixel: a 50 pixel text with margin 3 needs 57.
        const int width = measured.of(row->text(c)) + 2 * margin + 1;
        if (width > list->columnWidth(c))
            list->setColumnWidth(c, width);
    }
}

void refill(QComboBox* box, const QList<Ui::IdChoice>& entries)
{
    // Clearing and adding move the current index; blocked, the box's handlers do not run on
    // half-filled entries.
    const QSignalBlocker block(box);
    box->clear();
    for (const Ui::IdChoice& e : entries)
        box->addItem(e.text, e.id);
    box->setCurrentIndex(entries.isEmpty() ? -1 : 0);
}

void fillChoices(QComboBox* box, const QList<Ui::IdChoice>& entries, bool holding)
{
    if (holding || Ui::pickedByUser(box))
        Ui::refillIdChoices(box, entries, holding);
    else
        refill(box, entries);
}

QList<Ui::IdChoice> accountChoices()
{
    return Ui::idChoices(PostingStore::accounts(), &Account::zhname);
}

QList<Ui::IdChoice> accountTypeChoices()
{
    return Ui::idChoices(FinanceStore::accountTypes(), &AccountType::name);
}

QList<Ui::IdChoice> categoryChoices(int kind)
{
    return Ui::idChoices(FinanceStore::categories(kind), &MoneyCategory::name);
}

qint64 chosenId(const QComboBox* box)
{
    return box->currentIndex() < 0 ? 0 : box->currentData().toLongLong();
}

} // namespace FinanceUi
