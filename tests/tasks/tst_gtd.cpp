/*
 * Walks the five-page wizard FrmGTD through its buttons and checks what becomes of the inbox task
 * it was opened for. A path is written as steps such as "1:0|2:keep|3:1", which step() turns into
 * a radio choice and a click on the page's button. The results are read from the task's row, from
 * the recorded messages and from the signals the wizard sends to the task window and the hub. A
 * second task is seeded beside the first in most tests, to show that nothing else is written. The
 * later tests change the same task from elsewhere while the wizard is open.
 */
#include "support/Fixture.h"
#include "support/Seed.h"
#include "support/TestRegistry.h"

#include "platform/Db.h"
#include "taskedit/Dlogmodrw.h"
#include "tasks/FrmGTD.h"
#include "tasks/TaskCodes.h"
#include "tasks/TaskStore.h"
#include "ui/RefreshHub.h"
#include "ui/ShownBoxes.h"
#include "ui/Windows.h"

#include <QClipboard>
#include <QDateEdit>
#include <QFrame>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>

namespace {

const QString Original = QStringLiteral("原来的描述");
// Holds a quote and a colon, so a description that ends the SQL text early or gets cut on its way
// to the table shows up.
const QString Edited = QStringLiteral("写清结果: 老板's 满意");

// An open task in the inbox, with grop and zhuangtai 0 and no day. The values must agree with
// untouched(), which is what the tests compare with.
qint64 addInboxTask(const QString& title)
{
    return Db::insert(QStringLiteral("insert into renwu (title, content, grop, zhuangtai, weipai, rwtype) "
                                     "values (?, ?, 0, 0, 'I', '其他')"),
                      {title, Original});
}

// grop, today, weipai and content of a row; empty when the row is gone.
QVariantMap rowOf(qint64 id)
{
    QSqlQuery q =
        Db::exec(QStringLiteral("select grop, today, weipai, content from renwu where id = ?"), {id});
    if (!q.next())
        return {};
    return {{"grop", q.value(0).toInt()},
            {"today", Db::text(q.value(1))},
            {"weipai", Db::text(q.value(2))},
            {"content", Db::text(q.value(3))}};
}

// The row as addInboxTask() leaves it. The day is null in the table and comes back from rowOf() as
// an empty text.
QVariantMap untouched()
{
    return {{"grop", 0}, {"today", QString()}, {"weipai", "I"}, {"content", Original}};
}

// Works on its own copy of row, so one base row can serve many expected results.
QVariantMap with(QVariantMap row, const QVariantMap& changes)
{
    for (auto it = changes.begin(); it != changes.end(); ++it)
        row[it.key()] = it.value();
    return row;
}

} // namespace

class TestGtd : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;

    // One step "page:answer": the answer is the option index, "-" for none; page 2 takes
    // "edit" (修改一下 after typing) or "keep" (是的，已经包含).
    static void step(FrmGTD* w, const QString& s)
    {
        // "3:1" gives page 3 and answer "1"; page 2 has words for answers, which are not converted
        // to a number.
        const int page = s.section(':', 0, 0).toInt();
        const QString answer = s.section(':', 1);
        // Takes the options as auto because the pages have separate button arrays. With "-"
        // nothing is ticked, and the page's button is then clicked without a choice.
        auto choose = [&](auto& options) {
            if (answer != QLatin1String("-"))
                options[answer.toInt()]->setChecked(true);
        };
        switch (page) {
        case 1:
            choose(w->Option1);
            QTest::mouseClick(w->Command1, Qt::LeftButton);
            break;
        case 2:
            QCOMPARE(w->RichTextBox1->toPlainText(), Original); // page 1 loaded the description
            if (answer == QLatin1String("edit")) {
                // Setting the text in code stands for typing; the click on 修改一下 is what writes it.
                w->RichTextBox1->setPlainText(Edited);
                QTest::mouseClick(w->Command2, Qt::LeftButton);
            } else {
                QTest::mouseClick(w->Command3, Qt::LeftButton);
            }
            break;
        case 3:
            choose(w->Option2);
            QTest::mouseClick(w->Command4, Qt::LeftButton);
            break;
        case 4:
            choose(w->Option3);
            QTest::mouseClick(w->Command5, Qt::LeftButton);
            break;
        case 5:
            choose(w->Option4);
            QTest::mouseClick(w->Command6, Qt::LeftButton);
            break;
        }
    }

private slots:
    void init() { f = std::make_unique<Fixture>(); }
    void cleanup()
    {
        // Closes the windows while the database fixture is still there.
        Windows::closeAll();
        f.reset();
    }

    // Every way through the wizard: its message, its effect on the row, where it stops and what the
    // task window is told. Another inbox task stays as it was in every case.
    void paths_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("delegate"); // typed into Text1
        QTest::addColumn<QString>("message");  // the one message, or none
        QTest::addColumn<QVariantMap>("row");  // expected row, empty = deleted
        QTest::addColumn<int>("page");         // page left open, 0 = closed
        QTest::addColumn<int>("bucket");       // list the task window refills, -1 = none

        const QVariantMap same = untouched();
        // The common way to page 4: act on it, description is fine, takes more than two minutes.
        const QString p3 = QStringLiteral("1:0|2:keep|3:1");
        auto path = [](const QString& s) { return s.split('|'); };

        QTest::newRow("junk is deleted")
            << path("1:1") << ""
            << "这个工作将从您的工作任务清单中清除！" << QVariantMap() << 0 << -1;
        QTest::newRow("later: reference") << path("1:2") << ""
                                          << "这个任务已经被放到参考标签任务中！" << with(same, {{"grop", 3}})
                                          << 0 << int(TaskCodes::Reference);
        // Options 2 and 3 of page 1 differ in wording only: both put the task in grop 3 with the
        // same message.
        QTest::newRow("potential use: reference")
            << path("1:3") << ""
            << "这个任务已经被放到参考标签任务中！" << with(same, {{"grop", 3}}) << 0
            << int(TaskCodes::Reference);
        QTest::newRow("page 1 without choice") << path("1:-") << ""
                                               << "" << same << 1 << -1;
        // The day becomes the current one, 2026-12-13, and not the 2026-12-24 that the test sets
        // in the date field.
        QTest::newRow("two minutes: today")
            << path("1:0|2:keep|3:0") << ""
            << "任务转到今日日程表，请立刻做掉它！" << with(same, {{"grop", 5}, {"today", "2026-12-13"}}) << 0
            << int(TaskCodes::Schedule);
        QTest::newRow("edited, then two minutes")
            << path("1:0|2:edit|3:0") << ""
            << "任务转到今日日程表，请立刻做掉它！"
            << with(same, {{"grop", 5}, {"today", "2026-12-13"}, {"content", Edited}}) << 0
            << int(TaskCodes::Schedule);
        // The description is written when page 2 is left, not at the end, so it stays changed even
        // if the wizard goes no further.
        QTest::newRow("edited, left on page 3") << path("1:0|2:edit") << ""
                                                << "" << with(same, {{"content", Edited}}) << 3 << -1;
        QTest::newRow("page 3 without choice") << path("1:0|2:keep|3:-") << ""
                                               << "" << same << 3 << -1;
        // The blanks around the name are stored as typed. The check for a blank entry in the next
        // case does not trim what is kept.
        QTest::newRow("delegated as typed")
            << path(p3 + "|4:1") << "  张三 "
            << "该任务已经归到委派任务栏下！" << with(same, {{"grop", 4}, {"weipai", "  张三 "}}) << 0
            << int(TaskCodes::Delegated);
        // A refusal keeps the wizard on page 4 and the row as it was, so the name can be typed
        // again.
        QTest::newRow("blank delegate refused") << path(p3 + "|4:1") << "   "
                                                << "请输入委托人！" << same << 4 << -1;
        QTest::newRow("page 4 without choice") << path(p3 + "|4:-") << "张三"
                                               << "" << same << 4 << -1;
        QTest::newRow("no date: to-do")
            << path(p3 + "|4:0|5:0") << ""
            << "该任务已经归到待办任务栏下！" << with(same, {{"grop", 6}}) << 0 << int(TaskCodes::Todo);
        // This is the case that takes its day from the date field; choosing no date above leaves
        // today empty.
        QTest::newRow("picked date: schedule")
            << path(p3 + "|4:0|5:1") << ""
            << "该任务已经归到日程表任务栏下！" << with(same, {{"grop", 5}, {"today", "2026-12-24"}}) << 0
            << int(TaskCodes::Schedule);
        QTest::newRow("page 5 without choice") << path(p3 + "|4:0|5:-") << ""
                                               << "" << same << 5 << -1;
    }
    void paths()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, delegate);
        QFETCH(QString, message);
        QFETCH(QVariantMap, row);
        QFETCH(int, page);
        QFETCH(int, bucket);

        const qint64 id = addInboxTask(QStringLiteral("整理书架"));
        const qint64 other = addInboxTask(QStringLiteral("别的任务"));
        // The wizard may be deleted when it closes. A QPointer turns null then, so the checks at
        // the end can ask about it.
        QPointer<FrmGTD> w = new FrmGTD;
        w->setTaskId(id);
        w->show();
        w->Text1->setText(delegate);
        // Set for all paths, so a path that wrongly used the date field would show in its row.
        w->DTP1->setDate(QDate(2026, 12, 24));

        // The inbox row goes before the message, the list refill comes after it.
        int messagesAtRemoval = -1;
        QList<int> refilled;
        connect(w, &FrmGTD::taskRemoved, this, [&](qint64 removed) {
            QCOMPARE(removed, id);
            messagesAtRemoval = int(f->messages().shown.size());
        });
        connect(w, &FrmGTD::bucketChanged, this, [&](int b) {
            // The message must already be out when the refill is asked for.
            QCOMPARE(f->messages().shown.size(), 1);
            refilled << b;
        });
        QSignalSpy hubSpy(&hub(), &RefreshHub::tasksChanged);

        for (const QString& s : steps)
            step(w, s);

        QCOMPARE(f->messages().texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(rowOf(id), row);
        QCOMPARE(rowOf(other), untouched());
        QCOMPARE(refilled, bucket < 0 ? QList<int>() : QList<int>{bucket});
        if (page == 0) {
            // Closed counts either way, whether the window is deleted or just hidden.
            QVERIFY(w.isNull() || !w->isVisible());
            QCOMPARE(messagesAtRemoval, 0);
            // At least one signal, not exactly one: a path through page 2 may write more than
            // once.
            QVERIFY(hubSpy.count() >= 1);
        } else {
            QVERIFY(w && w->isVisible());
            QCOMPARE(w->currentPage(), page);
            QCOMPARE(messagesAtRemoval, -1);
            // The visible page always sits at the same place.
            QCOMPARE(w->Picture[page - 1]->geometry().topLeft(), QPoint(6, 9));
            // A wizard left open was not closed by its path, so the test deletes it here, before
            // the next case starts.
            delete w;
        }
    }

    // The task finished, given up or deleted by another window while the wizard is open: whichever
    // button comes next says so (a description typed for it to the clipboard), claims nothing, writes
    // nothing, lets the inbox row go and closes the wizard.
    void goneTask_data()
    {
        QTest::addColumn<QString>("before"); // steps while the task is open
        QTest::addColumn<QString>("after");  // the step after it was changed elsewhere
        QTest::addColumn<int>("elsewhere");  // Occurrence: Done, GivenUp or Gone (deleted)
        const QString p3 = QStringLiteral("1:0|2:keep");
        // In each path the last step is the one taken after the change and those before it lead up
        // to it. A leading bar means that there are none, as in "|1:1".
        const QList<std::pair<QString, QString>> steps{
            {"junk", "|1:1"},
            {"later: reference", "|1:3"},
            {"act soon: the description", "|1:0"},
            {"description kept", "1:0|2:keep"},
            {"description edited", "1:0|2:edit"},
            {"two minutes", p3 + "|3:0"},
            {"more than two minutes", p3 + "|3:1"},
            {"myself", p3 + "|3:1|4:0"},
            {"delegate", p3 + "|3:1|4:1"},
            {"no date: to-do", p3 + "|3:1|4:0|5:0"},
            {"a date: schedule", p3 + "|3:1|4:0|5:1"},
        };
        const QList<std::pair<const char*, Occurrence>> changes{
            {"deleted", Occurrence::Gone}, {"finished", Occurrence::Done}, {"given up", Occurrence::GivenUp}};
        // Eleven paths times three changes give 33 cases, with names such as "deleted, junk".
        for (const auto& [change, found] : changes)
            for (const auto& [name, path] : steps)
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(change), name)))
                    << path.section('|', 0, -2) << path.section('|', -1) << int(found);
    }
    void goneTask()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(int, elsewhere);
        const qint64 id = addInboxTask(QStringLiteral("整理书架"));
        const qint64 other = addInboxTask(QStringLiteral("别的任务"));
        QPointer<FrmGTD> w = new FrmGTD;
        w->setTaskId(id);
        w->show();
        // Filled in beforehand, so that the delegate step cannot stop at the blank-name message
        // before it finds the task gone.
        w->Text1->setText(QStringLiteral("张三"));
        QList<qint64> removed;
        QList<int> refilled;
        connect(w, &FrmGTD::taskRemoved, this, [&](qint64 r) { removed << r; });
        connect(w, &FrmGTD::bucketChanged, this, [&](int b) { refilled << b; });
        // An empty before would split into one empty step; skipping empty parts leaves no step at
        // all.
        for (const QString& s : before.split('|', Qt::SkipEmptyParts))
            step(w, s);
        QVERIFY(f->messages().texts().isEmpty());
        const Occurrence found = Occurrence(elsewhere);
        // Finishing and giving up go through TaskStore, and the change has to succeed, or the next
        // step would meet an open task.
        if (found == Occurrence::Gone)
            QVERIFY(Seed::remove(QStringLiteral("renwu"), id));
        else
            QVERIFY(TaskStore::closeTask(id, found == Occurrence::Done ? TaskCodes::Done : TaskCodes::GivenUp)
                        .closed());
        // Taken after the change and before the wizard's next step, so any difference later was
        // written by the wizard. For a deleted task this is the empty map.
        const QVariantMap closed = rowOf(id);
        step(w, after);
        QStringList said{found == Occurrence::Gone   ? "该任务已经不存在！"
                         : found == Occurrence::Done ? "该任务已经完成！"
                                                     : "该任务已经放弃！"};
        // A description typed for it goes to the clipboard, said so.
        const bool typed = after == QLatin1String("2:edit");
        if (typed)
            said << Ui::typedTextKeptText();
        QCOMPARE(f->messages().texts(), said);
        if (typed)
            QCOMPARE(QGuiApplication::clipboard()->text(), Edited);
        QCOMPARE(removed, QList<qint64>{id});
        // No list is to be refilled, as the task was not moved to any.
        QCOMPARE(refilled, QList<int>());
        QVERIFY(w.isNull() || !w->isVisible());
        QCOMPARE(rowOf(other), untouched());
        QCOMPARE(rowOf(id), closed);
        // Two tasks were seeded. After a deletion one must be left, so the wizard has not put the
        // row back.
        QCOMPARE(Db::scalar("select count(*) from renwu").toInt(), found == Occurrence::Gone ? 1 : 2);
        // rowOf() does not read zhuangtai, so the state is checked separately: it must still be
        // the one set elsewhere, 1 for finished and 2 for given up.
        if (found != Occurrence::Gone)
            QCOMPARE(Db::scalar("select zhuangtai from renwu where id = ?", {id}).toInt(),
                     found == Occurrence::Done ? 1 : 2);
    }

    // The description changed by another window (修改任务) while page 2 shows it: left alone here it
    // follows and 修改一下 writes nothing; typed here as well, 修改一下 is refused, shows the stored
    // text and stays, and typed again it is written.
    void descriptionChangedElsewhere_data()
    {
        QTest::addColumn<bool>("typedHere");
        QTest::newRow("left alone here") << false;
        QTest::newRow("typed here as well") << true;
    }
    void descriptionChangedElsewhere()
    {
        QFETCH(bool, typedHere);
        const qint64 id = addInboxTask(QStringLiteral("整理书架"));
        QPointer<FrmGTD> w = new FrmGTD;
        w->setTaskId(id);
        w->show();
        // Brings page 2 up with the stored description loaded, the text that a later change is
        // measured against.
        step(w, QStringLiteral("1:0"));
        if (typedHere)
            w->RichTextBox1->setPlainText(Edited);

        Dlogmodrw* other = Dlogmodrw::open(id);
        other->RichTextBox1->setPlainText(QStringLiteral("别处写的"));
        other->Text3->setText(QStringLiteral("0"));
        QTest::mouseClick(other->OKButton, Qt::LeftButton);
        QVERIFY(!other->isVisible());
        QCOMPARE(rowOf(id)["content"].toString(), QStringLiteral("别处写的"));
        // Saving in the other window reaches the open page at once: an untouched text is replaced,
        // a typed one is left for the user.
        QCOMPARE(w->RichTextBox1->toPlainText(), typedHere ? Edited : QStringLiteral("别处写的"));

        // With nothing typed here the shown text equals the stored one, so the click moves on to
        // page 3 without a message.
        QTest::mouseClick(w->Command2, Qt::LeftButton);
        QCOMPARE(rowOf(id)["content"].toString(), QStringLiteral("别处写的"));
        if (!typedHere) {
            QVERIFY(f->messages().texts().isEmpty());
            QCOMPARE(w->currentPage(), 3);
            return;
        }
        QCOMPARE(f->messages().texts(),
                 (QStringList{Ui::changedSinceShownText(QStringLiteral("任务")), Ui::typedTextKeptText()}));
        QCOMPARE(w->currentPage(), 2);
        QCOMPARE(w->RichTextBox1->toPlainText(), QStringLiteral("别处写的"));
        // The refusal has put the stored text on the page. Typing over it is now a change made in
        // view of that text, so the second click writes it.
        w->RichTextBox1->setPlainText(Edited);
        QTest::mouseClick(w->Command2, Qt::LeftButton);
        QCOMPARE(rowOf(id)["content"].toString(), Edited);
        QCOMPARE(w->currentPage(), 3);
        QCOMPARE(f->messages().texts().size(), 2); // no word more
    }

    // Opened with nothing chosen; without a task every button leaves everything as it is.
    void withoutTask()
    {
        const qint64 id = addInboxTask(QStringLiteral("整理书架"));
        FrmGTD w;
        QCOMPARE(w.windowTitle(), QStringLiteral("GTD任务管理向导"));
        QCOMPARE(w.currentPage(), 1);
        for (QRadioButton* o : w.findChildren<QRadioButton*>())
            QVERIFY(!o->isChecked());
        // Option 1 is the junk answer, which deletes the task when there is one, so a wrong target
        // would be noticed here.
        w.Option1[1]->setChecked(true);
        // The handler is called directly because this window is never shown.
        w.Command1_Click();
        QCOMPARE(rowOf(id), untouched());
        QVERIFY(f->messages().shown.isEmpty());
    }
};

QUORVEL_TEST(TestGtd)
#include "tst_gtd.moc"
