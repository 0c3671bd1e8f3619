#pragma once
// Building blocks shared by the journal windows: report lists whose hidden column 0 holds the
// record id.

#include <QList>
#include <QString>
#include <QStringList>

class QTreeWidget;
class QWidget;

namespace JournalUi {

// A report list at a place in twips: hidden id column 0, then one column per heading with its width
// in twips (0 hides the column); the first column gives way so the list never scrolls sideways.
QTreeWidget* reportList(QWidget* parent, const char* name, int left, int top, int width, int height,
                        const QStringList& headings, const QList<int>& widths);

} // namespace JournalUi
