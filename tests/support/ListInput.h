#pragma once
// What a user does to a report list, sent through the list's own event path: clicks on the viewport
// at a row's rectangle (Ctrl+click takes the highlight away) and arrow keys on the list; and to a
// choice box, arrow keys until it shows an entry.

#include <QComboBox>
#include <QTest>
#include <QTreeWidget>

namespace ListInput {

// The first row whose `column` reads `text`; null when none does.
inline QTreeWidgetItem* row(QTreeWidget* list, const QString& text, int column = 1)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        if (list->topLevelItem(i)->text(column) == text)
            return list->topLevelItem(i);
    }
    return nullptr;
}

inline void click(QTreeWidget* list, QTreeWidgetItem* item, Qt::KeyboardModifiers modifiers = {})
{
    QVERIFY(item);
    list->doItemsLayout();
    // Scrolled to by a column that has a width (a hidden or zero-width id column scrolls nowhere).
    int column = 0;
    while (column + 1 < list->columnCount() &&
           (list->isColumnHidden(column) || list->columnWidth(column) == 0))
        ++column;
    if (item->parent())
        list->scrollToItem(item);
    else
        list->scrollTo(list->model()->index(list->indexOfTopLevelItem(item), column));
    // A row wider than the list is clicked where it shows.
    QPoint at = list->visualItemRect(item).center();
    at.setX(qMin(at.x(), list->viewport()->width() / 2));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, at);
}

inline void click(QTreeWidget* list, const QString& text, int column = 1)
{
    click(list, row(list, text, column));
}

inline void key(QTreeWidget* list, int key)
{
    list->setFocus();
    QTest::keyClick(list, Qt::Key(key));
}

// A double-click as the system delivers it: press, release, double-click press, release.
inline void doubleClick(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton);
    QTest::mouseDClick(widget, Qt::LeftButton);
    QTest::mouseRelease(widget, Qt::LeftButton);
}

// The texts in `column` of the highlighted rows (none or one).
inline QStringList highlighted(QTreeWidget* list, int column = 1)
{
    QStringList texts;
    for (QTreeWidgetItem* item : list->selectedItems())
        texts << item->text(column);
    return texts;
}

// `entry` (case and all) picked in a choice box with the arrow keys, as a user picks it.
inline void pick(QComboBox* box, const QString& entry)
{
    box->setFocus();
    const int target = box->findText(entry, Qt::MatchExactly | Qt::MatchCaseSensitive);
    QVERIFY(target >= 0);
    while (box->currentIndex() != target)
        QTest::keyClick(box, box->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
    QCOMPARE(box->currentText(), entry);
}

} // namespace ListInput
