/*
 * Puts editing windows in conflict with a second program that changes or deletes their rows, and
 * checks the message shown, the database and the widgets. One data-driven test runs the same
 * conflict over a table of windows, each entry giving a function that seeds a row and one that
 * opens the window. The other two tests cover account categories and a self-test item deleted
 * elsewhere. In each, the order matters: seed, open, select the row, let OtherProgram alter the
 * database, then save from the window.
 */
#include "ShellHarness.h"
#include "support/ListInput.h"
#include "support/OtherProgram.h"
#include "support/Seed.h"
#include "support/TestRegistry.h"

#include "finance/Frmcw.h"
#include "finance/PostingStore.h"
#include "journal/FrmAddCeshi.h"
#include "platform/Db.h"
#include "today/DlogGeYan.h"
#include "today/FrmAddXiangdao.h"
#include "today/GuideContentStore.h"
#include "ui/ReportRows.h"
#include "ui/Windows.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <memory>

// A save writes what the user changed: a field typed in that the other program changed since it was
// shown is not written over, the save says so and the box shows the stored value; typed again, it saves.
namespace {

// Plain pointers into a window that is already shown. Nothing here deletes them, so they are good
// only while that window lives.
struct Editor
{
    QTreeWidget* list = nullptr;
    QLineEdit* title = nullptr; // the box typed in
    QAbstractButton* modify = nullptr;
};

// One case of the conflict test. `seed` returns the new row's id, which later finds the row both
// in the list and in `table`, so it has to run before `open`.
struct Window
{
    const char* name;
    const char* table;
    const char* column; // what `title` shows
    const char* what;   // how the message names the record
    std::function<qint64()> seed;
    std::function<Editor()> open;
};

const QList<Window>& windows()
{
    // Built on the first call and kept, so references into it stay valid. Building it only stores
    // the lambdas; no row is added and no window opened until a test calls them.
    static const QList<Window> all = {
        {"首页内容管理", "xiangdao", "title", "条目",
         [] {
             return Seed::row("xiangdao",
                              {{"title", "g1"}, {"content", "c1"}, {"ltype", "教程"}, {"paixu", 1}});
         },
         [] {
             auto* w = Windows::get<FrmAddXiangdao>();
             w->show();
             return Editor{w->ListView1, w->Text1, w->Command2};
         }},
        {"格言编辑", "xiangdao", "title", "条目",
         [] { return GuideContentStore::addAsTyped(GuideKind::Motto, "m1", "c1", 1); },
         [] {
             auto* w = new DlogGeYan;
             w->show();
             // The seed adds a Motto row, so the test relies on page 0 being the one that lists
             // mottos.
             const DlogGeYan::Page& p = w->pages[0];
             return Editor{p.list, p.title, p.modify};
         }},
        {"自测题目", "ceping", "title", "条目",
         [] {
             return Seed::row("ceping", {{"title", "q1"}, {"ltype", "自定"}, {"content", "c1"}});
         },
         [] {
             auto* w = Windows::get<FrmAddCeshi>();
             w->show();
             return Editor{w->ListView1, w->Text1, w->Command2};
         }},
        {"帐户管理", "zhanghao", "zhname", "帐户",
         [] {
             qint64 id = 0;
             // The new id comes back through the pointer, not as the return value.
             PostingStore::addAccount(Account{0, "a1", {}, 100, QDate(2026, 12, 1), "62", "n"}, &id);
             return id;
         },
         [] {
             auto* w = Windows::get<Frmcw>();
             w->show();
             w->SSTab1->setCurrentIndex(Frmcw::AccountTab);
             return Editor{w->ListView1, w->Text1, w->Command2};
         }},
    };
    return all;
}

} // namespace

class TestSavedChanges : public QObject
{
    Q_OBJECT
    std::unique_ptr<ShellHarness> h;

    // Reads the database directly, so a check does not depend on what the window shows. Table and
    // column names cannot be bound as SQL parameters and are put into the text; the id is bound.
    QString stored(const Window& w, qint64 id) const
    {
        return Db::scalar(QStringLiteral("select %1 from %2 where id = ?").arg(w.column, w.table), {id})
            .toString();
    }

private slots:
    // Qt Test runs init and cleanup around each data row as well, so every window in the table
    // starts with a new harness.
    void init() { h = std::make_unique<ShellHarness>(); }
    void cleanup() { h.reset(); }

    void typedOverAChangeElsewhere_data()
    {
        // The column carries an index into windows(), which spares registering Window as a
        // metatype for QFETCH.
        QTest::addColumn<int>("window");
        for (int i = 0; i < windows().size(); ++i)
            QTest::newRow(windows()[i].name) << i;
    }
    void typedOverAChangeElsewhere()
    {
        QFETCH(int, window);
        const Window& w = windows()[window];
        const qint64 id = w.seed();
        const Editor e = w.open();
        // Selected before the update below, so the window holds the old value, such as "g1", while
        // the database already has "另".
        ListInput::click(e.list, ReportRows::rowOf(e.list, id));
        OtherProgram other(h->fixture.file(QStringLiteral("mylive.jxq")));
        QCOMPARE(other.exec(QStringLiteral("update %1 set %2 = ? where id = ?").arg(w.table, w.column),
                            {QStringLiteral("另"), id}),
                 QString());

        e.title->setText(QStringLiteral("我的"));
        // QLineEdit::setText clears the modified flag, so it is set afterwards to make the text
        // count as typed by the user. Swapping the two lines would lose the mark.
        e.title->setModified(true);
        // Emptied so that last() can only find a message from the click below.
        h->fixture.messages().clear();
        QTest::mouseClick(e.modify, Qt::LeftButton);
        QCOMPARE(h->fixture.messages().last(),
                 QStringLiteral("该%1在显示之后已经被修改，这次修改没有保存，请核对后再修改！")
                     .arg(QString::fromUtf8(w.what)));
        QCOMPARE(stored(w, id), QStringLiteral("另"));
        QCOMPARE(e.title->text(), QStringLiteral("另")); // the box shows what is stored now
        QCOMPARE(ReportRows::selectedId(e.list), id);    // still held, and its row says the same
        QCOMPARE(ReportRows::rowOf(e.list, id)->text(1), QStringLiteral("另"));

        // The box was just brought up to the stored "另", so the same text typed again no longer
        // meets an unseen change and is written.
        e.title->setText(QStringLiteral("我的"));
        e.title->setModified(true);
        h->fixture.messages().clear();
        QTest::mouseClick(e.modify, Qt::LeftButton);
        QCOMPARE(stored(w, id), QStringLiteral("我的"));
        QVERIFY(!h->fixture.messages().last().contains(QStringLiteral("没有保存")));
    }

    // A category the other program deleted is refused for a new account and for a changed one,
    // checked as the account is written; an account keeps its own gone category when left alone.
    void accountCategoryDeletedElsewhere()
    {
        // Each name is deleted once below: 储蓄卡 before a change, 活期 before an addition, and 信用卡,
        // the account's own, last.
        for (const char* name : {"储蓄卡", "信用卡", "活期"})
            Seed::row("zhanghaotype", {{"typename", name}});
        qint64 id = 0;
        PostingStore::addAccount(Account{0, "a1", "信用卡", 100, QDate(2026, 12, 1), "62", "n"}, &id);
        auto* w = Windows::get<Frmcw>();
        w->show();
        w->SSTab1->setCurrentIndex(Frmcw::AccountTab);
        OtherProgram other(h->fixture.file(QStringLiteral("mylive.jxq")));
        const auto refused = [](const QString& name) {
            return QStringLiteral("帐户类别“%1”已经不存在，请另选类别！").arg(name);
        };
        // Picks the category while it still exists and deletes it afterwards, leaving the combo
        // box on a name the table no longer has.
        const auto chooseThenGone = [&](const QString& name) {
            ListInput::click(w->ListView1, ReportRows::rowOf(w->ListView1, id));
            w->Combo1->setCurrentText(name);
            QCOMPARE(other.exec(QStringLiteral("delete from zhanghaotype where typename = ?"), {name}),
                     QString());
        };

        chooseThenGone(QStringLiteral("储蓄卡"));
        QTest::mouseClick(w->Command2, Qt::LeftButton); // 修改
        QCOMPARE(h->fixture.messages().last(), refused(QStringLiteral("储蓄卡")));
        // The refused change left the stored category alone.
        QCOMPARE(Seed::column("zhanghao", id, "leixing").toString(), QStringLiteral("信用卡"));

        chooseThenGone(QStringLiteral("活期"));
        w->Text1->setText(QStringLiteral("a2"));
        QTest::mouseClick(w->Command3, Qt::LeftButton); // 新增
        QCOMPARE(h->fixture.messages().last(), refused(QStringLiteral("活期")));
        // Still only the account added at the start, so "a2" was not inserted.
        QCOMPARE(Db::scalar(QStringLiteral("select count(*) from zhanghao")).toInt(), 1);

        // Its own category gone, left alone: the note saves, the category stays.
        QCOMPARE(other.exec(QStringLiteral("delete from zhanghaotype where typename = ?"), {"信用卡"}),
                 QString());
        // The combo box was last set to 活期. The row is selected again before the note is typed,
        // and the save must leave 信用卡 stored.
        ListInput::click(w->ListView1, ReportRows::rowOf(w->ListView1, id));
        w->RichTextBox3->setPlainText(QStringLiteral("新备注"));
        QTest::mouseClick(w->Command2, Qt::LeftButton);
        QCOMPARE(h->fixture.messages().last(), QStringLiteral("修改成功！"));
        QCOMPARE(Seed::column("zhanghao", id, "beizhu").toString(), QStringLiteral("新备注"));
        QCOMPARE(Seed::column("zhanghao", id, "leixing").toString(), QStringLiteral("信用卡"));
    }

    // 修改 of an item deleted elsewhere says so, writes nothing, and the item leaves the list.
    void selfTestItemGone()
    {
        const qint64 id = Seed::row("ceping", {{"title", "q1"}, {"ltype", "自定"}});
        auto* w = Windows::get<FrmAddCeshi>();
        w->show();
        ListInput::click(w->ListView1, ReportRows::rowOf(w->ListView1, id));
        OtherProgram other(h->fixture.file(QStringLiteral("mylive.jxq")));
        QCOMPARE(other.exec(QStringLiteral("delete from ceping where id = ?"), {id}), QString());
        w->Text1->setText(QStringLiteral("我的"));
        QTest::mouseClick(w->Command2, Qt::LeftButton);
        QCOMPARE(h->fixture.messages().last(), QStringLiteral("该条目已经不存在！"));
        // An invalid value means no row came back, so the save did not insert the item again.
        QVERIFY(!Db::scalar(QStringLiteral("select 1 from ceping where id = ?"), {id}).isValid());
        // rowOf gives null when no row of the list carries the id.
        QVERIFY(!ReportRows::rowOf(w->ListView1, id));
    }
};

// The moc include that follows is needed because a Q_OBJECT class is declared in a source file;
// without it the class would lack its meta-object code.
QUORVEL_TEST(TestSavedChanges)
#include "tst_savedchanges.moc"
