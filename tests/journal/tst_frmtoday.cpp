#include "support/Fixture.h"
#include "support/TestRegistry.h"

#include "journal/DlgTiwen.h"
#include "journal/Dlgphoto.h"
#include "journal/DlogShowRZ.h"
#include "journal/FrmToday.h"
#include "journal/JournalStore.h"
#include "platform/Db.h"
#include "shell/ReminderService.h"
#include "ui/AppState.h"
#include "ui/RefreshHub.h"
#include "ui/ReportRows.h"
#include "ui/Routes.h"
#include "ui/ShownBoxes.h"
#include "ui/Windows.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTreeWidget>

namespace {

const QDate Day(2026, 12, 13);

int answerRows()
{
    return Db::scalar(QStringLiteral("select count(*) from huida")).toInt();
}

} // namespace

class TestFrmToday : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;
    qint64 a = 0, b = 0;
    FrmToday* w = nullptr;

    void click(int row)
    {
        w->ListView1->setCurrentItem(w->ListView1->topLevelItem(row));
        w->ListView1_ItemClick();
    }
    void type(const QString& text) { w->RichTextBox2->setPlainText(text); }
    void reopen()
    {
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!Windows::find<FrmToday>());
        w = FrmToday::showDefault();
    }

private slots:
    void init()
    {
        f = std::make_unique<Fixture>();
        Db::exec(QStringLiteral("delete from tiwen"));
        a = JournalStore::addGuide(QStringLiteral("甲问"), QStringLiteral("甲指南"));
        b = JournalStore::addGuide(QStringLiteral("乙问"), QStringLiteral("乙指南"));
        w = FrmToday::showDefault();
    }
    void cleanup()
    {
        Windows::closeAll();
        f.reset();
    }

    // Typed before any click: the first guide's. Each switch saves the answer under the guide it
    // was typed for; going back and changing keeps one row per guide.
    void answersFollowTheirGuides()
    {
        type(QStringLiteral("先答甲"));
        click(1);
        QCOMPARE(JournalStore::answer(a, Day), QStringLiteral("先答甲"));
        QCOMPARE(w->RichTextBox2->toPlainText(), QString());
        QCOMPARE(w->RichTextBox1->toPlainText(), QStringLiteral("·乙问\n    乙指南"));
        type(QStringLiteral("答乙"));
        click(0);
        QCOMPARE(JournalStore::answer(b, Day), QStringLiteral("答乙"));
        QCOMPARE(w->RichTextBox2->toPlainText(), QStringLiteral("先答甲"));
        type(QStringLiteral("  改答甲 "));
        reopen();
        QCOMPARE(JournalStore::answer(a, Day), QStringLiteral("  改答甲 "));
        QCOMPARE(answerRows(), 2);
        // Reopened: the highlighted guide's answer is in the boxes (loaded trimmed, as a click
        // loads it), and its row holds what the box holds; the other guide's row holds its own.
        QCOMPARE(w->RichTextBox2->toPlainText(), QStringLiteral("改答甲"));
        QCOMPARE(w->ListView1->topLevelItem(0)->text(3), QStringLiteral("改答甲"));
        QCOMPARE(w->ListView1->topLevelItem(1)->text(3), QStringLiteral("答乙"));
        click(0);
        QCOMPARE(w->RichTextBox2->toPlainText(), QStringLiteral("改答甲")); // loaded trimmed
    }

    // Opening shows the highlighted guide's question and today's answer, as a click does: typing
    // goes on from the stored answer, and opening and closing alone writes nothing.
    void openingShowsTheHighlightedGuide_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("kept");
        QTest::newRow("answered, typing goes on") << "A"
                                                  << "B"
                                                  << "A"
                                                  << "AB";
        QTest::newRow("answered, nothing typed") << " A  "
                                                 << ""
                                                 << "A"
                                                 << " A  ";
        QTest::newRow("not answered yet") << ""
                                          << "B"
                                          << ""
                                          << "B";
    }
    void openingShowsTheHighlightedGuide()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        if (!stored.isEmpty())
            JournalStore::saveAnswer(a, Day, stored);
        reopen();
        QCOMPARE(ReportRows::selectedId(w->ListView1), a);
        QCOMPARE(w->RichTextBox1->toPlainText(), QStringLiteral("·甲问\n    甲指南"));
        QFETCH(QString, shown);
        QCOMPARE(w->RichTextBox2->toPlainText(), shown);
        w->RichTextBox2->moveCursor(QTextCursor::End);
        QTest::keyClicks(w->RichTextBox2, typed);
        w->close();
        QFETCH(QString, kept);
        QCOMPARE(JournalStore::answer(a, Day), kept);
        QCOMPARE(JournalStore::answer(b, Day), QString());
    }

    // A reload of the list while an answer is open (the guide dialogs close) keeps the newest text in
    // its row, so going back and forth never saves an older answer over it.
    void reloadKeepsTheNewestAnswer()
    {
        const qint64 c = JournalStore::addGuide(QStringLiteral("丙问"), QStringLiteral("丙指南"));
        reopen();
        auto clickRow = [this](int row) {
            QTreeWidgetItem* item = w->ListView1->topLevelItem(row);
            QTest::mouseClick(w->ListView1->viewport(), Qt::LeftButton, {},
                              w->ListView1->visualItemRect(item).center());
        };
        clickRow(0);
        QTest::keyClicks(w->RichTextBox2, QStringLiteral("OLD"));
        clickRow(1);
        clickRow(0);
        w->RichTextBox2->selectAll();
        QTest::keyClicks(w->RichTextBox2, QStringLiteral("NEW"));
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        Windows::find<DlogAddTiwen>()->close();
        clickRow(1);
        clickRow(0);
        QCOMPARE(w->RichTextBox2->toPlainText(), QStringLiteral("NEW"));
        clickRow(2);
        QCOMPARE(JournalStore::answer(a, Day), QStringLiteral("NEW"));
        QCOMPARE(JournalStore::answer(c, Day), QString());
    }

    // Typing, showing all answers, closing: the answer is stored (nothing typed is lost).
    void showAllThenClose()
    {
        click(1);
        type(QStringLiteral("答乙"));
        QTest::mouseClick(w->Command4, Qt::LeftButton);
        QCOMPARE(JournalStore::answer(b, Day), QStringLiteral("答乙"));
        auto* viewer = Windows::find<DlogShowRZ>();
        QVERIFY(viewer && viewer->isVisible());
        QCOMPARE(viewer->RichTextBox1->toPlainText(), QStringLiteral("乙问\n答乙\n\n"));
        QVERIFY(!w->AnswerChanged);
        w->close();
        QCOMPARE(JournalStore::answer(b, Day), QStringLiteral("答乙"));
        QCOMPARE(answerRows(), 1);
    }

    void blankAnswerKeepsStoredOne()
    {
        JournalStore::saveAnswer(a, Day, QStringLiteral("早上的"));
        reopen();
        click(0);
        type(QStringLiteral("   "));
        click(1);
        w->close();
        QCOMPARE(JournalStore::answer(a, Day), QStringLiteral("早上的"));
    }

    // The guide being answered is deleted: its answer goes, and nothing is written to it later.
    void deletingTheAnsweredGuide()
    {
        click(1);
        type(QStringLiteral("答乙"));
        f->messages().answers << MessageBox::Yes;
        QTest::mouseClick(w->Command3, Qt::LeftButton);
        QCOMPARE(f->messages().last(), QStringLiteral("您真的要删除乙问吗？"));
        QCOMPARE(w->ListView1->topLevelItemCount(), 1);
        QCOMPARE(w->RichTextBox2->toPlainText(), QString());
        QVERIFY(w->CurrentGuideId.isEmpty());
        w->close();
        QCOMPARE(answerRows(), 0);
    }

    // Moving the highlight to another guide saves the answer in progress before that guide is shown;
    // deleting that guide then leaves no guide shown and the saved answer where it was.
    void deletingAnotherGuide()
    {
        click(1);
        type(QStringLiteral("答乙"));
        w->ListView1->setCurrentItem(w->ListView1->topLevelItem(0));
        QCOMPARE(w->RichTextBox2->toPlainText(), QString());
        f->messages().answers << MessageBox::Yes;
        w->Command3_Click();
        QCOMPARE(ReportRows::selectedId(w->ListView1), 0);
        QCOMPARE(w->RichTextBox2->toPlainText(), QString());
        QCOMPARE(JournalStore::answer(b, Day), QStringLiteral("答乙"));
        w->close();
        QCOMPARE(JournalStore::answer(b, Day), QStringLiteral("答乙"));
    }

    void emptyGuideList()
    {
        Db::exec(QStringLiteral("delete from tiwen"));
        reopen();
        w->Command2_Click();
        w->Command3_Click();
        QCOMPARE(f->messages().texts(),
                 (QStringList{"没有可供编辑的引导问题！", "没有可删除的晨间日志引导！"}));
        type(QStringLiteral("无处可存"));
        w->close();
        QCOMPARE(answerRows(), 0);
    }

    // The guide dialogs: checks, storing, and the journal refilled on closing with the answer in
    // progress kept.
    void guideDialogs()
    {
        click(1);
        type(QStringLiteral("答乙"));
        w->Command1_Click();
        auto* add = Windows::find<DlogAddTiwen>();
        QVERIFY(add && add->isVisible());
        add->Text1->setText(QStringLiteral("  "));
        add->Command1_Click();
        add->Text1->setText(QStringLiteral(" 丙问 "));
        add->Command1_Click();
        QCOMPARE(f->messages().texts(), (QStringList{"请输入引导标题！", "请输入引导操作指南！"}));
        add->RichTextBox1->setPlainText(QStringLiteral("丙指南"));
        add->Command1_Click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!Windows::find<DlogAddTiwen>());
        QCOMPARE(w->ListView1->topLevelItemCount(), 3);
        QCOMPARE(w->ListView1->topLevelItem(2)->text(1), QStringLiteral("丙问"));
        QCOMPARE(w->RichTextBox2->toPlainText(), QStringLiteral("答乙"));
        reopen();
        QCOMPARE(JournalStore::answer(b, Day), QStringLiteral("答乙"));

        // Modify edits the selected guide (the first before any click).
        w->Command2_Click();
        auto* mod = Windows::find<DlogModTiwen>();
        QVERIFY(mod);
        QCOMPARE(mod->GuideId, QString::number(a));
        QCOMPARE(mod->Text1->text(), QStringLiteral("甲问"));
        mod->Text1->setText(QStringLiteral("新甲问"));
        mod->RichTextBox1->setPlainText(QStringLiteral("  "));
        mod->Command1_Click();
        QCOMPARE(f->messages().last(), QStringLiteral("请输入引导操作指南！"));
        QCOMPARE(JournalStore::guide(a)->title, QStringLiteral("甲问"));
        mod->RichTextBox1->setPlainText(QStringLiteral("甲指南"));
        mod->Command1_Click();
        QCOMPARE(JournalStore::guide(a)->title, QStringLiteral("新甲问"));
        QCOMPARE(w->ListView1->topLevelItem(0)->text(1), QStringLiteral("新甲问"));
    }

    // 修改 of a guide deleted since the dialog showed it says so, writes nothing, and the closing
    // dialog takes the guide out of the journal's list.
    void modifyAGuideDeletedMeanwhile()
    {
        w->Command2_Click();
        auto* mod = Windows::find<DlogModTiwen>();
        QVERIFY(mod);
        Db::exec(QStringLiteral("delete from tiwen where id = ?"), {a});
        mod->Text1->setText(QStringLiteral("新甲问"));
        mod->Command1_Click();
        QCOMPARE(f->messages().texts(), QStringList{"该引导问题已经不存在！"});
        QCOMPARE(Db::scalar(QStringLiteral("select count(*) from tiwen")).toInt(), 1);
        QVERIFY(!mod->isVisible());
        QCOMPARE(w->ListView1->topLevelItemCount(), 1);
    }

    // The pop-up timer shows the journal once the minutes have passed, and not again while it is shown.
    void popupTimerOpensJournal()
    {
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        appState().PopupMinutes = 1;
        appState().PopupCounter = 0;
        for (int i = 0; i < 61; ++i)
            ReminderService::instance().journalTick();
        QVERIFY(!Windows::find<FrmToday>());
        ReminderService::instance().journalTick();
        w = Windows::find<FrmToday>();
        QVERIFY(w && w->isVisible());
        QVERIFY(Routes::journalVisible());
        type(QStringLiteral("打开着"));
        for (int i = 0; i < 62; ++i)
            ReminderService::instance().journalTick();
        QCOMPARE(Windows::find<FrmToday>(), w);
        QCOMPARE(w->RichTextBox2->toPlainText(), QStringLiteral("打开着"));
        appState().PopupMinutes = 0;
    }

    // Ending the program unloads every window: the open answer is saved on the way out.
    // Another writer changes the answer or deletes the guide while guide 甲 is shown (typed in or
    // not), announced or not, possibly across midnight; then the user moves on (a click on 乙, or
    // closing). An answer only shown is never written; one typed is written to the day it was shown
    // for, unless its stored answer moved or its guide is gone: then it is refused and its text is on
    // the clipboard.
    void answerChangedElsewhere_data()
    {
        QTest::addColumn<QString>("typed");     // appended to 甲's answer, "" for none
        QTest::addColumn<QString>("elsewhere"); // "answer", "delete" or ""
        QTest::addColumn<bool>("announced");
        QTest::addColumn<bool>("midnight"); // the clock passes midnight before the user moves on
        QTest::addColumn<bool>("close");    // the window is closed instead of clicking 乙
        QTest::addColumn<QString>("said");  // the message, "" for none
        QTest::addColumn<QString>("day1");  // 甲's answer of the first day afterwards
        QTest::addColumn<QString>("day2");  // and of the next day
        const QString changed = Ui::changedSinceShownText(QStringLiteral("晨间日志回答"));
        const QString gone = QStringLiteral("该晨间日志引导已经不存在！");
        QTest::newRow("shown only, changed unannounced") << ""
                                                         << "answer" << false << false << false << ""
                                                         << "别处"
                                                         << "";
        QTest::newRow("shown only, changed announced") << ""
                                                       << "answer" << true << false << false << ""
                                                       << "别处"
                                                       << "";
        QTest::newRow("shown only, closed") << ""
                                            << "" << false << false << true << ""
                                            << "早"
                                            << "";
        QTest::newRow("typed, nothing elsewhere") << "+我"
                                                  << "" << false << false << false << ""
                                                  << "早+我"
                                                  << "";
        QTest::newRow("typed, changed unannounced")
            << "+我"
            << "answer" << false << false << false << changed << "别处"
            << "";
        QTest::newRow("typed, changed announced") << "+我"
                                                  << "answer" << true << false << true << changed << "别处"
                                                  << "";
        QTest::newRow("typed, guide deleted unannounced")
            << "+我"
            << "delete" << false << false << true << gone << "早"
            << "";
        QTest::newRow("typed, guide deleted announced") << "+我"
                                                        << "delete" << true << false << false << gone << "早"
                                                        << "";
        QTest::newRow("typed before midnight") << "+我"
                                               << "" << false << true << false << ""
                                               << "早+我"
                                               << "";
        QTest::newRow("typed before midnight, announced after it") << "+我"
                                                                   << "" << true << true << true << ""
                                                                   << "早+我"
                                                                   << "";
    }
    void answerChangedElsewhere()
    {
        QFETCH(QString, typed);
        QFETCH(QString, elsewhere);
        QFETCH(bool, announced);
        QFETCH(bool, midnight);
        QFETCH(bool, close);
        f->setNow(QDateTime(Day, QTime(23, 59)));
        JournalStore::saveAnswer(a, Day, QStringLiteral("早"));
        reopen();
        QCOMPARE(w->RichTextBox2->toPlainText(), QStringLiteral("早"));
        if (!typed.isEmpty())
            type(QStringLiteral("早") + typed);
        QGuiApplication::clipboard()->clear(); // a follow may rescue the typed text already
        if (elsewhere == "answer")
            Db::exec(QStringLiteral("update huida set pcontent = '别处' where cid = ?"), {a});
        else if (elsewhere == "delete")
            JournalStore::deletePrompt(a);
        if (midnight)
            f->setNow(QDateTime(Day.addDays(1), QTime(0, 1)));
        if (announced)
            emit hub().journalChanged();
        if (announced && elsewhere == "answer" && typed.isEmpty())
            QCOMPARE(w->RichTextBox2->toPlainText(), QStringLiteral("别处")); // left alone: it follows
        if (close)
            w->close();
        else
            click(1);

        QFETCH(QString, said);
        QCOMPARE(f->messages().texts(),
                 (said.isEmpty() ? QStringList() : QStringList{said, Ui::typedTextKeptText()}));
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 (said.isEmpty() ? QString() : QStringLiteral("早") + typed));
        QFETCH(QString, day1);
        QFETCH(QString, day2);
        QCOMPARE(JournalStore::answer(a, Day), day1);
        QCOMPARE(JournalStore::answer(a, Day.addDays(1)), day2);
        QCOMPARE(answerRows(), 1); // nothing more for another day, nor for a gone guide
        QCOMPARE(JournalStore::guide(a).has_value(), elsewhere != "delete");
    }

    void endingSavesTheAnswer()
    {
        click(1);
        type(QStringLiteral("临走前"));
        Windows::closeAll();
        QCOMPARE(JournalStore::answer(b, Day), QStringLiteral("临走前"));
    }

    // The dream's row and its picture are written together: a failed insert leaves no picture
    // behind, and a picture that cannot be written leaves no row.
    void dreamPictureAndRowTogether()
    {
        const int before = Db::scalar(QStringLiteral("select count(*) from ganwu")).toInt();
        const QDir help(f->file(QStringLiteral("help")));
        auto pictures = [&] { return help.entryList({QStringLiteral("*.bmp")}, QDir::Files).size(); };
        const qsizetype picturesBefore = pictures();
        Db::exec(QStringLiteral("create temp trigger no_dream before insert on main.ganwu begin "
                                "select raise(abort, 'injected'); end"));
        Dlgphoto dialog(w);
        dialog.show();
        dialog.Text1->setText(QStringLiteral("远行"));
        QTest::mouseClick(dialog.Command2, Qt::LeftButton);
        QVERIFY(f->messages().last().contains(QStringLiteral("injected")));
        QCOMPARE(pictures(), picturesBefore);
        Db::exec(QStringLiteral("drop trigger no_dream"));

        QVERIFY(!JournalStore::addDreamWithPicture(QStringLiteral("半张"), QStringLiteral("half.bmp"),
                                                   [](const QString& path) {
                                                       QFile part(path);
                                                       part.open(QIODevice::WriteOnly);
                                                       part.write("BM");
                                                       return false; // the disk filled up
                                                   }));
        QVERIFY(!help.exists(QStringLiteral("half.bmp")));
        QCOMPARE(Db::scalar(QStringLiteral("select count(*) from ganwu")).toInt(), before);

        QTest::mouseClick(dialog.Command2, Qt::LeftButton);
        QCOMPARE(Db::scalar(QStringLiteral("select count(*) from ganwu")).toInt(), before + 1);
        QCOMPARE(pictures(), picturesBefore + 1);
    }

    // A dream picture shrunk small still grows back: each step toward "+" grows both sides.
    void smallDreamPictureGrowsBack()
    {
        Dlgphoto dialog;
        dialog.show();
        dialog.Image1->resize(50, 40);
        for (int step = 0; step < 3; ++step)
            QTest::keyClick(dialog.Slider1, Qt::Key_Right);
        QCOMPARE(dialog.Image1->size(), QSize(53, 43));
    }

    void dreamBoard()
    {
        Db::exec(QStringLiteral("delete from ganwu"));
        JournalStore::addDream(QStringLiteral("远行"), QStringLiteral("gone.bmp"));
        reopen();
        QCOMPARE(w->ListView5->topLevelItemCount(), 1);
        QCOMPARE(w->ListView5->topLevelItem(0)->text(2), f->file(QStringLiteral("help/gone.bmp")));
        w->ListView5->setCurrentItem(w->ListView5->topLevelItem(0));
        w->ListView5_ItemClick();
        QCOMPARE(f->messages().last(), QStringLiteral("没有对应的图片！"));
        w->Command6_Click();
        QCOMPARE(w->ListView5->topLevelItemCount(), 0);
        w->Command6_Click();
        QCOMPARE(f->messages().last(), QStringLiteral("没有可删除的梦想！"));
    }
};

QUORVEL_TEST(TestFrmToday)
#include "tst_frmtoday.moc"
