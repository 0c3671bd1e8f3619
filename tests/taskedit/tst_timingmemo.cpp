// The timing and memo tabs of the modify dialogs: setting and resetting the spent time with every
// message, and adding, changing and deleting execution memos.

#include "TaskEditSupport.h"
#include "support/Fixture.h"
#include "support/OtherProgram.h"
#include "support/Seed.h"
#include "support/TestRegistry.h"

#include "platform/Db.h"
#include "taskedit/DlogModrw2.h"
#include "taskedit/Dlogmodrw.h"
#include "taskedit/MemoStore.h"
#include "taskedit/TimingMemo.h"
#include "tasks/TaskStore.h"
#include "ui/OtherWrites.h"
#include "ui/ReportRows.h"
#include "ui/ShownBoxes.h"
#include "ui/Windows.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using namespace TaskEditSupport;

namespace {
// Builds one "text@date" string per row, in the order shown, from columns 1 and 2. storedMemos
// gives the same shape from the database, so a single comparison of the two covers text, day and
// order.
QStringList memoRows(QTreeWidget* list)
{
    QStringList rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        rows << list->topLevelItem(i)->text(1) + QLatin1Char('@') + list->topLevelItem(i)->text(2);
    return rows;
}

// Reads through MemoStore and not the widget, so a test can tell what was saved from what the list
// merely shows. The ISO form, such as 2026-12-13, has to match the text of the list's date column.
QStringList storedMemos(qint64 task)
{
    QStringList rows;
    for (const MemoStore::Memo& m : MemoStore::memosOf(task))
        rows << m.content + QLatin1Char('@') + m.djdate.toString(Qt::ISODate);
    return rows;
}

// Stands in for a user's click on a row. setCurrentItem alone does not emit itemClicked, so the
// signal is sent by hand for whatever the dialog hooks to a click. The row must exist, or a null
// item would be passed on.
void select(QTreeWidget* list, int row)
{
    QTreeWidgetItem* item = list->topLevelItem(row);
    list->setCurrentItem(item);
    emit list->itemClicked(item, 1);
}
} // namespace

class TestTimingMemo : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;
    // Id of the renwu row that init adds; the tests read and change that row by it.
    qint64 task = 0;
    // Turns null by itself when the dialog is destroyed. Tests close and reopen dialogs, so a
    // plain pointer could be left dangling for cleanup. It holds what either Dlogmodrw or
    // DlogModrw2 opens.
    QPointer<TaskModifyDialog> d;

    // Fills the five boxes with the text as given, blanks and bad values included. Saving is a
    // separate step: the caller clicks Command4.
    void typeTiming(const QString& day, const QString& time, const QString& h, const QString& m,
                    const QString& s)
    {
        d->Text5->setText(day);
        d->Text6->setText(time);
        d->Text7->setText(h);
        d->Text8->setText(m);
        d->Text9->setText(s);
    }

private slots:
    // Qt Test runs this before each test function and each data row, so no case sees the changes
    // of another.
    void init()
    {
        f = std::make_unique<Fixture>();
        // These values are the baseline: setTiming expects exactly this day, this time and 600
        // seconds after a refused save.
        task = addTask(columns({{"title", "计时任务"},
                                {"grop", 5},
                                {"paytime", 600},
                                {"startday", "2026-12-01"},
                                {"starttime", "08:00:00"}}));
        d = Dlogmodrw::open(task);
    }
    // The dialog goes before the fixture, so nothing of it outlives what the fixture set up.
    // Deleting is harmless if the dialog is already gone, since the QPointer then yields null.
    // Deferred deletes are run here because no event loop would pick them up before the next case.
    void cleanup()
    {
        Windows::closeAll();
        delete d.data();
        runDeferredDeletes();
        f.reset();
    }

    void setTiming_data()
    {
        QTest::addColumn<QStringList>("typed"); // day, time, hours, minutes, seconds
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QStringList>("saved"); // startday, starttime, paytime when saved
        // Leaving out the last argument gives an empty list, which setTiming reads as a refused
        // save: the stored row must then be the one init added.
        auto row = [](const char* name, QStringList typed, const char* message, const char* focus,
                      QStringList saved = {}) {
            QTest::newRow(name) << typed << QString::fromUtf8(message) << QString::fromUtf8(focus) << saved;
        };
        // 1 * 3600 + 2 * 60 + 5 = 3725 seconds.
        row("hint forms", {"2012-02-09", "18:05:05", "1", "2", "5"}, "修改成功！", "",
            {"2012-02-09", "18:05:05", "3725"});
        // Blanks are trimmed, the day and hour are padded with zeros, and missing seconds become
        // 00. A total of exactly 0 is accepted.
        row("blanks around, no leading zeros", {" 2012-2-9 ", " 8:05 ", " 0 ", "0", "0"}, "修改成功！", "",
            {"2012-02-09", "08:05:00", "0"});
        row("full-width colons", {"2026-12-01", "18：05：05", "0", "0", "1"}, "修改成功！", "",
            {"2026-12-01", "18:05:05", "1"});
        // 9 * 3600 + 6 * 60 + 7 = 32767.
        row("largest total of the old 16-bit count", {"2026-12-01", "08:00:00", "9", "6", "7"}, "修改成功！",
            "", {"2026-12-01", "08:00:00", "32767"});
        row("ten hours and more", {"2026-12-01", "08:00:00", "10", "0", "0"}, "修改成功！", "",
            {"2026-12-01", "08:00:00", "36000"});
        // 90 * 60 = 5400: minutes are neither refused nor cut to the 0 to 59 range.
        row("minutes above 59 count in full", {"2026-12-01", "08:00:00", "0", "90", "0"}, "修改成功！", "",
            {"2026-12-01", "08:00:00", "5400"});
        // 3600 - 600 = 3000: the sign is judged on the sum, not on each part.
        row("negative part within a positive total", {"2026-12-01", "08:00:00", "1", "-10", "0"},
            "修改成功！", "", {"2026-12-01", "08:00:00", "3000"});
        // Each part is rounded before it is multiplied: 2.5 becomes 2, 0.5 becomes 0 and 1.5
        // becomes 2, so 7200 + 0 + 2 = 7202. Rounding halves up would give 3, 1 and 2, or 10862.
        row("fractions round half to even", {"2026-12-01", "08:00:00", "2.5", "0.5", "1.5"}, "修改成功！", "",
            {"2026-12-01", "08:00:00", "7202"});
        // 596523 * 3600 = 2147482800, plus 840 for the minutes, plus 7, is 2147483647, the largest
        // signed 32-bit value. The next row is one second more and is refused.
        row("2^31-1 seconds", {"2026-12-01", "08:00:00", "596523", "14", "7"}, "修改成功！", "",
            {"2026-12-01", "08:00:00", "2147483647"});
        row("2^31 seconds", {"2026-12-01", "08:00:00", "596523", "14", "8"},
            "计时的总和太大，最多596523小时14分7秒！", "Text7");
        row("negative total", {"2026-12-01", "08:00:00", "-1", "0", "0"}, "计时的总和不能小于零！", "Text7");
        // 3600 - 3660 = -60. The minutes tip the sum below zero, yet focus goes to the hours box,
        // as for the other faults of the total.
        row("negative minutes beyond the hours", {"2026-12-01", "08:00:00", "1", "-61", "0"},
            "计时的总和不能小于零！", "Text7");
        // Twenty digits do not fit a 64-bit integer. The answer must still be "too large", not
        // "not a number" or a wrapped total.
        row("huge minutes", {"2026-12-01", "08:00:00", "0", "99999999999999999999", "0"},
            "计时的总和太大，最多596523小时14分7秒！", "Text7");
        // A lone blank counts as no entry, so the message asks for a day instead of faulting its
        // form.
        row("no day", {" ", "08:00:00", "0", "0", "0"}, "请输入开始日期！", "Text5");
        row("day of another form", {"2012/02/09", "08:00:00", "0", "0", "0"},
            "您输入的任务开始日期不是标准的日期格式！", "Text5");
        // The form is right, but February 2012 had 29 days.
        row("impossible day", {"2012-02-30", "08:00:00", "0", "0", "0"},
            "您输入的任务开始日期不是标准的日期格式！", "Text5");
        row("day with a time", {"2012-02-09 08:00", "08:00:00", "0", "0", "0"},
            "您输入的任务开始日期不是标准的日期格式！", "Text5");
        row("no time", {"2012-02-09", "", "0", "0", "0"}, "请输入开始的时间！", "Text6");
        row("impossible time", {"2012-02-09", "24:00:00", "0", "0", "0"},
            "您输入的任务开始时间不是标准的时间格式！", "Text6");
        row("time as a word", {"2012-02-09", "noon", "0", "0", "0"},
            "您输入的任务开始时间不是标准的时间格式！", "Text6");
        row("hours no number", {"2012-02-09", "08:00", "一", "0", "0"}, "小时的部分请输入数字！", "Text7");
        row("minutes with an exponent", {"2012-02-09", "08:00", "0", "1e3", "0"}, "分钟的部分请输入数字！",
            "Text8");
        // An empty box is not taken as 0.
        row("seconds empty", {"2012-02-09", "08:00", "0", "0", ""}, "秒的部分请输入数字！", "Text9");
    }
    void setTiming()
    {
        QFETCH(QStringList, typed);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        QFETCH(QStringList, saved);
        // A widget has keyboard focus only in the active window, so the focus checks below depend
        // on this.
        QVERIFY(showActive(d));
        // The timing boxes must be on the visible page, as hidden widgets take neither focus nor a
        // mouse click.
        d->SSTab1->setCurrentIndex(1);
        typeTiming(typed[0], typed[1], typed[2], typed[3], typed[4]);
        QTest::mouseClick(d->Command4, Qt::LeftButton);
        QCOMPARE(f->messages().texts(), QStringList{message});
        // On success the focus column is empty and matches no box name, so the loop then demands
        // that none of the five has focus.
        for (QLineEdit* box : {d->Text5, d->Text6, d->Text7, d->Text8, d->Text9})
            QCOMPARE(box->hasFocus(), box->objectName() == focus);
        // The boxes keep what was typed either way.
        QCOMPARE(d->Text6->text(), typed[1]);
        const QVariantMap row = taskRow(task);
        const QStringList now = {stored(row["startday"]), stored(row["starttime"]), stored(row["paytime"])};
        const QStringList unchanged = {"2026-12-01", "08:00:00", "600"};
        QCOMPARE(now, saved.isEmpty() ? unchanged : saved);
    }

    // 计时清零 on the task as loaded, or finished or given up elsewhere since: a task closed since
    // keeps the time recorded for it.
    void resetTiming_data()
    {
        QTest::addColumn<QString>("since");
        QTest::addColumn<QString>("message");
        QTest::newRow("as loaded") << ""
                                   << "清零成功！";
        QTest::newRow("finished elsewhere") << "zhuangtai = 1"
                                            << "该任务已经完成！";
        QTest::newRow("given up elsewhere") << "zhuangtai = 2"
                                            << "该任务已经放弃！";
    }
    void resetTiming()
    {
        QFETCH(QString, since);
        QFETCH(QString, message);
        if (!since.isEmpty()) {
            // The assignment is pasted into the statement because SQL can bind values but not
            // column names. It changes the row behind the open dialog, which still holds the task
            // as loaded.
            Db::exec(QStringLiteral("update renwu set %1 where id = ?").arg(since), {task});
            // Within this block the name hides the stored() helper used further down. The snapshot
            // covers the whole table, so a write to any column would show.
            const QString stored = Seed::snapshot({"renwu"});
            d->Command3->click();
            QCOMPARE(f->messages().texts(), QStringList{message});
            QCOMPARE(Seed::snapshot({"renwu"}), stored);
            return;
        }
        d->Command3->click();
        QCOMPARE(f->messages().texts(), QStringList{message});
        const QVariantMap row = taskRow(task);
        // A reset leaves day and time as NULL, not as empty text, while the spent time becomes 0.
        QVERIFY(row["startday"].isNull());
        QVERIFY(row["starttime"].isNull());
        QCOMPARE(stored(row["paytime"]), QStringLiteral("0"));
        QCOMPARE(QStringList({d->Text5->text(), d->Text6->text(), d->Text7->text(), d->Text8->text(),
                              d->Text9->text()}),
                 QStringList({"", "", "0", "0", "0"}));
        // Closing without the OK button keeps it.
        d->close();
        QCOMPARE(stored(taskRow(task)["paytime"]), QStringLiteral("0"));
    }

    // The timing buttons and a new memo on a task deleted after the dialog loaded it.
    void taskDeletedWhileOpen()
    {
        Seed::remove(QStringLiteral("renwu"), task);
        d->Command3->click();
        typeTiming(QStringLiteral("2026-12-01"), QStringLiteral("08:00"), QStringLiteral("1"),
                   QStringLiteral("0"), QStringLiteral("0"));
        d->Command4->click();
        d->RichTextBox2->setPlainText(QStringLiteral("备忘"));
        d->Command5->click();
        // One message for each of the three clicks: reset, set and add memo.
        QCOMPARE(f->messages().texts(), QStringList(3, TimingMemo::taskGoneText()));
        // The refused save leaves the typed hours in the box.
        QCOMPARE(d->Text7->text(), QStringLiteral("1"));
        // No memo may be written for a task that is gone.
        QCOMPARE(Db::scalar(QStringLiteral("select count(*) from rerenwu")).toInt(), 0);
        QCOMPARE(d->ListView1->topLevelItemCount(), 0);
    }

    // One long scenario in a single dialog: each step starts from the memos and messages the step
    // before left, so the steps can't be reordered freely.
    void memos()
    {
        QCOMPARE(d->ListView1->columnCount(), 3);
        QVERIFY(d->ListView1->isColumnHidden(0));
        QCOMPARE(d->ListView1->headerItem()->text(1), QStringLiteral("备忘录"));
        QCOMPARE(d->ListView1->headerItem()->text(2), QStringLiteral("添加日期"));

        // Clicking, changing and deleting do nothing on an empty list.
        d->RichTextBox2->setPlainText(QStringLiteral("无处可改"));
        d->Command6->click();
        d->Command7->click();
        QVERIFY(f->messages().texts().isEmpty());
        QCOMPARE(d->RichTextBox2->toPlainText(), QStringLiteral("无处可改"));

        // Blanks only are refused; surrounding spaces are not stored, tabs and line breaks stay.
        d->RichTextBox2->setPlainText(QStringLiteral("    "));
        d->Command5->click();
        QCOMPARE(f->messages().last(), QStringLiteral("请输入任务执行备忘说明！"));
        QCOMPARE(Db::scalar(QStringLiteral("select count(*) from rerenwu")).toInt(), 0);
        // Emptied so that the later check for no messages covers only the steps from here on.
        f->messages().clear();
        d->RichTextBox2->setPlainText(QStringLiteral("  联系了客户\t\n第二行  "));
        d->Command5->click();
        QCOMPARE(d->RichTextBox2->toPlainText(), QString());
        QCOMPARE(memoRows(d->ListView1), QStringList{"联系了客户\t\n第二行@2026-12-13"});

        // Another day's memo, then one of an earlier day: earlier days first, one day in order added.
        f->setNow(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
        // The clock goes to the 14th and then back to the 13th, so the memo added last must land
        // in the middle. Ordering by time of insertion alone would put it at the end.
        d->RichTextBox2->setPlainText(QStringLiteral("后一天"));
        d->Command5->click();
        f->setNow(QDateTime(QDate(2026, 12, 13), QTime(18, 0)));
        d->RichTextBox2->setPlainText(QStringLiteral("同一天晚些"));
        d->Command5->click();
        const QStringList order = {"联系了客户\t\n第二行@2026-12-13", "同一天晚些@2026-12-13",
                                   "后一天@2026-12-14"};
        QCOMPARE(memoRows(d->ListView1), order);
        QCOMPARE(storedMemos(task), order);
        QVERIFY(f->messages().texts().isEmpty());

        // Nothing chosen yet: change and delete leave every memo alone.
        d->RichTextBox2->setPlainText(QStringLiteral("改"));
        d->Command6->click();
        d->Command7->click();
        QCOMPARE(storedMemos(task), order);

        // A click puts the memo into the box; a change keeps its day and its place.
        select(d->ListView1, 2);
        QCOMPARE(d->RichTextBox2->toPlainText(), QStringLiteral("后一天"));
        d->RichTextBox2->setPlainText(QStringLiteral(" 改过了 "));
        d->Command6->click();
        QCOMPARE(d->RichTextBox2->toPlainText(), QString());
        QCOMPARE(memoRows(d->ListView1).last(), QStringLiteral("改过了@2026-12-14"));
        QCOMPARE(storedMemos(task).last(), QStringLiteral("改过了@2026-12-14"));
        // A change to blanks only is refused just like an added blank memo, and the stored text
        // stays.
        select(d->ListView1, 0);
        d->RichTextBox2->setPlainText(QStringLiteral("   "));
        d->Command6->click();
        QCOMPARE(f->messages().last(), QStringLiteral("请输入任务执行备忘说明！"));
        QCOMPARE(storedMemos(task).first(), order.first());

        // Deleting asks nothing.
        f->messages().clear();
        select(d->ListView1, 1);
        // Removes the middle of three memos, so a delete that hit a neighbour would show in the
        // rows left.
        d->Command7->click();
        QVERIFY(f->messages().shown.isEmpty());
        QCOMPARE(memoRows(d->ListView1), QStringList({order[0], "改过了@2026-12-14"}));
        QCOMPARE(storedMemos(task), memoRows(d->ListView1));
        QCOMPARE(d->RichTextBox2->toPlainText(), QString());

        // Another dialog on the task lists the same memos.
        d->close();
        runDeferredDeletes();
        // Opens the other dialog class, and only after the first one is destroyed, so its list is
        // read afresh from the store.
        d = DlogModrw2::open(task);
        QCOMPARE(memoRows(d->ListView1), storedMemos(task));
    }

    // The memo list follows the other program while the dialog is open: a memo added shows, the memo
    // held stays highlighted and shows its new text where nothing was typed, and text typed stays.
    void memosFollowTheOtherProgram()
    {
        OtherWrites::check(); // where the file stands now: the setup is no news
        // A second writer on the same database file. Its exec returns an error text, hence the
        // comparisons with an empty string.
        OtherProgram other(f->file(QStringLiteral("mylive.jxq")));
        const QString add = QStringLiteral("insert into rerenwu (content, renwuid, djdate) values (?, ?, ?)");
        QCOMPARE(other.exec(add, {QStringLiteral("一"), task, QStringLiteral("2026-12-13")}), QString());
        // check() reports true when it finds a foreign write; the open dialog's list is expected
        // to be up to date right after it.
        QVERIFY(OtherWrites::check());
        QCOMPARE(memoRows(d->ListView1), QStringList{"一@2026-12-13"});
        // The id is kept to find the memo again, since its text changes below.
        const qint64 first = ReportRows::id(d->ListView1->topLevelItem(0));

        select(d->ListView1, 0);
        QCOMPARE(other.exec(QStringLiteral("update rerenwu set content = '一改' where id = ?"), {first}),
                 QString());
        QCOMPARE(other.exec(add, {QStringLiteral("二"), task, QStringLiteral("2026-12-14")}), QString());
        QVERIFY(OtherWrites::check());
        QCOMPARE(memoRows(d->ListView1), (QStringList{"一改@2026-12-13", "二@2026-12-14"}));
        QCOMPARE(ReportRows::selectedId(d->ListView1), first);
        QCOMPARE(d->RichTextBox2->toPlainText(), QStringLiteral("一改"));

        // The box now differs from the memo's text, which marks it as edited: the next outside
        // change may update the list row but not the box.
        d->RichTextBox2->setPlainText(QStringLiteral("我写的备忘"));
        QCOMPARE(other.exec(QStringLiteral("update rerenwu set content = '一再改' where id = ?"), {first}),
                 QString());
        QVERIFY(OtherWrites::check());
        QCOMPARE(memoRows(d->ListView1).first(), QStringLiteral("一再改@2026-12-13"));
        QCOMPARE(d->RichTextBox2->toPlainText(), QStringLiteral("我写的备忘"));
        QVERIFY(f->messages().texts().isEmpty());
    }

    // A memo, or its task, deleted by the other program after the dialog listed it: 修改 writes
    // nothing and says so. A gone memo leaves the list and the box; with the task gone the text typed
    // stays.
    void memoChangedAfterDeletedElsewhere()
    {
        // addMemo returns the id of the new row, needed to delete just this memo later.
        const qint64 first = MemoStore::addMemo(task, QStringLiteral("一"));
        MemoStore::addMemo(task, QStringLiteral("二"));
        d->close();
        runDeferredDeletes();
        // Reopened so that the dialog loads both memos, which were added past the one init opened.
        d = Dlogmodrw::open(task);
        select(d->ListView1, 0);
        d->RichTextBox2->setPlainText(QStringLiteral("新"));
        Db::exec(QStringLiteral("delete from rerenwu where id = ?"), {first});
        QTest::mouseClick(d->Command6, Qt::LeftButton);
        // Two messages in this order: the memo is gone, then the typed text was kept. The
        // clipboard check below shows where it was kept, as the box itself is emptied.
        QCOMPARE(f->messages().texts(), (QStringList{"该条目已经不存在！", Ui::typedTextKeptText()}));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("新"));
        QCOMPARE(memoRows(d->ListView1), QStringList{"二@2026-12-13"});
        // No neighbour is selected in place of the lost memo, so a further click on change can't
        // overwrite the wrong one.
        QVERIFY(d->ListView1->selectedItems().isEmpty());
        QCOMPARE(d->RichTextBox2->toPlainText(), QString());
        QCOMPARE(storedMemos(task), QStringList{"二@2026-12-13"});

        select(d->ListView1, 0);
        d->RichTextBox2->setPlainText(QStringLiteral("新二"));
        // Only the renwu row is deleted. Its memo stays in rerenwu, so the last check can show
        // that the change was not written to it.
        Db::exec(QStringLiteral("delete from renwu where id = ?"), {task});
        QTest::mouseClick(d->Command6, Qt::LeftButton);
        QCOMPARE(f->messages().last(), TimingMemo::taskGoneText());
        QCOMPARE(d->RichTextBox2->toPlainText(), QStringLiteral("新二"));
        QCOMPARE(storedMemos(task), QStringList{"二@2026-12-13"});
    }

    // The quick reads: memos of a task only, and a memo that contains a quote is stored as typed.
    void memoStore()
    {
        const qint64 other = addTask(columns({{"title", "别的"}}));
        MemoStore::addMemo(other, QStringLiteral("it's"));
        QCOMPARE(storedMemos(other), QStringList{"it's@2026-12-13"});
        QCOMPARE(storedMemos(task), QStringList());
        // No task has this id; the result 0 means that no memo was added.
        QCOMPARE(MemoStore::addMemo(99999, QStringLiteral("x")), 0);
    }
};

QUORVEL_TEST(TestTimingMemo)
#include "tst_timingmemo.moc"
