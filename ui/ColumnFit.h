#pragma once
// How a report list shares its width among its columns, so values of real length stay readable.
// Every column is as wide as its widest value (and heading) where the list has room; where it has
// not, the short values (amounts, dates, counts) still show whole and the long texts share what is
// left, each cut cell showing its whole text in a tooltip. A column never gets narrower than the
// width the window gave it unless the list needs the room for another column's value. The
// column a window lets stretch takes what the others leave. Lists made with the control kit follow
// this rule by themselves; it runs again after every fill and resize.

#include <QList>

class QAbstractItemView;
class QModelIndex;
class QTreeView;

namespace Ui {

// Puts `list` under the rule (the control kit does this for every report list it makes).
void fitColumnsToValues(QTreeView* list);

// Resting the mouse on a cell of `view` cut with "…" shows its whole text; cells shown whole show
// none (every list under the rule has this).
void showCutCellsWhole(QAbstractItemView* view);

// True when the cell's text is longer than the room the view's style leaves for it.
bool cellIsCut(const QAbstractItemView* view, const QModelIndex& index);

// Applies the rule at once instead of when the program is next idle.
void fitColumnsNow(QTreeView* list);

// The widths of texts in a view's own font, each text measured once while the font stays: a list
// refilled after a change shows mostly the texts it showed, and measuring them all again would cost
// more than reading them.
class TextWidths
{
public:
    explicit TextWidths(QAbstractItemView* view);
    int of(const QString& text);
    // True when the text is only a number, amount, date or time.
    bool isShortValue(const QString& text);

private:
    struct Memory;
    Memory* m_memory;
};

// One column as the rule sees it, in pixels.
struct Column
{
    int need = 0;            // its widest value or heading, whole
    int design = 0;          // the width the window (or the user) gave it
    int floor = 0;           // the least it keeps while other columns need room
    bool shortValues = true; // only numbers, amounts, dates and times: never cut while texts can give way
};

// The widths the rule gives `columns` in a list `room` pixels wide; `stretch` is the column taking
// what is left (-1 for none).
QList<int> shareWidth(const QList<Column>& columns, int room, int stretch);

} // namespace Ui
