/*
 * Builds roles, goals and tasks for the goal window tests, reads lists back as text and clears
 * windows away afterwards. A test makes a role first, passes its id to a goal, and then passes
 * both ids to its tasks, because the rows are tied together by these ids. Rows are written without
 * telling any open window, so a test either seeds before it opens one or announces the change
 * itself. Windows are closed while the database they use still exists.
 */
#pragma once
// Rows for the goal window tests, written straight into the fixture's file.

#include "support/Seed.h"

#include <QApplication>
#include <QPointer>
#include <QTreeWidget>
#include <QWidget>

namespace GoalSeed {

// An empty date becomes a null QVariant, so the column gets NULL and not an empty string.
inline QVariant day(const QString& d)
{
    return d.isEmpty() ? QVariant() : QVariant(d);
}

inline qint64 role(const QString& name)
{
    return Seed::row("juese", {{"name", name}, {"content", QStringLiteral("使命")}});
}

// By default the goal is in state 0 with no progress and no wcdate. An empty `ks` or `js` leaves
// that date NULL.
inline qint64 goal(const QString& title, qint64 role, const QString& ks, const QString& js, int state = 0,
                   int progress = 0, const QString& wc = {})
{
    return Seed::row("mubiao", {{"title", title},
                                {"content", QString()},
                                {"juese", role},
                                {"ksdate", day(ks)},
                                {"jsdate", day(js)},
                                {"zhuangtai", state},
                                {"progress", progress},
                                {"wcdate", day(wc)}});
}

// A scheduled, important task of the role and goal.
inline qint64 task(const QString& title, qint64 role, qint64 goal, const QVariant& xuhao = 0,
                   const QString& today = {})
{
    return Seed::row("renwu", {{"title", title},
                               {"grop", 5},
                               {"juese", role},
                               {"mubiao", goal},
                               {"xuhao", xuhao},
                               {"today", day(today)},
                               {"zhongyao", 1},
                               {"jinpo", 0}});
}

// The visible cells of every row, joined by "|".
inline QStringList rows(const QTreeWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QStringList cells;
        // Starts at 1 because column 0 is not part of the compared text.
        for (int c = 1; c < list->columnCount(); ++c)
            cells << list->topLevelItem(i)->text(c);
        out << cells.join('|');
    }
    return out;
}

// Deletes every top-level window a test left open.
inline void closeWindows()
{
    // The windows are collected before any is deleted, since deleting changes the list of
    // top-level widgets. Deleting one may also take another with it; its QPointer then turns null,
    // and deleting null does nothing.
    QList<QPointer<QWidget>> open;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // Windows with a parent are left out, as they are deleted along with it.
        if (!w->parentWidget())
            open << w;
    }
    for (const QPointer<QWidget>& w : open)
        delete w.data();
}

} // namespace GoalSeed
