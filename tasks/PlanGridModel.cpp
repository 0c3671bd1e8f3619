#include "tasks/PlanGridModel.h"

#include <QColor>

PlanGridModel::PlanGridModel(const QStringList& headings, QObject* parent, int pageSize)
    : QAbstractTableModel(parent), m_headings(headings), m_pageSize(pageSize)
{
}

void PlanGridModel::fill(Reader reader)
{
    beginResetModel();
    m_reader = std::move(reader);
    m_rows.clear();
    m_more = true;
    m_rows = readPage();
    endResetModel();
    if (!m_rows.isEmpty())
        emit rowsAdded(0, int(m_rows.size()));
}

QList<PlanGridRow> PlanGridModel::readPage()
{
    m_more = false; // also when the read fails: the grid stops where it is
    const QList<PlanGridRow> page = m_reader(int(m_rows.size()), m_pageSize);
    m_more = page.size() >= m_pageSize;
    return page;
}

QString PlanGridModel::text(int row, int col) const
{
    if (row < 0 || row >= m_rows.size() || col < 1)
        return QString();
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
    return !parent.isValid() && m_more && m_reader;
}

void PlanGridModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    const QList<PlanGridRow> page = readPage();
    if (page.isEmpty())
        return;
    const int first = int(m_rows.size());
    beginInsertRows(QModelIndex(), first, first + int(page.size()) - 1);
    m_rows += page;
    endInsertRows();
    emit rowsAdded(first, int(page.size()));
}
