#pragma once
// The walk of every record window (tst_listwalk): the types an entry fills in to describe its window
// (boxes, views, what other windows and the other program do), the kit entries are built from, and the
// list of entries, which each module's file under walk/ adds its own to.

#include "support/ListInput.h"
#include "support/OtherProgram.h"
#include "support/Seed.h"

#include "platform/Db.h"
#include "ui/ReportRows.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTreeWidget>
#include <QVariant>
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QTextEdit;

namespace Walk {

using Row = QVariantMap;            // a stored row: column -> value
using Rows = std::map<qint64, Row>; // a table's rows by rowid
using Ids = QMap<QString, qint64>;  // what a fixture made, by name
using Typed = QMap<int, QString>;   // box index -> the text the user typed

// ---- Reads of the stored rows ------------------------------------------------------------------

Rows rowsOf(const QString& table);
Row storedRow(const QString& table, qint64 id);
// Every row the running walk has seen, as last seen: a box showing a parent's name may still show
// the name of a parent changed or deleted elsewhere (a window that does not follow it is not told).
extern const std::map<QString, Rows>* g_known;
QString knownValue(const QString& table, const QVariant& id, const QString& column);
QString plain(const QVariant& v);
QString moneyText(const QVariant& v);
QStringList valuesOf(const QString& sql, const QVariantList& values = {});
QStringList itemsOf(const QComboBox* box);
// The ids a list shows, in id order, as text.
QString idsListed(const QTreeWidget* list);
QString idsOf(const QString& sql, const QVariantList& values);
qint64 heldId(QTreeWidget* list);
// The first of `ids` still stored in `table`; 0 when none is.
qint64 firstStored(const QString& table, const QList<qint64>& ids);

// ---- The types of an entry -----------------------------------------------------------------------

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
    // A pick that reads `now` where it read `was`: still the entry it was (its record renamed), for a box
    // whose entries carry their records' ids (null: a box by name, where only `was` is the same pick).
    std::function<bool(const QString& was, const QString& now)> samePick;
    // A box whose save is judged by what it names rather than by what it reads (a pick by its entry's
    // present name, a typed name by the stored spelling it takes): whether `now` stores what the box read
    // at the click, the rows standing as `before` when the save ran. Null: fits() tells.
    std::function<bool(const QString& atClick, const Row& now, const std::map<QString, Rows>& before)> stores;
    // What a save of the box reading `atClick` must say instead of writing anything (a pattern: a pick of
    // an entry gone, a new name the window refuses); empty when it may save.
    std::function<QString(const QString& atClick, const std::map<QString, Rows>& before)> refuses;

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

// Another window of this program acting on the held record or its parent; false when it cannot.
struct Elsewhere
{
    QString name;
    std::function<bool(qint64 held)> act;
    // It goes through another tab of the walked window: coming back is a fill the user asked for.
    bool showsAnew = false;
    // A move that writes other records besides the held one (全部转待整理, a key mark taken from another
    // task): its own oracle judges what it wrote.
    bool wholeList = false;
};

// What the user chose in a window besides the highlighted row: a filter, the search last run, a pick,
// the list a second list belongs to. A refill the user did not ask for leaves it as it was.
struct Chosen
{
    QString name;
    std::function<QString()> read;
    // What a choice read before a step may read after it besides itself (the ticks of rows deleted
    // meanwhile gone); null: only itself.
    std::function<QString(const QString&)> settled;
};

Chosen chosenBox(const QString& name, QWidget* box);
// The rows ticked in a checkable list, of those `listed` still gives (a row gone elsewhere takes its
// tick with it).
Chosen chosenTicks(const QString& name, QTreeWidget* list, std::function<QString()> listed);
// The highlighted row of a list the walked one belongs to (a role's goals, a goal's tasks).
Chosen chosenRow(const QString& name, QTreeWidget* list);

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

// One window of the walk: how its records are made and how the user opens it.
struct Entry
{
    // Its place in the walk: each row's seed follows it, so a place never moves and a new entry takes
    // the next free one.
    int place;
    const char* name;
    int page; // its module in the main frame; -1 for a window of its own
    std::function<void(Ids&)> seed;
    std::function<Walked(const Ids&)> open;
};

// Each module's file lists its entries in one of these; entries() gathers them by place.
struct Registered
{
    Registered(std::initializer_list<Entry> list);
};

// Every entry, in place order (the places run from 0 without a gap).
const QList<Entry>& entries();

// ---- Boxes ---------------------------------------------------------------------------------------

Box lineBox(const QString& name, QLineEdit* box, const QString& column);
Box textBox(const QString& name, QPlainTextEdit* box, const QString& column);
Box richBox(const QString& name, QTextEdit* box, const QString& column);
Box numberBox(const QString& name, QLineEdit* box, const QString& column);
Box amountBox(const QString& name, QLineEdit* box, const QString& column);
// Days from `first` on, `span` of them.
Box dateBox(const QString& name, QDateEdit* box, const QString& column, const QDate& first, int span);
// A choice among stored names; `live` gives the names that exist now.
Box choiceBox(const QString& name, QComboBox* box, const QString& column, std::function<QStringList()> live);
// A choice of a stored record by id, shown by its name: `none` for id 0, `gone` for a record that
// no longer exists.
Box idChoiceBox(const QString& name, QComboBox* box, const QString& column, const QString& table,
                const QString& nameColumn, const QString& none, const QString& gone);
// An editable list box read as its text: the user types a new name or picks one.
Box editableBox(const QString& name, QComboBox* box, const QString& column);
// A box of named entries (`nameColumn` of `table`, their ids on the entries) that also takes a typed name,
// storing the name in `column`: read as "#id" for a pick (marked when gone), or as the name typed. A pick
// saves its entry's present name and is refused, said gone, once the entry is; a typed name takes the
// stored spelling of the entry it names case-blind, else is added as new, or refused with `newRefused`
// where that is not empty.
Box typedIdBox(const QString& name, QComboBox* box, const QString& column, const QString& table,
               const QString& nameColumn, const QString& newRefused = {});
// What breaks the name a typedIdBox shows for its pick: its entry's present name, or one it had (a window
// follows renames on notice only), or empty.
std::function<QString()> typedNamesShown(const QString& name, QComboBox* box, const QString& table,
                                         const QString& nameColumn);
// The other program on the entry a typedIdBox picks or names (case-blind): renamed, deleted, renamed "abc…"
// and given a namesake "ABC…" beside it or in its place (the rows of `users` naming it renamed with it),
// and an entry of a new name added.
QList<Elsewhere> otherOnTypedPick(QComboBox* box, const QString& what, const QString& table,
                                  const QString& nameColumn, const QList<Ref>& users = {});
// What a box of a list row reads: `cell` of the row of the held record.
Box cellBox(const QString& name, QTreeWidget* list, int cell, const QString& column);

// ---- Choices of a record, told apart by id -------------------------------------------------------

// The id a box's reading begins with ("#5 ..."); 0 for none.
qint64 idIn(const QString& read);
bool isStored(const QString& table, qint64 id);
// Entry `i` takes a pick (an entry of a record gone shows greyed).
bool pickable(const QComboBox* box, int i);
// The user picks an entry of a stored record other than `shownId`, by its place in the box: first one
// named `shown` (another record of the name the box showed), so that the pick differs by id only.
void pickAnother(QComboBox* box, const QString& table, int n, const QString& shown, qint64 shownId);
// A choice of a record (an idChoiceBox) read by the id its entry carries ("#5"), marked when the record
// is gone: two entries of one name are two choices, and a record renamed is the same one.
Box pickedById(Box b, QComboBox* box, const QString& table);
// The name a choice box shows for the record it shows: as stored, or as the walk saw it before this
// step; for a record gone, one it had. What breaks it, or empty. Call it after every step: it keeps
// the names each record had.
std::function<QString()> namesShown(const QString& name, QComboBox* box, const QString& table,
                                    const QString& nameColumn);
// A choice box lists every stored record by id with its present name: what breaks it, or empty.
QString listsStored(const QString& name, const QComboBox* box, const QString& table,
                    const QString& nameColumn);
// The other program on the records a choice box offers (`table`, named by `nameColumn`): another record
// (one sharing `kin` with the one shown first) given the name of the one shown, a record of that name
// added, the one shown renamed, one of a new name added. `add` writes a record of a name, like the
// record shown (0 for none).
QList<Elsewhere> otherOnChoices(QComboBox* box, const QString& what, const QString& table,
                                const QString& nameColumn, const QString& kin,
                                std::function<void(const OtherProgram&, const QString&, qint64)> add);

// ---- The user's input ----------------------------------------------------------------------------

// The user picks entry `i` of a list box: what a window does on the user's choice runs too.
void pick(QComboBox* box, int i);
// The user types `text` over what a line box holds.
void typeText(QLineEdit* box, const QString& text);
void click(QAbstractButton* button);
void doubleClickRow(QTreeWidget* list, QTreeWidgetItem* row);
// The right button on a row: the window pops up its menu there.
void rightClickRow(QTreeWidget* list, QTreeWidgetItem* row);
// A click on a radio button's circle: a wide button takes clicks on its circle and caption only.
void choose(QAbstractButton* option);
void closePopups();
// A listed row other than the highlighted one, by turns; 0 for none.
qint64 anotherRow(QTreeWidget* list);
// A list's rows by turns: the highlighted one every other time, else another.
qint64 highlightedOrAnother(QTreeWidget* list);
// The user clicks a row of `list` other than the highlighted one (a role, a goal, a category).
bool clickAnother(QTreeWidget* list);

// ---- Fixtures and the other program --------------------------------------------------------------

void ensureRow(const char* table, const QVariantMap& row);
// A number counting up through the walk: what each typed or written value is told apart by.
int typedSerial();
// The other program, for the steps an entry names itself; `Silent`: the sqlite3 shell, which tells no one.
std::shared_ptr<OtherProgram> otherProgram(OtherProgram::Announces announces = OtherProgram::Announcing);
// Another writer's `write` in the middle of a step (while a menu or a dialog of the step is up): the
// walk learns what it changed, as after another writer's step of its own.
void writesMeanwhile(const std::function<void()>& write);
// The messages the program has shown so far, and those shown after the first `count` of them: what a
// step an entry judges itself said.
int messageCount();
QStringList messagesSince(int count);
// The other program (quorvel_time beside quorvel_stock) posts an income record.
Elsewhere otherPostsMoney();
// The other program on the named entry `chosen` gives (`nameColumn` of `table`; 0: none): it renames the
// entry "abc…" (and the rows of `users` that name it, as the program renames them) and adds "ABC…" beside
// it, or in its place: a name found again case-blind finds the other entry.
QList<Elsewhere> otherInOtherCase(const QString& what, const QString& table, const QString& nameColumn,
                                  std::function<qint64()> chosen, const QList<Ref>& users = {});
// A manager of named entries (`nameColumn` of `table`, the rows `where` selects): its list follows
// the other program's writes, which add an entry named as the highlighted one (two entries of one
// name, told apart by id only) or of a new name; `also` fills the other columns of an added row.
void followsNamed(Walked& k, const QString& table, const QString& nameColumn, const QString& where = {},
                  const QVariantMap& also = {});

// ---- Shared by the modules' entries (each defined in its module's file) ----------------------------

// finance: the account category of the `i`th account a fixture makes.
QString accountTypeOf(int i);
// finance: each account's balance less what its records posted: only a posting may move a balance.
QString balances();
// goals: a role and a second one, each with a goal started this month; the first goal has notes.
void seedGoals(Ids& ids);
// goals: 角色目标 in its own window, the goal or the role deleted through its list and 删除.
bool deleteGoalInRoles(qint64 goal);
bool deleteRoleInRoles(qint64 role);
// knowledge: 添加新知识 from a goal's editor (关联知识): a note of a category by turns, 添加.
bool addNoteForGoal(qint64 goal);
// goals: the goal editor moves a goal (each in turn) to another role with its tasks.
bool moveGoalInEditor();
// today: the task card on the task, 完成, the card closed.
bool finishOnCard(qint64 task);
// tasks: the home window's actions on the highlighted task of its list on `tab` (删除任务, the pop-up menu's
// 象限转换, 今日要事, 转日程表, 转待办事项), each while another writer may end the task meanwhile; what they
// did wrong goes to `wrong`.
QList<Elsewhere> homeTaskActions(int tab, const std::shared_ptr<QString>& wrong);

// ---- Templates -----------------------------------------------------------------------------------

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

// A manager of named entries of its own: its list, the name box and its 添加 修改 删除.
struct NamedControls
{
    QWidget* window;
    QTreeWidget* list;
    QLineEdit* name;
    QAbstractButton* add;
    QAbstractButton* modify;
    QAbstractButton* remove;
};

// A manager of named entries of its own, shown and closed again (deleted after): the entry `id` renamed
// to a new name, or deleted; false when its list does not show it.
bool renameOrDeleteInManager(const NamedControls& c, qint64 id, bool rename);

// A manager of named entries of its own, shown: see followsNamed.
// `loadsName` false: the name box belongs to no entry (a name to add, or the new name of the highlighted
// one): what is typed stays while the highlight moves, and the list's row shows the entry's name.
Walked namedManager(const NamedControls& c, const QString& name, const QString& table, const QString& column,
                    const QString& where = {}, const QVariantMap& also = {}, bool loadsName = true);

// One whose controls are ListView1, Text1 and Command1..3.
template <typename Dialog>
Walked namedManager(Dialog* w, const QString& name, const QString& table, const QString& column,
                    const QString& where = {}, const QVariantMap& also = {}, bool loadsName = true)
{
    return namedManager(NamedControls{w, w->ListView1, w->Text1, w->Command1, w->Command2, w->Command3}, name,
                        table, column, where, also, loadsName);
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

} // namespace Walk
