#pragma once
// The one kit every window is built with: controls named for findChild and placed in twips, report
// lists with their hidden id column, the frame of every small fixed-size dialog, and the date box.

#include "ui/ColumnFit.h"

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>

class QComboBox;
class QDateEdit;
class QIcon;
class QLabel;
class QDialog;
class QFrame;
class QGroupBox;
class QTabWidget;
class QTreeWidget;
class QWidget;

namespace Ui {

// Gives `widget` its object name and returns it.
template <typename T> T* named(T* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}
template <typename T> T* named(T* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

// A rectangle given in twips, in pixels.
QRect twipsRect(int left, int top, int width, int height);

// Puts an existing control at a place given in twips.
void place(QWidget* widget, int left, int top, int width, int height);

// Names `widget` and puts it at a place given in twips.
template <typename T> T* placed(T* widget, const char* name, int left, int top, int width, int height)
{
    named(widget, name)->setGeometry(twipsRect(left, top, width, height));
    return widget;
}

// Sets up `list` as a report list: the record id in hidden column 0, then one column per heading with
// its width in twips, whole rows selected one at a time, nothing editable in place; its columns
// follow its values (ui/ColumnFit.h).
QTreeWidget* makeReportList(QTreeWidget* list, const QStringList& headers, const QList<int>& widthsInTwips);

// A new report list named `name` at a place in twips: hidden id column 0, then one column per heading
// with its width in twips (0 hides the column); the first column gives way so the list never scrolls
// sideways.
QTreeWidget* reportList(QWidget* parent, const char* name, int left, int top, int width, int height,
                        const QStringList& headings, const QList<int>& widths);

// What a report list's cells draw in front of their text.
enum class CellMark { None, Icon, CheckBox };
// Sizes column `column` of a report list to show `widest` (after the cell's mark) and the column's
// heading whole in the list's font.
void fitColumn(QTreeWidget* list, int column, const QString& widest, CellMark mark = CellMark::None);

// Column `column` of a report list as wide as `widthInTwips` or as its widest cell text and heading,
// whichever is wider, so no value is cut; run after every fill.
void fitColumnToRows(QTreeWidget* list, int column, int widthInTwips);

// Column `column` of a report list takes the width the other columns leave, so the list never
// scrolls sideways while its columns fit.
void stretchColumn(QTreeWidget* list, int column);

// Where a label has no room to grow: makes its font smaller, by half points down to 7 pt, until its
// text shows whole in its width.
void fitFont(QLabel* label);
// The same for a group box's title; what the box holds keeps the font of the window.
void fitTitle(QGroupBox* box);

// The inside of a bordered frame, as a picture box has one: what is placed in it stays within the
// border and is clipped there.
QWidget* clientArea(QFrame* frame);

// A tab box as the old tab control draws it: `tabsPerRow` tabs of equal width share one row that is
// `tabHeight` twips high, and a caption too long for its tab wraps onto a second line instead of
// being cut or pushing tabs out of the row. Place it before adding tabs.
QTabWidget* makeTabBox(QWidget* parent, int tabsPerRow, int tabHeight);

// The list icon of a task's quadrant 1..4 (important and urgent, important, urgent, neither); an
// empty icon for anything else.
QIcon quadrantIcon(int quadrant);

// A dialog of fixed size (twips) with no help button, deleted when it closes.
void setUpDialog(QDialog* dialog, const char* name, const QString& title, int width, int height);

// Gives a dialog set up by setUpDialog the default sizable border instead: it opens at its design
// size, has minimise and maximise buttons and can be made larger, never smaller (its controls keep
// their places, so a smaller window would only cut them).
void makeSizable(QDialog* dialog);

// No push button of `window` is pressed by Enter: Qt's dialogs otherwise make the first button after
// the focus the default, so Enter in a text box would press "∧" or "计时清零". Call it once every
// button exists.
void noEnterButton(QWidget* window);

// Makes a picture or label act as a button: a left click on it (press and release inside it) runs
// `clicked`. It takes the press for itself, so a window dragged by its body does not start moving
// when the user only clicks one of its pictures.
void onClick(QLabel* label, std::function<void()> clicked);

// A date box that drops a calendar down and shows the day as the lists do.
void setUpDateBox(QDateEdit* box);

// Shows a record's stored `value` in a choice box: its entry when listed, otherwise the value itself
// as an extra entry that lasts until the box shows another value or is filled again (made elsewhere
// since the box was filled), so the box never shows another record's value and a save writes the
// stored one back. A `gone` value (an account or category deleted since) is never offered as a plain
// entry: it shows only as that extra entry, marked with goneMark(). An empty value selects nothing.
// Signals stay blocked.
void showChoice(QComboBox* box, const QString& value, bool gone = false);
// The mark after a value that no longer exists: "（已不存在）".
QString goneMark();
// The value a choice box shows, without the mark of a gone one.
QString choiceText(const QComboBox* box);
// True when the box shows a value marked as gone.
bool showsGone(const QComboBox* box);
// A choice box's entries read again, for a refill the user did not ask for: the box goes on showing
// what it showed when that is still an entry. A value it no longer lists stays shown, marked as gone
// (showChoice), while a held record shows it (`holding`) or the user picked it (a pick counts as
// typed): a save then says it is gone instead of writing another one. Otherwise the first entry is
// shown (none when there is none), as a fill does. Entries as they were change nothing, so an open
// list stays as it is. Signals stay blocked.
void refillChoices(QComboBox* box, const QStringList& entries, bool holding = false);

// refillChoices for a box whose entries carry record ids (Qt::UserRole; names may repeat): the entry
// shown is found again by its id only, renamed or not, never by its name; one gone (even when another
// entry bears its name) stays shown, marked, with its id, while the box is held or picked.
struct IdChoice
{
    QString text;
    qint64 id = 0;
};
void refillIdChoices(QComboBox* box, const QList<IdChoice>& entries, bool holding = false);
// The entries of `records` (each with an `id`), each shown by its member `name`.
template <typename R> QList<IdChoice> idChoices(const QList<R>& records, QString R::*name)
{
    QList<IdChoice> entries;
    entries.reserve(records.size());
    for (const R& r : records)
        entries.append({r.*name, r.id});
    return entries;
}
// A choice box of records that also takes a typed name (task, goods and note categories): editable,
// its entries carry ids as refillIdChoices fills them. A pick is its entry's id until the user types
// in the box; what the user typed is a name. Qt's completion and its match when the box is left go by
// case, so a pick never turns into an entry whose name differs only in case.
void makeTypedIdChoice(QComboBox* box);
// refillIdChoices for such a box: a pick follows its entry by id (renamed, or marked gone while the
// box is held or picked); typed text, and a name the box shows that no entry bears, stay as they are.
void refillTypedIdChoices(QComboBox* box, const QList<IdChoice>& entries, bool holding = false);
// Shows `name` in such a box as the program's own value (a stored record's name, a preset): the entry
// of that very name, case and all, as a pick; otherwise the name as text, which no entry is. Signals
// stay blocked.
void showTypedName(QComboBox* box, const QString& name);
// What such a box holds: a pick (`id` not 0, `name` as listed, `gone` when it is marked gone), or
// id 0 and the text shown, trimmed of blanks (typed, or a name no entry bears).
struct TypedChoice
{
    qint64 id = 0;
    QString name;
    bool gone = false;
};
TypedChoice typedChoice(const QComboBox* box);
// True when the user typed in the box since its last pick or since the program showed a value.
bool typedByUser(const QComboBox* box);

// Shows a held record's stored choice `id` in a box filled by refillIdChoices: its entry when listed;
// otherwise (deleted since) an extra entry carrying the id, marked with goneMark() after the name the
// box last listed for it (or `goneName`), so a save says it is gone instead of writing another one.
// Id 0 with no entry of its own selects nothing. Signals stay blocked.
void showIdChoice(QComboBox* box, qint64 id, const QString& goneName = QString());

// Shows a held record's stored `name` (the records keep names) in a box filled by refillIdChoices:
// the entry of that very name, case and all. `storedId` is the id of the entry stored under that very
// name now (0 for none): one made since the box was filled shows as an extra entry carrying it; with
// none (deleted, or renamed while the record kept the old name) the name shows marked with
// goneMark(), so a save says it is gone instead of writing another entry. An empty name selects
// nothing. Signals stay blocked.
void showNamedChoice(QComboBox* box, const QString& name, qint64 storedId);
// A save found the entry shown gone: it shows marked with goneMark(), keeping its id, and is no
// longer offered as a plain entry. Signals stay blocked.
void markChoiceGone(QComboBox* box);

// The box's list, when it is open, has the entry the box shows as its current one: entries read
// again while the list is open leave it on none, and the keys would start from the first entry.
void markShownInOpenList(QComboBox* box);

// The box no longer shows a record: entries of gone values leave it, and a box that showed one shows
// nothing, so a gone value is never chosen for another record. Signals stay blocked.
void releaseChoice(QComboBox* box);

} // namespace Ui
