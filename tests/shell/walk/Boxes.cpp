// The boxes of the walk: each reads a control of a window and says how it shows the stored row, how the
// user types into it and what the other program writes there.

#include "Walk.h"

#include "finance/MoneyFormat.h"
#include "platform/Db.h"
#include "ui/Controls.h"
#include "ui/ShownBoxes.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QTextEdit>
#include <memory>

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
    // The id each text read last carried, for a box whose entries carry ids: a pick follows its record
    // through a rename.
    const auto carried = std::make_shared<QHash<QString, qint64>>();
    b.read = [box, carried] {
        if (box->currentIndex() >= 0 && box->currentData().isValid() && !Ui::showsGone(box))
            carried->insert(box->currentText(), box->currentData().toLongLong());
        return box->currentText();
    };
    b.samePick = [box, carried](const QString& was, const QString& now) {
        return box->currentText() == now && box->currentData().isValid() && !Ui::showsGone(box) &&
               carried->contains(was) && carried->value(was) == box->currentData().toLongLong();
    };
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

// ---- Choices of a record, told apart by id --------------------------------------------------------

namespace {

QString idText(qint64 id)
{
    return QStringLiteral("#%1").arg(id);
}

QString nameOf(const QString& table, const QString& nameColumn, qint64 id)
{
    return Db::scalar(QStringLiteral("select %1 from %2 where id = ?").arg(nameColumn, table), {id})
        .toString();
}

// What a window says of an entry a save found gone.
const QString goneWords = QStringLiteral("不存在|被删除");

// The user types `text` into an editable box, over what it shows.
void typeName(QComboBox* box, const QString& text)
{
    QLineEdit* edit = box->lineEdit();
    if (!edit || !box->isEnabled())
        return;
    edit->setText(text);
    edit->setModified(true);
    emit edit->textEdited(text);
}

// `name` with its letters in the other case ("abc1" -> "ABC1").
QString otherCase(const QString& name)
{
    QString out = name;
    for (QChar& c : out)
        c = c.isUpper() ? c.toLower() : c.toUpper();
    return out;
}

// The names of the entries of `rows` that `typed` names ignoring case.
QStringList namesakes(const Rows& rows, const QString& nameColumn, const QString& typed)
{
    QStringList out;
    for (const auto& [id, row] : rows) {
        const QString name = plain(row.value(nameColumn));
        if (name.compare(typed, Qt::CaseInsensitive) == 0)
            out << name;
    }
    return out;
}

} // namespace

Box typedIdBox(const QString& name, QComboBox* box, const QString& column, const QString& table,
               const QString& nameColumn, const QString& newRefused)
{
    Box b;
    b.name = name;
    b.column = column;
    const QPointer<QComboBox> shown = box;
    const QString select = QStringLiteral("select id, %1 from %2 order by id").arg(nameColumn, table);
    // Every name each entry had while the walk looked: a box following its pick by id shows it under any
    // of them, and a record's stored name is that entry's only while the entry bore it.
    const auto had = std::make_shared<QHash<qint64, QSet<QString>>>();
    const auto look = [had, select] {
        QSqlQuery q = Db::exec(select);
        while (q.next())
            (*had)[q.value(0).toLongLong()].insert(q.value(1).toString());
    };
    b.read = [shown, look] {
        look();
        if (!shown)
            return QString();
        const Ui::TypedChoice c = Ui::typedChoice(shown);
        return c.id != 0 ? idText(c.id) + (c.gone ? Ui::goneMark() : QString()) : c.name;
    };
    // A stored name shows as the pick of the entry of that very name, or as itself when none bears it.
    b.show = [table, nameColumn](const QVariant& v) {
        const QString stored = plain(v);
        const QVariant id =
            Db::scalar(QStringLiteral("select id from %1 where %2 = ? collate binary order by id")
                           .arg(table, nameColumn),
                       {stored});
        return id.isValid() && !stored.isEmpty() ? idText(id.toLongLong()) : stored;
    };
    // Or as the pick of an entry that bore it when the box showed it, renamed since or gone (marked).
    b.alsoFits = [had, look, column, table](const Row& row) {
        look();
        const QString stored = plain(row.value(column));
        QStringList out{stored};
        for (auto it = had->begin(); it != had->end(); ++it) {
            if (stored.isEmpty() || !it.value().contains(stored))
                continue;
            out << idText(it.key());
            if (!isStored(table, it.key()))
                out << idText(it.key()) + Ui::goneMark();
        }
        return out;
    };
    // By turns: another entry picked, a new name typed, or another entry's name typed in other case.
    b.type = [shown, table, nameColumn, name](int n) {
        if (!shown || !shown->isEnabled())
            return;
        const int way = shown->isEditable() ? n % 3 : 0;
        const qint64 picked = Ui::typedChoice(shown).id;
        if (way == 0) {
            pickAnother(shown, table, n, QString(), picked);
        } else if (way == 1) {
            typeName(shown, name + QString::number(n));
        } else {
            const QStringList names =
                valuesOf(QStringLiteral("select %1 from %2 where id <> ? order by id").arg(nameColumn, table),
                         {picked});
            if (!names.isEmpty())
                typeName(shown, otherCase(names[n % names.size()]));
        }
    };
    b.put = [shown, table](const QString& text) {
        if (!shown || !shown->isEnabled())
            return;
        if (!text.startsWith(QLatin1Char('#'))) {
            if (shown->isEditable())
                typeName(shown, text);
            return;
        }
        const qint64 id = idIn(text);
        const int i = shown->findData(id);
        if (i >= 0 && pickable(shown, i) && isStored(table, id))
            pick(shown, i);
    };
    b.takes = [shown, table](const QString& text) {
        if (text.startsWith(QLatin1Char('#')))
            return !text.endsWith(Ui::goneMark()) && isStored(table, idIn(text));
        return shown && shown->isEditable();
    };
    b.other = [table, nameColumn, column](int n, const Row& row) {
        QStringList names = valuesOf(QStringLiteral("select %1 from %2 order by id").arg(nameColumn, table));
        names.removeAll(plain(row.value(column)));
        return names.isEmpty() ? QVariant() : QVariant(names[n % names.size()]);
    };
    b.idle = [](const QString& t) { return !t.endsWith(Ui::goneMark()); };
    b.stores = [table, nameColumn, column](const QString& atClick, const Row& now,
                                           const std::map<QString, Rows>& before) {
        const QString saved = plain(now.value(column));
        if (atClick.endsWith(Ui::goneMark()) || !before.count(table))
            return false;
        const Rows& entries = before.at(table);
        if (atClick.startsWith(QLatin1Char('#'))) {
            const auto it = entries.find(idIn(atClick));
            return it != entries.end() && plain(it->second.value(nameColumn)) == saved;
        }
        const QString typed = atClick.trimmed();
        const QStringList named = namesakes(entries, nameColumn, typed);
        if (named.isEmpty()) // a new name: stored as typed, an entry of it made
            return saved == typed &&
                   valuesOf(
                       QStringLiteral("select 1 from %1 where %2 = ? collate binary").arg(table, nameColumn),
                       {typed})
                           .size() == 1;
        // The stored spelling, and no entry of the typed one made beside it.
        return named.contains(saved) &&
               valuesOf(QStringLiteral("select 1 from %1 where %2 = ?").arg(table, nameColumn), {typed})
                       .size() == named.size();
    };
    b.refuses = [table, nameColumn, newRefused](const QString& atClick,
                                                const std::map<QString, Rows>& before) -> QString {
        if (atClick.endsWith(Ui::goneMark()))
            return goneWords;
        if (!before.count(table))
            return {};
        if (atClick.startsWith(QLatin1Char('#')))
            return before.at(table).count(idIn(atClick)) ? QString() : goneWords;
        if (!newRefused.isEmpty() && namesakes(before.at(table), nameColumn, atClick.trimmed()).isEmpty())
            return QRegularExpression::escape(newRefused);
        return {};
    };
    return b;
}

std::function<QString()> typedNamesShown(const QString& name, QComboBox* box, const QString& table,
                                         const QString& nameColumn)
{
    const auto had = std::make_shared<QSet<QString>>(); // "id name" of every name an entry had
    return [had, name, shown = QPointer<QComboBox>(box), table, nameColumn] {
        for (const QString& row :
             valuesOf(QStringLiteral("select id || ' ' || %1 from %2").arg(nameColumn, table)))
            had->insert(row);
        if (!shown || !shown->isVisible())
            return QString();
        const Ui::TypedChoice c = Ui::typedChoice(shown);
        if (c.id == 0 || c.name == nameOf(table, nameColumn, c.id) ||
            had->contains(QStringLiteral("%1 %2").arg(c.id).arg(c.name)))
            return QString();
        return QStringLiteral("%1 shows \"%2\" for %3 %4, named \"%5\"")
            .arg(name, c.name, table)
            .arg(c.id)
            .arg(nameOf(table, nameColumn, c.id));
    };
}

QList<Elsewhere> otherOnTypedPick(QComboBox* box, const QString& what, const QString& table,
                                  const QString& nameColumn, const QList<Ref>& users)
{
    const QPointer<QComboBox> shown = box;
    const std::shared_ptr<OtherProgram> other = otherProgram();
    const auto run = [other](const QString& sql, const QVariantList& values) {
        if (const QString error = other->exec(sql, values); !error.isEmpty())
            qWarning("other program: %s", qPrintable(error));
    };
    // The entry the box picks, or the one the name typed there names ignoring case; 0 for none.
    const auto chosen = [shown, table, nameColumn]() -> qint64 {
        if (!shown)
            return 0;
        const Ui::TypedChoice c = Ui::typedChoice(shown);
        if (c.id != 0)
            return isStored(table, c.id) ? c.id : 0;
        if (c.name.isEmpty())
            return 0;
        return Db::scalar(QStringLiteral("select id from %1 where %2 = ? collate nocase order by id")
                              .arg(table, nameColumn),
                          {c.name})
            .toLongLong();
    };
    QList<Elsewhere> out{
        {QStringLiteral("renames the %1 picked").arg(what),
         [=](qint64) {
             const qint64 id = chosen();
             if (id)
                 run(QStringLiteral("update %1 set %2 = ? where id = ?").arg(table, nameColumn),
                     {QStringLiteral("另名%1").arg(typedSerial()), id});
             return id != 0;
         }},
        {QStringLiteral("deletes the %1 picked").arg(what),
         [=](qint64) {
             const qint64 id = chosen();
             if (id)
                 run(QStringLiteral("delete from %1 where id = ?").arg(table), {id});
             return id != 0;
         }},
        {QStringLiteral("adds a %1").arg(what), [=](qint64) {
             run(QStringLiteral("insert into %1 (%2) values (?)").arg(table, nameColumn),
                 {QStringLiteral("新名%1").arg(typedSerial())});
             return true;
         }}};
    out << otherInOtherCase(what + QStringLiteral(" picked"), table, nameColumn, chosen, users);
    return out;
}

// The id a box's reading begins with ("#5 ..."); 0 for none.
qint64 idIn(const QString& read)
{
    static const QRegularExpression id(QStringLiteral("^#(\\d+)"));
    return id.match(read).captured(1).toLongLong();
}

bool isStored(const QString& table, qint64 id)
{
    return Db::scalar(QStringLiteral("select 1 from %1 where id = ?").arg(table), {id}).isValid();
}

// Entry `i` takes a pick (an entry of a record gone shows greyed).
bool pickable(const QComboBox* box, int i)
{
    return box->model()->flags(box->model()->index(i, box->modelColumn())).testFlag(Qt::ItemIsEnabled);
}

// The user picks an entry of a stored record other than `shownId`, by its place in the box: first one
// named `shown` (another record of the name the box showed), so that the pick differs by id only.
void pickAnother(QComboBox* box, const QString& table, int n, const QString& shown, qint64 shownId)
{
    QList<int> namesakes, others;
    for (int i = 0; i < box->count(); ++i) {
        const qint64 id = box->itemData(i).toLongLong();
        if (id != 0 && id != shownId && pickable(box, i) && isStored(table, id))
            (box->itemText(i) == shown ? namesakes : others) << i;
    }
    const QList<int>& from = namesakes.isEmpty() || (n % 4 == 0 && !others.isEmpty()) ? others : namesakes;
    if (!from.isEmpty())
        pick(box, from[n % from.size()]);
}

// A choice of a record (an idChoiceBox) read by the id its entry carries ("#5"), marked when the record
// is gone: two entries of one name are two choices, and a record renamed is the same one. (What name the
// entry shows, namesShown judges.)
Box pickedById(Box b, QComboBox* box, const QString& table)
{
    const QPointer<QComboBox> shown = box;
    b.read = [shown] {
        if (!shown || shown->currentIndex() < 0)
            return QString();
        return idText(shown->currentData().toLongLong()) +
               (Ui::showsGone(shown) ? Ui::goneMark() : QString());
    };
    b.show = [](const QVariant& v) { return idText(v.toLongLong()); };
    // A record gone shows marked, or (let go) as none or no choice.
    b.alsoFits = [table, column = b.column](const Row& row) {
        const qint64 id = row.value(column).toLongLong();
        return id == 0 || isStored(table, id)
                   ? QStringList()
                   : QStringList{idText(id) + Ui::goneMark(), QString(), idText(0)};
    };
    b.type = [shown, table](int n) {
        if (shown && shown->isEnabled())
            pickAnother(shown, table, n, Ui::choiceText(shown), shown->currentData().toLongLong());
    };
    b.put = [shown, table](const QString& text) {
        const qint64 id = idIn(text);
        const int i = shown && text.startsWith(QLatin1Char('#')) ? shown->findData(id) : -1;
        if (i >= 0 && shown->isEnabled() && pickable(shown, i) && (id == 0 || isStored(table, id)))
            pick(shown, i);
    };
    b.idle = [](const QString& t) { return !t.endsWith(Ui::goneMark()); };
    return b;
}

// The name a choice box shows for the record it shows: as stored, or as the walk saw it before this
// step; for a record gone, one it had (or none, never listed). What breaks it, or empty. Call it after
// every step: it keeps the names each record had.
std::function<QString()> namesShown(const QString& name, QComboBox* box, const QString& table,
                                    const QString& nameColumn)
{
    const auto had = std::make_shared<QSet<QString>>(); // "id name" of every name a record had
    return [had, name, shown = QPointer<QComboBox>(box), table, nameColumn] {
        for (const QString& row :
             valuesOf(QStringLiteral("select id || ' ' || %1 from %2").arg(nameColumn, table)))
            had->insert(row);
        if (!shown || !shown->isVisible() || shown->currentIndex() < 0)
            return QString();
        const qint64 id = shown->currentData().toLongLong();
        const QString text = Ui::choiceText(shown);
        const bool gone = Ui::showsGone(shown);
        if (id == 0 || text == nameOf(table, nameColumn, id) || text == knownValue(table, id, nameColumn) ||
            (gone && (text.isEmpty() || had->contains(QStringLiteral("%1 %2").arg(id).arg(text)))))
            return QString();
        return QStringLiteral("%1 shows \"%2\" for %3 %4, named \"%5\"")
            .arg(name, text, table)
            .arg(id)
            .arg(gone ? knownValue(table, id, nameColumn) : nameOf(table, nameColumn, id));
    };
}

// A choice box lists every stored record by id with its present name (the entry of none, and one of a
// record gone, aside): what breaks it, or empty.
QString listsStored(const QString& name, const QComboBox* box, const QString& table,
                    const QString& nameColumn)
{
    QStringList listed;
    for (int i = 0; i < box->count(); ++i) {
        if (box->itemData(i).toLongLong() != 0 && pickable(box, i))
            listed << box->itemData(i).toString() + QLatin1Char(' ') + box->itemText(i);
    }
    QStringList stored = valuesOf(QStringLiteral("select id || ' ' || %1 from %2").arg(nameColumn, table));
    listed.sort();
    stored.sort();
    return listed == stored
               ? QString()
               : QStringLiteral("%1 lists %2, not the stored %3")
                     .arg(name, listed.join(QStringLiteral(", ")), stored.join(QStringLiteral(", ")));
}

// The other program on the records a choice box offers (`table`, named by `nameColumn`): another record
// (one sharing `kin` with the one shown first) given the name of the one the box shows, which then lists
// two entries of one name; a record of that name added; the one shown renamed; one of a new name added.
// `add` writes a record of a name, like the record shown (0 for none).
QList<Elsewhere> otherOnChoices(QComboBox* box, const QString& what, const QString& table,
                                const QString& nameColumn, const QString& kin,
                                std::function<void(const OtherProgram&, const QString&, qint64)> add)
{
    const QPointer<QComboBox> shown = box;
    const std::shared_ptr<OtherProgram> other = otherProgram();
    const auto chosen = [shown, table]() -> qint64 {
        const qint64 id = shown ? shown->currentData().toLongLong() : 0;
        return id && isStored(table, id) ? id : 0;
    };
    const QString renaming = QStringLiteral("update %1 set %2 = ? where id = ?").arg(table, nameColumn);
    const auto rename = [other, renaming](const QString& name, qint64 id) {
        if (const QString error = other->exec(renaming, {name, id}); !error.isEmpty())
            qWarning("other program: %s", qPrintable(error));
    };
    QList<Elsewhere> out{
        {QStringLiteral("gives another %1 the name of the one shown").arg(what),
         [=](qint64) {
             const qint64 id = chosen();
             const QString name = nameOf(table, nameColumn, id);
             QStringList others;
             if (!kin.isEmpty())
                 others = valuesOf(QStringLiteral("select id from %1 where %3 <> ? and ifnull(%2, 0) = "
                                                  "(select ifnull(%2, 0) from %1 where id = ?)")
                                       .arg(table, kin, nameColumn),
                                   {name, id});
             if (others.isEmpty())
                 others = valuesOf(QStringLiteral("select id from %1 where %2 <> ?").arg(table, nameColumn),
                                   {name});
             if (!id || others.isEmpty())
                 return false;
             rename(name, others[typedSerial() % others.size()].toLongLong());
             return true;
         }},
        {QStringLiteral("adds a %1 named as the one shown").arg(what),
         [=](qint64) {
             const qint64 id = chosen();
             if (id)
                 add(*other, nameOf(table, nameColumn, id), id);
             return id != 0;
         }},
        {QStringLiteral("renames the %1 shown").arg(what),
         [=](qint64) {
             const qint64 id = chosen();
             if (id)
                 rename(QStringLiteral("另名%1").arg(typedSerial()), id);
             return id != 0;
         }},
        {QStringLiteral("adds a %1").arg(what), [=](qint64) {
             add(*other, QStringLiteral("新名%1").arg(typedSerial()), chosen());
             return true;
         }}};
    out << otherInOtherCase(what + QStringLiteral(" shown"), table, nameColumn, chosen);
    return out;
}

} // namespace Walk
