#include "GoalSeed.h"
#include "support/Burst.h"
#include "support/Fixture.h"
#include "support/TestRegistry.h"

#include "goals/DlogNews2Mubiao.h"
#include "goals/Dlogmodmb.h"
#include "goals/PlanStore.h"
#include "knowledge/Dlogaddff.h"
#include "knowledge/NoteStore.h"
#include "platform/Db.h"
#include "taskedit/dlogaddrw.h"
#include "ui/Routes.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

using GoalSeed::rows;

namespace {

qint64 note(const QString& title, const QString& ltype, const QString& day = QStringLiteral("2026-12-01"))
{
    return Seed::row(
        "fangfa",
        {{"title", title}, {"content", QStringLiteral("内容")}, {"addtime", day}, {"ltype", ltype}});
}

void tick(QTreeWidget* list, int row)
{
    QTreeWidgetItem* item = list->topLevelItem(row);
    item->setCheckState(list->isColumnHidden(0) ? 1 : 0, Qt::Checked);
}

QStringList fileNames(const QListWidget* list)
{
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    return names;
}

int fileLinks(qint64 goal)
{
    return Db::scalar("select count(*) from file2mubiao where mubiaoid = ?", {goal}).toInt();
}

template <typename T> T* openWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<T*>(w); t && t->isVisible())
            return t;
    return nullptr;
}

} // namespace

class TestGoalLinks : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;
    qint64 role = 0;
    qint64 goal = 0;
    qint64 other = 0;

    Dlogmodmb* editor(int tab, qint64 id = 0)
    {
        Dlogmodmb* e = Dlogmodmb::open(id ? id : goal);
        e->SSTab1->setCurrentIndex(tab);
        return e;
    }

    // A file in the fixture's folder; `name` may hold a sub-folder.
    QString file(const QString& name)
    {
        const QString path = f->folder() + QStringLiteral("/") + name;
        QDir().mkpath(QFileInfo(path).path());
        QFile out(path);
        out.open(QIODevice::WriteOnly);
        return path;
    }

private slots:
    void init()
    {
        f = std::make_unique<Fixture>();
        role = GoalSeed::role(QStringLiteral("工作"));
        goal = GoalSeed::goal(QStringLiteral("写完年终总结"), role, "2026-12-01", "2026-12-31");
        other = GoalSeed::goal(QStringLiteral("学会游泳"), role, "2026-12-01", "2026-12-31");
    }
    void cleanup()
    {
        GoalSeed::closeWindows();
        f.reset();
    }

    // ---- Knowledge tab --------------------------------------------------------------------------------

    // Linking through the dialog, unlinking in the editor: the note stays and is offered again.
    void linkAndUnlinkNotes()
    {
        note(QStringLiteral("番茄工作法"), QStringLiteral("方法"), "2026-12-01");
        const qint64 outline = note(QStringLiteral("提纲"), QStringLiteral("写作"), "2026-12-05");
        const qint64 linked = note(QStringLiteral("旧的"), QStringLiteral("写作"), "2026-12-09");
        PlanStore::linkNote(goal, linked);
        PlanStore::linkNote(other, outline);

        Dlogmodmb* e = editor(3);
        QCOMPARE(rows(e->ListView3), QStringList{"旧的|写作"});
        e->Command7->click();
        auto* d = openWindow<DlogNews2Mubiao>();
        QVERIFY(d);
        QCOMPARE(rows(d->ListView1), (QStringList{"提纲|写作", "番茄工作法|方法"})); // newest first
        tick(d->ListView1, 0);
        d->Command2->click();
        QCOMPARE(f->messages().texts(), QStringList{"添加成功！"});
        QVERIFY(!d->isVisible());
        QCOMPARE(rows(e->ListView3), (QStringList{"提纲|写作", "旧的|写作"})); // oldest first

        tick(e->ListView3, 0);
        tick(e->ListView3, 1);
        e->Command8->click();
        QVERIFY(rows(e->ListView3).isEmpty());
        QCOMPARE(Db::scalar("select count(*) from fangfa").toInt(), 3);
        QCOMPARE(PlanStore::linkedNotes(other).size(), 1); // the other goal's link stays
        e->Command7->click();
        QCOMPARE(rows(openWindow<DlogNews2Mubiao>()->ListView1).size(), 3);
    }

    // Nothing ticked still reports success; a closed editor gets no refresh but the links stand.
    void linkDialogEdges()
    {
        const qint64 id = note(QStringLiteral("提纲"), QStringLiteral("写作"));
        DlogNews2Mubiao* d = DlogNews2Mubiao::open(goal);
        d->Command2_Click();
        QCOMPARE(f->messages().texts(), QStringList{"添加成功！"});
        QVERIFY(PlanStore::linkedNotes(goal).isEmpty());

        Dlogmodmb* e = editor(3);
        d = DlogNews2Mubiao::open(goal);
        delete e;
        tick(d->ListView1, 0);
        d->Command2_Click();
        QCOMPARE(PlanStore::linkedNotes(goal).size(), 1);
        QCOMPARE(PlanStore::linkedNotes(goal).first().id, id);
    }

    // At most the newest 150 of a category, with the message; all categories and searches list all
    // (a page of 200 at a time as the list scrolls).
    void linkDialogCap_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("search");
        QTest::addColumn<int>("listed");
        QTest::addColumn<bool>("message");
        QTest::newRow("one category") << "方法"
                                      << "" << 150 << true;
        QTest::newRow("all categories") << "全部类别"
                                        << "" << 201 << false;
        QTest::newRow("search in a category") << "方法"
                                              << "1" << 119 << false;
        QTest::newRow("literal percent") << "全部类别"
                                         << "%" << 1 << false;
    }
    void linkDialogCap()
    {
        QFETCH(QString, category);
        QFETCH(QString, search);
        QFETCH(int, listed);
        QFETCH(bool, message);
        Db::Transaction tx;
        for (int i = 0; i < 200; ++i)
            note(QStringLiteral("笔记%1").arg(i), QStringLiteral("方法"),
                 QDate(2026, 1, 1).addDays(i).toString(Qt::ISODate));
        tx.commit();
        note(QStringLiteral("100%完成"), QStringLiteral("其他"));
        Seed::row("fftype", {{"fftype", QStringLiteral("方法")}});

        DlogNews2Mubiao* d = DlogNews2Mubiao::open(goal);
        f->messages().shown.clear();
        d->Combo1->setCurrentText(category);
        d->Text1->setText(search);
        d->Command1->click();
        QCOMPARE(d->ListView1->topLevelItemCount(), qMin(listed, 200));
        d->ListView1->scrollToBottom();
        QTRY_COMPARE(d->ListView1->topLevelItemCount(), listed);
        QCOMPARE(f->messages().shown.size(), message ? 1 : 0);
        if (message)
            QCOMPARE(d->ListView1->topLevelItem(0)->text(1), QStringLiteral("笔记199"));
    }

    // 添加新知识 writes a linked note; the editor lists it at once. A double-click opens the note.
    void newAndOpenedNote()
    {
        NoteStore::addCategory(QStringLiteral("方法"));
        Dlogmodmb* e = editor(3);
        e->Command9->click();
        auto* add = openWindow<Dlogaddff>();
        QVERIFY(add);
        QCOMPARE(add->GoalId, goal);
        add->Text1->setText(QStringLiteral("复盘的方法"));
        add->RichTextBox1->setPlainText(QStringLiteral("先列事实"));
        add->Command1_Click();
        QCOMPARE(rows(e->ListView3), QStringList{"复盘的方法|方法"});

        QList<std::pair<qint64, qint64>> opened;
        Routes::editNote = [&](qint64 noteId, qint64 goalId) { opened << std::pair(noteId, goalId); };
        e->ListView3->setCurrentItem(e->ListView3->topLevelItem(0)); // a double-click highlights it first
        e->ListView3_DblClick();
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.first().second, goal);
        QCOMPARE(opened.first().first, PlanStore::linkedNotes(goal).first().id);
    }

    // A note written as knowledge for a goal is never filed as the day log, which the home window
    // would then show and overwrite as that day's log: the category is not offered, and the store
    // refuses it.
    void goalNoteNeverBecomesTheDayLog()
    {
        Dlogmodmb* e = editor(3);
        e->Command9->click();
        auto* add = openWindow<Dlogaddff>();
        QCOMPARE(add->Combo3->count(), 0); // the delivered file has 日志 only
        add->Text1->setText(QStringLiteral("复盘的方法"));
        add->RichTextBox1->setPlainText(QStringLiteral("先列事实"));
        add->Command1_Click();
        QCOMPARE(f->messages().last(), QStringLiteral("请选择或输入知识类别！"));
        add->close();

        NoteStore::addCategory(QStringLiteral("方法"));
        e->Command9->click();
        add = openWindow<Dlogaddff>();
        QCOMPARE(add->Combo3->count(), 1);
        QCOMPARE(add->Combo3->itemText(0), QStringLiteral("方法"));
        QCOMPARE(NoteStore::addNote(QStringLiteral("t"), QStringLiteral("c"), QStringLiteral("日志"), goal),
                 0);
        QCOMPARE(Db::scalar("select count(*) from fangfa").toInt(), 0);
        QVERIFY(!NoteStore::dayLog(QDate(2026, 12, 13)));
    }

    // For a goal's note a category may be typed (the day log's is not offered, so a fresh file
    // offers none): a new name is made with the note, in the same transaction.
    void typedCategoryForAGoalNote_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("noteFails");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("categories");
        QTest::addColumn<QStringList>("linked");
        const QStringList before{"日志", "Plan"};
        QTest::newRow("new name") << " 复盘 " << false << "" << (before + QStringList{"复盘"})
                                  << QStringList{"t|复盘"};
        QTest::newRow("existing name, other case")
            << "plan" << false << "" << before << QStringList{"t|Plan"};
        QTest::newRow("blanks") << "   " << false << "请选择或输入知识类别！" << before << QStringList();
        QTest::newRow("the day log's")
            << "日志" << false << "日志是系统类别，请选择或输入其他知识类别！" << before << QStringList();
        QTest::newRow("the note cannot be written")
            << "复盘" << true << "injected" << before << QStringList();
    }
    void typedCategoryForAGoalNote()
    {
        QFETCH(QString, typed);
        QFETCH(bool, noteFails);
        Seed::row("fftype", {{"fftype", QStringLiteral("Plan")}});
        if (noteFails)
            Db::exec("create temp trigger no_note before insert on main.fangfa begin "
                     "select raise(abort, 'injected'); end");
        Dlogmodmb* e = editor(3);
        e->Command9->click();
        auto* add = openWindow<Dlogaddff>();
        QVERIFY(add && add->Combo3->isEditable());
        add->Text1->setText(QStringLiteral("t"));
        add->RichTextBox1->setPlainText(QStringLiteral("c"));
        add->Combo3->lineEdit()->clear();
        add->Combo3->lineEdit()->insert(typed); // typed (keyClicks sends ASCII only)
        QTest::mouseClick(add->Command1, Qt::LeftButton);
        QFETCH(QString, message);
        QCOMPARE(f->messages().texts().isEmpty(), message.isEmpty());
        QVERIFY(f->messages().texts().join(QString()).contains(message));
        QFETCH(QStringList, categories);
        QCOMPARE(NoteStore::categories(), categories);
        QFETCH(QStringList, linked);
        QCOMPARE(rows(e->ListView3), linked);
        QCOMPARE(Db::scalar("select count(*) from fangfa").toInt(), linked.size());
    }

    // The editor stays open on a goal whose role was deleted: its notes, files and knowledge links
    // are refused with the message its 修改 gives, and nothing is written.
    // A task added from a goal's editor whose goal is deleted while the add dialog is open is not
    // written with a goal that is gone.
    void addDialogOfADeletedGoalWritesNothing()
    {
        Dlogmodmb* e = editor(1);
        QTest::mouseClick(e->Command2, Qt::LeftButton); // 添加任务
        auto* add = openWindow<dlogaddrw>();
        QVERIFY(add);
        const int before = Db::scalar(QStringLiteral("select count(*) from renwu")).toInt();
        PlanStore::deleteRole(role, PlanStore::role(role)->name);
        QTest::keyClicks(add->Text1, QStringLiteral("new task"));
        QTest::mouseClick(add->OKButton, Qt::LeftButton);
        QCOMPARE(f->messages().last(), QStringLiteral("该目标已经不存在！"));
        QCOMPARE(Db::scalar(QStringLiteral("select count(*) from renwu")).toInt(), before);
        QVERIFY(add->isVisible()); // what was typed stays
    }

    void writesForADeletedGoal()
    {
        const QString path = file(QStringLiteral("a.txt"));
        const qint64 known = note(QStringLiteral("番茄工作法"), QStringLiteral("方法"));
        NoteStore::addCategory(QStringLiteral("方法"));
        Dlogmodmb* e = editor(2);
        e->Command7->click();
        auto* link = openWindow<DlogNews2Mubiao>();
        e->Command9->click();
        auto* add = openWindow<Dlogaddff>();
        PlanStore::deleteRole(role, PlanStore::role(role)->name);
        const QStringList said{QStringLiteral("该目标已经不存在！")};
        auto newMessages = [&, seen = qsizetype(0)]() mutable {
            const QStringList all = f->messages().texts();
            const QStringList fresh = all.mid(seen);
            seen = all.size();
            return fresh;
        };

        e->RichTextBox1->setPlainText(QStringLiteral("笔记"));
        e->Command3->click();
        QCOMPARE(newMessages(), said);

        e->SSTab1->setCurrentIndex(1);
        QTest::mouseClick(e->Command2, Qt::LeftButton); // 添加任务
        QCOMPARE(newMessages(), said);
        QVERIFY(!openWindow<dlogaddrw>());

        e->SSTab1->setCurrentIndex(4);
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(path)});
        // As a file manager's drag arrives: entering makes the list the drop target, then the drop.
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(e->ListView4->viewport(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(e->ListView4->viewport(), &drop);
        QCOMPARE(newMessages(), said);
        QCOMPARE(e->ListView4->count(), 0);

        tick(link->ListView1, 0);
        link->Command2->click();
        QCOMPARE(newMessages(), said);

        add->Text1->setText(QStringLiteral("复盘"));
        add->RichTextBox1->setPlainText(QStringLiteral("先列事实"));
        add->Command1->click();
        QCOMPARE(newMessages(), said);
        QVERIFY(add->isVisible()); // what was typed stays

        QCOMPARE(Db::scalar("select count(*) from remubiao").toInt(), 0);
        QCOMPARE(Db::scalar("select count(*) from renwu").toInt(), 0);
        QCOMPARE(fileLinks(goal), 0);
        QCOMPARE(Db::scalar("select count(*) from news2mubiao").toInt(), 0);
        QCOMPARE(Db::scalar("select count(*) from fangfa").toInt(), 1);
        QVERIFY(PlanStore::linkedNotes(goal).isEmpty() && known > 0);
    }

    // ---- File tab -----------------------------------------------------------------------------------

    // Paths with blanks, Chinese and an apostrophe; only the first of a drop; a repeat refused;
    // another letter case is another file; opening goes to the desktop.
    void dropFiles()
    {
        const QString report = file(QStringLiteral("my docs/年终 总结's.txt"));
        const QString upper = file(QStringLiteral("my docs/年终 总结'S.txt"));
        const QString third = file(QStringLiteral("c.txt"));
        Dlogmodmb* e = editor(4);
        e->filesDropped({report, third});
        e->filesDropped({report});
        QCOMPARE(f->messages().texts(), QStringList{"该文件已经在列表中！"});
        e->filesDropped({upper});
        QCOMPARE(fileNames(e->ListView4), (QStringList{"年终 总结's.txt", "年终 总结'S.txt"}));
        QCOMPARE(fileLinks(goal), 2);
        QVERIFY(!e->ListView4->item(0)->icon().isNull());

        e->ListView4->setCurrentRow(0);
        e->ListView4_DblClick();
        QCOMPARE(f->desktop().opened, QList<QUrl>{QUrl::fromLocalFile(report)});

        e->SSTab1->setCurrentIndex(0);
        e->SSTab1->setCurrentIndex(4);
        QCOMPARE(fileNames(e->ListView4), (QStringList{"年终 总结's.txt", "年终 总结'S.txt"}));
    }

    // Unlinking in one goal's editor keeps the same file's link of another goal.
    void unlinkKeepsOtherGoals()
    {
        const QString shared = file(QStringLiteral("it's shared.txt"));
        PlanStore::linkFile(other, shared);
        Dlogmodmb* e = editor(4);
        e->filesDropped({shared});
        e->ListView4->setCurrentRow(0);
        e->Command10->click();
        QCOMPARE(e->ListView4->count(), 0);
        QCOMPARE(fileLinks(goal), 0);
        QCOMPARE(fileLinks(other), 1);
        QCOMPARE(QFile::exists(shared), true);
    }

    // 去除关联 acts on the highlighted file only: with none highlighted (none clicked yet, or the
    // highlight taken away while the file stays current) it says what to pick and unlinks nothing.
    void unlinkNeedsAHighlightedFile()
    {
        PlanStore::linkFile(goal, file(QStringLiteral("a.txt")));
        PlanStore::linkFile(goal, file(QStringLiteral("b.txt")));
        Dlogmodmb* e = editor(4);
        QListWidget* list = e->ListView4;
        const auto at = [list](int i) {
            list->doItemsLayout();
            return list->visualItemRect(list->item(i)).center();
        };
        QTest::mouseClick(e->Command10, Qt::LeftButton);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at(1));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, at(1));
        QCOMPARE(list->currentRow(), 1);
        QTest::mouseClick(e->Command10, Qt::LeftButton);
        QCOMPARE(f->messages().texts(), QStringList(2, QStringLiteral("请选择要去除关联的文件！")));
        QCOMPARE(fileLinks(goal), 2);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at(1));
        QTest::mouseClick(e->Command10, Qt::LeftButton);
        QCOMPARE(fileNames(list), QStringList{"a.txt"});
        QCOMPARE(PlanStore::fileLinks(goal).size(), 1);
        QCOMPARE(QFileInfo(PlanStore::fileLinks(goal).first().fileurl).fileName(), QStringLiteral("a.txt"));
        QCOMPARE(f->messages().texts().size(), 2);
    }

    // 去除关联 asks no question: a double-click on it unlinks the highlighted file once, and nothing
    // is highlighted after it, so a later click finds nothing to unlink.
    void unlinkLeavesNothingHighlighted()
    {
        for (const char* name : {"a.txt", "b.txt", "c.txt"})
            PlanStore::linkFile(goal, file(QString::fromLatin1(name)));
        Dlogmodmb* e = editor(4);
        QListWidget* list = e->ListView4;
        list->doItemsLayout();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
        Burst::press(e->Command10, QStringLiteral("c0 c120"));
        QCOMPARE(fileNames(list), (QStringList{"a.txt", "c.txt"}));
        QCOMPARE(fileLinks(goal), 2);
        QCOMPARE(list->selectedItems().size(), 0);
        QCOMPARE(f->messages().texts(), QStringList());
        Burst::press(e->Command10, QStringLiteral("c900"));
        QCOMPARE(f->messages().texts(), QStringList{"请选择要去除关联的文件！"});
        QCOMPARE(fileLinks(goal), 2);
    }

    // The link tabs' buttons on a goal deleted since they were filled write nothing, say so and empty
    // their lists (the links went with the goal).
    void linkTabsOfADeletedGoal_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("button");
        QTest::newRow("取消选择项关联") << 3 << "Command8";
        QTest::newRow("去除关联") << 4 << "Command10";
        QTest::newRow("删除选择项目") << 4 << "Command11";
    }
    void linkTabsOfADeletedGoal()
    {
        QFETCH(int, tab);
        QFETCH(QString, button);
        PlanStore::linkFile(goal, file(QStringLiteral("a.txt")));
        PlanStore::linkFile(goal, f->folder() + QStringLiteral("/gone.txt"));
        PlanStore::linkNote(goal, note(QStringLiteral("提纲"), QStringLiteral("写作")));
        Dlogmodmb* e = editor(tab);
        e->Fill2Renwu(); // both tabs' lists filled, whichever is shown
        e->FillFileList();
        tick(e->ListView3, 0);
        e->ListView4->setCurrentRow(0);
        tick(e->ListView5, 0);
        PlanStore::deleteGoal(goal, PlanStore::goal(goal)->zhuangtai);
        QTest::mouseClick(e->findChild<QPushButton*>(button), Qt::LeftButton);
        QCOMPARE(f->messages().texts(), QStringList{"该目标已经不存在！"});
        const int listed = tab == 3 ? e->ListView3->topLevelItemCount()
                                    : e->ListView4->count() + e->ListView5->topLevelItemCount();
        QCOMPARE(listed, 0);
        QCOMPARE(Db::scalar("select count(*) from file2mubiao").toInt() +
                     Db::scalar("select count(*) from news2mubiao").toInt(),
                 0);
    }

    // Missing files, folders and dot-files are broken links, listed once however often the tab is
    // chosen; deleting ticked ones removes only those links.
    void brokenLinks()
    {
        const QString good = file(QStringLiteral("good.txt"));
        const QString folder = f->folder() + QStringLiteral("/a folder");
        QDir().mkpath(folder);
        PlanStore::linkFile(goal, good);
        PlanStore::linkFile(goal, f->folder() + QStringLiteral("/gone/计划.doc"));
        PlanStore::linkFile(goal, folder);
        PlanStore::linkFile(goal, file(QStringLiteral(".hidden")));
        Dlogmodmb* e = editor(4);
        e->SSTab1->setCurrentIndex(3);
        e->SSTab1->setCurrentIndex(4);
        QCOMPARE(fileNames(e->ListView4), QStringList{"good.txt"});
        QCOMPARE(rows(e->ListView5), (QStringList{"计划.doc", "a folder", ".hidden"}));

        tick(e->ListView5, 0);
        tick(e->ListView5, 2);
        e->Command11->click();
        QCOMPARE(rows(e->ListView5), QStringList{"a folder"});
        QCOMPARE(fileLinks(goal), 2);
        e->FillFileList();
        QCOMPARE(rows(e->ListView5), QStringList{"a folder"});
    }
};

QUORVEL_TEST(TestGoalLinks)
#include "tst_goallinks.moc"
