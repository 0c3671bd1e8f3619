/*
 * Serves a Qt view with table rows pulled a page at a time through a caller's reader. Filling
 * resets the model and loads the first page; later pages are appended when the view asks for more.
 * Both paths go through readPage, where the cursor runs the stored reader and the rows pass
 * through m_page.
 */
#include "tasks/PlanGridModel.h"

#include <QColor>
#include <utility>

PlanGridModel::PlanGridModel(const QStringList& headings, QObject* parent, int pageSize)
    : QAbstractTableModel(parent), m_headings(headings), m_cursor(pageSize)
{
}

void PlanGridModel::fill(Reader reader)
{
    beginResetModel();
    m_rows.clear();
    // The cursor gets just the row count and the last row's key; the lambda owns the reader
    // because later pages need it too.
    m_cursor.start([this, reader = std::move(reader)](const PageKey& after, int limit) {
        m_page = reader(after, limit);
        return PageCursor::Read{int(m_page.size()), m_page.isEmpty() ? PageKey() : m_page.last().key};
    });
    m_rows = readPage();
    endResetModel();
    if (!m_rows.isEmpty())
        emit rowsAdded(0, int(m_rows.size()));
}

QList<PlanGridRow> PlanGridModel::readPage()
{
    m_cursor.read(m_cursor.pageSize());
    // Emptying m_page here keeps a read that skips the callback from returning old rows.
    return std::exchange(m_page, {});
}

QString PlanGridModel::text(int row, int col) const
{
    if (row < 0 || row >= m_rows.size() || col < 1)
        return QString();
    // Column 1 is cells[0]; value() yields an empty string when the row has fewer cells.
    return m_rows.at(row).cells.value(col - 1);
}

int PlanGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : qMax(int(m_rows.size()), 1);
}

int PlanGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 7;
}

QVariant PlanGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return text(index.row(), index.column());
    case Qt::TextAlignmentRole:
        return index.column() == 1 ? QVariant(Qt::AlignLeft | Qt::AlignVCenter) : QVariant();
    case Qt::ForegroundRole: {
        static const QColor colors[] = {QColor(0, 0, 0), QColor(0, 255, 0), QColor(255, 0, 0)};
        // An empty grid still displays row 0, which has no entry in m_rows.
        if (index.column() != 4 || index.row() >= m_rows.size())
            return QVariant();
        const int status = m_rows.at(index.row()).status;
        return status >= 0 && status <= 2 ? QVariant(colors[status]) : QVariant();
    }
    default:
        return QVariant();
    }
}

QVariant PlanGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    return section == 0 ? QString() : m_headings.value(section - 1);
}

bool PlanGridModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && m_cursor.more();
}

void PlanGridModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    const QList<PlanGridRow> page = readPage();
    if (page.isEmpty())
        return;
    const int first = int(m_rows.size());
    // Qt wants inclusive bounds before the rows are added: 200 held and 50 read gives 200 to 249.
    beginInsertRows(QModelIndex(), first, first + int(page.size()) - 1);
    m_rows += page;
    endInsertRows();
    emit rowsAdded(first, int(page.size()));
}
