/*
 * Helpers that write note and category rows through Seed and read lists, combo boxes, table sizes
 * and open windows back as plain values a test can compare. The functions are inline or templates,
 * so several test sources can include them without clashing definitions.
 */
#pragma once
// Shared by the knowledge window tests: seeded notes and reading lists back.

#include "support/Fixture.h"
#include "support/Seed.h"

#include "ui/Windows.h"

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QStringList>
#include <QTreeWidget>

namespace KnowledgeTest {

// The category goes into ltype as its name, not as an id, and no category row is made for it here.
inline qint64 note(const QString& title, const QString& ltype,
                   const QString& day = QStringLiteral("2026-12-01"),
                   const QString& content = QStringLiteral("内容"))
{
    return Seed::row(QStringLiteral("fangfa"),
                     {{"title", title}, {"content", content}, {"addtime", day}, {"ltype", ltype}});
}

inline qint64 category(const QString& name)
{
    return Seed::row(QStringLiteral("fftype"), {{"fftype", name}});
}

// Text of `column` of every row.
inline QStringList column(const QTreeWidget* list, int column)
{
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        texts << list->topLevelItem(i)->text(column);
    return texts;
}

inline QStringList entries(const QComboBox* box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

inline int rows(const QString& table)
{
    // A table name cannot be bound as an SQL value, so it is put into the text.
    return Db::scalar(QStringLiteral("select count(*) from %1").arg(table)).toInt();
}

// The visible top-level windows of type T.
template <typename T> QList<T*> openWindows()
{
    QList<T*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<T*>(w); t && t->isVisible())
            found << t;
    return found;
}

} // namespace KnowledgeTest
