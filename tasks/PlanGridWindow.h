#pragma once
// What the two plan overviews share: the date range, the "统计" button, the task grid (one heading
// row, an empty narrow first column, six columns of 1500 twips, task names coloured by status,
// equal neighbouring cells of chosen columns merged), the colour legend, the close picture and
// dragging the window by its body. They only read. The grid reads its rows a page at a time as the
// user scrolls down (PlanGridModel), merging the cells of each page as it comes.

#include "tasks/TaskPlanStore.h"

#include <QWidget>
#include <functional>

class PlanGridModel;
class QDateEdit;
class QLabel;
class QPushButton;
class QTableView;

class PlanGridWindow : public QWidget
{
    Q_OBJECT
public:
    QLabel* Label1;
    QDateEdit* DTP1; // start
    QLabel* Label2;
    QDateEdit* DTP2;          // end
    QPushButton* Command1;    // "统计"
    QPushButton* Command2;    // "导出到EXCEL表格": no action
    QTableView* MSHFlexGrid1; // over grid()
    QLabel* Label3;           // legend: done
    QLabel* Label4;           // open
    QLabel* Label5;           // given up
    QLabel* Image1;           // close picture

    // Grid text in the grid's own numbering: row 0 is the heading row, column 0 the empty column.
    QString cell(int row, int col) const;
    QColor cellColor(int row, int col) const;
    int dataRows() const;
    // Rows a merged cell of `col` covers, starting at data row `row` (1 when not merged).
    int mergedRows(int row, int col) const;

    PlanGridModel* grid() const { return m_model; }

    virtual void fill() = 0; // Command1

protected:
    // Runs of equal texts in column `col` merge, within the runs of equal texts in `within` when it
    // is not 0.
    struct Merge
    {
        int col;
        int within = 0;
        int runStart = 0; // the run the last row read belongs to (0-based)
    };
    PlanGridWindow(const char* name, const QStringList& headings, int gridTop, const QList<Merge>& merges);

    // At most `limit` rows of the plan after the row of `after`.
    using PlanReader = std::function<QList<PlanRow>(const PageKey& after, int limit)>;
    // The texts of columns 1..6 for a row.
    using PlanCells = std::function<QStringList(const PlanRow&)>;
    // Empties the grid and reads its first page; a database failure shows its message and the grid
    // keeps what was read.
    void fillGrid(PlanReader read, PlanCells cells);
    // The task name as the grids show it: a done task carries a tick.
    static QString shownName(const PlanRow& row);
    static QString shownOrder(const PlanRow& row);

private:
    void mergeRows(int first, int count);

    QStringList m_headings;
    QList<Merge> m_merges;
    PlanGridModel* m_model;
};
