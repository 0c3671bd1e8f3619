/*
 * Checks the task store against a real database: rows are put directly into the renwu table, one
 * store operation runs, and the columns it leaves are read back with plain SQL. Most tests are
 * table driven, with a _data slot listing cases and the slot of the same name seeding a row,
 * acting and comparing. The cases cover moves between buckets, daily and weekly roll-over, editor
 * saves against rows changed elsewhere, card seconds, role and goal pairs, and categories. A
 * fixture built anew for each case supplies the database and a clock that tests can move. Many
 * expected numbers rest on the default row of addRow, so changing a default there shifts results
 * throughout.
 */
#include "support/Fixture.h"
#include "support/Seed.h"
#include "support/TestRegistry.h"

#include "goals/PlanStore.h"
#include "platform/Db.h"
#include "taskedit/TaskEditStore.h"
#include "taskedit/TaskModifyStore.h"
#include "tasks/TaskStore.h"

#include <QTest>

// Lets an EditorChoice be stored in a QVariant, which the choice column of editorRules_data and
// its QFETCH rely on. The macro specialises a Qt template, so it has to stand at global scope,
// before the anonymous namespace.
Q_DECLARE_METATYPE(EditorChoice)

using namespace TaskCodes;

namespace {

// Weekly rows use 周日 when the cycle should match this day, and 周四 when it should match 2026-12-10,
// the Thursday on which the default row is planned.
const QString D = QStringLiteral("2026-12-13"); // the fixture's day, a Sunday

// A task row as the lists see it, with `overrides` on top.
qint64 addRow(const QVariantMap& overrides = {})
{
    // The defaults describe an open one-off task in bucket 5, planned three days before D and
    // holding 30 seconds. Expected times build on those 30: counting 77 more gives 107, finishing
    // on a card with 4000 gives 4030. Role 7 and goal 8 are bare numbers here, with no role or
    // goal row behind them.
    QVariantMap row{{"title", "写周报"},    {"grop", 5},        {"zhuangtai", 0}, {"today", "2026-12-10"},
                    {"intime", "14:05:00"}, {"weipai", "I"},    {"myday", 5},     {"type1", 0},
                    {"paytime", 30},        {"rwtype", "工作"}, {"juese", 7},     {"mubiao", 8}};
    // A key in overrides replaces the default of the same name, since the map holds one value for
    // each key. Passing null() as the value is how a test empties a column that the defaults fill.
    for (auto it = overrides.begin(); it != overrides.end(); ++it)
        row[it.key()] = it.value();
    return Seed::row(QStringLiteral("renwu"), row);
}

// Reads the raw column with no TaskStore call in between, so an error in the store's own loading
// cannot hide an error in its writing.
QVariant column(qint64 id, const QString& name)
{
    return Seed::column(QStringLiteral("renwu"), id, name);
}

// Counts all task rows, records of past occurrences included, which is how the tests notice a copy
// that should or should not have been made.
int taskCount()
{
    return Db::scalar(QStringLiteral("select count(*) from renwu")).toInt();
}

// The id of the task category of that name (as stored).
qint64 categoryId(const QString& name)
{
    return Db::scalar(QStringLiteral("select id from rwtype where rwtype = ?"), {name}).toLongLong();
}

// An expected value meaning database null. The variant has a type, text, but no value, so isNull()
// is true and the comparing loops can tell it from an empty string.
QVariant null()
{
    return QVariant(QMetaType(QMetaType::QString));
}

} // namespace

// Qt Test calls the private slots by name: init and cleanup around each data row, and a slot
// ending in _data to fill the table for the slot it is named after. The fixture pointer f is the
// one member, so no other state passes from one case to the next.
class TestTaskStore : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;

private slots:
    // Runs before each data row as well as before each plain test, so ids, counts and the clock
    // start afresh and cases can run alone or in another order.
    void init()
    {
        f = std::make_unique<Fixture>();
        // The default row names this category, and the rename and delete cases look up its id. The
        // category 其他 needs no such call: categoryRules finds it present already.
        TaskStore::addCategory(QStringLiteral("工作"));
    }
    // Destroys the fixture before the next init builds its successor. Assigning a new one over a
    // living one would construct the second while the first still existed.
    void cleanup() { f.reset(); }

    // Every transition: a row in a starting state, one action, the columns it must leave.
    // "count" is the number of task rows afterwards, "deleted" that the row is gone.
    void transitions_data()
    {
        // The action is a key into the table of lambdas in transitions(). The start map goes to
        // addRow as overrides, and the expected map names just the columns the case cares about,
        // so columns left out are not checked.
        QTest::addColumn<QString>("action");
        QTest::addColumn<QVariantMap>("start");
        QTest::addColumn<QVariantMap>("expected");
        using M = QVariantMap;
        auto row = [](const char* name, const char* action, const M& start, const M& expected) {
            QTest::newRow(name) << QString::fromLatin1(action) << start << expected;
        };
        // Shared by the cases below for columns that must be null, in the starting row as well as
        // in the expected one.
        const QVariant none = null();
        // Taking a task to the inbox undoes a delegation as well: Bob is replaced by the user's
        // mark, and both the day and the time go.
        row("1 to inbox", "toInbox", M{{"grop", 4}, {"weipai", "Bob"}},
            M{{"grop", 0}, {"today", none}, {"intime", none}, {"weipai", "I"}});
        row("1 done task to inbox is opened again", "toInbox", M{{"grop", 5}, {"zhuangtai", 1}},
            M{{"grop", 0}, {"zhuangtai", 0}, {"today", none}});
        // The bulk move writes the mark as small i where the single move writes capital I. Both
        // count as the user, as bothCasesOfIAreTheUser checks, but this comparison is by exact
        // text.
        row("2 all to inbox reopens", "allToInbox", M{{"grop", 7}, {"zhuangtai", 1}},
            M{{"grop", 0}, {"zhuangtai", 0}, {"today", none}, {"intime", none}, {"weipai", "i"}});
        // Unlike the two inbox moves, do-now leaves a finished task finished. It changes the
        // bucket to 2 and sets the day to today, here from null to D.
        row("3 do now keeps status", "doNow", M{{"grop", 3}, {"zhuangtai", 1}, {"today", none}},
            M{{"grop", 2}, {"zhuangtai", 1}, {"today", D}, {"weipai", "I"}});
        row("4 schedule", "schedule", M{{"grop", 0}, {"today", none}},
            M{{"grop", 5}, {"today", "2026-12-20"}});
        // Delegating changes the bucket and the name but leaves the planned day alone, so the
        // default 2026-12-10 has to survive.
        row("5 delegate", "delegate", M{}, M{{"grop", 4}, {"weipai", "Bob"}, {"today", "2026-12-10"}});
        row("6 to do", "toTodo", M{{"weipai", "Bob"}}, M{{"grop", 6}, {"today", none}, {"weipai", "I"}});
        // Here the name is reset to I, while the wizard's fileToReference two cases down leaves
        // the stored small i as it was. The two calls share a target bucket but are not
        // interchangeable.
        row("7 reference", "toReference", M{{"grop", 4}, {"weipai", "Bob"}},
            M{{"grop", 3}, {"weipai", "I"}, {"today", "2026-12-10"}});
        row("8 delete", "deleteTask", M{}, M{{"deleted", true}});
        row("10 wizard reference", "fileToReference", M{{"grop", 0}, {"today", none}, {"weipai", "i"}},
            M{{"grop", 3}, {"weipai", "i"}});
        row("11 wizard two minutes", "scheduleToday", M{{"grop", 0}, {"today", none}},
            M{{"grop", 5}, {"today", D}});
        // The blanks around the name must be stored too, since delegate() does not trim. The
        // editors' path does: editorRules passes a padded Bob and expects it bare.
        row("12 wizard delegate as typed", "delegateTyped", M{{"grop", 0}},
            M{{"grop", 4}, {"weipai", " Ann "}});
        row("13 wizard to-do", "fileToTodo", M{{"grop", 0}, {"today", none}},
            M{{"grop", 6}, {"today", none}});
        row("13 wizard to-do from a dated list drops the day", "fileToTodo", M{{"grop", 5}, {"today", D}},
            M{{"grop", 6}, {"today", none}});
        // The text mixes a single quote, a double quote and the two LIKE wildcards, so it comes
        // back unchanged only if it is bound as a value and not pasted into the statement. The
        // bucket is checked to show that a content edit does not move the task.
        row("15 description", "saveContent", M{}, M{{"content", "新'描述%_\""}, {"grop", 5}});
        row("19 set timing", "saveTiming", M{},
            M{{"startday", "2026-12-02"}, {"starttime", "09:30:15"}, {"paytime", 4000}});
        // A reset clears the start day and time to null and sets the counted seconds to 0, not to
        // null. The 30 seconds of the default row are lost on purpose, with no record made of
        // them.
        row("19 reset timing", "resetTiming", M{{"startday", "2026-12-01"}, {"starttime", "08:00:00"}},
            M{{"startday", none}, {"starttime", none}, {"paytime", 0}});
        // The general roll-over changes the day alone. A delegated task, bucket 4, stays
        // delegated, whereas the recurring roll-over below moves a delegated weekly task to bucket
        // 5.
        row("20 past open task to today", "rollOverPastTasks", M{{"grop", 4}}, M{{"today", D}, {"grop", 4}});
        row("20 past done task stays", "rollOverPastTasks", M{{"grop", 7}, {"zhuangtai", 1}},
            M{{"today", "2026-12-10"}});
        // The task jumps straight from 1 November to D. Missed days in between are not replayed
        // one by one, and a closed daily task is opened again in bucket 5.
        row("21 daily rolls from weeks ago", "rollOverRecurring",
            M{{"grop", 7}, {"zhuangtai", 1}, {"type1", 4}, {"today", "2026-11-01"}},
            M{{"grop", 5}, {"zhuangtai", 0}, {"today", D}});
        // The cycle 周日 matches D, so the task is brought to the schedule, yet Bob stays in weipai.
        // Bucket and delegate can therefore disagree after a roll-over.
        row("21 delegated weekly keeps name", "rollOverRecurring",
            M{{"grop", 4}, {"type1", 3}, {"xunhuan", "周日"}, {"weipai", "Bob"}},
            M{{"grop", 5}, {"today", D}, {"weipai", "Bob"}});
        // A task already standing on D is skipped. Without this rule a daily task finished in the
        // morning would be open again at the next roll-over of the same day.
        row("21 done today stays done", "rollOverRecurring",
            M{{"grop", 7}, {"zhuangtai", 1}, {"type1", 4}, {"today", D}}, M{{"grop", 7}, {"zhuangtai", 1}});
        // This case and the next two settle what a null day means for a recurring task: in bucket
        // 5 it still rolls, in the to-do list (6) and in the inbox (0) it stays without a day.
        row("21 no day never rolls", "rollOverRecurring", M{{"grop", 6}, {"type1", 4}, {"today", none}},
            M{{"grop", 6}, {"today", none}});
        row("21 weekly schedule task without a day rolls", "rollOverRecurring",
            M{{"grop", 5}, {"type1", 3}, {"xunhuan", "周日"}, {"today", none}},
            M{{"grop", 5}, {"zhuangtai", 0}, {"today", D}});
        row("21 inbox task without a day stays", "rollOverRecurring",
            M{{"grop", 0}, {"type1", 4}, {"today", none}}, M{{"grop", 0}, {"today", none}});
        // Kinds above 4 match no date, as the kind 5 case of recurrenceMatches_data shows, so the
        // roll-over has nothing to reopen.
        row("21 kind above 4 untouched", "rollOverRecurring", M{{"grop", 7}, {"zhuangtai", 1}, {"type1", 5}},
            M{{"grop", 7}, {"zhuangtai", 1}});
        // Giving up makes no copy at the time, see the give-up cases below, so the old row is
        // still the sole record of that day. The roll-over must first copy it, hence two rows, and
        // then clear time and timing start for the new occurrence.
        row("21 given-up daily leaves its record, starts from nothing", "rollOverRecurring",
            M{{"grop", 7},
              {"zhuangtai", 2},
              {"type1", 4},
              {"startday", "2026-12-10"},
              {"starttime", "08:00:00"}},
            M{{"zhuangtai", 0},
              {"today", D},
              {"paytime", 0},
              {"startday", none},
              {"starttime", none},
              {"count", 2}});
        // One row is expected although the task holds 30 seconds. A finish already writes its own
        // copy of the occurrence, as the closeDone case shows, so a second copy made at roll-over
        // would record the day twice.
        row("21 finished daily starts from nothing", "rollOverRecurring",
            M{{"grop", 7}, {"zhuangtai", 1}, {"type1", 4}, {"startday", "2026-12-10"}},
            M{{"zhuangtai", 0}, {"today", D}, {"paytime", 0}, {"startday", none}, {"count", 1}});
        // An open occurrence with time on it is not thrown away: its 30 seconds stay behind in a
        // record for 10 December, and the task goes on to D with 0. With no seconds, as in the
        // next case, there is nothing to record and the count stays 1.
        row("21 open daily leaves its day's time on its day, starts from nothing", "rollOverRecurring",
            M{{"type1", 4}, {"startday", "2026-12-10"}, {"starttime", "08:00:00"}},
            M{{"zhuangtai", 0}, {"today", D}, {"paytime", 0}, {"startday", none}, {"count", 2}});
        row("21 open daily without time moves on alone", "rollOverRecurring",
            M{{"type1", 4}, {"paytime", 0}, {"startday", "2026-12-10"}},
            M{{"zhuangtai", 0}, {"today", D}, {"paytime", 0}, {"startday", none}, {"count", 1}});
        // The cycle is Thursday and D is a Sunday, so the recurring roll-over would not pick this
        // task up. The general one does, and it has to leave the same kind of record before it
        // moves the day.
        row("20 past open recurring task leaves its day's time there", "rollOverPastTasks",
            M{{"type1", 3}, {"xunhuan", "周四"}}, M{{"today", D}, {"paytime", 0}, {"count", 2}});
        // Planned for today, so the seconds already belong to the right day and can stay on the
        // task. The record is made later, by the roll-over.
        row("22 give up recurring: no copy, it keeps its time", "giveUp",
            M{{"type1", 3}, {"xunhuan", "周日"}, {"today", D}},
            M{{"zhuangtai", 2}, {"grop", 7}, {"today", D}, {"paytime", 30}, {"count", 1}});
        // Planned for Thursday and given up on Sunday. The 30 seconds belong to Thursday and go to
        // a record of that day, while the task is closed on D with 0, which makes two rows.
        row("22 give up recurring planned before: its day's time stays there", "giveUp",
            M{{"type1", 3}, {"xunhuan", "周四"}},
            M{{"zhuangtai", 2}, {"grop", 7}, {"today", D}, {"paytime", 0}, {"count", 2}});
        // Closing works on an open task. Here the day staying at 2026-12-10 is the telling check,
        // since a close that went through would have set it to D.
        row("22 give up what is finished writes nothing", "giveUp", M{{"grop", 7}, {"zhuangtai", 1}},
            M{{"zhuangtai", 1}, {"grop", 7}, {"today", "2026-12-10"}, {"count", 1}});
        row("23 finish what was given up writes nothing", "complete",
            M{{"type1", 4}, {"grop", 7}, {"zhuangtai", 2}},
            M{{"zhuangtai", 2}, {"today", "2026-12-10"}, {"paytime", 30}, {"count", 1}});
        row("23 finish what is finished writes nothing", "complete",
            M{{"type1", 4}, {"grop", 7}, {"zhuangtai", 1}},
            M{{"zhuangtai", 1}, {"today", "2026-12-10"}, {"count", 1}});
        row("22 complete one-off", "complete", M{},
            M{{"zhuangtai", 1}, {"grop", 7}, {"today", D}, {"count", 1}});
        // Leaving the schedule takes the key mark away as well: 2 becomes 5, the value for no
        // mark. The opposite move in the next case keeps mark 3.
        row("24 schedule to to-do drops mark", "unscheduleToTodo", M{{"myday", 2}, {"today", D}},
            M{{"grop", 6}, {"today", none}, {"myday", 5}});
        row("25 to-do to today", "scheduleToday", M{{"grop", 6}, {"today", none}, {"myday", 3}},
            M{{"grop", 5}, {"today", D}, {"myday", 3}});
        // The last argument of setKeyTask decides what happens to the day. With false the task
        // stays on 2026-12-10, with true, in the next case, a to-do task is put on the schedule
        // for D along with its mark.
        row("26 key task on schedule", "key2", M{{"today", "2026-12-10"}},
            M{{"myday", 2}, {"grop", 5}, {"today", "2026-12-10"}});
        row("26 key task from to-do", "key1FromTodo", M{{"grop", 6}, {"today", none}},
            M{{"myday", 1}, {"grop", 5}, {"today", D}});
        // The quadrant is stored as two flags, zhongyao for important and jinpo for urgent.
        // Starting from 1 and 0 and expecting 0 and 1 proves that both are written and not
        // swapped.
        row("27 quadrant", "quadrant3", M{{"zhongyao", 1}, {"jinpo", 0}}, M{{"zhongyao", 0}, {"jinpo", 1}});
        row("28 review to schedule", "reopenToSchedule", M{{"grop", 7}, {"zhuangtai", 1}, {"today", D}},
            M{{"grop", 5}, {"zhuangtai", 0}, {"today", D}});
        row("29 review to to-do", "reopenToTodo", M{{"grop", 7}, {"zhuangtai", 2}, {"today", D}},
            M{{"grop", 6}, {"zhuangtai", 0}, {"today", none}});
        row("31 today bar 任务完成 records the occurrence in a copy", "closeDone",
            M{{"type1", 4}, {"today", D}},
            M{{"zhuangtai", 1}, {"grop", 7}, {"today", D}, {"paytime", 0}, {"count", 2}});
        // Three rows: the task itself, a record of Thursday holding its 30 seconds, and the done
        // copy for D. Compare the case above, where the task already stood on D and one copy was
        // enough.
        row("31 complete recurring planned before: its day's time stays there", "complete",
            M{{"type1", 3}, {"xunhuan", "周四"}},
            M{{"zhuangtai", 1}, {"grop", 7}, {"today", D}, {"paytime", 0}, {"count", 3}});
        // The seconds and the timing start move to the copy as a set. A start left on the task
        // would attach this occurrence's beginning to the next one.
        row("31 complete recurring: its time goes to the copy", "complete",
            M{{"type1", 4}, {"today", D}, {"startday", D}, {"starttime", "08:00:00"}},
            M{{"zhuangtai", 1},
              {"grop", 7},
              {"today", D},
              {"paytime", 0},
              {"startday", none},
              {"starttime", none},
              {"count", 2}});
        // 30 stored seconds plus 4000 counted on the card give 4030. A one-off task keeps them
        // itself, as there is no next occurrence to clear it for.
        row("33 card finish one-off", "cardFinish", M{},
            M{{"zhuangtai", 1}, {"grop", 7}, {"today", D}, {"paytime", 4030}, {"count", 1}});
        // The expected 09:00:00 is the time the fixture's clock starts at, and the day is D.
        row("34 card starts timing", "startTiming", M{}, M{{"startday", D}, {"starttime", "09:00:00"}});
        row("34 no timing start once finished", "startTiming", M{{"grop", 7}, {"zhuangtai", 1}},
            M{{"startday", none}, {"starttime", none}});
        row("34 card counts on an open task", "countOnCard", M{}, M{{"paytime", 107}});
        // The 77 seconds are dropped, not added: once an occurrence is closed its time is fixed at
        // 30.
        row("34 a card's seconds after a give-up belong to nothing", "countOnCard",
            M{{"grop", 7}, {"zhuangtai", 2}}, M{{"paytime", 30}});
        row("35 first login", "clearKeyMarks", M{{"myday", 3}}, M{{"myday", 5}});
        // The default row belongs to role 7 and goal 8, which is why these two deletes hit it,
        // while the call for role 9 must leave the single row in place.
        row("37 delete role", "deleteRole7", M{}, M{{"deleted", true}});
        row("37 delete goal", "deleteGoal8", M{}, M{{"deleted", true}});
        row("37 other role kept", "deleteRole9", M{}, M{{"count", 1}});
        row("38 order number", "order4", M{}, M{{"xuhao", 4}});
        // The task and the category both carry WORK here. The category gets that name by the
        // direct update at the top of transitions(), since init() creates it as 工作.
        row("39 rename category", "renameCategory", M{{"grop", 7}, {"zhuangtai", 1}, {"rwtype", "WORK"}},
            M{{"rwtype", "学习"}});
        // Deleting a category does not delete its tasks. They fall back to 其他, the category that
        // can be neither renamed nor deleted.
        row("39 delete category", "deleteCategory", M{}, M{{"rwtype", "其他"}});
    }

    // Seeds one row from start, runs the single lambda that action names, then walks through
    // expected. The open and shown values derived from start play the part of what a window had on
    // display when the user acted.
    void transitions()
    {
        QFETCH(QString, action);
        QFETCH(QVariantMap, start);
        QFETCH(QVariantMap, expected);
        // Has to run before the action, because the lambda looks the category up by the name WORK.
        if (action == QLatin1String("renameCategory"))
            Db::exec(QStringLiteral("update rwtype set rwtype = 'WORK' where rwtype = '工作'"));
        const qint64 id = addRow(start);
        // A move of a closed task comes from a list that showed it closed.
        const bool open = start.value(QStringLiteral("zhuangtai"), 0).toInt() == Open;
        // The reopen calls take the displayed status as an Occurrence and not as a flag, because
        // finished and given up are both closed.
        const Occurrence shown = TaskStore::statusShown(start.value(QStringLiteral("zhuangtai"), 0).toInt());

        // The whole table is built for each case, but one entry is called. The lambdas capture
        // locals by reference, which holds because they run before this function returns. A
        // QCOMPARE failing inside one returns from that lambda only: the failure is recorded, and
        // the checks below still run.
        const QHash<QString, std::function<void()>> actions{
            {"toInbox", [&] { TaskStore::toInbox(id, open); }},
            {"allToInbox", [&] { TaskStore::allToInbox({id}, {open}); }},
            {"doNow", [&] { TaskStore::doNow(id, open); }},
            {"schedule", [&] { TaskStore::schedule(id, QDate(2026, 12, 20), open); }},
            {"delegate", [&] { TaskStore::delegate(id, QStringLiteral("Bob")); }},
            {"delegateTyped", [&] { TaskStore::delegate(id, QStringLiteral(" Ann ")); }},
            {"toTodo", [&] { TaskStore::toTodo(id, open); }},
            {"toReference", [&] { TaskStore::toReference(id, open); }},
            {"deleteTask", [&] { TaskStore::deleteShownTask(id, open); }},
            {"fileToReference", [&] { TaskStore::fileToReference(id, open); }},
            {"scheduleToday", [&] { TaskStore::scheduleToday(id, open); }},
            {"fileToTodo", [&] { TaskStore::fileToTodo(id, open); }},
            {"saveContent",
             [&] {
                 // An editor save needs two versions, the fields as shown and the fields as typed.
                 // The store takes their difference as the user's edit, so typed has to start as a
                 // copy of shown.
                 const TaskFields shown = *TaskStore::loadTask(id);
                 TaskFields typed = shown;
                 typed.content = QStringLiteral("新'描述%_\"");
                 QCOMPARE(TaskStore::saveEditedTask(id, shown, typed).result, RecordEdits::Result::Done);
             }},
            {"saveTiming",
             [&] {
                 // Timing has a save of its own but follows the same shown and typed scheme, with
                 // all three timing fields changed together.
                 const TaskFields shown = *TaskStore::loadTask(id);
                 TaskFields typed = shown;
                 typed.startday = QDate(2026, 12, 2);
                 typed.starttime = QTime(9, 30, 15);
                 typed.paytime = 4000;
                 QCOMPARE(TaskStore::saveTiming(id, shown, typed), RecordEdits::Result::Done);
             }},
            {"resetTiming", [&] { TaskStore::resetTiming(id); }},
            {"rollOverPastTasks", [&] { TaskStore::rollOverPastTasks(); }},
            {"rollOverRecurring", [&] { TaskStore::rollOverRecurring(QDate(2026, 12, 13)); }},
            {"giveUp", [&] { TaskStore::closeTask(id, GivenUp); }},
            {"complete", [&] { TaskStore::completeTask(id); }},
            {"closeDone", [&] { TaskStore::closeTask(id, Done); }},
            {"unscheduleToTodo", [&] { TaskStore::unscheduleToTodo(id, open); }},
            {"key2", [&] { TaskStore::setKeyTask(id, 2, false); }},
            {"key1FromTodo", [&] { TaskStore::setKeyTask(id, 1, true); }},
            {"quadrant3", [&] { TaskStore::setQuadrant(id, UrgentNotImportant); }},
            {"reopenToSchedule", [&] { TaskStore::reopenToSchedule(id, shown); }},
            {"reopenToTodo", [&] { TaskStore::reopenToTodo(id, shown); }},
            {"cardFinish",
             [&] {
                 // The card is opened after the row exists and closes with the lambda. Its own
                 // counter stays at 0, so the 4000 passed in are all that is added to the stored
                 // 30.
                 CardTime card(id);
                 TaskStore::finishOnCard(card, 4000);
             }},
            {"startTiming",
             [&] {
                 CardTime card(id);
                 TaskStore::startRun(card, true);
             }},
            {"countOnCard", [&] { TaskStore::countOnCard(id, 77); }},
            {"clearKeyMarks", [&] { TaskStore::clearKeyMarks(); }},
            {"deleteRole7", [&] { TaskStore::deleteTasksOfRole(7); }},
            {"deleteRole9", [&] { TaskStore::deleteTasksOfRole(9); }},
            {"deleteGoal8", [&] { TaskStore::deleteTasksOfGoal(8); }},
            {"order4", [&] { TaskStore::setOrderNumber(8, id, 4); }},
            {"renameCategory",
             [&] {
                 // The old name is passed next to the id, and both must describe the category as
                 // stored. This is why the lookup uses WORK and not 工作.
                 QCOMPARE(TaskStore::renameCategory(categoryId("WORK"), QStringLiteral("WORK"),
                                                    QStringLiteral("学习")),
                          CategoryChange::Done);
             }},
            {"deleteCategory",
             [&] {
                 QCOMPARE(TaskStore::deleteCategory(categoryId("工作"), QStringLiteral("工作")),
                          CategoryChange::Done);
             }},
        };
        // A misspelt action would make value() hand back an empty std::function, and calling that
        // throws. This check fails the case with the wrong name in its message instead.
        QVERIFY2(actions.contains(action), qPrintable(action));
        actions.value(action)();

        for (auto it = expected.begin(); it != expected.end(); ++it) {
            // Two keys are not columns: deleted means the row must be gone, count is the size of
            // the whole table. They need catching before column() is asked for a column of that
            // name.
            if (it.key() == QLatin1String("deleted")) {
                QVERIFY(!TaskStore::loadTask(id));
            } else if (it.key() == QLatin1String("count")) {
                QCOMPARE(taskCount(), it.value().toInt());
            } else {
                const QVariant actual = column(id, it.key());
                // Nullness is compared first because toString() turns null into an empty string,
                // which would make null and an empty text look equal.
                QVERIFY2(actual.isNull() == it.value().isNull(), qPrintable(it.key()));
                // Both sides are compared as text, so an expected number matches whether the
                // database returns it as a number or as a string.
                if (!actual.isNull())
                    QCOMPARE(actual.toString(), it.value().toString());
            }
        }
    }

    // The editors' bucket, day, time and delegate rules, written through the store.
    void editorRules_data()
    {
        // The edit flag picks the path, an edit of a stored row or the adding of a new task. For
        // the adding cases storedGrop has no effect and is given as 0.
        QTest::addColumn<bool>("edit");
        QTest::addColumn<int>("storedGrop");
        QTest::addColumn<EditorChoice>("choice");
        QTest::addColumn<int>("grop");
        QTest::addColumn<QString>("today");
        QTest::addColumn<QString>("intime");
        QTest::addColumn<QString>("weipai");
        QTest::addColumn<QString>("xunhuan");

        const QDate day(2026, 12, 20);
        // Day, time, cycle and delegate are filled in whatever the flags say, like a form whose
        // hidden fields still hold text. The expected values then show that an unticked field is
        // ignored: the time 12:30, for one, is stored only in the case that sets remind.
        auto choice = [&](bool scheduled, int type1, bool delegated) {
            EditorChoice c;
            c.scheduled = scheduled;
            c.day = day;
            c.time = QTime(12, 30);
            c.type1 = type1;
            c.cycle = QStringLiteral("周三");
            c.delegated = delegated;
            // The blanks are deliberate input: where delegated is set, the expected name is Bob
            // without them.
            c.delegate = QStringLiteral("  Bob ");
            return c;
        };
        EditorChoice c = choice(false, 0, false);
        // With the home window shown, a new task without a day lands in the to-do list, bucket 6.
        // The same choice without this flag, in the next case, lands in the inbox, 0.
        c.homeWindowVisible = true;
        QTest::newRow("add unscheduled, home shown") << false << 0 << c << 6 << ""
                                                     << ""
                                                     << "i"
                                                     << "";
        QTest::newRow("add unscheduled elsewhere") << false << 0 << choice(false, 0, false) << 0 << ""
                                                   << ""
                                                   << "i"
                                                   << "";
        c = choice(true, 0, false);
        c.remind = true;
        QTest::newRow("add scheduled with reminder") << false << 0 << c << 5 << "2026-12-20"
                                                     << "12:30:00"
                                                     << "i"
                                                     << "";
        // A recurring task counts as scheduled even without a day: bucket 5, the cycle stored and
        // the day empty. The roll-over later gives such a task its day, as a transitions case
        // shows.
        QTest::newRow("add weekly unscheduled") << false << 0 << choice(false, 3, false) << 5 << ""
                                                << ""
                                                << "i"
                                                << "周三";
        // The form's day, 20 December, is overruled: a daily task starts today. Its cycle is
        // stored empty, as a daily task has no day to choose.
        QTest::newRow("add daily gets today") << false << 0 << choice(true, 4, false) << 5 << D << ""
                                              << "i"
                                              << "";
        // Delegation wins over recurrence for the bucket, 4 and not 5, while the day and the cycle
        // are stored all the same.
        QTest::newRow("add delegated recurring") << false << 0 << choice(true, 3, true) << 4 << "2026-12-20"
                                                 << ""
                                                 << "Bob"
                                                 << "周三";
        c = choice(false, 0, false);
        // A quick add shown on the desktop is planned for today although scheduled is false. The
        // next case reuses this choice with delegated switched on: the bucket turns to 4 and the
        // day stays D.
        c.desktopShow = true;
        QTest::newRow("quick add on desktop") << false << 0 << c << 5 << D << ""
                                              << "i"
                                              << "";
        c.delegated = true;
        QTest::newRow("quick add on desktop, delegated") << false << 0 << c << 4 << D << ""
                                                         << "Bob"
                                                         << "";

        // For edits the result depends on the stored bucket. Without a day, a scheduled task (5)
        // goes back to the inbox, while a reference task (3) in the next case stays where it is.
        // The stored cycle 旧 survives because the kind is not one that sets a cycle.
        QTest::newRow("edit scheduled, unscheduled") << true << 5 << choice(false, 0, false) << 0 << ""
                                                     << ""
                                                     << "I"
                                                     << "旧";
        QTest::newRow("edit reference, unscheduled") << true << 3 << choice(false, 0, false) << 3 << ""
                                                     << ""
                                                     << "I"
                                                     << "旧";
        // A closed task is found by its day; without one only the to-do list (any status) shows it.
        QTest::newRow("edit closed, unscheduled: to-do") << true << 7 << choice(false, 0, false) << 6 << ""
                                                         << ""
                                                         << "I"
                                                         << "旧";
        // Without a day only a scheduled task leaves its bucket: do-now stays do-now, and a delegated
        // task the user takes back stays delegated with the user's mark.
        QTest::newRow("edit do-now, unscheduled: stays do-now")
            << true << 2 << choice(false, 0, false) << 2 << ""
            << ""
            << "I"
            << "旧";
        QTest::newRow("edit delegated back to me, no day: stays delegated")
            << true << 4 << choice(false, 0, false) << 4 << ""
            << ""
            << "I"
            << "旧";
        // Giving a day pulls the task out of do-now into the schedule. Making it weekly, in the
        // next case, does the same without a day.
        QTest::newRow("edit do-now given a day") << true << 2 << choice(true, 0, false) << 5 << "2026-12-20"
                                                 << ""
                                                 << "I"
                                                 << "旧";
        QTest::newRow("edit do-now made weekly") << true << 2 << choice(false, 3, false) << 5 << ""
                                                 << ""
                                                 << "I"
                                                 << "周三";
        QTest::newRow("edit delegated stays delegated") << true << 4 << choice(false, 0, true) << 4 << ""
                                                        << ""
                                                        << "Bob"
                                                        << "旧";
        // With a day the task returns from delegated to scheduled. The same edit without a day,
        // further up, leaves it in bucket 4 under the user's mark.
        QTest::newRow("edit delegated back to me with a day")
            << true << 4 << choice(true, 0, false) << 5 << "2026-12-20"
            << ""
            << "I"
            << "旧";
        // Changing to daily sets today's day even though the form has none, and it leaves the old
        // cycle text standing, unlike the weekly edit below, which replaces it.
        QTest::newRow("edit daily keeps setting") << true << 6 << choice(false, 4, false) << 5 << D << ""
                                                  << "I"
                                                  << "旧";
        QTest::newRow("edit weekly") << true << 6 << choice(true, 3, false) << 5 << "2026-12-20"
                                     << ""
                                     << "I"
                                     << "周三";
    }

    // Sends one editor choice through the add or the edit path and reads the task back. The edit
    // path applies the choice to a copy of the loaded fields first, the add path hands the choice
    // to the store.
    void editorRules()
    {
        QFETCH(bool, edit);
        QFETCH(int, storedGrop);
        QFETCH(EditorChoice, choice);
        QFETCH(int, grop);
        QFETCH(QString, today);
        QFETCH(QString, intime);
        QFETCH(QString, weipai);
        QFETCH(QString, xunhuan);

        TaskFields fields;
        // The title is expected back with both blanks, so titles are stored as typed, unlike
        // delegate names.
        fields.title = QStringLiteral(" 标题 ");
        fields.rwtype = QStringLiteral("新类别");
        qint64 id = 0;
        if (edit) {
            // Status 1 and mark 2 differ from what a new task gets, so an editor that wrote its
            // own defaults over them would be caught at the end. The cycle 旧 shows in the same way
            // whether the setting was kept or replaced.
            id = addRow({{"grop", storedGrop}, {"xunhuan", "旧"}, {"zhuangtai", 1}, {"myday", 2}});
            const TaskFields shown = *TaskStore::loadTask(id);
            TaskFields typed = shown;
            typed.title = fields.title;
            typed.rwtype = fields.rwtype;
            // "不循环" and "每日" keep the setting shown.
            applyTypedChoice(typed, choice);
            QCOMPARE(TaskStore::saveEditedTask(id, shown, typed).result, RecordEdits::Result::Done);
        } else {
            // The rule is asked on its own first and then again through the stored row, so a
            // mismatch tells whether the rule or the writing is at fault.
            QCOMPARE(bucketForNewTask(choice), grop);
            id = TaskStore::addNewTask(fields, choice, {0, fields.rwtype}).id;
        }
        const std::optional<TaskFields> saved = TaskStore::loadTask(id);
        QVERIFY(saved);
        QCOMPARE(saved->grop, grop);
        QCOMPARE(Db::dateText(saved->today), today);
        QCOMPARE(Db::timeText(saved->intime), intime);
        QCOMPARE(saved->weipai, weipai);
        QCOMPARE(saved->xunhuan, xunhuan);
        QCOMPARE(saved->title, QStringLiteral(" 标题 "));
        // Status and key mark are never written by the editors.
        QCOMPARE(saved->zhuangtai, edit ? 1 : 0);
        // 2 is the seeded mark, 5 stands for no mark on a new task.
        QCOMPARE(saved->myday, edit ? 2 : 5);
        // The category did not exist before. Saving a task under an unknown category has to create
        // it, on both paths.
        QVERIFY(TaskStore::categoryExists(QStringLiteral("新类别")));
    }

    // The editors' save writes only what was typed: the task is shown, another window changes
    // `elsewhere`, the user types `typed`; the stored row then holds `expected`.
    void editedSaveWritesWhatWasTyped_data()
    {
        // Start, elsewhere and expected are column maps. The typed list names entries of the
        // typings table in the test, and an empty list stands for a user who saves without
        // changing a thing.
        QTest::addColumn<QVariantMap>("start");
        QTest::addColumn<QVariantMap>("elsewhere"); // columns written after the task was shown
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<int>("result");
        QTest::addColumn<QVariantMap>("expected");
        using M = QVariantMap;
        const int done = int(RecordEdits::Result::Done);
        const int refused = int(RecordEdits::Result::ChangedSinceShown);
        const QVariant none = null();
        // The quadrant fields the editor holds are out of date here, 0 and 0 against the stored 1
        // and 1. Writing the whole form back would undo the other window's change.
        QTest::newRow("title keeps a quadrant set elsewhere")
            << M{{"zhongyao", 0}, {"jinpo", 0}} << M{{"zhongyao", 1}, {"jinpo", 1}} << QStringList{"title"}
            << done
            << M{{"title", "新标题"}, {"zhongyao", 1}, {"jinpo", 1}, {"grop", 5}, {"today", "2026-12-10"}};
        QTest::newRow("title keeps content, deadline, category and delegate set elsewhere")
            << M{} << M{{"content", "别处"}, {"lastday", "2027-01-01"}, {"rwtype", "学习"}, {"weipai", "Ann"}}
            << QStringList{"title"} << done
            << M{{"title", "新标题"},
                 {"content", "别处"},
                 {"lastday", "2027-01-01"},
                 {"rwtype", "学习"},
                 {"weipai", "Ann"}};
        // One conflicting field refuses the whole save. Content was typed too and nobody else
        // touched it, yet it stays null, so a save is not applied in part.
        QTest::newRow("title typed and set elsewhere: nothing written")
            << M{} << M{{"title", "别处"}} << QStringList{"title", "content"} << refused
            << M{{"title", "别处"}, {"content", none}};
        QTest::newRow("day typed, task moved to to-do elsewhere: refused")
            << M{} << M{{"grop", 6}, {"today", none}} << QStringList{"day"} << refused
            << M{{"grop", 6}, {"today", none}};
        // The editor was shown bucket 5, for which no day would mean the inbox, 0. The row is in
        // bucket 3 by now, and the rule applied to that keeps it at 3, so the decision must be
        // made from the stored value.
        QTest::newRow("no day typed: the bucket follows the stored one")
            << M{} << M{{"grop", 3}} << QStringList{"noDay"} << done
            << M{{"grop", 3}, {"today", none}, {"intime", none}};
        QTest::newRow("the user's marks i and I are one")
            << M{} << M{{"weipai", "i"}} << QStringList{"delegate"} << done
            << M{{"grop", 4}, {"weipai", "Bob"}};
        // The user changes nothing but the kind. Day D and bucket 5 follow from it, and the stored
        // cycle stays, as in the daily edit of editorRules.
        QTest::newRow("made daily: today's day")
            << M{{"xunhuan", "周一"}} << M{} << QStringList{"daily"} << done
            << M{{"type1", 4}, {"today", D}, {"grop", 5}, {"xunhuan", "周一"}};
        // Title, bucket and day all differ from what was shown, but with nothing typed there is no
        // conflict, and the answer is Done rather than a refusal.
        QTest::newRow("nothing typed writes nothing")
            << M{} << M{{"title", "别处"}, {"grop", 3}, {"today", none}} << QStringList{} << done
            << M{{"title", "别处"}, {"grop", 3}, {"today", none}};
        // An order number of 0 and none at all read as the same number. The separate xuhaoEmpty
        // flag is what makes typing 0 over nothing count as a change.
        QTest::newRow("order number typed over none written")
            << M{{"xuhao", none}} << M{} << QStringList{"order0"} << done << M{{"xuhao", 0}};
        QTest::newRow("deleted meanwhile") << M{} << M{{"deleted", true}} << QStringList{"title"}
                                           << int(RecordEdits::Result::Gone) << M{{"deleted", true}};
    }
    void editedSaveWritesWhatWasTyped()
    {
        QFETCH(QVariantMap, start);
        QFETCH(QVariantMap, elsewhere);
        QFETCH(QStringList, typed);
        QFETCH(int, result);
        QFETCH(QVariantMap, expected);
        const qint64 id = addRow(start);
        // Loaded before the change from elsewhere is applied. Turned round, the editor would hold
        // current values and no case could produce a conflict.
        const TaskFields shown = *TaskStore::loadTask(id);
        // Each entry stands for one thing a user does in the form and changes just the fields
        // behind it, so shown and edits differ in nothing else.
        const QHash<QString, std::function<void(TaskFields&)>> typings{
            {"title", [](TaskFields& t) { t.title = QStringLiteral("新标题"); }},
            {"content", [](TaskFields& t) { t.content = QStringLiteral("新描述"); }},
            {"day", [](TaskFields& t) { t.today = QDate(2026, 12, 24); }},
            {"noDay",
             [](TaskFields& t) {
                 // Taking the day away clears the time as well.
                 t.today = QDate();
                 t.intime = QTime();
             }},
            {"delegate", [](TaskFields& t) { t.weipai = QStringLiteral("Bob"); }},
            {"daily", [](TaskFields& t) { t.type1 = Daily; }},
            {"order0", [](TaskFields& t) { t.xuhaoEmpty = false; }},
        };
        TaskFields edits = shown;
        // Names are looked up without a check, so one missing from typings would call an empty
        // std::function and throw.
        for (const QString& k : typed)
            typings.value(k)(edits);
        if (elsewhere.value("deleted").toBool()) {
            Seed::remove(QStringLiteral("renwu"), id);
        } else if (!elsewhere.isEmpty()) {
            QStringList sets;
            // Builds one assignment with a placeholder for each column. The keys and the values of
            // a map come in the same order, so the bound values line up, and the id fills the last
            // placeholder.
            for (const QString& c : elsewhere.keys())
                sets << c + QStringLiteral(" = ?");
            Db::exec(QStringLiteral("update renwu set %1 where id = ?").arg(sets.join(", ")),
                     QVariantList(elsewhere.values()) << id);
        }
        QCOMPARE(int(TaskStore::saveEditedTask(id, shown, edits).result), result);
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            if (it.key() == QLatin1String("deleted")) {
                QVERIFY(!TaskStore::loadTask(id));
                // There is no column called deleted, so the loop has to go on before the
                // comparison below.
                continue;
            }
            const QVariant actual = column(id, it.key());
            QVERIFY2(actual.isNull() == it.value().isNull(), qPrintable(it.key()));
            if (!actual.isNull())
                QCOMPARE(actual.toString(), it.value().toString());
        }
    }

    // With no kind chosen (a kind the editors do not list) the stored kind and setting stay, and the
    // kind still puts the task on the schedule when its day is changed.
    void keepRecurrence()
    {
        // Kind 5 in the to-do list with a cycle of its own and no day: each of the four values
        // checked at the end would change, or fail to change, if one of the rules slipped.
        const qint64 id = addRow({{"grop", 6}, {"type1", 5}, {"xunhuan", "周二"}, {"today", null()}});
        const TaskFields shown = *TaskStore::loadTask(id);
        TaskFields typed = shown;
        EditorChoice c;
        c.type1 = NoRecurrence; // what the form reads when no kind is chosen
        c.keepRecurrence = true;
        c.scheduled = true;
        c.day = QDate(2026, 12, 20);
        // The choice carries both NoRecurrence and keepRecurrence. The flag has to win, otherwise
        // saving any edit would wipe a kind that the form cannot display.
        applyTypedChoice(typed, c);
        QCOMPARE(TaskStore::saveEditedTask(id, shown, typed).result, RecordEdits::Result::Done);
        QCOMPARE(column(id, "type1").toInt(), 5);
        QCOMPARE(column(id, "xunhuan").toString(), QStringLiteral("周二"));
        // Kind 5 matches no date in the roll-over, yet here it still counts as a reason to move a
        // to-do task to the schedule once it has a day.
        QCOMPARE(column(id, "grop").toInt(), int(Schedule));
        QCOMPARE(column(id, "today").toString(), QStringLiteral("2026-12-20"));
    }

    // A task's role and goal are one choice: roles rA, rB; goals gA1 of rA, gB1 and gB2 of rB. Task
    // tA is shown with `start`, then `elsewhere` happens (another editor's pair, or the goal editor
    // moving gB1 to another role), then the user's pair is written by `write`: tA's pair after that,
    // and a second task of gB1, tell where the goals' tasks stand. A stored task's goal is its role's.
    void roleAndGoalAreOneField_data()
    {
        // The pairs are short texts that the test turns into ids, since ids are known only after
        // the role and goal rows are inserted.
        QTest::addColumn<QString>("start");     // tA's role/goal, "-" for none
        QTest::addColumn<QString>("elsewhere"); // "pair rB/-", "move gB1 rA", "" for nothing
        QTest::addColumn<QString>("write");     // "modify rB/gB1", "add rB/gB1", "title" (pair untouched)
        QTest::addColumn<int>("gone");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("stored");   // tA's pair after the write
        QTest::addColumn<QString>("goalTask"); // the pair of another task of gB1
        using P = TaskEditStore::GoneParent;
        const int done = int(RecordEdits::Result::Done);
        const int refused = int(RecordEdits::Result::ChangedSinceShown);
        // The user changed the role, the other editor the goal. Merged field by field, the task
        // would end up with role rB and goal gA1, a goal that belongs to rA, so the pair is
        // compared as one value and the save is refused.
        QTest::newRow("role typed, goal set elsewhere")
            << "rA/-"
            << "pair rA/gA1"
            << "modify rB/-" << int(P::None) << refused << "rA/gA1"
            << "rB/gB1";
        QTest::newRow("goal typed, role changed elsewhere")
            << "rA/-"
            << "pair rB/-"
            << "modify rA/gA1" << int(P::None) << refused << "rB/-"
            << "rB/gB1";
        // The task's own pair is unchanged, so this is no conflict between editors and result
        // stays Done. The write is turned down through gone instead, which means a caller has to
        // look at both fields.
        QTest::newRow("pair typed, its goal moved to another role meanwhile")
            << "rA/-"
            << "move gB1 rA"
            << "modify rB/gB1" << int(P::GoalOfOtherRole) << done << "rA/-"
            << "rA/gB1";
        QTest::newRow("add, the goal moved to another role meanwhile")
            << "rA/-"
            << "move gB1 rA"
            << "add rB/gB1" << int(P::GoalOfOtherRole) << done << "rA/-"
            << "rA/gB1";
        // A goal moved to no role at all is treated like one moved to another role: the pair
        // rB/gB1 is no longer true, and nothing is added.
        QTest::newRow("add, the goal moved to no role meanwhile")
            << "rA/-"
            << "move gB1 -"
            << "add rB/gB1" << int(P::GoalOfOtherRole) << done << "rA/-"
            << "-/gB1";
        // Moving gB1 away does not affect its sibling. gB2 still belongs to rB, so the typed pair
        // is accepted.
        QTest::newRow("pair typed, another goal of the role")
            << "rA/-"
            << "move gB1 rA"
            << "modify rB/gB2" << int(P::None) << done << "rB/gB2"
            << "rA/gB1";
        // The goal's move has already carried the task along to rA. A title save that wrote back
        // the pair it was shown, rB/gB1, would break the rule that a task's role is that of its
        // goal.
        QTest::newRow("the goal editor moves the task's goal, title typed")
            << "rB/gB1"
            << "move gB1 rA"
            << "title" << int(P::None) << done << "rA/gB1"
            << "rA/gB1";
        QTest::newRow("untouched pair follows another editor") << "rA/-"
                                                               << "pair rB/gB2"
                                                               << "title" << int(P::None) << done << "rB/gB2"
                                                               << "rB/gB1";
        // The typed pair equals the shown one, which counts as untouched, so the other editor's
        // rB/gB2 stands and the answer is Done.
        QTest::newRow("pair typed back to what was shown")
            << "rA/-"
            << "pair rB/gB2"
            << "modify rA/-" << int(P::None) << done << "rB/gB2"
            << "rB/gB1";
    }
    void roleAndGoalAreOneField()
    {
        QFETCH(QString, start);
        QFETCH(QString, elsewhere);
        QFETCH(QString, write);
        QFETCH(int, gone);
        QFETCH(int, result);
        QFETCH(QString, stored);
        QFETCH(QString, goalTask);
        using P = TaskEditStore::GoneParent;
        // Id 0 stands for no role or no goal, and the dash maps to it in both tables, so the texts
        // can be translated in both directions.
        QHash<QString, qint64> roles{{"-", 0}};
        QHash<QString, qint64> goals{{"-", 0}};
        roles["rA"] = Seed::row("juese", {{"name", "rA"}});
        roles["rB"] = Seed::row("juese", {{"name", "rB"}});
        goals["gA1"] = Seed::row("mubiao", {{"title", "gA1"}, {"juese", roles["rA"]}, {"zhuangtai", 0}});
        goals["gB1"] = Seed::row("mubiao", {{"title", "gB1"}, {"juese", roles["rB"]}, {"zhuangtai", 0}});
        goals["gB2"] = Seed::row("mubiao", {{"title", "gB2"}, {"juese", roles["rB"]}, {"zhuangtai", 0}});
        // Splits a text such as rB/gB1 at the slash and looks up both halves. A name missing from
        // the table would come back as 0 and read as none.
        const auto pairOf = [&](const QString& text, TaskFields& t) {
            t.juese = roles.value(text.section('/', 0, 0));
            t.mubiao = goals.value(text.section('/', 1, 1));
        };
        // The reverse way: reads the stored pair and names it. An id that belongs to none of the
        // seeded rows shows up as a question mark in the failed comparison.
        const auto pairText = [&](qint64 task) {
            const TaskFields t = *TaskStore::loadTask(task);
            return roles.key(t.juese, "?") + '/' + goals.key(t.mubiao, "?");
        };
        TaskFields startPair;
        pairOf(start, startPair);
        const qint64 task = addRow({{"juese", startPair.juese}, {"mubiao", startPair.mubiao}});
        // This task of gB1 is finished. Its pair changing with the goal shows that a move takes
        // closed tasks along, not just open ones.
        const qint64 other = addRow({{"juese", roles["rB"]}, {"mubiao", goals["gB1"]}, {"zhuangtai", 1}});
        const TaskFields shown = *TaskStore::loadTask(task);

        // The part after the first blank: rB/- from a pair command. Move commands are split
        // further down, where the third word is the new role.
        const QString change = elsewhere.section(' ', 1);
        if (elsewhere.startsWith("pair")) {
            TaskFields typed = shown;
            pairOf(change, typed);
            QCOMPARE(TaskModifyStore::save(task, shown, typed).result, RecordEdits::Result::Done);
        } else if (elsewhere.startsWith("move")) {
            const GoalFields before = PlanRules::fieldsOf(*PlanStore::goal(goals["gB1"]));
            GoalFields moved = before;
            // Takes the role from the third word, so move gB1 rA gives rA and a dash gives 0. The
            // goal itself is fixed as gB1, whatever the second word says.
            moved.juese = roles.value(elsewhere.section(' ', 2));
            QCOMPARE(PlanStore::saveGoal(goals["gB1"], before, moved), PlanWrite::Done);
        }

        TaskFields typed = shown;
        TaskEditStore::TaskWrite w;
        // Taken after both tasks are seeded and before the write under test, so any difference
        // later comes from the add.
        const int tasks = taskCount();
        if (write == "title") {
            typed.title = QStringLiteral("新标题");
            w = TaskModifyStore::save(task, shown, typed);
        } else {
            pairOf(write.section(' ', 1), typed);
            w = write.startsWith("add") ? TaskEditStore::addTask(typed, EditorChoice(), {0, typed.rwtype})
                                        : TaskModifyStore::save(task, shown, typed);
        }
        QCOMPARE(int(w.gone), gone);
        QCOMPARE(int(w.result), result);
        // The title of the goal comes back just when the goal was the obstacle, which gives a
        // window something to name in its message.
        QCOMPARE(w.goalTitle, gone == int(P::GoalOfOtherRole) ? QStringLiteral("gB1") : QString());
        // An add turned down because of its goal must leave no row behind. An edit does not change
        // the count in any case.
        QCOMPARE(taskCount(), tasks + (write.startsWith("add") && gone == int(P::None) ? 1 : 0));
        QCOMPARE(pairText(task), stored);
        QCOMPARE(pairText(other), goalTask);
        // In the cases that type a title, the pair taking the stored value must not cost the user
        // the typed text.
        if (write == "title")
            QCOMPARE(column(task, "title").toString(), QStringLiteral("新标题"));
    }

    // The goal editor's move and its tasks' are one write: a task that cannot be written keeps the
    // goal where it was.
    void goalMoveFailingOnATaskMovesNothing()
    {
        const qint64 a = Seed::row("juese", {{"name", "rA"}});
        const qint64 b = Seed::row("juese", {{"name", "rB"}});
        const qint64 goal = Seed::row("mubiao", {{"title", "gB1"}, {"juese", b}, {"zhuangtai", 0}});
        const qint64 task = addRow({{"juese", b}, {"mubiao", goal}});
        // Makes the database refuse any change of a task's role, which is the second half of
        // moving a goal. A temporary trigger belongs to this connection and is not written into
        // the database file.
        Db::exec(QStringLiteral("create temp trigger no_task_moves before update of juese on renwu "
                                "begin select raise(abort, 'locked'); end"));
        const GoalFields shown = PlanRules::fieldsOf(*PlanStore::goal(goal));
        GoalFields moved = shown;
        moved.juese = a;
        QVERIFY_THROWS_EXCEPTION(DbError, PlanStore::saveGoal(goal, shown, moved));
        // The goal is read again from the store: still under b, so its own update was rolled back
        // together with the one that failed on the task.
        QCOMPARE(PlanStore::goal(goal)->juese, b);
        QCOMPARE(column(task, "juese").toLongLong(), b);
    }

    void savingAGoneTaskWritesNothing()
    {
        // No row exists at all, so any id would do. Shown and typed are equal here, and still the
        // answer is Gone: a missing task is reported even when there is nothing to write.
        QCOMPARE(TaskStore::saveEditedTask(4242, TaskFields(), TaskFields()).result,
                 RecordEdits::Result::Gone);
        QCOMPARE(TaskStore::saveTiming(4242, TaskFields(), TaskFields()), RecordEdits::Result::Gone);
        QCOMPARE(taskCount(), 0);
    }

    void recurrenceMatches_data()
    {
        // The kinds are 1 yearly, 2 monthly, 3 weekly and 4 daily. The cycle is text whose form
        // depends on the kind, such as 3月8日, 31日 or 周三.
        QTest::addColumn<int>("type1");
        QTest::addColumn<QString>("xunhuan");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<bool>("matches");
        QTest::newRow("weekly Wednesday") << 3 << "周三" << QDate(2026, 12, 16) << true;
        QTest::newRow("weekly Wednesday on Monday") << 3 << "周三" << QDate(2026, 12, 14) << false;
        QTest::newRow("weekly Sunday") << 3 << "周日" << QDate(2026, 12, 13) << true;
        // A task set to the 31st does not fall back to the last day of a shorter month. It skips
        // November, and likewise 29 February is not moved to 1 March in 2027.
        QTest::newRow("monthly 31 in a 30-day month") << 2 << "31日" << QDate(2026, 11, 30) << false;
        QTest::newRow("monthly 31") << 2 << "31日" << QDate(2026, 12, 31) << true;
        // The cycle must be written in full. A bare 8 does not match the 8th, and 03月08日 further
        // down does not match 8 March, since no leading zeros are expected.
        QTest::newRow("monthly without 日") << 2 << "8" << QDate(2026, 12, 8) << false;
        QTest::newRow("yearly 29 Feb leap") << 1 << "2月29日" << QDate(2028, 2, 29) << true;
        QTest::newRow("yearly 29 Feb otherwise") << 1 << "2月29日" << QDate(2027, 3, 1) << false;
        QTest::newRow("yearly leading zeros") << 1 << "03月08日" << QDate(2027, 3, 8) << false;
        QTest::newRow("yearly") << 1 << "3月8日" << QDate(2027, 3, 8) << true;
        QTest::newRow("weekly no setting") << 3 << QString() << QDate(2026, 12, 16) << false;
        QTest::newRow("daily") << 4 << QString() << QDate(2026, 12, 16) << true;
        QTest::newRow("kind 5") << 5 << QString() << QDate(2026, 12, 16) << false;
    }

    void recurrenceMatches()
    {
        QFETCH(int, type1);
        QFETCH(QString, xunhuan);
        QFETCH(QDate, date);
        QFETCH(bool, matches);
        // The namespace has to be spelled out: inside the class the plain name finds this test
        // slot, which hides the function under test.
        QCOMPARE(TaskCodes::recurrenceMatches(type1, xunhuan, date), matches);
    }

    void weeklyTaskComesBackOnItsDayNotEarlier()
    {
        // The task is for Wednesdays but stands on a Monday. Completing it there must not bring it
        // back before the 16th.
        f->setNow(QDateTime(QDate(2026, 12, 14), QTime(18, 0))); // Monday
        const qint64 id = addRow({{"type1", 3}, {"xunhuan", "周三"}, {"today", "2026-12-14"}});
        TaskStore::completeTask(id);
        f->setNow(QDateTime(QDate(2026, 12, 15), QTime(8, 0)));
        // The return value is the number of tasks rolled. Tuesday rolls none, and the task is
        // still finished.
        QCOMPARE(TaskStore::rollOverRecurring(QDate(2026, 12, 15)), 0);
        QCOMPARE(column(id, "zhuangtai").toInt(), 1);
        f->setNow(QDateTime(QDate(2026, 12, 16), QTime(8, 0)));
        // Wednesday matches 周三, so the task opens again with the new day and in bucket 5. Calling
        // once more on that day gives 0, because the task already stands on it.
        QCOMPARE(TaskStore::rollOverRecurring(QDate(2026, 12, 16)), 1);
        QCOMPARE(column(id, "zhuangtai").toInt(), 0);
        QCOMPARE(column(id, "grop").toInt(), 5);
        QCOMPARE(column(id, "today").toString(), QStringLiteral("2026-12-16"));
        QCOMPARE(TaskStore::rollOverRecurring(QDate(2026, 12, 16)), 0); // nothing more the same day
    }

    // What open cards counted and have not written goes with the occurrence a finish or give-up
    // closes, from whatever window, once each, and only when it is committed; the cards learn of it.
    // A card counting for a day the task has moved on from gives its seconds to that day only.
    void cardTimeGoesWithTheOccurrence_data()
    {
        // Two cards are open on the task, the first with 3 unwritten seconds, the second with 2,
        // and the row holds 30. The cases follow where those 35 seconds end up.
        QTest::addColumn<int>("type1");
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("taskSeconds"); // the task's paytime afterwards
        QTest::addColumn<int>("copySeconds"); // the record copy's, -1: none
        QTest::addColumn<bool>("aTaken");     // the first card's seconds were taken, and it closed
        QTest::addColumn<bool>("bTaken");     // the second card's
        // 30 stored plus 3 plus 2 make 35, kept on the task itself as a one-off gets no copy.
        QTest::newRow("one-off 任务完成") << 0 << "complete" << 35 << -1 << true << true;
        QTest::newRow("one-off 任务放弃") << 0 << "giveUp" << 35 << -1 << true << true;
        // 30 + 3 + 2 and the 1000 handed to finishOnCard make 1035. They go to the copy, and the
        // daily task is left with 0. Given up, as in the next case, it makes no copy and keeps its
        // 35.
        QTest::newRow("daily finished on a card") << 4 << "cardFinish" << 0 << 1035 << true << true;
        QTest::newRow("daily given up") << 4 << "giveUp" << 35 << -1 << true << true;
        // The rollback must reach the cards as well. Had they given up their seconds before the
        // commit, the time would be lost although nothing was stored.
        QTest::newRow("the finish fails") << 4 << "failingComplete" << 30 << -1 << false << false;
        QTest::newRow("finished before: nothing taken") << 0 << "completeTwice" << 30 << -1 << false << false;
        // The first card counted 3 s for the day before, the task holding 30 s of that day rolled
        // over to today since: that day's record takes both, the task's today stays open.
        QTest::newRow("the day a card counted for, the task moved on")
            << 4 << "cardFinishMovedOn" << 0 << 33 << true << false;
    }
    void cardTimeGoesWithTheOccurrence()
    {
        QFETCH(int, type1);
        QFETCH(QString, action);
        QFETCH(int, taskSeconds);
        QFETCH(int, copySeconds);
        QFETCH(bool, aTaken);
        QFETCH(bool, bTaken);
        const QDate day(2026, 12, 13);
        const bool movedOn = action == QLatin1String("cardFinishMovedOn");
        const qint64 id =
            addRow({{"type1", type1}, {"today", Db::dateText(movedOn ? day.addDays(-1) : day)}});
        const qint64 otherTask = addRow({{"today", D}});
        // Closes the task behind the cards' backs, so the completion that follows finds nothing to
        // close and must leave the cards' seconds with them.
        if (action == QLatin1String("completeTwice")) // closed by the time the cards count
            Db::exec(QStringLiteral("update renwu set zhuangtai = 1, grop = 7 where id = ?"), {id});
        CardTime a(id);
        CardTime b(id);
        CardTime other(otherTask);
        // The clock goes back to the evening of the 12th before the first card starts, so that its
        // 3 seconds are counted for that day.
        if (movedOn)
            f->setNow(QDateTime(day.addDays(-1), QTime(23, 0)));
        TaskStore::startRun(a, false);
        for (int i = 0; i < 3; ++i)
            a.count();
        f->setNow(QDateTime(day, QTime(9, 0)));
        // The task moves to the 13th while the first card is still open, leaving its 30 seconds in
        // a record of the 12th. Finishing on that card then adds 3 to the record, which gives the
        // expected 33.
        if (movedOn)
            QCOMPARE(TaskStore::rollOverRecurring(day), 1);
        // The second card starts after the clock has moved on, so its seconds belong to the 13th
        // in all cases. In the moved-on case it must therefore be left alone by the finish of the
        // first.
        TaskStore::startRun(b, false);
        TaskStore::startRun(other, false);
        b.count();
        b.count();
        other.count();
        if (action == QLatin1String("complete") || action == QLatin1String("completeTwice"))
            TaskStore::completeTask(id);
        else if (action == QLatin1String("giveUp"))
            TaskStore::closeTask(id, GivenUp);
        else if (action == QLatin1String("cardFinish"))
            TaskStore::finishOnCard(b, 1000);
        else if (movedOn)
            QVERIFY(TaskStore::finishOnCard(a).closed());
        else {
            // Finishing a daily task inserts its copy, so refusing inserts makes the completion
            // fail partway and shows whether all of it is undone.
            Db::exec(QStringLiteral("create temp trigger no_insert before insert on main.renwu begin "
                                    "select raise(abort, 'injected'); end"));
            QVERIFY_THROWS_EXCEPTION(DbError, TaskStore::completeTask(id));
        }
        QCOMPARE(column(id, "paytime").toInt(), taskSeconds);
        // Both seeded tasks have lower ids than any copy, so a greater id picks out the record.
        // Where there is none the result is invalid and read as -1.
        const QVariant copy =
            Db::scalar(QStringLiteral("select paytime from renwu where id > ?"), {otherTask});
        QCOMPARE(copy.isValid() ? copy.toInt() : -1, copySeconds);
        const Occurrence closed = action == QLatin1String("giveUp") ? Occurrence::GivenUp : Occurrence::Done;
        QCOMPARE(a.unwritten(), qint64(aTaken ? 0 : 3));
        QCOMPARE(a.closedAs(), aTaken ? closed : Occurrence::Open);
        QCOMPARE(b.unwritten(), qint64(bTaken ? 0 : 2));
        QCOMPARE(b.closedAs(), bTaken ? closed : Occurrence::Open);
        QCOMPARE(other.unwritten(), qint64(1)); // another task's card keeps its own
        QCOMPARE(other.closedAs(), Occurrence::Open);
        if (movedOn) { // the task's today is untouched, and still takes the second card's seconds
            QCOMPARE(column(id, "zhuangtai").toInt(), 0);
            // Still open, the task takes the second card's 2 seconds on top of the 0 left by the
            // roll-over.
            QCOMPARE(TaskStore::countOnCard(b), Occurrence::Open);
            QCOMPARE(column(id, "paytime").toInt(), 2);
        }
    }

    // A card writes each day's seconds to that day's record, once; those counted for an occurrence
    // closed or gone are written nowhere, and 计时清零 drops what cards counted for the task until then.
    void cardWritesItsSeconds()
    {
        const qint64 id = addRow({{"today", D}});
        CardTime card(id);
        // Starting a run reports the seconds already stored for the card's day, here the 30 of the
        // default row.
        QCOMPARE(TaskStore::startRun(card, false).recorded, qint64(30));
        QCOMPARE(TaskStore::countOnCard(card), Occurrence::Open); // nothing counted, nothing written
        card.count();
        card.count();
        QCOMPARE(TaskStore::countOnCard(card), Occurrence::Open);
        // 30 plus the two counted. The card's own counter returns to 0 afterwards, so writing
        // again would not add the same seconds twice.
        QCOMPARE(column(id, "paytime").toInt(), 32);
        QCOMPARE(card.unwritten(), qint64(0));
        card.count();
        // One second is waiting on the card at this moment. The reset drops it along with the
        // stored 32, so just the one counted afterwards is written.
        TaskStore::resetTiming(id);
        card.count();
        TaskStore::countOnCard(card);
        QCOMPARE(column(id, "paytime").toInt(), 1);

        // The task is closed without the card knowing. Its next write finds that out, returns
        // GivenUp, writes nothing and empties the counter, so the waiting second cannot land on a
        // later occurrence.
        Db::exec(QStringLiteral("update renwu set zhuangtai = 2, grop = 7 where id = ?"), {id});
        card.count();
        QCOMPARE(TaskStore::countOnCard(card), Occurrence::GivenUp);
        QCOMPARE(column(id, "paytime").toInt(), 1);
        QCOMPARE(card.unwritten(), qint64(0));
        QCOMPARE(card.closedAs(), Occurrence::GivenUp);
    }

    // A recurring task worked on a day it does not stand on (a weekly task done late): that day's
    // seconds go to a record of that day, which a finish that day completes; the task's own day keeps
    // its time, given up. A record deleted meanwhile is made anew.
    void secondsOfAnotherDayGoToThatDay()
    {
        // A Thursday task with a timing start on Thursday, worked on on a Sunday. The task row
        // keeps standing for the 10th until something closes it.
        const qint64 id = addRow({{"type1", 3}, {"xunhuan", "周四"}, {"startday", "2026-12-10"}});
        CardTime card(id);
        QCOMPARE(TaskStore::startRun(card, false).recorded, qint64(0)); // its 30 s are Thursday's
        QCOMPARE(card.day(), QDate(2026, 12, 13));
        for (int i = 0; i < 60; ++i)
            card.count();
        QCOMPARE(TaskStore::countOnCard(card), Occurrence::Open);
        // The 60 seconds are not added to the task's 30. They go to a new row for D, which is the
        // row with the highest id.
        QCOMPARE(column(id, "paytime").toInt(), 30);
        const qint64 record = Db::scalar(QStringLiteral("select max(id) from renwu")).toLongLong();
        QCOMPARE(column(record, "today").toString(), D);
        QCOMPARE(column(record, "paytime").toInt(), 60);
        QVERIFY(column(record, "startday").isNull()); // the timing start is Thursday's
        // Removes the record while the card still relies on it. The next write has to insert a new
        // one, which holds just the one second counted since, the 60 being gone with the old row.
        Db::exec(QStringLiteral("delete from renwu where id = ?"), {record});
        card.count();
        QCOMPARE(TaskStore::countOnCard(card), Occurrence::Open);
        QCOMPARE(TaskStore::startRun(card, false).recorded, qint64(1));
        card.count();
        QVERIFY(TaskStore::finishOnCard(card).closed());
        QCOMPARE(column(id, "zhuangtai").toInt(), 1);
        QCOMPARE(column(id, "today").toString(), D);
        QCOMPARE(column(id, "paytime").toInt(), 0);
        // Records are one-off rows, type1 = 0, so this leaves out the recurring task itself.
        QSqlQuery q = Db::exec(QStringLiteral("select today, zhuangtai, paytime, startday from renwu where "
                                              "type1 = 0 order by today"));
        QStringList records;
        while (Db::next(q))
            records << QStringLiteral("%1 %2 %3 %4")
                           .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                q.value(3).toString());
        // Thursday becomes a given-up record with its 30 seconds and its timing start. Sunday's
        // record is completed in place with 1 + 1 seconds. Its text ends in a blank because its
        // start day is null.
        QCOMPARE(records, (QStringList{"2026-12-10 2 30 2026-12-10", "2026-12-13 1 2 "}));
    }

    // Finishing a recurring task leaves it closed plus a done one-off copy of today.
    void finishingRecurringTaskCopiesIt_data()
    {
        QTest::addColumn<bool>("onCard");
        QTest::newRow("home window") << false;
        QTest::newRow("task card") << true;
    }

    // Finishes one weekly task from either place and then compares both rows, the task and its
    // copy, field by field.
    void finishingRecurringTaskCopiesIt()
    {
        QFETCH(bool, onCard);
        // Mark, order number, deadline, delegate and flags are all given values that differ from
        // the defaults, so the fields that the copy resets can be told from those that it takes
        // over.
        const qint64 id = addRow({{"type1", 3},
                                  {"xunhuan", "周日"},
                                  {"today", D},
                                  {"zhongyao", 1},
                                  {"jinpo", 0},
                                  {"myday", 1},
                                  {"xuhao", 3},
                                  {"weipai", "i"},
                                  {"content", "a'b"},
                                  {"lastday", "2026-12-31"}});
        if (onCard) {
            CardTime card(id);
            TaskStore::finishOnCard(card, 4000);
        } else
            TaskStore::completeTask(id);

        // Two rows whichever way the task was finished: the card does not add a record of its own.
        QCOMPARE(taskCount(), 2);
        const std::optional<TaskFields> task = TaskStore::loadTask(id);
        QCOMPARE(task->grop, int(Closed));
        QCOMPARE(task->zhuangtai, int(Done));
        QCOMPARE(task->type1, 3);
        QCOMPARE(task->xunhuan, QStringLiteral("周日"));
        QCOMPARE(task->paytime, qint64(0)); // the next occurrence starts from nothing

        const qint64 copyId =
            Db::scalar(QStringLiteral("select id from renwu where id <> ?"), {id}).toLongLong();
        const std::optional<TaskFields> copy = TaskStore::loadTask(copyId);
        QCOMPARE(copy->title, task->title);
        QCOMPARE(copy->content, QStringLiteral("a'b"));
        QCOMPARE(copy->type1, 0);
        QCOMPARE(Db::dateText(copy->today), D);
        // The copy stays in the schedule bucket with status done, whereas the task itself goes to
        // the closed bucket 7.
        QCOMPARE(copy->grop, int(Schedule));
        QCOMPARE(copy->zhuangtai, int(Done));
        // Key mark and order number are reset on the copy, so it does not compete with a living
        // task for mark 1 or for place 3 in its goal.
        QCOMPARE(copy->myday, int(NoKey));
        QCOMPARE(copy->xuhao, 0);
        QCOMPARE(copy->weipai, QStringLiteral("I"));
        QCOMPARE(copy->quadrant(), ImportantNotUrgent);
        QCOMPARE(copy->juese, qint64(7));
        QCOMPARE(copy->mubiao, qint64(8));
        QCOMPARE(copy->rwtype, QStringLiteral("工作"));
        QCOMPARE(copy->paytime, qint64(onCard ? 4030 : 30)); // the occurrence's time: stored and counted
        // The deadline 2026-12-31 and the time 14:05 are not copied, as the copy records work that
        // is over.
        QVERIFY(!copy->lastday.isValid());
        QVERIFY(!copy->intime.isValid());
    }

    // Every write of a task a window shows, on a task found as shown or changed elsewhere since:
    // one that no longer applies writes nothing at all and answers what it found.
    void shownWritesLeaveTasksChangedSince_data()
    {
        // Each case names an action, the status the window displayed, what happened to the task
        // since, and whether the write may still go through.
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("shownStatus"); // zhuangtai when the window showed it
        QTest::addColumn<QString>("since");   // "", "done", "givenUp", "reopened", "deleted", "otherGoal"
        QTest::addColumn<bool>("written");
        const char* actions[] = {"delete",           "key",         "keyFromTodo", "quadrant",
                                 "reopenToSchedule", "reopenToTodo"};
        for (const char* a : actions) {
            // The reopen actions start from a finished task, the others from an open one. So a
            // change that spoils the action differs too: reopened for the first group, finished or
            // given up for the second.
            const bool reopen = QByteArray(a).startsWith("reopen");
            const int shown = reopen ? Done : Open;
            QTest::addRow("%s as shown", a) << QString::fromLatin1(a) << shown << QString() << true;
            if (!reopen) {
                QTest::addRow("%s finished since", a) << QString::fromLatin1(a) << shown << "done" << false;
                QTest::addRow("%s given up since", a)
                    << QString::fromLatin1(a) << shown << "givenUp" << false;
            } else {
                QTest::addRow("%s reopened since", a)
                    << QString::fromLatin1(a) << shown << "reopened" << false;
                // Still closed: still a task to reopen.
                QTest::addRow("%s given up instead", a)
                    << QString::fromLatin1(a) << shown << "givenUp" << true;
            }
            QTest::addRow("%s deleted since", a) << QString::fromLatin1(a) << shown << "deleted" << false;
        }
        // Shown closed: only while it is still closed, finished or given up alike.
        QTest::addRow("delete shown closed, as shown") << "delete" << int(Done) << QString() << true;
        QTest::addRow("delete shown closed, given up instead") << "delete" << int(Done) << "givenUp" << true;
        QTest::addRow("delete shown closed, reopened since") << "delete" << int(Done) << "reopened" << false;
        // The order actions depend on the goal and not on the status, so they are spoiled by a
        // move to another goal or by deletion.
        QTest::addRow("order number as shown") << "order" << int(Open) << QString() << true;
        QTest::addRow("order number, task of another goal since")
            << "order" << int(Open) << "otherGoal" << false;
        QTest::addRow("order number, task deleted since") << "order" << int(Open) << "deleted" << false;
        QTest::addRow("drag as shown") << "drag" << int(Open) << QString() << true;
        QTest::addRow("drag, moved task of another goal since")
            << "drag" << int(Open) << "otherGoal" << false;
        QTest::addRow("drag, moved task deleted since") << "drag" << int(Open) << "deleted" << false;
    }

    void shownWritesLeaveTasksChangedSince()
    {
        QFETCH(QString, action);
        QFETCH(int, shownStatus);
        QFETCH(QString, since);
        QFETCH(bool, written);
        // The key mark 1 is held by another task; the target is in the to-do list, unordered.
        const qint64 holder = addRow({{"myday", 1}, {"xuhao", 1}});
        // Both tasks belong to goal 8 by default and have the places 1 and 2 in it. Both flags
        // start at 1, so setting the quadrant to Neither is visible in each.
        const qint64 id = addRow({{"grop", shownStatus == Open ? 6 : 7},
                                  {"zhuangtai", shownStatus},
                                  {"today", shownStatus == Open ? QVariant() : QVariant(D)},
                                  {"zhongyao", 1},
                                  {"jinpo", 1},
                                  {"xuhao", 2}});
        // The change is written directly to the table, as another window's write would appear to
        // this one, after the row was seeded and before the action runs.
        if (since == QLatin1String("deleted"))
            QVERIFY(Seed::remove(QStringLiteral("renwu"), id));
        else if (since == QLatin1String("otherGoal"))
            Db::exec(QStringLiteral("update renwu set mubiao = 9 where id = ?"), {id});
        else if (!since.isEmpty())
            Db::exec(QStringLiteral("update renwu set zhuangtai = ? where id = ?"),
                     {since == QLatin1String("done")      ? Done
                      : since == QLatin1String("givenUp") ? GivenUp
                                                          : Open,
                      id});
        // Takes in the whole table and not just the target row, so an action that is refused but
        // has already taken the key mark from its holder is caught as well.
        const QString before = Seed::snapshot({"renwu"});

        const bool shownOpen = shownStatus == Open;
        const Occurrence shown = TaskStore::statusShown(shownStatus);
        // Brings differing return types down to one flag. Note that the calls returning an
        // Occurrence answer Open when the write went through, even for a delete of a task that was
        // shown and found closed.
        bool applied = false;
        if (action == QLatin1String("delete"))
            applied = TaskStore::deleteShownTask(id, shownOpen) == Occurrence::Open;
        else if (action == QLatin1String("key"))
            applied = TaskStore::setKeyTask(id, 1, false, shownOpen) == Occurrence::Open;
        else if (action == QLatin1String("keyFromTodo"))
            applied = TaskStore::setKeyTask(id, 1, true, shownOpen) == Occurrence::Open;
        else if (action == QLatin1String("quadrant"))
            applied = TaskStore::setQuadrant(id, Neither, shownOpen) == Occurrence::Open;
        else if (action == QLatin1String("reopenToSchedule"))
            applied = TaskStore::reopenToSchedule(id, shown).reopened;
        else if (action == QLatin1String("reopenToTodo"))
            applied = TaskStore::reopenToTodo(id, shown).reopened;
        else if (action == QLatin1String("order"))
            applied = TaskStore::setOrderNumber(8, id, 5);
        else if (action == QLatin1String("drag"))
            applied = TaskStore::moveInGoal(8, id, holder, [](int count, int from, int onto) {
                          // Accepts the move as proposed. The last member comes out false, since a
                          // number of tasks is not below 0. The outer has_value() tells whether
                          // the store carried the move out.
                          return std::optional<GoalTaskMove>(GoalTaskMove{from, onto, count < 0});
                      }).has_value();

        QCOMPARE(applied, written);
        if (!written) {
            // After a refusal the table must be the same as before, and there is nothing more to
            // check.
            QCOMPARE(Seed::snapshot({"renwu"}), before);
            return;
        }
        if (action == QLatin1String("delete")) {
            QVERIFY(!TaskStore::loadTask(id));
        } else if (action.startsWith(QLatin1String("key"))) {
            QCOMPARE(column(id, "myday").toInt(), 1);
            QCOMPARE(column(holder, "myday").toInt(), int(NoKey)); // the mark left it only now
            // Without the to-do flag the task keeps bucket 6 and only gains its mark. With it, the
            // task moves to the schedule as well.
            QCOMPARE(column(id, "grop").toInt(), action == QLatin1String("key") ? 6 : int(Schedule));
        } else if (action == QLatin1String("quadrant")) {
            QCOMPARE(column(id, "zhongyao").toInt(), 0);
            QCOMPARE(column(id, "jinpo").toInt(), 0);
        } else if (action.startsWith(QLatin1String("reopen"))) {
            QCOMPARE(column(id, "zhuangtai").toInt(), int(Open));
            QCOMPARE(column(id, "grop").toInt(), action == QLatin1String("reopenToTodo") ? 6 : int(Schedule));
        } else if (action == QLatin1String("order")) {
            QCOMPARE(column(id, "xuhao").toInt(), 5);
        } else {
            // Dropped onto the holder, the task takes place 1 and the holder is pushed from 1 to
            // 2. Both rows are written.
            QCOMPARE(column(id, "xuhao").toInt(), 1);
            QCOMPARE(column(holder, "xuhao").toInt(), 2);
        }
    }

    // A key mark has at most one holder. Setting it takes it from the previous holder, whatever
    // that one's day or bucket, and leaves the other marks alone.
    void keyTaskMarkMovesAndFirstLoginClearsAll()
    {
        const qint64 a = addRow({{"myday", 2}});
        const qint64 b = addRow({{"myday", 1}, {"today", "2026-11-01"}, {"grop", 7}});
        const qint64 c = addRow({{"myday", 3}});
        const qint64 d = addRow();
        // Moves mark 2 from a to d, while b and c keep 1 and 3.
        TaskStore::setKeyTask(d, 2, false);
        QCOMPARE(column(a, "myday").toInt(), 5);
        QCOMPARE(column(b, "myday").toInt(), 1);
        QCOMPARE(column(c, "myday").toInt(), 3);
        QCOMPARE(column(d, "myday").toInt(), 2);
        // Task b already holds mark 1. Setting it again must not end with the mark cleared, which
        // would happen if the old holder were emptied after the new one was set.
        TaskStore::setKeyTask(b, 1, false);
        QCOMPARE(column(b, "myday").toInt(), 1);
        TaskStore::setKeyTask(a, 2, true);
        QCOMPARE(column(d, "myday").toInt(), 5);
        QCOMPARE(column(a, "myday").toInt(), 2);

        TaskStore::clearKeyMarks();
        // Marks 1 to 3 lie below 5, the value for none, so no row below 5 means that every mark is
        // gone.
        QCOMPARE(Db::scalar(QStringLiteral("select count(*) from renwu where myday < 5")).toInt(), 0);
    }

    void bothCasesOfIAreTheUser()
    {
        // The same rule exists twice, as a function for C++ code and as a condition for SQL. Both
        // are checked here, as they have to agree on who is the user.
        QVERIFY(isUser(QStringLiteral("I")));
        QVERIFY(isUser(QStringLiteral("i")));
        QVERIFY(!isUser(QStringLiteral("Ivan")));
        QVERIFY(!isUser(QString()));
        addRow({{"grop", 4}, {"weipai", "I"}});
        addRow({{"grop", 4}, {"weipai", "i"}});
        addRow({{"grop", 4}, {"weipai", "Bob"}});
        // The condition is SQL text joined on with an and. Of the three rows in bucket 4 just
        // Bob's counts as delegated.
        QCOMPARE(Db::scalar(QStringLiteral("select count(*) from renwu where grop = 4 and ") +
                            delegatedCondition())
                     .toInt(),
                 1);
    }

    void birthdayTaskTakesTheDefaults()
    {
        // The caller gives nothing but a title. Day, bucket, category, mark and kind have to come
        // from the store, and no time is set.
        const qint64 id =
            TaskStore::addBirthdayTask(QStringLiteral("三天后是张三的生日（公历1990-12-16）！"));
        const std::optional<TaskFields> t = TaskStore::loadTask(id);
        QCOMPARE(Db::dateText(t->today), D);
        QCOMPARE(t->grop, int(Schedule));
        QCOMPARE(t->rwtype, fixedCategory());
        QCOMPARE(t->zhuangtai, int(Open));
        QCOMPARE(t->myday, int(NoKey));
        QCOMPARE(t->type1, 0);
        QVERIFY(!t->intime.isValid());
    }

    void categoryRules()
    {
        QVERIFY(!TaskStore::addCategory(QStringLiteral("其他")));
        QVERIFY(TaskStore::categoryExists(QStringLiteral("工作")));
        // The second call differs in case alone and must find the first. Since Home is still the
        // last name in id order, no HOME was added behind it.
        TaskStore::addCategoryIfMissing(QStringLiteral("Home"));
        TaskStore::addCategoryIfMissing(QStringLiteral("HOME"));
        QCOMPARE(TaskStore::categoryNames().count(QStringLiteral("Home")), 1);
        QCOMPARE(TaskStore::categoryNames().last(), QStringLiteral("Home")); // id order

        const qint64 other = categoryId("其他");
        const qint64 work = categoryId("工作");
        // The refusals below each leave the category as it was: the fixed one can't be renamed, an
        // empty name isn't accepted, and a taken name is refused.
        QCOMPARE(TaskStore::renameCategory(other, QStringLiteral("其他"), QStringLiteral("x")),
                 CategoryChange::FixedCategory);
        QCOMPARE(TaskStore::renameCategory(work, QStringLiteral("工作"), QString()),
                 CategoryChange::EmptyName);
        // Names are compared without regard to case here too, so home clashes with the stored
        // Home.
        QCOMPARE(TaskStore::renameCategory(work, QStringLiteral("工作"), QStringLiteral("home")),
                 CategoryChange::NameTaken);
        // Renaming a category to its present name also answers NameTaken, not Done.
        QCOMPARE(TaskStore::renameCategory(work, QStringLiteral("工作"), QStringLiteral("工作")),
                 CategoryChange::NameTaken);
        QCOMPARE(TaskStore::deleteCategory(other, QStringLiteral("其他")), CategoryChange::FixedCategory);
        QVERIFY(TaskStore::categoryExists(QStringLiteral("其他")));
    }

    // A rename or delete of a category moves the tasks of its very name only: namesakes in other case
    // (left by another writer) stay as they are.
    void categoryChangeMovesItsVeryName_data()
    {
        QTest::addColumn<bool>("rename");
        QTest::addColumn<QStringList>("after"); // the tasks of Work, WORK and work, in that order
        QTest::newRow("rename") << true << QStringList{"学习", "WORK", "work"};
        QTest::newRow("delete") << false << QStringList{"其他", "WORK", "work"};
    }
    void categoryChangeMovesItsVeryName()
    {
        QFETCH(bool, rename);
        QFETCH(QStringList, after);
        // Work alone is a real category. The two other spellings exist only in task rows, written
        // around the store, which would not have let such a namesake in as a category.
        QVERIFY(TaskStore::addCategory(QStringLiteral("Work")));
        QList<qint64> tasks;
        for (const char* name : {"Work", "WORK", "work"})
            tasks << addRow({{"rwtype", name}});
        const qint64 work = categoryId("Work");
        // Category lookup ignores case, but this change must not: if it did, the tasks of WORK and
        // work would be moved along with those of Work.
        QCOMPARE(rename ? TaskStore::renameCategory(work, QStringLiteral("Work"), QStringLiteral("学习"))
                        : TaskStore::deleteCategory(work, QStringLiteral("Work")),
                 CategoryChange::Done);
        QStringList stored;
        for (qint64 id : tasks)
            stored << column(id, "rwtype").toString();
        QCOMPARE(stored, after);
    }

    // The category and its tasks change together or not at all.
    void categoryChangeIsAllOrNothing_data()
    {
        QTest::addColumn<bool>("rename");
        QTest::newRow("rename") << true;
        QTest::newRow("delete") << false;
    }

    void categoryChangeIsAllOrNothing()
    {
        QFETCH(bool, rename);
        const qint64 id = addRow();
        // Refuses the change of the tasks, so the change of the category itself has to be undone
        // with it. Task rows are needed for this, as the trigger fires for each row updated.
        Db::exec(QStringLiteral("create temp trigger refuse before update of rwtype on renwu "
                                "begin select raise(abort, 'refused'); end"));
        QVERIFY_THROWS_EXCEPTION(
            DbError, rename ? TaskStore::renameCategory(categoryId("工作"), QStringLiteral("工作"),
                                                        QStringLiteral("学习"))
                            : TaskStore::deleteCategory(categoryId("工作"), QStringLiteral("工作")));
        // The old name is still there, the new one is not, and the task still points to a category
        // that exists.
        QVERIFY(TaskStore::categoryExists(QStringLiteral("工作")));
        QVERIFY(!TaskStore::categoryExists(QStringLiteral("学习")));
        QCOMPARE(column(id, "rwtype").toString(), QStringLiteral("工作"));
    }

    void hostileTextIsStoredIntact()
    {
        TaskFields t;
        // The quote would end a string literal and the rest would be run as SQL if the title were
        // put into the statement as text. Bound as a value it is plain data.
        t.title = QStringLiteral("it's \"50%\" _done'; drop table renwu; --");
        t.content = QStringLiteral("100% '\"\\");
        t.rwtype = QStringLiteral("a'b%");
        t.grop = Inbox;
        const qint64 id = TaskStore::insertTask(t);
        const std::optional<TaskFields> back = TaskStore::loadTask(id);
        QCOMPARE(back->title, t.title);
        QCOMPARE(back->content, t.content);
        QCOMPARE(back->rwtype, t.rwtype);
        QVERIFY(TaskStore::categoryExists(QStringLiteral("a'b%")));
        // Used as a LIKE pattern, a% would match the stored a'b% and wrongly report a category.
        // Names have to be compared as they are.
        QVERIFY(!TaskStore::categoryExists(QStringLiteral("a%"))); // no wildcard matching
    }
};

// The class with Q_OBJECT lives in this source file, so the generated moc code has to be included
// after it. Without that include its meta-object, through which Qt Test finds the slots, would be
// undefined at link time.
QUORVEL_TEST(TestTaskStore)
#include "tst_taskstore.moc"
