#pragma once
// A save of one stored record that writes what the user changed: each field only where the window's
// box changed it from what it showed, so what another window or program wrote since to a field left
// alone stays; and nothing at all when a field changed here was also changed elsewhere since it was
// shown, or when the record is gone. Table and column names are fixed text of the calling store;
// every value is bound. Throws DbError.

#include <QStringList>
#include <QVariantList>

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

private:
    QStringList m_columns; // "title = ?"
    QVariantList m_values;
    bool m_moved = false;
};
