/*
 * Drives the Frmff note window and checks its category list, note list, search and the dialogs
 * opened from it against the database. init() seeds two categories and four notes before the
 * window is fetched, so its first fill finds them, and later tests count on the ids, dates and
 * contents given there. Changes reach the window from its own buttons, from dialogs that save a
 * note or a category, and from SQL run behind its back, which one test follows with a hub signal.
 * What the user was told is read from the fixture's messages.
 */
#include "support/Fixture.h"
#include "support/ListInput.h"
#include "support/TestRegistry.h"

#include "KnowledgeSupport.h"
#include "goals/Dlogmodmb.h"
#include "knowledge/DlogModDT.h"
#include "knowledge/Dlogaddff.h"
#include "knowledge/Dlogfflb.h"
#include "knowledge/Dlogmodff.h"
#include "knowledge/Frmff.h"
#include "knowledge/NoteStore.h"
#include "platform/Db.h"
#include "ui/RefreshHub.h"
#include "ui/ReportRows.h"
#include "ui/Windows.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

using namespace KnowledgeTest;

class TestFrmff : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;
    // Fetched again in each init() and not deleted by this class.
    Frmff* w = nullptr;

    // Selects the row in code and then calls FillNotes() itself, so the note list is filled
    // without a mouse event. Tests about real clicks and key moves go through ListInput instead.
    // QFAIL returns from this helper alone; the calling test still runs its next lines.
    void clickCategory(const QString& name)
    {
        for (int i = 0; i < w->ListView1->topLevelItemCount(); ++i)
            if (w->ListView1->topLevelItem(i)->text(1) == name) {
                w->ListView1->setCurrentItem(w->ListView1->topLevelItem(i));
                w->FillNotes(name);
                return;
            }
        QFAIL("no such category");
    }

private slots:
    void init()
    {
        f = std::make_unique<Fixture>();
        category(QStringLiteral("读书"));
        category(QStringLiteral("工作"));
        // The four notes get the ids 1 to 4 in this order, which later checks by id rely on. Just
        // one content holds a percent sign and just one an underscore, so a search that took
        // either as a wildcard would find too much.
        note(QStringLiteral("旧笔记"), QStringLiteral("读书"), "2026-11-09");
        note(QStringLiteral("新笔记"), QStringLiteral("读书"), "2026-11-10", QStringLiteral("含100%"));
        note(QStringLiteral("It's mine"), QStringLiteral("工作"), "2026-12-01", QStringLiteral("a_b"));
        note(QStringLiteral("2026-12-12日志"), QStringLiteral("日志"), "2026-12-12", QStringLiteral("今天"));
        w = Windows::get<Frmff>();
        w->show();
    }
    void cleanup()
    {
        closeEverything();
        f.reset();
    }

    void loadsCategoriesAndNoNotes()
    {
        QCOMPARE(column(w->ListView1, 1), (QStringList{"日志", "读书", "工作"}));
        QCOMPARE(entries(w->Combo1), (QStringList{"日志", "读书", "工作"}));
        // The text for a search over all categories is not one of the box's entries, as the line
        // before shows; it stands in the edit field.
        QCOMPARE(w->Combo1->currentText(), QStringLiteral("全部类别"));
        QCOMPARE(w->ListView2->topLevelItemCount(), 0);
        QVERIFY(!w->Check1->isChecked());
        // The first category already counts as selected although no notes are listed yet.
        QCOMPARE(w->selectedCategory()->name, QStringLiteral("日志"));
    }

    void categoryShowsItsNotesNewestFirst()
    {
        clickCategory(QStringLiteral("读书"));
        // 旧笔记 was seeded first, so this order comes from the dates and not from the ids.
        QCOMPARE(column(w->ListView2, 1), (QStringList{"新笔记", "旧笔记"}));
        QCOMPARE(column(w->ListView2, 2), (QStringList{"2026-11-10", "2026-11-09"}));
        QCOMPARE(w->ListView2->currentItem(), w->ListView2->topLevelItem(0));
    }

    void search_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("category");
        QTest::addColumn<bool>("inContent");
        QTest::addColumn<QStringList>("found");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty keyword") << ""
                                       << "全部类别" << false << QStringList() << "请输入要搜索的关键字";
        // Search results come oldest first, the reverse of a category's list.
        QTest::newRow("title over all categories")
            << "笔记"
            << "全部类别" << false << QStringList{"旧笔记", "新笔记"} << "";
        QTest::newRow("day log found too") << "日志"
                                           << "全部类别" << false << QStringList{"2026-12-12日志"} << "";
        QTest::newRow("quote") << "'s"
                               << "全部类别" << false << QStringList{"It's mine"} << "";
        // The sign stands in the content of 新笔记, "含100%", so inContent has to be true here. As an
        // SQL wildcard it would match all four notes.
        QTest::newRow("percent matches itself") << "%"
                                                << "全部类别" << true << QStringList{"新笔记"} << "";
        QTest::newRow("underscore matches itself") << "_"
                                                   << "全部类别" << true << QStringList{"It's mine"} << "";
        // Both notes with 笔记 in the title are filed under 读书, so limiting the search to 工作 leaves
        // none.
        QTest::newRow("within a category") << "笔记"
                                           << "工作" << true << QStringList() << "";
        QTest::newRow("typed category that does not exist") << "笔记"
                                                            << "没有" << false << QStringList() << "";
    }
    void search()
    {
        QFETCH(QString, keyword);
        QFETCH(QString, category);
        QFETCH(bool, inContent);
        QFETCH(QStringList, found);
        QFETCH(QString, message);
        // Fills the list with one known note first, so a refused search can be told from one that
        // ran and found nothing.
        clickCategory(QStringLiteral("工作"));
        w->Text1->setText(keyword);
        w->Combo1->setEditText(category);
        w->Check1->setChecked(inContent);
        QTest::mouseClick(w->Command4, Qt::LeftButton);
        // Rows that expect no message compare with an empty string, so this also checks that a
        // search without hits stays silent.
        QCOMPARE(f->messages().last(), message);
        if (message.isEmpty())
            QCOMPARE(column(w->ListView2, 1), found);
        else
            QCOMPARE(column(w->ListView2, 1), QStringList{"It's mine"}); // untouched
    }

    void deleteTakesTheSelectedNoteWithoutQuestion()
    {
        // No category has been clicked yet, so the note list is empty and there is nothing to
        // delete.
        QTest::mouseClick(w->Command3, Qt::LeftButton);
        QCOMPARE(f->messages().texts(), QStringList{"没有可删除的知识！"});
        clickCategory(QStringLiteral("读书"));
        w->ListView2->setCurrentItem(w->ListView2->topLevelItem(1));
        QTest::mouseClick(w->Command3, Qt::LeftButton);
        QCOMPARE(column(w->ListView2, 1), QStringList{"新笔记"});
        QCOMPARE(rows(QStringLiteral("fangfa")), 3);
        // Still the one message from the first click on the empty list: the delete itself asked
        // and said nothing.
        QCOMPARE(f->messages().shown.size(), 1);
    }

    // A note added through 新增 is shown where it belongs: its category highlighted and listed,
    // newest first, the note highlighted; its row reads as stored, as every fill of the list does.
    void noteAddedHereIsShownInItsCategory()
    {
        clickCategory(QStringLiteral("读书"));
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        const QList<Dlogaddff*> dialogs = openWindows<Dlogaddff>();
        QCOMPARE(dialogs.size(), 1);
        Dlogaddff* add = dialogs.first();
        // The box starts with the category that was highlighted in the window, then lists the
        // categories in full, so 读书 appears twice.
        QCOMPARE(entries(add->Combo3), (QStringList{"读书", "日志", "读书", "工作"}));
        add->Text1->setText(QStringLiteral("  新想法 "));
        // With the extra entry at 0, index 1 is 日志, 2 is 读书 and 3 is 工作.
        add->Combo3->setCurrentIndex(3);
        add->RichTextBox1->setPlainText(QStringLiteral("x"));
        QTest::mouseClick(add->Command1, Qt::LeftButton);
        QCOMPARE(ListInput::highlighted(w->ListView1), QStringList{"工作"});
        QCOMPARE(column(w->ListView2, 1), (QStringList{"  新想法 ", "It's mine"}));
        // The form has no day set by this test; the note is expected to carry 2026-12-13, which
        // puts it above "It's mine" of 2026-12-01.
        QCOMPARE(column(w->ListView2, 2).first(), QStringLiteral("2026-12-13"));
        QCOMPARE(ListInput::highlighted(w->ListView2), QStringList{"  新想法 "});
        // Four notes were seeded, so the added one has id 5. Its title keeps the spaces around it.
        QCOMPARE(Seed::column("fangfa", 5, "title").toString(), QStringLiteral("  新想法 "));
        QCOMPARE(Seed::column("fangfa", 5, "ltype").toString(), QStringLiteral("工作"));
        // Opened from the note window and not from a goal, the form must write no link row.
        QCOMPARE(rows(QStringLiteral("news2mubiao")), 0);
        QVERIFY(f->messages().shown.isEmpty());
    }

    // A note added from the goal editor (关联知识 → 添加新知识) joins only a list that selects it, in
    // that list's order; the highlighted note and the scroll stay, and 删除 then deletes that note.
    void noteFromTheGoalEditorJoinsOnlyItsList_data()
    {
        QTest::addColumn<QString>("shown"); // a category, "search" (笔记 in every category), or ""
        QTest::addColumn<QStringList>("after");
        QTest::newRow("its category") << "工作" << QStringList{"新笔记(目标)", "It's mine"};
        QTest::newRow("another category") << "读书" << QStringList{"新笔记", "旧笔记"};
        QTest::newRow("a search it matches") << "search" << QStringList{"旧笔记", "新笔记", "新笔记(目标)"};
        QTest::newRow("nothing listed") << "" << QStringList();
    }
    void noteFromTheGoalEditorJoinsOnlyItsList()
    {
        QFETCH(QString, shown);
        QFETCH(QStringList, after);
        for (int i = 0; i < 40; ++i) // enough for the list to scroll
            note(QStringLiteral("老%1").arg(i), QStringLiteral("杂"), "2026-01-01");
        // Puts the forty fillers under 读书, where their date of 2026-01-01 sorts them below the two
        // seeded notes.
        Db::exec(QStringLiteral("update fangfa set ltype = '读书' where ltype = '杂'"));
        if (shown == QStringLiteral("search")) {
            Db::exec(QStringLiteral("update fangfa set ltype = '工作' where title like '老%'"));
            w->Text1->setText(QStringLiteral("笔记"));
            QTest::mouseClick(w->Command4, Qt::LeftButton);
        } else if (!shown.isEmpty()) {
            ListInput::click(w->ListView1, shown);
        }
        // Takes the second row where there is one, because a refill that fell back to the first
        // row would otherwise go unnoticed. The list of 工作 has a single row at this point, and its
        // note stays the chosen one.
        if (w->ListView2->topLevelItemCount() > 1)
            ListInput::click(w->ListView2, w->ListView2->topLevelItem(1));
        const qint64 chosen = ReportRows::selectedId(w->ListView2);
        // Scrolled to the very end, so a refill that jumped back to the top would change the
        // value.
        w->ListView2->verticalScrollBar()->setValue(w->ListView2->verticalScrollBar()->maximum());
        const int scrolled = w->ListView2->verticalScrollBar()->value();
        // Changes the search box after the search was run. The list has to go on following the
        // search that filled it, so in the search case the new note still joins for matching 笔记,
        // not this text.
        w->Text1->setText(QStringLiteral("typed, not searched"));

        const qint64 goal = Seed::row("mubiao", {{"title", "目标"}, {"juese", 0}});
        Dlogmodmb* editor = Dlogmodmb::open(goal);
        QVERIFY(editor);
        editor->SSTab1->setCurrentIndex(3);
        QTest::mouseClick(editor->Command9, Qt::LeftButton);
        const QList<Dlogaddff*> dialogs = openWindows<Dlogaddff>();
        QCOMPARE(dialogs.size(), 1);
        dialogs.first()->Text1->setText(QStringLiteral("新笔记(目标)"));
        // A name can occur twice, once as the preselected first entry and once in the full list;
        // the last occurrence is the one in the full list.
        dialogs.first()->Combo3->setCurrentIndex(entries(dialogs.first()->Combo3).lastIndexOf("工作"));
        dialogs.first()->RichTextBox1->setPlainText(QStringLiteral("x"));
        QTest::mouseClick(dialogs.first()->Command1, Qt::LeftButton);
        QCOMPARE(rows(QStringLiteral("news2mubiao")), 1);
        editor->close();

        // Drops the forty fillers, so the expected lists name just the notes that matter.
        QStringList titles = column(w->ListView2, 1);
        titles.removeIf([](const QString& t) { return t.startsWith(QStringLiteral("老")); });
        QCOMPARE(titles, after);
        QCOMPARE(ReportRows::selectedId(w->ListView2), chosen);
        QCOMPARE(w->ListView2->verticalScrollBar()->value(), scrolled);
        // A list filled by a search, or not filled at all, belongs to no category, so none may be
        // highlighted.
        QCOMPARE(ListInput::highlighted(w->ListView1),
                 shown == QStringLiteral("search") || shown.isEmpty() ? QStringList() : QStringList{shown});
        QCOMPARE(w->Text1->text(), QStringLiteral("typed, not searched"));
        // With nothing listed there is no chosen note, and the delete below has no meaning.
        if (!chosen)
            return;
        QTest::mouseClick(w->Command3, Qt::LeftButton);
        QVERIFY(!NoteStore::loadNote(chosen));
        // 4 seeded + 40 fillers + 1 added from the goal - 1 deleted = 44.
        QCOMPARE(rows(QStringLiteral("fangfa")), 4 + 40);
    }

    // Saving keeps a row whose category is still the selected one and drops it otherwise.
    void modifiedNoteUpdatesItsRow()
    {
        clickCategory(QStringLiteral("读书"));
        w->ListView2->setCurrentItem(w->ListView2->topLevelItem(0));
        QTest::mouseClick(w->Command2, Qt::LeftButton);
        QList<Dlogmodff*> dialogs = openWindows<Dlogmodff>();
        QCOMPARE(dialogs.size(), 1);
        Dlogmodff* edit = dialogs.first();
        QCOMPARE(edit->windowTitle(), QStringLiteral("新笔记"));
        // The note's own category comes first and is repeated in the full list, so 工作 is at index
        // 3 below.
        QCOMPARE(entries(edit->Combo1), (QStringList{"读书", "日志", "读书", "工作"}));
        edit->Text1->setText(QStringLiteral("O'Neil"));
        QTest::mouseClick(edit->Command1, Qt::LeftButton);
        QCOMPARE(column(w->ListView2, 1), (QStringList{"O'Neil", "旧笔记"}));

        w->ListView2->setCurrentItem(w->ListView2->topLevelItem(1));
        QTest::mouseClick(w->Command2, Qt::LeftButton);
        // Taking the first match relies on the window saved above being no longer visible, since
        // openWindows() skips hidden ones.
        edit = openWindows<Dlogmodff>().first();
        edit->Combo1->setCurrentIndex(3); // 工作
        QTest::mouseClick(edit->Command1, Qt::LeftButton);
        QCOMPARE(column(w->ListView2, 1), QStringList{"O'Neil"});
        QCOMPARE(Seed::column("fangfa", 1, "ltype").toString(), QStringLiteral("工作"));
        // Moving the note to another category leaves its day as it was seeded.
        QCOMPARE(Seed::column("fangfa", 1, "addtime").toString(), QStringLiteral("2026-11-09"));
    }

    // A key move in the category list lists that category's notes as a click does; a saved note
    // stays in a category's list while it belongs there, and in search results whatever it became.
    void savedNoteStaysWhereItBelongs_data()
    {
        QTest::addColumn<bool>("search");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("edited");
        QTest::addColumn<QString>("category"); // the edited note's new category, empty to keep it
        QTest::addColumn<QStringList>("after");
        QTest::newRow("key move, title changed") << false << QStringList{"It's mine"} << "It's mine"
                                                 << "" << QStringList{"Mine"};
        QTest::newRow("key move, category changed") << false << QStringList{"It's mine"} << "It's mine"
                                                    << "读书" << QStringList();
        // The search last run is run again: a note it no longer finds leaves its results.
        QTest::newRow("search, title changed") << true << QStringList{"旧笔记", "新笔记"} << "新笔记"
                                               << "" << QStringList{"旧笔记"};
        QTest::newRow("search, category changed") << true << QStringList{"旧笔记", "新笔记"} << "新笔记"
                                                  << "工作" << QStringList{"旧笔记"};
    }
    void savedNoteStaysWhereItBelongs()
    {
        QFETCH(bool, search);
        ListInput::click(w->ListView1, QStringLiteral("读书"));
        // 工作 follows 读书 in the list, so one step down must replace the notes of 读书 with "It's
        // mine", without clickCategory() calling FillNotes().
        ListInput::key(w->ListView1, Qt::Key_Down);
        QCOMPARE(ListInput::highlighted(w->ListView1), QStringList{"工作"});
        if (search) {
            w->Text1->setText(QStringLiteral("笔记"));
            QTest::mouseClick(w->Command4, Qt::LeftButton);
        }
        QFETCH(QStringList, listed);
        QCOMPARE(column(w->ListView2, 1), listed);

        QFETCH(QString, edited);
        ListInput::click(w->ListView2, edited);
        QTest::mouseClick(w->Command2, Qt::LeftButton);
        // value(0) gives a null pointer for an empty list, where first() would assert, so the next
        // line can report a window that did not open.
        Dlogmodff* edit = openWindows<Dlogmodff>().value(0);
        QVERIFY(edit);
        // The title changes in every data row, also in those named for the category. "Mine" has no
        // 笔记 in it, so the edited note drops out of both searches, while under 工作 it stays as long
        // as its category is kept.
        edit->Text1->setText(QStringLiteral("Mine"));
        QFETCH(QString, category);
        if (!category.isEmpty())
            edit->Combo1->setCurrentIndex(entries(edit->Combo1).lastIndexOf(category));
        QTest::mouseClick(edit->Command1, Qt::LeftButton);
        QFETCH(QStringList, after);
        QCOMPARE(column(w->ListView2, 1), after);
    }

    void editOpensTreeNotesInTheTreeEditor()
    {
        // The days 2026-12-13 and 2026-12-12 are later than those of the seeded notes in 读书, so
        // these two become rows 0 and 1.
        note(QStringLiteral("大纲"), QStringLiteral("读书"), "2026-12-13", QStringLiteral("#T0#计划&&&备注"));
        note(QStringLiteral("坏了"), QStringLiteral("读书"), "2026-12-12",
             QStringLiteral("#T0#a||T9#N#b&&&"));
        clickCategory(QStringLiteral("读书"));
        QTest::mouseClick(w->Command2, Qt::LeftButton); // newest: the one-node tree note
        QCOMPARE(openWindows<Dlogmodff>().size(), 0);
        QCOMPARE(openWindows<DlogModDT>().size(), 1);
        QCOMPARE(openWindows<DlogModDT>().first()->windowTitle(), QStringLiteral("大纲"));

        w->ListView2->setCurrentItem(w->ListView2->topLevelItem(1)); // damaged: opened as plain text
        QTest::mouseClick(w->Command2, Qt::LeftButton);
        QCOMPARE(openWindows<Dlogmodff>().size(), 1);
        // One message for two edits: the readable tree note opened without any.
        QCOMPARE(f->messages().texts(), QStringList{"这条逻辑树笔记的内容已经损坏，将按普通方式打开。"});
    }

    // Only a text the tree editors wrote is called a damaged tree note; plain notes open quietly.
    void damagedOnlyWhenItWasATreeNote_data()
    {
        // The two damaged contents begin with "#T0#". The plain ones use the same "||" and "&&&"
        // marks without that beginning, so the marks alone must not bring up the message.
        QTest::addColumn<QString>("content");
        QTest::addColumn<bool>("damaged");
        QTest::newRow("a record that cannot be read") << "#T0#a||T9#N#b&&&" << true;
        QTest::newRow("a second note separator") << "#T0#a||T0#NT01#b&&&x&&&y" << true;
        QTest::newRow("plain note with a heading mark") << "#今日||明日&&&后天" << false;
        QTest::newRow("plain note, key-like but no root key") << "#A1#x||y&&&z" << false;
    }
    void damagedOnlyWhenItWasATreeNote()
    {
        QFETCH(QString, content);
        QFETCH(bool, damaged);
        // Its day is the latest in 读书, so clickCategory() leaves it as the current row and the
        // edit button opens it.
        note(QStringLiteral("笔记"), QStringLiteral("读书"), "2026-12-13", content);
        clickCategory(QStringLiteral("读书"));
        QTest::mouseClick(w->Command2, Qt::LeftButton);
        QCOMPARE(openWindows<Dlogmodff>().size(), 1);
        // Damaged or plain, the text reaches the editor unchanged; the two cases differ just in
        // the message.
        QCOMPARE(openWindows<Dlogmodff>().first()->RichTextBox1->toPlainText(), content);
        QCOMPARE(f->messages().texts(),
                 damaged ? QStringList{"这条逻辑树笔记的内容已经损坏，将按普通方式打开。"} : QStringList{});
    }

    void editOfADeletedNoteSaysSo()
    {
        clickCategory(QStringLiteral("读书"));
        // Deleted by SQL with no hub signal, so the list still shows the rows. The edit button has
        // to find out from the database that the note is gone.
        Db::exec(QStringLiteral("delete from fangfa where ltype = '读书'"));
        QTest::mouseClick(w->Command2, Qt::LeftButton);
        QCOMPARE(openWindows<Dlogmodff>().size(), 0);
        QCOMPARE(f->messages().texts(), QStringList{"这条知识已经不存在，可能已被删除！"});
    }

    // The category list and the search's category box follow; what the box shows stays.
    void categoriesDialogRefillsTheLists()
    {
        w->Combo1->setEditText(QStringLiteral("读书"));
        QTest::mouseClick(w->Command5, Qt::LeftButton);
        QList<Dlogfflb*> dialogs = openWindows<Dlogfflb>();
        QCOMPARE(dialogs.size(), 1);
        // The spaces around the name are expected to be gone once it is stored, unlike those
        // around a note's title.
        dialogs.first()->Text1->setText(QStringLiteral(" 生活 "));
        QTest::mouseClick(dialogs.first()->Command1, Qt::LeftButton);
        QCOMPARE(column(w->ListView1, 1), (QStringList{"日志", "读书", "工作", "生活"}));
        QCOMPARE(entries(w->Combo1), (QStringList{"日志", "读书", "工作", "生活"}));
        QCOMPARE(w->Combo1->currentText(), QStringLiteral("读书"));
    }

    // The search's category picked follows its category by id through a rename elsewhere and searches
    // under the present name, its very name only; text typed stays through a refill and is searched
    // as typed.
    void searchCategoryFollowsItsPick_data()
    {
        QTest::addColumn<bool>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("found");
        // 另一笔记 also has 笔记 in its title but is filed under "READ". It must not be found for
        // "Read", so the category is compared with case.
        QTest::newRow("picked") << false << "Read" << QStringList{"旧笔记", "新笔记"};
        // No note is filed under 读书 after the rename, so the text searched as typed finds nothing.
        QTest::newRow("typed") << true << "读书" << QStringList();
    }
    void searchCategoryFollowsItsPick()
    {
        QFETCH(bool, typed);
        note(QStringLiteral("另一笔记"), QStringLiteral("READ"), "2026-11-11"); // filed by hand
        if (typed) {
            w->Combo1->lineEdit()->selectAll();
            w->Combo1->lineEdit()->insert(QStringLiteral("读书"));
            // textEdited is the signal Qt sends for a user's edits; it marks this text as typed
            // and not picked.
            emit w->Combo1->lineEdit()->textEdited(w->Combo1->lineEdit()->text());
        } else {
            ListInput::pick(w->Combo1, QStringLiteral("读书"));
        }
        Db::exec(QStringLiteral("update fftype set fftype = 'Read' where fftype = '读书'"));
        // Notes hold their category by name, so a rename has to change them along with the
        // category row.
        Db::exec(QStringLiteral("update fangfa set ltype = 'Read' where ltype = '读书'"));
        // Both updates are done before the signal, so the window refills from the finished rename.
        emit hub().notesChanged({NoteChange::Elsewhere});
        QFETCH(QString, shown);
        QCOMPARE(w->Combo1->currentText(), shown);
        w->Text1->setText(QStringLiteral("笔记"));
        QTest::mouseClick(w->Command4, Qt::LeftButton);
        QFETCH(QStringList, found);
        QCOMPARE(column(w->ListView2, 1), found);
    }

    void helpLinkOpensThePage()
    {
        QTest::mouseClick(w->Label2, Qt::LeftButton);
        // The page is read from the fixture's desktop, which must have been given exactly one
        // address by the click.
        QCOMPARE(f->desktop().opened.size(), 1);
        QVERIFY(f->desktop().opened.first().toString().contains(QLatin1String("zhishi")));
    }
};

QUORVEL_TEST(TestFrmff)
#include "tst_frmff.moc"
