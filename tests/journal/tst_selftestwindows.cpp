/*
 * Drives the three self-test windows by filling their boxes and calling their button handlers
 * directly. DlogCeshi asks the items one after another and stores the run, DlogCeyan shows up to
 * three runs side by side, and FrmAddCeshi edits the items. Some tests take a run in the wizard
 * and follow it into the tables and the review; others seed runs straight into the tables to get
 * chosen dates and gaps. Message texts are read back from the fixture, where an empty list also
 * proves that nothing was said.
 */
#include "support/Fixture.h"
#include "support/Seed.h"
#include "support/TestRegistry.h"

#include "journal/DlogCeshi.h"
#include "journal/DlogCeyan.h"
#include "journal/FrmAddCeshi.h"
#include "journal/SelfTestStore.h"
#include "platform/Db.h"
#include "ui/Windows.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

namespace {

const QDate Day(2026, 12, 13);

qint64 addItem(const QString& title)
{
    SelfTestItem i;
    i.title = title;
    i.ltype = SelfTestStore::testType();
    i.content = title + QStringLiteral("说明");
    // The title is part of this text so that the first option reads differently for each item,
    // which shows that the wizard fills it from the item being asked.
    i.lingfen = QStringLiteral("从不") + title;
    i.yifen = QStringLiteral("偶尔");
    i.sanfen = QStringLiteral("经常");
    return SelfTestStore::addItem(i);
}

// Writes a finished run without the wizard: one ceriqi row and a cefen row per pair. An item left
// out of the pairs is one not tested in that run.
void addRun(const QDate& day, const QList<QPair<qint64, int>>& scores)
{
    const QString date = Db::dateText(day);
    Seed::row(QStringLiteral("ceriqi"), {{"ctype", "时间管理"}, {"cdate", date}, {"memo", ""}});
    for (const auto& s : scores)
        Seed::row(QStringLiteral("cefen"), {{"cdate", date}, {"cid", s.first}, {"grade", s.second}});
}

// Columns 2 to 4 hold the three runs. captions reads the headers of the same columns, so the two
// lists can be compared position by position.
QStringList cells(QTreeWidget* list, int row)
{
    QStringList texts;
    for (int c = 2; c <= 4; ++c)
        texts << list->topLevelItem(row)->text(c);
    return texts;
}

QStringList captions(QTreeWidget* list)
{
    QStringList texts;
    for (int c = 2; c <= 4; ++c)
        texts << list->headerItem()->text(c);
    return texts;
}

// The date is that of Day. An item without a score reads as 0 here as well.
int grade(qint64 item)
{
    return Db::scalar(QStringLiteral("select grade from cefen where cid=? and cdate='2026-12-13'"), {item})
        .toInt();
}

} // namespace

class TestSelfTestWindows : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;

private slots:
    void init()
    {
        f = std::make_unique<Fixture>();
        Db::exec(QStringLiteral("delete from ceping"));
    }
    void cleanup()
    {
        // Windows are closed before the fixture under them goes.
        Windows::closeAll();
        f.reset();
    }

    // A full run: the answer chosen once stays chosen, notes become the run's notes, the end opens
    // the review with the new run.
    void fullRun()
    {
        const qint64 a = addItem(QStringLiteral("计划"));
        const qint64 b = addItem(QStringLiteral("要事"));
        const qint64 c = addItem(QStringLiteral("授权"));
        DlogCeshi* w = DlogCeshi::showDefault();
        QVERIFY(w);
        QCOMPARE(w->Text1->text(), QStringLiteral("计划"));
        QCOMPARE(w->Option1->text(), QStringLiteral("从不计划"));
        // The first option is checked from the start, so pressing the button at once answers 0.
        QVERIFY(w->Option1->isChecked());
        w->Command2_Click(); // 0 at once
        QCOMPARE(w->Text1->text(), QStringLiteral("要事"));
        QCOMPARE(w->RichTextBox2->toPlainText(), QStringLiteral("要事说明"));
        // Chosen for this item only, but the options are not reset between items, which is why the
        // third gets a 3 as well.
        w->Option3->setChecked(true);
        // The title box can be changed, and the note is filed under what it says at that moment:
        // the memo below has 要事第一, not 要事.
        w->Text1->setText(QStringLiteral("要事第一"));
        w->RichTextBox1->setPlainText(QStringLiteral("每天三件"));
        w->Command2_Click();
        // The note box is emptied after each answer; otherwise this note would be stored again
        // under the next item.
        QCOMPARE(w->RichTextBox1->toPlainText(), QString());
        w->RichTextBox1->setPlainText(QStringLiteral("   "));
        w->Command2_Click(); // still 3; a blank note adds nothing
        QCOMPARE(f->messages().last(), QStringLiteral("自测结束！"));
        QCOMPARE(grade(a), 0);
        QCOMPARE(grade(b), 3);
        QCOMPARE(grade(c), 3);
        QCOMPARE(Db::text(Db::scalar(QStringLiteral("select memo from ceriqi"))),
                 QStringLiteral("要事第一\r  每天三件\r\r"));
        // The wizard is removed by a deferred delete, and no event loop runs here to carry it out.
        // Without this line it could still be found below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!Windows::find<DlogCeshi>());
        DlogCeyan* review = Windows::find<DlogCeyan>();
        QVERIFY(review && review->isVisible());
        // A single run takes the first of the three columns, and the others keep empty headers.
        QCOMPARE(captions(review->ListView1), (QStringList{"2026-12-13", "", ""}));
        QCOMPARE(cells(review->ListView1, 1), (QStringList{"3", "未测试", "未测试"}));
    }

    // A run without notes stores empty text, not NULL, both when it adds the day's row and when a
    // second run of the day rewrites it.
    void runWithoutNotesStoresEmptyText()
    {
        addItem(QStringLiteral("计划"));
        // The first pass adds the day's row and the second rewrites it, so the count of 1 holds
        // after both.
        for (int run = 0; run < 2; ++run) {
            DlogCeshi* w = DlogCeshi::showDefault();
            QVERIFY(w);
            w->Command2_Click();
            QCOMPARE(f->messages().last(), QStringLiteral("自测结束！"));
            // Lets the finished wizard go before the next pass asks for one.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // In SQL a NULL is not equal to '', so the two counts tell an empty memo from a
            // missing one.
            QCOMPARE(Db::scalar(QStringLiteral("select count(*) from ceriqi where memo = ''")).toInt(), 1);
            QCOMPARE(Db::scalar(QStringLiteral("select count(*) from ceriqi where memo is null")).toInt(), 0);
        }
    }

    // With nothing to ask, showDefault gives one message, returns null and leaves no window
    // behind.
    void noItems()
    {
        QVERIFY(!DlogCeshi::showDefault());
        QCOMPARE(f->messages().texts().size(), 1);
        QVERIFY(!Windows::find<DlogCeshi>());
    }

    // Four runs R1..R4: the review opens on R2..R4; compare earlier shows R1..R3 with no stale
    // cells; a second click has nothing earlier; back to current restores R2..R4.
    void reviewOverFourRuns()
    {
        const qint64 x = addItem(QStringLiteral("甲"));
        const qint64 y = addItem(QStringLiteral("乙"));
        // The runs have gaps on purpose: 乙 was scored only in the second one, and with 0, to set a
        // real 0 apart from an untested run.
        addRun(QDate(2026, 9, 1), {{x, 3}});
        addRun(QDate(2026, 10, 1), {{x, 1}, {y, 0}});
        addRun(QDate(2026, 11, 1), {{x, 0}});
        addRun(QDate(2026, 12, 1), {{x, 3}});
        addItem(QStringLiteral("丙")); // never scored

        auto* w = Windows::get<DlogCeyan>();
        QTreeWidget* list = w->ListView1;
        // The newest three runs are shown, with the oldest of them on the left.
        QCOMPARE(captions(list), (QStringList{"2026-10-01", "2026-11-01", "2026-12-01"}));
        QCOMPARE(cells(list, 0), (QStringList{"1", "0", "3"}));
        QCOMPARE(cells(list, 1), (QStringList{"0", "未测试", "未测试"}));
        QCOMPARE(cells(list, 2), (QStringList{"未测试", "未测试", "未测试"}));
        // The icon in column 1 is there for an item with scores and missing for the one never
        // scored.
        QVERIFY(!list->topLevelItem(0)->icon(1).isNull());
        QVERIFY(list->topLevelItem(2)->icon(1).isNull());

        // Only one run lies before the oldest shown, so the columns move back by one and two of
        // the runs stay in view.
        w->Command1_Click();
        QCOMPARE(captions(list), (QStringList{"2026-09-01", "2026-10-01", "2026-11-01"}));
        QCOMPARE(cells(list, 0), (QStringList{"3", "1", "0"}));
        // The only score of 乙 moves from the first column to the second. A cell not rewritten
        // would still show the 0 on the left.
        QCOMPARE(cells(list, 1), (QStringList{"未测试", "0", "未测试"}));
        QVERIFY(f->messages().shown.isEmpty());

        // Now the very first run is on the left, so the click brings a message and changes no
        // column.
        w->Command1_Click();
        QCOMPARE(f->messages().last(), QStringLiteral("没有比现在显示的测评更早的记录了！"));
        QCOMPARE(captions(list), (QStringList{"2026-09-01", "2026-10-01", "2026-11-01"}));

        w->Command2_Click();
        QCOMPARE(captions(list), (QStringList{"2026-10-01", "2026-11-01", "2026-12-01"}));
        QCOMPARE(cells(list, 1), (QStringList{"0", "未测试", "未测试"}));
    }

    void reviewWithFewRuns_data()
    {
        QTest::addColumn<int>("runs");
        QTest::addColumn<QStringList>("heads");
        QTest::newRow("none") << 0 << QStringList{"", "", ""};
        QTest::newRow("one") << 1 << QStringList{"2026-12-01", "", ""};
        QTest::newRow("three") << 3 << QStringList{"2026-10-01", "2026-11-01", "2026-12-01"};
    }
    void reviewWithFewRuns()
    {
        QFETCH(int, runs);
        QFETCH(QStringList, heads);
        const qint64 x = addItem(QStringLiteral("甲"));
        // Runs fall on the first of the month and end in December, oldest added first: with 3
        // runs, 13 - i gives months 10, 11 and 12.
        for (int i = runs; i > 0; --i)
            addRun(QDate(2026, 13 - i, 1), {{x, 1}});
        auto* w = Windows::get<DlogCeyan>();
        QCOMPARE(captions(w->ListView1), heads);
        w->Command1_Click();
        // Three runs just fill the columns, so in none of these cases is there an earlier one to
        // show.
        QCOMPARE(f->messages().last(), QStringLiteral("没有比现在显示的测评更早的记录了！"));
        QCOMPARE(captions(w->ListView1), heads);
    }

    // The items editor: what each button does to the table and the list.
    void itemsEditor()
    {
        addItem(QStringLiteral("旧题"));
        auto* w = Windows::get<FrmAddCeshi>();
        QCOMPARE(w->ListView1->topLevelItemCount(), 1);

        w->Text1->setText(QStringLiteral(" 新题 "));
        w->RichTextBox1->setPlainText(QStringLiteral("说明"));
        w->Text2->setText(QStringLiteral(" 零 "));
        w->Text3->setText(QStringLiteral(" 一"));
        w->Text4->setText(QStringLiteral("三 "));
        w->Command1_Click();
        QCOMPARE(w->ListView1->topLevelItemCount(), 2);
        // The id of an item is kept in column 0 of its row under Qt::UserRole. The new item comes
        // after the old one, in row 1.
        const qint64 added = w->ListView1->topLevelItem(1)->data(0, Qt::UserRole).toLongLong();
        auto item = SelfTestStore::item(added);
        QCOMPARE(item->title, QStringLiteral(" 新题 "));
        QCOMPARE(item->ltype, QStringLiteral("时间管理"));
        // Adding trims the three answer texts, while the title above keeps its spaces.
        QCOMPARE((QStringList{item->lingfen, item->yifen, item->sanfen}), (QStringList{"零", "一", "三"}));

        // Setting the current row from code is not a click, so the handler that fills the boxes is
        // called by hand.
        w->ListView1->setCurrentItem(w->ListView1->topLevelItem(1));
        w->ListView1_Click();
        QCOMPARE(w->Text2->text(), QStringLiteral("零"));
        w->Text2->setText(QStringLiteral(" 零改 "));
        w->Combo1->setCurrentText(QStringLiteral("自定"));
        w->Command2_Click();
        item = SelfTestStore::item(added);
        // Modifying stores the text with its spaces, unlike adding.
        QCOMPARE(item->lingfen, QStringLiteral(" 零改 "));
        QCOMPARE(item->ltype, QStringLiteral("自定"));
        QCOMPARE(w->ListView1->topLevelItem(1)->text(2), QStringLiteral("自定"));

        w->ListView1->setCurrentItem(w->ListView1->topLevelItem(0));
        // Deletes the older item at once: the empty message list at the end shows that nothing was
        // asked first.
        w->Command3_Click();
        QCOMPARE(w->ListView1->topLevelItemCount(), 1);
        QCOMPARE(SelfTestStore::items().size(), 1);
        QVERIFY(f->messages().shown.isEmpty());
    }

    // Modify, delete and click with no row to act on must do nothing: no item appears and the
    // typed title stays in its box.
    void itemsEditorEmptyList()
    {
        auto* w = Windows::get<FrmAddCeshi>();
        w->Text1->setText(QStringLiteral("x"));
        w->Command2_Click();
        w->Command3_Click();
        w->ListView1_Click();
        QVERIFY(SelfTestStore::items().isEmpty());
        QCOMPARE(w->Text1->text(), QStringLiteral("x"));
    }
};

QUORVEL_TEST(TestSelfTestWindows)
#include "tst_selftestwindows.moc"
