/*
 * Builds the SQL that continues an ordered list after a known row, and keeps the position between
 * reads. PageOrder appends each bound value in the order its question marks appear, so a caller's
 * own where values must already be in the list. PageCursor hands the last key to its reader and
 * advances it only after a read that returned rows.
 */
#include "platform/Pages.h"

PageOrder::PageOrder(QStringList columns, bool descending)
    : m_columns(std::move(columns)), m_descending(descending)
{
}

QString PageOrder::keyColumns() const
{
    return QStringLiteral(", ") + m_columns.join(QStringLiteral(", "));
}

QString PageOrder::after(const PageKey& key, QVariantList& values) const
{
    if (key.isEmpty())
        return QString();
    QString sql = QStringLiteral(" and ");
    // A plain bound on the first column lets an index start the read at the key.
    if (!m_descending && !key.first().isNull()) {
        // A NULL key gets no bound, since comparing with NULL is true for no row and would empty
        // the page.
        sql += QStringLiteral("%1>=? and ").arg(m_columns.first());
        values << key.first();
    }
    return sql + afterFrom(0, key, values);
}

// Rows whose columns before `column` equal the key's and that come after the key from `column` on.
QString PageOrder::afterFrom(int column, const PageKey& key, QVariantList& values) const
{
    // Ascending columns a, id with key (5, 9) give "(a>? or (a=? and (id>?)))" and append 5, 5, 9.
    const QString& c = m_columns.at(column);
    const QVariant& v = key.value(column);
    const bool last = column + 1 == m_columns.size();
    QStringList later; // the column alone puts the row after the key
    if (!m_descending && v.isNull()) {
        later << QStringLiteral("%1 is not null").arg(c);
    } else if (!m_descending) {
        later << QStringLiteral("%1>?").arg(c);
        values << v;
    } else if (!v.isNull()) {
        later << QStringLiteral("%1<?").arg(c) << QStringLiteral("%1 is null").arg(c);
        values << v;
    }
    if (!last) {
        QString equal = v.isNull() ? QStringLiteral("%1 is null").arg(c) : QStringLiteral("%1=?").arg(c);
        // Appended before the recursion adds the later columns' values, whose marks stand further
        // right.
        if (!v.isNull())
            values << v;
        later << QStringLiteral("(%1 and %2)").arg(equal, afterFrom(column + 1, key, values));
    }
    // Only a descending last column with a NULL key value leaves this empty: NULL sorts last
    // there, so no row can follow.
    if (later.isEmpty())
        return QStringLiteral("0");
    return QStringLiteral("(") + later.join(QStringLiteral(" or ")) + QStringLiteral(")");
}

QString PageOrder::orderBy() const
{
    QStringList terms = m_columns;
    if (m_descending) {
        for (QString& t : terms)
            t += QStringLiteral(" desc");
    }
    return QStringLiteral(" order by ") + terms.join(QStringLiteral(", "));
}

QString PageOrder::page(const PageKey& key, int limit, QVariantList& values) const
{
    const QString condition = after(key, values); // its values come before the limit's
    return condition + orderBy() + PageOrder::limit(limit, values);
}

QString PageOrder::limit(int limit, QVariantList& values)
{
    if (limit < 0)
        return QString();
    values << limit;
    return QStringLiteral(" limit ?");
}

PageKey PageOrder::keyOf(const QSqlQuery& q, int first) const
{
    PageKey key;
    for (int i = 0; i < m_columns.size(); ++i)
        key << q.value(first + i);
    return key;
}

void PageCursor::start(Reader reader)
{
    m_reader = std::move(reader);
    m_after.clear();
    m_more = bool(m_reader);
    m_failed = false;
}

void PageCursor::retry()
{
    if (m_failed) {
        m_failed = false;
        m_more = true;
    }
}

void PageCursor::read(int count)
{
    if (!m_more)
        return;
    m_more = false; // also when the read throws
    // Stays set if the reader throws; m_after is then untouched, so retry() resumes from the same
    // key.
    m_failed = true;
    const Read r = m_reader(m_after, count);
    m_failed = false;
    if (r.rows > 0)
        m_after = r.last;
    // A full page may be the last one: exactly 200 rows read 200 at a time need a second, empty
    // read to end.
    m_more = count >= 0 && r.rows >= count;
}
