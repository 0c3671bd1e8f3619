#pragma once
// Rows for the goal window tests, written straight into the fixture's file.

#include "platform/Db.h"

#include <QApplication>
#include <QPointer>
#include <QTreeWidget>
#include <QWidget>

namespace GoalSeed {

inline QVariant day(const QString& d)
{
    return d.isEmpty() ? QVariant() : QVariant(d);
}

inline qint64 role(const QString& name)
{
    return Db::insert(QStringLiteral("insert into juese (name, content) values (?, '使命')"), {name});
}

inline qint64 goal(const QString& title, qint64 role, const QString& ks, const QString& js, int state = 0,
                   int progress = 0, const QString& wc = {})
{
    return Db::insert(QStringLiteral("insert into mubiao (title, content, juese, ksdate, jsdate, zhuangtai, "
                                     "progress, wcdate) values (?, '', ?, ?, ?, ?, ?, ?)"),
                      {title, role, day(ks), day(js), state, progress, day(wc)});
}

inline qint64 task(const QString& title, qint64 role, qint64 goal, const QVariant& xuhao = 0,
                   const QString& today = {})
{
    return Db::insert(QStringLiteral("insert into renwu (title, grop, juese, mubiao, xuhao, today, zhongyao, "
                                     "jinpo) values (?, 5, ?, ?, ?, ?, 1, 0)"),
                      {title, role, goal, xuhao, day(today)});
}

// The visible cells of every row, joined by "|".
inline QStringList rows(const QTreeWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QStringList cells;
        for (int c = 1; c < list->columnCount(); ++c)
            cells << list->topLevelItem(i)->text(c);
        out << cells.join('|');
    }
    return out;
}

// Deletes every top-level window a test left open.
inline void closeWindows()
{
    QList<QPointer<QWidget>> open;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->parentWidget())
            open << w;
    }
    for (const QPointer<QWidget>& w : open)
        delete w.data();
}

} // namespace GoalSeed
