#include "ShellHarness.h"
#include "support/ListInput.h"
#include "support/TestRegistry.h"
#include "today/TodaySeed.h"

#include "journal/DlogJRZ.h"
#include "journal/JournalStore.h"
#include "knowledge/NoteStore.h"
#include "platform/Db.h"
#include "support/OtherProgram.h"
#include "today/Frmmain.h"
#include "today/UserControl1.h"
#include "ui/OtherWrites.h"
#include "ui/ShownBoxes.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextEdit>
#include <QTreeWidget>

// The home page's day-log box keeps text put there and not saved (typed, or composed by the day-log
// wizard) through every refill of the page; only the user choosing another day replaces it.
class TestDayLog : public QObject
{
    Q_OBJECT
    std::unique_ptr<ShellHarness> h;

    static void page(MDIfrm* frame, int index)
    {
        QTest::mouseClick(frame->findChild<QLabel*>(QStringLiteral("Image1_%1").arg(index)), Qt::LeftButton);
        ShellHarness::settle();
    }
    static void tab(Frmmain* home, int index)
    {
        QTabBar* bar = home->SSTab1->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }
    static Frmmain* home()
    {
        Frmmain* w = Windows::find<Frmmain>();
        if (w)
            (void)QTest::qWaitForWindowExposed(w); // offscreen windows are exposed at once
        return w;
    }
    static QString stored()
    {
        const std::optional<Note> log = NoteStore::dayLog(QDate(2026, 12, 13));
        return log ? log->content : QStringLiteral("(none)");
    }
    // The day's log stored as `before` ("" none), the home page open on its day-log tab, "typed" typed
    // at the end of the box.
    MDIfrm* typeAfterLog(const QString& before)
    {
        Note log;
        log.content = before;
        if (!before.isEmpty())
            NoteStore::saveDayLog(QDate(2026, 12, 13), Note(), log);
        h->fixture.messages().answers << MessageBox::No;
        MDIfrm* frame = MDIfrm::open();
        ShellHarness::settle();
        tab(home(), Frmmain::DayLogTab);
        home()->RichTextBox1->setFocus();
        home()->RichTextBox1->moveCursor(QTextCursor::End);
        QTest::keyClicks(home()->RichTextBox1, QStringLiteral("typed"));
        return frame;
    }

private slots:
    void init()
    {
        h = std::make_unique<ShellHarness>();
        Db::exec(QStringLiteral("delete from tiwen"));
        JournalStore::addHeading(QStringLiteral("今日完成"));
        TodaySeed::task({{"title", "old"}, {"today", "2026-12-01"}}); // the home page asks about it
    }
    void cleanup() { h.reset(); }

    // The wizard composes after the home page was unloaded and loaded again by a module switch: the
    // text is in the box when the user comes to the tab, unsaved, and the save stores it.
    void composedTextWaitsInTheBox()
    {
        h->fixture.messages().answers << MessageBox::No;
        MDIfrm* frame = MDIfrm::open();
        ShellHarness::settle();
        tab(home(), Frmmain::DayLogTab);
        QTest::mouseClick(home()->Command14, Qt::LeftButton);
        auto* wizard = Windows::find<DlogJRZ>();
        QVERIFY(wizard);
        ListInput::click(wizard->ListView1, QStringLiteral("今日完成"));
        wizard->RichTextBox1->setFocus();
        QTest::keyClicks(wizard->RichTextBox1, QStringLiteral("wrote the report"));

        page(frame, 6); // 知识管理
        h->fixture.messages().answers << MessageBox::No;
        page(frame, 0);                                  // 今日安排
        QCOMPARE(h->fixture.messages().shown.size(), 2); // the question, asked again
        QTest::mouseClick(wizard->Command1, Qt::LeftButton);
        QCOMPARE(h->fixture.messages().last(),
                 QStringLiteral("内容已经成功保存到了今日安排中的今日日志栏中！"));

        const QString composed = QStringLiteral("今日完成\nwrote the report\n\n");
        tab(home(), Frmmain::DayLogTab);
        QCOMPARE(home()->RichTextBox1->toPlainText(), composed);
        QCOMPARE(home()->Command5->text(), QStringLiteral("记录"));
        QCOMPARE(stored(), QStringLiteral("(none)"));
        tab(home(), Frmmain::ScheduleTab);
        tab(home(), Frmmain::DayLogTab);
        QCOMPARE(home()->RichTextBox1->toPlainText(), composed);
        // Another module and back unloads the home page; the text comes back with it, still unsaved.
        page(frame, 6);
        h->fixture.messages().answers << MessageBox::No;
        page(frame, 0);
        tab(home(), Frmmain::DayLogTab);
        QCOMPARE(home()->RichTextBox1->toPlainText(), composed);
        QCOMPARE(stored(), QStringLiteral("(none)"));

        QTest::mouseClick(home()->Command5, Qt::LeftButton);
        QCOMPARE(h->fixture.messages().last(), QStringLiteral("添加日志成功！"));
        QCOMPARE(stored(), composed);
    }

    // Typed text stays through a refill of the tab, even when the stored log changed meanwhile; a
    // click on the day shown keeps it too; choosing another day replaces it with that day's log.
    void onlyAnotherDayReplacesUnsavedText()
    {
        h->fixture.messages().answers << MessageBox::No;
        MDIfrm::open();
        ShellHarness::settle();
        Frmmain* w = home();
        tab(w, Frmmain::DayLogTab);
        w->RichTextBox1->setFocus();
        QTest::keyClicks(w->RichTextBox1, QStringLiteral("typed"));
        Note elsewhere;
        elsewhere.content = QStringLiteral("saved elsewhere");
        NoteStore::saveDayLog(QDate(2026, 12, 13), Note(), elsewhere);
        tab(w, Frmmain::TodoTab);
        tab(w, Frmmain::DayLogTab);
        QCOMPARE(w->RichTextBox1->toPlainText(), QStringLiteral("typed"));
        QCOMPARE(w->Command5->text(), QStringLiteral("修改"));

        UserControl1* calendar = w->MonthView1;
        int today = -1;
        for (int i = 0; i < UserControl1::CellCount; ++i) {
            if (calendar->Ri(i) == QLatin1String("13"))
                today = i;
        }
        QVERIFY(today > 0);
        QTest::mouseClick(calendar->Label1[size_t(today)], Qt::LeftButton);
        QCOMPARE(w->RichTextBox1->toPlainText(), QStringLiteral("typed"));
        QTest::mouseClick(calendar->Label1[size_t(today + 1)], Qt::LeftButton);
        QCOMPARE(w->RichTextBox1->toPlainText(), QString());
        QTest::mouseClick(calendar->Label1[size_t(today)], Qt::LeftButton);
        QCOMPARE(w->RichTextBox1->toPlainText(), QStringLiteral("saved elsewhere"));
    }

    // 修改 writes the day's log only over what was shown: a log changed elsewhere since (修改知识, or
    // one added for a day that had none) refuses the typed text and shows the stored one, through a
    // module switch too; one deleted since is said gone and the text stays to be recorded anew.
    void aSaveWritesOverNothingSavedSince_data()
    {
        QTest::addColumn<QString>("before");    // the log when the page was shown ("" none)
        QTest::addColumn<QString>("elsewhere"); // what happens to it then: text written, "-" deleted
        QTest::addColumn<bool>("switchModule");
        QTest::addColumn<QString>("said");
        QTest::addColumn<QString>("storedAfter");
        QTest::addColumn<QString>("boxAfter");
        QTest::addColumn<QString>("kept"); // the typed text put on the clipboard ("" none)
        const QString refused =
            QStringLiteral("该日志在显示之后已经被修改，这次修改没有保存，请核对后再修改！");
        QTest::newRow("untouched elsewhere") << "早"
                                             << "" << false << "修改日志成功！"
                                             << "早typed"
                                             << "早typed"
                                             << "";
        QTest::newRow("changed elsewhere") << "早"
                                           << "别处" << false << refused << "别处"
                                           << "别处"
                                           << "早typed";
        QTest::newRow("changed, module switch") << "早"
                                                << "别处" << true << refused << "别处"
                                                << "别处"
                                                << "早typed";
        QTest::newRow("added elsewhere") << ""
                                         << "别处" << false << refused << "别处"
                                         << "别处"
                                         << "typed";
        QTest::newRow("deleted elsewhere") << "早"
                                           << "-" << false << "该日志已经不存在！"
                                           << "(none)"
                                           << "早typed"
                                           << "";
    }
    void aSaveWritesOverNothingSavedSince()
    {
        QFETCH(QString, before);
        QFETCH(QString, elsewhere);
        QFETCH(bool, switchModule);
        const QDate day(2026, 12, 13);
        MDIfrm* frame = typeAfterLog(before);
        if (elsewhere == QLatin1String("-")) {
            NoteStore::deleteNote(NoteStore::dayLog(day)->id);
        } else if (!elsewhere.isEmpty()) {
            const std::optional<Note> now = NoteStore::dayLog(day);
            Note typed;
            typed.content = elsewhere;
            NoteStore::saveDayLog(day, now.value_or(Note()), typed);
        }
        if (switchModule) {
            page(frame, 1);
            page(frame, 0);
            tab(home(), Frmmain::DayLogTab);
        }
        QGuiApplication::clipboard()->clear();
        h->fixture.messages().clear();
        QTest::mouseClick(home()->Command5, Qt::LeftButton);
        QFETCH(QString, said);
        QFETCH(QString, kept);
        // A refused text is not lost: it is on the clipboard, and a message says so.
        QStringList messages{said};
        if (!kept.isEmpty())
            messages << Ui::typedTextKeptText();
        QCOMPARE(h->fixture.messages().texts(), messages);
        QCOMPARE(QGuiApplication::clipboard()->text(), kept);
        QTEST(stored(), "storedAfter");
        QTEST(home()->RichTextBox1->toPlainText(), "boxAfter");
    }

    // Text kept through a module switch, the log saved elsewhere meanwhile (taken in, the text kept),
    // then typed back to the log as shown first: refused, not reported saved over the other text.
    void typedBackOverALogSavedElsewhere()
    {
        const QDate day(2026, 12, 13);
        MDIfrm* frame = typeAfterLog(QStringLiteral("早"));
        Note other;
        other.content = QStringLiteral("别处");
        NoteStore::saveDayLog(day, *NoteStore::dayLog(day), other);
        page(frame, 1);
        page(frame, 0);
        tab(home(), Frmmain::DayLogTab);
        QCOMPARE(home()->RichTextBox1->toPlainText(), QStringLiteral("早typed"));
        QTest::keyClick(home()->RichTextBox1, Qt::Key_A, Qt::ControlModifier);
        QTest::sendKeyEvent(QTest::Click, home()->RichTextBox1, Qt::Key_unknown, QStringLiteral("早"),
                            Qt::NoModifier);
        QCOMPARE(home()->RichTextBox1->toPlainText(), QStringLiteral("早"));
        h->fixture.messages().clear();
        QTest::mouseClick(home()->Command5, Qt::LeftButton);
        // The text typed back is kept on the clipboard, as every refusal keeps a long text.
        QCOMPARE(
            h->fixture.messages().texts(),
            (QStringList{QStringLiteral("该日志在显示之后已经被修改，这次修改没有保存，请核对后再修改！"),
                         Ui::typedTextKeptText()}));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("早"));
        QCOMPARE(stored(), QStringLiteral("别处"));
        QCOMPARE(home()->RichTextBox1->toPlainText(), QStringLiteral("别处"));
    }

    // The other program saves or deletes the day's log while the tab shows it: a box left alone
    // follows at once; a typed one keeps the typing, and a save of it is refused even typed back to
    // the text first shown, never said saved while the box reads what is not stored.
    void followsALogWrittenElsewhere_data()
    {
        QTest::addColumn<QString>("typed");     // typed over the whole box after the change ("" none)
        QTest::addColumn<QString>("elsewhere"); // the other program's new text ("-": the log deleted)
        QTest::addColumn<QString>("shownAfterChange");
        QTest::addColumn<QString>("said"); // after 修改 ("" not clicked)
        QTest::addColumn<QString>("storedAfter");
        const QString changed =
            QStringLiteral("该日志在显示之后已经被修改，这次修改没有保存，请核对后再修改！");
        QTest::newRow("left alone, saved elsewhere") << ""
                                                     << "别处"
                                                     << "别处"
                                                     << ""
                                                     << "别处";
        QTest::newRow("left alone, deleted elsewhere") << ""
                                                       << "-"
                                                       << ""
                                                       << ""
                                                       << "(none)";
        QTest::newRow("typed back to the shown text") << "早"
                                                      << "别处"
                                                      << "早typed" << changed << "别处";
        QTest::newRow("typed anew") << "晚"
                                    << "别处"
                                    << "早typed" << changed << "别处";
    }
    void followsALogWrittenElsewhere()
    {
        QFETCH(QString, typed);
        QFETCH(QString, elsewhere);
        typeAfterLog(QStringLiteral("早"));
        if (typed.isEmpty()) { // the typing taken back: the box reads as shown
            QTest::keyClick(home()->RichTextBox1, Qt::Key_A, Qt::ControlModifier);
            QTest::sendKeyEvent(QTest::Click, home()->RichTextBox1, Qt::Key_unknown, QStringLiteral("早"),
                                Qt::NoModifier);
        }
        OtherWrites::check(); // where the file stands
        OtherProgram other(h->fixture.file(QStringLiteral("mylive.jxq")));
        const qint64 id = NoteStore::dayLog(QDate(2026, 12, 13))->id;
        QCOMPARE(
            elsewhere == QLatin1String("-")
                ? other.exec(QStringLiteral("delete from fangfa where id = ?"), {id})
                : other.exec(QStringLiteral("update fangfa set content = ? where id = ?"), {elsewhere, id}),
            QString());
        QVERIFY(OtherWrites::check());
        ShellHarness::settle();
        QTEST(home()->RichTextBox1->toPlainText(), "shownAfterChange");
        QFETCH(QString, said);
        if (!said.isEmpty()) {
            QTest::keyClick(home()->RichTextBox1, Qt::Key_A, Qt::ControlModifier);
            QTest::sendKeyEvent(QTest::Click, home()->RichTextBox1, Qt::Key_unknown, typed, Qt::NoModifier);
            h->fixture.messages().clear();
            QTest::mouseClick(home()->Command5, Qt::LeftButton);
            QCOMPARE(h->fixture.messages().texts().value(0), said);
            QCOMPARE(home()->RichTextBox1->toPlainText(), stored());
        }
        QTEST(stored(), "storedAfter");
    }
};

QUORVEL_TEST(TestDayLog)
#include "tst_daylog.moc"
