#include "ShellHarness.h"
#include "support/ListInput.h"
#include "support/OtherProgram.h"
#include "support/Seed.h"
#include "support/TestRegistry.h"

#include "contacts/ContactStore.h"
#include "contacts/Dlogaddgxlb.h"
#include "contacts/Dlogmodrjxx.h"
#include "contacts/Frmrj.h"
#include "finance/BudgetStore.h"
#include "finance/DlogAddYS.h"
#include "finance/Dlogszlb.h"
#include "finance/Dlogzhlb.h"
#include "finance/FinanceStore.h"
#include "finance/Frmcw.h"
#include "finance/MoneyFormat.h"
#include "finance/PostingStore.h"
#include "goals/Dlogmodjs.h"
#include "goals/Dlogmodmb.h"
#include "goals/Frmjs.h"
#include "goals/Frmmb.h"
#include "goals/GoalForm.h"
#include "goals/PlanStore.h"
#include "journal/DlogJRZ.h"
#include "journal/FrmAddCeshi.h"
#include "journal/FrmToday.h"
#include "journal/JournalStore.h"
#include "knowledge/DlogModDT.h"
#include "knowledge/Dlogaddff.h"
#include "knowledge/Dlogmodff.h"
#include "knowledge/Frmff.h"
#include "knowledge/NoteStore.h"
#include "knowledge/TreeNoteFormat.h"
#include "platform/Db.h"
#include "platform/Seams.h"
#include "shell/FrmAD.h"
#include "shell/MDIfrm.h"
#include "stock/DlgXstj.h"
#include "stock/Dlgcgtd.h"
#include "stock/Dlgxgsp.h"
#include "stock/Dlgxgxsd.h"
#include "stock/FrmSh.h"
#include "stock/Frmcg.h"
#include "stock/Frmkc.h"
#include "stock/Frmxs.h"
#include "stock/GoodsStore.h"
#include "stock/MDIForm1.h"
#include "stock/StockFormat.h"
#include "stock/StockStartup.h"
#include "stock/TradeStore.h"
#include "stock/dlgxgcgd.h"
#include "taskedit/DlogModrw2.h"
#include "taskedit/Dlogmodrw.h"
#include "taskedit/MemoStore.h"
#include "taskedit/TimingMemo.h"
#include "taskedit/dlogaddrw.h"
#include "tasks/FrmGTD.h"
#include "tasks/Frmrw.h"
#include "tasks/TaskCodes.h"
#include "tasks/TaskPlanStore.h"
#include "today/DlogGeYan.h"
#include "today/FrmAddXiangdao.h"
#include "today/Frmmain.h"
#include "today/Frmts2.h"
#include "today/GuideContentStore.h"
#include "today/HomeStore.h"
#include "today/UserControl1.h"
#include "ui/Controls.h"
#include "ui/OtherWrites.h"
#include "ui/RefreshHub.h"
#include "ui/ReportRows.h"
#include "ui/ShownBoxes.h"
#include "ui/Windows.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeWidget>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <set>

// Every window that binds a list (or one record) to boxes, walked through random user actions while
// another window of this program or the other program changes and deletes the records it shows and
// their parents. After each step the highlighted row, the held record and every box are one record
// or none, each box read against the stored row field by field; a save writes what the user typed
// and nothing else, refuses a field typed over a change made elsewhere since its box showed it (and
// writes it when typed again after the refusal), never writes for a record or parent that is gone,
// and never says "成功" for nothing. A dialog on one record is opened as its window opens it, next to
// a second dialog on the same record where the program allows one, and opened again when it closes.
// The program notices each commit of the other program as it runs; the windows that follow it then
// show the stored rows in their lists and in every box the user left alone.
namespace {

using Row = QVariantMap;            // a stored row: column -> value
using Rows = std::map<qint64, Row>; // a table's rows by rowid
using Ids = QMap<QString, qint64>;  // what a fixture made, by name
using Typed = QMap<int, QString>;   // box index -> the text the user typed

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

QStringList valuesOf(const QString& sql, const QVariantList& values = {})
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

// One box of a window: what it shows, and how that reads against the stored row of the held record.
struct Box
{
    QString name;   // as the user reads it next to the box
    QString column; // the stored column it shows; empty when `expect` says what it shows
    std::function<QString()> read;
    std::function<QString(const QVariant&)> show = plain; // a stored value as the box shows it
    std::function<QString(qint64 held, const Row& row)> expect;
    std::function<void(int n)> type;                      // the user types a new value (null: never)
    std::function<void(const QString&)> put;              // the user types this text (null: never)
    std::function<bool(const QString&)> takes;            // what the window takes as typed (null: any)
    std::function<QVariant(int n, const Row& row)> other; // what another program writes there (null: never)
    // Further columns the other program writes with `other`'s value, as the program keeps them together.
    std::function<QVariantMap(const QVariant& value)> otherAlso;
    QStringList extra; // further stored columns the box shows (a quadrant of two flags)
    QString group;     // boxes of one group show one field (a day and its time): typed and saved as one
    std::function<bool(const QString&)> idle = [](const QString& t) { return t.isEmpty(); };
    bool form = false;     // with no record held it may keep what the user typed for a new one
    bool keeps = false;    // with no record held it keeps whatever it showed (the window's rule)
    bool loose = false;    // with a record held it may also show nothing or what was typed since
    bool longText = false; // a text of several lines: what a refusal replaces goes to the clipboard
    // What the user reads of the field while the box shows nothing (a title in its list row): what a save
    // typed into the empty box goes over.
    std::function<QString()> seenAs;
    // What it may show besides, for a parent changed or deleted elsewhere since it was shown.
    std::function<QStringList(const Row& row)> alsoFits;

    QString expected(qint64 held, const Row& row) const
    {
        return expect ? expect(held, row) : show(row.value(column));
    }
    // Every text that shows `row` in this box.
    QStringList fits(qint64 held, const Row& row) const
    {
        QStringList out{expected(held, row)};
        if (alsoFits)
            out << alsoFits(row);
        if (loose)
            out << QString();
        return out;
    }
    QStringList columns() const { return column.isEmpty() ? QStringList() : QStringList{column} + extra; }
};

// A written row's `column` names a row of `target` by `key`.
struct Ref
{
    QString table, column, target, key;
};

// A record a window holds and the boxes showing it.
struct View
{
    QString table; // empty: the boxes show no stored record
    std::function<qint64()> held;
    QList<Box> boxes;
    // The records belong to one record of another table (a goal's notes, a role's journal): with it
    // gone, nothing may be written for them.
    QString ownerTable;
    std::function<qint64()> owner;
    // Records the held one names in its own columns (a task's role and goal): with one of them gone
    // and its box left alone, nothing may be written for it either.
    QList<Ref> parents;
};

// A fault of the window that the walk finds and that is not mended yet: `pattern` matches what the
// walk reports. The walk goes on past it and reports it as an expected failure, so any other fault
// still fails the run; delete the entry once the window is mended.
struct Known
{
    QString pattern;
    QString fault;
};

// Another window of this program acting on the held record or its parent; false when it cannot.
struct Elsewhere
{
    QString name;
    std::function<bool(qint64 held)> act;
    // It goes through another tab of the walked window: coming back is a fill the user asked for.
    bool showsAnew = false;
};

// What the user chose in a window besides the highlighted row: a filter, the search last run, a pick,
// the list a second list belongs to. A refill the user did not ask for leaves it as it was.
struct Chosen
{
    QString name;
    std::function<QString()> read;
};

Chosen chosenBox(const QString& name, QWidget* box)
{
    const QPointer<QWidget> shown = box;
    return {name, [shown] { return shown ? Ui::boxText(shown) : QString(); }};
}

// The highlighted row of a list the walked one belongs to (a role's goals, a goal's tasks).
Chosen chosenRow(const QString& name, QTreeWidget* list)
{
    const QPointer<QTreeWidget> shown = list;
    return {name, [shown] { return shown ? QString::number(ReportRows::selectedId(shown)) : QString(); }};
}

struct Walked
{
    QWidget* window = nullptr;
    QTreeWidget* list = nullptr;  // the list the user clicks (null: the window shows one record)
    QListWidget* icons = nullptr; // or an icon list
    std::function<qint64(const QListWidgetItem*)> iconId;
    QList<View> views; // views[0] is the list's record, or the one record shown
    QAbstractButton* add = nullptr;
    QAbstractButton* modify = nullptr;
    QAbstractButton* remove = nullptr;
    std::function<void()> refill; // a tab switch and back, or whatever fills the list again
    QStringList writes;           // where a save writes (views[0].table when empty)
    QList<Ref> refs;
    QStringList renumbered;   // columns a save may renumber in other rows (order numbers)
    bool addHoldsNew = false; // after an add the new record is the held one
    QList<Elsewhere> elsewhere;
    std::function<QString()> invariant; // what no user step of this window may change
    std::function<QString()> holds;     // a rule of the stored rows after every step: what breaks it
    // A save of `typed` (boxes as they read at the click: `atClick`) the window must refuse, with a message
    // holding the text this gives (a goal no longer of the role chosen); empty when it may save.
    std::function<QString(const Typed& typed, const Typed& atClick)> mustRefuse;
    QList<Known> known;
    // A dialog on one record: it closes after a save (or by its close box) and the user opens it
    // again; `open` of its entry then gives no window when there is nothing left to open.
    bool closes = false;
    std::function<bool()> ready; // false: the dialog moved on (a wizard's next page) as if closed
    bool closable = false;       // the close box is one of the user's steps
    bool addTypesAll = true;     // 添加 with every box typed (else a random few, the rest as preset)
    QList<Elsewhere> moves;      // other buttons of the window that save the held record (a wizard's moves)
    QList<Elsewhere> parents;    // the other program deletes a parent the boxes name (else by `refs`)
    // A dialog of quorvel_stock: its frame shows another list window and the first one again.
    std::function<void()> switchModule;
    // Tables whose rows the window shows afresh once the program notices the other program's commit:
    // its list refills keeping the highlighted row, and boxes the user left alone show the stored row.
    QStringList follows;
    // The ids its list shows once it followed them, in id order (idsListed); null: not checked. Also
    // checked after another window's step, the day's roll-over and a filter or search the user ran.
    std::function<QString()> listed;
    // What the user chose beside the highlighted row (a filter, a search box, a pick of a new record's
    // form): no step the user did not ask for changes what these read.
    QList<Chosen> chosen;
    // The user sets a filter, runs a search or picks an entry of a choice box (a fill the user asked
    // for, or no fill at all); false when it cannot.
    QList<Elsewhere> chooses;
    // The other program writes rows the window lists whatever is held (a sale posted, a category added).
    QList<Elsewhere> others;
    bool rollsOver = false;   // the window follows tasks: the day's roll-over at midnight is one of the steps
    bool addsAsShown = false; // 新增 writes what each box of the list's record shows at the click
    // The walk's steps on what the user sees (the wheel, a filter or a search, typing without a click,
    // midnight) are among its steps: off for windows walked on fixed seeds from before they existed.
    bool walksView = false;
};

struct Entry
{
    const char* name;
    int page; // its module in the main frame; -1 for a window of its own
    std::function<void(Ids&)> seed;
    std::function<Walked(const Ids&)> open;
};

// ---- Boxes -------------------------------------------------------------------------------------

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
    // A parent deleted elsewhere may show as its last name, or as no choice at all.
    b.alsoFits = [table, nameColumn, column, none](const Row& row) {
        const QString known = knownValue(table, row.value(column), nameColumn);
        QStringList fits{known, known + Ui::goneMark()};
        if (!Db::scalar(QStringLiteral("select 1 from %1 where id = ?").arg(table), {row.value(column)})
                 .isValid())
            fits << none;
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

// ---- Fixtures ------------------------------------------------------------------------------------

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

// A lunar birthday the contact panel takes, a different one for each n.
QString lunarDay(int n)
{
    static const QStringList months{"正", "二", "三", "四", "五", "六", "七", "八", "九", "十", "十一", "腊"};
    static const QStringList days{"初一", "初二", "初三", "初四", "初五", "初六",
                                  "十一", "十五", "二十", "廿三", "三十"};
    return QStringLiteral("农历%1月%2").arg(months[n % months.size()], days[(n / 2) % days.size()]);
}

QString accountTypeOf(int i)
{
    return i % 2 ? QStringLiteral("储蓄卡") : QStringLiteral("信用卡");
}

// Two accounts, two categories of each kind, and four records of `kind` differing in every field.
void seedMoney(Ids& ids, int kind)
{
    for (int i = 0; i < 2; ++i)
        ensureRow("zhanghaotype", {{"typename", accountTypeOf(i)}});
    const QStringList categories =
        kind == Finance::Income ? QStringList{"工资", "奖金"} : QStringList{"餐饮", "交通"};
    for (const QString& c : categories)
        ensureRow("shouzhitype", {{"shouzhi", kind}, {"typename", c}});
    const QStringList accounts{"现金", "银行"};
    for (int i = 0; i < 2; ++i) {
        qint64 id = 0;
        PostingStore::addAccount(Account{0, accounts[i], accountTypeOf(i), 99000 - 51000 * i,
                                         QDate(2026, 11, 1 + i), QStringLiteral("62%1").arg(i),
                                         QStringLiteral("acct%1").arg(i)},
                                 &id);
        ids.insert(accounts[i], id);
    }
    for (int i = 1; i <= 4; ++i)
        ids.insert(QStringLiteral("record%1").arg(i),
                   PostingStore::addRecord(MoneyRecord{
                       0, QStringLiteral("r%1").arg(i), kind, accounts[i % 2], categories[(i / 2) % 2],
                       1000 * i + 7 * i, QDate(2026, 12, 1 + 2 * i), QStringLiteral("note%1").arg(i)}));
    // Enough rows more for the list to scroll.
    for (int i = 5; i <= 34; ++i)
        PostingStore::addRecord(MoneyRecord{0, QStringLiteral("r%1").arg(i), kind, accounts[i % 2],
                                            categories[(i / 2) % 2], 100 * i + 3, QDate(2026, 12, 1 + i % 12),
                                            QStringLiteral("note%1").arg(i)});
}

// Each account's balance less what its records posted: only a posting may move a balance.
QString balances()
{
    QStringList out;
    QSqlQuery q = Db::exec(QStringLiteral("select zhname, moneys from zhanghao order by id"));
    while (q.next()) {
        qint64 base = Money::fromVariant(q.value(1));
        QSqlQuery r =
            Db::exec(QStringLiteral("select shouzhi, moneys from shouzhi where zhanghao = ?"), {q.value(0)});
        while (r.next())
            base += (r.value(0).toInt() == Finance::Income ? -1 : 1) * Money::fromVariant(r.value(1));
        out << q.value(0).toString() + QLatin1Char('=') + Money::text(base);
    }
    return out.join(QStringLiteral(", "));
}

// A role and a second one, each with a goal started this month; the first goal has notes.
void seedGoals(Ids& ids)
{
    for (int i = 1; i <= 2; ++i) {
        const qint64 role = Seed::row(
            "juese", {{"name", QStringLiteral("R%1").arg(i)}, {"content", QStringLiteral("rc%1").arg(i)}});
        ids.insert(QStringLiteral("role%1").arg(i), role);
        ids.insert(QStringLiteral("goal%1").arg(i),
                   Seed::row("mubiao", {{"title", QStringLiteral("G%1").arg(i)},
                                        {"content", QStringLiteral("plan%1").arg(i)},
                                        {"juese", role},
                                        {"ksdate", QStringLiteral("2026-12-0%1").arg(i)},
                                        {"jsdate", QStringLiteral("2026-12-2%1").arg(i)},
                                        {"zhuangtai", 0}}));
        for (int t = 1; t <= 2; ++t)
            Seed::row("renwu", {{"title", QStringLiteral("T%1.%2").arg(i).arg(t)},
                                {"grop", 5},
                                {"juese", role},
                                {"mubiao", ids.value(QStringLiteral("goal%1").arg(i))},
                                {"lastday", QStringLiteral("2026-12-1%1").arg(t)}});
    }
}

// The goal editor's own fields, on its first tab.
View goalView(Dlogmodmb* w, qint64 goal)
{
    View v;
    v.table = "mubiao";
    v.held = [goal] { return goal; };
    GoalForm* f = w->form;
    Box kind;
    kind.name = "目标类型";
    kind.read = [f] {
        return f->Option1_2->isChecked() ? QStringLiteral("待定目标") : QStringLiteral("执行目标");
    };
    kind.expect = [](qint64, const Row& row) {
        return row.value("ksdate").toString().isEmpty() || row.value("jsdate").toString().isEmpty()
                   ? QStringLiteral("待定目标")
                   : QStringLiteral("执行目标");
    };
    v.boxes = {lineBox("目标名称", f->Text1, "title"),
               textBox("目标描述", f->Rtb1, "content"),
               dateBox("开始日期", f->DTPicker1, "ksdate", QDate(2026, 12, 1), 12),
               dateBox("截止日期", f->DTPicker2, "jsdate", QDate(2026, 12, 14), 12),
               idChoiceBox("相关主题", f->Cbo1, "juese", "juese", "name", QStringLiteral("无角色"),
                           QStringLiteral("无角色")),
               kind};
    for (int i : {2, 3, 5})
        v.boxes[i].group = "期限"; // the kind and its two days are one field
    return v;
}

// ---- Other windows of this program -----------------------------------------------------------------

void click(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

// 角色目标 in its own window: the goal deleted through its list and 删除.
bool deleteGoalInRoles(qint64 goal)
{
    auto* js = Windows::get<Frmjs>();
    js->show();
    js->FillRoles();
    ListInput::click(js->ListView1, js->ListView1->topLevelItem(0)); // 全部主题
    js->SSTab1->setCurrentIndex(0);
    js->FillCurWeek();
    QTreeWidgetItem* row = ReportRows::rowOf(js->ListView3, goal);
    if (!row)
        return false;
    ListInput::click(js->ListView3, row);
    click(js->Command5);
    return true;
}

bool deleteRoleInRoles(qint64 role)
{
    auto* js = Windows::get<Frmjs>();
    js->show();
    js->FillRoles();
    QTreeWidgetItem* row = ReportRows::rowOf(js->ListView1, role);
    if (!row || role == 0)
        return false;
    ListInput::click(js->ListView1, row);
    click(js->Command2);
    return true;
}

// 一周规划: the goal's plan typed and saved.
bool savePlanInWeek(qint64 goal, int n)
{
    auto* mb = Windows::get<Frmmb>();
    mb->show();
    mb->SSTab1->setCurrentIndex(0);
    mb->UpdateMubiao();
    QTreeWidgetItem* row = ReportRows::rowOf(mb->ListView1, goal);
    if (!row)
        return false;
    ListInput::click(mb->ListView1, row);
    mb->RichTextBox1->setPlainText(QStringLiteral("一周规划%1").arg(n));
    click(mb->Command3);
    return true;
}

// The goal editor: the goal's name typed and 修改.
bool renameGoalInEditor(qint64 goal, int n)
{
    if (!PlanStore::goalExists(goal))
        return false;
    Dlogmodmb* editor = Dlogmodmb::open(goal);
    if (!editor)
        return false;
    editor->SSTab1->setCurrentIndex(0);
    editor->form->Text1->setText(QStringLiteral("编辑器%1").arg(n));
    click(editor->Command1);
    editor->close();
    return true;
}

// A category manager of its own: the row named `name` deleted.
template <typename Dialog>
bool deleteInManager(Dialog* dialog, QTreeWidget* list, QAbstractButton* remove, const QString& name)
{
    dialog->show();
    QTreeWidgetItem* row = ListInput::row(list, name);
    if (row) {
        ListInput::click(list, row);
        click(remove);
    }
    dialog->close();
    delete dialog;
    return row != nullptr;
}

// ---- The windows -------------------------------------------------------------------------------------

std::shared_ptr<OtherProgram> otherProgram();
int typedSerial();

Walked moneyTab(const Ids&, int kind)
{
    auto* w = Windows::get<Frmcw>();
    const bool income = kind == Finance::Income;
    w->SSTab1->setCurrentIndex(income ? Frmcw::IncomeTab : Frmcw::ExpenseTab);
    Walked k;
    k.window = w;
    k.list = income ? w->ListView2 : w->ListView3;
    const auto accounts = [] { return valuesOf(QStringLiteral("select zhname from zhanghao")); };
    const auto categories = [kind] {
        return valuesOf(QStringLiteral("select typename from shouzhitype where shouzhi = ?"), {kind});
    };
    View v;
    v.table = "shouzhi";
    v.held = [list = k.list] { return heldId(list); };
    v.boxes = {lineBox("名称", income ? w->Text5 : w->Text7, "yuanyin"),
               choiceBox("帐户", income ? w->Combo2 : w->Combo4, "zhanghao", accounts),
               choiceBox("类别", income ? w->Combo3 : w->Combo5, "leixing", categories),
               amountBox("金额", income ? w->Text6 : w->Text8, "moneys"),
               dateBox("日期", income ? w->DTPicker2 : w->DTPicker3, "addtime", QDate(2026, 12, 1), 12),
               textBox("备注", income ? w->RichTextBox5 : w->RichTextBox2, "beizhu")};
    // Holding no record the edit area keeps its text as the form of a new one; 修改 and 删除 say what to
    // select.
    for (Box& b : v.boxes)
        b.keeps = true;
    k.views = {v};
    k.add = income ? w->Command4 : w->Command11;
    k.modify = income ? w->Command5 : w->Command12;
    k.remove = income ? w->Command6 : w->Command13;
    k.refill = [w, income] {
        w->SSTab1->setCurrentIndex(income ? Frmcw::ExpenseTab : Frmcw::IncomeTab);
        w->SSTab1->setCurrentIndex(income ? Frmcw::IncomeTab : Frmcw::ExpenseTab);
    };
    k.refs = {{"shouzhi", "zhanghao", "zhanghao", "zhname"},
              {"shouzhi", "leixing", "shouzhitype", "typename"}};
    k.invariant = balances;
    k.walksView = true;
    k.follows = {"shouzhi"};
    k.addsAsShown = true;
    // quorvel_stock posts a sale or a purchase; quorvel_time's other copy adds an account or a category.
    const std::shared_ptr<OtherProgram> other = otherProgram();
    k.others = {
        {"posts a record",
         [other, kind, categories](qint64) {
             other->exec(QStringLiteral("insert into shouzhi (yuanyin, shouzhi, zhanghao, leixing, moneys, "
                                        "addtime, beizhu) values (?, ?, '现金', ?, 3.5, '2026-12-05', '')"),
                         {QStringLiteral("另记%1").arg(typedSerial()), kind, categories().value(0)});
             return true;
         }},
        {"adds an account",
         [other](qint64) {
             other->exec(QStringLiteral("insert into zhanghao (zhname, leixing, moneys, addtime) values "
                                        "(?, '储蓄卡', 0, '2026-12-01')"),
                         {QStringLiteral("另户%1").arg(typedSerial())});
             return true;
         }},
        {"adds a category", [other, kind](qint64) {
             other->exec(QStringLiteral("insert into shouzhitype (shouzhi, typename) values (?, ?)"),
                         {kind, kind == Finance::Income ? QStringLiteral("销售收入%1").arg(typedSerial())
                                                        : QStringLiteral("采购支出%1").arg(typedSerial())});
             return true;
         }}};
    k.listed = [w, income] {
        const int kind = income ? Finance::Income : Finance::Expense;
        const QDate from = (income ? w->DTP6 : w->DTP8)->date(), to = (income ? w->DTP7 : w->DTP9)->date();
        return idsOf(QStringLiteral("select id from shouzhi where shouzhi = ? and addtime between ? and ?"),
                     {kind, Db::dateText(from), Db::dateText(to)});
    };
    k.elsewhere = {
        {"帐户管理 删除 the record's account",
         [w, income](qint64 held) {
             const QString account = Seed::column("shouzhi", held, "zhanghao").toString();
             if (!held || !ListInput::row(w->ListView1, account))
                 return false;
             w->SSTab1->setCurrentIndex(Frmcw::AccountTab); // fills the account list again
             QTreeWidgetItem* row = ListInput::row(w->ListView1, account);
             if (!row) {
                 w->SSTab1->setCurrentIndex(income ? Frmcw::IncomeTab : Frmcw::ExpenseTab);
                 return true;
             }
             ListInput::click(w->ListView1, row);
             click(w->Command1);
             w->SSTab1->setCurrentIndex(income ? Frmcw::IncomeTab : Frmcw::ExpenseTab);
             return true;
         },
         true},
        {"收支类别 删除 the record's category",
         [kind](qint64 held) {
             if (!held)
                 return false;
             auto* d = new Dlogszlb(kind);
             return deleteInManager(d, d->ListView1, d->Command3,
                                    Seed::column("shouzhi", held, "leixing").toString());
         }},
    };
    return k;
}

// ---- Record editors ------------------------------------------------------------------------------

// The first of `ids` still stored in `table`; 0 when none is.
qint64 firstStored(const QString& table, const QList<qint64>& ids)
{
    for (qint64 id : ids) {
        if (!storedRow(table, id).isEmpty())
            return id;
    }
    return 0;
}

template <typename T> QList<T*> shownOf()
{
    QList<T*> out;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* t = qobject_cast<T*>(w); t && t->isVisible())
            out << t;
    }
    return out;
}

// The window of type T an action opened: shown now and not among `before`.
template <typename T> T* newlyShown(const QList<T*>& before)
{
    for (T* t : shownOf<T>()) {
        if (!before.contains(t))
            return t;
    }
    return nullptr;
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
std::shared_ptr<OtherProgram> otherProgram()
{
    return std::make_shared<OtherProgram>(QDir(ProgramFolder::path()).filePath(QStringLiteral("mylive.jxq")));
}

// ---- Tasks

// Three tasks on today's schedule, differing in every field the task dialogs show, with the roles and
// goals of seedGoals.
void seedTasks(Ids& ids)
{
    seedGoals(ids);
    const QStringList categories{"工作", "生活", "学习"};
    for (const QString& c : categories)
        ensureRow("rwtype", {{"rwtype", c}});
    for (int i = 1; i <= 3; ++i) {
        const int r = 2 - i % 2;
        ids.insert(
            QStringLiteral("task%1").arg(i),
            Seed::row("renwu",
                      {{"title", QStringLiteral("任务%1").arg(i)},
                       {"content", QStringLiteral("描述%1").arg(i)},
                       {"grop", 5},
                       {"zhuangtai", 0},
                       {"today", "2026-12-13"},
                       {"intime", QStringLiteral("%1:%2:00").arg(8 + i, 2, 10, QLatin1Char('0')).arg(10 * i)},
                       {"lastday", QStringLiteral("2026-12-%1").arg(15 + i)},
                       {"juese", ids.value(QStringLiteral("role%1").arg(r))},
                       {"mubiao", ids.value(QStringLiteral("goal%1").arg(r))},
                       {"xuhao", 3 * i},
                       {"zhongyao", i % 2},
                       {"jinpo", (i / 2) % 2},
                       {"type1", 0},
                       {"weipai", "I"},
                       {"rwtype", categories[i - 1]},
                       {"myday", 5}}));
    }
}

QList<qint64> fixtureTasks(const Ids& ids)
{
    return {ids.value("task1"), ids.value("task2"), ids.value("task3")};
}

Box quadrantBox(const TaskForm::Controls& c)
{
    const auto options = c.Option1;
    Box b;
    b.name = "任务象限";
    b.column = "zhongyao";
    b.extra = {"jinpo"};
    b.read = [options] {
        for (int q = 1; q <= 4; ++q) {
            if (options[q]->isChecked())
                return QString::number(q);
        }
        return QString();
    };
    b.expect = [](qint64, const Row& row) {
        return QString::number(TaskForm::quadrant(row.value("zhongyao").toInt(), row.value("jinpo").toInt()));
    };
    b.type = [options](int n) {
        int q = 1 + n % 4;
        if (options[q]->isChecked())
            q = q % 4 + 1;
        if (options[q]->isEnabled())
            options[q]->setChecked(true);
    };
    b.put = [options](const QString& text) {
        const int q = text.toInt();
        if (q >= 1 && q <= 4 && options[q]->isEnabled())
            options[q]->setChecked(true);
    };
    b.other = [](int, const Row& row) { return QVariant(1 - row.value("zhongyao").toInt()); };
    b.idle = [](const QString&) { return true; };
    return b;
}

// The planned day: none while "暂时不安排" is ticked.
Box dayBox(const TaskForm::Controls& c)
{
    const QDate first(2026, 12, 13);
    Box b;
    b.name = "日期安排";
    b.column = "today";
    b.read = [c] { return c.Check2->isChecked() ? QString() : c.DTPicker1->date().toString(Qt::ISODate); };
    b.type = [c, first](int n) {
        if (c.Check2->isChecked() || !c.DTPicker1->isEnabled())
            return;
        QDate day = first.addDays(n % 6);
        if (day == c.DTPicker1->date())
            day = day.addDays(1);
        c.DTPicker1->setDate(day);
    };
    b.put = [c](const QString& text) {
        if (!c.Check2->isChecked() && c.DTPicker1->isEnabled())
            c.DTPicker1->setDate(QDate::fromString(text, Qt::ISODate));
    };
    b.other = [first](int n, const Row& row) {
        QDate day = first.addDays((n * 5) % 6);
        if (day.toString(Qt::ISODate) == plain(row.value("today")))
            day = day.addDays(1);
        return QVariant(day.toString(Qt::ISODate));
    };
    b.idle = [](const QString&) { return true; };
    return b;
}

// The reminder time: none while "不需要提醒" is ticked or no day is planned.
Box timeBox(const TaskForm::Controls& c)
{
    Box b;
    b.name = "时间安排";
    b.column = "intime";
    b.read = [c] { return c.Check1->isChecked() ? QString() : c.Text2->text(); };
    b.expect = [](qint64, const Row& row) {
        if (plain(row.value("today")).isEmpty() || plain(row.value("intime")).isEmpty())
            return QString();
        return QTime::fromString(row.value("intime").toString(), Qt::ISODate)
            .toString(QStringLiteral("HH:mm"));
    };
    b.idle = [](const QString&) { return true; };
    return b;
}

Box kindBox(const TaskForm::Controls& c)
{
    Box b;
    b.name = "任务循环";
    b.column = "type1";
    b.read = [c] { return c.Combo3->currentText(); };
    b.expect = [](qint64, const Row& row) { return TaskForm::kinds().value(row.value("type1").toInt()); };
    b.idle = [](const QString&) { return true; };
    return b;
}

Box delegateBox(const TaskForm::Controls& c)
{
    Box b;
    b.name = "任务委派";
    b.column = "weipai";
    b.read = [c] { return c.Option2[1]->isChecked() ? c.Text4->text() : QStringLiteral("我自己"); };
    b.expect = [](qint64, const Row& row) {
        const QString mark = plain(row.value("weipai"));
        return mark.isEmpty() || TaskCodes::isUser(mark) ? QStringLiteral("我自己") : mark;
    };
    b.idle = [](const QString&) { return true; };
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

// The task form's boxes as they show a stored task (`stored`), or the few a new task is given.
QList<Box> taskBoxes(const TaskForm::Controls& c, bool stored)
{
    QList<Box> boxes{lineBox("任务名称", c.Text1, "title"),
                     textBox("任务描述", c.RichTextBox1, "content"),
                     dateBox("截止日期", c.DTPicker2, "lastday", QDate(2026, 12, 14), 20),
                     quadrantBox(c),
                     numberBox("任务排序", c.Text3, "xuhao"),
                     editableBox("任务类别", c.Combo1, "rwtype"),
                     idChoiceBox("关联主题", c.Combo5, "juese", "juese", "name", QStringLiteral("无"),
                                 QStringLiteral("无")),
                     idChoiceBox("关联目标", c.Combo4, "mubiao", "mubiao", "title", QStringLiteral("无"),
                                 QStringLiteral("无"))};
    boxes[6].group = boxes[7].group = "主题目标"; // a goal belongs to its role: one field
    // The other program keeps them together too: a role with one of its goals (or none), a goal with its
    // role.
    boxes[6].otherAlso = [](const QVariant& role) {
        const QString goal =
            valuesOf(QStringLiteral("select id from mubiao where juese = ? order by id"), {role}).value(0);
        return QVariantMap{{"mubiao", goal.isEmpty() ? 0 : goal.toLongLong()}};
    };
    boxes[7].otherAlso = [](const QVariant& goal) {
        return QVariantMap{
            {"juese", Db::scalar(QStringLiteral("select juese from mubiao where id = ?"), {goal})}};
    };
    if (stored) {
        boxes << dayBox(c) << timeBox(c) << kindBox(c) << delegateBox(c);
        boxes[8].group = boxes[9].group = "日程"; // the day and its reminder time
    }
    return boxes;
}

View taskView(TaskModifyDialog* d, qint64 task)
{
    View v;
    v.table = "renwu";
    v.held = [task] { return task; };
    v.boxes = taskBoxes(*d, true);
    v.parents = {{"renwu", "juese", "juese", "id"}, {"renwu", "mubiao", "mubiao", "id"}};
    return v;
}

// 首页 今日日程表: the task's row right-clicked, 象限转换 → another quadrant.
bool quadrantOnHome(qint64 task)
{
    auto* home = Windows::find<Frmmain>();
    if (!home || !home->isVisible() || home->currentTab() != Frmmain::ScheduleTab)
        return false;
    QTreeWidgetItem* row = ReportRows::rowOf(home->ListView1, task);
    if (!row)
        return false;
    rightClickRow(home->ListView1, row);
    const Row stored = storedRow("renwu", task);
    const int now = TaskForm::quadrant(stored.value("zhongyao").toInt(), stored.value("jinpo").toInt());
    static const char* const names[] = {"diyi", "Dier", "Disan", "Disi"};
    QAction* to = home->findChild<QAction*>(QLatin1String(names[now % 4]));
    if (to)
        to->trigger();
    closePopups();
    return to != nullptr;
}

// A second task dialog on the task (the task card's 编辑任务): `box` typed, 修改任务, closed.
bool editInSecondDialog(qint64 task, bool title)
{
    if (storedRow("renwu", task).isEmpty())
        return false;
    DlogModrw2* d = DlogModrw2::open(task);
    d->SSTab1->setCurrentIndex(0);
    const QString text = QStringLiteral("编辑任务%1").arg(typedSerial());
    if (title)
        typeText(d->Text1, text);
    else
        d->RichTextBox1->setPlainText(text);
    click(d->OKButton);
    if (d->isVisible())
        d->close();
    return true;
}

// The memo tab of a second task dialog on the task: the memo (the first listed when `memo` is not)
// highlighted, its text typed, 修改; the dialog closed.
bool editMemoInSecondDialog(qint64 task, qint64 memo)
{
    if (storedRow("renwu", task).isEmpty())
        return false;
    DlogModrw2* d = DlogModrw2::open(task);
    d->SSTab1->setCurrentIndex(2);
    QTreeWidgetItem* row = ReportRows::rowOf(d->ListView1, memo);
    if (!row)
        row = d->ListView1->topLevelItem(0);
    if (row) {
        ListInput::click(d->ListView1, row);
        d->RichTextBox2->setPlainText(QStringLiteral("另一个备忘%1").arg(typedSerial()));
        click(d->Command6);
    }
    d->close();
    return row != nullptr;
}

// 编辑任务 on the task (the task card's 编辑): another role and, by turns, one of its goals or none
// chosen, 修改任务; the dialog closed.
bool chooseRoleInSecondDialog(qint64 task)
{
    if (storedRow("renwu", task).isEmpty())
        return false;
    DlogModrw2* d = DlogModrw2::open(task);
    d->SSTab1->setCurrentIndex(0);
    const int n = typedSerial();
    QList<int> roles;
    for (int i = 0; i < d->Combo5->count(); ++i) {
        if (i != d->Combo5->currentIndex() && d->Combo5->itemData(i).toLongLong() != 0)
            roles << i;
    }
    if (!roles.isEmpty()) {
        pick(d->Combo5, roles[n % roles.size()]);
        if (d->Combo4->count() > 1 && n % 3 != 0)
            pick(d->Combo4, 1 + n % (d->Combo4->count() - 1));
        click(d->OKButton);
    }
    if (d->isVisible())
        d->close();
    return !roles.isEmpty();
}

// The goal editor on a goal (each in turn): 相关主题 another role, 修改; the goal moves there with its
// tasks.
bool moveGoalInEditor()
{
    const QStringList goals = valuesOf(QStringLiteral("select id from mubiao order by id"));
    if (goals.isEmpty())
        return false;
    const int n = typedSerial();
    Dlogmodmb* editor = Dlogmodmb::open(goals[n % goals.size()].toLongLong());
    if (!editor)
        return false;
    editor->SSTab1->setCurrentIndex(0);
    QComboBox* roles = editor->form->Cbo1;
    QList<int> others;
    for (int i = 1; i < roles->count(); ++i) {
        const qint64 role = roles->itemData(i).toLongLong();
        if (role != 0 && role != roles->itemData(0).toLongLong())
            others << i;
    }
    if (!others.isEmpty()) {
        pick(roles, others[n % others.size()]);
        click(editor->Command1);
    }
    editor->close();
    return !others.isEmpty();
}

// The other program moves a goal (each in turn) to another role with its tasks, as the goal editor does.
bool otherMovesGoal(const OtherProgram& other)
{
    const QStringList goals = valuesOf(QStringLiteral("select id from mubiao order by id"));
    if (goals.isEmpty())
        return false;
    const qint64 goal = goals[typedSerial() % goals.size()].toLongLong();
    const QStringList roles = valuesOf(
        QStringLiteral("select id from juese where id <> (select ifnull(juese, 0) from mubiao where id = ?)"),
        {goal});
    if (roles.isEmpty())
        return false;
    const qint64 role = roles.first().toLongLong();
    other.exec(QStringLiteral("update mubiao set juese = ? where id = ?"), {role, goal});
    other.exec(QStringLiteral("update renwu set juese = ? where mubiao = ?"), {role, goal});
    return true;
}

// A role and goal chosen in a task dialog (boxes 6 and 7 of taskBoxes) whose goal belongs to another
// role now: the goal's title, which the refusal names; empty when the choice may be saved.
QString goalOfAnotherRole(const Typed& typed, const Typed& atClick)
{
    if (!typed.contains(6) && !typed.contains(7))
        return {};
    const QString goal = atClick.value(7);
    QSqlQuery q =
        Db::exec(QStringLiteral("select ifnull(j.name, '') from mubiao m left join juese j on j.id = m.juese "
                                "where m.title = ?"),
                 {goal});
    if (goal == QStringLiteral("无") || !q.next() || q.value(0).toString() == atClick.value(6))
        return {};
    return goal;
}

// A stored task's goal belongs to the task's role: the tasks that break it, or empty.
QString taskGoalsOfTheirRoles()
{
    const QStringList broken = valuesOf(QStringLiteral(
        "select 'renwu ' || t.id || ' has role ' || ifnull(t.juese, 0) || ' with goal ' || t.mubiao || "
        "' of role ' || ifnull(m.juese, 0) from renwu t join mubiao m on m.id = t.mubiao "
        "where ifnull(t.juese, 0) <> ifnull(m.juese, 0)"));
    return broken.isEmpty()
               ? QString()
               : QStringLiteral("a task's goal is not of its role: ") + broken.join(QStringLiteral("; "));
}

// 角色目标: the role or the goal the task names, deleted with its tasks.
bool deleteTaskParent(qint64 task, bool role)
{
    const Row row = storedRow("renwu", task);
    if (row.isEmpty())
        return false;
    const qint64 id = row.value(role ? "juese" : "mubiao").toLongLong();
    if (id == 0)
        return false;
    return role ? deleteRoleInRoles(id) : deleteGoalInRoles(id);
}

// The other program (another copy of quorvel_time) deletes the task's role or goal as 角色目标 does:
// the role with its goals and its tasks, the goal with its tasks.
QList<Elsewhere> otherDeletesTaskParents(qint64 task)
{
    const std::shared_ptr<OtherProgram> other = otherProgram();
    const auto parent = [task](const char* column) {
        return storedRow("renwu", task).value(QLatin1String(column)).toLongLong();
    };
    return {
        {"deletes the task's role with its goals and tasks",
         [other, parent](qint64) {
             const qint64 role = parent("juese");
             if (!role)
                 return false;
             other->exec(QStringLiteral("delete from juese where id = ?"), {role});
             other->exec(QStringLiteral("delete from mubiao where juese = ?"), {role});
             other->exec(QStringLiteral("delete from renwu where juese = ?"), {role});
             return true;
         }},
        {"deletes the task's goal with its tasks",
         [other, parent](qint64) {
             const qint64 goal = parent("mubiao");
             if (!goal)
                 return false;
             other->exec(QStringLiteral("delete from mubiao where id = ?"), {goal});
             other->exec(QStringLiteral("delete from renwu where mubiao = ?"), {goal});
             return true;
         }},
        {"moves a goal to another role with its tasks", [other](qint64) { return otherMovesGoal(*other); }}};
}

// 修改任务 as the home window opens it: a double-click on the task in 今日日程表 (a task no longer
// planned today is opened as the other lists open it).
Walked taskDialogFromHome(const Ids& ids)
{
    Walked k;
    const qint64 task = firstStored("renwu", fixtureTasks(ids));
    if (!task)
        return k;
    auto* home = Windows::find<Frmmain>();
    QTreeWidgetItem* row = home && home->isVisible() ? ReportRows::rowOf(home->ListView1, task) : nullptr;
    if (row) {
        home->SSTab1->setCurrentIndex(Frmmain::ScheduleTab);
        doubleClickRow(home->ListView1, row);
    } else {
        Dlogmodrw::open(task, false);
    }
    Dlogmodrw* d = Windows::find<Dlogmodrw>();
    if (!d || !d->isVisible())
        return k;
    d->SSTab1->setCurrentIndex(0);
    k.window = d;
    k.views = {taskView(d, task)};
    k.modify = d->OKButton;
    k.closes = k.closable = true;
    k.refs = {{"renwu", "juese", "juese", "id"}, {"renwu", "mubiao", "mubiao", "id"}};
    k.parents = otherDeletesTaskParents(task);
    k.elsewhere = {
        {"首页 右键 象限转换", [task](qint64) { return quadrantOnHome(task); }},
        {"编辑任务 on the task: 任务名称 typed, 修改任务",
         [task](qint64) { return editInSecondDialog(task, true); }},
        {"编辑任务 on the task: 任务描述 typed, 修改任务",
         [task](qint64) { return editInSecondDialog(task, false); }},
        {"编辑任务 on the task: 关联主题 and 关联目标 chosen, 修改任务",
         [task](qint64) { return chooseRoleInSecondDialog(task); }},
        {"编辑目标: 相关主题 another role, 修改", [](qint64) { return moveGoalInEditor(); }},
        {"角色目标 删除 the task's role", [task](qint64) { return deleteTaskParent(task, true); }},
        {"角色目标 删除 the task's goal", [task](qint64) { return deleteTaskParent(task, false); }}};
    k.holds = taskGoalsOfTheirRoles;
    k.mustRefuse = goalOfAnotherRole;
    return k;
}

// 任务管理: the task's row in whichever list shows it, highlighted; null when none does.
QTreeWidget* taskListRow(Frmrw* w, qint64 task)
{
    for (int tab = 0; tab < 7; ++tab) {
        QTreeWidget* list = w->tabList(tab);
        if (!list || list == w->ListView1)
            continue;
        w->SSTab1->setCurrentIndex(tab); // the user looks through the tabs: each fills its list
        if (QTreeWidgetItem* row = ReportRows::rowOf(list, task)) {
            ListInput::click(list, row);
            return list;
        }
    }
    return nullptr;
}

// 修改任务 as the task window's 编辑 opens it: modal, so only the other program acts meanwhile.
Walked taskDialogFromTaskList(const Ids& ids)
{
    Walked k;
    auto* w = Windows::find<Frmrw>();
    if (!w)
        return k;
    qint64 task = 0;
    for (qint64 id : fixtureTasks(ids)) {
        if (!storedRow("renwu", id).isEmpty() && taskListRow(w, id)) {
            task = id;
            break;
        }
    }
    if (!task)
        return k;
    click(w->Command2);
    Dlogmodrw* d = Windows::find<Dlogmodrw>();
    if (!d || !d->isVisible())
        return k;
    d->SSTab1->setCurrentIndex(0);
    k.window = d;
    k.views = {taskView(d, task)};
    k.modify = d->OKButton;
    k.closes = k.closable = true;
    k.refs = {{"renwu", "juese", "juese", "id"}, {"renwu", "mubiao", "mubiao", "id"}};
    k.parents = otherDeletesTaskParents(task);
    k.holds = taskGoalsOfTheirRoles;
    k.mustRefuse = goalOfAnotherRole;
    return k;
}

// 添加任务 from the home window: a role or goal chosen here may be deleted before 添加.
Walked addTaskDialog(const Ids&)
{
    Walked k;
    auto* home = Windows::find<Frmmain>();
    if (!home)
        return k;
    if (!Windows::find<dlogaddrw>() || !Windows::find<dlogaddrw>()->isVisible())
        click(home->Command1);
    dlogaddrw* d = Windows::find<dlogaddrw>();
    if (!d || !d->isVisible())
        return k;
    k.window = d;
    View v;
    v.table = "renwu";
    v.held = [] { return qint64(0); };
    v.boxes = taskBoxes(*d, false);
    for (Box& b : v.boxes)
        b.keeps = true; // the form keeps what it was given
    k.views = {v};
    k.add = d->OKButton;
    k.addTypesAll = false;
    k.closes = true;
    k.refs = {{"renwu", "juese", "juese", "id"}, {"renwu", "mubiao", "mubiao", "id"}};
    const QPointer<dlogaddrw> dialog = d;
    const auto chosen = [dialog](bool role) {
        return dialog ? TaskForm::chosenId(role ? dialog->Combo5 : dialog->Combo4) : qint64(0);
    };
    k.elsewhere = {{"角色目标 删除 the role chosen",
                    [chosen](qint64) { return chosen(true) && deleteRoleInRoles(chosen(true)); }},
                   {"角色目标 删除 the goal chosen",
                    [chosen](qint64) { return chosen(false) && deleteGoalInRoles(chosen(false)); }}};
    const std::shared_ptr<OtherProgram> other = otherProgram();
    const auto deleteChosen = [chosen, other](bool role) {
        const qint64 id = chosen(role);
        if (id)
            other->exec(role ? QStringLiteral("delete from juese where id = ?")
                             : QStringLiteral("delete from mubiao where id = ?"),
                        {id});
        return id != 0;
    };
    k.parents = {{"deletes the role chosen", [deleteChosen](qint64) { return deleteChosen(true); }},
                 {"deletes the goal chosen", [deleteChosen](qint64) { return deleteChosen(false); }}};
    k.holds = taskGoalsOfTheirRoles;
    return k;
}

// Inbox tasks for the GTD wizard, differing in title and description.
void seedInbox(Ids& ids)
{
    for (int i = 1; i <= 3; ++i)
        ids.insert(QStringLiteral("task%1").arg(i),
                   Seed::row("renwu", {{"title", QStringLiteral("收集%1").arg(i)},
                                       {"content", QStringLiteral("想法%1").arg(i)},
                                       {"grop", 0},
                                       {"zhuangtai", 0},
                                       {"weipai", "i"},
                                       {"rwtype", "其他"}}));
}

// The wizard's way from page 2 on: 是的，已经包含, then each page's choice and 下一步.
bool gtdMove(qint64, const QList<std::function<void(FrmGTD*)>>& steps)
{
    auto* wizard = Windows::find<FrmGTD>();
    if (!wizard || wizard->currentPage() != 2)
        return false;
    click(wizard->Command3);
    for (const auto& step : steps) {
        if (!Windows::find<FrmGTD>())
            break;
        step(wizard);
    }
    return true;
}

// GTD任务管理向导 on page 2 (修改一下), started from 任务管理's pop-up menu on the task.
Walked gtdWizard(const Ids& ids)
{
    Walked k;
    if (FrmGTD* old = Windows::find<FrmGTD>()) { // the user closes it and starts again
        old->close();
        ShellHarness::settle();
    }
    auto* w = Windows::find<Frmrw>();
    if (!w)
        return k;
    qint64 task = 0;
    QTreeWidget* list = nullptr;
    for (qint64 id : fixtureTasks(ids)) {
        if (!storedRow("renwu", id).isEmpty() && (list = taskListRow(w, id))) {
            task = id;
            break;
        }
    }
    if (!task || list == w->ListView1)
        return k;
    rightClickRow(list, ReportRows::rowOf(list, task));
    w->xiangdao->trigger();
    closePopups();
    FrmGTD* wizard = Windows::find<FrmGTD>();
    if (!wizard)
        return k;
    choose(wizard->Option1[0]);
    click(wizard->Command1);
    if (wizard->currentPage() != 2)
        return k;
    k.window = wizard;
    View v;
    v.table = "renwu";
    v.held = [task] { return task; };
    v.boxes = {richBox("任务描述", wizard->RichTextBox1, "content")};
    k.views = {v};
    k.modify = wizard->Command2;
    k.closes = true;
    k.closable = true;
    const QPointer<FrmGTD> shown = wizard;
    k.ready = [shown] { return shown && shown->currentPage() == 2; };
    k.moves = {
        {"是的，已经包含 → 两分钟内 → 下一步",
         [](qint64 held) {
             return gtdMove(
                 held, {[](FrmGTD* g) { choose(g->Option2[0]); }, [](FrmGTD* g) { click(g->Command4); }});
         }},
        {"是的，已经包含 → 不能 → 下一步 → 我 → 下一步 → 不需要日期 → 下一步",
         [](qint64 held) {
             return gtdMove(
                 held, {[](FrmGTD* g) { choose(g->Option2[1]); }, [](FrmGTD* g) { click(g->Command4); },
                        [](FrmGTD* g) { choose(g->Option3[0]); }, [](FrmGTD* g) { click(g->Command5); },
                        [](FrmGTD* g) { choose(g->Option4[0]); }, [](FrmGTD* g) { click(g->Command6); }});
         }},
        {"是的，已经包含 → 不能 → 下一步 → 委托 张三 → 下一步",
         [](qint64 held) {
             return gtdMove(held,
                            {[](FrmGTD* g) { choose(g->Option2[1]); }, [](FrmGTD* g) { click(g->Command4); },
                             [](FrmGTD* g) { choose(g->Option3[1]); },
                             [](FrmGTD* g) { typeText(g->Text1, QStringLiteral("张三")); },
                             [](FrmGTD* g) { click(g->Command5); }});
         }},
    };
    k.elsewhere = {{"任务管理 删除 the task",
                    [task](qint64) {
                        auto* tasks = Windows::find<Frmrw>();
                        if (!tasks || !taskListRow(tasks, task))
                            return false;
                        click(tasks->Command3);
                        return true;
                    }},
                   {"修改任务 (任务管理 编辑): 任务描述 typed, 修改任务", [task](qint64) {
                        auto* tasks = Windows::find<Frmrw>();
                        if (!tasks || !taskListRow(tasks, task))
                            return false;
                        click(tasks->Command2);
                        Dlogmodrw* d = Windows::find<Dlogmodrw>();
                        if (!d || !d->isVisible())
                            return false;
                        d->RichTextBox1->setPlainText(QStringLiteral("修改任务%1").arg(typedSerial()));
                        click(d->OKButton);
                        if (d->isVisible())
                            d->close();
                        return true;
                    }}};
    return k;
}

// ---- Notes

// Three categories; three plain notes and three tree notes differing in every field.
void seedNotes(Ids& ids)
{
    Db::exec(QStringLiteral("delete from fangfa"));
    Db::exec(QStringLiteral("delete from fftype"));
    const QStringList categories{"文学", "历史", "科技"};
    for (const QString& c : categories)
        Seed::row("fftype", {{"fftype", c}});
    for (int i = 1; i <= 3; ++i) {
        ids.insert(QStringLiteral("note%1").arg(i),
                   Seed::row("fangfa", {{"title", QStringLiteral("笔记%1").arg(i)},
                                        {"content", QStringLiteral("正文%1").arg(i)},
                                        {"ltype", categories[i - 1]},
                                        {"addtime", QStringLiteral("2026-12-0%1").arg(i)}}));
        TreeOutline outline;
        const QString root = outline.addRoot(QStringLiteral("根%1").arg(i));
        outline.addChild(root, QStringLiteral("枝%1").arg(i));
        ids.insert(
            QStringLiteral("tree%1").arg(i),
            Seed::row("fangfa", {{"title", QStringLiteral("导图%1").arg(i)},
                                 {"content", TreeNote::build(outline, QStringLiteral("备注%1").arg(i))},
                                 {"ltype", categories[3 - i]},
                                 {"addtime", QStringLiteral("2026-12-1%1").arg(i)}}));
    }
}

QStringList noteCategories()
{
    return valuesOf(QStringLiteral("select fftype from fftype"));
}

// 知识管理: the note highlighted (through its category, or a search of every category when that is
// gone) and 编辑; false when the window or the note is not there.
bool editInKnowledge(qint64 note)
{
    auto* w = Windows::find<Frmff>();
    const Row row = storedRow("fangfa", note);
    if (!w || !w->isVisible() || row.isEmpty())
        return false;
    if (QTreeWidgetItem* category = ListInput::row(w->ListView1, row.value("ltype").toString())) {
        ListInput::click(w->ListView1, category);
    } else {
        w->Text1->clear();
        w->Combo1->setEditText(QStringLiteral("全部类别"));
        click(w->Command4);
    }
    QTreeWidgetItem* listed = ReportRows::rowOf(w->ListView2, note);
    if (!listed)
        return false;
    ListInput::click(w->ListView2, listed);
    click(w->Command2);
    return true;
}

bool deleteInKnowledge(qint64 note)
{
    auto* w = Windows::find<Frmff>();
    if (!w || !w->isVisible())
        return false;
    QTreeWidgetItem* listed = ReportRows::rowOf(w->ListView2, note);
    if (!listed)
        return false;
    ListInput::click(w->ListView2, listed);
    click(w->Command3);
    return true;
}

// A second 修改知识 on the note (知识管理's 编辑 opens one each time): one box typed, 修改.
bool editNoteAgain(qint64 note, bool title)
{
    const QList<Dlogmodff*> before = shownOf<Dlogmodff>();
    if (!editInKnowledge(note))
        return false;
    Dlogmodff* d = newlyShown(before);
    if (!d)
        return false;
    const QString text = QStringLiteral("另一个%1").arg(typedSerial());
    if (title)
        typeText(d->Text1, text);
    else
        d->RichTextBox1->setPlainText(text);
    click(d->Command1);
    if (d->isVisible())
        d->close();
    return true;
}

Walked noteDialog(const Ids& ids)
{
    Walked k;
    const qint64 note = firstStored("fangfa", {ids.value("note1"), ids.value("note2"), ids.value("note3")});
    const QList<Dlogmodff*> before = shownOf<Dlogmodff>();
    if (!note || !editInKnowledge(note))
        return k;
    Dlogmodff* d = newlyShown(before);
    if (!d)
        return k;
    k.window = d;
    View v;
    v.table = "fangfa";
    v.held = [note] { return note; };
    v.boxes = {lineBox("知识标题", d->Text1, "title"),
               choiceBox("知识类别", d->Combo1, "ltype", noteCategories),
               textBox("知识内容", d->RichTextBox1, "content")};
    k.views = {v};
    k.modify = d->Command1;
    k.closes = k.closable = true;
    k.refs = {{"fangfa", "ltype", "fftype", "fftype"}};
    k.elsewhere = {
        {"知识管理 编辑 again: 知识标题 typed, 修改", [note](qint64) { return editNoteAgain(note, true); }},
        {"知识管理 编辑 again: 知识内容 typed, 修改", [note](qint64) { return editNoteAgain(note, false); }},
        {"知识管理 删除 the note", [note](qint64) { return deleteInKnowledge(note); }}};
    return k;
}

QString outlineText(const TreeOutline& outline)
{
    return TreeNote::exportLines(outline).join(QLatin1Char('\n'));
}

// A second 编辑导图 on the tree note: its title typed, 修改, closed.
bool editTreeAgain(qint64 note)
{
    const QList<DlogModDT*> before = shownOf<DlogModDT>();
    if (!editInKnowledge(note))
        return false;
    DlogModDT* d = newlyShown(before);
    if (!d)
        return false;
    typeText(d->Text3, QStringLiteral("另一个%1").arg(typedSerial()));
    d->Command7_Click();
    // Closed without saving again: only the save above counts here.
    if (auto* box = dynamic_cast<RecordingMessageBox*>(&MessageBox::instance()))
        box->answers.prepend(MessageBox::No);
    d->close();
    if (auto* box = dynamic_cast<RecordingMessageBox*>(&MessageBox::instance());
        box && !box->answers.isEmpty())
        box->answers.removeFirst(); // it asked nothing
    return true;
}

// The tree-note editor as 知识管理's 编辑 opens it.
Walked treeEditor(const Ids& ids)
{
    Walked k;
    const qint64 note = firstStored("fangfa", {ids.value("tree1"), ids.value("tree2"), ids.value("tree3")});
    const QList<DlogModDT*> before = shownOf<DlogModDT>();
    if (!note || !editInKnowledge(note))
        return k;
    DlogModDT* d = newlyShown(before);
    if (!d)
        return k;
    k.window = d;
    View v;
    v.table = "fangfa";
    v.held = [note] { return note; };
    Box text = textBox("笔记", d->RichTextBox1, "content");
    text.expect = [](qint64, const Row& row) {
        return TreeNote::parse(row.value("content").toString()).note;
    };
    text.other = [](int n, const Row& row) {
        return QVariant(TreeNote::build(TreeNote::parse(row.value("content").toString()).outline,
                                        QStringLiteral("另笔记%1").arg(n)));
    };
    Box outline;
    outline.name = "大纲";
    outline.column = "content";
    outline.read = [d] { return outlineText(d->outline()); };
    outline.expect = [](qint64, const Row& row) {
        return outlineText(TreeNote::parse(row.value("content").toString()).outline);
    };
    outline.other = [](int n, const Row& row) {
        TreeNote::Parsed parsed = TreeNote::parse(row.value("content").toString());
        parsed.outline.addRoot(QStringLiteral("另节点%1").arg(n));
        return QVariant(TreeNote::build(parsed.outline, parsed.note));
    };
    v.boxes = {lineBox("标题", d->Text3, "title"), choiceBox("类别", d->Combo1, "ltype", noteCategories),
               text, outline};
    k.views = {v};
    k.modify = d->Command7;
    k.closes = k.closable = true;
    k.refs = {{"fangfa", "ltype", "fftype", "fftype"}};
    k.elsewhere = {{"知识管理 编辑 again: a second 编辑导图, 标题 typed, 修改",
                    [note](qint64) { return editTreeAgain(note); }},
                   {"知识管理 删除 the note", [note](qint64) { return deleteInKnowledge(note); }}};
    return k;
}

// ---- Contact items

// Two contacts, each with an item of every kind, differing in title and text.
void seedContactItems(Ids& ids)
{
    for (int c = 1; c <= 2; ++c) {
        const qint64 contact = Seed::row("renji", {{"name", QStringLiteral("友%1").arg(c)},
                                                   {"title", QStringLiteral("同学%1").arg(c)},
                                                   {"sex", c % 2},
                                                   {"leibie", 0}});
        ids.insert(QStringLiteral("contact%1").arg(c), contact);
        for (int kind = 0; kind < 3; ++kind)
            ids.insert(QStringLiteral("item%1.%2").arg(c).arg(kind),
                       ContactStore::addItem(contact, QStringLiteral("事项%1.%2").arg(c).arg(kind),
                                             QStringLiteral("说明%1.%2").arg(c).arg(kind),
                                             ContactStore::kindCaption(ItemKind(kind))));
    }
}

// 人际关系: the contact highlighted, the item's tab, the item highlighted; its list, or null.
QTreeWidget* itemInContacts(qint64 item)
{
    auto* w = Windows::find<Frmrj>();
    const Row row = storedRow("rjxx", item);
    if (!w || !w->isVisible() || row.isEmpty())
        return nullptr;
    QTreeWidgetItem* contact = ReportRows::rowOf(w->ListView1, row.value("renji").toLongLong());
    if (!contact)
        return nullptr;
    ListInput::click(w->ListView1, contact);
    const int tab = int(ContactStore::kindOf(row.value("type1").toString()));
    w->SSTab1->setCurrentIndex(tab);
    QTreeWidget* list = w->tabList(tab);
    QTreeWidgetItem* listed = list ? ReportRows::rowOf(list, item) : nullptr;
    if (!listed)
        return nullptr;
    ListInput::click(list, listed);
    return list;
}

Walked contactItemDialog(const Ids& ids)
{
    Walked k;
    qint64 item = 0;
    for (const char* key : {"item1.0", "item1.1", "item1.2", "item2.0", "item2.1", "item2.2"}) {
        const Row row = storedRow("rjxx", ids.value(key));
        if (!row.isEmpty() && !storedRow("renji", row.value("renji").toLongLong()).isEmpty()) {
            item = ids.value(key);
            break;
        }
    }
    auto* w = Windows::find<Frmrj>();
    if (!item || !w || !itemInContacts(item))
        return k;
    click(w->Command9);
    auto* d = Windows::find<Dlogmodrjxx>();
    if (!d || !d->isVisible())
        return k;
    const qint64 contact = storedRow("rjxx", item).value("renji").toLongLong();
    k.window = d;
    View v;
    v.table = "rjxx";
    v.held = [item] { return item; };
    Box kind;
    kind.name = "选择类别";
    kind.column = "type1";
    kind.read = [d] { return d->Combo1->currentText(); };
    v.boxes = {lineBox("标题", d->Text1, "title"), textBox("详细说明", d->RichTextBox1, "content"), kind};
    v.ownerTable = "renji";
    v.owner = [contact] { return contact; };
    k.views = {v};
    k.modify = d->Command1;
    k.closes = k.closable = true;
    k.elsewhere = {{"人际关系 删除 the contact",
                    [contact](qint64) {
                        auto* rj = Windows::find<Frmrj>();
                        QTreeWidgetItem* row = rj ? ReportRows::rowOf(rj->ListView1, contact) : nullptr;
                        if (!row)
                            return false;
                        ListInput::click(rj->ListView1, row);
                        click(rj->Command3);
                        return true;
                    }},
                   {"人际关系 删除 the item", [item](qint64) {
                        QTreeWidget* list = itemInContacts(item);
                        if (!list)
                            return false;
                        click(Windows::find<Frmrj>()->Command10);
                        return true;
                    }}};
    return k;
}

// ---- quorvel_stock

// Two accounts, two categories, three goods, and a purchase and a sale of each, differing in every field.
void seedStock(Ids& ids)
{
    for (int i = 0; i < 2; ++i) {
        qint64 id = 0;
        PostingStore::addAccount(Account{0,
                                         i ? QStringLiteral("银行") : QStringLiteral("现金"),
                                         accountTypeOf(i),
                                         500000 + 100000 * i,
                                         QDate(2026, 11, 1 + i),
                                         {},
                                         {}},
                                 &id);
    }
    const QStringList categories{"水果", "文具", "水果"};
    const QStringList names{"苹果", "铅笔", "梨"};
    for (int i = 1; i <= 3; ++i) {
        const QString category = categories[i - 1];
        if (!GoodsStore::categoryNames().contains(category))
            GoodsStore::addCategory(category);
        Goods g;
        g.splb = category;
        g.spmc = names[i - 1];
        g.spsl = 40.0 * i + 10;
        g.cbj = 1.5 * i;
        g.bz = QStringLiteral("品%1").arg(i);
        qint64 id = 0;
        GoodsStore::addGoods(g, &id);
        ids.insert(QStringLiteral("goods%1").arg(i), id);
        Purchase p;
        p.splb = g.splb;
        p.spmc = g.spmc;
        p.cgsl = 4 + i;
        p.cbj = 1.25 * i;
        p.zfzh = i % 2 ? QStringLiteral("现金") : QStringLiteral("银行");
        p.gys = QStringLiteral("供货商%1").arg(i);
        p.cgrq = QDate(2026, 12, 2 + i);
        p.bz = QStringLiteral("进%1").arg(i);
        TradeStore::addPurchase(p, &id);
        ids.insert(QStringLiteral("purchase%1").arg(i), id);
        Sale s;
        s.splb = g.splb;
        s.spmc = g.spmc;
        s.xssl = 1 + i;
        s.xsjg = 3.5 * i;
        s.srzh = i % 2 ? QStringLiteral("银行") : QStringLiteral("现金");
        s.kehu = QStringLiteral("客户%1").arg(i);
        s.xsrq = QDate(2026, 12, 6 + i);
        s.bz = QStringLiteral("售%1").arg(i);
        TradeStore::addSale(s, &id);
        ids.insert(QStringLiteral("sale%1").arg(i), id);
    }
}

// Each goods' stock less what was bought and plus what was sold or lost, and each account's balance
// less its postings: only a posting may move either.
QString stockAndMoney()
{
    QStringList out{balances()};
    QSqlQuery q = Db::exec(QStringLiteral("select splb, spmc, spsl from spkc order by id"));
    while (q.next()) {
        const QVariantList goods{q.value(0), q.value(1)};
        double n = q.value(2).toDouble();
        n -= Db::scalar(QStringLiteral("select coalesce(sum(cgsl), 0) from spcg where splb = ? and spmc = ?"),
                        goods)
                 .toDouble();
        n += Db::scalar(QStringLiteral("select coalesce(sum(xssl), 0) from spxs where splb = ? and spmc = ?"),
                        goods)
                 .toDouble();
        n += Db::scalar(QStringLiteral("select coalesce(sum(shsl), 0) from spsh where splb = ? and spmc = ?"),
                        goods)
                 .toDouble();
        out << QStringLiteral("%1/%2=%3").arg(q.value(0).toString(), q.value(1).toString()).arg(n);
    }
    return out.join(QStringLiteral(", "));
}

void clickTool(StockPage* page, int index)
{
    QTest::mouseClick(page->Toolbar1->widgetForAction(page->Toolbar1->actions().at(index - 1)),
                      Qt::LeftButton);
}

// The frame's list window of `menu` (库存管理, 销售管理, 采购管理), chosen from its menu.
template <typename Page> Page* stockPage(QAction* MDIForm1::*menu)
{
    MDIForm1* frame = StockStartup::showFrame();
    (frame->*menu)->trigger();
    return Windows::find<Page>();
}

// The stock frame's menu: 销售管理, then 库存管理 again (its dialogs stay open).
void switchStockList()
{
    stockPage<Frmxs>(&MDIForm1::xsgl);
    stockPage<Frmkc>(&MDIForm1::kcgl);
}

// 采购填单: a purchase of `quantity` of the goods, 添加采购单, 结束添单; the stock window again.
bool purchaseInEntry(qint64 goods, int quantity)
{
    const Row g = storedRow("spkc", goods);
    if (g.isEmpty())
        return false;
    auto* cg = stockPage<Frmcg>(&MDIForm1::cggl);
    clickTool(cg, 1);
    auto* d = Windows::find<Dlgcgtd>();
    if (!d || !d->isVisible())
        return false;
    pick(d->Combo1, d->Combo1->findText(g.value("splb").toString()));
    d->Combo2->setCurrentIndex(d->Combo2->findText(g.value("spmc").toString()));
    typeText(d->Text1, QString::number(quantity));
    typeText(d->Text2, QStringLiteral("2.75"));
    d->Combo3->setCurrentIndex(d->Combo3->findText(QStringLiteral("现金")));
    d->Combo4->setEditText(QStringLiteral("供货商乙"));
    click(d->Command1);
    d->close();
    stockPage<Frmkc>(&MDIForm1::kcgl);
    return true;
}

// 修改商品 on the goods: its name typed, 修改商品 (it carries into the goods' purchases and sales).
bool renameGoods(qint64 goods)
{
    auto* kc = stockPage<Frmkc>(&MDIForm1::kcgl);
    QTreeWidgetItem* row = ReportRows::rowOf(kc->ListView1, goods);
    if (!row || Windows::find<Dlgxgsp>())
        return false;
    ListInput::click(kc->ListView1, row);
    clickTool(kc, 2);
    auto* d = Windows::find<Dlgxgsp>();
    if (!d || !d->isVisible())
        return false;
    typeText(d->Text1, QStringLiteral("品名%1").arg(typedSerial()));
    click(d->Command1);
    if (d->isVisible())
        d->close();
    return true;
}

Box stockNumberBox(const QString& name, QLineEdit* box, const QString& column, int base)
{
    Box b = lineBox(name, box, column);
    // A cost or price typed takes two decimals at most (an average cost stored may have more).
    b.takes = [](const QString& text) { return text.section(QLatin1Char('.'), 1).size() <= 2; };
    b.show = [](const QVariant& v) { return StockFormat::number(v.toDouble()); };
    b.type = [box, base](int n) { typeText(box, QString::number(base + n % 7)); };
    b.other = [base](int n, const Row&) { return QVariant(double(base + 20 + n % 9)); };
    return b;
}

Walked goodsDialog(const Ids& ids)
{
    Walked k;
    const qint64 goods = firstStored("spkc", {ids.value("goods1"), ids.value("goods2"), ids.value("goods3")});
    if (!goods)
        return k;
    auto* kc = stockPage<Frmkc>(&MDIForm1::kcgl);
    QTreeWidgetItem* row = ReportRows::rowOf(kc->ListView1, goods);
    if (!row)
        return k;
    ListInput::click(kc->ListView1, row);
    clickTool(kc, 2);
    auto* d = Windows::find<Dlgxgsp>();
    if (!d || !d->isVisible())
        return k;
    k.window = d;
    View v;
    v.table = "spkc";
    v.held = [goods] { return goods; };
    v.boxes = {lineBox("商品名", d->Text1, "spmc"),
               choiceBox("商品类别", d->Combo1, "splb", [] { return GoodsStore::categoryNames(); }),
               stockNumberBox("平均成本价", d->Text2, "cbj", 2),
               stockNumberBox("库存数量", d->Text3, "spsl", 70), lineBox("备注", d->Text4, "bz")};
    k.views = {v};
    k.modify = d->Command1;
    k.closes = k.closable = true;
    k.follows = {"spkc"};
    k.elsewhere = {
        {"采购填单 10 of the goods, 添加采购单", [goods](qint64) { return purchaseInEntry(goods, 10); }}};
    k.switchModule = switchStockList;
    return k;
}

// 修改销售单 / 修改采购单 on a trade of the fixture, from its list window.
template <typename Page, typename Dialog>
Walked tradeDialog(const Ids& ids, const QString& table, const QString& key, QAction* MDIForm1::*menu,
                   bool sale)
{
    Walked k;
    const qint64 trade =
        firstStored(table, {ids.value(key + "1"), ids.value(key + "2"), ids.value(key + "3")});
    if (!trade)
        return k;
    auto* page = stockPage<Page>(menu);
    QTreeWidgetItem* row = ReportRows::rowOf(page->ListView1, trade);
    if (!row)
        return k;
    ListInput::click(page->ListView1, row);
    clickTool(page, 2);
    auto* d = Windows::find<Dialog>();
    if (!d || !d->isVisible())
        return k;
    k.window = d;
    View v;
    v.table = table;
    v.held = [trade] { return trade; };
    Box category = choiceBox("商品类别", d->Combo1, "splb", [] { return GoodsStore::categoryNames(); });
    category.type = nullptr;
    category.other = nullptr;
    Box goods;
    goods.name = "商品名称";
    goods.column = "spmc";
    goods.read = [d] { return d->Combo2->currentText(); };
    v.boxes = {
        category,
        goods,
        stockNumberBox(sale ? "销售数量" : "采购数量", d->Text1, sale ? "xssl" : "cgsl", 1),
        stockNumberBox(sale ? "销售单价" : "单位成本价", d->Text2, sale ? "xsjg" : "cbj", 3),
        choiceBox(sale ? "收入帐户" : "支出帐户", d->Combo3, sale ? "srzh" : "zfzh",
                  [] { return PostingStore::accountNames(); }),
        editableBox(sale ? "买方客户" : "供应商", d->Combo4, sale ? "kehu" : "gys"),
        dateBox(sale ? "销售日期" : "采购日期", d->Dtp1, sale ? "xsrq" : "cgrq", QDate(2026, 12, 1), 12),
        lineBox("备注", d->Text3, "bz")};
    v.parents = {{table, sale ? "srzh" : "zfzh", "zhanghao", "zhname"}};
    k.views = {v};
    k.modify = d->Command1;
    k.closes = k.closable = true;
    k.invariant = stockAndMoney;
    k.switchModule = switchStockList;
    k.refs = {{table, sale ? "srzh" : "zfzh", "zhanghao", "zhname"}};
    k.follows = {table};
    const qint64 goodsId =
        Db::scalar(QStringLiteral("select k.id from spkc k, %1 t where t.id = ? and k.splb = t.splb and "
                                  "k.spmc = t.spmc")
                       .arg(table),
                   {trade})
            .toLongLong();
    k.elsewhere = {
        {"采购填单 3 of the goods, 添加采购单", [goodsId](qint64) { return purchaseInEntry(goodsId, 3); }},
        {"修改商品 renames the goods", [goodsId](qint64) { return renameGoods(goodsId); }},
        {QStringLiteral("%1 删除 the trade").arg(sale ? "销售管理" : "采购管理"), [trade, menu](qint64) {
             auto* list = stockPage<Page>(menu);
             QTreeWidgetItem* listed = ReportRows::rowOf(list->ListView1, trade);
             if (!listed)
                 return false;
             ListInput::click(list->ListView1, listed);
             clickTool(list, 3);
             return true;
         }}};
    return k;
}

// ---- Lists the user chose in: the highlight, a filter, a search, the scroll -------------------------

// The ids `rows` hold (of anything with an `id`), in id order, as idsListed gives them.
template <typename R> QString idsIn(const QList<R>& rows)
{
    QList<qint64> ids;
    for (const R& r : rows)
        ids << r.id;
    std::sort(ids.begin(), ids.end());
    QStringList out;
    for (qint64 id : ids)
        out << QString::number(id);
    return out.join(QLatin1Char(','));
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

// The task card on the task, 完成 (the card's finish), the card closed.
bool finishOnCard(qint64 task)
{
    if (!task || storedRow("renwu", task).isEmpty())
        return false;
    appState().TaskCardMode = 0;
    Frmts2* card = Frmts2::open(task);
    if (!card)
        return false;
    click(card->Command2);
    if (card->isVisible())
        card->close();
    ShellHarness::settle();
    return true;
}

// 增加任务 on the home window: a title typed, 确定.
bool addOnHome()
{
    auto* home = Windows::find<Frmmain>();
    if (!home || !home->isVisible())
        return false;
    click(home->Command1);
    dlogaddrw* d = Windows::find<dlogaddrw>();
    if (!d || !d->isVisible())
        return false;
    typeText(d->Text1, QStringLiteral("新增任务%1").arg(typedSerial()));
    click(d->OKButton);
    if (d->isVisible())
        d->close();
    return true;
}

// 今日安排: thirty tasks in each of its four lists, differing in title, category, role and goal.
void seedDay(Ids& ids)
{
    seedGoals(ids);
    const QStringList categories{"工作", "生活", "学习"};
    for (const QString& c : categories)
        ensureRow("rwtype", {{"rwtype", c}});
    for (int i = 1; i <= 30; ++i) {
        const int r = 1 + i % 2;
        const QVariantMap common{{"rwtype", categories[i % 3]},
                                 {"juese", ids.value(QStringLiteral("role%1").arg(r))},
                                 {"mubiao", ids.value(QStringLiteral("goal%1").arg(r))},
                                 {"xuhao", i},
                                 {"zhongyao", i % 2},
                                 {"jinpo", (i / 2) % 2},
                                 {"type1", 0},
                                 {"myday", 5},
                                 {"lastday", QStringLiteral("2026-12-%1").arg(14 + i % 10)}};
        QVariantMap schedule = common, todo = common, delegated = common, closed = common;
        schedule.insert({{"title", QStringLiteral("日程%1").arg(i)},
                         {"grop", 5},
                         {"zhuangtai", 0},
                         {"weipai", "I"},
                         {"today", "2026-12-13"},
                         {"intime", QStringLiteral("%1:%2:00")
                                        .arg(6 + i / 3, 2, 10, QLatin1Char('0'))
                                        .arg(i % 6 * 10, 2, 10, QLatin1Char('0'))}});
        todo.insert(
            {{"title", QStringLiteral("待办%1").arg(i)}, {"grop", 6}, {"zhuangtai", 0}, {"weipai", "I"}});
        delegated.insert({{"title", QStringLiteral("委托%1").arg(i)},
                          {"grop", 4},
                          {"zhuangtai", 0},
                          {"weipai", QStringLiteral("张%1").arg(i)}});
        closed.insert({{"title", QStringLiteral("完成%1").arg(i)},
                       {"grop", 5},
                       {"zhuangtai", 1 + i % 2},
                       {"weipai", "I"},
                       {"today", "2026-12-13"},
                       {"paytime", 60 * i}});
        for (const QVariantMap& row : {schedule, todo, delegated, closed})
            Seed::row("renwu", row);
    }
}

// One of 今日安排's lists: 删除任务 deletes the highlighted task; a card, 增加任务, the other program and
// the day's roll-over change the tasks meanwhile.
Walked dayList(int tab)
{
    Walked k;
    auto* home = Windows::find<Frmmain>();
    if (!home)
        return k;
    home->SSTab1->setCurrentIndex(tab);
    QTreeWidget* list = home->listOf(tab);
    k.window = home;
    k.list = list;
    View v;
    v.table = "renwu";
    v.held = [list] { return heldId(list); };
    v.boxes = {cellBox("任务名称", list, 1, "title")};
    k.views = {v};
    k.remove = home->Command2;
    k.refill = [home, tab] {
        home->SSTab1->setCurrentIndex(tab == 0 ? 1 : 0);
        home->SSTab1->setCurrentIndex(tab);
    };
    k.walksView = true;
    k.rollsOver = true;
    k.refs = {{"renwu", "juese", "juese", "id"}, {"renwu", "mubiao", "mubiao", "id"}};
    k.elsewhere = {{"任务卡片 完成", [list](qint64) { return finishOnCard(highlightedOrAnother(list)); }},
                   {"增加任务", [](qint64) { return addOnHome(); }}};
    switch (tab) {
    case Frmmain::ScheduleTab:
        k.chosen = {chosenBox("显示所有日期", home->Check1)};
        k.listed = [home] {
            return idsIn(HomeStore::schedule(home->MonthView1->Value(), home->Check1->isChecked()));
        };
        break;
    case Frmmain::TodoTab: {
        // The filter last run: the boxes as 筛选 (or the tab's own fill) read them.
        const auto boxes = [home] {
            TodoFilter f;
            if (home->Combo1->currentText() != QStringLiteral("全部任务"))
                f.category = home->Combo1->currentText();
            f.role = home->Combo2->currentData().toLongLong();
            f.goal = home->Combo3->currentData().toLongLong();
            return f;
        };
        const auto run = std::make_shared<TodoFilter>(boxes());
        k.chosen = {chosenBox("任务类别", home->Combo1), chosenBox("角色", home->Combo2),
                    chosenBox("目标", home->Combo3)};
        k.listed = [run] { return idsIn(HomeStore::todo(*run)); };
        k.refill = [home, run, boxes] {
            home->SSTab1->setCurrentIndex(0);
            home->SSTab1->setCurrentIndex(1);
            *run = boxes();
        };
        const auto pickIn = [](QComboBox* box) {
            if (box->count() < 2)
                return false;
            int i = typedSerial() % box->count();
            if (i == box->currentIndex())
                i = (i + 1) % box->count();
            pick(box, i);
            return true;
        };
        k.chooses = {{"任务类别 picked, 筛选",
                      [home, run, boxes, pickIn](qint64) {
                          if (!pickIn(home->Combo1))
                              return false;
                          click(home->Command12);
                          *run = boxes();
                          return true;
                      }},
                     {"角色 picked, 筛选",
                      [home, run, boxes, pickIn](qint64) {
                          if (!pickIn(home->Combo2))
                              return false;
                          click(home->Command12);
                          *run = boxes();
                          return true;
                      }},
                     {"目标 picked, 筛选",
                      [home, run, boxes, pickIn](qint64) {
                          if (!pickIn(home->Combo3))
                              return false;
                          click(home->Command12);
                          *run = boxes();
                          return true;
                      }},
                     {"任务类别 picked, not run", [home, pickIn](qint64) { return pickIn(home->Combo1); }},
                     {"角色 picked, not run", [home, pickIn](qint64) { return pickIn(home->Combo2); }}};
        break;
    }
    case Frmmain::DelegatedTab:
        k.listed = [] { return idsIn(HomeStore::delegated()); };
        break;
    case Frmmain::ClosedTab:
        k.listed = [] { return idsIn(HomeStore::closedOn(Clock::today())); };
        k.elsewhere.removeFirst(); // a closed task has no card to finish
        break;
    }
    return k;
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

// 一周规划 and 角色目标: thirty tasks of the first goal, twenty-five started goals of the first role.
void seedPlans(Ids& ids)
{
    seedGoals(ids);
    for (int i = 1; i <= 30; ++i)
        Seed::row("renwu",
                  {{"title", QStringLiteral("周任务%1").arg(i)},
                   {"grop", i % 3 ? 5 : 6},
                   {"zhuangtai", 0},
                   {"weipai", "I"},
                   {"juese", ids.value("role1")},
                   {"mubiao", ids.value("goal1")},
                   {"xuhao", i},
                   {"today", i % 3 ? QVariant(QStringLiteral("2026-12-%1").arg(10 + i % 9)) : QVariant()},
                   {"lastday", "2026-12-28"}});
    for (int i = 3; i <= 27; ++i)
        Seed::row("mubiao", {{"title", QStringLiteral("目标%1").arg(i)},
                             {"content", QStringLiteral("计划%1").arg(i)},
                             {"juese", ids.value(i % 5 ? "role1" : "role2")},
                             {"ksdate", QStringLiteral("2026-12-%1").arg(1 + i % 9, 2, 10, QLatin1Char('0'))},
                             {"jsdate", QStringLiteral("2026-12-%1").arg(20 + i % 9)},
                             {"zhuangtai", 0}});
}

// 一周规划's task list of the goal the user picked; 删除 deletes the highlighted task.
Walked weekTasks(const Ids& ids)
{
    Walked k;
    auto* w = Windows::get<Frmmb>();
    w->SSTab1->setCurrentIndex(0);
    if (ReportRows::selectedId(w->ListView1) == 0 || w->taskGoal() == 0) {
        QTreeWidgetItem* goal = ReportRows::rowOf(w->ListView1, ids.value("goal1"));
        if (!goal)
            goal = w->ListView1->topLevelItem(0);
        if (!goal)
            return k;
        ListInput::click(w->ListView1, goal);
    }
    QTreeWidget* list = w->ListView2;
    k.window = w;
    k.list = list;
    View v;
    v.table = "renwu";
    v.held = [list] { return heldId(list); };
    v.boxes = {cellBox("任务名称", list, 2, "title")};
    k.views = {v};
    k.walksView = true;
    k.remove = w->Command7;
    k.rollsOver = true;
    k.chosen = {chosenRow("目标", w->ListView1)};
    k.chooses = {{"another goal clicked", [w](qint64) { return clickAnother(w->ListView1); }}};
    k.listed = [w] { return idsIn(TaskPlanStore::tasksOfGoal(ReportRows::selectedId(w->ListView1))); };
    k.elsewhere = {{"任务卡片 完成", [list](qint64) { return finishOnCard(highlightedOrAnother(list)); }},
                   {"编辑目标 修改 the goal's name", [w](qint64) {
                        const qint64 goal = ReportRows::selectedId(w->ListView1);
                        return goal && renameGoalInEditor(goal, typedSerial());
                    }}};
    return k;
}

// 角色目标's list of the started goals of the role the user picked; 删除 → 是 deletes the highlighted goal.
Walked roleGoals(const Ids& ids)
{
    Walked k;
    auto* w = Windows::get<Frmjs>();
    w->SSTab1->setCurrentIndex(0);
    if (ReportRows::selectedId(w->ListView1) == 0) {
        QTreeWidgetItem* role = ReportRows::rowOf(w->ListView1, ids.value("role1"));
        if (!role)
            role = w->ListView1->topLevelItem(1);
        if (!role)
            return k;
        ListInput::click(w->ListView1, role);
    }
    QTreeWidget* list = w->ListView3;
    k.window = w;
    k.list = list;
    View v;
    v.table = "mubiao";
    v.held = [list] { return heldId(list); };
    v.boxes = {cellBox("目标名称", list, 1, "title")};
    k.views = {v};
    k.walksView = true;
    k.remove = w->Command5;
    k.chosen = {chosenRow("角色", w->ListView1), chosenBox("从", w->DTP1), chosenBox("到", w->DTP2)};
    k.chooses = {{"another role clicked", [w](qint64) { return clickAnother(w->ListView1); }}};
    k.listed = [w] {
        return idsIn(
            PlanStore::goals(GoalList::Started, w->selectedRole(), w->DTP1->date(), w->DTP2->date()));
    };
    k.elsewhere = {{"编辑目标 修改 another goal's name",
                    [list](qint64) {
                        const qint64 goal = anotherRow(list);
                        return goal && renameGoalInEditor(goal, typedSerial());
                    }},
                   {"编辑目标: 相关主题 another role, 修改", [](qint64) { return moveGoalInEditor(); }}};
    return k;
}

// quorvel_stock: thirty goods more, thirty sales, purchases and losses more.
void seedTrade(Ids& ids)
{
    seedStock(ids);
    for (int i = 1; i <= 30; ++i) {
        Goods g;
        g.splb = i % 2 ? QStringLiteral("水果") : QStringLiteral("文具");
        g.spmc = QStringLiteral("商品%1").arg(i);
        g.spsl = 100 + i;
        g.cbj = 1 + i % 5;
        g.bz = QStringLiteral("备%1").arg(i);
        qint64 id = 0;
        GoodsStore::addGoods(g, &id);
        Sale s;
        s.splb = g.splb;
        s.spmc = g.spmc;
        s.xssl = 1;
        s.xsjg = 2 + i % 4;
        s.srzh = QStringLiteral("现金");
        s.kehu = QStringLiteral("客户%1").arg(i % 4);
        s.xsrq = QDate(2026, 11, 20 + i % 10);
        TradeStore::addSale(s, &id);
        Purchase p;
        p.splb = g.splb;
        p.spmc = g.spmc;
        p.cgsl = 2;
        p.cbj = 1 + i % 3;
        p.zfzh = QStringLiteral("银行");
        p.gys = QStringLiteral("供货商%1").arg(i % 3);
        p.cgrq = QDate(2026, 11, 20 + i % 10);
        TradeStore::addPurchase(p, &id);
        Loss l;
        l.splb = g.splb;
        l.spmc = g.spmc;
        l.shsl = 1;
        l.shrq = QDate(2026, 12, 1 + i % 12);
        GoodsStore::addLoss(l, &id);
    }
}

QAbstractButton* toolButton(StockPage* page, int index)
{
    return qobject_cast<QAbstractButton*>(
        page->Toolbar1->widgetForAction(page->Toolbar1->actions().at(index - 1)));
}

// The loss window, 增加: one of a goods (by turns), quantity 1; what the user picked there stays.
bool lossInWindow()
{
    auto* sh = Windows::get<FrmSh>();
    const bool shown = sh->isVisible();
    const QString category = sh->Combo1->currentText(), goods = sh->Combo2->currentText(),
                  quantity = sh->Text1->text();
    sh->show();
    if (sh->Combo1->count() < 2)
        return false;
    pick(sh->Combo1, 1 + typedSerial() % (sh->Combo1->count() - 1));
    if (sh->Combo2->count() < 2)
        return false;
    pick(sh->Combo2, 1 + typedSerial() % (sh->Combo2->count() - 1));
    typeText(sh->Text1, QStringLiteral("1"));
    click(sh->Command1);
    if (!shown)
        sh->hide();
    return true;
}

// 采购填单 (its window left open over the list): 2 of a goods (by turns), 添加采购单.
bool purchaseInOpenEntry()
{
    auto* d = Windows::get<Dlgcgtd>();
    if (!d->isVisible())
        d->show();
    if (d->Combo1->count() < 1)
        return false;
    pick(d->Combo1, typedSerial() % d->Combo1->count());
    if (d->Combo2->count() < 1)
        return false;
    d->Combo2->setCurrentIndex(typedSerial() % d->Combo2->count());
    typeText(d->Text1, QStringLiteral("2"));
    typeText(d->Text2, QStringLiteral("1.5"));
    d->Combo3->setCurrentIndex(d->Combo3->findText(QStringLiteral("现金")));
    d->Combo4->setEditText(QStringLiteral("供货商丙"));
    click(d->Command1);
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

// The goods list of 库存管理, searched by a part of the name and a category.
Walked goodsList(const Ids&)
{
    Walked k;
    auto* kc = stockPage<Frmkc>(&MDIForm1::kcgl);
    if (!kc)
        return k;
    QTreeWidget* list = kc->ListView1;
    k.window = kc;
    k.list = list;
    View v;
    v.table = "spkc";
    v.held = [list] { return heldId(list); };
    v.boxes = {cellBox("商品名", list, 1, "spmc"), cellBox("商品类别", list, 2, "splb")};
    k.views = {v};
    k.walksView = true;
    k.remove = toolButton(kc, 3);
    k.follows = {"spkc"};
    struct Search
    {
        QString name;
        std::optional<QString> category;
    };
    const auto boxes = [kc] {
        const QString c = kc->Combo1->currentText();
        return Search{kc->Text1->text(), c == QStringLiteral("全部类别") ? std::nullopt : std::optional(c)};
    };
    const auto run = std::make_shared<Search>(boxes());
    k.chosen = {chosenBox("商品名称", kc->Text1), chosenBox("类别", kc->Combo1)};
    k.listed = [run] { return idsIn(GoodsStore::goods(run->name, run->category)); };
    const auto search = [kc, run, boxes] {
        click(kc->Command1);
        *run = boxes();
    };
    static const QStringList names{"商品1", "果", "商品2", "", "笔"};
    static const QStringList categories{"全部类别", "水果", "文具"};
    k.chooses = {{"商品名称 typed, 搜索",
                  [kc, search](qint64) {
                      typeText(kc->Text1, names[typedSerial() % names.size()]);
                      search();
                      return true;
                  }},
                 {"类别 typed, 搜索",
                  [kc, search](qint64) {
                      kc->Combo1->setEditText(categories[typedSerial() % categories.size()]);
                      search();
                      return true;
                  }},
                 {"商品名称 typed, not searched", [kc](qint64) {
                      typeText(kc->Text1, names[typedSerial() % names.size()]);
                      return true;
                  }}};
    k.elsewhere = {{"商品损耗 增加", [](qint64) { return lossInWindow(); }},
                   {"采购填单 添加采购单", [](qint64) { return purchaseInOpenEntry(); }}};
    const std::shared_ptr<OtherProgram> other = otherProgram();
    k.others = {
        otherPostsMoney(),
        {"adds goods", [other](qint64) {
             other->exec(
                 QStringLiteral("insert into spkc (splb, spmc, spsl, cbj, bz) values ('水果', ?, 5, 1, '')"),
                 {QStringLiteral("另商品%1").arg(typedSerial())});
             return true;
         }}};
    k.switchModule = switchStockList;
    return k;
}

// 商品损耗: its list of losses under a new loss's form with picks made; 删除 deletes the highlighted one.
Walked lossList(const Ids&)
{
    Walked k;
    auto* kc = stockPage<Frmkc>(&MDIForm1::kcgl);
    if (!kc)
        return k;
    auto* sh = Windows::find<FrmSh>();
    if (!sh || !sh->isVisible()) {
        click(toolButton(kc, 4));
        sh = Windows::find<FrmSh>();
    }
    if (!sh || !sh->isVisible())
        return k;
    QTreeWidget* list = sh->ListView1;
    k.window = sh;
    k.list = list;
    View v;
    v.table = "spsh";
    v.held = [list] { return heldId(list); };
    v.boxes = {cellBox("商品", list, 1, "spmc")};
    k.views = {v};
    k.walksView = true;
    k.remove = sh->Command3;
    k.follows = {"spsh"};
    k.listed = [] { return idsIn(GoodsStore::losses()); };
    k.chosen = {chosenBox("商品种类", sh->Combo1), chosenBox("商品", sh->Combo2),
                chosenBox("损耗数量", sh->Text1), chosenBox("日期", sh->Dtp1), chosenBox("备注", sh->Text2)};
    k.chooses = {{"a new loss's 商品种类 and 商品 picked, 数量 typed", [sh](qint64) {
                      if (sh->Combo1->count() < 2)
                          return false;
                      pick(sh->Combo1, 1 + typedSerial() % (sh->Combo1->count() - 1));
                      if (sh->Combo2->count() > 1)
                          pick(sh->Combo2, 1 + typedSerial() % (sh->Combo2->count() - 1));
                      typeText(sh->Text1, QString::number(1 + typedSerial() % 5));
                      typeText(sh->Text2, QStringLiteral("破损%1").arg(typedSerial()));
                      return true;
                  }}};
    k.elsewhere = {{"采购填单 添加采购单", [](qint64) { return purchaseInOpenEntry(); }}};
    const std::shared_ptr<OtherProgram> other = otherProgram();
    k.others = {otherPostsMoney(), {"adds a goods category", [other](qint64) {
                                        other->exec(QStringLiteral("insert into splb (splb) values (?)"),
                                                    {QStringLiteral("另类%1").arg(typedSerial())});
                                        return true;
                                    }}};
    k.switchModule = switchStockList;
    return k;
}

// 销售管理 / 采购管理: the last 30 days' trades; 删除单据 deletes the highlighted one. With `search`,
// 销售统计's search result is the list.
template <typename Page> Walked tradeList(QAction* MDIForm1::*menu, bool sale, bool search)
{
    Walked k;
    auto* page = stockPage<Page>(menu);
    if (!page)
        return k;
    QTreeWidget* list = page->ListView1;
    k.window = page;
    k.list = list;
    View v;
    v.table = sale ? "spxs" : "spcg";
    v.held = [list] { return heldId(list); };
    v.boxes = {cellBox("商品名称", list, 2, "spmc")};
    k.views = {v};
    k.walksView = true;
    k.remove = toolButton(page, 3);
    k.follows = {v.table};
    k.invariant = stockAndMoney;
    const auto lastDays = [sale] {
        const QDate today = Clock::today();
        return sale ? idsIn(TradeStore::sales(today.addDays(-30), today))
                    : idsIn(TradeStore::purchases(today.addDays(-30), today));
    };
    k.listed = lastDays;
    if (search) {
        // 销售统计 run with a customer picked: its result stays the list.
        const auto query = std::make_shared<std::optional<SaleQuery>>();
        const auto runSearch = [page, query](qint64) {
            click(toolButton(page, 4));
            auto* d = Windows::find<DlgXstj>();
            if (!d || !d->isVisible())
                return false;
            const int n = typedSerial();
            d->Combo4->setCurrentIndex(d->Combo4->findText(QStringLiteral("客户%1").arg(n % 4)));
            SaleQuery q{
                d->Dtp1->date(), d->Dtp2->date(), {}, {}, {}, {}, QStringLiteral("客户%1").arg(n % 4)};
            click(d->Command1);
            *query = q;
            return true;
        };
        k.chooses = {{"销售统计: 买方客户 picked, 搜索统计", runSearch}};
        k.listed = [query, lastDays] {
            return *query ? idsIn(TradeStore::searchSales(**query)) : lastDays();
        };
        runSearch(0);
    }
    k.elsewhere = {{"采购填单 添加采购单", [](qint64) { return purchaseInOpenEntry(); }},
                   {"商品损耗 增加", [](qint64) { return lossInWindow(); }}};
    k.others = {otherPostsMoney()};
    k.switchModule = switchStockList;
    return k;
}

// 知识管理: thirty notes in three categories, their titles sharing words the search finds.
void seedNoteList(Ids& ids)
{
    seedGoals(ids);
    Db::exec(QStringLiteral("delete from fangfa"));
    Db::exec(QStringLiteral("delete from fftype"));
    const QStringList categories{"读书", "工作", "生活"};
    for (const QString& c : categories)
        Seed::row("fftype", {{"fftype", c}});
    static const QStringList words{"方法", "习惯", "计划"};
    for (int i = 1; i <= 30; ++i)
        Seed::row("fangfa",
                  {{"title", QStringLiteral("%1%2").arg(words[i % 3]).arg(i)},
                   {"content", QStringLiteral("正文%1").arg(i)},
                   {"ltype", categories[(i / 3) % 3]},
                   {"addtime", QStringLiteral("2026-12-%1").arg(1 + i % 12, 2, 10, QLatin1Char('0'))}});
}

// 添加新知识 from a goal's editor (关联知识): a note of a category by turns, 添加.
bool addNoteForGoal(qint64 goal)
{
    if (!PlanStore::goalExists(goal))
        return false;
    Dlogaddff* d = Dlogaddff::open(goal);
    if (!d)
        return false;
    const int n = typedSerial();
    typeText(d->Text1, QStringLiteral("新知识%1").arg(n));
    if (d->Combo3->count() > 0)
        pick(d->Combo3, n % d->Combo3->count());
    click(d->Command1);
    if (d->isVisible())
        d->close();
    return true;
}

// 知识管理's note list: a category's notes, or a search's; 删除 deletes the highlighted note.
Walked noteList(const Ids& ids)
{
    Walked k;
    auto* w = Windows::get<Frmff>();
    QTreeWidget* list = w->ListView2;
    struct Shown
    {
        QString category; // the notes of this category, or:
        QString keyword;
        std::optional<QString> ltype;
        bool inContent = false;
    };
    const auto shown = std::make_shared<Shown>();
    // The user starts from a category: the one highlighted, else the first.
    QTreeWidgetItem* category = ReportRows::selected(w->ListView1);
    if (!category)
        category = w->ListView1->topLevelItem(0);
    if (!category)
        return k;
    ListInput::click(w->ListView1, category);
    if (const QTreeWidgetItem* c = ReportRows::selected(w->ListView1))
        shown->category = c->text(1);
    k.window = w;
    k.list = list;
    View v;
    v.table = "fangfa";
    v.held = [list] { return heldId(list); };
    v.boxes = {cellBox("文章标题", list, 1, "title")};
    k.views = {v};
    k.walksView = true;
    k.remove = w->Command3;
    k.chosen = {chosenRow("类别", w->ListView1), chosenBox("关键字", w->Text1),
                chosenBox("搜索类别", w->Combo1)};
    k.listed = [shown] {
        return shown->category.isEmpty()
                   ? idsIn(NoteStore::search(shown->keyword, shown->ltype, shown->inContent))
                   : idsIn(NoteStore::notesOfCategory(shown->category));
    };
    static const QStringList words{"方法", "习惯", "计划1", "2"};
    k.chooses = {{"a category clicked",
                  [w, shown](qint64) {
                      if (!clickAnother(w->ListView1))
                          return false;
                      *shown = Shown{ReportRows::selected(w->ListView1)->text(1), {}, {}, false};
                      return true;
                  }},
                 {"a keyword typed, 开始搜索",
                  [w, shown](qint64) {
                      typeText(w->Text1, words[typedSerial() % words.size()]);
                      const QString c = w->Combo1->currentText();
                      const std::optional<QString> ltype =
                          c == QStringLiteral("全部类别") ? std::nullopt : std::optional(c);
                      const bool inContent = w->Check1->isChecked();
                      click(w->Command4);
                      *shown = Shown{{}, w->Text1->text(), ltype, inContent};
                      return true;
                  }},
                 {"a keyword typed, not searched", [w](qint64) {
                      typeText(w->Text1, words[typedSerial() % words.size()]);
                      return true;
                  }}};
    const qint64 goal = ids.value("goal1");
    k.elsewhere = {
        {"编辑目标 关联知识 → 添加新知识", [goal](qint64) { return addNoteForGoal(goal); }},
        {"修改知识 on a note (opened from a goal's 关联知识): 知识标题 typed, 修改", [list](qint64) {
             const qint64 note = highlightedOrAnother(list);
             Dlogmodff* d = note ? Dlogmodff::open(note) : nullptr;
             if (!d)
                 return false;
             typeText(d->Text1, QStringLiteral("改名%1").arg(typedSerial()));
             click(d->Command1);
             if (d->isVisible())
                 d->close();
             return true;
         }}};
    return k;
}

// 预算管理: the income categories with this month's budget and actual amounts.
Walked budgetTab(const Ids&)
{
    Walked k;
    auto* w = Windows::get<Frmcw>();
    w->SSTab1->setCurrentIndex(Frmcw::BudgetTab);
    QTreeWidget* list = w->ListView8;
    k.window = w;
    k.list = list;
    View v;
    v.table = "shouzhitype";
    v.held = [list] { return heldId(list); };
    v.boxes = {cellBox("收入项目", list, 1, "typename")};
    k.views = {v};
    k.walksView = true;
    k.follows = {"shouzhitype"};
    k.listed = [] { return idsIn(FinanceStore::categories(Finance::Income)); };
    k.chosen = {chosenBox("年", w->Combo6), chosenBox("月", w->Combo7)};
    k.refill = [w] { click(w->Command18); };
    const std::shared_ptr<OtherProgram> other = otherProgram();
    k.others = {otherPostsMoney(),
                {"adds 销售收入", [other](qint64) {
                     other->exec(QStringLiteral("insert into shouzhitype (shouzhi, typename) "
                                                "values (?, ?)"),
                                 {int(Finance::Income), QStringLiteral("销售收入%1").arg(typedSerial())});
                     return true;
                 }}};
    return k;
}

const QList<Entry>& entries()
{
    static const QList<Entry> all = {
        {"首页内容管理", -1,
         [](Ids&) {
             Db::exec(QStringLiteral("delete from xiangdao"));
             const QStringList kinds = GuideContentStore::kinds();
             for (int i = 1; i <= 4; ++i)
                 Seed::row("xiangdao", {{"title", QStringLiteral("g%1").arg(i)},
                                        {"content", QStringLiteral("c%1").arg(i)},
                                        {"ltype", kinds[i % kinds.size()]},
                                        {"paixu", 10 * i},
                                        {"imageurl", QStringLiteral("http://p/%1.png").arg(i)}});
         },
         [](const Ids&) {
             auto* w = Windows::get<FrmAddXiangdao>();
             w->show();
             Walked k;
             k.window = w;
             k.list = w->ListView1;
             View v;
             v.table = "xiangdao";
             v.held = [w] { return heldId(w->ListView1); };
             v.boxes = {lineBox("标题", w->Text1, "title"),
                        choiceBox("类型", w->Combo1, "ltype", [] { return GuideContentStore::kinds(); }),
                        textBox("内容", w->RichTextBox1, "content"), numberBox("排序", w->Text2, "paixu"),
                        lineBox("图片URL", w->Text3, "imageurl")};
             for (Box& b : v.boxes)
                 b.form = true;
             v.boxes[3].idle = [](const QString& t) { return t.isEmpty() || t == QLatin1String("0"); };
             k.views = {v};
             k.add = w->Command1, k.modify = w->Command2, k.remove = w->Command3;
             k.refill = [w] { w->FillGuideList(); };
             k.renumbered = {"paixu"}; // an entry's new order number moves its neighbours
             k.elsewhere = {
                 {"格言编辑 删除 an entry of its kind", [](qint64 held) {
                      const QString motto = GuideContentStore::kinds().value(1);
                      QString title = held && Seed::column("xiangdao", held, "ltype").toString() == motto
                                          ? Seed::column("xiangdao", held, "title").toString()
                                          : QString();
                      if (title.isEmpty())
                          title =
                              valuesOf(QStringLiteral("select title from xiangdao where ltype = ?"), {motto})
                                  .value(0);
                      auto* d = new DlogGeYan;
                      const DlogGeYan::Page& p = d->pages[0];
                      return deleteInManager(d, p.list, p.remove, title);
                  }}};
             return k;
         }},
        {"今日日程表", 0, seedDay, [](const Ids&) { return dayList(Frmmain::ScheduleTab); }},
        {"待办任务", 0, seedDay, [](const Ids&) { return dayList(Frmmain::TodoTab); }},
        {"委托任务", 0, seedDay, [](const Ids&) { return dayList(Frmmain::DelegatedTab); }},
        {"本日回顾", 0, seedDay, [](const Ids&) { return dayList(Frmmain::ClosedTab); }},
        {"一周规划 任务", 2, seedPlans, weekTasks},
        {"角色目标 目标", 1, seedPlans, roleGoals},
        {"库存管理", -1, seedTrade, goodsList},
        {"商品损耗", -1, seedTrade, lossList},
        {"销售管理", -1, seedTrade,
         [](const Ids&) { return tradeList<Frmxs>(&MDIForm1::xsgl, true, false); }},
        {"采购管理", -1, seedTrade,
         [](const Ids&) { return tradeList<Frmcg>(&MDIForm1::cggl, false, false); }},
        {"销售统计", -1, seedTrade, [](const Ids&) { return tradeList<Frmxs>(&MDIForm1::xsgl, true, true); }},
        {"知识管理 知识列表", 6, seedNoteList, noteList},
        {"预算管理", 4,
         [](Ids&) {
             for (int i = 1; i <= 30; ++i)
                 Seed::row("shouzhitype",
                           {{"typename", QStringLiteral("收%1").arg(i)}, {"shouzhi", Finance::Income}});
         },
         budgetTab},
        {"收入管理", 4, [](Ids& ids) { seedMoney(ids, Finance::Income); },
         [](const Ids& ids) { return moneyTab(ids, Finance::Income); }},
        {"支出管理", 4, [](Ids& ids) { seedMoney(ids, Finance::Expense); },
         [](const Ids& ids) { return moneyTab(ids, Finance::Expense); }},
        {"帐户管理", 4,
         [](Ids&) {
             for (int i = 0; i < 2; ++i)
                 ensureRow("zhanghaotype", {{"typename", accountTypeOf(i)}});
             for (int i = 1; i <= 4; ++i)
                 PostingStore::addAccount(Account{0, QStringLiteral("a%1").arg(i), accountTypeOf(i),
                                                  100 * i + 3, QDate(2026, 12, i),
                                                  QStringLiteral("62%1").arg(i),
                                                  QStringLiteral("acct%1").arg(i)},
                                          nullptr);
         },
         [](const Ids&) {
             auto* w = Windows::get<Frmcw>();
             w->SSTab1->setCurrentIndex(Frmcw::AccountTab);
             Walked k;
             k.window = w;
             k.list = w->ListView1;
             View v;
             v.table = "zhanghao";
             v.held = [w] { return heldId(w->ListView1); };
             v.boxes = {
                 lineBox("帐户名称", w->Text1, "zhname"),
                 choiceBox("帐户类别", w->Combo1, "leixing",
                           [] { return valuesOf(QStringLiteral("select typename from zhanghaotype")); }),
                 amountBox("余额", w->Text4, "moneys"),
                 dateBox("开户日期", w->DTPicker1, "addtime", QDate(2026, 11, 1), 40),
                 lineBox("帐号", w->Text2, "haoma"),
                 textBox("备注", w->RichTextBox3, "beizhu")};
             // Holding no account the boxes keep their text; 修改 says to pick an account.
             for (Box& b : v.boxes)
                 b.keeps = true;
             k.views = {v};
             k.add = w->Command3, k.modify = w->Command2, k.remove = w->Command1;
             k.refill = [w] {
                 w->SSTab1->setCurrentIndex(Frmcw::IncomeTab);
                 w->SSTab1->setCurrentIndex(Frmcw::AccountTab);
             };
             k.refs = {{"zhanghao", "leixing", "zhanghaotype", "typename"}};
             k.follows = {"zhanghao"};
             k.listed = [] { return idsOf(QStringLiteral("select id from zhanghao"), {}); };
             k.elsewhere = {{"帐户类别 删除 the account's category", [](qint64 held) {
                                 if (!held)
                                     return false;
                                 auto* d = new Dlogzhlb;
                                 return deleteInManager(d, d->ListView1, d->Command3,
                                                        Seed::column("zhanghao", held, "leixing").toString());
                             }}};
             return k;
         }},
        {"格言编辑", -1,
         [](Ids&) {
             Db::exec(QStringLiteral("delete from xiangdao"));
             for (int i = 1; i <= 4; ++i)
                 GuideContentStore::addAsTyped(GuideKind::Motto, QStringLiteral("m%1").arg(i),
                                               QStringLiteral("c%1").arg(i), 10 * i);
         },
         [](const Ids&) {
             auto* w = new DlogGeYan;
             w->setAttribute(Qt::WA_DeleteOnClose);
             w->show();
             const DlogGeYan::Page& p = w->pages[0];
             Walked k;
             k.window = w;
             k.list = p.list;
             View v;
             v.table = "xiangdao";
             v.held = [list = p.list] { return heldId(list); };
             v.boxes = {lineBox("标题", p.title, "title"), numberBox("排序", p.order, "paixu"),
                        richBox("内容", p.content, "content")};
             for (Box& b : v.boxes)
                 b.form = true;
             k.views = {v};
             k.add = p.save, k.modify = p.modify, k.remove = p.remove;
             k.refill = [w] {
                 w->SSTab1->setCurrentIndex(1);
                 w->SSTab1->setCurrentIndex(0);
             };
             k.elsewhere = {{"首页内容管理 修改 the entry's title", [](qint64 held) {
                                 auto* f = Windows::get<FrmAddXiangdao>();
                                 f->show();
                                 QTreeWidgetItem* row = ReportRows::rowOf(f->ListView1, held);
                                 if (!row)
                                     return false;
                                 ListInput::click(f->ListView1, row);
                                 f->Text1->setText(QStringLiteral("首页%1").arg(held));
                                 click(f->Command2);
                                 return true;
                             }}};
             return k;
         }},
        {"修改行动主题", -1, seedGoals,
         [](const Ids& ids) {
             const qint64 role = ids.value("role1");
             auto* w = Dlogmodjs::open(role);
             w->SSTab1->setCurrentIndex(3);
             Walked k;
             k.window = w;
             k.list = w->ListView3;
             View notes;
             notes.table = "juesenote";
             notes.held = [w] { return heldId(w->ListView3); };
             notes.boxes = {textBox("执行记录", w->RichTextBox1, "content")};
             notes.boxes[0].form = true;
             notes.ownerTable = "juese";
             notes.owner = [role] { return role; };
             View theme;
             theme.table = "juese";
             theme.held = [role] { return role; };
             theme.boxes = {lineBox("主题名称", w->Text1, "name"), textBox("主题描述", w->Rtb1, "content")};
             k.views = {notes, theme};
             k.add = w->Command4, k.modify = w->Command5, k.remove = w->Command6;
             k.refill = [w] {
                 w->SSTab1->setCurrentIndex(0);
                 w->SSTab1->setCurrentIndex(3);
             };
             k.refs = {{"juesenote", "juese", "juese", "id"}};
             k.elsewhere = {{"角色目标 删除 the role", [role](qint64) { return deleteRoleInRoles(role); }}};
             return k;
         }},
        {"目标笔记", -1,
         [](Ids& ids) {
             seedGoals(ids);
             for (int i = 1; i <= 4; ++i)
                 Seed::row("remubiao", {{"content", QStringLiteral("n%1").arg(i)},
                                        {"mubiao", ids.value("goal1")},
                                        {"djdate", QStringLiteral("2026-12-0%1").arg(i)}});
         },
         [](const Ids& ids) {
             const qint64 goal = ids.value("goal1");
             auto* w = Dlogmodmb::open(goal);
             w->SSTab1->setCurrentIndex(2);
             Walked k;
             k.window = w;
             k.list = w->ListView2;
             View notes;
             notes.table = "remubiao";
             notes.held = [w] { return heldId(w->ListView2); };
             notes.boxes = {textBox("笔记", w->RichTextBox1, "content")};
             notes.boxes[0].form = true;
             notes.ownerTable = "mubiao";
             notes.owner = [goal] { return goal; };
             k.views = {notes, goalView(w, goal)};
             k.add = w->Command3, k.modify = w->Command4, k.remove = w->Command5;
             k.refill = [w] {
                 w->SSTab1->setCurrentIndex(0);
                 w->SSTab1->setCurrentIndex(2);
             };
             k.refs = {{"remubiao", "mubiao", "mubiao", "id"}};
             k.elsewhere = {{"角色目标 删除 the goal", [goal](qint64) { return deleteGoalInRoles(goal); }},
                            {"一周规划 保存 the goal's plan",
                             [goal](qint64) { return savePlanInWeek(goal, int(goal) * 100 + 1); }}};
             return k;
         }},
        {"编辑目标", -1, seedGoals,
         [](const Ids& ids) {
             const qint64 goal = ids.value("goal1");
             auto* w = Dlogmodmb::open(goal);
             w->SSTab1->setCurrentIndex(0);
             Walked k;
             k.window = w;
             View v = goalView(w, goal);
             k.views = {v};
             k.modify = w->Command1;
             k.refill = [w] {
                 w->SSTab1->setCurrentIndex(1);
                 w->SSTab1->setCurrentIndex(0);
             };
             k.refs = {{"mubiao", "juese", "juese", "id"}};
             k.elsewhere = {{"一周规划 保存 the goal's plan",
                             [goal](qint64) { return savePlanInWeek(goal, int(goal) * 100 + 2); }},
                            {"角色目标 删除 the goal", [goal](qint64) { return deleteGoalInRoles(goal); }},
                            {"角色目标 删除 the goal's role", [goal](qint64) {
                                 return deleteRoleInRoles(Seed::column("mubiao", goal, "juese").toLongLong());
                             }}};
             return k;
         }},
        {"关联知识", -1,
         [](Ids& ids) {
             seedGoals(ids);
             for (int i = 1; i <= 4; ++i) {
                 const qint64 note = Seed::row("fangfa", {{"title", QStringLiteral("K%1").arg(i)},
                                                          {"ltype", QStringLiteral("类%1").arg(i)},
                                                          {"addtime", QStringLiteral("2026-12-0%1").arg(i)}});
                 Seed::row("news2mubiao", {{"newsid", note}, {"mubiaoid", ids.value("goal1")}});
             }
         },
         [](const Ids& ids) {
             const qint64 goal = ids.value("goal1");
             auto* w = Dlogmodmb::open(goal);
             w->SSTab1->setCurrentIndex(3);
             Walked k;
             k.window = w;
             k.list = w->ListView3;
             View v;
             v.table = "fangfa";
             v.held = [w] { return heldId(w->ListView3); };
             v.boxes = {cellBox("知识标题", w->ListView3, 1, "title"),
                        cellBox("知识类别", w->ListView3, 2, "ltype")};
             k.views = {v};
             k.remove = w->Command8;
             k.writes = {"news2mubiao"};
             k.refill = [w] {
                 w->SSTab1->setCurrentIndex(0);
                 w->SSTab1->setCurrentIndex(3);
             };
             return k;
         }},
        {"关联文件", -1,
         [](Ids& ids) {
             seedGoals(ids);
             for (int i = 1; i <= 3; ++i) {
                 const QString path =
                     QDir(ProgramFolder::path()).filePath(QStringLiteral("file%1.txt").arg(i));
                 QFile file(path);
                 file.open(QIODevice::WriteOnly);
                 file.write("x");
                 Seed::row("file2mubiao", {{"fileurl", path}, {"mubiaoid", ids.value("goal1")}});
             }
         },
         [](const Ids& ids) {
             const qint64 goal = ids.value("goal1");
             auto* w = Dlogmodmb::open(goal);
             w->SSTab1->setCurrentIndex(4);
             Walked k;
             k.window = w;
             k.icons = w->ListView4;
             // A link deleted elsewhere still shows until the list is filled again.
             k.iconId = [goal](const QListWidgetItem* item) {
                 const QString path = item->data(Qt::UserRole).toString();
                 if (g_known && g_known->count("file2mubiao")) {
                     for (const auto& [id, row] : g_known->at("file2mubiao"))
                         if (row.value("fileurl").toString() == path &&
                             row.value("mubiaoid").toLongLong() == goal)
                             return id;
                 }
                 return Db::scalar(
                            QStringLiteral("select id from file2mubiao where fileurl = ? and mubiaoid = ?"),
                            {path, goal})
                     .toLongLong();
             };
             View v;
             v.table = "file2mubiao";
             v.held = [w, id = k.iconId] {
                 const QList<QListWidgetItem*> picked = w->ListView4->selectedItems();
                 return picked.isEmpty() ? qint64(0) : id(picked.first());
             };
             Box file;
             file.name = "关联文件";
             file.column = "fileurl";
             file.read = [w] {
                 const QList<QListWidgetItem*> picked = w->ListView4->selectedItems();
                 return picked.isEmpty() ? QString() : picked.first()->data(Qt::UserRole).toString();
             };
             v.boxes = {file};
             k.views = {v, goalView(w, goal)};
             k.remove = w->Command10;
             k.refill = [w] {
                 w->SSTab1->setCurrentIndex(0);
                 w->SSTab1->setCurrentIndex(4);
             };
             return k;
         }},
        {"一周规划", 2, seedGoals,
         [](const Ids&) {
             auto* w = Windows::get<Frmmb>();
             w->SSTab1->setCurrentIndex(0);
             Walked k;
             k.window = w;
             k.list = w->ListView1;
             View v;
             v.table = "mubiao";
             v.held = [w] { return heldId(w->ListView1); };
             // The task list belongs to the highlighted goal as the plan does.
             Box tasks;
             tasks.name = "目标任务";
             tasks.read = [w] { return idsListed(w->ListView2); };
             tasks.expect = [](qint64 held, const Row&) {
                 QList<qint64> ids;
                 for (const PlanTask& t : TaskPlanStore::tasksOfGoal(held))
                     ids << t.id;
                 std::sort(ids.begin(), ids.end());
                 QStringList out;
                 for (qint64 id : ids)
                     out << QString::number(id);
                 return out.join(QLatin1Char(','));
             };
             v.boxes = {textBox("计划", w->RichTextBox1, "content"), tasks};
             k.views = {v};
             k.modify = w->Command3;
             k.refill = [w] {
                 w->SSTab1->setCurrentIndex(1);
                 w->SSTab1->setCurrentIndex(0);
             };
             k.elsewhere = {
                 {"编辑目标 修改 the goal's name",
                  [](qint64 held) { return held && renameGoalInEditor(held, int(held) * 100 + 3); }},
                 {"角色目标 删除 the goal", [](qint64 held) { return held && deleteGoalInRoles(held); }}};
             return k;
         }},
        {"角色目标", 1, seedGoals,
         [](const Ids&) {
             auto* w = Windows::get<Frmjs>();
             w->SSTab1->setCurrentIndex(0);
             Walked k;
             k.window = w;
             k.list = w->ListView1;
             View v;
             v.table = "juese";
             v.held = [w] { return heldId(w->ListView1); };
             // The goals of the role listed (started ones, as the first tab lists them).
             Box goals;
             goals.name = "目标列表";
             goals.read = [w] { return idsListed(w->ListView3); };
             const auto goalsOf = [w](qint64 role) {
                 QStringList ids;
                 QList<qint64> sorted;
                 for (const Goal& g :
                      PlanStore::goals(GoalList::Started, role, w->DTP1->date(), w->DTP2->date()))
                     sorted << g.id;
                 std::sort(sorted.begin(), sorted.end());
                 for (qint64 id : sorted)
                     ids << QString::number(id);
                 return ids.join(QLatin1Char(','));
             };
             goals.expect = [goalsOf](qint64 held, const Row&) { return goalsOf(held); };
             goals.idle = [goalsOf](const QString& t) { return t.isEmpty() || t == goalsOf(0); };
             v.boxes = {goals};
             k.views = {v};
             k.remove = w->Command2;
             k.refill = [w] { w->FillRoles(); };
             return k;
         }},
        {"自测题目", -1,
         [](Ids&) {
             for (int i = 1; i <= 4; ++i)
                 Seed::row("ceping", {{"title", QStringLiteral("q%1").arg(i)},
                                      {"ltype", i % 2 ? QStringLiteral("自定") : QStringLiteral("性格")},
                                      {"content", QStringLiteral("c%1").arg(i)},
                                      {"lingfen", QStringLiteral("l%1").arg(i)},
                                      {"yifen", QStringLiteral("y%1").arg(i)},
                                      {"sanfen", QStringLiteral("s%1").arg(i)}});
         },
         [](const Ids&) {
             auto* w = Windows::get<FrmAddCeshi>();
             w->show();
             Walked k;
             k.window = w;
             k.list = w->ListView1;
             View v;
             v.table = "ceping";
             v.held = [w] { return heldId(w->ListView1); };
             v.boxes = {lineBox("题目", w->Text1, "title"),
                        choiceBox("类型", w->Combo1, "ltype", [w] { return itemsOf(w->Combo1); }),
                        textBox("内容", w->RichTextBox1, "content"),
                        lineBox("零分", w->Text2, "lingfen"),
                        lineBox("一分", w->Text3, "yifen"),
                        lineBox("三分", w->Text4, "sanfen")};
             // Holding no item the boxes keep their text; 修改 does nothing.
             for (Box& b : v.boxes)
                 b.keeps = true;
             k.views = {v};
             k.add = w->Command1, k.modify = w->Command2, k.remove = w->Command3;
             k.refill = [w] { w->Fillceshi(); };
             return k;
         }},
        {"帐户类别", -1,
         [](Ids&) {
             for (int i = 1; i <= 4; ++i)
                 Seed::row("zhanghaotype", {{"typename", QStringLiteral("t%1").arg(i)}});
         },
         [](const Ids&) {
             auto* w = new Dlogzhlb;
             w->setAttribute(Qt::WA_DeleteOnClose);
             w->show();
             Walked k;
             k.window = w;
             k.list = w->ListView1;
             View v;
             v.table = "zhanghaotype";
             v.held = [w] { return heldId(w->ListView1); };
             v.boxes = {lineBox("帐户类别", w->Text1, "typename")};
             v.boxes[0].form = true;
             k.views = {v};
             k.add = w->Command1, k.modify = w->Command2, k.remove = w->Command3;
             return k;
         }},
        {"支出类别", -1,
         [](Ids&) {
             for (int i = 1; i <= 4; ++i)
                 Seed::row("shouzhitype",
                           {{"typename", QStringLiteral("k%1").arg(i)}, {"shouzhi", Finance::Expense}});
         },
         [](const Ids&) {
             auto* w = new Dlogszlb(Finance::Expense);
             w->setAttribute(Qt::WA_DeleteOnClose);
             w->show();
             Walked k;
             k.window = w;
             k.list = w->ListView1;
             View v;
             v.table = "shouzhitype";
             v.held = [w] { return heldId(w->ListView1); };
             v.boxes = {lineBox("类别", w->Text1, "typename")};
             v.boxes[0].form = true;
             k.views = {v};
             k.add = w->Command1, k.modify = w->Command2, k.remove = w->Command3;
             return k;
         }},
        {"关系类别", -1,
         [](Ids&) {
             for (int i = 1; i <= 4; ++i)
                 Seed::row("gxlb", {{"gxlb", QStringLiteral("x%1").arg(i)}});
         },
         [](const Ids&) {
             auto* w = new Dlogaddgxlb;
             w->setAttribute(Qt::WA_DeleteOnClose);
             w->show();
             Walked k;
             k.window = w;
             k.list = w->ListView1;
             View v;
             v.table = "gxlb";
             v.held = [w] { return heldId(w->ListView1); };
             v.boxes = {lineBox("关系类别", w->Text1, "gxlb")};
             v.boxes[0].form = true;
             k.views = {v};
             k.add = w->Command1, k.modify = w->Command2, k.remove = w->Command3;
             return k;
         }},
        {"每日日志向导", -1,
         [](Ids&) {
             Db::exec(QStringLiteral("delete from tiwen"));
             for (int i = 1; i <= 4; ++i)
                 JournalStore::addHeading(QStringLiteral("h%1").arg(i));
         },
         [](const Ids&) {
             auto* w = new DlogJRZ;
             w->show();
             Walked k;
             k.window = w;
             k.list = w->ListView1;
             View v;
             v.table = "tiwen";
             v.held = [w] { return heldId(w->ListView1); };
             // The title box is also where a new heading is typed, and a rename empties it.
             Box title = lineBox("标题", w->Text1, "title");
             title.form = title.loose = true;
             title.seenAs = [w] {
                 const QTreeWidgetItem* row = ReportRows::selected(w->ListView1);
                 return row ? row->text(1) : QString();
             };
             // The paragraph lives with its heading in the list while the wizard is open.
             Box paragraph = textBox("段落", w->RichTextBox1, QString());
             paragraph.other = nullptr;
             paragraph.expect = [w](qint64 held, const Row&) {
                 const QTreeWidgetItem* row = ReportRows::rowOf(w->ListView1, held);
                 return row ? row->text(2) : QStringLiteral("<heading not listed>");
             };
             v.boxes = {title, paragraph};
             k.views = {v};
             k.add = w->Command2, k.modify = w->Command3, k.remove = w->Command4;
             k.refill = [w] { w->FillHeadings(); };
             k.addHoldsNew = true;
             return k;
         }},
        {"知识管理", 6,
         [](Ids&) {
             Db::exec(QStringLiteral("delete from fangfa"));
             Db::exec(QStringLiteral("delete from fftype"));
             for (int i = 1; i <= 4; ++i) {
                 Seed::row("fftype", {{"fftype", QStringLiteral("C%1").arg(i)}});
                 Seed::row("fangfa", {{"title", QStringLiteral("N%1").arg(i)},
                                      {"ltype", QStringLiteral("C%1").arg(i)},
                                      {"addtime", QStringLiteral("2026-12-0%1").arg(i)}});
             }
         },
         [](const Ids&) {
             auto* w = Windows::get<Frmff>();
             Walked k;
             k.window = w;
             k.list = w->ListView1;
             View v;
             v.table = "fftype";
             v.held = [w] { return heldId(w->ListView1); };
             Box notes;
             notes.name = "知识列表";
             notes.read = [w] { return idsListed(w->ListView2); };
             notes.expect = [](qint64, const Row& row) {
                 return idsOf(QStringLiteral("select id from fangfa where ltype = ?"), {row.value("fftype")});
             };
             v.boxes = {notes};
             k.views = {v};
             k.refill = [w] { w->FillCategories(); };
             return k;
         }},
        {"预算", -1,
         [](Ids&) {
             for (int i = 1; i <= 30; ++i) {
                 const QString name = QStringLiteral("b%1").arg(i);
                 BudgetStore::setBudget(
                     2026, 12, Seed::row("shouzhitype", {{"typename", name}, {"shouzhi", Finance::Income}}),
                     1000 * i + 11);
             }
         },
         [](const Ids&) {
             auto* w = new DlogAddYS;
             w->setAttribute(Qt::WA_DeleteOnClose);
             w->show();
             Walked k;
             k.window = w;
             k.list = w->ListView1;
             View v;
             v.table = "shouzhitype";
             v.held = [w] { return heldId(w->ListView1); };
             Box current;
             current.name = "当前项";
             current.read = [w] { return w->Label2->text(); };
             current.expect = [](qint64, const Row& row) {
                 return QStringLiteral("当前项：") + row.value("typename").toString();
             };
             current.idle = [](const QString& t) { return t == QStringLiteral("当前更新：未选择"); };
             Box budget;
             budget.name = "本月预算";
             budget.read = [w] {
                 const QTreeWidgetItem* row = ReportRows::rowOf(w->ListView1, heldId(w->ListView1));
                 return row ? row->text(4) : QString();
             };
             budget.expect = [w](qint64, const Row& row) {
                 return Money::text(
                     BudgetStore::monthBudget(w->ShowYear, w->ShowMonth, row.value("typename").toString()));
             };
             budget.idle = [](const QString&) { return true; };
             // The value box belongs to no category: what is typed stays while the highlight moves.
             Box value = amountBox("数值", w->Text1, QString());
             value.other = nullptr;
             value.expect = [w](qint64, const Row&) { return w->Text1->text(); };
             value.idle = [](const QString&) { return true; };
             v.boxes = {current, budget, value};
             k.views = {v};
             k.modify = w->Command1;
             k.writes = {"yusuan"};
             k.refs = {{"yusuan", "y_type", "shouzhitype", "typename"}};
             k.walksView = true;
             k.follows = {"shouzhitype"};
             k.listed = [] { return idsIn(FinanceStore::categories(Finance::Income)); };
             const std::shared_ptr<OtherProgram> other = otherProgram();
             k.others = {{"adds 销售收入",
                          [other](qint64) {
                              other->exec(
                                  QStringLiteral("insert into shouzhitype (shouzhi, typename) values (?, ?)"),
                                  {int(Finance::Income), QStringLiteral("销售收入%1").arg(typedSerial())});
                              return true;
                          }},
                         otherPostsMoney()};
             k.refill = [w] {
                 if (w->ShowMonth == 12)
                     click(w->Command3);
                 else
                     click(w->Command2);
             };
             k.elsewhere = {{"收支类别 删除 the category", [](qint64 held) {
                                 if (!held)
                                     return false;
                                 auto* d = new Dlogszlb(Finance::Income);
                                 return deleteInManager(
                                     d, d->ListView1, d->Command3,
                                     Seed::column("shouzhitype", held, "typename").toString());
                             }}};
             return k;
         }},
        {"人际关系", 5,
         [](Ids&) {
             for (int i = 1; i <= 2; ++i)
                 Seed::row("gxlb", {{"gxlb", QStringLiteral("圈%1").arg(i)}});
             const QStringList groups =
                 valuesOf(QStringLiteral("select id from gxlb order by id desc limit 2"));
             for (int i = 1; i <= 30; ++i)
                 Seed::row("renji",
                           {{"name", QStringLiteral("p%1").arg(i)},
                            {"title", QStringLiteral("t%1").arg(i)},
                            {"sex", i % 2},
                            {"tel", QStringLiteral("tel%1").arg(i)},
                            {"mob", QStringLiteral("mob%1").arg(i)},
                            {"\"add\"", QStringLiteral("add%1").arg(i)},
                            {"zip", QStringLiteral("zip%1").arg(i)},
                            {"email", QStringLiteral("e%1@x").arg(i)},
                            {"msn", QStringLiteral("msn%1").arg(i)},
                            {"birthday", QStringLiteral("1990-01-%1").arg(i, 2, 10, QLatin1Char('0'))},
                            {"nongli", lunarDay(i)},
                            {"leibie", groups.value(i % 2).toLongLong()}});
         },
         [](const Ids&) {
             auto* w = Windows::get<Frmrj>();
             Walked k;
             k.window = w;
             k.list = w->ListView1;
             View v;
             v.table = "renji";
             v.held = [w] { return heldId(w->ListView1); };
             Box sex;
             sex.name = "性别";
             sex.column = "sex";
             sex.read = [w] {
                 return w->Option1->isChecked()   ? QStringLiteral("0")
                        : w->Option2->isChecked() ? QStringLiteral("1")
                                                  : QString();
             };
             Box birthday = lineBox("生日", w->Text11, "birthday");
             birthday.type = [w](int n) {
                 w->Text11->setText(QStringLiteral("1980-02-%1").arg(1 + n % 28, 2, 10, QLatin1Char('0')));
             };
             birthday.other = [](int n, const Row&) {
                 return QVariant(QStringLiteral("1970-03-%1").arg(1 + n % 28, 2, 10, QLatin1Char('0')));
             };
             Box lunar = lineBox("农历", w->Text12, "nongli");
             lunar.type = [w](int n) { w->Text12->setText(lunarDay(n)); };
             lunar.other = [](int n, const Row&) { return QVariant(lunarDay(n + 7)); };
             Box group = idChoiceBox("类别", w->Combo3, "leibie", "gxlb", "gxlb", QStringLiteral("未选择"),
                                     QString());
             group.idle = [](const QString&) { return true; };
             v.boxes = {lineBox("称呼", w->Text7, "title"),
                        lineBox("姓名", w->Text2, "name"),
                        sex,
                        lineBox("电话", w->Text3, "tel"),
                        lineBox("手机", w->Text4, "mob"),
                        lineBox("地址", w->Text5, "add"),
                        lineBox("邮编", w->Text6, "zip"),
                        lineBox("邮件", w->Text8, "email"),
                        lineBox("MSN", w->Text9, "msn"),
                        birthday,
                        lunar,
                        group};
             for (Box& b : v.boxes)
                 b.form = true; // the panel takes typing with no contact shown; 修改资料 then does nothing
             k.views = {v};
             k.modify = w->Command11;
             k.remove = w->Command3;
             k.refill = [w] { w->RjList(); };
             k.refs = {{"renji", "leibie", "gxlb", "id"}};
             k.walksView = true;
             k.follows = {"renji"};
             // What the list shows: every contact, a category's (the filter), or a search's.
             struct Shown
             {
                 std::optional<qint64> category;
                 std::optional<std::pair<ContactField, QString>> search;
             };
             const auto shown = std::make_shared<Shown>();
             k.listed = [shown] {
                 if (shown->search)
                     return idsIn(ContactStore::searchContacts(shown->search->first, shown->search->second));
                 if (shown->category && *shown->category)
                     return idsIn(ContactStore::contactsOfCategory(*shown->category));
                 return idsOf(QStringLiteral("select id from renji"), {});
             };
             k.refill = [w, shown] {
                 w->RjList();
                 *shown = Shown{};
             };
             k.chosen = {chosenBox("类别筛选", w->Combo1), chosenBox("搜索项", w->Combo2),
                         chosenBox("关键字", w->Text1)};
             k.chooses = {{"类别筛选 picked",
                           [w, shown](qint64) {
                               if (w->Combo1->count() < 2)
                                   return false;
                               pick(w->Combo1, typedSerial() % w->Combo1->count());
                               *shown = Shown{w->Combo1->currentData().toLongLong(), std::nullopt};
                               return true;
                           }},
                          {"关键字 typed, 搜索",
                           [w, shown](qint64) {
                               static const QStringList words{"p", "t1", "1", "mob2"};
                               const int n = typedSerial();
                               pick(w->Combo2, n % 2 ? 0 : 3);
                               typeText(w->Text1, words[n % words.size()]);
                               click(w->Command1);
                               *shown = Shown{std::nullopt, std::make_pair(static_cast<ContactField>(qMax(
                                                                               0, w->Combo2->currentIndex())),
                                                                           w->Text1->text())};
                               return true;
                           }},
                          {"关键字 typed, not searched", [w](qint64) {
                               typeText(w->Text1, QStringLiteral("p%1").arg(typedSerial()));
                               return true;
                           }}};
             const std::shared_ptr<OtherProgram> other = otherProgram();
             k.others = {otherPostsMoney(),
                         {"adds a contact",
                          [other](qint64) {
                              const int n = typedSerial();
                              other->exec(
                                  QStringLiteral("insert into renji (name, title, sex, leibie) values "
                                                 "(?, ?, 0, (select max(id) from gxlb))"),
                                  {QStringLiteral("p另%1").arg(n), QStringLiteral("t另%1").arg(n)});
                              return true;
                          }},
                         {"adds a relation category", [other](qint64) {
                              other->exec(QStringLiteral("insert into gxlb (gxlb) values (?)"),
                                          {QStringLiteral("圈另%1").arg(typedSerial())});
                              return true;
                          }}};
             k.elsewhere = {{"关系类别 删除 the contact's category", [](qint64 held) {
                                 const QVariant group =
                                     held ? Seed::column("renji", held, "leibie") : QVariant();
                                 const QString name =
                                     Seed::column("gxlb", group.toLongLong(), "gxlb").toString();
                                 if (name.isEmpty())
                                     return false;
                                 auto* d = new Dlogaddgxlb;
                                 return deleteInManager(d, d->ListView1, d->Command3, name);
                             }}};
             return k;
         }},
        {"任务备忘", -1,
         [](Ids& ids) {
             const qint64 task = Seed::row("renwu", {{"title", "T"}, {"content", "task text"}, {"grop", 5}});
             ids.insert("task", task);
             for (int i = 1; i <= 4; ++i)
                 MemoStore::addMemo(task, QStringLiteral("m%1").arg(i));
         },
         [](const Ids& ids) {
             const qint64 task = ids.value("task");
             auto* w = Dlogmodrw::open(task);
             w->SSTab1->setCurrentIndex(2);
             Walked k;
             k.window = w;
             k.list = w->ListView1;
             View memo;
             memo.table = "rerenwu";
             memo.held = [w] { return heldId(w->ListView1); };
             memo.boxes = {textBox("备忘", w->RichTextBox2, "content")};
             memo.boxes[0].form = true;
             memo.ownerTable = "renwu";
             memo.owner = [task] { return task; };
             View shown;
             shown.table = "renwu";
             shown.held = [task] { return task; };
             shown.boxes = {lineBox("任务名称", w->Text1, "title"),
                            textBox("任务描述", w->RichTextBox1, "content")};
             k.views = {memo, shown};
             k.add = w->Command5, k.modify = w->Command6, k.remove = w->Command7;
             k.refill = [w] { w->timingMemo().FillMemoList(); };
             k.refs = {{"rerenwu", "renwuid", "renwu", "id"}};
             k.elsewhere = {{"编辑任务 on the task: the memo typed, 修改",
                             [task](qint64 held) { return editMemoInSecondDialog(task, held); }},
                            {"编辑任务 on the task: 任务名称 typed, 修改任务",
                             [task](qint64) { return editInSecondDialog(task, true); }}};
             return k;
         }},
        {"晨间日志", -1,
         [](Ids&) {
             Db::exec(QStringLiteral("delete from tiwen"));
             for (int i = 1; i <= 4; ++i)
                 JournalStore::addGuide(QStringLiteral("q%1").arg(i), QStringLiteral("how%1").arg(i));
         },
         [](const Ids&) {
             auto* w = FrmToday::showDefault();
             Walked k;
             k.window = w;
             k.list = w->ListView1;
             View v;
             v.table = "tiwen";
             v.held = [w] { return heldId(w->ListView1); };
             Box question;
             question.name = "引导问题";
             question.read = [w] { return w->RichTextBox1->toPlainText(); };
             question.expect = [](qint64, const Row& row) {
                 return QStringLiteral("·") + row.value("title").toString() + QStringLiteral("\n    ") +
                        row.value("content").toString();
             };
             Box answer;
             answer.name = "回答";
             answer.read = [w] { return w->RichTextBox2->toPlainText(); };
             answer.expect = [](qint64 held, const Row&) {
                 for (const Guide& g : JournalStore::guides(QDate(2026, 12, 13)))
                     if (g.id == held)
                         return g.answer;
                 return QString();
             };
             v.boxes = {question, answer};
             k.views = {v};
             k.remove = w->Command3;
             k.refill = [w] { w->FillLv1(); };
             return k;
         }},
        {"修改任务 (首页)", 0, seedTasks, taskDialogFromHome},
        {"修改任务 (任务管理)", 3, seedTasks, taskDialogFromTaskList},
        {"添加任务", 0, seedTasks, addTaskDialog},
        {"GTD任务管理向导", 3, seedInbox, gtdWizard},
        {"修改知识", 6, seedNotes, noteDialog},
        {"编辑导图", 6, seedNotes, treeEditor},
        {"修改人际关系信息", 5, seedContactItems, contactItemDialog},
        {"修改商品", -1, seedStock, goodsDialog},
        {"修改销售单", -1, seedStock,
         [](const Ids& ids) {
             return tradeDialog<Frmxs, Dlgxgxsd>(ids, "spxs", "sale", &MDIForm1::xsgl, true);
         }},
        {"修改采购单", -1, seedStock,
         [](const Ids& ids) {
             return tradeDialog<Frmcg, dlgxgcgd>(ids, "spcg", "purchase", &MDIForm1::cggl, false);
         }},
        {"软件图文使用教程", -1, [](Ids&) {},
         [](const Ids&) {
             auto* w = Windows::get<FrmAD>();
             w->show();
             Walked k;
             k.window = w;
             k.list = w->ListView1;
             View v;
             v.held = [w] { return heldId(w->ListView1); };
             Box topic;
             topic.name = "图文";
             topic.read = [w] { return QString::number(w->shownTopic()); };
             topic.expect = [](qint64 held, const Row&) { return QString::number(held); };
             // Letting go of a topic leaves its picture on screen: there is nothing to act on.
             topic.idle = [](const QString&) { return true; };
             v.boxes = {topic};
             k.views = {v};
             return k;
         }},
    };
    return all;
}

// ---- The walk ----------------------------------------------------------------------------------------

enum Action {
    Click,
    EmptyClick,
    CtrlClick,
    Up,
    Down,
    Add,
    Remove,
    Modify,
    DoubleAdd,
    DoubleRemove,
    Refill,
    OtherChange,  // the other program changes a field of the held record
    OtherDelete,  // the other program deletes the held record (or another listed one)
    OtherParent,  // the other program deletes the record's parent
    ElsewhereAct, // another window of this program changes or deletes the record or its parent
    ModuleSwitch, // another module of the main frame and back
    Retype,       // a box gets back a value it showed before (after a refused save: the old one), 修改
    Move,         // another button that saves the held record (a wizard's moves)
    Close,        // the window's close box; the user opens it again
    Scroll,       // the wheel on the list
    Choose,       // a filter set, a search run, an entry picked
    TypeOnly,     // the user types into a few boxes and clicks nothing
    RollOver,     // the clock passes midnight and the program turns to the new day
    Count
};
const int weights[Count] = {4, 1, 1, 1, 1, 2, 2, 4, 1, 1, 1, 2, 1, 1, 2, 1, 3, 2, 1, 2, 2, 1, 1};

bool isOther(Action a)
{
    return a == OtherChange || a == OtherDelete || a == OtherParent;
}

// Steps after which whatever refills is a refill the user did not ask for.
bool unasked(Action a)
{
    return isOther(a) || a == ElsewhereAct || a == RollOver;
}

bool byUser(Action a)
{
    return !unasked(a);
}

// The steps that write the held record from the boxes.
bool modifies(Action a)
{
    return a == Modify || a == Retype;
}

// What a window says when a save found its record or a parent gone.
bool saysGone(const QStringList& said)
{
    static const QRegularExpression gone(QStringLiteral("不存在|被删除"));
    for (const QString& text : said) {
        if (gone.match(text).hasMatch())
            return true;
    }
    return false;
}

// The one refusal of a save whose typed field was changed elsewhere since it was shown (an
// account's balance says what it is now).
bool saysRefused(const QStringList& said)
{
    static const QRegularExpression refused(
        QStringLiteral("^(该.+在显示之后已经被修改|帐户的余额在显示之后已经变动，现为.+)"
                       "，这次修改没有保存，请核对后再修改！$"));
    for (const QString& text : said) {
        if (refused.match(text).hasMatch())
            return true;
    }
    return false;
}

class Walker
{
public:
    Walker(const Entry& entry, quint32 seed, quint32 base, ShellHarness& h)
        : m_entry(entry), m_random(seed), m_seed(seed), m_base(base), m_h(h),
          m_other(h.fixture.file(QStringLiteral("mylive.jxq")))
    {
    }

    // Empty when every step held; else the seed, the steps and what broke.
    QString run()
    {
        g_known = &m_known;
        m_entry.seed(m_ids);
        OtherWrites::check(); // where the file stands: the program's own writes are no news
        if (m_entry.page >= 0) {
            m_frame = MDIfrm::open();
            ShellHarness::settle();
            navigate(m_entry.page);
        }
        m_w = m_entry.open(m_ids);
        adopt(true);
        if (m_w.rollsOver)
            ReminderService::instance().rebuild(); // the day the program runs on
        for (const View& v : m_w.views) {
            m_tables.insert(v.table);
            m_tables.insert(v.ownerTable);
            for (const Ref& r : v.parents)
                m_tables.insert(r.target);
        }
        for (const QString& t : m_w.writes)
            m_tables.insert(t);
        for (const Ref& r : m_w.refs)
            m_tables.insert(r.target);
        m_tables.erase(QString());
        if (m_w.invariant)
            m_invariant = m_w.invariant();
        for (const QString& t : m_tables)
            m_known[t] = rowsOf(t);
        if (!m_w.window)
            return failure(QStringLiteral("the window did not open"));
        if (const QString broken = check(Refill, capture(), false); !broken.isEmpty())
            return failure(QStringLiteral("as opened: ") + broken);

        // False when the walk ends at a fault the entry does not know.
        QString stop;
        const auto met = [this, &stop](const QString& broken) {
            if (broken.isEmpty())
                return true;
            const QString fault = knownFault(broken);
            if (fault.isEmpty()) {
                stop = failure(broken);
                return false;
            }
            if (!m_faults.contains(fault))
                m_faults << fault;
            if (m_firstKnown.isEmpty())
                m_firstKnown = failure(broken);
            return true;
        };
        int steps = 0;
        for (int tries = 0; steps < 40 && tries < 400; ++tries) {
            const Action action = pick();
            // The user's next step comes when the program is idle again, as between real input:
            // what the events handled start (zero timers) runs too.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            const Before before = capture();
            m_stepMessages = before.messages;
            m_typedNow = QList<Typed>(m_w.views.size());
            m_atClick = QList<Typed>(m_w.views.size());
            QString said;
            const int outcome = perform(action, said);
            if (outcome == Skipped)
                continue;
            ++steps;
            m_steps << said;
            if (m_trace) // a crash prints nothing else
                std::fprintf(stderr, "walk %s seed %u step %d: %s\n", m_entry.name, m_seed, steps,
                             qPrintable(said));
            if (outcome == Missed)
                return failure(QStringLiteral("the click missed its row"));
            const bool closed = windowClosed();
            if (!met(check(action, before, closed)))
                return stop;
            if (!closed)
                continue;
            // The user opens the dialog again (on another record when its own is gone).
            ShellHarness::settle();
            m_w = m_entry.open(m_ids);
            adopt(true);
            if (!m_w.window) {
                m_steps << QStringLiteral("(nothing left to open)");
                break;
            }
            m_steps << QStringLiteral("opened again");
            const QString broken = check(Refill, capture(), false);
            if (!met(broken.isEmpty() ? broken : QStringLiteral("opened again: ") + broken))
                return stop;
        }
        return {};
    }

    // The known faults met, with the first as the walk met it; empty when none.
    QString knownFaults() const
    {
        return m_faults.isEmpty() ? QString()
                                  : QStringLiteral("known faults: %1\nfirst met at %2")
                                        .arg(m_faults.join(QStringLiteral("; ")), m_firstKnown);
    }

private:
    enum { Done, Skipped, Missed };

    struct State
    {
        qint64 held = 0;
        Typed typed; // what the user typed since this record was held (or, holding none, for a new one)
        Typed shown; // what each box not typed into showed last: the window's own filling
        QMap<int, QStringList> earlier; // what each box showed before that, of this record
        QSet<int> refilled;             // boxes the window filled again over what the user typed
        // Boxes typed back to what the window filled them with: untouched again, they may go on
        // showing it, moved elsewhere since or not, until the window fills them afresh.
        Typed typedBack;
    };
    struct Before
    {
        std::map<QString, Rows> rows;
        int messages = 0;
        QList<qint64> held;
        qint64 highlighted = 0;
        Typed shown;          // of the list's record
        bool unsaved = false; // the user typed something no save took yet
        QStringList chosen;   // what each of Walked::chosen read
        int scroll = 0;       // the list's vertical scroll
        QList<Typed> typed;   // what the user typed, by view, that no save took
    };

    QString knownFault(const QString& broken) const
    {
        for (const Known& k : m_w.known) {
            if (QRegularExpression(k.pattern).match(broken).hasMatch())
                return k.fault;
        }
        return {};
    }

    QString failure(const QString& broken) const
    {
        QStringList said;
        const auto& shown = m_h.fixture.messages().shown;
        for (int i = m_stepMessages; i < shown.size(); ++i)
            said << shown[i].text;
        return QStringLiteral("seed %1 (QUORVEL_WALK_SEED=%2), steps: %3\n%4\n(the last step's messages: %5)")
            .arg(m_seed)
            .arg(m_base)
            .arg(m_steps.join(QStringLiteral(", ")), broken, describeAll(said));
    }

    int weight(int a) const { return a >= Scroll && !m_w.walksView ? 0 : weights[a]; }

    Action pick()
    {
        int total = 0;
        for (int a = 0; a < Count; ++a)
            total += weight(a);
        int r = m_random.bounded(total);
        for (int a = 0; a < Count; ++a) {
            if (r < weight(a))
                return Action(a);
            r -= weight(a);
        }
        return Click;
    }

    // Runs another window's step; notes whether it told the program anything: a step refused (a note
    // with no text) changes nothing, and a list then need not show what the other program wrote
    // unannounced.
    bool actElsewhere(const Elsewhere& e, qint64 held)
    {
        int told = 0;
        const auto tell = [&told] { ++told; };
        const QList<QMetaObject::Connection> listening{
            QObject::connect(&hub(), &RefreshHub::tasksChanged, tell),
            QObject::connect(&hub(), &RefreshHub::categoriesChanged, tell),
            QObject::connect(&hub(), &RefreshHub::goalsChanged, tell),
            QObject::connect(&hub(), &RefreshHub::rolesChanged, tell),
            QObject::connect(&hub(), &RefreshHub::notesChanged, tell),
            QObject::connect(&hub(), &RefreshHub::journalChanged, tell),
            QObject::connect(&hub(), &RefreshHub::contactsChanged, tell),
            QObject::connect(&hub(), &RefreshHub::moneyChanged, tell),
            QObject::connect(&hub(), &RefreshHub::financeChanged, tell),
            QObject::connect(&hub(), &RefreshHub::stockChanged, tell)};
        const bool acted = e.act(held);
        for (const auto& c : listening)
            QObject::disconnect(c);
        if (acted)
            m_elsewhereTold = told > 0;
        return acted;
    }

    Before capture() const
    {
        Before b;
        for (const QString& t : m_tables)
            b.rows[t] = rowsOf(t);
        b.messages = m_h.fixture.messages().shown.size();
        for (const View& v : m_w.views)
            b.held << v.held();
        b.highlighted = highlighted();
        if (!m_state.isEmpty())
            b.shown = m_state[0].shown;
        for (const State& s : m_state) {
            b.unsaved = b.unsaved || !s.typed.isEmpty();
            b.typed << s.typed;
        }
        for (const Chosen& c : m_w.chosen)
            b.chosen << c.read();
        if (view())
            b.scroll = view()->verticalScrollBar()->value();
        return b;
    }

    // Each box not typed into shows what the window filled it with.
    void noteShown(int i)
    {
        State& s = m_state[i];
        const View& v = m_w.views[i];
        for (int j = 0; j < v.boxes.size(); ++j) {
            if (s.typed.contains(j))
                continue;
            QString now = v.boxes[j].read();
            if (now.isEmpty() && v.boxes[j].seenAs)
                now = v.boxes[j].seenAs();
            if (s.shown.contains(j) && s.shown[j] != now)
                s.earlier[j] << s.shown[j];
            s.shown[j] = now;
        }
    }

    // ---- The list ----------------------------------------------------------------------------------

    int rowCount() const
    {
        return m_w.list ? m_w.list->topLevelItemCount() : m_w.icons ? m_w.icons->count() : 0;
    }

    qint64 highlighted() const
    {
        if (m_w.list)
            return ReportRows::selectedId(m_w.list);
        if (m_w.icons) {
            const QList<QListWidgetItem*> picked = m_w.icons->selectedItems();
            return picked.isEmpty() ? 0 : m_w.iconId(picked.first());
        }
        return 0;
    }

    qint64 idAt(int i) const
    {
        return m_w.list ? ReportRows::id(m_w.list->topLevelItem(i)) : m_w.iconId(m_w.icons->item(i));
    }

    void clickAt(int i, Qt::KeyboardModifiers modifiers)
    {
        if (m_w.list) {
            ListInput::click(m_w.list, m_w.list->topLevelItem(i), modifiers);
            return;
        }
        QListWidgetItem* item = m_w.icons->item(i);
        m_w.icons->scrollToItem(item);
        QTest::mouseClick(m_w.icons->viewport(), Qt::LeftButton, modifiers,
                          m_w.icons->visualItemRect(item).center());
    }

    QAbstractItemView* view() const
    {
        return m_w.list ? static_cast<QAbstractItemView*>(m_w.list) : m_w.icons;
    }

    // ---- Steps ---------------------------------------------------------------------------------------

    // Types into the boxes of the list's record: all of them, or a random few.
    void typeInto(bool all)
    {
        if (m_w.views.isEmpty())
            return;
        const View& v = m_w.views[0];
        QList<int> typable;
        for (int i = 0; i < v.boxes.size(); ++i) {
            if (v.boxes[i].type)
                typable << i;
        }
        // A box whose stored value moved since it was shown is typed into more often: that save
        // must be refused.
        const qint64 held = v.held();
        const Row storedNow = held && !v.table.isEmpty() && !m_state.isEmpty() && m_state[0].held == held
                                  ? storedRow(v.table, held)
                                  : Row();
        QList<int> chosen;
        for (int i : typable) {
            const bool moved = !storedNow.isEmpty() && !v.boxes[i].column.isEmpty() &&
                               m_state[0].shown.contains(i) &&
                               !v.boxes[i].fits(held, storedNow).contains(m_state[0].shown[i]);
            if (all || m_random.bounded(moved ? 4 : 2) != 0)
                chosen << i;
        }
        if (chosen.isEmpty() && !typable.isEmpty())
            chosen << typable[m_random.bounded(typable.size())];
        ++m_typed;
        for (int i : chosen)
            typeOne([&] { v.boxes[i].type(m_typed); });
        // At least one stored field changes, so that a save has something to write.
        bool stored = false;
        for (auto it = m_typedNow[0].begin(); it != m_typedNow[0].end(); ++it)
            stored = stored || !v.boxes[it.key()].column.isEmpty();
        for (int k = 0; !stored && k < typable.size(); ++k) {
            const int i = typable[(k + m_typed) % typable.size()];
            const QString was = v.boxes[i].read();
            if (v.boxes[i].column.isEmpty() || m_typedNow[0].contains(i))
                continue;
            typeOne([&] { v.boxes[i].type(m_typed); });
            stored = v.boxes[i].read() != was;
        }
        for (int i = 0; i < v.boxes.size(); ++i)
            m_atClick[0][i] = v.boxes[i].read();
    }

    // The user types into a box of the list's record; a rule of the window may change other boxes
    // with it, and each box changed counts as typed.
    void typeOne(const std::function<void()>& type)
    {
        const View& v = m_w.views[0];
        QStringList was;
        for (const Box& b : v.boxes)
            was << b.read();
        type();
        for (int j = 0; j < v.boxes.size(); ++j) {
            if (v.boxes[j].read() != was[j])
                m_typedNow[0][j] = v.boxes[j].read();
        }
    }

    // A box the window filled again gets a value it showed before: after a refused save, the one
    // shown before the refusal, which the save must now write.
    bool typeBack()
    {
        if (m_w.views.isEmpty() || m_state.isEmpty() || !m_w.views[0].held())
            return false;
        const View& v = m_w.views[0];
        const State& s = m_state[0];
        QList<int> candidates, refilled;
        for (int j = 0; j < v.boxes.size(); ++j) {
            const Box& b = v.boxes[j];
            if (!b.put || b.column.isEmpty() || !s.earlier.contains(j) || s.earlier[j].last() == b.read() ||
                (b.takes && !b.takes(s.earlier[j].last())))
                continue;
            candidates << j;
            if (s.refilled.contains(j))
                refilled << j;
        }
        const QList<int>& from = refilled.isEmpty() ? candidates : refilled;
        if (from.isEmpty())
            return false;
        const int j = from[m_random.bounded(from.size())];
        const QString value = s.earlier[j].last();
        typeOne([&] { v.boxes[j].put(value); });
        for (int i = 0; i < v.boxes.size(); ++i)
            m_atClick[0][i] = v.boxes[i].read();
        return m_typedNow[0].contains(j);
    }

    QString typedNames() const
    {
        QStringList names;
        for (auto it = m_typedNow[0].begin(); it != m_typedNow[0].end(); ++it)
            names << m_w.views[0].boxes[it.key()].name + QStringLiteral("=") + it.value();
        return names.join(QLatin1Char(' '));
    }

    // What the user typed and no save took, box by box.
    QString unsavedNames() const
    {
        QStringList names;
        for (int i = 0; i < m_state.size(); ++i)
            for (auto it = m_state[i].typed.begin(); it != m_state[i].typed.end(); ++it)
                names << m_w.views[i].boxes[it.key()].name + QStringLiteral("=") + it.value();
        return names.isEmpty() ? QStringLiteral("nothing typed") : names.join(QLatin1Char(' '));
    }

    void navigate(int page)
    {
        QTest::mouseClick(m_frame->Image1[page], Qt::LeftButton);
        ShellHarness::settle();
    }

    int perform(Action action, QString& said)
    {
        static const char* const names[Count] = {"click row",
                                                 "click empty space",
                                                 "Ctrl+click",
                                                 "Up",
                                                 "Down",
                                                 "add",
                                                 "delete",
                                                 "modify",
                                                 "double-click add",
                                                 "double-click delete",
                                                 "refill",
                                                 "other program",
                                                 "other program",
                                                 "other program",
                                                 "another window",
                                                 "module switch",
                                                 "type back",
                                                 "move",
                                                 "close",
                                                 "wheel",
                                                 "choose",
                                                 "type",
                                                 "midnight"};
        said = QString::fromUtf8(names[action]);
        const int rows = rowCount();
        QAbstractButton* button = nullptr;
        switch (action) {
        case Click:
        case CtrlClick: {
            if (rows == 0)
                return Skipped;
            int i = m_random.bounded(rows);
            if (action == CtrlClick) {
                const qint64 selected = highlighted();
                if (selected == 0)
                    return Skipped;
                for (i = 0; i < rows && idAt(i) != selected; ++i) {
                }
                if (i == rows)
                    return Skipped;
            }
            const qint64 id = idAt(i);
            said += QLatin1Char(' ') + QString::number(id);
            clickAt(i, action == CtrlClick ? Qt::ControlModifier : Qt::NoModifier);
            // A click reaches the row: the walk would prove nothing otherwise.
            const bool goneElsewhere = !m_w.views.isEmpty() && m_gone[m_w.views[0].table].count(id);
            if (highlighted() != (action == Click ? id : 0) && !goneElsewhere)
                return Missed;
            return Done;
        }
        case EmptyClick: {
            QAbstractItemView* v = view();
            if (!v)
                return Skipped;
            v->doItemsLayout();
            const QPoint below(v->viewport()->width() - 3, v->viewport()->height() - 3);
            if (v->indexAt(below).isValid())
                return Skipped;
            QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, below);
            return Done;
        }
        case Up:
        case Down: {
            QAbstractItemView* v = view();
            if (!v)
                return Skipped;
            v->setFocus();
            QTest::keyClick(v, action == Up ? Qt::Key_Up : Qt::Key_Down);
            return Done;
        }
        case Add:
        case DoubleAdd:
            if (!m_w.add)
                return Skipped;
            typeInto(m_w.addTypesAll);
            said += QLatin1Char(' ') + typedNames();
            button = m_w.add;
            break;
        case Modify:
            if (!m_w.modify)
                return Skipped;
            typeInto(false);
            said += QStringLiteral(" %1 typing %2").arg(m_state.value(0).held).arg(typedNames());
            button = m_w.modify;
            break;
        case Remove:
        case DoubleRemove:
            if (!m_w.remove)
                return Skipped;
            said += QLatin1Char(' ') + QString::number(highlighted());
            button = m_w.remove;
            break;
        case Refill:
            if (!m_w.refill)
                return Skipped;
            m_w.refill();
            return Done;
        case OtherChange:
            return noticed(otherChange(said), said);
        case OtherDelete:
            return noticed(otherDelete(said), said);
        case OtherParent:
            return noticed(otherParent(said), said);
        case ElsewhereAct: {
            if (m_w.elsewhere.isEmpty())
                return Skipped;
            const Elsewhere& e = m_w.elsewhere[m_random.bounded(m_w.elsewhere.size())];
            const qint64 held = m_w.views.isEmpty() ? 0 : m_w.views[0].held();
            if (!actElsewhere(e, held))
                return Skipped;
            said += QStringLiteral(": %1 (held %2)").arg(e.name).arg(held);
            m_shownAnew = e.showsAnew;
            back();
            return Done;
        }
        case ModuleSwitch:
            if (QApplication::activeModalWidget()) // a modal dialog holds the frame
                return Skipped;
            if (!m_frame && m_w.switchModule) {
                m_w.switchModule();
                if (!m_w.closes) { // the frame shows the list window again, filled afresh
                    m_w = m_entry.open(m_ids);
                    adopt(false);
                }
                return Done;
            }
            if (!m_frame)
                return Skipped;
            navigate(m_entry.page == 0 ? 6 : 0);
            navigate(m_entry.page);
            if (!m_w.closes) { // a dialog stays open over the frame
                m_w = m_entry.open(m_ids);
                adopt(false);
            }
            return Done;
        case Retype:
            if (!m_w.modify || !typeBack())
                return Skipped;
            said += QStringLiteral(" %1 typing %2").arg(m_state.value(0).held).arg(typedNames());
            button = m_w.modify;
            break;
        case Move: {
            if (m_w.moves.isEmpty())
                return Skipped;
            const Elsewhere& e = m_w.moves[m_random.bounded(m_w.moves.size())];
            const qint64 held = m_w.views.isEmpty() ? 0 : m_w.views[0].held();
            if (!actElsewhere(e, held))
                return Skipped;
            said += QStringLiteral(": %1 (held %2)").arg(e.name).arg(held);
            return Done;
        }
        case Close:
            if (!m_w.closable || !m_alive)
                return Skipped;
            if (!m_w.views.isEmpty())
                for (int i = 0; i < m_w.views[0].boxes.size(); ++i)
                    m_atClick[0][i] = m_w.views[0].boxes[i].read();
            said += QStringLiteral(" %1 with %2").arg(m_state.value(0).held).arg(unsavedNames());
            m_alive->close();
            return Done;
        case Scroll:
            return scroll(said);
        case Choose: {
            if (m_w.chooses.isEmpty())
                return Skipped;
            const Elsewhere& e = m_w.chooses[m_random.bounded(m_w.chooses.size())];
            if (!e.act(m_w.views.isEmpty() ? 0 : m_w.views[0].held()))
                return Skipped;
            said += QStringLiteral(": ") + e.name;
            // Text typed and not searched fills nothing: the list shows what it showed.
            m_chooseFills = !e.name.contains(QStringLiteral("not searched"));
            return Done;
        }
        case TypeOnly: {
            if (m_w.views.isEmpty() || m_w.closes)
                return Skipped;
            bool typable = false;
            for (const Box& b : m_w.views[0].boxes)
                typable = typable || b.type;
            if (!typable)
                return Skipped;
            typeInto(false);
            said += QStringLiteral(" %1: %2").arg(m_state.value(0).held).arg(typedNames());
            return Done;
        }
        case RollOver: {
            if (!m_w.rollsOver)
                return Skipped;
            FixedClock& clock = m_h.fixture.clock();
            clock.at = QDateTime(clock.at.date().addDays(1), QTime(0, 0, 30));
            ReminderService::instance().reminderTick();
            said += QStringLiteral(" into ") + clock.at.date().toString(Qt::ISODate);
            return Done;
        }
        case Count:
            break;
        }
        if (m_trace)
            std::fprintf(stderr, "walk %s seed %u: %s ...\n", m_entry.name, m_seed, qPrintable(said));
        if (action == DoubleAdd || action == DoubleRemove)
            ListInput::doubleClick(button);
        else
            click(button);
        return Done;
    }

    // Takes m_w as the walked window; `fresh`: its boxes hold nothing the user typed.
    void adopt(bool fresh)
    {
        if (m_w.writes.isEmpty() && !m_w.views.isEmpty() && !m_w.views[0].table.isEmpty())
            m_w.writes = QStringList{m_w.views[0].table};
        m_alive = m_w.window;
        if (!fresh)
            return;
        m_typedNow = QList<Typed>(m_w.views.size());
        m_atClick = QList<Typed>(m_w.views.size());
        m_state = QList<State>(m_w.views.size());
        for (int i = 0; i < m_w.views.size() && m_w.window; ++i) {
            m_state[i].held = m_w.views[i].held();
            noteShown(i);
        }
    }

    // The wheel over the list, a few notches down or up: where the user leaves the list scrolled.
    int scroll(QString& said)
    {
        QAbstractItemView* v = view();
        if (!v || !v->isVisible())
            return Skipped;
        QScrollBar* bar = v->verticalScrollBar();
        if (bar->maximum() == 0)
            return Skipped;
        const int was = bar->value();
        int notches = 1 + int(m_random.bounded(3));
        if (was == bar->maximum() || (was > 0 && m_random.bounded(3) == 0))
            notches = -notches;
        const QPointF at = QRectF(v->viewport()->rect()).center();
        QWheelEvent wheel(at, v->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120 * notches),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&wheel);
        QApplication::instance()->notify(v->viewport(), &wheel);
        said += QStringLiteral(" %1 to %2").arg(notches).arg(bar->value());
        return bar->value() == was ? Skipped : Done;
    }

    // A dialog the step closed (a save, its close box, a move that files its record away).
    bool windowClosed() const
    {
        return m_w.closes && (!m_alive || !m_alive->isVisible() || (m_w.ready && !m_w.ready()));
    }

    void back() { m_w.window->window()->activateWindow(); }

    // The program looks at the file as it does every second and when one of its windows is activated:
    // the other program's commit is announced.
    int noticed(int outcome, QString& said)
    {
        m_announced = outcome == Done && OtherWrites::check();
        if (m_announced)
            said += QStringLiteral(" (noticed)");
        return outcome;
    }

    // A view whose held record is stored and has a field the other program may change; -1 for none.
    int changeableView()
    {
        QList<int> candidates;
        for (int i = 0; i < m_w.views.size(); ++i) {
            const View& v = m_w.views[i];
            const qint64 held = v.held();
            if (v.table.isEmpty() || held == 0 || storedRow(v.table, held).isEmpty())
                continue;
            bool changeable = false;
            for (const Box& b : v.boxes)
                changeable = changeable || (b.other && !b.column.isEmpty());
            if (changeable)
                candidates << i;
        }
        return candidates.isEmpty() ? -1 : candidates[int(m_random.bounded(candidates.size()))];
    }

    int otherChange(QString& said)
    {
        int i = changeableView();
        if (!m_w.others.isEmpty() && (i < 0 || m_random.bounded(2) == 0)) {
            const Elsewhere& e = m_w.others[m_random.bounded(m_w.others.size())];
            if (!e.act(m_w.views.isEmpty() ? 0 : m_w.views[0].held()))
                return Skipped;
            said += QStringLiteral(": ") + e.name;
            return Done;
        }
        if (i < 0)
            return Skipped;
        const View& v = m_w.views[i];
        const qint64 held = v.held();
        QList<const Box*> boxes;
        for (const Box& b : v.boxes) {
            if (b.other && !b.column.isEmpty())
                boxes << &b;
        }
        const Box& b = *boxes[m_random.bounded(boxes.size())];
        const QVariant value = b.other(++m_typed, storedRow(v.table, held));
        if (!value.isValid())
            return Skipped;
        QStringList sets{QStringLiteral("\"%1\" = ?").arg(b.column)};
        QVariantList values{value};
        const QVariantMap also = b.otherAlso ? b.otherAlso(value) : QVariantMap();
        for (auto it = also.begin(); it != also.end(); ++it) {
            sets << QStringLiteral("\"%1\" = ?").arg(it.key());
            values << it.value();
        }
        if (const QString error = m_other.exec(QStringLiteral("update %1 set %2 where rowid = ?")
                                                   .arg(v.table, sets.join(QStringLiteral(", "))),
                                               values << held);
            !error.isEmpty())
            qWarning("other program: %s", qPrintable(error));
        said += QStringLiteral(": %1 of %2 %3 := %4").arg(b.name, v.table).arg(held).arg(value.toString());
        return Done;
    }

    int otherDelete(QString& said)
    {
        if (m_w.views.isEmpty() || m_w.views[0].table.isEmpty())
            return Skipped;
        const View& v = m_w.views[0];
        qint64 id = v.held();
        if (id == 0 || storedRow(v.table, id).isEmpty()) {
            if (rowCount() == 0)
                return Skipped;
            id = idAt(m_random.bounded(rowCount()));
        }
        if (id == 0 || storedRow(v.table, id).isEmpty())
            return Skipped;
        m_other.exec(QStringLiteral("delete from %1 where rowid = ?").arg(v.table), {id});
        said += QStringLiteral(": deletes %1 %2").arg(v.table).arg(id);
        return Done;
    }

    int otherParent(QString& said)
    {
        if (!m_w.parents.isEmpty()) {
            const Elsewhere& e = m_w.parents[m_random.bounded(m_w.parents.size())];
            const qint64 held = m_w.views.isEmpty() ? 0 : m_w.views[0].held();
            if (!actElsewhere(e, held))
                return Skipped;
            said += QStringLiteral(": %1 (held %2)").arg(e.name).arg(held);
            return Done;
        }
        for (const View& v : m_w.views) {
            if (!v.ownerTable.isEmpty() && storedRow(v.ownerTable, v.owner()).size()) {
                m_other.exec(QStringLiteral("delete from %1 where id = ?").arg(v.ownerTable), {v.owner()});
                said += QStringLiteral(": deletes %1 %2").arg(v.ownerTable).arg(v.owner());
                return Done;
            }
        }
        if (m_w.views.isEmpty())
            return Skipped;
        const View& v = m_w.views[0];
        const qint64 held = v.held();
        const Row row = held && !v.table.isEmpty() ? storedRow(v.table, held) : Row();
        QList<Ref> refs;
        for (const Ref& r : m_w.refs + v.parents) {
            const QString value = plain(row.value(r.column));
            if (r.table == v.table && !value.isEmpty() && value != QLatin1String("0"))
                refs << r;
        }
        if (refs.isEmpty())
            return Skipped;
        const Ref& r = refs[m_random.bounded(refs.size())];
        m_other.exec(QStringLiteral("delete from %1 where %2 = ?").arg(r.target, r.key),
                     {row.value(r.column)});
        said += QStringLiteral(": deletes %1 %2").arg(r.target, row.value(r.column).toString());
        return Done;
    }

    // ---- Checks --------------------------------------------------------------------------------------

    // The first thing wrong after a step (empty when nothing is). Every part runs, so that the walk
    // can go on after a fault the entry knows.
    QString check(Action action, const Before& b, bool closed)
    {
        std::map<QString, Rows> after;
        for (const QString& t : m_tables)
            after[t] = rowsOf(t);
        if (!byUser(action))
            learn(b, after);
        const bool announced = isOther(action) && m_announced;
        // Noticed, a window that follows the other program shows every row as stored now.
        if (announced) {
            for (const QString& t : m_w.follows)
                m_stale[t].clear();
            // A record gone leaves the window nothing to fill its boxes with.
            for (int i = 0; i < m_state.size(); ++i) {
                const QString& t = m_w.views[i].table;
                if (m_w.follows.contains(t) && after.at(t).count(m_w.views[i].held()))
                    m_state[i].typedBack.clear();
            }
        }
        QString broken;
        const auto note = [&broken](const QString& found) {
            if (broken.isEmpty())
                broken = found;
        };
        const qint64 held = m_w.views.isEmpty() ? 0 : m_w.views[0].held();
        if (!closed && (m_w.list || m_w.icons) && highlighted() != held)
            note(QStringLiteral("highlighted %1, held %2").arg(highlighted()).arg(held));
        // Noticed, a window follows what the program announces of the other program's writes.
        const bool followsOther =
            announced && !m_w.views.isEmpty() && m_w.follows.contains(m_w.views[0].table);
        const bool follows = followsOther || (action == ElsewhereAct && m_elsewhereTold) ||
                             action == RollOver || (action == Choose && m_chooseFills);
        if (follows && !closed && m_w.list && m_w.listed && !listedAsStored())
            note(QStringLiteral("%1, the list shows %2, not %3")
                     .arg(followsOther ? QStringLiteral("noticed") : QStringLiteral("after the step"),
                          idsListed(m_w.list), m_w.listed()));
        if (unasked(action) && !closed && !(action == ElsewhereAct && m_shownAnew))
            note(checkKept(b));
        if (announced && !closed && m_w.list && m_w.follows.contains(m_w.views[0].table)) {
            const QString& table = m_w.views[0].table;
            if (held && !after.at(table).count(held))
                note(QStringLiteral("the list still holds %1 %2, which the other program deleted")
                         .arg(table)
                         .arg(held));
            else if (b.highlighted && after.at(table).count(b.highlighted) && held != b.highlighted &&
                     (!m_w.listed || inListed(b.highlighted)))
                note(QStringLiteral("the other program's change moved the highlight from %1 to %2")
                         .arg(b.highlighted)
                         .arg(held));
        }
        // What the user typed into the list record's boxes while it was held, this step included; a
        // move saves none of it.
        Typed typed;
        if (!m_state.isEmpty() && m_state[0].held == b.held.value(0) && action != Move)
            typed = m_state[0].typed;
        if (!m_typedNow.isEmpty())
            for (auto it = m_typedNow[0].begin(); it != m_typedNow[0].end(); ++it)
                typed[it.key()] = it.value();
        // A box typed back to what it showed holds no change.
        for (auto it = typed.begin(); it != typed.end();)
            it = b.shown.value(it.key(), QStringLiteral("\x01")) == it.value() ? typed.erase(it)
                                                                               : std::next(it);
        // A field of several boxes is saved whole, as its boxes read when the button was pressed.
        if (!m_w.views.isEmpty()) {
            const QList<Box>& boxes = m_w.views[0].boxes;
            for (int j : typed.keys()) {
                for (int k = 0; k < boxes.size(); ++k) {
                    if (!boxes[j].group.isEmpty() && boxes[k].group == boxes[j].group && !typed.contains(k))
                        typed[k] = m_atClick.value(0).value(k);
                }
            }
        }
        if (!closed)
            for (int i = 0; i < m_w.views.size(); ++i)
                note(checkBoxes(i, action));
        if (byUser(action)) {
            m_refused.clear();
            note(checkWrites(action, b, after, typed, closed));
            // A refused box shows the stored value now, counted as shown, whatever it reads.
            if (!closed && !m_state.isEmpty()) {
                for (int j : m_refused) {
                    m_state[0].typed.remove(j);
                    m_state[0].refilled.insert(j);
                }
                noteShown(0);
            }
            // Saved: the boxes show the stored record now; what was typed is no longer a change.
            const QString table = m_w.views.isEmpty() ? QString() : m_w.views[0].table;
            const qint64 was = b.held.value(0);
            const bool saves = modifies(action) || action == Move || action == Close;
            if (saves && !table.isEmpty() && was && b.rows.at(table).count(was) &&
                after.at(table).count(was) && b.rows.at(table).at(was) != after.at(table).at(was)) {
                m_state[0].typed.clear();
                if (!closed)
                    noteShown(0);
            }
            if ((action == Add || action == DoubleAdd) && !table.isEmpty() && !m_state.isEmpty() &&
                m_state[0].held != 0 && !b.rows.at(table).count(m_state[0].held) &&
                after.at(table).count(m_state[0].held))
                m_state[0].typed.clear(); // the new record is held
        }
        if (m_w.holds)
            note(m_w.holds());
        if (m_w.invariant) {
            const QString now = m_w.invariant();
            if (byUser(action) && now != m_invariant)
                note(QStringLiteral("balances moved without a posting: before %1, after %2")
                         .arg(m_invariant, now));
            m_invariant = now;
        }
        for (const auto& [t, rows] : after) {
            for (const auto& [id, row] : rows)
                m_known[t][id] = row;
        }
        return broken;
    }

    bool inListed(qint64 id) const
    {
        return m_w.listed().split(QLatin1Char(',')).contains(QString::number(id));
    }

    // The list shows what its window selects as stored; where the window does not hear of the other
    // program's writes, a row the other program deleted may still show.
    bool listedAsStored() const
    {
        const QString shows = idsListed(m_w.list), expected = m_w.listed();
        if (shows == expected)
            return true;
        const QString& table = m_w.views.isEmpty() ? QString() : m_w.views[0].table;
        if (m_w.follows.contains(table) || !m_gone.count(table))
            return false;
        QSet<QString> extra;
        for (const QString& id : shows.split(QLatin1Char(','), Qt::SkipEmptyParts))
            extra.insert(id);
        for (const QString& id : expected.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            if (!extra.remove(id))
                return false;
        }
        for (const QString& id : extra) {
            if (!m_gone.at(table).count(id.toLongLong()))
                return false;
        }
        return true;
    }

    // After a refill the user did not ask for: the highlight (or none), what the user chose, the scroll
    // and what the user typed are as they were; a highlighted record that left the list is let go.
    QString checkKept(const Before& b) const
    {
        for (int i = 0; i < m_w.chosen.size() && i < b.chosen.size(); ++i) {
            const QString now = m_w.chosen[i].read();
            if (now != b.chosen[i] && now != b.chosen[i] + Ui::goneMark())
                return QStringLiteral("the refill changed %1 from %2 to %3")
                    .arg(m_w.chosen[i].name, describe(b.chosen[i]), describe(now));
        }
        if (m_w.list) {
            const qint64 now = highlighted();
            const bool stillListed = b.highlighted && ReportRows::rowOf(m_w.list, b.highlighted);
            if (now != b.highlighted && (now != 0 || stillListed))
                return QStringLiteral("the refill moved the highlight from %1 to %2")
                    .arg(b.highlighted)
                    .arg(now);
            if (b.highlighted && !stillListed && m_w.listed && inListed(b.highlighted))
                return QStringLiteral("the refill dropped the highlighted %1, which the list still shows")
                    .arg(b.highlighted);
        }
        if (QAbstractItemView* v = view(); v && v->isVisible()) {
            const QScrollBar* bar = v->verticalScrollBar();
            const int expected = qMin(b.scroll, bar->maximum());
            if (bar->value() != expected)
                return QStringLiteral("the refill scrolled the list from %1 to %2 (of %3)")
                    .arg(b.scroll)
                    .arg(bar->value())
                    .arg(bar->maximum());
        }
        for (int i = 0; i < m_w.views.size() && i < b.typed.size(); ++i) {
            if (b.held.value(i) != m_w.views[i].held())
                continue;
            for (auto it = b.typed[i].begin(); it != b.typed[i].end(); ++it) {
                const QString now = m_w.views[i].boxes[it.key()].read();
                if (now != it.value() && now != it.value() + Ui::goneMark())
                    return QStringLiteral("the refill replaced %1 typed into %2 with %3")
                        .arg(describe(it.value()), m_w.views[i].boxes[it.key()].name, describe(now));
            }
        }
        return {};
    }

    // What another window or program did: rows changed keep their earlier versions, rows deleted are
    // known to be gone.
    void learn(const Before& b, const std::map<QString, Rows>& after)
    {
        for (const auto& [t, rows] : b.rows) {
            const Rows& now = after.at(t);
            for (const auto& [id, row] : rows) {
                const auto it = now.find(id);
                if (it == now.end())
                    m_gone[t].insert(id);
                else if (it->second != row)
                    m_stale[t][id] << row;
            }
        }
    }

    static QString describe(const QString& text)
    {
        return QLatin1Char('"') + QString(text).replace(QLatin1Char('\n'), QStringLiteral("\\n")) +
               QLatin1Char('"');
    }

    QString checkBoxes(int i, Action action)
    {
        const View& v = m_w.views[i];
        State& s = m_state[i];
        const qint64 held = v.held();
        if (held != s.held) {
            s = State();
            if (action == Add || action == DoubleAdd) {
                s.typed = m_typedNow.value(i);
                // Left holding none, a form box may keep what the new record was given, typed or not.
                if (held == 0 && i == 0)
                    for (int j = 0; j < v.boxes.size(); ++j)
                        if (v.boxes[j].form && !s.typed.contains(j) && m_atClick.value(0).contains(j))
                            s.typed[j] = m_atClick[0][j];
            }
            s.held = held;
        } else {
            const Typed now = m_typedNow.value(i);
            for (auto it = now.begin(); it != now.end(); ++it)
                s.typed[it.key()] = it.value();
        }
        // A box the window filled again (a refused save showing what is stored) holds no typing any more.
        // A box typed back to what it showed holds no change.
        for (auto it = s.typed.begin(); it != s.typed.end(); ++it)
            s.typedBack.remove(it.key());
        for (auto it = s.typed.begin(); it != s.typed.end();) {
            if (s.shown.contains(it.key()) && s.shown[it.key()] == it.value()) {
                s.typedBack[it.key()] = it.value();
                it = s.typed.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = s.typed.begin(); it != s.typed.end(); ++it)
            s.refilled.remove(it.key());
        for (auto it = s.typed.begin(); it != s.typed.end();) {
            if (v.boxes[it.key()].read() != it.value()) {
                s.refilled.insert(it.key());
                it = s.typed.erase(it);
            } else {
                ++it;
            }
        }
        noteShown(i);
        if (held == 0) {
            for (int j = 0; j < v.boxes.size(); ++j) {
                const Box& box = v.boxes[j];
                const QString shows = box.read();
                if (box.keeps || box.idle(shows) || (box.form && s.typed.contains(j) && s.typed[j] == shows))
                    continue;
                return QStringLiteral("no record is held, yet %1 shows %2").arg(box.name, describe(shows));
            }
            return {};
        }
        Row row;
        bool goneElsewhere = false;
        if (!v.table.isEmpty()) {
            row = storedRow(v.table, held);
            if (row.isEmpty()) {
                if (!m_gone[v.table].count(held))
                    return QStringLiteral("the window holds %1 %2, which is not stored")
                        .arg(v.table)
                        .arg(held);
                row = m_known[v.table][held];
                goneElsewhere = true;
            }
        }
        for (int j = 0; j < v.boxes.size(); ++j) {
            const Box& box = v.boxes[j];
            const QString shows = box.read();
            QStringList fits;
            QList<Row> versions{row};
            versions << m_stale[v.table][held];
            for (const Row& version : versions) {
                fits << box.expected(held, version);
                if (box.alsoFits)
                    fits << box.alsoFits(version);
            }
            if (s.typed.contains(j))
                fits << s.typed[j];
            if (s.typedBack.contains(j))
                fits << s.typedBack[j];
            if (box.loose)
                fits << QString();
            if (!fits.contains(shows))
                return QStringLiteral("%1 shows %2, but the held %3 %4 holds %5%6")
                    .arg(box.name, describe(shows), v.table)
                    .arg(held)
                    .arg(describe(fits.first()),
                         goneElsewhere ? QStringLiteral(" (deleted elsewhere)") : QString());
        }
        return {};
    }

    QString checkWrites(Action action, const Before& b, const std::map<QString, Rows>& after,
                        const Typed& typed, bool closed)
    {
        const QString table = m_w.views.isEmpty() ? QString() : m_w.views[0].table;
        const qint64 heldBefore = b.held.value(0);
        QStringList said;
        const auto& shown = m_h.fixture.messages().shown;
        for (int i = b.messages; i < shown.size(); ++i)
            said << shown[i].text;
        bool wrote = false;
        for (const QString& t : m_w.writes)
            wrote = wrote || b.rows.at(t) != after.at(t);
        // A save of a stored record whose boxes all read as they showed it (typed back after a
        // refusal, say) has nothing to write and may say it saved: the record is as the boxes show.
        const bool heldStored = !table.isEmpty() && heldBefore && b.rows.at(table).count(heldBefore);
        if (!wrote && !(modifies(action) && heldStored && typed.isEmpty())) {
            for (const QString& text : said) {
                if (text.contains(QStringLiteral("成功")))
                    return QStringLiteral("nothing was written, yet the window says %1").arg(describe(text));
            }
        }
        // Steps that write the held record from its boxes (or file it, or save it on closing).
        const bool writesHeld = modifies(action) || action == Move || action == Close;
        const bool saving =
            action == Add || action == DoubleAdd || action == Remove || action == DoubleRemove || writesHeld;
        // Back on the home window after midnight, the program offers the past days' open tasks for today.
        const bool offered = action == ModuleSwitch &&
                             said.contains(QStringLiteral("您以前有未完成日程表任务，是否放置到今天？"));
        if (!saving && wrote && !offered)
            return QStringLiteral("a step that saves nothing wrote to %1")
                .arg(m_w.writes.join(QLatin1Char('/')));
        for (const QString& t : m_w.writes) {
            const Rows& was = b.rows.at(t);
            const Rows& now = after.at(t);
            QList<qint64> gone, added, changed;
            for (const auto& [id, row] : was) {
                const auto it = now.find(id);
                if (it == now.end())
                    gone << id;
                else if (it->second != row)
                    changed << id;
            }
            for (const auto& [id, row] : now)
                if (!was.count(id))
                    added << id;
            if (gone.size() > 1 || added.size() > 1)
                return QStringLiteral("%1 records deleted, %2 added by one action")
                    .arg(gone.size())
                    .arg(added.size());
            if (t == table && (action == Remove || action == DoubleRemove)) {
                for (qint64 id : gone) {
                    if (id != b.highlighted)
                        return QStringLiteral("删除 with %1 highlighted deleted %2 %3")
                            .arg(b.highlighted)
                            .arg(t)
                            .arg(id);
                }
            }
            if (t == table && writesHeld) {
                for (qint64 id : changed) {
                    Row other = now.at(id), was_ = was.at(id);
                    for (const QString& c : m_w.renumbered) {
                        other.remove(c);
                        was_.remove(c);
                    }
                    if (id != heldBefore && other != was_)
                        return QStringLiteral("修改 changed record %1, the held one was %2")
                            .arg(id)
                            .arg(heldBefore);
                }
            }
            if (t == table && (action == Add || action == DoubleAdd) && m_w.addsAsShown &&
                added.size() == 1) {
                const Row& row = now.at(added.first());
                const View& shownView = m_w.views[0];
                for (int j = 0; j < shownView.boxes.size(); ++j) {
                    const Box& box = shownView.boxes[j];
                    const QString atClick = m_atClick.value(0).value(j);
                    if (!box.column.isEmpty() && !box.fits(added.first(), row).contains(atClick))
                        return QStringLiteral("新增 stored %1 = %2, but %3 showed %4")
                            .arg(box.column, describe(box.show(row.value(box.column))), box.name,
                                 describe(atClick));
                }
            }
            if (t == table && (action == Add || action == DoubleAdd) && m_w.addHoldsNew && !added.isEmpty() &&
                m_w.views[0].held() != added.first())
                return QStringLiteral("added %1, but the window holds %2")
                    .arg(added.first())
                    .arg(m_w.views[0].held());
            // Every row written names records that exist (a record keeps a name it already had).
            for (const Ref& r : m_w.refs) {
                if (r.table != t)
                    continue;
                QList<qint64> written = added;
                written << changed;
                for (qint64 id : written) {
                    const QVariant value = now.at(id).value(r.column);
                    if (value.toString().isEmpty() || value.toString() == QLatin1String("0"))
                        continue;
                    if (was.count(id) && was.at(id).value(r.column) == value)
                        continue;
                    bool exists = false;
                    for (const auto& [key, target] : after.at(r.target))
                        exists = exists || target.value(r.key).toString().compare(value.toString(),
                                                                                  Qt::CaseInsensitive) == 0;
                    if (!exists)
                        return QStringLiteral("%1 %2 was written with %3 = %4, which names no %5")
                            .arg(t)
                            .arg(id)
                            .arg(r.column, describe(value.toString()), r.target);
                }
            }
        }
        const View* v = m_w.views.isEmpty() ? nullptr : &m_w.views[0];
        const bool ownerGone = v && v->owner && !b.rows.at(v->ownerTable).count(v->owner());
        if ((action == Add || action == DoubleAdd) && ownerGone) {
            if (wrote)
                return QStringLiteral("添加 wrote for %1 %2, which is gone")
                    .arg(v->ownerTable)
                    .arg(v->owner());
            if (!saysGone(said))
                return QStringLiteral("添加 for %1 %2, which is gone, said %3")
                    .arg(v->ownerTable)
                    .arg(v->owner())
                    .arg(describeAll(said));
        }
        if (action == Close) {
            bool asked = false;
            const auto& shownNow = m_h.fixture.messages().shown;
            for (int i = b.messages; i < shownNow.size(); ++i)
                asked = asked || shownNow[i].kind == RecordingMessageBox::Shown::YesNo;
            if (asked && !b.unsaved)
                return QStringLiteral("closing with nothing unsaved asked %1").arg(describeAll(said));
            if (!asked) {
                if (wrote)
                    return QStringLiteral("closing wrote to %1 without asking")
                        .arg(m_w.writes.join(QLatin1Char('/')));
                return {};
            }
            // Answered 是: a save of what was typed, as 修改 is.
        }
        if (!writesHeld || !v)
            return {};
        const QString step = action == Move ? QStringLiteral("the move") : QStringLiteral("修改");
        if (heldBefore == 0) {
            if (wrote)
                return QStringLiteral("%1 with no record held wrote to %2")
                    .arg(step, m_w.writes.join(QLatin1Char('/')));
            return {};
        }
        const bool gone = !table.isEmpty() && !b.rows.at(table).count(heldBefore);
        // A field typed here that was also changed elsewhere since its box showed it: refused, nothing
        // written, and the box shows what is stored.
        QList<int> moved;
        if (!gone && !table.isEmpty()) {
            const Row& stored = b.rows.at(table).at(heldBefore);
            for (auto it = typed.begin(); it != typed.end(); ++it) {
                const Box& box = v->boxes[it.key()];
                if (!box.column.isEmpty() && b.shown.contains(it.key()) &&
                    !box.fits(heldBefore, stored).contains(b.shown[it.key()]))
                    moved << it.key();
            }
        }
        const QString parent = gone ? QString() : parentGone(*v, b, typed);
        if (gone || ownerGone || !parent.isEmpty()) {
            const QString what = gone        ? QStringLiteral("%1 %2").arg(table).arg(heldBefore)
                                 : ownerGone ? QStringLiteral("%1 %2").arg(v->ownerTable).arg(v->owner())
                                             : parent;
            if (wrote)
                return QStringLiteral("%1 wrote although %2 is gone").arg(step, what);
            // With its parent gone, a field typed over a change made elsewhere may be refused first.
            const bool refusedFirst = !gone && !ownerGone && !moved.isEmpty() && saysRefused(said);
            if (!saysGone(said) && !refusedFirst)
                return QStringLiteral("%1 for %2, which is gone, said %3").arg(step, what, describeAll(said));
            return {};
        }
        if (table.isEmpty())
            return {};
        const Row& was = b.rows.at(table).at(heldBefore);
        const bool rowWritten = m_w.writes.contains(table) && after.at(table).count(heldBefore) &&
                                after.at(table).at(heldBefore) != was;
        if (!moved.isEmpty()) {
            const Box& box = v->boxes[moved.first()];
            const QString seen =
                QStringLiteral("%1 (shown %2, stored %3 since)")
                    .arg(box.name, describe(b.shown[moved.first()]), describe(box.expected(heldBefore, was)));
            if (rowWritten)
                return QStringLiteral("%1 wrote although %2 was changed elsewhere").arg(step, seen);
            // Refused, or refused for a parent gone meanwhile (an account no longer there).
            const bool parentGone = saysGone(said) && !saysRefused(said);
            if (!saysRefused(said) && !parentGone)
                return QStringLiteral("%1 of %2, changed elsewhere, said %3, not the refusal")
                    .arg(step, seen, describeAll(said));
            if (parentGone)
                return {};
            m_refused = moved;
            if (closed || after.at(table).count(heldBefore) == 0)
                return {};
            for (int j : moved) {
                const Box& refused = v->boxes[j];
                if (!refused.fits(heldBefore, after.at(table).at(heldBefore)).contains(refused.read()))
                    return QStringLiteral("after the refusal %1 shows %2, not the stored %3")
                        .arg(refused.name, describe(refused.read()),
                             describe(refused.expected(heldBefore, after.at(table).at(heldBefore))));
            }
            // A long text typed that the refusal replaced is on the clipboard, and a second message says so.
            for (int j : moved) {
                const QString typedText = m_atClick.value(0).value(j);
                if (!v->boxes[j].longText || typedText.isEmpty() || v->boxes[j].read() == typedText)
                    continue;
                if (!said.contains(Ui::typedTextKeptText()) ||
                    !QGuiApplication::clipboard()->text().contains(typedText))
                    return QStringLiteral("the refusal replaced %1 typed into %2, said %3, and the clipboard "
                                          "holds %4")
                        .arg(describe(typedText), v->boxes[j].name, describeAll(said),
                             describe(QGuiApplication::clipboard()->text()));
            }
            return {};
        }
        if (const QString refusal = m_w.mustRefuse ? m_w.mustRefuse(typed, m_atClick.value(0)) : QString();
            !refusal.isEmpty()) {
            if (rowWritten)
                return QStringLiteral("%1 wrote although %2 is no longer of the role chosen")
                    .arg(step, refusal);
            for (const QString& text : said) {
                if (text.contains(refusal))
                    return {};
            }
            return QStringLiteral("%1 with %2, no longer of the role chosen, said %3")
                .arg(step, refusal, describeAll(said));
        }
        if (saysRefused(said))
            return QStringLiteral("%1 was refused, yet nothing typed (%2) was changed elsewhere since shown")
                .arg(step, typedList(typed));
        if (rowWritten) {
            const Row& now = after.at(table).at(heldBefore);
            QSet<QString> typedColumns;
            for (auto it = typed.begin(); it != typed.end(); ++it)
                for (const QString& c : v->boxes[it.key()].columns())
                    typedColumns.insert(c);
            for (int j = 0; j < v->boxes.size(); ++j) {
                const Box& box = v->boxes[j];
                if (box.column.isEmpty())
                    continue;
                if (typed.contains(j)) {
                    if (!box.fits(heldBefore, now).contains(m_atClick[0].value(j)))
                        return QStringLiteral("%1 stored %2 = %3, but %4 said %5")
                            .arg(step, box.column, describe(box.show(now.value(box.column))), box.name,
                                 describe(m_atClick[0].value(j)));
                    continue;
                }
                for (const QString& c : box.columns()) {
                    if (!typedColumns.contains(c) && now.value(c) != was.value(c))
                        return QStringLiteral("%1 wrote %2 = %3 over %4, which the user left alone")
                            .arg(step, c, describe(plain(now.value(c))), describe(plain(was.value(c))));
                }
                // A part of a column typed in through another box (a tree note's outline beside its note).
                if (box.expect && box.expected(heldBefore, now) != box.expected(heldBefore, was))
                    return QStringLiteral("%1 wrote %2 = %3 over %4, which the user left alone")
                        .arg(step, box.name, describe(box.expected(heldBefore, now)),
                             describe(box.expected(heldBefore, was)));
            }
        } else if (!wrote && said.isEmpty() && !typedAsStored(*v, heldBefore, was, typed)) {
            return QStringLiteral("%1 wrote nothing and said nothing").arg(step);
        }
        return {};
    }

    // Every box typed reads as the stored row shows it: a save has nothing to write, and may say nothing.
    static bool typedAsStored(const View& v, qint64 held, const Row& row, const Typed& typed)
    {
        for (auto it = typed.begin(); it != typed.end(); ++it) {
            const Box& box = v.boxes[it.key()];
            if (!box.column.isEmpty() && !box.fits(held, row).contains(it.value()))
                return false;
        }
        return true;
    }

    // The parent the held record names that is gone, its box left alone ("juese 5"); empty for none.
    QString parentGone(const View& v, const Before& b, const Typed& typed) const
    {
        const Row& row = b.rows.at(v.table).at(b.held.value(0));
        for (const Ref& r : v.parents) {
            bool left = true;
            for (auto it = typed.begin(); it != typed.end(); ++it)
                left = left && v.boxes[it.key()].column != r.column;
            const QString value = plain(row.value(r.column));
            if (!left || value.isEmpty() || value == QLatin1String("0"))
                continue;
            bool exists = false;
            for (const auto& [id, target] : b.rows.at(r.target))
                exists = exists || target.value(r.key).toString() == value;
            if (!exists)
                return QStringLiteral("%1 %2").arg(r.target, value);
        }
        return {};
    }

    static QString describeAll(const QStringList& said)
    {
        if (said.isEmpty())
            return QStringLiteral("nothing");
        QStringList out;
        for (const QString& text : said)
            out << describe(text);
        return out.join(QStringLiteral(", "));
    }

    QString typedList(const Typed& typed) const
    {
        QStringList names;
        for (auto it = typed.begin(); it != typed.end(); ++it)
            names << m_w.views[0].boxes[it.key()].name + QStringLiteral("=") + it.value();
        return names.join(QLatin1Char(' '));
    }

public:
    ~Walker() { g_known = nullptr; }

private:
    const Entry& m_entry;
    QRandomGenerator m_random;
    quint32 m_seed;
    quint32 m_base; // what QUORVEL_WALK_SEED gives this row's seed
    ShellHarness& m_h;
    OtherProgram m_other;
    MDIfrm* m_frame = nullptr;
    Ids m_ids;
    Walked m_w;
    QPointer<QWidget> m_alive; // the walked window while it exists
    QList<State> m_state;
    QList<Typed> m_typedNow; // typed this step, by view
    QList<Typed> m_atClick;  // every box of the list's record as the button was clicked
    std::set<QString> m_tables;
    std::map<QString, Rows> m_known;                         // every row seen, as last seen
    std::map<QString, std::map<qint64, QList<Row>>> m_stale; // earlier versions of rows changed elsewhere
    std::map<QString, std::set<qint64>> m_gone;              // rows deleted elsewhere
    QString m_invariant;
    QStringList m_steps;
    QStringList m_faults; // known faults met
    QString m_firstKnown;
    int m_typed = 0;
    int m_stepMessages = 0;       // the messages shown before the current step
    QList<int> m_refused;         // boxes of the list's record whose save the step refused
    bool m_announced = false;     // the program noticed the other program's step
    bool m_elsewhereTold = false; // the last step of another window told the program of a change
    bool m_chooseFills = false;   // the last choice of a filter or search filled the list
    bool m_shownAnew = false;     // the last step of another window went through another tab of this one
    const bool m_trace = qEnvironmentVariableIsSet("QUORVEL_WALK_TRACE");
};

} // namespace

class TestListWalk : public QObject
{
    Q_OBJECT
    std::unique_ptr<ShellHarness> h;

private slots:
    void init() { h = std::make_unique<ShellHarness>(); }
    void cleanup() { h.reset(); }

    void walk_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<quint32>("base");
        const quint32 base = qEnvironmentVariableIsSet("QUORVEL_WALK_SEED")
                                 ? quint32(qEnvironmentVariableIntValue("QUORVEL_WALK_SEED"))
                                 : quint32(20261214);
        for (int i = 0; i < entries().size(); ++i) {
            for (quint32 s = 0; s < 3; ++s)
                QTest::newRow(
                    QStringLiteral("%1 #%2").arg(QString::fromUtf8(entries()[i].name)).arg(s).toUtf8())
                    << i << base + s * 7919 + quint32(i) << base;
        }
    }

    void walk()
    {
        QFETCH(int, entry);
        QFETCH(quint32, seed);
        QFETCH(quint32, base);
        Walker walker(entries()[entry], seed, base, *h);
        const QString broken = walker.run();
        if (!broken.isEmpty())
            QFAIL(qPrintable(broken));
        if (const QByteArray known = walker.knownFaults().toUtf8(); !known.isEmpty()) {
            QEXPECT_FAIL("", known.constData(), Continue);
            QVERIFY(known.isEmpty());
        }
    }
};

QUORVEL_TEST(TestListWalk)
#include "tst_listwalk.moc"
