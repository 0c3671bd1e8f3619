/*
 * Tests the contact store against a database seeded anew for each test: contacts, their relation
 * categories, their information items and their plans. The calls go straight to ContactStore with
 * no window, and Seed::column, count or a fresh load then shows what reached the tables. Saving
 * takes the record as it was shown together with the record as typed, and the outcome comes back
 * as a value such as Done, EmptyTitle or Gone. The contacts are inserted in a fixed order, since
 * many expected lists are in id order.
 */
#include "support/Fixture.h"
#include "support/Seed.h"
#include "support/TestRegistry.h"

#include "contacts/ContactStore.h"
#include "platform/Db.h"

#include <QTest>

// Needed for these types to travel in the QVariants behind addColumn and QFETCH; the macro has to
// stand outside any namespace.
Q_DECLARE_METATYPE(ContactField)
Q_DECLARE_METATYPE(ContactSave)
Q_DECLARE_METATYPE(ItemKind)
Q_DECLARE_METATYPE(ItemSave)

namespace {

// Keeps the order of the rows, so that comparing two id lists also checks the sorting.
QList<qint64> ids(const QList<ContactListRow>& rows)
{
    QList<qint64> result;
    for (const ContactListRow& r : rows)
        result << r.id;
    return result;
}

QList<qint64> ids(const QList<InfoItem>& rows)
{
    QList<qint64> result;
    for (const InfoItem& r : rows)
        result << r.id;
    return result;
}

// The table name is put into the text because SQL cannot bind a name as a parameter; pass fixed
// names only.
int count(const QString& table)
{
    return Db::scalar(QStringLiteral("select count(*) from %1").arg(table)).toInt();
}

} // namespace

class TestContactStore : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;
    // Contacts of the search table, by their role in it.
    qint64 zhang = 0, li = 0, wang = 0, zhao = 0;

private slots:
    void init()
    {
        f = std::make_unique<Fixture>();
        Db::exec(QStringLiteral("delete from renji"));
        Db::exec(QStringLiteral("delete from gxlb"));
        // Inserted first and so with the lowest id: lists in id order run zhao, zhang, li, wang.
        zhao =
            Seed::row("renji", {{"name", "赵六"}, {"title", "同事"}, {"tel", "010-1385566"}, {"leibie", 2}});
        zhang = Seed::row("renji", {{"name", "张三"},
                                    {"title", "Corvane 贸易"},
                                    {"tel", "13800001111"},
                                    {"\"add\"", "北京 东城"},
                                    {"email", "zhang_san@example.com"},
                                    {"leibie", 1}});
        li = Seed::row(
            "renji",
            {{"name", "李四"}, {"title", "50%合伙人"}, {"mob", "139"}, {"msn", "o'neil"}, {"leibie", 1}});
        // Is given no category, yet must appear when the contacts of category 0 are asked for.
        wang = Seed::row("renji", {{"name", "王五"}, {"title", "同学"}, {"email", "zhangsan@example.com"}});
    }
    void cleanup() { f.reset(); }

    void search_data()
    {
        QTest::addColumn<ContactField>("field");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QList<qint64>>("expected"); // filled by index into the seeded order
        QTest::addColumn<QString>("who");
        // Qt Test runs the data function before init, when the ids are still unknown, so a row
        // names its contacts in words.
        auto row = [](const char* name, ContactField field, const char* keyword, const char* who) {
            QTest::newRow(name) << field << QString::fromUtf8(keyword) << QList<qint64>()
                                << QString::fromLatin1(who);
        };
        // Matches inside 010-1385566 as well as at the start of 13800001111.
        row("phone anywhere in the number", ContactField::Tel, "138", "zhao zhang");
        // A trimmed keyword would be empty and fit every title; kept as typed, the blank is found
        // only in "Corvane 贸易".
        row("blank is searched as a blank", ContactField::Title, " ", "zhang");
        row("blank in the address", ContactField::Address, " ", "zhang");
        row("quote matches itself", ContactField::Messenger, "o'n", "li");
        // As a LIKE wildcard the sign would select all four contacts; taken literally it is found
        // only in 50%合伙人.
        row("percent matches itself", ContactField::Title, "%", "li");
        row("underscore matches itself", ContactField::Email, "g_s", "zhang");
        row("backslash matches nothing here", ContactField::Name, "\\", "");
        row("case-blind latin", ContactField::Title, "corvane", "zhang");
        // Only the field asked for counts: 13 also begins zhang's phone number, but zhang is given
        // no mobile number.
        row("mobile", ContactField::Mob, "13", "li");
        row("name", ContactField::Name, "王", "wang");
    }
    void search()
    {
        QFETCH(ContactField, field);
        QFETCH(QString, keyword);
        QFETCH(QString, who);
        const QMap<QString, qint64> byName{{"zhang", zhang}, {"li", li}, {"wang", wang}, {"zhao", zhao}};
        QList<qint64> expected;
        for (const QString& w : who.split(' ', Qt::SkipEmptyParts))
            expected << byName.value(w);
        // The search is expected to return its contacts by ascending id, whatever order the row
        // names them in.
        std::sort(expected.begin(), expected.end());
        QCOMPARE(ids(ContactStore::searchContacts(field, keyword)), expected);
    }

    void listOrders()
    {
        const QList<ContactListRow> byName = ContactStore::contactsByName();
        QStringList names;
        for (const ContactListRow& r : byName)
            names << r.name;
        // QString sorts by character code, not by pinyin or locale, and the store must give the
        // same order: 张三, 李四, 王五, 赵六.
        QStringList sorted = names;
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(names, sorted);
        // Category 0 stands for no narrowing and gives every contact; an id without contacts, as 9
        // below, gives an empty list.
        QCOMPARE(ids(ContactStore::contactsOfCategory(0)), (QList<qint64>{zhao, zhang, li, wang}));
        QCOMPARE(ids(ContactStore::contactsOfCategory(1)), (QList<qint64>{zhang, li}));
        QCOMPARE(ContactStore::contactNamesOfCategory(1), (QStringList{"张三", "李四"}));
        QVERIFY(ContactStore::contactNamesOfCategory(9).isEmpty());
        const ContactListRow first = ContactStore::contactsOfCategory(2).first();
        QCOMPARE(first.leibie, 2);
        QCOMPARE(first.title, QStringLiteral("同事"));
    }

    void addContact()
    {
        Contact c;
        // The title loses its outer blanks when stored, while the name keeps them.
        c.title = QStringLiteral("  它's 同事  ");
        c.name = QStringLiteral(" 钱七 ");
        c.sex = 1;
        // Must come back character for character: the text is data, and the quote in it must not
        // end the SQL string.
        c.tel = QStringLiteral("'; drop table renji; --");
        c.leibie = 3;
        qint64 id = 0;
        QCOMPARE(ContactStore::addContact(c, &id), ContactSave::Done);
        const Contact back = *ContactStore::loadContact(id);
        QCOMPARE(back.title, QStringLiteral("它's 同事"));
        QCOMPARE(back.name, QStringLiteral(" 钱七 "));
        QCOMPARE(back.tel, c.tel);
        QCOMPARE(back.sex, 1);
        QCOMPARE(back.leibie, 3);
        // Left unset, these three are stored as null, while an unset text such as mob is stored as
        // empty text.
        for (const char* empty : {"birthday", "nongli", "renge"})
            QVERIFY2(Seed::column("renji", id, empty).isNull(), empty);
        QCOMPARE(Seed::column("renji", id, "mob"), QVariant(QString("")));

        Contact onlyTitle;
        onlyTitle.title = QStringLiteral("邻居");
        QCOMPARE(ContactStore::addContact(onlyTitle, &id), ContactSave::Done);
        QCOMPARE(Seed::column("renji", id, "sex").toInt(), 0);
        QCOMPARE(Seed::column("renji", id, "leibie").toInt(), 0);

        // A title of blanks counts as empty even with a name given, and the count shows that no
        // row was added.
        const int before = count("renji");
        for (const char* blank : {"", "   "}) {
            Contact none;
            none.title = QString::fromLatin1(blank);
            none.name = QStringLiteral("x");
            QCOMPARE(ContactStore::addContact(none), ContactSave::EmptyTitle);
        }
        QCOMPARE(count("renji"), before);
    }

    void saveContact_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("nongli");
        QTest::addColumn<ContactSave>("result");
        QTest::newRow("plain") << "同学"
                               << "" << ContactSave::Done;
        QTest::newRow("lunar with prefix") << "同学"
                                           << "农历八月十五" << ContactSave::Done;
        QTest::newRow("leap month") << "同学"
                                    << "闰四月初三" << ContactSave::Done;
        // The outer blanks are cut before storing: the column ends up as 腊月廿三.
        QTest::newRow("twelfth month") << "同学"
                                       << " 腊月廿三 " << ContactSave::Done;
        QTest::newRow("blank title") << "  "
                                     << "" << ContactSave::EmptyTitle;
        QTest::newRow("lunar without day") << "同学"
                                           << "八月" << ContactSave::BadLunarBirthday;
        QTest::newRow("solar text as lunar") << "同学"
                                             << "1980-05-07" << ContactSave::BadLunarBirthday;
        QTest::newRow("no such day") << "同学"
                                     << "八月三十一" << ContactSave::BadLunarBirthday;
        QTest::newRow("no such month") << "同学"
                                       << "十二月初九" << ContactSave::BadLunarBirthday;
        // Without 年 the year's numerals run straight into the month's and the text is refused;
        // with 年 between them, as in the next row, it passes.
        QTest::newRow("numeral before the month") << "同学"
                                                  << "一九八〇八月十五" << ContactSave::BadLunarBirthday;
        QTest::newRow("eleventh month") << "同学"
                                        << "1980年十一月初九" << ContactSave::Done;
    }
    void saveContact()
    {
        QFETCH(QString, title);
        QFETCH(QString, nongli);
        QFETCH(ContactSave, result);
        const Contact shown = *ContactStore::loadContact(wang);
        Contact c = shown;
        c.title = title;
        c.nongli = nongli;
        c.name = QStringLiteral("王五 ");
        c.birthday = QDate(1980, 5, 7);
        c.leibie = 2;
        c.sex = 1;
        QCOMPARE(ContactStore::saveContact(wang, shown, c), result);
        const Contact back = *ContactStore::loadContact(wang);
        // One bad field stops the whole save: the name and the birthday were valid, yet neither is
        // written.
        if (result != ContactSave::Done) {
            QCOMPARE(back.name, QStringLiteral("王五"));
            QVERIFY(!back.birthday.isValid());
            return;
        }
        QCOMPARE(back.title, title.trimmed());
        QCOMPARE(back.nongli, nongli.trimmed());
        QCOMPARE(back.name, QStringLiteral("王五 "));
        QCOMPARE(Seed::column("renji", wang, "birthday").toString(), QStringLiteral("1980-05-07"));
        QCOMPARE(back.leibie, 2);
        QCOMPARE(back.sex, 1);
        // An empty lunar birthday is stored as null, not as empty text.
        QCOMPARE(Seed::column("renji", wang, "nongli").isNull(), nongli.isEmpty());
    }

    void saveClearsBirthdayAndRefusesGoneContact()
    {
        Db::change(QStringLiteral("update renji set birthday='1980-05-07', nongli='八月十五' where id=?"),
                   {li});
        const Contact shown = *ContactStore::loadContact(li);
        QCOMPARE(shown.birthday, QDate(1980, 5, 7));
        Contact c = shown;
        // An invalid QDate stands for no birthday and must clear the column to null, as the
        // emptied lunar text does.
        c.birthday = QDate();
        c.nongli.clear();
        QCOMPARE(ContactStore::saveContact(li, shown, c), ContactSave::Done);
        QVERIFY(Seed::column("renji", li, "birthday").isNull());
        QVERIFY(Seed::column("renji", li, "nongli").isNull());
        QVERIFY(ContactStore::deleteContact(li));
        // The row is gone, so the save reports it and must not insert the contact again.
        QCOMPARE(ContactStore::saveContact(li, shown, c), ContactSave::Gone);
        QVERIFY(!ContactStore::loadContact(li));
    }

    void deleteKeepsItemsAndPlans()
    {
        const qint64 item = ContactStore::addItem(zhang, "爱好", "钓鱼", "补充资料");
        const qint64 plan =
            Seed::row("mybook", {{"title", "拜访"}, {"addtime", "2026-12-01"}, {"btype", 0}, {"uid", zhang}});
        Seed::row("mybook2", {{"tid", plan}, {"wenti", "Q"}, {"mycontent", "A"}});
        // Only the contact's own row goes; its item, its plan and the plan's entry stay, though
        // they still carry or lead to its id. A second delete finds no row and returns false.
        QVERIFY(ContactStore::deleteContact(zhang));
        QVERIFY(!ContactStore::deleteContact(zhang));
        QVERIFY(ContactStore::loadItem(item));
        QCOMPARE(count("mybook"), 1);
        QCOMPARE(count("mybook2"), 1);
        QCOMPARE(ids(ContactStore::contactsOfCategory(0)), (QList<qint64>{zhao, li, wang}));
    }

    void enneagramType_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("type");
        // Null, 0 and 12 all read as 0, which stands for no type; 4 and 9 come back as stored.
        QTest::newRow("not analysed") << QVariant() << 0;
        QTest::newRow("type 4") << QVariant(4) << 4;
        QTest::newRow("type 9") << QVariant(9) << 9;
        QTest::newRow("zero") << QVariant(0) << 0;
        QTest::newRow("out of range") << QVariant(12) << 0;
    }
    void enneagramType()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, type);
        Db::change(QStringLiteral("update renji set renge=? where id=?"), {stored, li});
        QCOMPARE(ContactStore::enneagramType(li), type);
    }

    void setEnneagramTypeWritesOneRow()
    {
        QVERIFY(ContactStore::setEnneagramType(wang, 4));
        QCOMPARE(ContactStore::enneagramType(wang), 4);
        QCOMPARE(Db::scalar(QStringLiteral("select count(*) from renji where renge is not null")).toInt(), 1);
        QVERIFY(!ContactStore::setEnneagramType(9999, 4));
        QCOMPARE(ContactStore::enneagramType(9999), 0);
    }

    void categories()
    {
        const qint64 a = ContactStore::addCategory("客户");
        const qint64 b = ContactStore::addCategory("客户");
        const qint64 c = ContactStore::addCategory("  ");
        const qint64 d = ContactStore::addCategory("O'Brien 家");
        QCOMPARE(ContactStore::renameCategory(b, "客户", ""), RecordEdits::Result::Done);
        // The second argument is the name as the user saw it. The stored one is O'Brien 家, so
        // nothing may be renamed or deleted.
        QCOMPARE(ContactStore::renameCategory(d, "别的", "x"), RecordEdits::Result::ChangedSinceShown);
        QCOMPARE(ContactStore::deleteCategory(d, "别的"), RecordEdits::Result::ChangedSinceShown);
        QCOMPARE(ContactStore::deleteCategory(a, "客户"), RecordEdits::Result::Done);
        // A missing row is reported as Gone, even though the name passed is the last one it had.
        QCOMPARE(ContactStore::deleteCategory(a, "客户"), RecordEdits::Result::Gone);
        QCOMPARE(ContactStore::renameCategory(a, "客户", "x"), RecordEdits::Result::Gone);
        const QList<ContactStore::Named> rows = ContactStore::relationCategories();
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0].id, b);
        QCOMPARE(rows[0].name, QString());
        QCOMPARE(rows[1].id, c);
        QCOMPARE(rows[1].name, QStringLiteral("  "));
        QCOMPARE(rows[2].name, QStringLiteral("O'Brien 家"));
        QCOMPARE(rows[2].id, d);
        // Contacts of a deleted category keep its id.
        Db::change(QStringLiteral("update renji set leibie=? where id=?"), {a, li});
        QCOMPARE(ContactStore::deleteCategory(b, ""), RecordEdits::Result::Done);
        QCOMPARE(ContactStore::loadContact(li)->leibie, a);
    }

    void kinds_data()
    {
        QTest::addColumn<QString>("type1");
        QTest::addColumn<ItemKind>("kind");
        QTest::newRow("profile") << "补充资料" << ItemKind::Profile;
        QTest::newRow("profile short") << "资料" << ItemKind::Profile;
        QTest::newRow("record") << "联系记录" << ItemKind::Record;
        QTest::newRow("action") << "行动计划" << ItemKind::Action;
        QTest::newRow("action short") << "行动" << ItemKind::Action;
        QTest::newRow("plan tab") << "方案规划" << ItemKind::None;
        QTest::newRow("empty") << "" << ItemKind::None;
        // The whole text must match: one blank at the end and it is no kind at all.
        QTest::newRow("spaced") << "资料 " << ItemKind::None;
    }
    void kinds()
    {
        QFETCH(QString, type1);
        QFETCH(ItemKind, kind);
        QCOMPARE(ContactStore::kindOf(type1), kind);
        // Both 行动 and 行动计划 give Action, so the way back compares kinds and not texts; None is left
        // out.
        if (kind != ItemKind::None)
            QCOMPARE(ContactStore::kindOf(ContactStore::kindCaption(kind)), kind);
    }

    void items()
    {
        const qint64 a = ContactStore::addItem(zhang, "  爱好  ", "", "补充资料");
        const qint64 b = ContactStore::addItem(zhang, "生日宴", "带了100%的诚意", "联系记录");
        const qint64 c =
            Seed::row("rjxx", {{"renji", zhang}, {"title", "旧的"}, {"content", "x"}, {"type1", "行动"}});
        // Belongs to li and shares the title 爱好 with zhang's first item, so a search or list that
        // ignored the contact would show it.
        const qint64 other = ContactStore::addItem(li, "爱好", "篮球", "补充资料");
        QCOMPARE(ContactStore::loadItem(a)->title, QStringLiteral("爱好"));
        QCOMPARE(ContactStore::loadItem(a)->content, QStringLiteral("暂无内容"));
        // addItem is given no date, so this holds only while the day it stamps is fixed at
        // 2026-12-13.
        QCOMPARE(ContactStore::loadItem(a)->addtime, QDate(2026, 12, 13));
        QCOMPARE(ContactStore::loadItem(a)->renji, zhang);
        QCOMPARE(ids(ContactStore::items(zhang)), (QList<qint64>{a, b, c}));
        QCOMPARE(ContactStore::itemTitles(zhang), (QSet<QString>{"爱好", "生日宴", "旧的"}));

        // An empty keyword selects every item of the contact; otherwise title and content are both
        // searched, as 爱好 and 诚意 show.
        QCOMPARE(ids(ContactStore::searchItems(zhang, "")), (QList<qint64>{a, b, c}));
        QCOMPARE(ids(ContactStore::searchItems(zhang, "篮球")), QList<qint64>());
        QCOMPARE(ids(ContactStore::searchItems(zhang, "诚意")), QList<qint64>{b});
        QCOMPARE(ids(ContactStore::searchItems(zhang, "0%")), QList<qint64>{b});
        QCOMPARE(ids(ContactStore::searchItems(zhang, "爱好")), QList<qint64>{a});
        // As a wildcard the underscore would find li's item; taken literally it finds nothing.
        QCOMPARE(ids(ContactStore::searchItems(li, "_")), QList<qint64>());

        const InfoItem shownC = *ContactStore::loadItem(c);
        InfoItem typedC = shownC;
        // Unlike adding, saving keeps a title of blanks as typed, while emptied content still
        // turns into 暂无内容.
        typedC.title = QStringLiteral("  ");
        typedC.content.clear();
        typedC.type1 = QStringLiteral("行动计划");
        QCOMPARE(ContactStore::saveItem(c, shownC, typedC), ItemSave::Done);
        const InfoItem back = *ContactStore::loadItem(c);
        QCOMPARE(back.title, QStringLiteral("  "));
        QCOMPARE(back.content, QStringLiteral("暂无内容"));
        QCOMPARE(back.type1, QStringLiteral("行动计划"));
        QCOMPARE(back.renji, zhang);

        const InfoItem shownB = *ContactStore::loadItem(b);
        QVERIFY(ContactStore::deleteItem(b));
        InfoItem typedB = shownB;
        typedB.title = QStringLiteral("t");
        QCOMPARE(ContactStore::saveItem(b, shownB, typedB), ItemSave::Gone);
        QVERIFY(!ContactStore::loadItem(b));
        QCOMPARE(ids(ContactStore::items(li)), QList<qint64>{other});
    }

    void plans()
    {
        auto plan = [](const char* title, int btype, qint64 uid) {
            return Seed::row("mybook",
                             {{"title", title}, {"addtime", "2026-11-02"}, {"btype", btype}, {"uid", uid}});
        };
        // Of these four plans only p1 and p4 count for zhang: the second has btype 1 and p3
        // belongs to li.
        const qint64 p1 = plan("年底拜访", 0, zhang);
        plan("别的种类", 1, zhang);
        const qint64 p3 = plan("李四的", 0, li);
        const qint64 p4 = plan("空方案", 0, zhang);
        Seed::row("mybook2", {{"tid", p1}, {"wenti", "Q1"}, {"mycontent", "A1"}});
        Seed::row("mybook2", {{"tid", p3}, {"wenti", "别人的"}, {"mycontent", "x"}});
        // Comes after an entry of another plan, so the summary of p1 has to pick its entries by
        // tid.
        Seed::row("mybook2", {{"tid", p1}, {"wenti", "Q2"}, {"mycontent", "第一行\r\n第二行"}});

        const QList<RelationPlan> rows = ContactStore::plans(zhang);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].id, p1);
        QCOMPARE(rows[0].title, QStringLiteral("年底拜访"));
        QCOMPARE(rows[0].addtime, QDate(2026, 11, 2));
        QCOMPARE(rows[1].id, p4);
        QVERIFY(ContactStore::plans(wang).isEmpty());

        // Each entry gives a dot and the question, then the answer after four blanks, then an
        // empty line. The line break \r\n inside the answer becomes \n, and the answer's second
        // line is not indented.
        QCOMPARE(ContactStore::planSummary(p1), QStringLiteral("·Q1\n    A1\n\n·Q2\n    第一行\n第二行\n\n"));
        QCOMPARE(ContactStore::planSummary(p4), QString());

        // Takes the plan's entries with it: of the three in mybook2 only the one of p3 is left.
        ContactStore::deletePlan(p1);
        QCOMPARE(ContactStore::plans(zhang).size(), 1);
        QCOMPARE(ContactStore::planSummary(p1), QString());
        QCOMPARE(count("mybook2"), 1);
        QCOMPARE(ContactStore::planSummary(p3), QStringLiteral("·别人的\n    x\n\n"));
    }
};

QUORVEL_TEST(TestContactStore)
#include "tst_contactstore.moc"
