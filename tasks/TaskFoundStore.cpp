/*
 * Runs a caller's statement only while the task's stored status still fits what the window showed.
 * status() reads the row, shown() weighs it against the window's view, and write() and reopen() do
 * check and statement inside one transaction. The TaskShown comparisons at the end work on field
 * values alone.
 */
#include "tasks/TaskFoundStore.h"

#include "platform/Db.h"
#include "tasks/TaskStore.h"

namespace TaskFoundStore {

namespace {
bool closed(Occurrence o)
{
    return o == Occurrence::Done || o == Occurrence::GivenUp;
}
} // namespace

Occurrence status(qint64 id)
{
    // ifnull turns a NULL status into 0, so an invalid result can only mean that there is no row.
    const QVariant status =
        Db::scalar(QStringLiteral("select ifnull(zhuangtai, 0) from renwu where id = ?"), {id});
    if (!status.isValid())
        return Occurrence::Gone;
    if (Db::integer(status) == TaskCodes::Done)
        return Occurrence::Done;
    if (Db::integer(status) == TaskCodes::GivenUp)
        return Occurrence::GivenUp;
    // Any other code, such as 3, counts as open.
    return Occurrence::Open;
}

Occurrence shown(qint64 id, bool shownOpen)
{
    const Occurrence found = status(id);
    if (shownOpen || found == Occurrence::Gone)
        return found;
    // Shown closed: finished or given up otherwise since is closed still; open again is not.
    return closed(found) ? Occurrence::Open : Occurrence::Reopened;
}

Occurrence write(qint64 id, bool shownOpen, const QString& sql, const QVariantList& values)
{
    Db::Transaction tx;
    const Occurrence found = shown(id, shownOpen);
    // Open means "applies" here, also for a task shown closed. The id serves the check only; the
    // statement must pick out its row itself.
    if (found == Occurrence::Open)
        Db::exec(sql, values);
    tx.commit();
    return found;
}

bool reopen(qint64 id, Occurrence shown, const QString& sql, const QVariantList& values, Occurrence& found)
{
    Db::Transaction tx;
    found = status(id);
    // Shown as done and found given up still applies; shown as done and found open does not.
    const bool applies = found != Occurrence::Gone && (found == shown || (closed(found) && closed(shown)));
    if (applies)
        Db::exec(sql, values);
    tx.commit();
    return applies;
}

} // namespace TaskFoundStore

// ---- Fields as the editors show them --------------------------------------------------------------

using TaskCodes::delegateName;

bool TaskShown::sameDay(const TaskFields& a, const TaskFields& b)
{
    return a.today == b.today && a.intime == b.intime;
}

bool TaskShown::sameKind(const TaskFields& a, const TaskFields& b)
{
    return a.type1 == b.type1 && a.xunhuan == b.xunhuan;
}

bool TaskShown::sameDelegate(const TaskFields& a, const TaskFields& b)
{
    // "i", "I" and an empty mark all give an empty name and so compare equal.
    return delegateName(a.weipai) == delegateName(b.weipai);
}

bool TaskShown::sameQuadrant(const TaskFields& a, const TaskFields& b)
{
    return a.zhongyao == b.zhongyao && a.jinpo == b.jinpo;
}

bool TaskShown::sameRoleGoal(const TaskFields& a, const TaskFields& b)
{
    return a.juese == b.juese && a.mubiao == b.mubiao;
}

bool TaskShown::sameOrder(const TaskFields& a, const TaskFields& b)
{
    // The empty flag is compared too, so that no number and an equal stored number stay different.
    return a.xuhao == b.xuhao && a.xuhaoEmpty == b.xuhaoEmpty;
}
