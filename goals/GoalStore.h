#pragma once
// Reads of the roles (juese) and goals (mubiao) that the task windows and editors list.

#include <QList>
#include <QString>
#include <optional>

namespace GoalStore {

// One entry of a record list: the text shown and the record id it carries.
struct Entry
{
    qint64 id = 0;
    QString text;
};

// Every role (juese.name, juese.id) in id order.
QList<Entry> roles();
// The open goals (zhuangtai 0) of a role in id order; role 0 gives the open goals without a role.
QList<Entry> openGoalsOfRole(qint64 role);
// Every goal of a role, whatever its state, in id order; role 0 gives the goals without a role.
QList<Entry> goalsOfRole(qint64 role);
// The goals of a role that are neither reached (1) nor given up (2), in id order.
QList<Entry> unfinishedGoalsOfRole(qint64 role);

struct Goal
{
    qint64 id = 0;
    QString title;
    qint64 role = 0;
    // The role's name as the week plan shows it: "无角色" for no role.
    QString roleName;
};
// The goal with this id, or nothing.
std::optional<Goal> goal(qint64 id);

} // namespace GoalStore
