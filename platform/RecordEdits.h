#pragma once
// A save of one stored record that writes what the user changed: each field only where the window's
// box changed it from what it showed, so what another window or program wrote since to a field left
// alone stays; and nothing at all when a field changed here was also changed elsewhere since it was
// shown, or when the record is gone. Table and column names are fixed text of the calling store;
// every value is bound. Throws DbError.

#include "platform/Db.h"

#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>

class RecordEdits
{
public:
    enum class Result {
        Done,             // written (or nothing to write)
        Gone,             // the record no longer exists
        ChangedSinceShown // a field changed here was changed elsewhere since it was shown
    };

    // Written as `columns` = `values` when the user changed the field, refused when its stored value
    // also moved since it was shown.
    void field(bool changed, bool moved, const QStringList& columns, const QVariantList& values);
    // A field shown as `shown`, stored now as `stored`, typed as `typed`: `column` = `typed`.
    template <typename T> void field(const QString& column, const T& shown, const T& stored, const T& typed)
    {
        field(typed != shown, stored != shown, {column}, {QVariant::fromValue(typed)});
    }

    bool writes(const QString& column) const { return m_columns.contains(column + QStringLiteral(" = ?")); }
    bool refused() const { return m_moved; }

    // One "update <table> set <changed columns> where id = ?" (none when nothing changed), in the
    // caller's transaction.
    Result write(const QString& table, qint64 id) const;

    // The one save of stored record `id` of `table`, in one transaction: `read` gives the record as
    // stored (nullopt when it is gone: Gone), `fields` names every field the window may write with
    // field(column, shown, stored, typed); when nothing is refused, `before` (optional) writes what
    // the save changes beside the record (a stock, a balance, an order), then the record is written.
    // The transaction commits whatever the answer: a refusal has written nothing, so a caller's own
    // transaction goes on.
    template <typename R>
    static Result save(const QString& table, qint64 id, const std::function<std::optional<R>()>& read,
                       const std::function<void(RecordEdits&, const R&)>& fields,
                       const std::function<void(const RecordEdits&, const R&)>& before = {})
    {
        Db::Transaction t;
        const std::optional<R> stored = read();
        Result result = Result::Gone;
        if (stored) {
            RecordEdits edits;
            fields(edits, *stored);
            if (edits.refused()) {
                result = Result::ChangedSinceShown;
            } else {
                if (before)
                    before(edits, *stored);
                result = edits.write(table, id);
            }
        }
        t.commit();
        return result;
    }

    // The delete of stored record `id` of `table` the user chose while its `column` read `shown`, in one
    // transaction: Gone when it is gone, ChangedSinceShown (nothing deleted) when the column reads
    // otherwise now; else `before` (optional) deletes what goes with it, given the stored value, and
    // the record is deleted.
    static Result remove(const QString& table, qint64 id, const QString& column, const QVariant& shown,
                         const std::function<void(const QVariant& stored)>& before = {});

private:
    QStringList m_columns; // "title = ?"
    QVariantList m_values;
    bool m_moved = false;
};
