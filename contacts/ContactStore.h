#pragma once
// The contact book: contacts (`renji`), relation categories (`gxlb`), information items (`rjxx`) and
// relationship plans (`mybook`, `mybook2`), with every read of them that other folders need: the
// contact picker's lists, the birthdays the first login of a day reminds of, and the supplier and
// customer lists of quorvel_stock.
//
// Lists come in table order (by id) unless a function says otherwise. Empty texts are stored as
// empty texts, not NULL. Functions that write several rows run in one Db::Transaction; all throw DbError.

#include "platform/Pages.h"
#include "platform/RecordEdits.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

// One row of the contact list.
struct ContactListRow
{
    qint64 id = 0;
    QString name;
    qint64 leibie = 0;
    QString title;
    PageKey key = {}; // its place in the list it was read for
};

// Every column of a contact as the details panel and the add dialog see it.
struct Contact
{
    qint64 id = 0; // read only
    QString title;
    QString name;
    int sex = 0; // 0 male, anything else female
    QString tel;
    QString mob;
    QString add;
    QString zip;
    QString email;
    QString msn;
    qint64 leibie = 0; // 0 = no category
    QDate birthday;    // invalid = none
    QString nongli;    // empty = none
};

// The fields the contact search looks in, in the order of its choice list.
enum class ContactField { Name, Title, Tel, Mob, Address, Email, Messenger };

// Which contacts the contact list shows, and in which order: every contact by name, the contacts of
// one category (0: every contact) in table order, or those whose field contains a keyword as typed
// (no wildcard is special) in table order.
struct ContactQuery
{
    enum By { EveryoneByName, Category, Search };
    By by = EveryoneByName;
    qint64 category = 0;
    ContactField field = ContactField::Name;
    QString keyword;

    static ContactQuery everyoneByName() { return {}; }
    static ContactQuery ofCategory(qint64 id) { return {Category, id, ContactField::Name, {}}; }
    static ContactQuery search(ContactField f, const QString& k) { return {Search, 0, f, k}; }
    bool operator==(const ContactQuery& o) const
    {
        return by == o.by && category == o.category && field == o.field && keyword == o.keyword;
    }
};

enum class ContactSave {
    Done,
    EmptyTitle,        // the relation name is blank
    BadLunarBirthday,  // the lunar birthday does not end with a lunar month and day
    Gone,              // the contact no longer exists
    ChangedSinceShown, // a field changed here was changed elsewhere since it was shown
};

// What a save of an information item answers: RecordEdits' answers, or its contact is gone.
enum class ItemSave { Done, ChangedSinceShown, Gone, ContactGone };

// The kinds of information item, by the tab that lists them.
enum class ItemKind { None = -1, Profile = 0, Record = 1, Action = 2 };

struct InfoItem
{
    qint64 id = 0;
    qint64 renji = 0;
    QString title;
    QString content;
    QString type1;
    QDate addtime;
};

struct RelationPlan
{
    qint64 id = 0;
    QString title;
    QDate addtime;
};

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

// Relation categories (gxlb) in id order (table order).
QList<Named> relationCategories();
std::optional<Named> relationCategory(qint64 id);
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

// ---- Contacts --------------------------------------------------------------------------------------
// The contacts `query` selects in its order: at most `limit` (-1: all) after the row of `after`.
QList<ContactListRow> contactPage(const ContactQuery& query, int limit = -1, const PageKey& after = {});
// How many contacts `query` selects.
int contactCount(const ContactQuery& query);
QList<ContactListRow> contactsByName();
int contactCount(); // every contact
// categoryId 0 = every contact.
QList<ContactListRow> contactsOfCategory(qint64 categoryId);
// Contacts whose field contains `keyword` as typed (no wildcard is special).
QList<ContactListRow> searchContacts(ContactField field, const QString& keyword);
std::optional<Contact> loadContact(qint64 id);

// Title stored without leading and trailing spaces, the other texts as given; birthday, lunar
// birthday and enneagram type stay empty. EmptyTitle (nothing stored) for a blank title.
ContactSave addContact(const Contact& c, qint64* newId = nullptr);
// The fields of contact `id` where `typed` differs from `shown`, as RecordEdits does; title and lunar
// birthday trimmed of spaces, and checked (as typed, or as shown when left alone) before anything is
// written.
ContactSave saveContact(qint64 id, const Contact& shown, const Contact& typed);
// The row only: its items and plans stay. False when it was already gone.
bool deleteContact(qint64 id);

// True for an empty text and for one ending with a lunar month and day such as 八月十五 or 闰四月初三.
bool isLunarBirthday(const QString& nongli);

// Enneagram type 1..9, or 0 when the contact has none (or a value outside 1..9, or is gone).
int enneagramType(qint64 contactId);
// False when the contact is gone.
bool setEnneagramType(qint64 contactId, int type);

// ---- Relation categories ---------------------------------------------------------------------------
qint64 addCategory(const QString& name); // the name as given; names need not be unique
// Category `id` shown as `shown` takes the name `typed`, as RecordEdits does: refused when it was
// renamed elsewhere since it was shown.
RecordEdits::Result renameCategory(qint64 id, const QString& shown, const QString& typed);
// The contacts keep the old id. Refused (nothing deleted) when gone or renamed from `shown` since.
RecordEdits::Result deleteCategory(qint64 id, const QString& shown);
// Names of the contacts of one category, offered as suppliers and customers.
QStringList contactNamesOfCategory(qint64 categoryId);

// ---- Information items -----------------------------------------------------------------------------
ItemKind kindOf(const QString& type1); // exact match; the short forms 资料 and 行动 count too
QString kindCaption(ItemKind kind);    // the tab caption, stored as the item's kind

QList<InfoItem> items(qint64 contactId); // without content
// Items of the contact whose title or content contains `keyword` as typed; all of them for "".
QList<InfoItem> searchItems(qint64 contactId, const QString& keyword);
std::optional<InfoItem> loadItem(qint64 id);
QSet<QString> itemTitles(qint64 contactId);
// Title trimmed of spaces; an empty content becomes "暂无内容"; addtime today.
qint64 addItem(qint64 contactId, const QString& title, const QString& content, const QString& type1);
// Title (as given) and content (empty: "暂无内容") of item `id` where `typed` differs from `shown`, as
// RecordEdits does; an item written takes the kind `typed.type1` when it names the same kind (资料 ->
// 补充资料). Nothing is written for an item whose contact is gone (ContactGone).
ItemSave saveItem(qint64 id, const InfoItem& shown, const InfoItem& typed);
bool deleteItem(qint64 id);

// ---- Relationship plans ----------------------------------------------------------------------------
QList<RelationPlan> plans(qint64 contactId); // relationship plans (btype 0) only
void deletePlan(qint64 id);                  // the plan and its questions, together
// Every question of the plan: "·" question, a line break, four blanks and the answer, two line breaks.
QString planSummary(qint64 planId);

} // namespace ContactStore
