#pragma once
// Rows of report lists (made by Ui::makeReportList): the record id in hidden column 0, as text and
// in Qt::UserRole, then the visible cells. And the one rule of every list with buttons acting on a
// row: a button acts on the highlighted (selected) row and on nothing when none is; the current item
// of a list without a selection is not a selection.

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QIcon;
class QLineEdit;
class QTreeWidget;
class QWidget;
class QTreeWidgetItem;

namespace ReportRows {

// Appends a row: the id in hidden column 0 (text and Qt::UserRole), then `cells`.
QTreeWidgetItem* add(QTreeWidget* list, qint64 id, const QStringList& cells);
// The same row, not yet in a list (long lists add their rows in one go).
QTreeWidgetItem* make(qint64 id, const QStringList& cells);
// The same with `icon` in front of the first visible cell.
QTreeWidgetItem* add(QTreeWidget* list, qint64 id, const QStringList& cells, const QIcon& icon);
qint64 id(const QTreeWidgetItem* item); // 0 for none
// The highlighted row; null when no row is highlighted, whatever row is current.
QTreeWidgetItem* selected(const QTreeWidget* list);
qint64 selectedId(const QTreeWidget* list);                 // 0 when no row is selected
QTreeWidgetItem* rowOf(const QTreeWidget* list, qint64 id); // null when not listed
// Makes `row` the current, highlighted row, its current cell in the first shown column. Every path
// that puts a list on a row (a fill, a refill, a right-click, a drop) goes through here: a current
// cell in the hidden id column sends the arrow keys astray (the focus frame moves on while the
// highlight jumps elsewhere). Nothing for null.
void makeCurrent(QTreeWidget* list, QTreeWidgetItem* row);
// Makes the first row the current, selected one (after a fill).
void selectFirst(QTreeWidget* list);
// Highlights the row of `id` (current and selected); highlights nothing when it is not listed.
void highlight(QTreeWidget* list, qint64 id);
// What a list highlights once a row is taken out. Each window picks its rule for its 删除.
enum Afterwards {
    // The row after it (the one before, at the end) is highlighted and loaded: a delete the user
    // confirmed, a row moved on to another list.
    NextRowHighlighted,
    // Nothing is highlighted and a held record is let go, so a second 删除 finds nothing to delete:
    // a delete that asks no question, a row deleted elsewhere. The keyboard's place stays on the row
    // before the gap: Down highlights and loads the row that took the deleted one's place.
    NothingHighlighted,
};
// Takes a row out of its list (nothing for null), and only then moves the highlight as `afterwards`
// says: whatever a load then does to the list (a refill frees every row), the row is gone already.
// A row taken out that was not highlighted moves nothing; the list keeps its scroll position.
void remove(QTreeWidgetItem* item, Afterwards afterwards);
// Takes the highlighted row out (nothing when none is).
void removeSelected(QTreeWidget* list, Afterwards afterwards);
// Takes out the rows of these ids (records deleted elsewhere), each with NothingHighlighted.
void removeIds(QTreeWidget* list, const QList<qint64>& ids);

// A button pressed with no row highlighted because a refill the user did not ask for let the
// highlighted row go (nothing was highlighted since): the first press says `goneText` ("…已经不存在！")
// when `exists` (run guarded; none: every such row) finds that record gone, and is true then. Later
// presses, and any with a row highlighted, say nothing: the button does what it does with none.
bool saidDroppedGone(QTreeWidget* list, const QString& goneText, const std::function<bool(qint64)>& exists,
                     QWidget* parent);
// The row let go was said gone another way: no press says it again.
void forgetDropped(QTreeWidget* list);
// What a button of the list acts on: the highlighted row's id; 0 when none is (after saidDroppedGone).
qint64 chosenId(QTreeWidget* list, const QString& goneText, const std::function<bool(qint64)>& exists,
                QWidget* parent);

// What the user chose in a list: the highlighted row or none, the keyboard's place, the scroll.
// A refill the user did not ask for takes it before reading the rows again and puts it back after.
class UserView
{
public:
    explicit UserView(const QTreeWidget* list);
    // The same row highlighted (by id), or none when it is no longer listed or none was; the keyboard
    // on the same row; the list scrolled where it was (as far as the rows reach). A held record
    // (Held) that left the list is let go.
    void restore(QTreeWidget* list) const;
    qint64 highlighted() const { return m_highlighted; }

private:
    void restoreScroll(QTreeWidget* list) const;
    friend void refillKeepingView(QTreeWidget*, const std::function<void()>&);

    qint64 m_highlighted = 0;
    qint64 m_current = 0;
    // A row of id 0 ("all", "none") was highlighted / the keyboard's place: it is found again by that.
    bool m_highlightedZeroRow = false;
    bool m_currentZeroRow = false;
    int m_vertical = 0;
    int m_horizontal = 0;
};

// A list scrolled to its end stays there through a relayout: the tree lays its rows out in two
// passes when a change shows or hides the horizontal bar, and the first, before the bar takes its
// room, may shorten the vertical range for a moment and pull the list a row up for good. The place
// the user left is taken back when the range comes back; a move of the user's ends the wait.
// Report lists made with the control kit have it.
void keepScrollThroughRelayout(QTreeWidget* list);

// The one way a list follows a change the user did not ask for (another window's change, the other
// program's commit, the midnight roll-over): `fill` reads the rows again as a fill the user asked
// for does (it may empty the list and highlight its first row); afterwards the list shows what the
// user chose before, as UserView says. Nothing is loaded while it fills.
void refillKeepingView(QTreeWidget* list, const std::function<void()>& fill);

// A list whose highlighted row is the record its window holds (a details panel, an edit area, editor
// boxes). One rule: the highlight moving, by the user (a click, a click on empty space, Ctrl+click, a
// key) or by the program (a row taken out, a row made current, a drop), is what loads a record or lets
// it go: `load` gets the newly highlighted row, or null when no row is highlighted any more, and then
// shows that row in the boxes or empties them. A click on the highlighted row loads it again. While
// `load` runs, id() is still the record held before. A refill restores the held record's highlight, or
// lets the record go when it is no longer listed, so the list never shows one record while the window
// acts on another. Buttons act on id().
class Held : public QObject
{
public:
    using Load = std::function<void(QTreeWidgetItem* row)>;
    Held(QTreeWidget* list, Load load);

    // The Held of `list`; null when its window holds no record.
    static Held* of(const QTreeWidget* list);

    qint64 id() const { return m_id; } // the held record, 0 for none
    // The window loaded `id` itself (a record it just wrote from its boxes; 0: it let go and emptied its
    // boxes): the highlight follows, nothing is loaded. Inside `load`, it says what the window took instead.
    void hold(qint64 id);
    // Fills the list again: nothing is loaded while `fill` clears and adds rows; then restore(). A fill
    // the user asked for; refillKeepingView() is the one that keeps the user's view.
    void refill(const std::function<void()>& fill);
    // After the rows changed: the highlight back on the held record, or the record let go when it is no
    // longer listed. Holding none, the row the fill highlighted (if any) is loaded.
    void restore();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void selectionMoved();
    void clicked(QTreeWidgetItem* row);
    void load(QTreeWidgetItem* row);
    void showHeld(); // the highlight on the held record, quietly
    friend void refillKeepingView(QTreeWidget*, const std::function<void()>&);

    QTreeWidget* m_list;
    Load m_load;
    qint64 m_id = 0;
    int m_quiet = 0;           // a refill or a load is moving the highlight: nothing loads
    bool m_pressMoved = false; // the press being handled moved the highlight
    bool m_heldInLoad = false; // the window said what it holds while it loaded
};

} // namespace ReportRows
