#pragma once
// Reads for the small task dialogs: a task's title and description, the relation categories and
// the contacts of the contact picker. Every write goes through TaskStore.

#include <QList>
#include <QString>

namespace DialogStore {

struct Named
{
    qint64 id = 0;
    QString name;
};

struct ContactRow
{
    qint64 id = 0;
    QString name;
    QString title; // the relation's name
};

QString taskTitle(qint64 taskId);   // empty when the task is gone
QString taskContent(qint64 taskId); // empty when the task is gone or has none

// Relation categories (gxlb) in id order.
QList<Named> relationCategories();
// Contacts ordered by name; categoryId 0 = every contact, otherwise those with leibie = categoryId.
QList<ContactRow> contacts(qint64 categoryId);

} // namespace DialogStore
