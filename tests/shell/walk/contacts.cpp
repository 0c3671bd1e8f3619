// The walk's windows of contacts/: the contact list with its panel, the relation categories, a
// contact's items.

#include "Walk.h"

#include "contacts/ContactStore.h"
#include "contacts/Dlogaddgxlb.h"
#include "contacts/Dlogmodrjxx.h"
#include "contacts/Frmrj.h"
#include "ui/ReportRows.h"
#include "ui/Windows.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

namespace Walk {

namespace {

// A lunar birthday the contact panel takes, a different one for each n.
QString lunarDay(int n)
{
    static const QStringList months{"正", "二", "三", "四", "五", "六", "七", "八", "九", "十", "十一", "腊"};
    static const QStringList days{"初一", "初二", "初三", "初四", "初五", "初六",
                                  "十一", "十五", "二十", "廿三", "三十"};
    // The month moves on with n and the day with every second n, so 132 consecutive values of n
    // give 132 different dates before one repeats. For n = 1 this is months[1] and days[0], 二 with
    // 初一; for n = 30 it is months[6] and days[4], 七 with 初五. n must not be negative, as it indexes
    // the lists directly.
    return QStringLiteral("农历%1月%2").arg(months[n % months.size()], days[(n / 2) % days.size()]);
}

// Two contacts, each with an item of every kind, differing in title and text.
void seedContactItems(Ids& ids)
{
    // Both contacts carry leibie 0, so they belong to no stored category. The sex alternates:
    // contact 1 gets 1 and contact 2 gets 0.
    for (int c = 1; c <= 2; ++c) {
        const qint64 contact = Seed::row("renji", {{"name", QStringLiteral("友%1").arg(c)},
                                                   {"title", QStringLiteral("同学%1").arg(c)},
                                                   {"sex", c % 2},
                                                   {"leibie", 0}});
        // The keys written here, such as "contact1" and "item2.0", are a contract with
        // contactItemDialog, which looks the items up by the same strings. The kind in an item's
        // key is also the ItemKind it is stored under.
        ids.insert(QStringLiteral("contact%1").arg(c), contact);
        for (int kind = 0; kind < 3; ++kind)
            ids.insert(QStringLiteral("item%1.%2").arg(c).arg(kind),
                       ContactStore::addItem(contact, QStringLiteral("事项%1.%2").arg(c).arg(kind),
                                             QStringLiteral("说明%1.%2").arg(c).arg(kind),
                                             ContactStore::kindCaption(ItemKind(kind))));
    }
}

// 人际关系: the contact highlighted, the item's tab, the item highlighted; its list, or null.
QTreeWidget* itemInContacts(qint64 item)
{
    // A hidden window counts as no window, and an item no longer stored gives null too, so a
    // caller can treat null as "cannot be reached now".
    auto* w = Windows::find<Frmrj>();
    const Row row = storedRow("rjxx", item);
    if (!w || !w->isVisible() || row.isEmpty())
        return nullptr;
    QTreeWidgetItem* contact = ReportRows::rowOf(w->ListView1, row.value("renji").toLongLong());
    if (!contact)
        return nullptr;
    // The contact has to be highlighted before the item is looked for, because the item is
    // searched in the tab's list as it stands after this click.
    ListInput::click(w->ListView1, contact);
    // The kind is read from the stored row on each call, so an item whose type1 was changed since
    // is sought on its present tab. The enum's number serves directly as the tab index.
    const int tab = int(ContactStore::kindOf(row.value("type1").toString()));
    w->SSTab1->setCurrentIndex(tab);
    QTreeWidget* list = w->tabList(tab);
    QTreeWidgetItem* listed = list ? ReportRows::rowOf(list, item) : nullptr;
    if (!listed)
        return nullptr;
    ListInput::click(list, listed);
    return list;
}

// Opens the edit dialog the way a user would, through the contact window, and describes it for the
// walk. When no item can be reached or the dialog does not show, the Walked comes back with no
// window set.
Walked contactItemDialog(const Ids& ids)
{
    Walked k;
    qint64 item = 0;
    for (const char* key : {"item1.0", "item1.1", "item1.2", "item2.0", "item2.1", "item2.2"}) {
        const Row row = storedRow("rjxx", ids.value(key));
        // An item qualifies when its own row and its contact's row are both still stored. The
        // first such key wins, so item1.0 is taken while it lasts and item2.0 comes up once
        // contact 1 or all its items are gone.
        if (!row.isEmpty() && !storedRow("renji", row.value("renji").toLongLong()).isEmpty()) {
            item = ids.value(key);
            break;
        }
    }
    auto* w = Windows::find<Frmrj>();
    // itemInContacts is called here for its effect: it leaves the item highlighted, which the
    // click on Command9 below depends on.
    if (!item || !w || !itemInContacts(item))
        return k;
    click(w->Command9);
    auto* d = Windows::find<Dlogmodrjxx>();
    if (!d || !d->isVisible())
        return k;
    // The contact's id is kept by value while the item's row still exists, so the owner and the
    // deletion below can name it after that row has gone.
    const qint64 contact = storedRow("rjxx", item).value("renji").toLongLong();
    k.window = d;
    View v;
    v.table = "rjxx";
    // The dialog stays on one item for its whole life, so the held id is a constant, unlike the
    // contact window, where it follows the list.
    v.held = [item] { return item; };
    Box kind;
    kind.name = "选择类别";
    kind.column = "type1";
    // The kind is compared as text: type1 holds a caption, as seeded through kindCaption, and the
    // combo's current text is read against it.
    kind.read = [d] { return d->Combo1->currentText(); };
    v.boxes = {lineBox("标题", d->Text1, "title"), textBox("详细说明", d->RichTextBox1, "content"), kind};
    v.ownerTable = "renji";
    v.owner = [contact] { return contact; };
    k.views = {v};
    k.modify = d->Command1;
    k.closes = k.closable = true;
    // Two deletions made in the contact window while the dialog is open: one takes the owner, the
    // other the item itself. Each returns false when its row is not listed, which means nothing
    // was clicked.
    k.elsewhere = {{"人际关系 删除 the contact",
                    [contact](qint64) {
                        auto* rj = Windows::find<Frmrj>();
                        QTreeWidgetItem* row = rj ? ReportRows::rowOf(rj->ListView1, contact) : nullptr;
                        if (!row)
                            return false;
                        ListInput::click(rj->ListView1, row);
                        click(rj->Command3);
                        return true;
                    }},
                   {"人际关系 删除 the item", [item](qint64) {
                        QTreeWidget* list = itemInContacts(item);
                        if (!list)
                            return false;
                        // The lookup needs no null check here, since itemInContacts returned a
                        // list only after finding this same window.
                        click(Windows::find<Frmrj>()->Command10);
                        return true;
                    }}};
    return k;
}

// Each at its place in the walk (Entry::place).
const Registered registered{
    {28, "关系类别", -1,
     [](Ids&) {
         for (int i = 1; i <= 4; ++i)
             Seed::row("gxlb", {{"gxlb", QStringLiteral("x%1").arg(i)}});
     },
     [](const Ids&) { return namedManager(new Dlogaddgxlb, "关系类别", "gxlb", "gxlb"); }},
    {32, "人际关系", 5,
     [](Ids&) {
         for (int i = 1; i <= 2; ++i)
             Seed::row("gxlb", {{"gxlb", QStringLiteral("圈%1").arg(i)}});
         // Reads back the ids of the two categories just added, highest first, whatever was stored
         // before them. Below, even i takes groups[0], the higher id, and odd i takes groups[1],
         // so each category gets 15 of the 30 contacts.
         const QStringList groups = valuesOf(QStringLiteral("select id from gxlb order by id desc limit 2"));
         // Nearly every field carries the number i, so a value shown for the wrong contact stands
         // out. Days 01 to 30 all exist in January, and lunarDay gives 30 different dates. The
         // column add is quoted because it is an SQL keyword.
         for (int i = 1; i <= 30; ++i)
             Seed::row("renji", {{"name", QStringLiteral("p%1").arg(i)},
                                 {"title", QStringLiteral("t%1").arg(i)},
                                 {"sex", i % 2},
                                 {"tel", QStringLiteral("tel%1").arg(i)},
                                 {"mob", QStringLiteral("mob%1").arg(i)},
                                 {"\"add\"", QStringLiteral("add%1").arg(i)},
                                 {"zip", QStringLiteral("zip%1").arg(i)},
                                 {"email", QStringLiteral("e%1@x").arg(i)},
                                 {"msn", QStringLiteral("msn%1").arg(i)},
                                 {"birthday", QStringLiteral("1990-01-%1").arg(i, 2, 10, QLatin1Char('0'))},
                                 {"nongli", lunarDay(i)},
                                 {"leibie", groups.value(i % 2).toLongLong()}});
     },
     [](const Ids&) {
         auto* w = Windows::get<Frmrj>();
         Walked k;
         k.window = w;
         k.list = w->ListView1;
         View v;
         v.table = "renji";
         v.held = [w] { return heldId(w->ListView1); };
         Box sex;
         sex.name = "性别";
         sex.column = "sex";
         // With neither button checked the box reads as an empty string, which keeps "nothing
         // chosen" apart from the stored 0 and 1.
         sex.read = [w] {
             return w->Option1->isChecked()   ? QStringLiteral("0")
                    : w->Option2->isChecked() ? QStringLiteral("1")
                                              : QString();
         };
         Box birthday = lineBox("生日", w->Text11, "birthday");
         birthday.type = [w](int n) {
             // The day runs from 01 to 28, so the date is valid in February of any year; n = 30
             // gives 1980-02-03.
             w->Text11->setText(QStringLiteral("1980-02-%1").arg(1 + n % 28, 2, 10, QLatin1Char('0')));
         };
         // Uses another year and month than the typed dates and the seeded ones, so a value
         // written from outside can never equal either of them.
         birthday.other = [](int n, const Row&) {
             return QVariant(QStringLiteral("1970-03-%1").arg(1 + n % 28, 2, 10, QLatin1Char('0')));
         };
         Box lunar = lineBox("农历", w->Text12, "nongli");
         lunar.type = [w](int n) { w->Text12->setText(lunarDay(n)); };
         // Shifting n by 7 always changes the month against what is typed for the same n: n = 1
         // types 二 with 初一, while this gives 九 with 初五.
         lunar.other = [](int n, const Row&) { return QVariant(lunarDay(n + 7)); };
         Box group = pickedById(
             idChoiceBox("类别", w->Combo3, "leibie", "gxlb", "gxlb", QStringLiteral("未选择"), QString()),
             w->Combo3, "gxlb");
         group.idle = [](const QString&) { return true; };
         v.boxes = {lineBox("称呼", w->Text7, "title"),
                    lineBox("姓名", w->Text2, "name"),
                    sex,
                    lineBox("电话", w->Text3, "tel"),
                    lineBox("手机", w->Text4, "mob"),
                    lineBox("地址", w->Text5, "add"),
                    lineBox("邮编", w->Text6, "zip"),
                    lineBox("邮件", w->Text8, "email"),
                    lineBox("MSN", w->Text9, "msn"),
                    birthday,
                    lunar,
                    group};
         for (Box& b : v.boxes)
             b.form = true; // the panel takes typing with no contact shown; 修改资料 then does nothing
         k.views = {v};
         k.modify = w->Command11;
         k.remove = w->Command3;
         k.refill = [w] { w->RjList(); };
         k.refs = {{"renji", "leibie", "gxlb", "id"}};
         k.walksView = true;
         k.follows = {"renji"};
         // What the list shows: every contact, a category's (the filter), or a search's.
         struct Shown
         {
             std::optional<qint64> category;
             std::optional<std::pair<ContactField, QString>> search;
         };
         // Shared by the closures below, which outlive this function: the choices and the refill
         // write it, and listed reads it to work out the expected ids.
         const auto shown = std::make_shared<Shown>();
         k.listed = [shown] {
             // A search takes precedence over a category. A category of 0 counts as no filter and
             // falls through to the query for all contacts.
             if (shown->search)
                 return idsIn(ContactStore::searchContacts(shown->search->first, shown->search->second));
             if (shown->category && *shown->category)
                 return idsIn(ContactStore::contactsOfCategory(*shown->category));
             return idsOf(QStringLiteral("select id from renji"), {});
         };
         // The list and the record must be reset together, or listed would go on expecting the
         // filtered rows after a refill.
         k.refill = [w, shown] {
             w->RjList();
             *shown = Shown{};
         };
         k.chosen = {chosenBox("类别筛选", w->Combo1), chosenBox("搜索项", w->Combo2),
                     chosenBox("关键字", w->Text1)};
         k.chooses = {{"类别筛选 picked",
                       [w, shown](qint64) {
                           // With fewer than two entries there is no other one to pick, so the
                           // step reports that it did nothing.
                           if (w->Combo1->count() < 2)
                               return false;
                           // The id is read from the combo after the pick. An entry without an id
                           // in its data gives 0, which listed takes as every contact.
                           pick(w->Combo1, typedSerial() % w->Combo1->count());
                           *shown = Shown{w->Combo1->currentData().toLongLong(), std::nullopt};
                           return true;
                       }},
                      {"关键字 typed, 搜索",
                       [w, shown](qint64) {
                           static const QStringList words{"p", "t1", "1", "mob2"};
                           // Taken once, so the field and the word come from the same number: 5
                           // searches field 0 for "t1", and 6 searches field 3 for "1".
                           const int n = typedSerial();
                           pick(w->Combo2, n % 2 ? 0 : 3);
                           typeText(w->Text1, words[n % words.size()]);
                           // The record is then built from what the boxes hold, not from n. qMax
                           // turns the -1 of a combo with no current entry into field 0.
                           click(w->Command1);
                           *shown = Shown{
                               std::nullopt,
                               std::make_pair(static_cast<ContactField>(qMax(0, w->Combo2->currentIndex())),
                                              w->Text1->text())};
                           return true;
                       }},
                      {"关键字 typed, not searched", [w](qint64) {
                           // Without a click on Command1 the record stays untouched, so the list
                           // is still expected to show what it showed before the typing.
                           typeText(w->Text1, QStringLiteral("p%1").arg(typedSerial()));
                           return true;
                       }}};
         const std::shared_ptr<OtherProgram> other = otherProgram();
         k.others = {otherPostsMoney(),
                     {"adds a contact",
                      [other](qint64) {
                          const int n = typedSerial();
                          // The new contact joins the category with the highest id, or gets a null
                          // leibie when gxlb is empty. Name and title share one serial number.
                          other->exec(QStringLiteral("insert into renji (name, title, sex, leibie) values "
                                                     "(?, ?, 0, (select max(id) from gxlb))"),
                                      {QStringLiteral("p另%1").arg(n), QStringLiteral("t另%1").arg(n)});
                          return true;
                      }},
                     {"adds a relation category", [other](qint64) {
                          other->exec(QStringLiteral("insert into gxlb (gxlb) values (?)"),
                                      {QStringLiteral("圈另%1").arg(typedSerial())});
                          return true;
                      }}};
         // Categories renamed and added elsewhere, two of one name among them: both boxes follow them by id.
         k.others << otherOnChoices(w->Combo3, "category", "gxlb", "gxlb", {},
                                    [](const OtherProgram& o, const QString& name, qint64) {
                                        o.exec(QStringLiteral("insert into gxlb (gxlb) values (?)"), {name});
                                    });
         k.holds = [w, named = namesShown("类别", w->Combo3, "gxlb", "gxlb")] {
             // All three checks run before the loop starts, and the first non-empty message is
             // returned. An empty string means that both boxes agree with the stored categories.
             for (const QString& broken : {named(), listsStored("类别", w->Combo3, "gxlb", "gxlb"),
                                           listsStored("类别筛选", w->Combo1, "gxlb", "gxlb")})
                 if (!broken.isEmpty())
                     return broken;
             return QString();
         };
         k.elsewhere = {{"关系类别 删除 the contact's category", [](qint64 held) {
                             // Found by id: another category may bear its name.
                             const qint64 group =
                                 held ? Seed::column("renji", held, "leibie").toLongLong() : 0;
                             // The deletion goes through a dialog of its own, created here and
                             // deleted here whether or not the category's row was found. With no
                             // contact held, or one whose leibie is 0, group is 0 and nothing is
                             // clicked.
                             auto* d = new Dlogaddgxlb;
                             d->show();
                             QTreeWidgetItem* row = group ? ReportRows::rowOf(d->ListView1, group) : nullptr;
                             if (row) {
                                 ListInput::click(d->ListView1, row);
                                 click(d->Command3);
                             }
                             d->close();
                             delete d;
                             return row != nullptr;
                         }}};
         return k;
     }},
    {41, "修改人际关系信息", 5, seedContactItems, contactItemDialog},
};

} // namespace
} // namespace Walk
