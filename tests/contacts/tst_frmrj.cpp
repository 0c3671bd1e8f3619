/*
 * Exercises the contacts page, its category manager, its add and edit dialogs and the CSV export,
 * using direct handler calls as well as simulated mouse and keyboard input. A test begins with no
 * contacts and no categories, puts its own rows into the tables, and compares widgets, messages
 * and stored rows with exact values. Dialogs opened from the page are looked up through Windows,
 * and pending events are run after they close, before the page is checked. Rows changed behind the
 * page's back reach it through a reload, RjList or hub().contactsChanged().
 */
#include "support/FileDialogDriver.h"
#include "support/FileSizeLimit.h"
#include "support/Fixture.h"
#include "support/ListInput.h"
#include "support/Seed.h"
#include "support/TestRegistry.h"
#include "ui/RefreshHub.h"

#include "contacts/ContactExport.h"
#include "contacts/ContactStore.h"
#include "contacts/DlogRJFangAn.h"
#include "contacts/Dlogaddgxlb.h"
#include "contacts/Dlogaddrj.h"
#include "contacts/Dlogaddrjxx.h"
#include "contacts/Dlogmodrjxx.h"
#include "contacts/Frmrj.h"
#include "platform/Db.h"
#include "ui/Controls.h"
#include "ui/Helpers.h"
#include "ui/ReportRows.h"
#include "ui/Windows.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

// Inserts a contact with usable defaults and returns its id. Entries in more replace defaults of
// the same name, so {"sex", 1} overrides the 0, and other keys add further columns.
qint64 contact(const char* name, qint64 leibie = 0, const QVariantMap& more = {})
{
    QVariantMap row{{"name", QString::fromUtf8(name)}, {"title", "朋友"}, {"leibie", leibie}, {"sex", 0}};
    for (auto it = more.begin(); it != more.end(); ++it)
        row[it.key()] = it.value();
    return Seed::row("renji", row);
}

// Reads one column from top to bottom, so comparing the result checks the order of the rows as
// well as their texts.
QStringList column(QTreeWidget* list, int col)
{
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        texts << list->topLevelItem(i)->text(col);
    return texts;
}

// The row's database id is kept in the user data of column 0. Comparing ids tells rows apart even
// where their texts are equal or empty.
QList<qint64> ids(QTreeWidget* list)
{
    QList<qint64> result;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        result << list->topLevelItem(i)->data(0, Qt::UserRole).toLongLong();
    return result;
}

// The icon number, 1 to 6, is kept in the user data of column 1.
QList<int> icons(QTreeWidget* list)
{
    QList<int> result;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        result << list->topLevelItem(i)->data(1, Qt::UserRole).toInt();
    return result;
}

// An unreadable file gives an empty array, the same as an empty file, so callers compare with
// bytes that are not empty.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failing check returns from this helper only; the test is marked as failed but goes on.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A table name cannot be bound as a parameter, so it is put into the SQL text; pass fixed names
// only.
int count(const char* table)
{
    return Db::scalar(QStringLiteral("select count(*) from %1").arg(QLatin1String(table))).toInt();
}

} // namespace

class TestFrmrj : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;

    // The page is owned elsewhere. After Windows::closeAll() the old pointer must not be used, and
    // the page has to be fetched again as categoryIcons does.
    Frmrj* open()
    {
        auto* w = Windows::get<Frmrj>();
        w->show();
        return w;
    }

private slots:
    void init()
    {
        // Both tables are emptied so that the exact counts, orders and combo lengths below depend
        // on the test's own rows.
        f = std::make_unique<Fixture>();
        Db::exec(QStringLiteral("delete from renji"));
        Db::exec(QStringLiteral("delete from gxlb"));
    }
    void cleanup()
    {
        // The windows close before the fixture goes, so none of them outlives it.
        Windows::closeAll();
        f.reset();
    }

    // Icons follow the first five categories in table order; later ones, none and deleted ones get 6.
    void categoryIcons()
    {
        QList<qint64> kinds;
        for (int i = 1; i <= 7; ++i)
            kinds << ContactStore::addCategory(QStringLiteral("类别%1").arg(i));
        // The temporary byte array lives until the call ends, and contact() makes its own string
        // from it, so passing constData() here is enough.
        for (int i = 0; i < 7; ++i)
            contact(QStringLiteral("c%1").arg(i).toUtf8().constData(), kinds[i]);
        contact("none", 0);
        // No category has the id 999, so this contact looks like one whose category was deleted.
        contact("gone", 999);
        Frmrj* w = open();
        // c0 to c4 get 1 to 5; c5 and c6 belong to later categories, and "none" and "gone" have no
        // category to find, so those four get 6.
        QCOMPARE(icons(w->ListView1), (QList<int>{1, 2, 3, 4, 5, 6, 6, 6, 6}));
        // Seven categories plus a first entry that lists all contacts. Combo3 starts with an entry
        // for no category instead.
        QCOMPARE(w->Combo1->count(), 8);
        QCOMPARE(w->Combo3->itemText(0), QStringLiteral("未选择"));

        // Loaded again with three categories: only icons 1 to 3 and 6.
        Windows::closeAll();
        // Deletes categories 4 to 7. The contacts c3 to c6 keep the old ids and now count as
        // having a deleted category.
        for (int i = 3; i < 7; ++i)
            ContactStore::deleteCategory(kinds[i], QStringLiteral("类别%1").arg(i + 1));
        w = open();
        QCOMPARE(icons(w->ListView1), (QList<int>{1, 2, 3, 6, 6, 6, 6, 6, 6}));
    }

    void listOrderSearchAndCaption()
    {
        const qint64 work = ContactStore::addCategory("同事");
        const qint64 b = contact("B 王", work, {{"tel", "010-13800"}});
        // The percent sign in the title is there for the keyword cases below. This contact has no
        // category, which shows whether a search is limited by the chosen one.
        const qint64 a = contact("A 李", 0, {{"tel", "139"}, {"title", "50%股东"}});
        const qint64 c = contact("C 张", work, {{"tel", "13812"}, {"msn", "o'neil"}});
        Frmrj* w = open();
        // FillCb1Cb3 ends the load in table order; RjList sorts by name.
        w->RjList();
        // b was inserted before a, so a in front proves sorting by name and not by insertion.
        QCOMPARE(ids(w->ListView1), (QList<qint64>{a, b, c}));
        QCOMPARE(w->Frame1->title(), QStringLiteral("我的人际关系：3位好友"));

        // The caption counts what the list selects, also rows not read into it yet.
        w->Combo1->setCurrentIndex(1);
        w->Combo1_Click();
        QCOMPARE(ids(w->ListView1), (QList<qint64>{b, c}));
        QCOMPARE(w->Frame1->title(), QStringLiteral("我的人际关系：2位好友"));

        // One search: field is the index in Combo2, and expected lists the ids in the order in
        // which the rows must appear.
        struct Case
        {
            int field;
            const char* keyword;
            QList<qint64> expected;
        };
        // "138" is found inside two phone numbers but not in 139. "%" and "_" are taken literally:
        // one matches the title with a percent sign, the other matches nothing. "o'n" shows that a
        // quote in the keyword does no harm. The single space is a real keyword; it matches all
        // three names and returns them in insertion order.
        const Case cases[] = {
            {2, "138", {b, c}}, {1, "%", {a}}, {6, "o'n", {c}}, {0, " ", {b, a, c}}, {0, "_", {}}};
        for (const Case& k : cases) {
            w->Combo2->setCurrentIndex(k.field);
            w->Text1->setText(QString::fromUtf8(k.keyword));
            w->Command1_Click();
            QCOMPARE(ids(w->ListView1), k.expected);
            QCOMPARE(w->Frame1->title(), QStringLiteral("我的人际关系：%1位好友").arg(k.expected.size()));
        }
        // The category box still shows 同事, although the search for a space also found the contact
        // without a category: searching ignores that choice but does not reset it.
        QCOMPARE(w->Combo1->currentIndex(), 1);
        QVERIFY(f->messages().shown.isEmpty());

        w->Text1->clear();
        w->Command1_Click();
        QCOMPARE(f->messages().last(), QStringLiteral("请输入要搜索的关键字！"));
        // The list was already empty, because the "_" search before it found nothing.
        QVERIFY(ids(w->ListView1).isEmpty());
    }

    // The caption counts the contacts after a delete and an add elsewhere; emptied boxes choose no sex.
    void captionCountsAndEmptyBoxesChooseNoSex()
    {
        contact("A", 0, {{"sex", 1}});
        contact("B", 0, {{"sex", 0}});
        Frmrj* w = open();
        w->RjList();
        QCOMPARE(w->Frame1->title(), QStringLiteral("我的人际关系：2位好友"));
        ListInput::click(w->ListView1, QStringLiteral("A"));
        // Sex 1 checks Option2 and sex 0 checks Option1.
        QVERIFY(w->Option2->isChecked());
        QTest::mouseClick(w->Command3, Qt::LeftButton);
        QCOMPARE(column(w->ListView1, 1), QStringList{"B"});
        QCOMPARE(w->Frame1->title(), QStringLiteral("我的人际关系：1位好友"));
        QVERIFY(w->Text2->text().isEmpty());
        // Radio buttons in a group normally keep one of them checked. Clearing the panel has to
        // leave both unchecked, or the deleted contact's sex would remain visible.
        QVERIFY(!w->Option1->isChecked() && !w->Option2->isChecked());
        // A click on the empty part of the list lets the contact go as well.
        ListInput::click(w->ListView1, QStringLiteral("B"));
        QVERIFY(w->Option1->isChecked());
        // Five pixels above the lower edge of the viewport lies below the single row, so the click
        // hits no item.
        QTest::mouseClick(w->ListView1->viewport(), Qt::LeftButton, {},
                          QPoint(5, w->ListView1->viewport()->height() - 5));
        // 0 means that the panel holds no contact.
        QCOMPARE(w->shownContact(), 0);
        QVERIFY(!w->Option1->isChecked() && !w->Option2->isChecked());
        // A contact added elsewhere counts once contacts are announced.
        contact("C");
        // The row was inserted straight into the table, so the page learns of it through this
        // signal.
        emit hub().contactsChanged();
        QCOMPARE(w->Frame1->title(), QStringLiteral("我的人际关系：2位好友"));
    }

    void detailsPanel()
    {
        const qint64 kind = ContactStore::addCategory("家人");
        // add is an SQL keyword, so that column name carries its own double quotes.
        const qint64 full = contact(
            "全", kind,
            {{"sex", 1}, {"birthday", "1980-05-07"}, {"nongli", "农历八月十五"}, {"\"add\"", "北京"}});
        // Sex 3 is neither of the two usual values; the checks below expect it to be shown as
        // Option2, like 1.
        const qint64 bare = contact("空", 0, {{"sex", 3}});
        const qint64 orphan = contact("孤", 42);
        Frmrj* w = open();
        w->showContact(full);
        QCOMPARE(w->Text11->text(), QStringLiteral("1980-05-07"));
        QCOMPARE(w->Text12->text(), QStringLiteral("农历八月十五"));
        QCOMPARE(w->Text5->text(), QStringLiteral("北京"));
        QVERIFY(w->Option2->isChecked());
        QCOMPARE(w->Combo3->currentText(), QStringLiteral("家人"));

        w->showContact(bare);
        // Shown right after the full contact, so a box that was not cleared would still hold that
        // contact's birthday.
        QCOMPARE(w->Text11->text(), QString());
        QCOMPARE(w->Text12->text(), QString());
        QVERIFY(w->Option2->isChecked());
        QCOMPARE(w->Combo3->currentText(), QStringLiteral("未选择"));
        QCOMPARE(w->shownContact(), bare);

        // A contact of a deleted category shows it marked; a save says it is gone and keeps it.
        w->showContact(orphan);
        QVERIFY(Ui::showsGone(w->Combo3));
        // The id 42 matches no entry in the box, yet the save must not replace it with 0 or
        // another category.
        w->Command11_Click();
        QCOMPARE(ContactStore::loadContact(orphan)->leibie, 42);
    }

    void saveDetails()
    {
        const qint64 kind = ContactStore::addCategory("家人");
        const qint64 id = contact("张三");
        Frmrj* w = open();
        w->showContact(id);
        // Input for one save that must be refused, with the message expected for it. The texts are
        // UTF-8 and are converted when they are used.
        struct Case
        {
            const char* birthday;
            const char* nongli;
            const char* title;
            const char* message;
        };
        // Each row breaks one rule and leaves the other fields acceptable, so the message shows
        // which check answered. 1980-5-7 lacks the leading zeros, 1980-02-30 has the right form
        // but is no date, 八月 has a month without a day, and a title of spaces counts as empty.
        const Case refused[] = {
            {"1980-5-7", "", "同学", "好友生日请按“yyyy-mm-dd”的格式填写，比如1980-05-07！"},
            {"1980-02-30", "", "同学", "好友生日请按“yyyy-mm-dd”的格式填写，比如1980-05-07！"},
            {"", "八月", "同学", "生日农历要以农历的月和日结尾，比如“农历八月十五”！"},
            {"", "", "  ", "请输入关系名称，比如‘同事’‘Corvane贸易’等等，以便您日后查找！"}};
        for (const Case& k : refused) {
            w->Text11->setText(QString::fromUtf8(k.birthday));
            w->Text12->setText(QString::fromUtf8(k.nongli));
            w->Text7->setText(QString::fromUtf8(k.title));
            w->Command11_Click();
            QCOMPARE(f->messages().last(), QString::fromUtf8(k.message));
        }
        // None of the four refused saves may have stored anything; the title is still the default
        // from contact().
        QCOMPARE(ContactStore::loadContact(id)->title, QStringLiteral("朋友"));

        // Drops the messages of the refused saves, so that the empty list below proves the good
        // save was silent.
        f->messages().clear();
        // The spaces around the title are cut off when it is saved.
        w->Text7->setText(QStringLiteral(" 同学 "));
        w->Text2->setText(QStringLiteral("阿三"));
        w->Text11->setText(QStringLiteral("1980-05-07"));
        // A leap month is accepted as well, as long as the text ends in a month and a day.
        w->Text12->setText(QStringLiteral("闰四月初三"));
        w->Option2->setChecked(true);
        // The entries of Combo3 carry the category id as their data, so the choice does not depend
        // on the position in the list.
        w->Combo3->setCurrentIndex(w->Combo3->findData(kind));
        w->Command11_Click();
        QVERIFY(f->messages().shown.isEmpty());
        const Contact back = *ContactStore::loadContact(id);
        QCOMPARE(back.title, QStringLiteral("同学"));
        QCOMPARE(back.name, QStringLiteral("阿三"));
        QCOMPARE(back.birthday, QDate(1980, 5, 7));
        QCOMPARE(back.nongli, QStringLiteral("闰四月初三"));
        QCOMPARE(back.sex, 1);
        QCOMPARE(back.leibie, kind);
        // The save also refreshes the list, which shows the new name at once.
        QCOMPARE(column(w->ListView1, 1), QStringList{"阿三"});
    }

    // The highlight and the panel show the same contact through refills, category choices, key moves
    // and a deselect; 删除 takes the highlighted contact only, and its items stay.
    void highlightAndPanelAgree()
    {
        using namespace ListInput;
        const qint64 family = ContactStore::addCategory("家人");
        const qint64 friends = ContactStore::addCategory("朋友");
        const qint64 zhang = contact("张三", family);
        const qint64 li = contact("李四", friends);
        const qint64 wang = contact("王五", family);
        // Belongs to 李四, who is deleted below, so that the count of rjxx can show that items
        // outlive their contact.
        ContactStore::addItem(li, "爱好", "", "补充资料");
        Frmrj* w = open();
        QCOMPARE(highlighted(w->ListView1), QStringList()); // the panel shows nobody
        // With nobody highlighted, 删除 must leave all three contacts alone.
        w->Command3->click();
        QCOMPARE(count("renji"), 3);

        click(w->ListView1, "王五");
        QCOMPARE(w->Text2->text(), QStringLiteral("王五"));
        w->Command11->click(); // 修改资料 refills the list
        QCOMPARE(highlighted(w->ListView1), QStringList{"王五"});

        // 朋友 lists only 李四; 王五, still in the panel, is not listed and so not highlighted.
        w->Combo1->setCurrentIndex(w->Combo1->findData(friends));
        w->Combo1_Click();
        QCOMPARE(column(w->ListView1, 1), QStringList{"李四"});
        QCOMPARE(highlighted(w->ListView1), QStringList());
        // 王五 is still in the panel here. Deleting by the panel instead of the highlight would
        // remove a contact the list does not show.
        w->Command3->click();
        QCOMPARE(count("renji"), 3);

        key(w->ListView1, Qt::Key_Down); // loads as a click does
        QCOMPARE(highlighted(w->ListView1), QStringList{"李四"});
        QCOMPARE(w->Text2->text(), QStringLiteral("李四"));
        // A click with Ctrl on the highlighted row takes the highlight away, and the panel has to
        // empty with it.
        click(w->ListView1, w->ListView1->topLevelItem(0), Qt::ControlModifier);
        QCOMPARE(highlighted(w->ListView1), QStringList());
        QCOMPARE(w->Text2->text(), QString());
        w->Command3->click();
        QCOMPARE(count("renji"), 3);

        w->Combo1->setCurrentIndex(0);
        w->Combo1_Click();
        click(w->ListView1, "王五");
        // 李四 stands directly above 王五, so one step up moves both the highlight and the panel to
        // the contact that is then deleted.
        key(w->ListView1, Qt::Key_Up);
        QCOMPARE(w->Text2->text(), QStringLiteral("李四"));
        w->Command3->click();
        QVERIFY(!ContactStore::loadContact(li));
        QVERIFY(ContactStore::loadContact(zhang) && ContactStore::loadContact(wang));
        QCOMPARE(highlighted(w->ListView1), QStringList());
        QCOMPARE(w->Text2->text(), QString());
        QCOMPARE(count("rjxx"), 1);

        // 李四 was the only contact in 朋友, so the list is now empty, and this case has its own
        // message.
        w->Combo1->setCurrentIndex(w->Combo1->findData(friends));
        w->Combo1_Click();
        w->Command3->click();
        QCOMPARE(f->messages().last(), QStringLiteral("没有可删除的人际关系！"));
    }

    void itemsBelongToShownContact()
    {
        const qint64 a = contact("A");
        const qint64 b = contact("B");
        const qint64 profile =
            Seed::row("rjxx", {{"renji", b},
                               {"title", "旧资料"},
                               {"content", "x"},
                               {"type1", "资料"},
                               {"addtime", "2026-12-13"}}); // the table's default is the real day
        const qint64 action =
            Seed::row("rjxx", {{"renji", b}, {"title", "行动"}, {"content", "约饭"}, {"type1", "行动"}});
        // This type belongs to none of the three item lists, so the row must not turn up in any of
        // them.
        Seed::row("rjxx", {{"renji", b}, {"title", "隐藏"}, {"content", "x"}, {"type1", "方案规划"}});
        const qint64 untitled = Seed::row("rjxx", {{"renji", b}, {"type1", "联系记录"}}); // no title, no text
        // Contains the text searched for below but belongs to the other contact, so it must not be
        // found.
        Seed::row("rjxx", {{"renji", a}, {"title", "A的"}, {"content", "约饭"}, {"type1", "联系记录"}});
        Frmrj* w = open();
        w->showContact(b);
        // The lists are split by type1: 资料 goes to ListView2, 行动 to ListView4 and 联系记录 to
        // ListView3, where an item without title and text still gets a row.
        QCOMPARE(ids(w->ListView2), QList<qint64>{profile});
        QCOMPARE(ids(w->ListView4), QList<qint64>{action});
        QCOMPARE(ids(w->ListView3), QList<qint64>{untitled});
        QCOMPARE(w->ListView2->topLevelItem(0)->text(2), QStringLiteral("2026-12-13"));

        // The search looks in the shown contact's titles and texts only.
        w->Text10->setText(QStringLiteral("约饭"));
        w->Command5_Click();
        // 约饭 stands in this item's text and not in its title, so the search has to look at both.
        QCOMPARE(ids(w->ListView4), QList<qint64>{action});
        QCOMPARE(w->ListView2->topLevelItemCount(), 0);
        QCOMPARE(w->ListView3->topLevelItemCount(), 0);

        // After a refill of the contact list the new item still goes to the contact shown.
        w->RjList();
        w->SSTab1->setCurrentIndex(1);
        w->Command8_Click();
        auto* add = Windows::find<Dlogaddrjxx>();
        QVERIFY(add);
        QCOMPARE(add->contactId(), b);
        // The type is preset from the open tab: tab 1 stands for 联系记录. The topic helper button is
        // disabled for it, while addItemTopics finds it enabled from tab 0.
        QCOMPARE(add->Combo1->currentText(), QStringLiteral("联系记录"));
        QVERIFY(!add->Command2->isEnabled());
        add->Text1->setText(QStringLiteral("   "));
        add->Command1_Click();
        QCOMPARE(f->messages().last(), QStringLiteral("必须输入标题！"));
        add->Text1->setText(QStringLiteral(" 电话 "));
        add->Command1_Click();
        // Runs the pending events, so that the dialog that has closed itself is really gone before
        // it is looked up.
        QTest::qWait(0);
        QVERIFY(!Windows::find<Dlogaddrjxx>());
        // The empty text is the untitled item from the start. Both rows appear, so the earlier
        // search no longer filters the list, and the new title was stored without its spaces.
        QCOMPARE(column(w->ListView3, 1), (QStringList{"", "电话"}));
        const InfoItem added = *ContactStore::loadItem(ContactStore::items(b).last().id);
        QCOMPARE(added.renji, b);
        // No text was entered, so this placeholder is stored instead of an empty one.
        QCOMPARE(added.content, QStringLiteral("暂无内容"));
        QCOMPARE(added.type1, QStringLiteral("联系记录"));

        // 增加 and 编辑 do nothing on the plan tab.
        w->SSTab1->setCurrentIndex(3);
        w->Command8_Click();
        w->Command9_Click();
        QVERIFY(!Windows::find<Dlogaddrjxx>());
        QVERIFY(!Windows::find<Dlogmodrjxx>());
    }

    void editItem()
    {
        const qint64 b = contact("B");
        const qint64 item =
            Seed::row("rjxx", {{"renji", b}, {"title", "旧"}, {"content", "x"}, {"type1", "资料"}});
        Frmrj* w = open();
        w->showContact(b);
        w->SSTab1->setCurrentIndex(0);
        // No row has been clicked; the single item of the open tab is the one edited.
        w->Command9_Click();
        auto* edit = Windows::find<Dlogmodrjxx>();
        QVERIFY(edit);
        QCOMPARE(edit->Text1->text(), QStringLiteral("旧"));
        edit->Text1->setText(QStringLiteral("  "));
        edit->RichTextBox1->clear();
        edit->Command1_Click();
        QTest::qWait(0);
        const InfoItem back = *ContactStore::loadItem(item);
        // Unlike the add dialog, the edit dialog accepts a title of spaces and stores it as typed.
        QCOMPARE(back.title, QStringLiteral("  "));
        QCOMPARE(back.content, QStringLiteral("暂无内容"));
        // The item was stored with the type 资料; saving it changes that to 补充资料, the type under
        // which tab 0 also lists it.
        QCOMPARE(back.type1, QStringLiteral("补充资料"));

        // Saving an item deleted meanwhile says so and stores nothing.
        w->Command9_Click();
        edit = Windows::find<Dlogmodrjxx>();
        // The dialog is already open and still holds the id of the item that disappears here.
        ContactStore::deleteItem(item);
        edit->Text1->setText(QStringLiteral("新"));
        edit->Command1_Click();
        QCOMPARE(f->messages().last(), QStringLiteral("该信息已经被删除，无法保存！"));
        // A count of 0 proves that the save did not bring the item back as a new row.
        QCOMPARE(count("rjxx"), 0);
    }

    void deleteItemsAndPlans()
    {
        const qint64 b = contact("B");
        const qint64 i1 = ContactStore::addItem(b, "一", "", "补充资料");
        const qint64 i2 = ContactStore::addItem(b, "二", "", "补充资料");
        // A plan belongs to the contact through uid and is listed when btype is 0. The row after
        // it differs in btype and must stay out of the list.
        const qint64 plan =
            Seed::row("mybook", {{"title", "拜访"}, {"addtime", "2026-11-02"}, {"btype", 0}, {"uid", b}});
        Seed::row("mybook", {{"title", "别的"}, {"addtime", "2026-11-02"}, {"btype", 1}, {"uid", b}});
        // Question and answer rows hang on the plan through tid, and deleting the plan has to
        // remove them too.
        Seed::row("mybook2", {{"tid", plan}, {"wenti", "Q1"}, {"mycontent", "A1"}});
        Frmrj* w = open();
        w->showContact(b);
        QCOMPARE(ids(w->ListView5), QList<qint64>{plan});
        QCOMPARE(column(w->ListView5, 2), QStringList{"2026-11-02"});

        // Indexed by tab number; entry 0 is never read, because the loop visits tabs 1 and 2.
        const char* empty[] = {nullptr, "没有可删除的联系记录！", "没有可删除的行动计划！"};
        for (int tab : {1, 2}) {
            w->SSTab1->setCurrentIndex(tab);
            w->Command10_Click();
            QCOMPARE(f->messages().last(), QString::fromUtf8(empty[tab]));
        }
        w->SSTab1->setCurrentIndex(0);
        // One prepared answer serves one question. The next click has none left and is answered
        // with Yes.
        f->messages().answers = {MessageBox::No};
        w->Command10_Click();
        QCOMPARE(count("rjxx"), 2);
        w->Command10_Click(); // Yes: the current (first) row goes
        // Only the first item is gone, and the plan list shown on another tab is untouched.
        QCOMPARE(ids(w->ListView2), QList<qint64>{i2});
        QVERIFY(!ContactStore::loadItem(i1));
        QCOMPARE(ids(w->ListView5), QList<qint64>{plan});

        w->ListView5->setCurrentItem(w->ListView5->topLevelItem(0));
        w->openPlan();
        auto* summary = Windows::find<DlogRJFangAn>();
        QVERIFY(summary);
        // A question stands after a dot, its answer on the next line indented by four spaces, and
        // an empty line closes the pair.
        QCOMPARE(summary->RichTextBox1->toPlainText(), QStringLiteral("·Q1\n    A1\n\n"));

        w->SSTab1->setCurrentIndex(3);
        w->Command10_Click();
        QCOMPARE(ids(w->ListView5), QList<qint64>{});
        QCOMPARE(count("mybook2"), 0);
        // The remaining row is the one with btype 1, which the page never listed.
        QCOMPARE(count("mybook"), 1);
        w->Command10_Click();
        QCOMPARE(f->messages().last(), QStringLiteral("没有可删除的人际方案规划！"));
    }

    void addItemTopics()
    {
        const qint64 b = contact("B");
        const qint64 other = contact("C");
        // 出生地 is a topic of the contact shown, 籍贯 of another one. Only the first may be coloured,
        // and its type 联系记录 does not matter for that.
        ContactStore::addItem(b, "出生地", "", "联系记录");
        ContactStore::addItem(other, "籍贯", "", "补充资料");
        Frmrj* w = open();
        w->showContact(b);
        w->SSTab1->setCurrentIndex(0);
        w->Command8_Click();
        auto* add = Windows::find<Dlogaddrjxx>();
        QVERIFY(add->Command2->isEnabled());
        QCOMPARE(add->ListView1->topLevelItemCount(), 79);
        QList<int> green;
        for (int i = 0; i < 79; ++i) {
            if (add->ListView1->topLevelItem(i)->foreground(1).color() == QColor(0, 255, 0))
                green << i;
        }
        // Position 1 in the topic list is 出生地. A second green row would mean that the other
        // contact's items were counted.
        QCOMPARE(green, QList<int>{1});
        QCOMPARE(add->width(), twips(Dlogaddrjxx::NarrowWidth));
        add->Command2_Click();
        QCOMPARE(add->width(), twips(Dlogaddrjxx::WideWidth));
        QCOMPARE(add->Command2->text(), QStringLiteral("<<取消辅助"));
        // A click on a topic puts its name into the title box, which is then the title the save
        // below tries to use.
        add->topicClicked(1);
        QCOMPARE(add->Text1->text(), QStringLiteral("出生地"));
        add->Command2_Click();
        QCOMPARE(add->Command2->text(), QStringLiteral("辅助登记>>"));

        // A contact deleted while the dialog is open gets no item.
        ContactStore::deleteContact(b);
        add->Command1_Click();
        QCOMPARE(f->messages().last(), QStringLiteral("该联系人已经被删除！"));
        // The one item left is the one added at the start: deleting the contact keeps it, and the
        // refused save adds no other.
        QCOMPARE(ContactStore::items(b).size(), 1);
    }

    void addContactAndCategories()
    {
        contact("Z");
        Frmrj* w = open();
        w->Combo1->setCurrentIndex(0);
        w->Command4_Click();
        auto* kinds = Windows::find<Dlogaddgxlb>();
        QVERIFY(kinds);
        kinds->Command1_Click();
        QCOMPARE(f->messages().last(), QStringLiteral("请输入关系类别名称！"));
        kinds->Text1->setText(QStringLiteral("客户"));
        kinds->Command1_Click();
        // The same name again is allowed; both categories are stored and listed.
        kinds->Text1->setText(QStringLiteral("客户"));
        kinds->Command1_Click();
        QCOMPARE(column(kinds->ListView1, 1), (QStringList{"客户", "客户"}));
        QCOMPARE(kinds->Text1->text(), QString());
        // Two rows read 客户 at this point. Only the selected second one is renamed, so the rename
        // must go by the row and not by its name.
        kinds->ListView1->setCurrentItem(kinds->ListView1->topLevelItem(1));
        kinds->Text1->setText(QStringLiteral("供应商"));
        kinds->Command2_Click();
        QCOMPARE(column(kinds->ListView1, 1), (QStringList{"客户", "供应商"}));
        QCOMPARE(w->Combo1->count(), 1); // told only when the manager closes
        kinds->close();
        QTest::qWait(0);
        // The first entry plus the two categories; the page has read them after the manager
        // closed.
        QCOMPARE(w->Combo1->count(), 3);
        QCOMPARE(w->Combo3->itemText(2), QStringLiteral("供应商"));

        w->Command2_Click();
        auto* add = Windows::find<Dlogaddrj>();
        QVERIFY(add);
        QCOMPARE(add->Combo1->itemText(0), QStringLiteral("无类别"));
        QCOMPARE(add->Combo1->count(), 3);
        add->Text7->setText(QStringLiteral("   "));
        add->Command1_Click();
        QCOMPARE(f->messages().last(),
                 QStringLiteral("请输入关系名称，比如‘同事’‘Corvane贸易’等等，以便您日后查找！"));
        add->Text7->setText(QStringLiteral(" 同事 "));
        // The quote tests the storing of such names. The space at the end is kept in the name,
        // whereas the spaces around the title are cut off.
        add->Text2->setText(QStringLiteral("A'先生 "));
        add->Option2->setChecked(true);
        // Entry 0 stands for no category, so index 2 is the second category, at position 1 in
        // relationCategories().
        add->Combo1->setCurrentIndex(2);
        add->Command1_Click();
        QTest::qWait(0);
        QVERIFY(!Windows::find<Dlogaddrj>());
        // The new contact was inserted after Z but is listed before it, so the refill sorts by
        // name.
        QCOMPARE(column(w->ListView1, 1), (QStringList{"A'先生 ", "Z"}));
        QCOMPARE(w->Frame1->title(), QStringLiteral("我的人际关系：2位好友"));
        const Contact c = *ContactStore::loadContact(ids(w->ListView1).first());
        QCOMPARE(c.title, QStringLiteral("同事"));
        QCOMPARE(c.sex, 1);
        QCOMPARE(c.leibie, ContactStore::relationCategories().at(1).id);
    }

    // After 删除 nothing is highlighted and the box is empty; the keyboard's place stays at the deleted
    // row, so the next arrow key highlights the row it moves to and loads its name, and 修改 renames
    // that highlighted row.
    void keyAfterDeleteActsOnTheHighlightedRow_data()
    {
        QTest::addColumn<QString>("deleted");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("highlighted");
        QTest::newRow("middle, down") << "C" << int(Qt::Key_Down) << "D";
        QTest::newRow("first, down") << "A" << int(Qt::Key_Down) << "B";
        QTest::newRow("last, up") << "E" << int(Qt::Key_Up) << "D";
    }
    void keyAfterDeleteActsOnTheHighlightedRow()
    {
        QFETCH(QString, deleted);
        QFETCH(int, key);
        QFETCH(QString, highlighted);
        QStringList names{"A", "B", "C", "D", "E"};
        for (const QString& name : names)
            ContactStore::addCategory(name);
        // Created on the stack and not through Windows, so it is destroyed at the end of the test
        // without help from cleanup.
        Dlogaddgxlb kinds;
        kinds.show();
        ListInput::click(kinds.ListView1, deleted);
        QTest::mouseClick(kinds.Command3, Qt::LeftButton);
        QCOMPARE(ListInput::highlighted(kinds.ListView1), QStringList());
        QCOMPARE(kinds.Text1->text(), QString());
        ListInput::key(kinds.ListView1, key); // back in the list
        QCOMPARE(ListInput::highlighted(kinds.ListView1), QStringList{highlighted});
        QCOMPARE(kinds.Text1->text(), highlighted);
        kinds.Text1->setText(QStringLiteral("X"));
        QTest::mouseClick(kinds.Command2, Qt::LeftButton);
        // Builds the expected names in the same two steps. For "middle, down" C is removed and D
        // becomes X, which leaves A, B, X, E; a rename that hit another row would differ.
        names.removeOne(deleted);
        names.replace(names.indexOf(highlighted), QStringLiteral("X"));
        QStringList stored;
        for (const ContactStore::Named& c : ContactStore::relationCategories())
            stored << c.name;
        QCOMPARE(stored, names);
    }

    // The box is emptied after an add and a rename: 修改 with nothing typed renames nothing.
    void renameToNothingIsRefused()
    {
        ContactStore::addCategory(QStringLiteral("A"));
        Dlogaddgxlb kinds;
        kinds.show();
        kinds.Text1->setText(QStringLiteral("B"));
        QTest::mouseClick(kinds.Command1, Qt::LeftButton);
        QCOMPARE(kinds.Text1->text(), QString());
        // The box was emptied by the add just before, so this click asks for a rename to an empty
        // name.
        QTest::mouseClick(kinds.Command2, Qt::LeftButton);
        QCOMPARE(f->messages().last(), QStringLiteral("请输入关系类别名称！"));
        QStringList stored;
        for (const ContactStore::Named& c : ContactStore::relationCategories())
            stored << c.name;
        QCOMPARE(stored, (QStringList{"A", "B"}));
    }

    // A manager opened before the contacts page was loaded again refreshes the page shown now; a
    // category deleted meanwhile is not renamed.
    // The category lists read again (the manager closed) keep the held contact's category in its
    // box, so 修改 of another field leaves the category as stored.
    void categoryRefillKeepsTheHeldContactsCategory()
    {
        const qint64 kind = ContactStore::addCategory("客户");
        const qint64 id = contact("张三", kind);
        Frmrj* w = open();
        ListInput::click(w->ListView1, QStringLiteral("张三"));
        QCOMPARE(w->Combo3->currentText(), QStringLiteral("客户"));
        emit hub().contactsChanged();
        QCOMPARE(w->Combo3->currentText(), QStringLiteral("客户"));
        // 修改 saves the whole panel. Had the refill moved Combo3 back to its first entry, changing
        // the phone number would also have overwritten the category.
        w->Text3->setText(QStringLiteral("123"));
        QTest::mouseClick(w->Command11, Qt::LeftButton);
        QCOMPARE(Seed::column("renji", id, "tel").toString(), QStringLiteral("123"));
        QCOMPARE(Seed::column("renji", id, "leibie").toLongLong(), kind);
    }

    // Contacts saved elsewhere (another copy of the program on the file): the boxes the user left
    // alone show the stored contact, a typed box stays, and the highlight stays on the contact.
    void untouchedBoxesFollowAContactSavedElsewhere()
    {
        const qint64 family = ContactStore::addCategory("家人");
        const qint64 friends = ContactStore::addCategory("朋友");
        const qint64 id = contact("张三", family, {{"tel", "111"}, {"mob", "222"}});
        contact("李四");
        Frmrj* w = open();
        ListInput::click(w->ListView1, QStringLiteral("张三"));
        w->Text4->setText(QStringLiteral("999"));
        // Changes both phone columns in the table only. Text3 was left alone and follows to 333;
        // Text4 holds a typed 999 that must win over the stored 444.
        Db::exec(QStringLiteral("update renji set tel = '333', mob = '444' where id = ?"), {id});
        emit hub().contactsChanged();
        QCOMPARE(ReportRows::selectedId(w->ListView1), id);
        QCOMPARE(w->Text3->text(), QStringLiteral("333"));
        QCOMPARE(w->Text4->text(), QStringLiteral("999"));
        // Its category deleted, the box shows it as gone; the contact put in another one, the box follows.
        ContactStore::deleteCategory(family, QStringLiteral("家人"));
        emit hub().contactsChanged();
        // The category no longer exists in the table, yet its old name is still shown, with a
        // suffix that marks it as gone.
        QCOMPARE(w->Combo3->currentText(), QStringLiteral("家人（已不存在）"));
        Db::exec(QStringLiteral("update renji set leibie = ? where id = ?"), {friends, id});
        emit hub().contactsChanged();
        QCOMPARE(w->Combo3->currentText(), QStringLiteral("朋友"));
    }

    void managerRefreshesThePageShownNow()
    {
        Frmrj* w = open();
        w->Command4_Click();
        auto* kinds = Windows::find<Dlogaddgxlb>();
        // The manager was opened from this page object. From here on it must reach the page that
        // is showing, not the one destroyed here.
        delete w; // the page is unloaded and loaded again while the manager stays open
        w = open();
        kinds->Text1->setText(QStringLiteral("客户"));
        QTest::mouseClick(kinds->Command1, Qt::LeftButton);
        const ContactStore::Named first = ContactStore::relationCategories().first();
        // Removes the category without telling the manager, whose list still has a row for it to
        // select and rename.
        ContactStore::deleteCategory(first.id, first.name);
        kinds->ListView1->setCurrentItem(kinds->ListView1->topLevelItem(0));
        kinds->Text1->setText(QStringLiteral("供应商"));
        QTest::mouseClick(kinds->Command2, Qt::LeftButton);
        QCOMPARE(f->messages().last(), QStringLiteral("该关系类别已经不存在！"));
        // The refused rename also reads the list again, so the stale row disappears.
        QCOMPARE(kinds->ListView1->topLevelItemCount(), 0);
        kinds->Text1->setText(QStringLiteral("同学"));
        QTest::mouseClick(kinds->Command1, Qt::LeftButton);
        QCOMPARE(w->Combo1->count(), 1); // told when the manager closes
        kinds->close();
        QTest::qWait(0);
        // The first entry plus 同学, shown on the page opened second.
        QCOMPARE(w->Combo1->count(), 2);
        QCOMPARE(w->Combo3->itemText(1), QStringLiteral("同学"));
    }

    void exportCsv()
    {
        const qint64 kind = ContactStore::addCategory("客户");
        // The address holds a comma and double quotes, the characters that need special care in
        // CSV.
        contact("张三", kind, {{"\"add\"", "北京,东城 \"一号\""}, {"birthday", "1980-05-07"}, {"sex", 1}});
        contact("李四");
        Frmrj* w = open();
        w->RjList();
        // Given without an extension; the export adds .csv, as the message and the file name below
        // show.
        const QString path = f->file(QStringLiteral("out"));
        f->fileDialogs().paths = {path};
        w->Command12_Click();
        QCOMPARE(f->messages().last(), QStringLiteral("联系人已导出到：") + path + QStringLiteral(".csv"));
        QFile file(path + QStringLiteral(".csv"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        // Skips the three bytes of the UTF-8 byte order mark before the text is split into lines.
        const QStringList lines =
            QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 3);
        QVERIFY(lines[0].startsWith(QStringLiteral("好友姓名,关系名称,性别")));
        // The address is put in quotes and its own quotes are doubled. Sex 1 is written as 女 and 0
        // as 男, the category by name, and empty fields keep their commas so that the columns stay
        // aligned.
        QCOMPARE(lines[1], QStringLiteral("张三,朋友,女,,,\"北京,东城 \"\"一号\"\"\",,,,客户,1980-05-07,"));
        QCOMPARE(lines[2], QStringLiteral("李四,朋友,男,,,,,,,,,"));

        Db::exec(QStringLiteral("delete from renji"));
        w->RjList();
        w->Command12_Click();
        QCOMPARE(f->messages().last(), QStringLiteral("没有可导出的联系人！"));
    }

    // "out1" typed beside an existing "out1.csv": the dialog itself asks about "out1.csv" first.
    void exportAsksBeforeReplacingTheFinalName_data()
    {
        QTest::addColumn<bool>("replace");
        QTest::newRow("keep it") << false;
        QTest::newRow("replace it") << true;
    }
    void exportAsksBeforeReplacingTheFinalName()
    {
        QFETCH(bool, replace);
        contact("张三");
        Frmrj* w = open();
        w->RjList();
        const QString path = f->file(QStringLiteral("out1.csv"));
        writeBytes(path, "old");
        // Takes out the fixture's prepared answers, so that a real QFileDialog appears for the
        // driver to operate.
        FileDialogs::install(nullptr);
        FileDialogDriver driver(
            [&](QFileDialog* d) {
                FileDialogDriver::typeAndAccept(d, f->file(QStringLiteral("out1")));
                // After "No" the file dialog stays open. Without this reject the export would go
                // on waiting for it.
                if (d->isVisible())
                    d->reject();
            },
            replace ? QMessageBox::Yes : QMessageBox::No);
        w->Command12_Click();
        QCOMPARE(driver.questions.size(), 1);
        // The question has to name the file with its extension, although only "out1" was typed.
        QVERIFY2(driver.questions.first().contains(QStringLiteral("out1.csv")),
                 qPrintable(driver.questions.first()));
        if (replace) {
            QVERIFY(bytesOf(path).contains("张三"));
            QCOMPARE(f->messages().texts(), QStringList{QStringLiteral("联系人已导出到：") + path});
        } else {
            QCOMPARE(bytesOf(path), QByteArray("old"));
            // Keeping the old file amounts to cancelling, so neither success nor failure is
            // reported.
            QVERIFY(f->messages().texts().isEmpty());
        }
    }

    // The disk fills up halfway: the old file stays whole and no success is claimed.
    void failedExportKeepsTheOldFile()
    {
        contact("张三");
        Frmrj* w = open();
        w->RjList();
        const QString path = f->file(QStringLiteral("out.csv"));
        writeBytes(path, "the old export, longer than the room left\r\n");
        f->fileDialogs().paths = {path};
        {
            // The header line alone is longer than 16 bytes, so the write cannot finish. The inner
            // scope lifts the limit again before the checks run.
            const FileSizeLimit full(16);
            w->Command12_Click();
        }
        QCOMPARE(bytesOf(path), QByteArray("the old export, longer than the room left\r\n"));
        QCOMPARE(f->messages().shown.size(), 1);
        QVERIFY(f->messages().last().startsWith(QStringLiteral("无法写入文件：") + path));
        // No partly written file whose name begins with "out" may remain beside the old one.
        QCOMPARE(QDir(f->folder()).entryList({QStringLiteral("out*")}), QStringList{"out.csv"});
    }

    void helpLink()
    {
        Frmrj* w = open();
        w->Label13_Click();
        QCOMPARE(f->desktop().opened.size(), 1);
        // Only the page part of the address is compared, so the test does not depend on the host.
        QVERIFY(f->desktop().opened.first().toString().contains(QStringLiteral("shuoming/10.asp")));
    }
};

QUORVEL_TEST(TestFrmrj)
#include "tst_frmrj.moc"
