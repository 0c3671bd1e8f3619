#pragma once
// Codes of the coded columns of `renwu`, and the small pure rules built on them.
// No database access here, so windows and tests may include it freely.

#include <QDate>
#include <QString>
#include <QVariant>

namespace TaskCodes {

// `grop`: the GTD bucket. Code 1 is never used.
enum Bucket : int {
    Inbox = 0,     // 待整理: no day, no reminder time
    DoNow = 2,     // 立刻执行: listed together with Schedule everywhere
    Reference = 3, // 参考
    Delegated = 4, // 委托
    Schedule = 5,  // 日程表: has a planned day
    Todo = 6,      // 待办: no planned day
    Closed = 7     // done or given up; `today` is the closing day
};

// `zhuangtai`: the status. Delayed is a known word but never written.
enum Status : int { Open = 0, Done = 1, GivenUp = 2, Delayed = 3 };

// `type1`: the recurrence kind; `xunhuan` holds the setting of Yearly/Monthly/Weekly.
enum Recurrence : int { NoRecurrence = 0, Yearly = 1, Monthly = 2, Weekly = 3, Daily = 4 };

// Quadrant from `zhongyao` (important) and `jinpo` (urgent); the value is also the list icon.
enum Quadrant : int {
    ImportantUrgent = 1,    // 1/1 重要且紧急 第一象限
    ImportantNotUrgent = 2, // 1/0 重要不紧急 第二象限
    UrgentNotImportant = 3, // 0/1 紧急不重要 第三象限
    Neither = 4             // 0/0 不紧急不重要 第四象限
};

// `myday`: the day's key tasks 1..3; 5 = none (4 is never written).
enum KeyTask : int { FirstKey = 1, SecondKey = 2, ThirdKey = 3, NoKey = 5 };

// `weipai` marks of the user himself. Both mean the same; the add dialogs and
// 全部转待整理 write the lower-case one, the modify dialogs and other moves the upper-case one.
inline QString userMarkNew()
{
    return QStringLiteral("i");
}
inline QString userMarkMoved()
{
    return QStringLiteral("I");
}
// True for "i" and "I": the task is the user's own. Empty (birthday tasks) is neither user nor delegate.
bool isUser(const QString& weipai);
// The delegate as the editors show it: empty for the user's own task ("i", "I" or no mark at all).
QString delegateName(const QString& weipai);
// Condition for list statements: the task is delegated to somebody else ("I" and "i" both left out).
inline QString delegatedCondition()
{
    return QStringLiteral("weipai <> 'i' COLLATE NOCASE");
}

// Condition for statements over days: the row is a record of its day. A recurring task finished on
// a day waits there, closed, for its next day, while its done copy records the finished occurrence:
// the task is left out, so the occurrence counts once. `table` is the alias with its dot, or empty.
inline QString dayRecordCondition(const QString& table = QString())
{
    static_assert(Done == 1, "the condition names the done status");
    return QStringLiteral("not (ifnull(%1type1, 0) > 0 and %1zhuangtai is 1)").arg(table);
}

// The fixed category: never renamed or deleted; birthday tasks and orphaned tasks get it.
inline QString fixedCategory()
{
    return QStringLiteral("其他");
}

Quadrant quadrantOf(int zhongyao, int jinpo);
// List icon 1..4 of a row's stored flags; 0 when they are not a pair of 0/1 values (NULL included).
int listQuadrant(const QVariant& zhongyao, const QVariant& jinpo);
int importantOf(Quadrant q); // zhongyao
int urgentOf(Quadrant q);    // jinpo

// The recurrence setting that `date` matches for a kind: yearly "3月8日", monthly "8日",
// weekly "周一".."周日"; empty for the other kinds.
QString recurrenceKey(int type1, const QDate& date);
// Whether a recurring task with this kind and setting falls on `date`: exact text equality with
// the key (nothing trimmed, no leading zeros); daily always matches; kinds 0 and above 4 never do.
bool recurrenceMatches(int type1, const QString& xunhuan, const QDate& date);

} // namespace TaskCodes
