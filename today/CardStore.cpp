/*
 * Answers each question with one query on renwu that sorts the best candidate first and takes a
 * single id, so ties on intime fall to the higher id.
 */
#include "today/CardStore.h"

#include "platform/Db.h"
#include "tasks/TaskCodes.h"

#include <QStringList>

namespace CardStore {

qint64 firedTask(const QList<qint64>& ids)
{
    // Returns early because an empty id list would leave "in ()" without a placeholder.
    if (ids.isEmpty())
        return 0;
    QStringList marks;
    QVariantList values;
    for (qint64 id : ids) {
        marks << QStringLiteral("?");
        values << id;
    }
    return Db::integer(Db::scalar(QStringLiteral("select id from renwu where id in (%1) "
                                                 "order by intime desc, id desc limit 1")
                                      .arg(marks.join(QLatin1Char(','))),
                                  values));
}

qint64 latestDue(const QDateTime& now)
{
    const QTime minute(now.time().hour(), now.time().minute());
    // An empty intime sorts before any time, so without the first condition a task with no
    // reminder would count as due.
    return Db::integer(Db::scalar(QStringLiteral("select id from renwu where intime <> '' and intime <= ? "
                                                 "and today = ? order by intime desc, id desc limit 1"),
                                  {Db::timeValue(minute), Db::dateValue(now.date())}));
}

qint64 newestScheduled()
{
    return Db::integer(
        Db::scalar(QStringLiteral("select id from renwu where grop = ? order by id desc limit 1"),
                   {TaskCodes::Schedule}));
}

} // namespace CardStore
