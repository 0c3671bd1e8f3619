#pragma once
// What the two plan overviews share: the date range, the "统计" button, the task grid (one heading
// row, an empty narrow first column, six columns of 1500 twips, task names coloured by status,
// equal neighbouring cells of chosen columns merged), the colour legend, the close picture and
// dragging the window by its body. They only read.

#include <QWidget>

class QDateEdit;
class QLabel;
class QPushButton;
class QTableWidget;

class PlanGridWindow : public QWidget
{
    Q_OBJECT
public:
    QLabel* Label1;
    QDateEdit* DTP1; // start
    QLabel* Label2;
    QDateEdit* DTP2;       // end
    QPushButton* Command1; // "统计"
    QPushButton* Command2; // "导出到EXCEL表格": no action
    QTableWidget* MSHFlexGrid1;
    QLabel* Label3; // legend: done
    QLabel* Label4; // open
    QLabel* Label5; // given up
    QLabel* Image1; // close picture

    // Grid text in the grid's own numbering: row 0 is the heading row, column 0 the empty column.
    QString cell(int row, int col) const;
    QColor cellColor(int row, int col) const;
    int dataRows() const;
    // Rows a merged cell of `col` covers, starting at data row `row` (1 when not merged).
    int mergedRows(int row, int col) const;

    virtual void fill() = 0; // Command1

protected:
    PlanGridWindow(const char* name, const QStringList& headings, int gridTop);

    // Clears the grid to the headings and `rows` data rows (at least one, as the grid keeps one).
    void resetGrid(int rows);
    // Writes data row `n` (1-based): columns 1..6, the name in column 4 coloured by `status`.
    void setRow(int n, const QStringList& cells, int status);
    // Merges runs of equal texts in column `col`, within the runs of `within` when it is not 0.
    void mergeRuns(int col, int within = 0);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QStringList m_headings;
};
