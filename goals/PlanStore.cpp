/*
 * Reads and writes roles, goals, long-term goals, their notes and their links, and holds the rules
 * the goal windows apply to them. Rows become structs through converters whose positions follow
 * shared column lists. Edits of a shown row pass the value shown along with the new one, so that a
 * row altered meanwhile is refused, and answer with a result code. addGoal, linkFile and the note
 * inserts return 0 instead when the parent row is missing. The functions in PlanRules work on
 * their arguments without the database.
 */
#include "goals/PlanStore.h"

#include "platform/Db.h"
#include "platform/RecordEdits.h"
#include "platform/Seams.h"
#include "tasks/TaskPlanStore.h"
#include "tasks/TaskStore.h"

#include <cmath>

namespace {

QVariant today()
{
    return Db::dateValue(Clock::today());
}

// goalOf() reads these columns by position, so a column added or moved here must be added or moved
// there as well.
const QString goalColumns = QStringLiteral(
    "m.id, m.title, m.content, m.ksdate, m.jsdate, m.juese, m.zhuangtai, m.progress, m.wcdate, j.name");
// A left join, so that goals without a role, or with a deleted one, are still returned.
const QString goalFrom = QStringLiteral(" from mubiao m left join juese j on j.id = m.juese");

Goal goalOf(const QSqlQuery& q)
{
    Goal g;
    g.id = Db::integer(q.value(0));
    g.title = Db::text(q.value(1));
    g.content = Db::text(q.value(2));
    g.ksdate = Db::date(q.value(3));
    g.jsdate = Db::date(q.value(4));
    g.juese = Db::integer(q.value(5));
    g.zhuangtai = int(Db::integer(q.value(6)));
    g.progress = int(Db::integer(q.value(7)));
    g.wcdate = Db::date(q.value(8));
    g.roleName = Db::text(q.value(9));
    // A null name means that the join found no role; Db::text() alone would not keep that
    // distinction for the caller.
    g.roleFound = !q.value(9).isNull();
    return g;
}

QList<Goal> readGoals(const QString& where, const QVariantList& values)
{
    QList<Goal> out;
    QSqlQuery q = Db::exec(QStringLiteral("select ") + goalColumns + goalFrom + where, values);
    while (Db::next(q))
        out << goalOf(q);
    return out;
}

LongGoal longGoalOf(const QSqlQuery& q)
{
    LongGoal g;
    g.id = Db::integer(q.value(0));
    g.title = Db::text(q.value(1));
    g.ksdate = Db::date(q.value(2));
    g.jsdate = Db::date(q.value(3));
    g.quanzhong = int(Db::integer(q.value(4)));
    g.wczt = int(Db::integer(q.value(5)));
    return g;
}

// The order matches the positions read by longGoalOf().
const QString longColumns = QStringLiteral("select id, title, ksdate, jsdate, quanzhong, wczt from lmubiao");

// The order is title, content, ksdate, jsdate, juese: saveGoal() picks the dates at positions 2
// and 3, and addGoal() appends two more values for its insert. A pending goal gets null for both
// days, whatever its date members hold.
QVariantList goalValues(const GoalFields& f)
{
    const bool dated = !f.pending;
    return {f.title, f.content, dated ? Db::dateValue(f.ksdate) : QVariant(),
            dated ? Db::dateValue(f.jsdate) : QVariant(), f.juese};
}

// What only the goal's own rows point at: its notes and its file and knowledge links.
void deleteGoalAttachments(qint64 goal)
{
    Db::exec(QStringLiteral("delete from remubiao where mubiao = ?"), {goal});
    Db::exec(QStringLiteral("delete from file2mubiao where mubiaoid = ?"), {goal});
    Db::exec(QStringLiteral("delete from news2mubiao where mubiaoid = ?"), {goal});
}

// The role journal and the goal notes: text, the day it was written, the row it belongs to.
struct NoteTable
{
    QString table;
    // Serves as the column in the note table and as the name of the parent table. Both names are
    // pasted into the SQL text, since identifiers cannot be bound as values.
    QString owner;
};
const NoteTable roleNotes{QStringLiteral("juesenote"), QStringLiteral("juese")};
const NoteTable goalNoteTable{QStringLiteral("remubiao"), QStringLiteral("mubiao")};

// The owner column names the owner's table as well.
bool ownerExists(const NoteTable& t, qint64 owner)
{
    return Db::scalar(QStringLiteral("select 1 from %1 where id = ?").arg(t.owner), {owner}).isValid();
}

// A refusal commits too (it wrote nothing), so a caller's own transaction goes on.
qint64 addNote(const NoteTable& t, qint64 owner, const QString& content)
{
    Db::Transaction tx;
    // Checking the owner and inserting share one transaction, so no note is added to an owner that
    // has just been deleted. 0 tells the caller that the owner is missing.
    const qint64 id = ownerExists(t, owner)
                          ? Db::insert(QStringLiteral("insert into %1 (content, djdate, %2) values (?, ?, ?)")
                                           .arg(t.table, t.owner),
                                       {content, today(), owner})
                          : 0;
    tx.commit();
    return id;
}

// An update or delete of one note of `owner`, the owner checked in the same transaction.
PlanWrite changeNote(const NoteTable& t, qint64 owner, const QString& sql, const QVariantList& values)
{
    Db::Transaction tx;
    // Stands unless the owner is found. After that the number of changed rows decides between Done
    // and Gone.
    PlanWrite result = PlanWrite::ParentGone;
    if (ownerExists(t, owner))
        result = Db::change(sql.arg(t.table, t.owner), values) > 0 ? PlanWrite::Done : PlanWrite::Gone;
    tx.commit();
    return result;
}

PlanWrite deleteNote(const NoteTable& t, qint64 owner, qint64 id)
{
    // The owner in the condition keeps an id that belongs to another owner's note from being
    // deleted; such a call answers Gone.
    return changeNote(t, owner, QStringLiteral("delete from %1 where id = ? and %2 = ?"), {id, owner});
}

// Note `id` of `owner` as stored; none when it or its owner is gone.
template <typename Note> std::optional<Note> readNote(const NoteTable& t, qint64 owner, qint64 id)
{
    QSqlQuery q = Db::exec(
        QStringLiteral("select content, djdate from %1 where id = ? and %2 = ?").arg(t.table, t.owner),
        {id, owner});
    if (!Db::next(q))
        return std::nullopt;
    return Note{id, Db::text(q.value(0)), Db::date(q.value(1))};
}

// The mapping has no ParentGone, because a record save knows nothing of parents; callers that have
// one set that result themselves.
PlanWrite planWrite(RecordEdits::Result result)
{
    switch (result) {
    case RecordEdits::Result::ChangedSinceShown:
        return PlanWrite::ChangedSinceShown;
    case RecordEdits::Result::Gone:
        return PlanWrite::Gone;
    case RecordEdits::Result::Done:
        break;
    }
    return PlanWrite::Done;
}

// The text of note `id` of `owner` as typed, written only over the text its box showed (`shown`):
// refused when the stored text left it meanwhile. The owner is checked in the same transaction.
PlanWrite updateNote(const NoteTable& t, qint64 owner, qint64 id, const QString& shown, const QString& typed)
{
    Db::Transaction tx;
    PlanWrite result = PlanWrite::ParentGone;
    if (ownerExists(t, owner)) {
        // Reads the text at the moment of the save. An empty result means that the note is gone or
        // belongs to another owner.
        const auto stored = [&]() -> std::optional<QString> {
            const QVariant content = Db::scalar(
                QStringLiteral("select content from %1 where id = ? and %2 = ?").arg(t.table, t.owner),
                {id, owner});
            return content.isValid() ? std::optional<QString>(Db::text(content)) : std::nullopt;
        };
        result = planWrite(
            RecordEdits::save<QString>(t.table, id, stored, [&](RecordEdits& edits, const QString& content) {
                edits.field(QStringLiteral("content"), shown, content, typed);
            }));
    }
    tx.commit();
    return result;
}

std::optional<GoalFields> storedFields(qint64 id)
{
    // Goes through goal() and fieldsOf(), so the stored fields have the same form as the shown
    // ones they are compared with.
    const std::optional<Goal> g = PlanStore::goal(id);
    if (!g)
        return std::nullopt;
    return PlanRules::fieldsOf(*g);
}

} // namespace

namespace PlanStore {

// ---- Roles ---------------------------------------------------------------------------------------

QList<Role> roles()
{
    QList<Role> out;
    QSqlQuery q = Db::exec(QStringLiteral("select id, name, content from juese order by id"));
    while (Db::next(q))
        out << Role{Db::integer(q.value(0)), Db::text(q.value(1)), Db::text(q.value(2))};
    return out;
}

std::optional<Role> role(qint64 id)
{
    QSqlQuery q = Db::exec(QStringLiteral("select id, name, content from juese where id = ?"), {id});
    if (!Db::next(q))
        return std::nullopt;
    return Role{Db::integer(q.value(0)), Db::text(q.value(1)), Db::text(q.value(2))};
}

qint64 addRole(const QString& name, const QString& content)
{
    return Db::insert(QStringLiteral("insert into juese (name, content) values (?, ?)"), {name, content});
}

PlanWrite saveRole(qint64 id, const Role& shown, const Role& typed)
{
    // Name and content are handed over as separate fields, each with its shown, stored and typed
    // value. The stored role is read again through role(), not taken from the caller.
    return planWrite(RecordEdits::save<Role>(
        QStringLiteral("juese"), id, [id] { return role(id); },
        [&](RecordEdits& edits, const Role& stored) {
            edits.field(QStringLiteral("name"), shown.name, stored.name, typed.name);
            edits.field(QStringLiteral("content"), shown.content, stored.content, typed.content);
        }));
}

namespace {

// The integer column `column` of row `id` of `table`, read inside the caller's transaction.
std::optional<int> storedNumber(const QString& table, const QString& column, qint64 id)
{
    // ifnull turns a null column into 0, so an invalid result can only mean that the row does not
    // exist.
    const QVariant v =
        Db::scalar(QStringLiteral("select ifnull(%1, 0) from %2 where id = ?").arg(column, table), {id});
    if (!v.isValid())
        return std::nullopt;
    return int(Db::integer(v));
}

// Runs `write` when `allowed` says the state found in `table` lets it: one transaction.
template <typename Allowed>
StateWrite writeState(const QString& table, const QString& column, qint64 id, Allowed allowed,
                      const std::function<void()>& write)
{
    Db::Transaction tx;
    // Returned as constructed when the row is missing; `found` and `result` are set only for an
    // existing row.
    StateWrite w;
    if (const std::optional<int> found = storedNumber(table, column, id)) {
        w.found = *found;
        // The state found is reported on refusal too, so the caller can tell what the row holds
        // now.
        w.result = allowed(*found) ? PlanWrite::Done : PlanWrite::ChangedSinceShown;
        if (w.result == PlanWrite::Done)
            write();
    }
    tx.commit();
    return w;
}

StateWrite writeState(const QString& table, const QString& column, qint64 id, int shownState,
                      const std::function<void()>& write)
{
    // The usual rule: the state must still be the one shown. With 0 shown and 1 stored, `write`
    // does not run and the answer is ChangedSinceShown with found = 1.
    return writeState(
        table, column, id, [shownState](int found) { return found == shownState; }, write);
}

StateWrite goalState(qint64 id, int shownState, const QString& sql, const QVariantList& values)
{
    // The statement runs inside the transaction of writeState(), after the check, so nothing can
    // change the state between the two.
    return writeState(QStringLiteral("mubiao"), QStringLiteral("zhuangtai"), id, shownState,
                      [&] { Db::exec(sql, values); });
}

} // namespace

RoleDelete deleteRole(qint64 id, const QString& shownName)
{
    Db::Transaction tx;
    RoleDelete result;
    const std::optional<Role> stored = role(id);
    // The name shown is compared as well as the id, so a role renamed since the user saw it is not
    // deleted. Its content is not compared.
    if (!stored || stored->name != shownName) {
        result.result = stored ? PlanWrite::ChangedSinceShown : PlanWrite::Gone;
        tx.commit();
        return result;
    }
    result.result = PlanWrite::Done;
    QList<qint64>& goalIds = result.goals;
    // The ids are collected before the goals are deleted: the attachments are found by them, and
    // the caller receives them in the result.
    QSqlQuery q = Db::exec(QStringLiteral("select id from mubiao where juese = ?"), {id});
    while (Db::next(q))
        goalIds << Db::integer(q.value(0));
    // Ends the select before the rows it read are deleted.
    q.finish();
    Db::exec(QStringLiteral("delete from juese where id = ?"), {id});
    Db::exec(QStringLiteral("delete from mubiao where juese = ?"), {id});
    TaskStore::deleteTasksOfRole(id);
    Db::exec(QStringLiteral("delete from juesenote where juese = ?"), {id});
    // Notes and links carry the goal's id, not the role's, so they are removed goal by goal. The
    // shared transaction makes the whole cascade take effect together.
    for (qint64 goal : goalIds)
        deleteGoalAttachments(goal);
    tx.commit();
    return result;
}

qint64 addRoleNote(qint64 role, const QString& content)
{
    return addNote(roleNotes, role, content);
}

PlanWrite updateRoleNote(qint64 role, qint64 id, const QString& shown, const QString& typed)
{
    return updateNote(roleNotes, role, id, shown, typed);
}

PlanWrite deleteRoleNote(qint64 role, qint64 id)
{
    return deleteNote(roleNotes, role, id);
}

std::optional<RoleNote> roleNote(qint64 role, qint64 id)
{
    return readNote<RoleNote>(roleNotes, role, id);
}

QList<Goal> goalsOfRole(qint64 role, const QDate& from, const QDate& to, bool withPending)
{
    // A goal belongs to the period in which it ends, both limits included; its start day plays no
    // part. The outer parenthesis stays open for the optional condition, so that the `or` cannot
    // reach past the role and bring in pending goals of other roles.
    QString where = QStringLiteral(" where m.juese = ? and ((m.jsdate >= ? and m.jsdate <= ?)");
    if (withPending)
        where += QStringLiteral(" or m.ksdate is null");
    where += QStringLiteral(") order by m.ksdate desc, m.id");
    return readGoals(where, {role, Db::dateValue(from), Db::dateValue(to)});
}

// ---- Goals ---------------------------------------------------------------------------------------

QList<Goal> openGoalsOfRole(qint64 role)
{
    // ifnull makes role 0 cover goals whose role is null, and counts a null state as open.
    return readGoals(
        QStringLiteral(" where ifnull(m.juese, 0) = ? and ifnull(m.zhuangtai, 0) = 0 order by m.id"), {role});
}

QList<Goal> allGoalsOfRole(qint64 role)
{
    return readGoals(QStringLiteral(" where ifnull(m.juese, 0) = ? order by m.id"), {role});
}

QList<Goal> unfinishedGoalsOfRole(qint64 role)
{
    return readGoals(
        QStringLiteral(" where m.juese = ? and m.zhuangtai <> 1 and m.zhuangtai <> 2 order by m.id"), {role});
}

QList<Goal> goals(GoalList list, qint64 role, const QDate& from, const QDate& to)
{
    // The statement grows in three steps: state and days, then the role, then the order. Values
    // are appended in the same sequence as their question marks, and a new condition has to keep
    // to that.
    QString where;
    QVariantList values;
    switch (list) {
    // Starting today counts as started, and from tomorrow on as not started. A goal with a null
    // start day matches neither, as comparisons with null are not true.
    case GoalList::Started:
        where = QStringLiteral(" where m.zhuangtai = 0 and m.ksdate <= ?");
        values << today();
        break;
    case GoalList::NotStarted:
        where = QStringLiteral(" where m.zhuangtai = 0 and m.ksdate > ?");
        values << today();
        break;
    case GoalList::Pending:
        where = QStringLiteral(" where m.zhuangtai = 0 and m.ksdate is null and m.jsdate is null");
        break;
    // Looser than Pending: a missing start day is enough, even if an end day is stored.
    case GoalList::PlanPending:
        where = QStringLiteral(" where m.zhuangtai = 0 and m.ksdate is null");
        break;
    // Covers every state above 0, so done and given up goals alike, by the day they ended. This is
    // the one list that uses `from` and `to`.
    case GoalList::Ended:
        where = QStringLiteral(" where m.zhuangtai > 0 and m.wcdate >= ? and m.wcdate <= ?");
        values << Db::dateValue(from) << Db::dateValue(to);
        break;
    }
    // Role 0 means no filter here, whereas in openGoalsOfRole() and allGoalsOfRole() it selects
    // the goals without a role.
    if (role != 0) {
        where += QStringLiteral(" and m.juese = ?");
        values << role;
    }
    switch (list) {
    case GoalList::Started:
    case GoalList::NotStarted:
        where += QStringLiteral(" order by m.jsdate, m.id");
        break;
    case GoalList::Pending:
    case GoalList::PlanPending:
        where += QStringLiteral(" order by m.id");
        break;
    case GoalList::Ended:
        where += QStringLiteral(" order by m.wcdate desc, m.id");
        break;
    }
    return readGoals(where, values);
}

std::optional<Goal> goal(qint64 id)
{
    const QList<Goal> found = readGoals(QStringLiteral(" where m.id = ?"), {id});
    if (found.isEmpty())
        return std::nullopt;
    return found.first();
}

qint64 addGoal(const GoalFields& f)
{
    Db::Transaction tx;
    // Role 0 needs no row. For any other role the check and the insert share the transaction, and
    // 0 is returned when the role is gone.
    if (f.juese != 0 && !role(f.juese)) {
        tx.commit();
        return 0;
    }
    QVariantList values = goalValues(f);
    // These fill the last two columns of the insert, zhuangtai and progress, so they must follow
    // the five values of goalValues().
    values << PlanCodes::GoalOpen << 0;
    const qint64 id =
        Db::insert(QStringLiteral("insert into mubiao (title, content, ksdate, jsdate, juese, zhuangtai, "
                                  "progress) values (?, ?, ?, ?, ?, ?, ?)"),
                   values);
    tx.commit();
    return id;
}

PlanWrite saveGoal(qint64 id, const GoalFields& shown, const GoalFields& typed)
{
    Db::Transaction tx; // the role chosen is checked with the save
    PlanWrite result = PlanWrite::ParentGone;
    // The role is looked up only when the user chose a different one. With role 3 shown and still
    // selected, a new title can be saved even though role 3 has been deleted meanwhile; changing
    // to a deleted role 4 gives ParentGone.
    if (typed.juese == shown.juese || typed.juese == 0 || role(typed.juese))
        result = planWrite(RecordEdits::save<GoalFields>(
            QStringLiteral("mubiao"), id, [id] { return storedFields(id); },
            [&](RecordEdits& edits, const GoalFields& stored) {
                const QVariantList values = goalValues(typed); // title, content, ksdate, jsdate, juese
                edits.field(QStringLiteral("title"), shown.title, stored.title, typed.title);
                edits.field(QStringLiteral("content"), shown.content, stored.content, typed.content);
                // Both dates are written as a pair, so a goal cannot end up with one day from this
                // edit and one from another. sameDays() also notices a change of kind: from dated
                // to pending, both columns become null.
                edits.field(!PlanRules::sameDays(typed, shown), !PlanRules::sameDays(stored, shown),
                            {QStringLiteral("ksdate"), QStringLiteral("jsdate")},
                            {values.at(2), values.at(3)});
                edits.field(QStringLiteral("juese"), shown.juese, stored.juese, typed.juese);
            },
            [&](const RecordEdits& edits, const GoalFields&) {
                // The goal's tasks go with it: a task's goal belongs to the task's role.
                if (edits.writes(QStringLiteral("juese")))
                    TaskStore::moveTasksOfGoal(id, typed.juese);
            }));
    tx.commit();
    return result;
}

PlanWrite savePlan(qint64 id, const QString& shown, const QString& typed)
{
    return planWrite(RecordEdits::save<GoalFields>(
        QStringLiteral("mubiao"), id, [id] { return storedFields(id); },
        [&](RecordEdits& edits, const GoalFields& stored) {
            // Whether the text changed is judged on what was typed, and planText() is applied only
            // to the value written. Stored text can therefore differ from the typed text in its
            // apostrophes.
            edits.field(typed != shown, stored.content != shown, {QStringLiteral("content")},
                        {PlanRules::planText(typed)});
        }));
}

PlanWrite setProgress(qint64 id, int shownPercent, int percent)
{
    // Uses the state check on the progress column: the write happens only while the stored
    // percentage is the one shown. The percentage found is not passed on.
    return writeState(
               QStringLiteral("mubiao"), QStringLiteral("progress"), id, shownPercent,
               [&] {
                   Db::exec(QStringLiteral("update mubiao set progress = ? where id = ?"), {percent, id});
               })
        .result;
}

StateWrite markDone(qint64 id, int shownState)
{
    // Being done implies full progress, so progress becomes 100 along with the end day.
    // markGivenUp() leaves progress as it was.
    return goalState(
        id, shownState,
        QStringLiteral("update mubiao set zhuangtai = ?, progress = 100, wcdate = ? where id = ?"),
        {PlanCodes::GoalDone, today(), id});
}

StateWrite markGivenUp(qint64 id, int shownState)
{
    return goalState(id, shownState,
                     QStringLiteral("update mubiao set zhuangtai = ?, wcdate = ? where id = ?"),
                     {PlanCodes::GoalGivenUp, today(), id});
}

StateWrite reopen(qint64 id)
{
    return writeState(
        QStringLiteral("mubiao"), QStringLiteral("zhuangtai"), id,
        [](int found) { return found != PlanCodes::GoalOpen; },
        [id] {
            Db::exec(QStringLiteral("update mubiao set zhuangtai = ? where id = ?"),
                     {PlanCodes::GoalOpen, id});
        });
}

PlanWrite setTaskOrder(qint64 goal, qint64 task, int number)
{
    Db::Transaction tx;
    PlanWrite result = PlanWrite::ParentGone;
    if (goalExists(goal)) {
        // ParentGone is about the goal; Gone here means that setOrderNumber() reported failure for
        // the task.
        result = TaskStore::setOrderNumber(goal, task, number) ? PlanWrite::Done : PlanWrite::Gone;
    }
    tx.commit();
    return result;
}

std::optional<int> dropTask(qint64 goal, qint64 moved, qint64 onto)
{
    // The rule for the drop is handed in as a function, so moveInGoal() can apply dropMove() to
    // the task list it works with.
    const std::optional<GoalTaskMove> move = TaskStore::moveInGoal(goal, moved, onto, &PlanRules::dropMove);
    if (!move)
        return std::nullopt;
    return move->to;
}

StateWrite deleteGoal(qint64 id, int shownState)
{
    // The goal, its tasks and its attachments go in the one transaction that checked the state, so
    // a refusal leaves all of them in place.
    return writeState(QStringLiteral("mubiao"), QStringLiteral("zhuangtai"), id, shownState, [id] {
        Db::exec(QStringLiteral("delete from mubiao where id = ?"), {id});
        TaskStore::deleteTasksOfGoal(id);
        deleteGoalAttachments(id);
    });
}

// ---- Long-term goals -----------------------------------------------------------------------------

QList<LongGoal> longGoals()
{
    QList<LongGoal> out;
    // The heaviest weight comes first, then the earlier end day; the id settles ties so that the
    // order is stable between reads.
    QSqlQuery q = Db::exec(longColumns + QStringLiteral(" order by quanzhong desc, jsdate, id"));
    while (Db::next(q))
        out << longGoalOf(q);
    return out;
}

std::optional<LongGoal> longGoal(qint64 id)
{
    QSqlQuery q = Db::exec(longColumns + QStringLiteral(" where id = ?"), {id});
    if (!Db::next(q))
        return std::nullopt;
    return longGoalOf(q);
}

qint64 addLongGoal(const QString& title, const QDate& ks, const QDate& js, int weight)
{
    // wczt is not named, so the column's default applies; storedNumber() reads a null there as 0.
    return Db::insert(
        QStringLiteral("insert into lmubiao (title, ksdate, jsdate, quanzhong) values (?, ?, ?, ?)"),
        {title, Db::dateValue(ks), Db::dateValue(js), weight});
}

RecordEdits::Result saveLongGoal(qint64 id, const LongGoal& shown, const LongGoal& typed)
{
    // Long-term goals have no parent row, so the record result is returned as it is, without a
    // PlanWrite.
    return RecordEdits::save<LongGoal>(
        QStringLiteral("lmubiao"), id, [id] { return longGoal(id); },
        [&](RecordEdits& edits, const LongGoal& stored) {
            edits.field(QStringLiteral("title"), shown.title, stored.title, typed.title);
            // The two days are separate fields here, unlike in saveGoal(): changing the end day
            // does not write the start day.
            edits.field(shown.ksdate != typed.ksdate, stored.ksdate != shown.ksdate,
                        {QStringLiteral("ksdate")}, {Db::dateValue(typed.ksdate)});
            edits.field(shown.jsdate != typed.jsdate, stored.jsdate != shown.jsdate,
                        {QStringLiteral("jsdate")}, {Db::dateValue(typed.jsdate)});
            edits.field(QStringLiteral("quanzhong"), shown.quanzhong, stored.quanzhong, typed.quanzhong);
        });
}

StateWrite setLongGoalState(qint64 id, int shownState, PlanCodes::LongState state)
{
    return writeState(QStringLiteral("lmubiao"), QStringLiteral("wczt"), id, shownState, [&] {
        Db::exec(QStringLiteral("update lmubiao set wczt = ? where id = ?"), {int(state), id});
    });
}

StateWrite deleteLongGoal(qint64 id, int shownState)
{
    return writeState(QStringLiteral("lmubiao"), QStringLiteral("wczt"), id, shownState,
                      [id] { Db::exec(QStringLiteral("delete from lmubiao where id = ?"), {id}); });
}

// ---- Goal notes and links ------------------------------------------------------------------------

QList<GoalNote> goalNotes(qint64 goal)
{
    QList<GoalNote> out;
    // Newest day first; notes written on the same day are ordered by id, the later one on top.
    QSqlQuery q = Db::exec(
        QStringLiteral(
            "select id, content, djdate from remubiao where mubiao = ? order by djdate desc, id desc"),
        {goal});
    while (Db::next(q))
        out << GoalNote{Db::integer(q.value(0)), Db::text(q.value(1)), Db::date(q.value(2))};
    return out;
}

bool goalExists(qint64 id)
{
    return Db::scalar(QStringLiteral("select 1 from mubiao where id = ?"), {id}).isValid();
}

qint64 addGoalNote(qint64 goal, const QString& content)
{
    return addNote(goalNoteTable, goal, content);
}

PlanWrite updateGoalNote(qint64 goal, qint64 id, const QString& shown, const QString& typed)
{
    return updateNote(goalNoteTable, goal, id, shown, typed);
}

PlanWrite deleteGoalNote(qint64 goal, qint64 id)
{
    return deleteNote(goalNoteTable, goal, id);
}

std::optional<GoalNote> goalNote(qint64 goal, qint64 id)
{
    return readNote<GoalNote>(goalNoteTable, goal, id);
}

QList<FileLink> fileLinks(qint64 goal)
{
    QList<FileLink> out;
    QSqlQuery q = Db::exec(
        QStringLiteral("select id, fileurl from file2mubiao where mubiaoid = ? order by id"), {goal});
    while (Db::next(q))
        out << FileLink{Db::integer(q.value(0)), Db::text(q.value(1))};
    return out;
}

qint64 linkFile(qint64 goal, const QString& path)
{
    Db::Transaction tx;
    const qint64 id =
        goalExists(goal)
            ? Db::insert(QStringLiteral("insert into file2mubiao (fileurl, mubiaoid) values (?, ?)"),
                         {path, goal})
            : 0;
    tx.commit();
    return id;
}

PlanWrite unlinkFile(qint64 goal, const QString& path)
{
    // The links are addressed by path, so if the same path was linked twice both rows go. No
    // matching row gives Gone.
    Db::Transaction tx;
    PlanWrite result = PlanWrite::ParentGone;
    // Paths differing in letter case are different files here.
    if (goalExists(goal))
        result = Db::change(QStringLiteral("delete from file2mubiao where fileurl = ? collate binary and "
                                           "mubiaoid = ?"),
                            {path, goal}) > 0
                     ? PlanWrite::Done
                     : PlanWrite::Gone;
    tx.commit();
    return result;
}

PlanWrite deleteFileLinks(qint64 goal, const QList<qint64>& ids)
{
    Db::Transaction tx;
    const bool found = goalExists(goal);
    if (found) {
        // Ids that no longer exist are passed over and the answer is still Done. The goal in the
        // condition protects links of other goals.
        for (qint64 id : ids)
            Db::exec(QStringLiteral("delete from file2mubiao where id = ? and mubiaoid = ?"), {id, goal});
    }
    tx.commit();
    return found ? PlanWrite::Done : PlanWrite::ParentGone;
}

QList<LinkedNote> linkedNotes(qint64 goal)
{
    QList<LinkedNote> out;
    // Selecting with `in` lists a note once even if several link rows name it, which a join would
    // not do.
    QSqlQuery q =
        Db::exec(QStringLiteral("select id, title, ltype from fangfa where id in "
                                "(select newsid from news2mubiao where mubiaoid = ?) order by addtime, id"),
                 {goal});
    while (Db::next(q))
        out << LinkedNote{Db::integer(q.value(0)), Db::text(q.value(1)), Db::text(q.value(2))};
    return out;
}

PlanWrite linkNote(qint64 goal, qint64 note)
{
    return linkNotes(goal, {note});
}

PlanWrite linkNotes(qint64 goal, const QList<qint64>& notes)
{
    Db::Transaction tx;
    PlanWrite result = PlanWrite::Done;
    if (!goalExists(goal)) {
        result = PlanWrite::ParentGone;
    } else {
        // Every note is checked before the first link is written, so one missing note means that
        // none is linked and nothing has to be undone.
        for (qint64 note : notes) {
            if (!Db::scalar(QStringLiteral("select 1 from fangfa where id = ?"), {note}).isValid()) {
                result = PlanWrite::Gone;
                break;
            }
        }
    }
    if (result != PlanWrite::Done) {
        tx.commit(); // nothing written
        return result;
    }
    for (qint64 note : notes) {
        // An existing link is left alone. As the check runs before each insert, a note that
        // appears twice in `notes` is linked once as well.
        if (!Db::scalar(QStringLiteral("select 1 from news2mubiao where newsid = ? and mubiaoid = ?"),
                        {note, goal})
                 .isValid())
            Db::exec(QStringLiteral("insert into news2mubiao (newsid, mubiaoid) values (?, ?)"),
                     {note, goal});
    }
    tx.commit();
    return PlanWrite::Done;
}

void unlinkNote(qint64 goal, qint64 note)
{
    // Deleting a link that is not there changes nothing, and the caller is not told.
    Db::exec(QStringLiteral("delete from news2mubiao where newsid = ? and mubiaoid = ?"), {note, goal});
}

// ---- Mission texts and mottos --------------------------------------------------------------------

void addMission(const QString& text, bool motto)
{
    Db::exec(QStringLiteral("insert into mengxiang (title, drmid) values (?, ?)"), {text, motto ? 1 : 0});
}

} // namespace PlanStore

// ---- Rules ---------------------------------------------------------------------------------------

namespace PlanRules {

RecordEdits::Result recordResult(PlanWrite write)
{
    switch (write) {
    case PlanWrite::Done:
        return RecordEdits::Result::Done;
    case PlanWrite::ChangedSinceShown:
        return RecordEdits::Result::ChangedSinceShown;
    // A record result has no value for a missing parent, so both cases become Gone; a caller that
    // must tell them apart has to look at the PlanWrite itself.
    case PlanWrite::Gone:
    case PlanWrite::ParentGone:
        break;
    }
    return RecordEdits::Result::Gone;
}

GoalFields fieldsOf(const Goal& g)
{
    GoalFields f;
    f.title = g.title;
    f.content = g.content;
    f.pending = g.pending();
    f.ksdate = g.ksdate;
    f.jsdate = g.jsdate;
    f.juese = g.juese;
    return f;
}

bool sameDays(const GoalFields& a, const GoalFields& b)
{
    // As soon as one side is pending, only the kind counts. Two pending goals are equal even if
    // their pickers hold different dates, and a pending goal differs from a dated one whatever its
    // dates.
    if (a.pending || b.pending)
        return a.pending == b.pending;
    return a.ksdate == b.ksdate && a.jsdate == b.jsdate;
}

QString planText(const QString& typed)
{
    QString text = typed;
    // Replaces the straight apostrophe with the typographic one, U+2019.
    text.replace(QLatin1Char('\''), QChar(0x2019));
    return text;
}

int progressSteps(int percent)
{
    // 24 gives 2 and 26 gives 3; the halves 25 and 35 give 2 and 4.
    return int(std::rint(percent / 10.0)); // the default rounding mode sends halves to even
}

int longStateShown(const LongGoal& g, const QDate& today)
{
    // Overdue is worked out for display and not written back, and it replaces only the waiting
    // state. The end day itself is not yet overdue. State writes compare with the stored wczt, not
    // with this value.
    if (g.wczt == PlanCodes::LongWaiting && g.jsdate.isValid() && today > g.jsdate)
        return PlanCodes::LongOverdue;
    return g.wczt;
}

QString countdownText(const QDate& end, const QDate& today)
{
    if (!end.isValid())
        return {};
    const qint64 days = today.daysTo(end);
    // An end day of today gives "还剩：0天", and one of yesterday gives "超出：1天"; the sign is turned so
    // that the text shows no minus.
    if (days >= 0)
        return QStringLiteral("还剩：%1天").arg(days);
    return QStringLiteral("超出：%1天").arg(-days);
}

QDate nextWeekSunday(const QDate& today)
{
    // dayOfWeek() runs from 1 for Monday to 7 for Sunday. Monday adds 13 days and Sunday 7, so
    // both land on the Sunday that closes the following week.
    return today.addDays(14 - today.dayOfWeek());
}

LongGoalCheck checkLongGoal(const QString& title, const QDate& ks, const QDate& js, const QString& weightText)
{
    // The checks run in the order below and the first failure returns, with its message and the
    // box to focus. The weight is set only when all have passed.
    LongGoalCheck c;
    if (title.isEmpty()) {
        c.message = QStringLiteral("请输入目标标题！");
        c.focusTitle = true;
        return c;
    }
    if (title.size() > 70) {
        c.message = QStringLiteral("您输入的目标标题太长！");
        c.focusTitle = true;
        return c;
    }
    // Equal days are refused too, so a long-term goal spans at least one night.
    if (ks >= js) {
        c.message = QStringLiteral("结束日期不能在开始日期之前！");
        return c;
    }
    bool ok = false;
    const double number = weightText.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(number)) {
        c.message = QStringLiteral("权重必须输入数字！");
        c.focusWeight = true;
        return c;
    }
    // Rounding comes before the range check: 10.4 becomes 10 and passes, 10.6 becomes 11 and is
    // refused, and -0.4 counts as 0. Checking the range first also keeps the later conversion to
    // int within bounds.
    const double rounded = std::rint(number);
    if (rounded > 10 || rounded < 0) {
        c.message = QStringLiteral("权重必须是0-10之间的数字！");
        c.focusWeight = true;
        return c;
    }
    c.weight = int(rounded);
    return c;
}

std::optional<GoalTaskMove> dropMove(int count, int from, int onto)
{
    // Positions count from 0, so an empty list refuses any move.
    if (from < 0 || from >= count || onto < 0 || onto >= count)
        return std::nullopt;
    // The last value is true only for a downward drop on the final row. With 5 rows, 1 onto 4
    // gives {1, 4, true}, while 4 onto 1 gives {4, 1, false}; dropping the final row on itself
    // gives false too.
    return GoalTaskMove{from, onto, onto == count - 1 && from < onto};
}

} // namespace PlanRules
