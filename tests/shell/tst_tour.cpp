/*
 * Tests the software tour FrmAD and the tutorial FrmHelp, with real clicks where a user would
 * click. The tour tests usually set the presentation value in comm.ini first, because the tour
 * reads it on loading and a ticked box brings a message of its own. After that, topic clicks mark
 * topics as read, and the marks decide whether closing asks a question. Answers to that question
 * are queued in the recording message box before close() is called. The tutorial test follows the
 * node keys to pages and pictures.
 */
#include "support/Fixture.h"
#include "support/TestRegistry.h"

#include "platform/Ini.h"
#include "shell/FrmAD.h"
#include "shell/FrmHelp.h"
#include "ui/Windows.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTreeWidget>

namespace {
// Only the beginning of the note, which is why the tests compare it with startsWith().
const QString Note = QStringLiteral("本窗口不会再自动弹出，如果您还要浏览软件说明，");
}

class TestTour : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;

    QString ini() const { return f->file(QStringLiteral("comm.ini")); }
    QString presentation() const
    {
        return ReadIni(QStringLiteral("option"), QStringLiteral("presentation"), ini());
    }
    void setPresentation(const QString& v)
    {
        WriteIni(QStringLiteral("option"), QStringLiteral("presentation"), ini(), v);
    }

    // The value in comm.ini must be set before this call, since the tour reads it on loading.
    FrmAD* open()
    {
        FrmAD* tour = Windows::get<FrmAD>();
        tour->show();
        return tour;
    }
    static void clickTopic(FrmAD* tour, int number)
    {
        // The title column: the number column has no width, so it cannot be scrolled to.
        const QModelIndex title = tour->ListView1->model()->index(number - 1, 1);
        // visualRect() of a row outside the view lies outside the viewport, and a click there
        // would miss. Topic 15, for example, is row 14 and may be below the visible part.
        tour->ListView1->scrollTo(title);
        const QRect r = tour->ListView1->visualRect(title);
        QTest::mouseClick(tour->ListView1->viewport(), Qt::LeftButton, {}, r.center());
    }
    static bool read(FrmAD* tour, int number)
    {
        // The read mark sits on the title column under its own role. An item without a mark gives
        // an invalid QVariant, which toInt() turns into 0, so it counts as unread.
        return tour->ListView1->topLevelItem(number - 1)->data(1, Qt::UserRole + 1).toInt() == 1;
    }

private slots:
    void init() { f = std::make_unique<Fixture>(); }
    void cleanup()
    {
        // Must come before closeAll(): a tour with unread topics asks on closing, and a Cancel
        // left in the queue would keep it open.
        f->messages().answers.clear(); // Ok for any question left
        Windows::closeAll();
        f.reset();
    }

    // Showing a topic and having read it are two things. Topic 1 is on display after loading, yet
    // all 15 marks are still clear.
    void loadsTopicsWithTopicOneShownButUnread()
    {
        FrmAD* tour = open();
        QCOMPARE(tour->windowTitle(), QStringLiteral("快速了解软件功能"));
        QCOMPARE(tour->ListView1->topLevelItemCount(), 15);
        QCOMPARE(tour->ListView1->topLevelItem(0)->text(0), QStringLiteral("1"));
        QCOMPARE(tour->ListView1->topLevelItem(3)->text(1),
                 QStringLiteral("GTD是什么？怎么用它来帮你管理任务？"));
        QCOMPARE(tour->ListView1->topLevelItem(14)->text(1),
                 QStringLiteral("成功自助餐：向Merrowind学习成功！"));
        QCOMPARE(tour->shownTopic(), 1);
        for (int n = 1; n <= 15; ++n) {
            QVERIFY(!read(tour, n));
            QCOMPARE(tour->Image1.at(n - 1)->pixmap().size(), QSize(350, 370)); // every picture is there
        }
        QVERIFY(tour->testAttribute(Qt::WA_DeleteOnClose));
        QVERIFY(tour->windowFlags() & Qt::WindowStaysOnTopHint);
    }

    // The value is compared as text: exactly 0 leaves the box clear, anything else ticks it, an
    // empty value included. The row with 0x guards against reading the value as a number.
    void startChoiceAtLoad_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("checked");
        QTest::newRow("0 opens at start") << QStringLiteral("0") << false;
        QTest::newRow("1") << QStringLiteral("1") << true;
        QTest::newRow("other text") << QStringLiteral("no") << true;
        QTest::newRow("0 with a blank") << QStringLiteral(" 0x") << true;
        QTest::newRow("empty") << QString() << true;
    }
    void startChoiceAtLoad()
    {
        QFETCH(QString, value);
        QFETCH(bool, checked);
        // For rows other than 0 the load itself replaces this value, so the file ends with 1 even
        // when it held no or nothing.
        setPresentation(value);
        FrmAD* tour = open();
        QCOMPARE(tour->Check1->isChecked(), checked);
        if (checked) {
            // Ticking the box during load is a change of the box: its note and the write of "1".
            QCOMPARE(f->messages().shown.size(), 1);
            QVERIFY(f->messages().last().startsWith(Note));
            QCOMPARE(presentation(), QStringLiteral("1"));
        } else {
            QVERIFY(f->messages().shown.isEmpty());
            QCOMPARE(presentation(), QStringLiteral("0"));
        }
    }

    // Starting from 0 keeps the load silent, so the one message counted here comes from ticking
    // the box.
    void boxClicksWriteTheChoice()
    {
        setPresentation(QStringLiteral("0"));
        FrmAD* tour = open();
        QTest::mouseClick(tour->Check1, Qt::LeftButton);
        QVERIFY(tour->Check1->isChecked());
        QCOMPARE(f->messages().shown.size(), 1);
        QVERIFY(f->messages().last().startsWith(Note));
        QCOMPARE(presentation(), QStringLiteral("1"));
        QTest::mouseClick(tour->Check1, Qt::LeftButton);
        QVERIFY(!tour->Check1->isChecked());
        QCOMPARE(f->messages().shown.size(), 1); // clearing asks nothing
        QCOMPARE(presentation(), QStringLiteral("0"));
        // The other settings survive the writes.
        QCOMPARE(ReadIni(QStringLiteral("option"), QStringLiteral("site"), ini()), QStringLiteral("site"));
    }

    void missingSettingsFileStaysMissing()
    {
        // Removed before the tour loads, because loading already tries to write the ticked choice.
        QVERIFY(QFile::remove(ini()));
        FrmAD* tour = open();
        QVERIFY(tour->Check1->isChecked());
        // Only word that the choice could not be kept: the note would promise what was not written.
        QCOMPARE(f->messages().shown.size(), 1);
        QVERIFY(f->messages().last().startsWith(QStringLiteral("设置没有保存：")));
        QVERIFY(f->messages().last().contains(ini()));
        QTest::mouseClick(tour->Check1, Qt::LeftButton);
        QTest::mouseClick(tour->Check1, Qt::LeftButton);
        // One message from loading and one for each of the two clicks. Clearing the box is silent
        // when the write works, but a failed write is reported either way.
        QCOMPARE(f->messages().shown.size(), 3);
        for (const QString& text : f->messages().texts())
            QVERIFY2(text.startsWith(QStringLiteral("设置没有保存：")), qPrintable(text));
        QVERIFY(!QFile::exists(ini()));
    }

    // Clicking topic 5 twice checks that a second click does not take the mark away again.
    void topicClicksMarkAndShow()
    {
        setPresentation(QStringLiteral("0"));
        FrmAD* tour = open();
        clickTopic(tour, 5);
        QVERIFY(read(tour, 5));
        QCOMPARE(tour->shownTopic(), 5);
        int visible = 0;
        for (QLabel* picture : tour->Image1)
            visible += picture->isVisible() ? 1 : 0;
        // The 15 pictures are separate labels, so a forgotten hide() would show up as a count of
        // 2.
        QCOMPARE(visible, 1);
        clickTopic(tour, 5);
        QVERIFY(read(tour, 5));
        QCOMPARE(tour->shownTopic(), 5);
        clickTopic(tour, 15);
        QCOMPARE(tour->shownTopic(), 15);
        // Topic 1 was on display from the start but never clicked, so it must still be unread.
        QVERIFY(!read(tour, 1));
        // A click handling without a selected row changes nothing.
        tour->ListView1->clearSelection();
        tour->showSelectedTopic();
        QCOMPARE(tour->shownTopic(), 15);
    }

    void closingAsksWhileATopicIsUnread()
    {
        setPresentation(QStringLiteral("0"));
        // The QPointer shows below that the refused close kept the window and that the confirmed
        // one destroyed it.
        QPointer<FrmAD> tour = open();
        clickTopic(tour, 3);
        // Answers are queued before the close because the question is asked inside close(), which
        // returns false when the window refuses.
        f->messages().answers << MessageBox::Cancel;
        QVERIFY(!tour->close());
        QCOMPARE(f->messages().shown.size(), 1);
        QCOMPARE(f->messages().shown.last().kind, RecordingMessageBox::Shown::OkCancel);
        QCOMPARE(f->messages().last(), QString::fromUtf8(FrmAD::CloseQuestion));
        QVERIFY(tour && tour->isVisible());
        QVERIFY(read(tour, 3)); // marks and picture as they were
        QCOMPARE(tour->shownTopic(), 3);

        f->messages().answers << MessageBox::Ok;
        QVERIFY(tour->close());
        QTest::qWait(0);
        // WA_DeleteOnClose deletes through deleteLater(). Sending the deferred deletes by hand
        // makes sure the window is gone before the pointer is checked and a new tour is opened.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!tour);
        // A new opening starts unread again.
        FrmAD* again = open();
        QVERIFY(!read(again, 3));
    }

    // Counterpart of the test above: with all 15 marks set, close() must succeed with no question
    // recorded.
    void closingAfterReadingEverythingAsksNothing()
    {
        setPresentation(QStringLiteral("0"));
        FrmAD* tour = open();
        for (int n = 1; n <= 15; ++n)
            clickTopic(tour, n);
        QVERIFY(tour->close());
        QVERIFY(f->messages().shown.isEmpty());
    }

    void tutorialTreeAndPictures()
    {
        FrmHelp* help = Windows::get<FrmHelp>();
        help->show();
        QCOMPARE(help->windowTitle(), QStringLiteral("Quorvel时间管理软件使用教程"));
        QCOMPARE(help->TreeView1->topLevelItemCount(), 9);
        QCOMPARE(help->ImageList1.size(), 31);
        for (const QPixmap& picture : help->ImageList1)
            QCOMPARE(picture.size(), QSize(600, 400));
        QTreeWidgetItem* finance = help->node(QStringLiteral("财务管理"));
        QVERIFY(finance && !finance->isExpanded());
        QCOMPARE(finance->childCount(), 7);
        QCOMPARE(finance->child(0)->text(0), QStringLiteral("财务管理流程"));
        // Leaf keys are the letter a plus the page number, so a20 leads to page 20. Chapters are
        // found by their title.
        QCOMPARE(help->node(QStringLiteral("a20")), finance->child(0));
        QCOMPARE(help->node(QStringLiteral("软件设置"))->childCount(), 0);
        QCOMPARE(help->node(QStringLiteral("a31"))->text(0), QStringLiteral("逻辑树笔记的运用"));

        QCOMPARE(help->shownPage(), 1);
        // Copies of a QPixmap share its cacheKey, so equal keys prove that the label shows this
        // very picture and not just one of the same size.
        QCOMPARE(help->Image1->pixmap().cacheKey(), help->ImageList1.first().cacheKey());
        help->nodeClick(help->node(QStringLiteral("a31")));
        QCOMPARE(help->shownPage(), 31);
        QCOMPARE(help->Image1->pixmap().cacheKey(), help->ImageList1.last().cacheKey());
        // Chapters, the empty last one too, keep the picture.
        help->nodeClick(help->node(QStringLiteral("软件设置")));
        help->nodeClick(finance);
        QCOMPARE(help->shownPage(), 31);
        help->nodeClick(help->node(QStringLiteral("a1")));
        // Going back from page 31 to 1 and then to 12 shows that pages can be picked in any order.
        QCOMPARE(help->shownPage(), 1);
        help->nodeClick(help->node(QStringLiteral("a12")));
        QCOMPARE(help->shownPage(), 12);
    }
};

QUORVEL_TEST(TestTour)
#include "tst_tour.moc"
