/*
 * Reads and writes the contact tables through Db with bound values. The contact list and its count
 * share one translation of a ContactQuery into SQL, so both select the same contacts. Edits of
 * existing contacts, categories and items go through RecordEdits, which gets the record as shown,
 * as typed and as stored now, and can so refuse to overwrite a change made elsewhere. Rows are
 * read by column position, so a select list and the code that reads it must be changed together.
 */
#include "contacts/ContactStore.h"

#include "platform/Db.h"
#include "platform/Seams.h"
#include "platform/Text.h"

#include <QRegularExpression>

namespace {

// These columns take positions 0 to 3, so the key columns that contactPage appends start at 4, the
// number it passes to keyOf. A column added here moves that number.
const QString kListColumns = QStringLiteral("select id, name, leibie, title");

// Empty texts are stored as '' rather than NULL.
using Db::textValue;

// The column name goes into the SQL text itself, so it comes from this fixed list and not from the
// caller's text. ADD is an SQL keyword, which is why that column is quoted.
QString columnOf(ContactField field)
{
    switch (field) {
    case ContactField::Name:
        return QStringLiteral("name");
    case ContactField::Title:
        return QStringLiteral("title");
    case ContactField::Tel:
        return QStringLiteral("tel");
    case ContactField::Mob:
        return QStringLiteral("mob");
    case ContactField::Address:
        return QStringLiteral("\"add\"");
    case ContactField::Email:
        return QStringLiteral("email");
    case ContactField::Messenger:
        return QStringLiteral("msn");
    }
    // Reached only by a value outside the enumerators, since each case returns.
    return QStringLiteral("name");
}

// The list's order: by name (its index reads the page), or by id.
PageOrder orderOf(const ContactQuery& query)
{
    // Names can repeat, so the id settles the order among equal names. Without it a page that
    // starts after a given row could skip or repeat its namesakes.
    if (query.by == ContactQuery::EveryoneByName)
        return PageOrder({QStringLiteral("name"), QStringLiteral("id")});
    return PageOrder({QStringLiteral("id")});
}

// " where ..." selecting the query's contacts; its values are appended to `values`.
QString whereOf(const ContactQuery& query, QVariantList& values)
{
    switch (query.by) {
    case ContactQuery::EveryoneByName:
        break;
    case ContactQuery::Category:
        // Category 0 leaves the switch and gets the clause for every contact.
        if (query.category == 0)
            break;
        values << query.category;
        return QStringLiteral(" where leibie=?");
    case ContactQuery::Search:
        values << Db::likeContains(query.keyword);
        return QStringLiteral(" where ") + Db::likeClause(columnOf(query.field));
    }
    // True for every row, so the result is a where clause even when nothing is filtered.
    return QStringLiteral(" where 1");
}

// `where` is pasted into the SQL as it stands, so callers build it from fixed text and pass what
// the user typed in `values`. The content column is not selected: `content` stays empty in these
// rows, and loadItem is the way to get it.
QList<InfoItem> itemRows(const QString& where, const QVariantList& values)
{
    QList<InfoItem> rows;
    QSqlQuery q = Db::exec(QStringLiteral("select id, renji, title, type1, addtime from rjxx where ") +
                               where + QStringLiteral(" order by id"),
                           values);
    while (Db::next(q)) {
        InfoItem item;
        item.id = Db::integer(q.value(0));
        item.renji = Db::integer(q.value(1));
        item.title = Db::text(q.value(2));
        item.type1 = Db::text(q.value(3));
        item.addtime = Db::date(q.value(4));
        rows.append(item);
    }
    return rows;
}

// Used when an item is added and when it is saved, so neither writes an empty content. A text of
// blanks only is not empty and is kept.
QString contentOrPlaceholder(const QString& content)
{
    return content.isEmpty() ? QStringLiteral("暂无内容") : content;
}

} // namespace

namespace ContactStore {

QList<Named> relationCategories()
{
    QList<Named> result;
    QSqlQuery q = Db::exec(QStringLiteral("select id, gxlb from gxlb order by id"));
    while (Db::next(q))
        result.append({Db::integer(q.value(0)), Db::text(q.value(1))});
    return result;
}

// An invalid value stands for a missing row, so a category with an empty name is still returned.
std::optional<Named> relationCategory(qint64 id)
{
    const QVariant name = Db::scalar(QStringLiteral("select gxlb from gxlb where id=?"), {id});
    return name.isValid() ? std::optional(Named{id, Db::text(name)}) : std::nullopt;
}

// Leaves out the row with id 0, a filter that contactPage does not have. Contacts of the same name
// come in no fixed order.
QList<ContactRow> contacts(qint64 categoryId)
{
    QString sql = QStringLiteral("select id, name, title from renji where id <> 0");
    QVariantList values;
    if (categoryId != 0) {
        sql += QStringLiteral(" and leibie = ?");
        values << categoryId;
    }
    sql += QStringLiteral(" order by name");
    QList<ContactRow> result;
    QSqlQuery q = Db::exec(sql, values);
    while (Db::next(q))
        result.append({Db::integer(q.value(0)), Db::text(q.value(1)), Db::text(q.value(2))});
    return result;
}

// For 1990-08-15 substr takes 08-15. strftime gives NULL for a text that is no date, and a
// comparison with NULL drops the row. A birthday on 29 February is found only when `day` is itself
// a 29 February.
QList<Birthday> solarBirthdaysOn(const QDate& day)
{
    // The month-day part finds the rows through renji_monthday (the first login of a day asks); the
    // date functions keep only days written as dates.
    QSqlQuery q = Db::exec(QStringLiteral("select name, birthday from renji where substr(birthday, 6, 5)=? "
                                          "and cast(strftime('%m', birthday) as integer)=? "
                                          "and cast(strftime('%d', birthday) as integer)=? order by id"),
                           {day.toString(QStringLiteral("MM-dd")), day.month(), day.day()});
    QList<Birthday> result;
    while (Db::next(q))
        result.append({Db::text(q.value(0)), Db::dateText(Db::date(q.value(1)))});
    return result;
}

QList<Birthday> lunarBirthdaysEndingWith(const QString& monthDay)
{
    // With a length of 0 the query below would compare the whole text with '' and so return the
    // contacts whose lunar birthday is empty.
    if (monthDay.isEmpty())
        return {};
    // A negative start counts from the end of the text. For 八月十五 the size is 4, so substr(nongli,
    // -4) of 闰八月十五 is 八月十五 and matches. The length test drops texts that are too short to hold it.
    QSqlQuery q = Db::exec(QStringLiteral("select name, nongli from renji where length(nongli)>=? "
                                          "and substr(nongli, -?)=? order by id"),
                           {monthDay.size(), monthDay.size(), monthDay});
    QList<Birthday> result;
    while (Db::next(q))
        result.append({Db::text(q.value(0)), Db::text(q.value(1))});
    return result;
}

// ---- Contacts --------------------------------------------------------------------------------------

QList<ContactListRow> contactPage(const ContactQuery& query, int limit, const PageKey& after)
{
    const PageOrder order = orderOf(query);
    QVariantList values;
    // whereOf must fill `values` before order.page gets the same list, because values are bound in
    // the order of the question marks: for a search, the keyword pattern comes first.
    QString sql = kListColumns + order.keyColumns() + QStringLiteral(" from renji") + whereOf(query, values);
    sql += order.page(after, limit, values);
    QList<ContactListRow> rows;
    QSqlQuery q = Db::exec(sql, values);
    while (Db::next(q))
        rows.append({Db::integer(q.value(0)), Db::text(q.value(1)), Db::integer(q.value(2)),
                     Db::text(q.value(3)), order.keyOf(q, 4)});
    return rows;
}

// Uses the same whereOf as contactPage, so the count fits the rows of the unlimited list.
int contactCount(const ContactQuery& query)
{
    QVariantList values;
    const QString where = whereOf(query, values);
    return Db::scalar(QStringLiteral("select count(*) from renji") + where, values).toInt();
}

// Leaves limit and start key at their defaults and so reads the whole list at once, as the two
// list functions below do.
QList<ContactListRow> contactsByName()
{
    return contactPage(ContactQuery::everyoneByName());
}

int contactCount()
{
    return contactCount(ContactQuery::everyoneByName());
}

QList<ContactListRow> contactsOfCategory(qint64 categoryId)
{
    return contactPage(ContactQuery::ofCategory(categoryId));
}

QList<ContactListRow> searchContacts(ContactField field, const QString& keyword)
{
    return contactPage(ContactQuery::search(field, keyword));
}

// The values are taken by position, in the order of the select list. The enneagram type is not
// among them; enneagramType reads it separately.
std::optional<Contact> loadContact(qint64 id)
{
    QSqlQuery q =
        Db::exec(QStringLiteral("select id, title, name, sex, tel, mob, \"add\", zip, email, msn, leibie, "
                                "birthday, nongli from renji where id=?"),
                 {id});
    if (!Db::next(q))
        return std::nullopt;
    Contact c;
    c.id = Db::integer(q.value(0));
    c.title = Db::text(q.value(1));
    c.name = Db::text(q.value(2));
    c.sex = static_cast<int>(Db::integer(q.value(3)));
    c.tel = Db::text(q.value(4));
    c.mob = Db::text(q.value(5));
    c.add = Db::text(q.value(6));
    c.zip = Db::text(q.value(7));
    c.email = Db::text(q.value(8));
    c.msn = Db::text(q.value(9));
    c.leibie = Db::integer(q.value(10));
    c.birthday = Db::date(q.value(11));
    c.nongli = Db::text(q.value(12));
    return c;
}

// Birthday and lunar birthday in `c` are ignored, so saving them takes a later saveContact. Any
// sex other than 0 is stored as 1. `newId` may be null and is set only when a row was inserted.
ContactSave addContact(const Contact& c, qint64* newId)
{
    const QString title = vbTrim(c.title);
    if (title.isEmpty())
        return ContactSave::EmptyTitle;
    const qint64 id = Db::insert(
        QStringLiteral("insert into renji (title, name, sex, tel, mob, \"add\", zip, email, msn, leibie) "
                       "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {title, textValue(c.name), c.sex == 0 ? 0 : 1, textValue(c.tel), textValue(c.mob), textValue(c.add),
         textValue(c.zip), textValue(c.email), textValue(c.msn), c.leibie});
    if (newId)
        *newId = id;
    return ContactSave::Done;
}

// Compares three versions of each field: `shown`, `typed` and the row as loadContact finds it now.
// If the phone was shown as 1 and typed as 2 but is stored as 3, the edit meets a change made
// elsewhere and the answer is ChangedSinceShown.
ContactSave saveContact(qint64 id, const Contact& shown, const Contact& typed)
{
    if (vbTrim(typed.title).isEmpty())
        return ContactSave::EmptyTitle;
    const QString nongli = vbTrim(typed.nongli);
    if (!isLunarBirthday(nongli))
        return ContactSave::BadLunarBirthday;
    const auto fields = [&](RecordEdits& e, const Contact& stored) {
        // Whether a field was edited is judged on the texts as typed, while `value` is what gets
        // written. For a title shown as 朋友 and typed with a trailing blank, the field counts as
        // edited and 朋友 is written.
        const auto text = [&](const char* column, QString Contact::*member, const QString& value) {
            e.field(typed.*member != shown.*member, stored.*member != shown.*member, {QLatin1String(column)},
                    {textValue(value)});
        };
        text("title", &Contact::title, vbTrim(typed.title));
        text("name", &Contact::name, typed.name);
        e.field(typed.sex != shown.sex, stored.sex != shown.sex, {QStringLiteral("sex")},
                {typed.sex == 0 ? 0 : 1});
        text("tel", &Contact::tel, typed.tel);
        text("mob", &Contact::mob, typed.mob);
        text("\"add\"", &Contact::add, typed.add);
        text("zip", &Contact::zip, typed.zip);
        text("email", &Contact::email, typed.email);
        text("msn", &Contact::msn, typed.msn);
        // This form of field() takes the three values themselves and needs no comparisons from the
        // caller.
        e.field(QStringLiteral("leibie"), shown.leibie, stored.leibie, typed.leibie);
        // Two invalid dates are equal, so a contact that had no birthday and still has none counts
        // as unchanged.
        e.field(typed.birthday != shown.birthday, stored.birthday != shown.birthday,
                {QStringLiteral("birthday")}, {Db::dateValue(typed.birthday)});
        // A cleared lunar birthday is written as NULL, unlike the other texts, which are written
        // as ''. lunarBirthdaysEndingWith passes over both.
        e.field(typed.nongli != shown.nongli, stored.nongli != shown.nongli, {QStringLiteral("nongli")},
                {nongli.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(nongli)});
    };
    switch (RecordEdits::save<Contact>(
        QStringLiteral("renji"), id, [id] { return loadContact(id); }, fields)) {
    case RecordEdits::Result::Done:
        return ContactSave::Done;
    case RecordEdits::Result::ChangedSinceShown:
        return ContactSave::ChangedSinceShown;
    case RecordEdits::Result::Gone:
        // Leaves the switch for the return at the end, which also gives the function a value on
        // every path.
        break;
    }
    return ContactSave::Gone;
}

// The number of deleted rows tells whether the contact was still there.
bool deleteContact(qint64 id)
{
    return Db::change(QStringLiteral("delete from renji where id=?"), {id}) > 0;
}

// The pattern is tied to the end only, so text may stand before the month: 闰四月初三 passes because 闰
// is no numeral. The first month is accepted as 正月 but not as 一月, the eleventh as 十一月 and the
// twelfth as 腊月. Days run from 初一 to 三十, with 廿一 to 廿九 for the twenties. The expression is static
// so that it is built only once.
bool isLunarBirthday(const QString& nongli)
{
    // The month name starts the text or follows a character that is no numeral, so "十二月初九"
    // is not read as 二月初九.
    static const QRegularExpression monthDay(
        QStringLiteral("(?<![〇零一二三四五六七八九十廿])(正|二|三|四|五|六|七|八|九|十|十一|腊)月(初["
                       "一二三四五六七八九十]|十[一二三四五六七八九]|二十|廿[一二三四五六七八九]|三十)$"));
    return nongli.isEmpty() || monthDay.match(nongli).hasMatch();
}

int enneagramType(qint64 contactId)
{
    const QVariant v = Db::scalar(QStringLiteral("select renge from renji where id=?"), {contactId});
    const qint64 type = Db::integer(v);
    // The range is checked on the 64-bit value, so a large number cannot wrap into 1..9 when it is
    // narrowed to int.
    return type >= 1 && type <= 9 ? static_cast<int>(type) : 0;
}

// Stores `type` without a range check; enneagramType reads anything outside 1..9 back as 0.
bool setEnneagramType(qint64 contactId, int type)
{
    return Db::change(QStringLiteral("update renji set renge=? where id=?"), {type, contactId}) > 0;
}

// ---- Relation categories ---------------------------------------------------------------------------

qint64 addCategory(const QString& name)
{
    return Db::insert(QStringLiteral("insert into gxlb (gxlb) values (?)"), {textValue(name)});
}

// Contacts refer to a category by its id, so a rename touches this one row. gxlb is the name of
// both the table and its name column.
RecordEdits::Result renameCategory(qint64 id, const QString& shown, const QString& typed)
{
    return RecordEdits::save<Named>(
        QStringLiteral("gxlb"), id, [id] { return relationCategory(id); },
        [&](RecordEdits& e, const Named& stored) {
            e.field(typed != shown, stored.name != shown, {QStringLiteral("gxlb")}, {textValue(typed)});
        });
}

RecordEdits::Result deleteCategory(qint64 id, const QString& shown)
{
    return RecordEdits::remove(QStringLiteral("gxlb"), id, QStringLiteral("gxlb"), shown);
}

// Here 0 is compared like any other id and gives the contacts without a category, whereas
// contactsOfCategory takes it as every contact.
QStringList contactNamesOfCategory(qint64 categoryId)
{
    QStringList names;
    QSqlQuery q = Db::exec(QStringLiteral("select name from renji where leibie=? order by id"), {categoryId});
    while (Db::next(q))
        names << Db::text(q.value(0));
    return names;
}

// ---- Information items -----------------------------------------------------------------------------

ItemKind kindOf(const QString& type1)
{
    // Older short and full captions lead to the same kind, and kindCaption gives back only the
    // full one: 资料 becomes Profile and then 补充资料. Any other text, an empty one too, is None.
    if (type1 == QStringLiteral("补充资料") || type1 == QStringLiteral("资料"))
        return ItemKind::Profile;
    if (type1 == QStringLiteral("联系记录"))
        return ItemKind::Record;
    if (type1 == QStringLiteral("行动计划") || type1 == QStringLiteral("行动"))
        return ItemKind::Action;
    return ItemKind::None;
}

QString kindCaption(ItemKind kind)
{
    switch (kind) {
    case ItemKind::Profile:
        return QStringLiteral("补充资料");
    case ItemKind::Record:
        return QStringLiteral("联系记录");
    case ItemKind::Action:
        return QStringLiteral("行动计划");
    case ItemKind::None:
        break;
    }
    return {};
}

QList<InfoItem> items(qint64 contactId)
{
    return itemRows(QStringLiteral("renji=?"), {contactId});
}

QList<InfoItem> searchItems(qint64 contactId, const QString& keyword)
{
    if (keyword.isEmpty()) // all of them, those with neither title nor content too
        return items(contactId);
    const QString pattern = Db::likeContains(keyword);
    // The brackets keep the contact condition in force for both matches; without them, items of
    // other contacts with the keyword in their content would be listed too. The pattern is bound
    // twice, once for each column.
    return itemRows(QStringLiteral("renji=? and (") + Db::likeClause(QStringLiteral("title")) +
                        QStringLiteral(" or ") + Db::likeClause(QStringLiteral("content")) +
                        QStringLiteral(")"),
                    {contactId, pattern, pattern});
}

// Unlike the list reads, this one fetches the content, which saveItem needs for its comparison.
std::optional<InfoItem> loadItem(qint64 id)
{
    QSqlQuery q = Db::exec(
        QStringLiteral("select id, renji, title, content, type1, addtime from rjxx where id=?"), {id});
    if (!Db::next(q))
        return std::nullopt;
    InfoItem item;
    item.id = Db::integer(q.value(0));
    item.renji = Db::integer(q.value(1));
    item.title = Db::text(q.value(2));
    item.content = Db::text(q.value(3));
    item.type1 = Db::text(q.value(4));
    item.addtime = Db::date(q.value(5));
    return item;
}

// A set, so items that share a title give one entry.
QSet<QString> itemTitles(qint64 contactId)
{
    QSet<QString> titles;
    QSqlQuery q = Db::exec(QStringLiteral("select title from rjxx where renji=?"), {contactId});
    while (Db::next(q))
        titles.insert(Db::text(q.value(0)));
    return titles;
}

// The title is trimmed but not checked, so a blank one is stored as an empty text.
qint64 addItem(qint64 contactId, const QString& title, const QString& content, const QString& type1)
{
    return Db::insert(
        QStringLiteral("insert into rjxx (renji, title, content, type1, addtime) values (?, ?, ?, ?, ?)"),
        {contactId, vbTrim(title), contentOrPlaceholder(content), textValue(type1),
         Db::dateText(Clock::today())});
}

ItemSave saveItem(qint64 id, const InfoItem& shown, const InfoItem& typed)
{
    // Holds the contact check, the comparison and the write together in one transaction.
    Db::Transaction t;
    const std::optional<InfoItem> item = loadItem(id);
    // An item that is itself missing passes this test, and the save below then answers Gone.
    if (item && !loadContact(item->renji)) {
        t.commit();
        return ItemSave::ContactGone;
    }
    const auto fields = [&](RecordEdits& e, const InfoItem& stored) {
        e.field(typed.title != shown.title, stored.title != shown.title, {QStringLiteral("title")},
                {textValue(typed.title)});
        e.field(typed.content != shown.content, stored.content != shown.content, {QStringLiteral("content")},
                {contentOrPlaceholder(typed.content)});
        // An item written takes its kind's full caption.
        const bool written = e.writes(QStringLiteral("title")) || e.writes(QStringLiteral("content"));
        // Stored 资料 with typed 补充资料 is the same kind, so the full caption replaces the short one.
        // Stored 资料 with typed 联系记录 differs in kind and is left alone. The `false` means that a
        // type changed elsewhere never refuses the save.
        e.field(written && stored.type1 != typed.type1 && kindOf(stored.type1) == kindOf(typed.type1), false,
                {QStringLiteral("type1")}, {textValue(typed.type1)});
    };
    const RecordEdits::Result result = RecordEdits::save<InfoItem>(
        QStringLiteral("rjxx"), id, [id] { return loadItem(id); }, fields);
    // Commits whatever the result was, since a refused save is an answer and not an error.
    t.commit();
    switch (result) {
    case RecordEdits::Result::Done:
        return ItemSave::Done;
    case RecordEdits::Result::ChangedSinceShown:
        return ItemSave::ChangedSinceShown;
    case RecordEdits::Result::Gone:
        break;
    }
    return ItemSave::Gone;
}

bool deleteItem(qint64 id)
{
    return Db::change(QStringLiteral("delete from rjxx where id=?"), {id}) > 0;
}

// ---- Relationship plans ----------------------------------------------------------------------------

QList<RelationPlan> plans(qint64 contactId)
{
    QList<RelationPlan> rows;
    QSqlQuery q =
        Db::exec(QStringLiteral("select id, title, addtime from mybook where btype=0 and uid=? order by id"),
                 {contactId});
    while (Db::next(q))
        rows.append({Db::integer(q.value(0)), Db::text(q.value(1)), Db::date(q.value(2))});
    return rows;
}

// One transaction for both deletes: if the second throws, the commit is not reached, so the plan
// is not removed with its questions left behind.
void deletePlan(qint64 id)
{
    Db::Transaction t;
    Db::change(QStringLiteral("delete from mybook where id=?"), {id});
    Db::change(QStringLiteral("delete from mybook2 where tid=?"), {id});
    t.commit();
}

QString planSummary(qint64 planId)
{
    QString text;
    QSqlQuery q =
        Db::exec(QStringLiteral("select wenti, mycontent from mybook2 where tid=? order by rowid"), {planId});
    while (Db::next(q)) {
        QString answer = Db::text(q.value(1));
        // The pair CR LF has to be replaced first; replacing single CRs first would turn each pair
        // into two line breaks.
        answer.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
            .replace(QLatin1Char('\r'), QLatin1Char('\n'));
        // Only the first line of an answer is indented. Question A with the answer x, CR LF, y
        // gives the lines "·A", "    x" and "y", then an empty line.
        text += QStringLiteral("·") + Db::text(q.value(0)) + QStringLiteral("\n    ") + answer +
                QStringLiteral("\n\n");
    }
    return text;
}

} // namespace ContactStore
