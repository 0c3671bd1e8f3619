#pragma once
// What the three list windows of the frame share: a toolbar of four captioned buttons along the top,
// dispatched by their index (1 to 4), a report list filling the window below the controls above it,
// and a row of labels under the list. They have no border of their own; the frame holds one at a time.

#include "stock/StockUi.h"
#include "ui/ReportRows.h"
#include "ui/Windows.h"

#include <QWidget>

class QLabel;
class QToolBar;
class QTreeWidget;

class StockPage : public QWidget
{
    Q_OBJECT
public:
    QToolBar* Toolbar1;
    QTreeWidget* ListView1;

    // Runs the action of toolbar button `index` (1 to 4).
    virtual void Toolbar1_ButtonClick(int index) = 0;

protected:
    // `captions`: the four buttons, with their keys as object names when given.
    StockPage(const char* name, const QStringList& captions, const QStringList& keys = {});
    // The list starts `listTop` twips from the top; `footer` labels sit under it at their left (twips).
    void setListTop(int listTop) { m_listTop = listTop; }
    QLabel* footerLabel(const char* name, int left, int width);
    // The list's date column shows a whole date and its last column (the note) takes the width the
    // others leave, so at the frame's first size both are in view.
    void fitDateAndNote(int dateColumn);
    bool hasRows() const;
    // Opens the modify dialog `D` on the selected row (an open one only comes to the front).
    template <typename D> void openOnSelected()
    {
        if (ReportRows::selectedId(ListView1) == 0)
            return; // no row highlighted: nothing to change
        bool created = false;
        D* dialog = Windows::get<D>(&created);
        if (!created || dialog->load(ReportRows::selectedId(ListView1)))
            StockUi::showCentred(dialog);
        else
            dialog->close();
    }
    void resizeEvent(QResizeEvent* event) override;

private:
    int m_listTop = 800;
    QList<QLabel*> m_footer;
};
