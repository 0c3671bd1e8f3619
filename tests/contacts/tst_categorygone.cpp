// 人际关系's category box holds a category by its id, as names may repeat: a category deleted by the
// other program shows as gone, even when another of its name is listed or added, and 修改 then says so
// and writes nothing; a category renamed elsewhere is still the contact's.

#include "support/Fixture.h"
#include "support/ListInput.h"
#include "support/OtherProgram.h"
#include "support/Seed.h"
#include "support/TestRegistry.h"

#include "contacts/ContactStore.h"
#include "contacts/Frmrj.h"
#include "platform/Db.h"
#include "ui/Controls.h"
#include "ui/OtherWrites.h"
#include "ui/ReportRows.h"
#include "ui/Windows.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

// Each test starts with two categories named 朋友 and 同事 added between them, so only the id can tell
// the held category from its namesake. Changes come in through a second writer on the same file,
// and OtherWrites::check brings them to the open window.
class TestCategoryGone : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;
    qint64 firstFriends = 0, work = 0, secondFriends = 0;

    OtherProgram other() const { return OtherProgram(f->file(QStringLiteral("mylive.jxq"))); }

    // Reads the row from the database and not from the window, so that a refused save is seen to
    // have written nothing. With no such contact the map stays empty, and the comparisons would
    // then see an empty number and 0.
    QVariantMap stored(qint64 id) const
    {
        QSqlQuery q = Db::exec(QStringLiteral("select leibie, tel from renji where id = ?"), {id});
        QVariantMap row;
        if (Db::next(q))
            row = {{"leibie", q.value(0).toLongLong()}, {"tel", q.value(1).toString()}};
        return row;
    }

private slots:
    void init()
    {
        f = std::make_unique<Fixture>();
        Db::exec(QStringLiteral("delete from renji"));
        Db::exec(QStringLiteral("delete from gxlb"));
        OtherWrites::check(); // where the file stands before the test
        // The order matters: the second 朋友 is added after 同事, and the test rows that start on 同事
        // reach it with the Down key.
        firstFriends = ContactStore::addCategory(QStringLiteral("朋友"));
        work = ContactStore::addCategory(QStringLiteral("同事"));
        secondFriends = ContactStore::addCategory(QStringLiteral("朋友"));
    }
    void cleanup()
    {
        // The windows go before the fixture, whose database file they work on.
        Windows::closeAll();
        f.reset();
    }

    // The contact held is of `held`; the user may pick the second 朋友 and types a phone number; the
    // other program changes the categories; 修改.
    void saveFollowsTheCategoryId_data()
    {
        QTest::addColumn<QString>("held");
        QTest::addColumn<bool>("pick");
        // Read by its words: how it starts says which category is deleted, a closing add inserts a
        // new 朋友, and rename stands alone.
        QTest::addColumn<QString>("elsewhere");
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("saved");
        // Only the phone number is typed here, yet the save is refused because the category held
        // is gone.
        QTest::newRow("held, deleted") << "second" << false << "delete"
                                       << "朋友（已不存在）" << false;
        QTest::newRow("held, deleted, one of its name added") << "second" << false << "delete add"
                                                              << "朋友（已不存在）" << false;
        QTest::newRow("picked, deleted") << "work" << true << "delete"
                                         << "朋友（已不存在）" << false;
        QTest::newRow("picked, deleted, one of its name added") << "work" << true << "delete add"
                                                                << "朋友（已不存在）" << false;
        QTest::newRow("held, renamed") << "second" << false << "rename"
                                       << "好友" << true;
        // The namesake goes, the held id stays: the box must show the plain name and the save must
        // pass.
        QTest::newRow("held, the other 朋友 deleted") << "second" << false << "delete first"
                                                      << "朋友" << true;
    }
    void saveFollowsTheCategoryId()
    {
        QFETCH(QString, held);
        QFETCH(bool, pick);
        QFETCH(QString, elsewhere);
        QFETCH(QString, box);
        QFETCH(bool, saved);
        const qint64 category = held == "work" ? work : secondFriends;
        const qint64 id = Seed::row(
            "renji", {{"name", "张三"}, {"title", "同学"}, {"leibie", category}, {"tel", "110"}, {"sex", 0}});
        auto* w = Windows::get<Frmrj>();
        w->show();
        ListInput::click(w->ListView1, QStringLiteral("张三"));
        QCOMPARE(w->shownContact(), id);
        if (pick) { // the second 朋友, by the keyboard
            w->Combo3->setFocus();
            // The loop ends only at the wanted id, so that entry must lie below the one shown; the
            // name would not do, as both 朋友 read alike.
            while (w->Combo3->currentData().toLongLong() != secondFriends)
                QTest::keyClick(w->Combo3, Qt::Key_Down);
        }
        // Held or picked, the box now stands on the second 朋友.
        QCOMPARE(w->Combo3->currentData().toLongLong(), secondFriends);
        w->Text3->setText(QStringLiteral("120"));

        // The longer word is tested first, because "delete first" also starts with "delete". With
        // "delete add" the second branch removes secondFriends and the insert below follows.
        if (elsewhere.startsWith("delete first"))
            QCOMPARE(other().exec(QStringLiteral("delete from gxlb where id = ?"), {firstFriends}),
                     QString());
        else if (elsewhere.startsWith("delete"))
            QCOMPARE(other().exec(QStringLiteral("delete from gxlb where id = ?"), {secondFriends}),
                     QString());
        if (elsewhere.endsWith("add"))
            QCOMPARE(other().exec(QStringLiteral("insert into gxlb (gxlb) values ('朋友')")), QString());
        if (elsewhere == "rename")
            QCOMPARE(
                other().exec(QStringLiteral("update gxlb set gxlb = '好友' where id = ?"), {secondFriends}),
                QString());
        // The check must report the other program's write; the box is compared straight after it,
        // with no wait, so the window has to be refreshed within this call.
        QVERIFY(OtherWrites::check());
        QCOMPARE(w->Combo3->currentText(), box);
        QCOMPARE(Ui::showsGone(w->Combo3), !saved);

        QTest::mouseClick(w->Command11, Qt::LeftButton);
        QCOMPARE(f->messages().texts(), saved ? QStringList() : QStringList{"该关系类别已经不存在！"});
        const QVariantMap row = stored(id);
        // A refusal covers the whole contact: for "picked, deleted" the number stays 110 and the
        // category stays 同事, though both were changed in the window.
        QCOMPARE(row["tel"].toString(), saved ? QStringLiteral("120") : QStringLiteral("110"));
        QCOMPARE(row["leibie"].toLongLong(), saved ? secondFriends : category);
    }

    // The contact held is of the second 朋友, which the other program deletes, adding a new 朋友; the
    // user clicks another contact and back, or picks the new 朋友; types a phone number; 修改资料.
    void goneCategoryStaysMarked_data()
    {
        QTest::addColumn<QString>("then");
        QTest::addColumn<bool>("saved");
        QTest::newRow("another contact and back") << "away" << false;
        QTest::newRow("the new 朋友 picked") << "pick" << true;
        QTest::newRow("another contact and back, the new 朋友 picked") << "away pick" << true;
    }
    void goneCategoryStaysMarked()
    {
        QFETCH(QString, then);
        QFETCH(bool, saved);
        const qint64 id = Seed::row(
            "renji",
            {{"name", "张三"}, {"title", "同学"}, {"leibie", secondFriends}, {"tel", "110"}, {"sex", 0}});
        Seed::row("renji", {{"name", "李四"}, {"leibie", work}, {"sex", 0}});
        auto* w = Windows::get<Frmrj>();
        w->show();
        ListInput::click(w->ListView1, QStringLiteral("张三"));
        QCOMPARE(other().exec(QStringLiteral("delete from gxlb where id = ?"), {secondFriends}), QString());
        QCOMPARE(other().exec(QStringLiteral("insert into gxlb (gxlb) values ('朋友')")), QString());
        QVERIFY(OtherWrites::check());
        // Nothing is added after the insert, so the highest id is taken as that of the new 朋友.
        const qint64 added = Db::integer(Db::scalar(QStringLiteral("select max(id) from gxlb")));
        QCOMPARE(w->Combo3->currentText(), QStringLiteral("朋友（已不存在）"));
        // Looked up by contains, so that "away pick" runs both blocks, leaving first and picking
        // after.
        if (then.contains("away")) {
            ListInput::click(w->ListView1, QStringLiteral("李四"));
            QCOMPARE(w->Combo3->currentData().toLongLong(), work);
            // The box showed 同事 in between, so the gone mark must be made again from the category
            // id stored with 张三.
            ListInput::click(w->ListView1, QStringLiteral("张三"));
            QCOMPARE(w->shownContact(), id);
            QCOMPARE(w->Combo3->currentText(), QStringLiteral("朋友（已不存在）"));
            QVERIFY(Ui::showsGone(w->Combo3));
        }
        if (then.contains("pick")) {
            w->Combo3->setFocus();
            // The keys go up, so the new 朋友 must stand above the gone entry; the loop ends only at
            // its id.
            while (w->Combo3->currentData().toLongLong() != added)
                QTest::keyClick(w->Combo3, Qt::Key_Up);
            QCOMPARE(w->Combo3->currentText(), QStringLiteral("朋友"));
        }
        w->Text3->setText(QStringLiteral("120"));
        QTest::mouseClick(w->Command11, Qt::LeftButton);
        QCOMPARE(f->messages().texts(), saved ? QStringList() : QStringList{"该关系类别已经不存在！"});
        const QVariantMap row = stored(id);
        QCOMPARE(row["tel"].toString(), saved ? QStringLiteral("120") : QStringLiteral("110"));
        // Refused, the contact keeps the id of the deleted category; saved, it takes the id of the
        // new 朋友 and not the old one of the same name.
        QCOMPARE(row["leibie"].toLongLong(), saved ? added : secondFriends);
    }
};

QUORVEL_TEST(TestCategoryGone)
#include "tst_categorygone.moc"
