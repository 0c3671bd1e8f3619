#pragma once
// Reads of the contacts (renji) and their relation categories (gxlb) that other parts of the program
// need: the contact picker's lists and the birthdays the first login of a day reminds of.

#include <QDate>
#include <QList>
#include <QString>

namespace ContactStore {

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

// Relation categories (gxlb) in id order.
QList<Named> relationCategories();
// Contacts ordered by name; categoryId 0 = every contact, otherwise those with leibie = categoryId.
QList<ContactRow> contacts(qint64 categoryId);

struct Birthday
{
    QString name;
    QString text; // the solar birthday as ISO text, or the stored lunar birthday text
};
// Contacts whose solar birthday falls on `day`'s month and day, in id order.
QList<Birthday> solarBirthdaysOn(const QDate& day);
// Contacts whose lunar birthday text ends with `monthDay` (compared exactly, not as a pattern), in
// id order; an empty `monthDay` matches nobody.
QList<Birthday> lunarBirthdaysEndingWith(const QString& monthDay);

} // namespace ContactStore
