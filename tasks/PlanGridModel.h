#pragma once
// The rows of a plan overview's grid, read a page at a time (platform/Pages.h): the first page when
// the grid is filled, the next one whenever its view scrolls to the end (Qt's fetchMore). Column 0 is the
// narrow empty column, columns 1..6 hold the texts and the task name in column 4 takes the colour
// of the task's status. An empty grid still shows one empty row.

#include "platform/Pages.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <functional>

struct PlanGridRow
{
    QStringList cells; // columns 1..6
    int status = 0;    // the task's zhuangtai: 0 open, 1 done, 2 given up
    PageKey key = {};  // its place in the plan
};

class PlanGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // At most `limit` rows after the row of `after` in the grid's order. A reader that fails reports
    // it and returns what it has: the grid then stops there.
    using Reader = std::function<QList<PlanGridRow>(const PageKey& after, int limit)>;

    explicit PlanGridModel(const QStringList& headings, QObject* parent = nullptr, int pageSize = 200);

    // Empties the grid and reads its first page.
    void fill(Reader reader);
    int rowsRead() const { return int(m_rows.size()); }
    // The text of column `col` of row `row` (0-based); empty past the rows read.
    QString text(int row, int col) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

signals:
    // Rows `first`.. (`count` of them) were read: the window merges their cells.
    void rowsAdded(int first, int count);

private:
    QList<PlanGridRow> readPage();

    QStringList m_headings;
    PageCursor m_cursor;
    QList<PlanGridRow> m_rows;
    QList<PlanGridRow> m_page; // the page being read
};
