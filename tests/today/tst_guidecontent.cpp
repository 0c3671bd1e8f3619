/*
 * Checks the numbering rules of GuideContentStore and the FrmAddXiangdao window that edits the
 * same entries. Each test starts from nine seeded rows in xiangdao, acts through the store or the
 * window's boxes and buttons, then reads the table back as "title:number" strings, so one
 * comparison covers both order and shifts. Window tests also compare the message texts the fixture
 * has collected, which pile up over the whole test.
 */
#include "support/Fixture.h"
#include "support/ListInput.h"
#include "support/Seed.h"
#include "support/TestRegistry.h"

#include "today/FrmAddXiangdao.h"
#include "today/GuideContentStore.h"
#include "ui/Windows.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeWidget>

namespace {

// In the window's list this kind sorts before Tutorial, so the seeded maxims fill rows 0 to 5 and
// m2 is found at row 1.
const QString Maxim = QStringLiteral("Merrowind");
const QString Tutorial = QStringLiteral("教程");

// Entries "<kind letter><n>" numbered 1..6 of the maxims and 1..3 of the tutorials.
void seedEntries()
{
    // Clears the delivered entries first, so that the expected lists and the count of nine hold
    // exactly.
    Db::exec(QStringLiteral("delete from xiangdao"));
    for (int n = 1; n <= 6; ++n)
        Seed::row(QStringLiteral("xiangdao"),
                  {{"title", QStringLiteral("m%1").arg(n)}, {"ltype", Maxim}, {"paixu", n}});
    for (int n = 1; n <= 3; ++n)
        Seed::row(QStringLiteral("xiangdao"),
                  {{"title", QStringLiteral("t%1").arg(n)}, {"ltype", Tutorial}, {"paixu", n}});
}

// "title:number" of every entry of a kind, in number order.
QStringList numbers(const QString& kind)
{
    // Numbers can repeat within a kind, so the id breaks ties and keeps the expected lists stable.
    QSqlQuery q = Db::exec(
        QStringLiteral("select title, paixu from xiangdao where ltype=? order by paixu, id"), {kind});
    QStringList out;
    while (q.next())
        out << QStringLiteral("%1:%2").arg(Db::text(q.value(0))).arg(Db::integer(q.value(1)));
    return out;
}

qint64 idOf(const QString& title)
{
    // Gives 0 when no entry has the title, which lets a test use it as an existence check. Titles
    // must be unique for the result to mean one row.
    return Db::integer(Db::scalar(QStringLiteral("select id from xiangdao where title=?"), {title}));
}

} // namespace

class TestGuideContent : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;

private slots:
    void init()
    {
        f = std::make_unique<Fixture>();
        seedEntries();
    }
    void cleanup()
    {
        // Windows are closed while the fixture still exists, and none stays open into the next
        // test.
        Windows::closeAll();
        f.reset();
    }

    // Adding at a number makes room in every kind.
    void addMakesRoomEverywhere()
    {
        GuideEntry e;
        e.title = QStringLiteral("new");
        e.ltype = Tutorial;
        e.paixu = 2;
        GuideContentStore::addEntry(e);
        QCOMPARE(numbers(Tutorial), (QStringList{"t1:1", "new:2", "t2:3", "t3:4"}));
        // The new entry is a tutorial, yet maxims from number 2 up also move by one: m2 goes to 3
        // and m6 to 7, while m1 stays.
        QCOMPARE(numbers(Maxim), (QStringList{"m1:1", "m2:3", "m3:4", "m4:5", "m5:6", "m6:7"}));
    }

    void moves_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("to");
        QTest::addColumn<QStringList>("maxims");
        QTest::addColumn<QStringList>("tutorials");
        const QStringList tutorials{"t1:1", "t2:2", "t3:3"};
        // Moving down the list closes the old place: m4, m5 and m6 each drop by one, and m3 takes
        // 6.
        QTest::newRow("3 to 6") << "m3" << Maxim << 6
                                << QStringList{"m1:1", "m2:2", "m4:3", "m5:4", "m6:5", "m3:6"} << tutorials;
        // Moving up pushes m3, m4 and m5 one further. Tutorial t3 also has number 3 but stays, so
        // unlike an add, a move shifts one kind only.
        QTest::newRow("6 to 3") << "m6" << Maxim << 3
                                << QStringList{"m1:1", "m2:2", "m6:3", "m3:4", "m4:5", "m5:6"} << tutorials;
        QTest::newRow("own number moves nothing")
            << "m4" << Maxim << 4 << QStringList{"m1:1", "m2:2", "m3:3", "m4:4", "m5:5", "m6:6"} << tutorials;
        // Going from 3 to 1 raises numbers 1 and 2 of the new kind, so t1 becomes 2 and t2 becomes
        // 3. t3 is not reached and shares 3 with t2, and the maxims keep a gap where m3 was.
        QTest::newRow("new kind shifts around the old number")
            << "m3" << Tutorial << 1 << QStringList{"m1:1", "m2:2", "m4:4", "m5:5", "m6:6"}
            << QStringList{"m3:1", "t1:2", "t2:3", "t3:3"};
    }
    void moves()
    {
        QFETCH(QString, title);
        QFETCH(QString, kind);
        QFETCH(int, to);
        QFETCH(QStringList, maxims);
        QFETCH(QStringList, tutorials);
        auto e = GuideContentStore::entry(idOf(title));
        // Copied before the edits, because updateEntry takes both the entry as it was read and the
        // entry as wanted.
        const GuideEntry shown = *e;
        e->ltype = kind;
        e->paixu = to;
        QCOMPARE(GuideContentStore::updateEntry(e->id, shown, *e), RecordEdits::Result::Done);
        QCOMPARE(numbers(Maxim), maxims);
        QCOMPARE(numbers(Tutorial), tutorials);
    }

    // The motto dialog's writes: numbers as typed, texts as typed, kind and done flag kept.
    void guideRowsKeepQuotesAndOrder()
    {
        Db::change(QStringLiteral("delete from xiangdao"));
        const qint64 b = GuideContentStore::addAsTyped(GuideKind::Motto, "it's", "say \"hi\" ", 5);
        GuideContentStore::addAsTyped(GuideKind::Motto, "first", "x", 1);
        // Number 0 would sort this ahead of both mottos if the kind were not filtered, and the
        // size check below would see three rows.
        GuideContentStore::addAsTyped(GuideKind::Challenge, "challenge", "y", 0);
        QList<GuideEntry> rows = GuideContentStore::entries(GuideKind::Motto);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0).title, QStringLiteral("first"));
        QCOMPARE(rows.at(1).title, QStringLiteral("it's"));
        QCOMPARE(rows.at(1).content, QStringLiteral("say \"hi\" "));

        const GuideEntry challenge = GuideContentStore::entries(GuideKind::Challenge).at(0);
        GuideContentStore::setChallengeDone(challenge.id, true);
        // This copy was read before the flag was set, so its own done value is out of date; the
        // update must leave the stored flag alone instead of writing this one.
        GuideEntry typed = challenge;
        typed.title = "c2";
        typed.content = "z";
        typed.paixu = 3;
        QCOMPARE(GuideContentStore::updateAsTyped(challenge.id, challenge, typed), RecordEdits::Result::Done);
        QVERIFY(GuideContentStore::entries(GuideKind::Challenge).at(0).done); // a change keeps the flag
        GuideContentStore::reopenChallenges();
        QVERIFY(!GuideContentStore::entries(GuideKind::Challenge).at(0).done);

        GuideContentStore::deleteEntry(b);
        // Updating a deleted id reports Gone and must not bring the row back, so one motto
        // remains.
        QCOMPARE(GuideContentStore::updateAsTyped(b, typed, challenge), RecordEdits::Result::Gone);
        QCOMPARE(GuideContentStore::entries(GuideKind::Motto).size(), 1);
    }

    // The entry in the boxes stays highlighted after 修改, so the next 修改 writes it again; with the
    // highlight taken away, 修改 says why it writes nothing.
    void modifyKeepsTheEntryHighlighted_data()
    {
        QTest::addColumn<bool>("deselect");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("modified twice") << false << "m2b" << QStringList();
        QTest::newRow("highlight taken away") << true << "m2a" << QStringList{"请选择要修改的条目！"};
    }
    void modifyKeepsTheEntryHighlighted()
    {
        QFETCH(bool, deselect);
        auto* w = Windows::get<FrmAddXiangdao>();
        w->show();
        ListInput::click(w->ListView1, QStringLiteral("m2"));
        w->Text1->setText(QStringLiteral("m2a"));
        w->Text2->setText(QStringLiteral("4"));
        QTest::mouseClick(w->Command2, Qt::LeftButton);
        QCOMPARE(ListInput::highlighted(w->ListView1), QStringList{"m2a"});
        // Ctrl+click on the highlighted row takes the highlight off, while the boxes keep the text
        // of m2a.
        if (deselect)
            ListInput::click(w->ListView1, ListInput::row(w->ListView1, "m2a"), Qt::ControlModifier);
        w->Text1->setText(QStringLiteral("m2b"));
        QTest::mouseClick(w->Command2, Qt::LeftButton);
        QFETCH(QString, stored);
        // The first change moved m2 from 2 to 4, pulling m3 and m4 down. The second keeps number
        // 4, so only the title can differ: m2b if it was written, m2a if it was refused.
        QCOMPARE(numbers(Maxim), (QStringList{"m1:1", "m3:2", "m4:3", stored + ":4", "m5:5", "m6:6"}));
        QFETCH(QStringList, messages);
        QCOMPARE(f->messages().texts(), messages);
    }

    void editorWindow()
    {
        auto* w = Windows::get<FrmAddXiangdao>();
        QCOMPARE(w->Combo1->currentText(), Tutorial);
        QCOMPARE(w->Text2->text(), QStringLiteral("0"));
        QCOMPARE(w->ListView1->topLevelItemCount(), 9);
        QCOMPARE(w->ListView1->topLevelItem(0)->text(1), QStringLiteral("m1")); // kinds by name, then number

        // Nothing selected: modify says so, delete does nothing.
        w->Text1->setText(QStringLiteral("x"));
        w->Command2_Click();
        w->Command3_Click();
        QCOMPARE(Db::scalar(QStringLiteral("select count(*) from xiangdao")).toInt(), 9);

        // Not a whole number, so the add is refused with a message. The list compared next also
        // holds the earlier message from modify, and its length of two shows that delete without a
        // selection stayed silent.
        w->Text2->setText(QStringLiteral("2.5"));
        w->Command1_Click();
        QCOMPARE(f->messages().texts(), (QStringList{"请选择要修改的条目！", "排序只能填写整数！"}));

        // Adding trims title, number and URL, while the quote in the content must be stored as it
        // is. Afterwards the title box is emptied but the number box keeps its text, spaces
        // included.
        w->Text1->setText(QStringLiteral(" 新教程 "));
        w->RichTextBox1->setPlainText(QStringLiteral("内容'"));
        w->Text2->setText(QStringLiteral(" 9 "));
        w->Text3->setText(QStringLiteral(" http://x "));
        w->Command1_Click();
        const auto added = GuideContentStore::entry(idOf(QStringLiteral("新教程")));
        QVERIFY(added);
        QCOMPARE(added->paixu, 9);
        QCOMPARE(added->content, QStringLiteral("内容'"));
        QCOMPARE(added->imageurl, QStringLiteral("http://x"));
        QCOMPARE(w->Text1->text(), QString());
        QCOMPARE(w->Text2->text(), QStringLiteral(" 9 "));

        // Click loads, modify moves and keeps the URL as typed, delete removes the row.
        QTreeWidgetItem* m2 = w->ListView1->topLevelItem(1);
        // Setting the current item is not a click, so the handler that fills the boxes is called
        // by hand.
        w->ListView1->setCurrentItem(m2);
        w->ListView1_Click();
        QCOMPARE(w->Text1->text(), QStringLiteral("m2"));
        QCOMPARE(w->Combo1->currentText(), Maxim);
        w->Text2->setText(QStringLiteral("5"));
        w->Text3->setText(QStringLiteral(" u "));
        w->Command2_Click();
        // From 2 to 5, m3, m4 and m5 each drop by one and m6 is untouched.
        QCOMPARE(numbers(Maxim), (QStringList{"m1:1", "m3:2", "m4:3", "m5:4", "m2:5", "m6:6"}));
        QCOMPARE(GuideContentStore::entry(idOf(QStringLiteral("m2")))->imageurl, QStringLiteral(" u "));
        w->ListView1->setCurrentItem(w->ListView1->topLevelItem(0));
        w->Command3_Click();
        // Ten rows after the add, nine again once m1 is deleted.
        QCOMPARE(w->ListView1->topLevelItemCount(), 9);
        QVERIFY(!idOf(QStringLiteral("m1")));
        QCOMPARE(numbers(Maxim).first(), QStringLiteral("m3:2")); // a gap stays

        // An entry deleted elsewhere: modify says so and writes nothing.
        w->ListView1->setCurrentItem(w->ListView1->topLevelItem(0));
        w->ListView1_Click();
        const QString before = numbers(Maxim).join(QLatin1Char(','));
        // Deleted through the store, behind the window's back: m3 is still selected in the list
        // and loaded in the boxes.
        GuideContentStore::deleteEntry(idOf(QStringLiteral("m3")));
        w->Text2->setText(QStringLiteral("1"));
        w->Command2_Click();
        QCOMPARE(f->messages().last(), QStringLiteral("该条目已经不存在！"));
        // The expected text is the earlier list without its first item, m3:2, so the other maxims
        // must keep their numbers and m3 must not reappear.
        QCOMPARE(numbers(Maxim).join(QLatin1Char(',')), before.mid(before.indexOf(QLatin1Char(',')) + 1));
    }
};

// The moc include that follows is needed because the Q_OBJECT class is defined in a .cpp file.
QUORVEL_TEST(TestGuideContent)
#include "tst_guidecontent.moc"
