// What the walk's entries are built from: reads of the stored rows, the user's input, the other program.

#include "Walk.h"

#include "support/Doubles.h"

#include "finance/FinanceStore.h"
#include "finance/MoneyFormat.h"
#include "platform/Db.h"
#include "platform/Seams.h"
#include "ui/Controls.h"
#include "ui/ShownBoxes.h"

#include <QApplication>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

namespace Walk {

Rows rowsOf(const QString& table)
{
    Rows out;
    if (table.isEmpty())
        return out;
    QSqlQuery q = Db::exec(QStringLiteral("select rowid, * from %1").arg(table));
    while (q.next()) {
        const QSqlRecord rec = q.record();
        Row row;
        for (int i = 1; i < rec.count(); ++i)
            row.insert(rec.fieldName(i).toLower(), q.value(i));
        out[q.value(0).toLongLong()] = row;
    }
    return out;
}

Row storedRow(const QString& table, qint64 id)
{
    Row row;
    QSqlQuery q = Db::exec(QStringLiteral("select * from %1 where rowid = ?").arg(table), {id});
    if (q.next()) {
        const QSqlRecord rec = q.record();
        for (int i = 0; i < rec.count(); ++i)
            row.insert(rec.fieldName(i).toLower(), q.value(i));
    }
    return row;
}

// Every row the running walk has seen, as last seen: a box showing a parent's name may still show
// the name of a parent changed or deleted elsewhere (a window that does not follow it is not told).
const std::map<QString, Rows>* g_known = nullptr;

QString knownValue(const QString& table, const QVariant& id, const QString& column)
{
    if (!g_known || !g_known->count(table))
        return QString();
    const Rows& rows = g_known->at(table);
    const auto it = rows.find(id.toLongLong());
    return it == rows.end() ? QString() : it->second.value(column).toString();
}

QString plain(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

QString moneyText(const QVariant& v)
{
    return Money::text(Money::fromVariant(v));
}

QStringList valuesOf(const QString& sql, const QVariantList& values)
{
    QStringList out;
    QSqlQuery q = Db::exec(sql, values);
    while (q.next())
        out << q.value(0).toString();
    return out;
}

QStringList itemsOf(const QComboBox* box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

// The user picks entry `i` of a list box: what a window does on the user's choice runs too.
void pick(QComboBox* box, int i)
{
    // The user takes the box in hand first (a press or a key), as the program tells a pick from its own
    // fills by that.
    QTest::keyClick(box, Qt::Key_Shift);
    box->setCurrentIndex(i);
    emit box->activated(i);
}

// The user types `text` over what a line box holds.
void typeText(QLineEdit* box, const QString& text)
{
    if (box->isReadOnly() || !box->isEnabled())
        return;
    box->setText(text);
    box->setModified(true);
    emit box->textEdited(text);
}

Chosen chosenBox(const QString& name, QWidget* box)
{
    const QPointer<QWidget> shown = box;
    return {name, [shown] { return shown ? Ui::boxText(shown) : QString(); }, {}};
}

// The rows ticked in a checkable list, of those `listed` gives now or gave at the last read: a record
// gone during a step keeps its tick for that step's check, and leaves with the next fill.
Chosen chosenTicks(const QString& name, QTreeWidget* list, std::function<QString()> listed)
{
    const QPointer<QTreeWidget> shown = list;
    const auto before = std::make_shared<QStringList>();
    return {name,
            [shown, listed, before] {
                if (!shown)
                    return QString();
                const QStringList now = listed().split(QLatin1Char(','), Qt::SkipEmptyParts);
                const QStringList still = now + *before;
                *before = now;
                QList<qint64> ticked;
                for (int i = 0; i < shown->topLevelItemCount(); ++i) {
                    const QTreeWidgetItem* row = shown->topLevelItem(i);
                    bool on = false;
                    for (int c = 0; c < shown->columnCount(); ++c)
                        on = on || row->data(c, Qt::CheckStateRole).toInt() == Qt::Checked;
                    if (on && still.contains(QString::number(ReportRows::id(row))))
                        ticked << ReportRows::id(row);
                }
                std::sort(ticked.begin(), ticked.end());
                QStringList out;
                for (qint64 id : ticked)
                    out << QString::number(id);
                return out.join(QLatin1Char(','));
            },
            [listed](const QString& before) {
                const QStringList now = listed().split(QLatin1Char(','), Qt::SkipEmptyParts);
                QStringList kept = before.split(QLatin1Char(','), Qt::SkipEmptyParts);
                kept.removeIf([&now](const QString& id) { return !now.contains(id); });
                return kept.join(QLatin1Char(','));
            }};
}

// The highlighted row of a list the walked one belongs to (a role's goals, a goal's tasks).
Chosen chosenRow(const QString& name, QTreeWidget* list)
{
    const QPointer<QTreeWidget> shown = list;
    return {name, [shown] { return shown ? QString::number(ReportRows::selectedId(shown)) : QString(); }, {}};
}

// The ids a list shows, in id order, as text.
QString idsListed(const QTreeWidget* list)
{
    QList<qint64> ids;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        ids << ReportRows::id(list->topLevelItem(i));
    std::sort(ids.begin(), ids.end());
    QStringList out;
    for (qint64 id : ids)
        out << QString::number(id);
    return out.join(QLatin1Char(','));
}

QString idsOf(const QString& sql, const QVariantList& values)
{
    QList<qint64> ids;
    QSqlQuery q = Db::exec(sql, values);
    while (q.next())
        ids << q.value(0).toLongLong();
    std::sort(ids.begin(), ids.end());
    QStringList out;
    for (qint64 id : ids)
        out << QString::number(id);
    return out.join(QLatin1Char(','));
}

qint64 heldId(QTreeWidget* list)
{
    if (auto* held = ReportRows::Held::of(list))
        return held->id();
    return ReportRows::selectedId(list);
}

void ensureRow(const char* table, const QVariantMap& row)
{
    QStringList where;
    QVariantList values;
    for (auto it = row.begin(); it != row.end(); ++it) {
        where << it.key() + QStringLiteral(" = ?");
        values << it.value();
    }
    if (!Db::scalar(
             QStringLiteral("select 1 from %1 where %2").arg(QLatin1String(table), where.join(" and ")),
             values)
             .isValid())
        Seed::row(table, row);
}

void click(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

// The first of `ids` still stored in `table`; 0 when none is.
qint64 firstStored(const QString& table, const QList<qint64>& ids)
{
    for (qint64 id : ids) {
        if (!storedRow(table, id).isEmpty())
            return id;
    }
    return 0;
}

QPoint rowPoint(QTreeWidget* list, QTreeWidgetItem* row)
{
    list->scrollToItem(row);
    QPoint at = list->visualItemRect(row).center();
    at.setX(qMin(at.x(), list->viewport()->width() / 2));
    return at;
}

void doubleClickRow(QTreeWidget* list, QTreeWidgetItem* row)
{
    ListInput::click(list, row);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rowPoint(list, row));
}

// The right button on a row: the window pops up its menu there.
void rightClickRow(QTreeWidget* list, QTreeWidgetItem* row)
{
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, rowPoint(list, row));
}

// A click on a radio button's circle: a wide button takes clicks on its circle and caption only.
void choose(QAbstractButton* option)
{
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
}

void closePopups()
{
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
}

int typedSerial()
{
    static int n = 0;
    return ++n;
}

// The other program, for the steps an entry names itself.
std::shared_ptr<OtherProgram> otherProgram(OtherProgram::Announces announces)
{
    return std::make_shared<OtherProgram>(QDir(ProgramFolder::path()).filePath(QStringLiteral("mylive.jxq")),
                                          announces);
}

int messageCount()
{
    const auto* shown = dynamic_cast<const RecordingMessageBox*>(&MessageBox::instance());
    return shown ? int(shown->shown.size()) : 0;
}

QStringList messagesSince(int count)
{
    const auto* shown = dynamic_cast<const RecordingMessageBox*>(&MessageBox::instance());
    return shown ? shown->texts().mid(count) : QStringList();
}

// A listed row other than the highlighted one, by turns; 0 for none.
qint64 anotherRow(QTreeWidget* list)
{
    const int rows = list ? list->topLevelItemCount() : 0;
    if (rows == 0)
        return 0;
    const int n = typedSerial();
    const qint64 id = ReportRows::id(list->topLevelItem(n % rows));
    return id == ReportRows::selectedId(list) && rows > 1 ? ReportRows::id(list->topLevelItem((n + 1) % rows))
                                                          : id;
}

// A list's rows by turns: the highlighted one every other time, else another.
qint64 highlightedOrAnother(QTreeWidget* list)
{
    const qint64 held = list ? ReportRows::selectedId(list) : 0;
    return held && typedSerial() % 2 ? held : anotherRow(list);
}

// The user clicks a row of `list` other than the highlighted one (a role, a goal, a category).
bool clickAnother(QTreeWidget* list)
{
    const qint64 id = anotherRow(list);
    QTreeWidgetItem* row = id ? ReportRows::rowOf(list, id) : nullptr;
    if (!row || id == ReportRows::selectedId(list))
        return false;
    ListInput::click(list, row);
    return true;
}

// The other program (quorvel_time beside quorvel_stock) posts an income record.
Elsewhere otherPostsMoney()
{
    const std::shared_ptr<OtherProgram> other = otherProgram();
    return {"posts an income record", [other](qint64) {
                other->exec(
                    QStringLiteral("insert into shouzhi (yuanyin, shouzhi, zhanghao, leixing, moneys, "
                                   "addtime) values (?, ?, '现金', '工资', 12.5, ?)"),
                    {QStringLiteral("另记%1").arg(typedSerial()), int(Finance::Income),
                     Clock::today().toString(Qt::ISODate)});
                return true;
            }};
}

// The other program on a named entry: renamed to Latin letters (the rows of `users` naming it renamed
// with it), then another entry added named so in other case, the first one deleted before or not.
QList<Elsewhere> otherInOtherCase(const QString& what, const QString& table, const QString& nameColumn,
                                  std::function<qint64()> chosen, const QList<Ref>& users)
{
    const std::shared_ptr<OtherProgram> other = otherProgram();
    const auto run = [other](const QString& sql, const QVariantList& values) {
        if (const QString error = other->exec(sql, values); !error.isEmpty())
            qWarning("other program: %s", qPrintable(error));
    };
    const auto act = [=](bool replaces) {
        const qint64 id = chosen ? chosen() : 0;
        const Row row = id ? storedRow(table, id) : Row();
        if (row.isEmpty())
            return false;
        const QString name = QStringLiteral("abc%1").arg(typedSerial());
        run(QStringLiteral("update %1 set %2 = ? where id = ?").arg(table, nameColumn), {name, id});
        for (const Ref& r : users) {
            if (r.target == table && r.key == nameColumn)
                run(QStringLiteral("update %1 set %2 = ? where %2 = ?").arg(r.table, r.column),
                    {name, row.value(nameColumn)});
        }
        if (replaces)
            run(QStringLiteral("delete from %1 where id = ?").arg(table), {id});
        QStringList columns{nameColumn}, marks{QStringLiteral("?")};
        QVariantList values{name.toUpper()};
        for (auto it = row.begin(); it != row.end(); ++it) {
            if (it.key() != QLatin1String("id") && it.key() != nameColumn) {
                columns << it.key();
                marks << QStringLiteral("?");
                values << it.value();
            }
        }
        run(QStringLiteral("insert into %1 (%2) values (%3)")
                .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
            values);
        return true;
    };
    return {{QStringLiteral("renames the %1 abc and adds one named as it in other case").arg(what),
             [act](qint64) { return act(false); }},
            {QStringLiteral("renames the %1 abc and replaces it by ABC").arg(what),
             [act](qint64) { return act(true); }}};
}

// A manager of named entries: its list follows the other program, which adds entries of a shared name.
void followsNamed(Walked& k, const QString& table, const QString& nameColumn, const QString& where,
                  const QVariantMap& also)
{
    const QString select = QStringLiteral("select id from %1%2")
                               .arg(table, where.isEmpty() ? QString() : QStringLiteral(" where ") + where);
    k.follows << table;
    k.listed = [select, also, where] {
        QVariantList values;
        if (!where.isEmpty())
            values = also.values();
        return idsOf(select, values);
    };
    const std::shared_ptr<OtherProgram> other = otherProgram();
    QStringList columns{nameColumn};
    QStringList marks{QStringLiteral("?")};
    for (auto it = also.begin(); it != also.end(); ++it) {
        columns << it.key();
        marks << QStringLiteral("?");
    }
    const QString insert =
        QStringLiteral("insert into %1 (%2) values (%3)")
            .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    const auto add = [other, insert, also](const QString& name) {
        QVariantList values{name};
        values << also.values();
        if (const QString error = other->exec(insert, values); !error.isEmpty())
            qWarning("other program: %s", qPrintable(error));
    };
    QTreeWidget* list = k.list;
    k.others << Elsewhere{QStringLiteral("adds an entry named as the highlighted one"),
                          [list, table, nameColumn, add](qint64) {
                              const qint64 id = highlightedOrAnother(list);
                              const Row row = id ? storedRow(table, id) : Row();
                              if (row.isEmpty())
                                  return false;
                              add(row.value(nameColumn).toString());
                              return true;
                          }}
             << Elsewhere{QStringLiteral("adds an entry of a new name"),
                          [add](qint64) {
                              add(QStringLiteral("另项%1").arg(typedSerial()));
                              return true;
                          }}
             << Elsewhere{QStringLiteral("renames the highlighted entry"),
                          [other, list, table, nameColumn](qint64) {
                              const qint64 id = list ? ReportRows::selectedId(list) : 0;
                              if (!id)
                                  return false;
                              other->exec(
                                  QStringLiteral("update %1 set %2 = ? where id = ?").arg(table, nameColumn),
                                  {QStringLiteral("另名%1").arg(typedSerial()), id});
                              return true;
                          }}
             // The highlighted entry renamed and another given its name: a name no longer tells them apart.
             << Elsewhere{
                    QStringLiteral("swaps names: the highlighted entry renamed, another takes its name"),
                    [other, list, table, nameColumn](qint64) {
                        const qint64 id = list ? ReportRows::selectedId(list) : 0;
                        const qint64 another = anotherRow(list);
                        const Row row = id ? storedRow(table, id) : Row();
                        if (row.isEmpty() || !another || another == id || storedRow(table, another).isEmpty())
                            return false;
                        const QString update =
                            QStringLiteral("update %1 set %2 = ? where id = ?").arg(table, nameColumn);
                        other->exec(update, {QStringLiteral("另名%1").arg(typedSerial()), id});
                        other->exec(update, {row.value(nameColumn), another});
                        return true;
                    }};
    k.others << otherInOtherCase(QStringLiteral("highlighted entry"), table, nameColumn,
                                 [list] { return list ? ReportRows::selectedId(list) : qint64(0); });
}

bool renameOrDeleteInManager(const NamedControls& c, qint64 id, bool rename)
{
    c.window->show();
    QTreeWidgetItem* row = id ? ReportRows::rowOf(c.list, id) : nullptr;
    if (row) {
        ListInput::click(c.list, row);
        if (rename) {
            typeText(c.name, QStringLiteral("改名%1").arg(typedSerial()));
            click(c.modify);
        } else {
            click(c.remove);
        }
    }
    c.window->close();
    delete c.window;
    return row != nullptr;
}

Walked namedManager(const NamedControls& c, const QString& name, const QString& table, const QString& column,
                    const QString& where, const QVariantMap& also, bool loadsName)
{
    c.window->setAttribute(Qt::WA_DeleteOnClose);
    c.window->show();
    Walked k;
    k.window = c.window;
    k.list = c.list;
    View v;
    v.table = table;
    v.held = [list = c.list] { return heldId(list); };
    v.boxes = {lineBox(name, c.name, column)};
    v.boxes[0].form = true;
    if (!loadsName) {
        // Neither box names the column: a save writes the name typed on the highlighted entry, which
        // the list's row then shows.
        v.boxes[0].column.clear();
        v.boxes[0].expect = [box = c.name](qint64, const Row&) { return box->text(); };
        v.boxes[0].idle = [](const QString&) { return true; };
        v.boxes[0].keeps = true;
        Box listed = cellBox(name + QStringLiteral("列表"), c.list, 1, QString());
        listed.expect = [column](qint64, const Row& row) { return plain(row.value(column)); };
        v.boxes << listed;
    }
    k.views = {v};
    k.add = c.add, k.modify = c.modify, k.remove = c.remove;
    followsNamed(k, table, column, where, also);
    return k;
}

} // namespace Walk
