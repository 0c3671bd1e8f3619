/*
 * Gathers changed columns for a single update, and deletes a record only while one column still
 * reads as shown. All field() calls must come before write(), which joins what they gathered. A
 * single conflicting field refuses the whole write.
 */
#include "platform/RecordEdits.h"

#include "platform/Db.h"

void RecordEdits::field(bool changed, bool moved, const QStringList& columns, const QVariantList& values)
{
    if (!changed)
        return;
    m_moved = m_moved || moved;
    for (const QString& c : columns)
        m_columns << c + QStringLiteral(" = ?");
    // Bound by position, so `values` needs one entry per column, in the same order.
    m_values << values;
}

RecordEdits::Result RecordEdits::write(const QString& table, qint64 id) const
{
    if (m_moved)
        return Result::ChangedSinceShown;
    // With no changed column there is no update to run, so a lookup tells Done from Gone.
    const bool exists =
        m_columns.isEmpty()
            ? Db::scalar(QStringLiteral("select 1 from %1 where id = ?").arg(table), {id}).isValid()
            : Db::change(QStringLiteral("update %1 set %2 where id = ?").arg(table, m_columns.join(", ")),
                         QVariantList(m_values) << id) > 0;
    return exists ? Result::Done : Result::Gone;
}

RecordEdits::Result RecordEdits::remove(const QString& table, qint64 id, const QString& column,
                                        const QVariant& shown,
                                        const std::function<void(const QVariant& stored)>& before)
{
    Db::Transaction t;
    const QVariant stored =
        Db::scalar(QStringLiteral("select %1 from %2 where id = ?").arg(column, table), {id});
    Result result = Result::Gone;
    if (stored.isValid()) {
        // Compared as text, as the list showed it: a NULL reads as the empty text.
        result = stored.toString() == shown.toString() ? Result::Done : Result::ChangedSinceShown;
        // `before` runs ahead of the delete; if it throws, neither the delete nor the commit is
        // reached.
        if (result == Result::Done) {
            if (before)
                before(stored);
            Db::exec(QStringLiteral("delete from %1 where id = ?").arg(table), {id});
        }
    }
    t.commit();
    return result;
}
