#pragma once
// What the goal windows share on top of the control kit: report lists whose hidden column 0 holds
// the record id (their rows are made by ui/ReportRows).

#include "ui/Windows.h"

#include <QApplication>
#include <QString>
#include <QStringList>
#include <functional>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace GoalUi {
// "该目标已经不存在！": every write for a goal deleted meanwhile says so.
QString goalGoneText();
// "该条目已经不存在！": a note or journal entry deleted meanwhile.
QString entryGoneText();

// A button placed in twips that does not take Enter as the default button.
QPushButton* button(const QString& caption, QWidget* parent, const char* name, int left, int top,
                    int width = 1000, int height = 375);
// A wrapping caption placed in twips.
QLabel* label(const QString& text, QWidget* parent, int left, int top, int width = 1100, int height = 300);
// A report list named `name`: hidden id column 0, then `headers` with widths in twips. Column
// `stretch` (the title) takes what the others leave, so no list scrolls sideways.
QTreeWidget* reportList(QWidget* parent, const char* name, const QStringList& headers,
                        const QList<int>& widths, int stretch = 1);
// The same set-up for a list of a class of its own.
QTreeWidget* setUpReportList(QTreeWidget* list, const char* name, const QStringList& headers,
                             const QList<int>& widths, int stretch = 1);
// A report list whose rows carry a check box: in a narrow first column that shows the id, or with
// `showId` false in the first heading's column.
QTreeWidget* tickList(QWidget* parent, const char* name, const QStringList& headers, const QList<int>& widths,
                      bool showId = true);
// An unticked row of a tickList.
QTreeWidgetItem* addTickRow(QTreeWidget* list, qint64 id, const QStringList& cells);
// The ids of the ticked rows of a tickList, top to bottom.
QList<qint64> tickedIds(const QTreeWidget* list);
// Fills a list of an editor with `fill` (which clears it and adds its rows): the first time, with
// `filled` false, its first row highlighted; every later fill keeps what the user chose
// (ReportRows::refillKeepingView) and the ticks of the rows still listed.
void fillKeepingChoice(QTreeWidget* list, bool& filled, const std::function<void()>& fill);

// Editors that exist once per record: brings forward the visible window of type T whose `recordOf`
// is `id`, or makes one and shows it when its load() succeeds (null when it does not).
template <typename T> T* openFor(qint64 id, qint64 (T::*recordOf)() const)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* window = qobject_cast<T*>(w);
        if (window && (window->*recordOf)() == id && window->isVisible()) {
            Windows::bringUp(window);
            return window;
        }
    }
    auto* window = new T(id);
    if (!window->load()) {
        delete window;
        return nullptr;
    }
    Windows::bringUp(window);
    return window;
}
} // namespace GoalUi
