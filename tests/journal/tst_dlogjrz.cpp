/*
 * Drives a window that keeps one paragraph per heading, joins them into a text and hands it to the
 * home window's day log. The home window is replaced by a callback in Routes that writes to
 * dayLog, or refuses while homeShown is false. init stores two headings and one guide question
 * before it opens the window. Some tests call the window's slots directly, others send real clicks
 * and keys where highlight or focus matters. Several change the headings table behind the window's
 * back, to check that it acts on what is stored and not on what it last showed.
 */
#include "support/Fixture.h"
#include "support/ListInput.h"
#include "support/TestRegistry.h"

#include "journal/DlogJRZ.h"
#include "journal/JournalStore.h"
#include "platform/Db.h"
#include "ui/ReportRows.h"
#include "ui/Routes.h"
#include "ui/ShownBoxes.h"
#include "ui/Windows.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

class TestDlogJRZ : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;
    // The tests do not delete this window; cleanup closes it through Windows. A test that closes
    // it early must fetch a new one into `w` before going on.
    DlogJRZ* w = nullptr;
    // Stands in for the day log of the home window. It starts as 旧日志, so a test can tell a refused
    // save from one that stored an empty text.
    QString dayLog;
    bool homeShown = true;

    // Moves the highlight and then calls the click handler itself, as setCurrentItem alone is no
    // click. The row must exist.
    void click(int row)
    {
        w->ListView1->setCurrentItem(w->ListView1->topLevelItem(row));
        w->ListView1_ItemClick();
    }
    void write(const QString& text) { w->RichTextBox1->setPlainText(text); }

private slots:
    void init()
    {
        f = std::make_unique<Fixture>();
        Db::exec(QStringLiteral("delete from tiwen"));
        JournalStore::addHeading(QStringLiteral("收获"));
        JournalStore::addHeading(QStringLiteral("反思"));
        // Guides and headings share the table tiwen; this guide is there to show that the window
        // lists headings only.
        JournalStore::addGuide(QStringLiteral("晨间问题"), QStringLiteral("指南"));
        dayLog = QStringLiteral("旧日志");
        homeShown = true;
        // The callback stays in Routes after a test ends, and the next init replaces it. A false
        // result tells the window that nothing was stored.
        Routes::setHomeDayLog = [this](QString text) {
            if (!homeShown)
                return false;
            dayLog = text;
            return true;
        };
        w = Windows::get<DlogJRZ>();
        w->show();
    }
    void cleanup()
    {
        // The windows are closed while the fixture still exists, since closing may run window
        // code.
        Windows::closeAll();
        f.reset();
    }

    // Each heading keeps its own paragraph through clicks, an added heading, a rename and a delete.
    void paragraphsPerHeading()
    {
        QCOMPARE(w->ListView1->topLevelItemCount(), 2); // guide questions are not headings
        // Nothing has been clicked yet, so this text must count for the first heading; click(0)
        // below brings it back.
        write(QStringLiteral("读完一本书"));
        click(1);
        QCOMPARE(w->Text1->text(), QStringLiteral("反思"));
        QCOMPARE(w->RichTextBox1->toPlainText(), QString());
        write(QStringLiteral("早睡"));
        click(0);
        QCOMPARE(w->RichTextBox1->toPlainText(), QStringLiteral("读完一本书"));

        // The spaces show that the title is trimmed for the list, while the box keeps what was
        // typed.
        w->Text1->setText(QStringLiteral(" 明日 "));
        w->Command2_Click();
        QCOMPARE(w->ListView1->topLevelItemCount(), 3);
        QCOMPARE(w->Text1->text(), QStringLiteral(" 明日 "));
        QCOMPARE(ReportRows::selected(w->ListView1)->text(1), QStringLiteral("明日")); // the added one
        QCOMPARE(w->RichTextBox1->toPlainText(), QString());
        click(0);
        QCOMPARE(w->RichTextBox1->toPlainText(), QStringLiteral("读完一本书")); // 收获 kept its own

        click(1);
        w->Text1->setText(QStringLiteral("自省"));
        w->Command3_Click();
        QCOMPARE(f->messages().last(), QStringLiteral("修改成功！"));
        // A successful rename empties the title box; renameOverChangesElsewhere starts some of its
        // rows from this state.
        QCOMPARE(w->Text1->text(), QString());

        // This moves the highlight to 明日 without calling the click handler, and the delete below
        // must act on that row.
        w->ListView1->setCurrentItem(w->ListView1->topLevelItem(2));
        // The answer is queued beforehand because the question is asked and answered inside the
        // call that follows.
        f->messages().answers << MessageBox::Yes;
        w->Command4_Click();
        QCOMPARE(f->messages().last(), QStringLiteral("您真的要删除该标题吗？"));

        // Each heading gives its title, a line break, its paragraph and a blank line. The renamed
        // heading keeps 早睡, and the deleted 明日 leaves nothing behind.
        QCOMPARE(w->composed(), QStringLiteral("收获\n读完一本书\n\n自省\n早睡\n\n"));
        QCOMPARE(JournalStore::headings().size(), 2);
    }

    // 增加 highlights the heading it added (the title box keeps its title), so 编辑 then acts on the
    // heading the box shows, not on the one highlighted before.
    void addHighlightsTheAddedHeading()
    {
        // 收获 is highlighted first on purpose: if the highlight stayed there after the add, 编辑
        // would rename it and the titles would read H9, 反思, H9.
        ListInput::click(w->ListView1, QStringLiteral("收获"));
        w->Text1->clear();
        w->Text1->setFocus();
        QTest::keyClicks(w->Text1, QStringLiteral("H9"));
        QTest::mouseClick(w->Command2, Qt::LeftButton);
        QCOMPARE(ListInput::highlighted(w->ListView1), QStringList{"H9"});
        QCOMPARE(w->Text1->text(), QStringLiteral("H9"));
        QTest::mouseClick(w->Command3, Qt::LeftButton);
        QStringList titles;
        for (const Heading& heading : JournalStore::headings())
            titles << heading.title;
        QCOMPARE(titles, (QStringList{"收获", "反思", "H9"}));
    }

    // A click on the empty part of the list highlights no heading: the title box shows none, and a
    // click on a heading shows its title again.
    void emptySpaceClickEmptiesTheTitle()
    {
        QTreeWidget* list = w->ListView1;
        const QRect second = list->visualItemRect(list->topLevelItem(1));
        // The click lands 10 pixels inside the row's left edge and halfway down its height, so it
        // hits the second heading.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          QPoint(second.left() + 10, second.center().y()));
        QCOMPARE(w->Text1->text(), QStringLiteral("反思"));
        // This point is 5 pixels above the bottom of the list, which is below the last row as long
        // as the list is taller than its two rows.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(10, list->viewport()->height() - 5));
        QVERIFY(list->selectedItems().isEmpty());
        QCOMPARE(w->Text1->text(), QString());
        // With no heading highlighted a paragraph would belong to none, so the box must not accept
        // typing.
        QVERIFY(w->RichTextBox1->isReadOnly());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          QPoint(second.left() + 10, second.center().y()));
        QCOMPARE(w->Text1->text(), QStringLiteral("反思"));
    }

    // A heading deleted elsewhere while its delete question is up is said gone, and leaves the list.
    void deleteOfAHeadingGoneWhileAsked()
    {
        click(1);
        // The id is read now because the row is expected to leave the list.
        const qint64 id = w->ListView1->topLevelItem(1)->data(0, Qt::UserRole).toLongLong();
        // The hook deletes the heading while the question is up, so it was still stored when 删除
        // was pressed and is gone when the answer is acted on.
        f->messages().whileAsked = [id] { JournalStore::deletePrompt(id); };
        QTest::mouseClick(w->Command4, Qt::LeftButton);
        QCOMPARE(f->messages().last(), QStringLiteral("该标题已经不存在！"));
        QCOMPARE(w->ListView1->topLevelItemCount(), 1);
        // The other heading must survive: the failed delete may not fall on a neighbouring row.
        QCOMPARE(Db::scalar("select count(*) from tiwen where title = '收获'").toInt(), 1);
    }

    // A heading deleted elsewhere is not renamed, and no 修改成功！ is said for it; the paragraph written
    // for it goes to the clipboard.
    void renameOfAGoneHeading()
    {
        click(1);
        write(QStringLiteral("今天想明白了一件事。"));
        // The window is not told about this delete, so it still lists the heading when 编辑 is
        // pressed.
        JournalStore::deletePrompt(w->ListView1->topLevelItem(1)->data(0, Qt::UserRole).toLongLong());
        w->Text1->setText(QStringLiteral("自省"));
        QTest::mouseClick(w->Command3, Qt::LeftButton);
        // The order counts: first that the heading is gone, then that the typed text was kept.
        // Comparing the whole list also rules out a 修改成功！.
        QCOMPARE(f->messages().texts(), (QStringList{"该标题已经不存在！", Ui::typedTextKeptText()}));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("今天想明白了一件事。"));
        QCOMPARE(w->ListView1->topLevelItemCount(), 1);
        QCOMPARE(Db::scalar("select count(*) from tiwen where title = '自省'").toInt(), 0);
    }

    // 编辑 writes the title only as the user typed it over what the box showed: a rename made
    // elsewhere meanwhile is refused and shown, a title typed as stored says no success, and a heading
    // deleted meanwhile is said gone even with the box emptied by the last rename.
    void renameOverChangesElsewhere_data()
    {
        QTest::addColumn<QString>("elsewhere"); // rename: the other program renames it; delete; none
        QTest::addColumn<bool>("afterRename");  // the box was emptied by a rename first
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("said");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("box");
        const QString refused = Ui::changedSinceShownText(QStringLiteral("标题"));
        // 别处 is the title the test itself writes as the other program, so it must be both what
        // stays stored and what the box then shows.
        QTest::newRow("renamed elsewhere") << "rename" << false << "自省" << refused << "别处"
                                           << "别处";
        QTest::newRow("renamed elsewhere, box emptied") << "rename" << true << "自省" << refused << "别处"
                                                        << "别处";
        // The earlier rename already stored 总结, so typing it again changes nothing: no message
        // appears, and the box is emptied as after a rename.
        QTest::newRow("typed as stored") << "none" << true << "总结"
                                         << ""
                                         << "总结"
                                         << "";
        // An empty title would normally bring 标题不能为空！, as messages checks. Here the missing
        // heading has to be reported instead.
        QTest::newRow("deleted, box emptied") << "delete" << true << ""
                                              << "该标题已经不存在！"
                                              << ""
                                              << "";
        QTest::newRow("deleted") << "delete" << false << "自省"
                                 << "该标题已经不存在！"
                                 << ""
                                 << "";
    }
    void renameOverChangesElsewhere()
    {
        QFETCH(QString, elsewhere);
        QFETCH(bool, afterRename);
        QFETCH(QString, typed);
        QFETCH(QString, said);
        QFETCH(QString, stored);
        QFETCH(QString, box);
        ListInput::click(w->ListView1, QStringLiteral("反思"));
        // The id is taken before anything changes, because the title may change and the row may
        // vanish.
        const qint64 id = ReportRows::selectedId(w->ListView1);
        if (afterRename) {
            w->Text1->setText(QStringLiteral("总结"));
            QTest::mouseClick(w->Command3, Qt::LeftButton);
            QCOMPARE(w->Text1->text(), QString());
            // The success message of this first rename is dropped, so the check below sees only
            // what the second one says.
            f->messages().shown.clear();
        }
        if (elsewhere == QLatin1String("rename"))
            Db::exec(QStringLiteral("update tiwen set title = '别处' where id = ?"), {id});
        else if (elsewhere == QLatin1String("delete"))
            JournalStore::deletePrompt(id);
        w->Text1->setText(typed);
        w->Command3_Click();
        QCOMPARE(f->messages().texts(), said.isEmpty() ? QStringList() : QStringList{said});
        // A deleted heading gives an empty optional, which is compared as an empty title; that is
        // why the delete rows expect "" as stored.
        const std::optional<Heading> now = JournalStore::heading(id);
        QCOMPARE(now ? now->title : QString(), stored);
        QCOMPARE(w->Text1->text(), box);
        // The list must agree with the database without a reload by the test: the row shows the
        // stored title, or is gone along with the heading.
        if (now)
            QCOMPARE(ReportRows::rowOf(w->ListView1, id)->text(1), stored);
        else
            QVERIFY(!ReportRows::rowOf(w->ListView1, id));
    }

    void composing()
    {
        write(QStringLiteral("段落"));
        // The callback now refuses the text. The window must stay open so that the paragraph is
        // not lost, and the second press below saves that same paragraph.
        homeShown = false;
        w->Command1_Click();
        QCOMPARE(f->messages().last(), QStringLiteral("您关闭了今日安排的界面，内容无法保存到日志中！"));
        QCOMPARE(dayLog, QStringLiteral("旧日志"));
        QVERIFY(w->isVisible());
        homeShown = true;
        w->Command1_Click();
        // The second heading has no paragraph, yet its title is kept: 反思 and a line break,
        // nothing, then the two closing line breaks.
        QCOMPARE(dayLog, QStringLiteral("收获\n段落\n\n反思\n\n\n"));
        QCOMPARE(f->messages().last(), QStringLiteral("内容已经成功保存到了今日安排中的今日日志栏中！"));
        QVERIFY(!w->isVisible());
    }

    void messages_data()
    {
        QTest::addColumn<bool>("empty");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // The blank texts are made of spaces, so the checks must look at the trimmed title.
        QTest::newRow("add blank") << false << "add"
                                   << "  "
                                   << "请输入标题！";
        QTest::newRow("rename blank") << false << "rename"
                                      << " "
                                      << "标题不能为空！";
        QTest::newRow("rename nothing") << true << "rename"
                                        << "x"
                                        << "没有可编辑的标题！";
        QTest::newRow("delete nothing") << true << "delete"
                                        << ""
                                        << "没有可删除的标题！";
    }
    void messages()
    {
        QFETCH(bool, empty);
        QFETCH(QString, button);
        QFETCH(QString, text);
        QFETCH(QString, message);
        if (empty) {
            // Rows with ctype 1 are the headings; the guide question stays in the table.
            Db::exec(QStringLiteral("delete from tiwen where ctype=1"));
            w->close();
            // Closing the window only schedules its deletion. Running the deferred deletes now
            // lets Windows::get build a new window that reads the emptied table.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            w = Windows::get<DlogJRZ>();
        }
        w->Text1->setText(text);
        if (button == QLatin1String("add"))
            w->Command2_Click();
        else if (button == QLatin1String("rename"))
            w->Command3_Click();
        else
            w->Command4_Click();
        // One message and no more: with nothing to delete, the question whether to delete must not
        // come up either.
        QCOMPARE(f->messages().texts(), QStringList{message});
        // A refused action leaves the headings as they were: none after the emptying above,
        // otherwise the two from init.
        QCOMPARE(JournalStore::headings().size(), empty ? 0 : 2);
    }

    void noHeadingsEmptiesTheLog()
    {
        Db::exec(QStringLiteral("delete from tiwen where ctype=1"));
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        w = Windows::get<DlogJRZ>();
        w->Command1_Click();
        // With no headings the composed text is empty, and it still replaces 旧日志 instead of being
        // skipped.
        QCOMPARE(dayLog, QString());
    }
};

QUORVEL_TEST(TestDlogJRZ)
#include "tst_dlogjrz.moc"
