/*
 * Turns edit boxes into comparable text and words the messages of a refused save. ShownRecord in
 * the header reads boxText when a box is filled and again later, and takes a difference as the
 * user's typing, so unchanged content must keep giving the same text. On a refusal, longTextBox
 * picks the boxes whose text keepTypedTexts then puts on the clipboard.
 */
#include "ui/ShownBoxes.h"

#include "ui/Controls.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTreeWidget>

namespace Ui {

namespace {

// Every row's texts in the order shown, each with its depth: an outline edited in place.
QString treeText(const QTreeWidget* tree)
{
    QString out;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tree)); *it; ++it) {
        int depth = 0;
        for (const QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent())
            ++depth;
        // The depth makes a re-indented row count as a change even when labels and order stay: A
        // with child B reads 0, A, 1, B, while as siblings they read 0, A, 0, B.
        out += QString::number(depth);
        for (int c = 0; c < tree->columnCount(); ++c)
            out += QChar(0x1e) + (*it)->text(c);
        out += QChar(0x1d);
    }
    return out;
}

} // namespace

QString boxText(const QWidget* box)
{
    if (auto* b = qobject_cast<const QLineEdit*>(box))
        return b->text();
    if (auto* b = qobject_cast<const QPlainTextEdit*>(box))
        return b->toPlainText();
    if (auto* b = qobject_cast<const QTextEdit*>(box))
        return b->toPlainText();
    if (auto* b = qobject_cast<const QComboBox*>(box)) {
        // An entry carrying a record's id is that record, renamed or not: names may repeat. Text typed
        // over an entry (its index stays) is a name, no longer that entry.
        const QVariant id = b->currentData();
        const bool typedOver =
            b->isEditable() && (typedByUser(b) || b->currentText() != b->itemText(b->currentIndex()));
        if (typedOver)
            return b->currentText();
        // The mark keeps the entry with id 12 apart from a typed name "12".
        return id.isValid() ? QChar(0x1e) + id.toString() : choiceText(b);
    }
    // This test must precede the spin box one: QDateTimeEdit derives from QAbstractSpinBox and
    // would otherwise be read in its display format.
    if (auto* b = qobject_cast<const QDateTimeEdit*>(box))
        return b->dateTime().toString(Qt::ISODate);
    if (auto* b = qobject_cast<const QAbstractSpinBox*>(box))
        return b->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(box))
        return b->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (auto* b = qobject_cast<const QTreeWidget*>(box))
        return treeText(b);
    return QString();
}

QString changedSinceShownText(const QString& what)
{
    return QStringLiteral("该%1在显示之后已经被修改，这次修改没有保存，请核对后再修改！").arg(what);
}

QString goneText(const QString& what)
{
    return QStringLiteral("该%1已经不存在！").arg(what);
}

bool longTextBox(const QWidget* box)
{
    if (auto* b = qobject_cast<const QPlainTextEdit*>(box))
        return !b->isReadOnly();
    if (auto* b = qobject_cast<const QTextEdit*>(box))
        return !b->isReadOnly();
    return false;
}

void keepTypedTexts(const QStringList& texts, QWidget* parent)
{
    // Returning before setText leaves the user's clipboard as it was when there is nothing to
    // rescue.
    if (texts.isEmpty() || !QGuiApplication::clipboard())
        return;
    QGuiApplication::clipboard()->setText(texts.join(QStringLiteral("\n\n")));
    msgInfo(typedTextKeptText(), parent);
}

QString typedTextKeptText()
{
    return QStringLiteral("您输入的内容已放到剪贴板上，可以粘贴回来。");
}

} // namespace Ui
