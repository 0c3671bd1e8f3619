// The boxes of the walk: each reads a control of a window and says how it shows the stored row, how the
// user types into it and what the other program writes there.

#include "Walk.h"

#include "finance/MoneyFormat.h"
#include "platform/Db.h"
#include "ui/Controls.h"
#include "ui/ShownBoxes.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace Walk {

Box lineBox(const QString& name, QLineEdit* box, const QString& column)
{
    Box b;
    b.name = name;
    b.column = column;
    b.read = [box] { return box->text(); };
    b.type = [box, name](int n) { typeText(box, name + QString::number(n)); };
    b.put = [box](const QString& text) { typeText(box, text); };
    b.other = [name](int n, const Row&) {
        return QVariant(QStringLiteral("另") + name + QString::number(n));
    };
    return b;
}

Box textBox(const QString& name, QPlainTextEdit* box, const QString& column)
{
    Box b;
    b.name = name;
    b.column = column;
    b.read = [box] { return box->toPlainText(); };
    b.longText = true;
    b.type = [box, name](int n) {
        if (!box->isReadOnly() && box->isEnabled())
            box->setPlainText(name + QString::number(n));
    };
    b.put = [box](const QString& text) {
        if (!box->isReadOnly() && box->isEnabled())
            box->setPlainText(text);
    };
    b.other = [name](int n, const Row&) {
        return QVariant(QStringLiteral("另") + name + QString::number(n));
    };
    return b;
}

Box richBox(const QString& name, QTextEdit* box, const QString& column)
{
    Box b;
    b.name = name;
    b.column = column;
    b.read = [box] { return box->toPlainText(); };
    b.longText = true;
    b.type = [box, name](int n) {
        if (!box->isReadOnly() && box->isEnabled())
            box->setPlainText(name + QString::number(n));
    };
    b.put = [box](const QString& text) {
        if (!box->isReadOnly() && box->isEnabled())
            box->setPlainText(text);
    };
    b.other = [name](int n, const Row&) {
        return QVariant(QStringLiteral("另") + name + QString::number(n));
    };
    return b;
}

Box numberBox(const QString& name, QLineEdit* box, const QString& column)
{
    Box b = lineBox(name, box, column);
    b.type = [box](int n) {
        box->setText(QString::number(n));
        box->setModified(true);
    };
    b.other = [](int n, const Row&) { return QVariant(900 + n); };
    return b;
}

Box amountBox(const QString& name, QLineEdit* box, const QString& column)
{
    Box b = lineBox(name, box, column);
    b.show = moneyText;
    b.type = [box](int n) {
        box->setText(Money::text(qint64(n) * 100 + 25));
        box->setModified(true);
    };
    b.other = [](int n, const Row&) { return QVariant(Money::toValue(qint64(n) * 100 + 75)); };
    return b;
}

// Days from `first` on, `span` of them.
Box dateBox(const QString& name, QDateEdit* box, const QString& column, const QDate& first, int span)
{
    Box b;
    b.name = name;
    b.column = column;
    b.read = [box] { return box->date().toString(Qt::ISODate); };
    b.type = [box, first, span](int n) {
        if (!box->isEnabled())
            return;
        QDate day = first.addDays(n % span);
        if (day == box->date())
            day = day.addDays(1);
        box->setDate(day);
    };
    b.other = [column, first, span](int n, const Row& row) {
        QDate day = first.addDays((n * 7) % span);
        if (day.toString(Qt::ISODate) == row.value(column).toString())
            day = day.addDays(1);
        return QVariant(day.toString(Qt::ISODate));
    };
    b.put = [box](const QString& text) {
        if (box->isEnabled())
            box->setDate(QDate::fromString(text, Qt::ISODate));
    };
    b.idle = [](const QString&) { return true; }; // a day box always shows some day
    return b;
}

// A choice among stored names; `live` gives the names that exist now.
Box choiceBox(const QString& name, QComboBox* box, const QString& column, std::function<QStringList()> live)
{
    Box b;
    b.name = name;
    b.column = column;
    b.read = [box] { return box->currentText(); };
    b.type = [box, live](int n) {
        const QStringList names = live();
        QList<int> choices;
        for (int i = 0; i < box->count(); ++i) {
            if (i != box->currentIndex() && names.contains(box->itemText(i)))
                choices << i;
        }
        if (!choices.isEmpty() && box->isEnabled())
            pick(box, choices[n % choices.size()]);
    };
    b.put = [box, live](const QString& text) {
        if (box->isEnabled() && box->findText(text) >= 0 && live().contains(text))
            pick(box, box->findText(text));
    };
    b.other = [live, column](int n, const Row& row) {
        QStringList names = live();
        names.removeAll(row.value(column).toString());
        return names.isEmpty() ? QVariant() : QVariant(names[n % names.size()]);
    };
    // A value that no longer exists shows marked as gone.
    b.alsoFits = [live, column](const Row& row) {
        const QString value = row.value(column).toString();
        return live().contains(value) ? QStringList() : QStringList{value + Ui::goneMark()};
    };
    b.idle = [box](const QString& t) { return t.isEmpty() || itemsOf(box).contains(t); };
    return b;
}

// A choice of a stored record by id, shown by its name: `none` for id 0, `gone` for a record that
// no longer exists.
Box idChoiceBox(const QString& name, QComboBox* box, const QString& column, const QString& table,
                const QString& nameColumn, const QString& none, const QString& gone)
{
    const auto live = [table, nameColumn] {
        return valuesOf(QStringLiteral("select %1 from %2").arg(nameColumn, table));
    };
    Box b = choiceBox(name, box, column, live);
    b.show = [table, nameColumn, none, gone](const QVariant& v) {
        if (v.toLongLong() == 0)
            return none;
        const QVariant n =
            Db::scalar(QStringLiteral("select %1 from %2 where id = ?").arg(nameColumn, table), {v});
        return n.isValid() ? n.toString() : gone;
    };
    // A parent deleted elsewhere may show as its last name, or as no choice at all; marked gone
    // alone when the window never listed its name.
    b.alsoFits = [table, nameColumn, column, none](const Row& row) {
        const QString known = knownValue(table, row.value(column), nameColumn);
        QStringList fits{known, known + Ui::goneMark()};
        if (!Db::scalar(QStringLiteral("select 1 from %1 where id = ?").arg(table), {row.value(column)})
                 .isValid())
            fits << none << Ui::goneMark();
        return fits;
    };
    b.other = [table, column](int n, const Row& row) {
        QStringList ids = valuesOf(QStringLiteral("select id from %1").arg(table));
        ids.removeAll(row.value(column).toString());
        return ids.isEmpty() ? QVariant() : QVariant(ids[n % ids.size()].toLongLong());
    };
    return b;
}

// What a box of a list row reads: `cell` of the row of the held record.
Box cellBox(const QString& name, QTreeWidget* list, int cell, const QString& column)
{
    Box b;
    b.name = name;
    b.column = column;
    b.read = [list, cell] {
        const QTreeWidgetItem* row = ReportRows::selected(list);
        return row ? row->text(cell) : QString();
    };
    b.other = [name](int n, const Row&) {
        return QVariant(QStringLiteral("另") + name + QString::number(n));
    };
    return b;
}

// An editable list box read as its text: the user types a new name or picks one.
Box editableBox(const QString& name, QComboBox* box, const QString& column)
{
    Box b;
    b.name = name;
    b.column = column;
    b.read = [box] { return box->currentText(); };
    b.type = [box, name](int n) {
        if (box->isEnabled())
            box->setEditText(name + QString::number(n));
    };
    b.put = [box](const QString& text) {
        if (box->isEnabled())
            box->setEditText(text);
    };
    b.other = [name](int n, const Row&) {
        return QVariant(QStringLiteral("另") + name + QString::number(n));
    };
    return b;
}

} // namespace Walk
