/*
 * Reads, adds and deletes rows of `zidong` through one shared select and the Db helpers.
 * addRecordKeeping is the longest path: it opens a transaction, posts the record through
 * PostingStore, looks up the category it was stored under and calls remember, whose own
 * transaction then runs inside the first.
 */
#include "finance/TemplateStore.h"

#include "finance/MoneyFormat.h"
#include "platform/Db.h"

#include <QSqlQuery>

namespace {
// `where` is pasted into the SQL text, so it must be text fixed in this file; what varies goes
// through `values`, one for each `?`, in order. The columns are read by position, so their order
// must match the fields of FillTemplate.
QList<FillTemplate> select(const QString& where, const QVariantList& values)
{
    QList<FillTemplate> list;
    QSqlQuery q = Db::exec(
        QStringLiteral("select id, shouzhi, leixing, yuanyin, moneys from zidong where %1").arg(where),
        values);
    while (Db::next(q)) {
        list << FillTemplate{Db::integer(q.value(0)), int(Db::integer(q.value(1))), Db::text(q.value(2)),
                             Db::text(q.value(3)), Money::fromVariant(q.value(4))};
    }
    return list;
}
} // namespace

namespace TemplateStore {

QList<FillTemplate> templates(int kind)
{
    return select(QStringLiteral("shouzhi = ? order by leixing, yuanyin, id"), {kind});
}

QList<FillTemplate> templates(int kind, const QString& category)
{
    return select(QStringLiteral("shouzhi = ? and leixing = ? collate binary order by yuanyin, id"),
                  {kind, category});
}

bool remember(const FillTemplate& t)
{
    Db::Transaction tx;
    // Looked up in the same transaction as the insert. The binary collation tells "Food" from
    // "food", so each can have its own template.
    const bool exists =
        Db::scalar(
            QStringLiteral("select count(*) from zidong where shouzhi = ? and leixing = ? collate binary and "
                           "yuanyin = ? collate binary"),
            {t.shouzhi, t.leixing, t.yuanyin})
            .toLongLong() > 0;
    if (!exists) {
        Db::exec(QStringLiteral("insert into zidong (shouzhi, leixing, yuanyin, moneys) values (?, ?, ?, ?)"),
                 {t.shouzhi, t.leixing, t.yuanyin, Money::toValue(t.cents)});
    }
    tx.commit();
    return !exists;
}

bool deleteTemplate(qint64 id)
{
    return Db::change(QStringLiteral("delete from zidong where id = ?"), {id}) > 0;
}

RecordSave addRecordKeeping(const MoneyRecord& r, bool keep, const FillTemplate& kept,
                            const RecordPicks& picks)
{
    Db::Transaction tx;
    const RecordSave saved = PostingStore::addCheckedRecord(r, picks);
    if (keep && saved.check == RecordCheck::Done) {
        FillTemplate t = kept;
        // When the record cannot be read back, the category given in `kept` stands.
        if (const std::optional<MoneyRecord> stored = PostingStore::loadRecord(saved.id))
            t.leixing = stored->leixing; // the picked category's present name
        remember(t);
    }
    tx.commit();
    return saved;
}

} // namespace TemplateStore
