/*
 * Drives the two tree-note editors, one for new notes and one for stored ones, through their
 * widgets and handlers, then checks the outline, the messages and the rows of the fangfa table.
 * The fixture plays the user: answers to name prompts and message boxes are queued before the
 * action that consumes them, and the texts shown are recorded. Mouse helpers send real events to
 * the tree's viewport, while the export's save dialog is answered from a timer. Some tests leave
 * windows open, so cleanup closes these before it drops the fixture they talk to.
 */
#include "support/Fixture.h"
#include "support/TestRegistry.h"

#include "KnowledgeSupport.h"
#include "goals/Dlogmb.h"
#include "goals/GoalForm.h"
#include "goals/PlanStore.h"
#include "knowledge/DlogModDT.h"
#include "knowledge/FrmDaotu.h"
#include "knowledge/Frmff.h"
#include "knowledge/NoteStore.h"
#include "platform/Db.h"
#include "taskedit/dlogaddrw.h"
#include "ui/DlgFile.h"
#include "ui/Routes.h"
#include "ui/ShownBoxes.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace KnowledgeTest;

namespace {

// The stored form of a tree note: records joined by "||", then "&&&" and the free note. A record
// is parent#key#label, and a root has an empty parent, so "#T0#计划" is the root T0 and "T0#NT01#目标"
// its child. Here T0 holds NT01, NT01 holds NNT011, and T3 is a second root.
const QString Stored = QStringLiteral("#T0#计划||T0#NT01#目标||NT01#NNT011#细节||#T3#总结&&&周五前完成");

// Sends one mouse event synchronously, so its effects are complete on return. `buttons` is the
// state after the event, which is why a release passes NoButton.
void sendMouse(QWidget* to, QEvent::Type type, const QPoint& pos, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers)
{
    // Qt reports a move with no causing button; the held one appears in `buttons` alone. Press and
    // release name the left button.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, pos, to->mapToGlobal(pos), button, buttons, modifiers);
    QCoreApplication::sendEvent(to, &e);
}

// Drags the node `from` onto the node `to` with the left button and `modifiers` held.
void drag(TreeNoteEditor* editor, const QString& from, const QString& to, Qt::KeyboardModifiers modifiers)
{
    // Item views receive mouse input on their viewport, and visualItemRect() answers in the same
    // coordinates.
    QWidget* viewport = editor->TreeView1->viewport();
    // Both points are taken before the first event, because a drop can rebuild the items. The two
    // nodes must be visible, with their ancestors expanded, or their rectangles are empty and the
    // drag misses them.
    const QPoint start = editor->TreeView1->visualItemRect(editor->nodeItem(from)).center();
    const QPoint end = editor->TreeView1->visualItemRect(editor->nodeItem(to)).center();
    sendMouse(viewport, QEvent::MouseButtonPress, start, Qt::LeftButton, modifiers);
    // Two moves, one halfway and one on the target, so the pointer first leaves the pressed node
    // and then arrives over the new one, as in a real drag.
    sendMouse(viewport, QEvent::MouseMove, (start + end) / 2, Qt::LeftButton, modifiers);
    sendMouse(viewport, QEvent::MouseMove, end, Qt::LeftButton, modifiers);
    sendMouse(viewport, QEvent::MouseButtonRelease, end, Qt::NoButton, modifiers);
}

// Flattens an outline to "parent>key:text" items in stored order, so one comparison covers keys,
// nesting, labels and order. A root starts with the sign itself, as in ">T0:计划".
QStringList shape(const TreeOutline& o)
{
    QStringList items;
    for (const TreeOutline::Node& n : o.nodes())
        items << n.parent + QLatin1Char('>') + n.key + QLatin1Char(':') + n.text;
    return items;
}

// Answers the save-location dialog the export opens with `file` in `folder` ("" cancels).
void answerSaveDialog(const QString& folder, const QString& file)
{
    // The zero timer fires once an event loop runs again, which is the modal loop of the save
    // dialog. This helper must therefore be called before exportOutline(), which does not return
    // until the dialog closes. The strings are captured by value because the caller's temporaries
    // are gone by then.
    QTimer::singleShot(0, [folder, file] {
        // A failed check here returns from the lambda alone, not from the test function that
        // scheduled it.
        auto* dialog = qobject_cast<DlgFile*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        if (file.isEmpty()) {
            dialog->cancel();
            return;
        }
        dialog->setFolder(folder);
        dialog->Text1->setText(file);
        dialog->save();
    });
}

} // namespace

// Each test gets a new fixture from init(), so row counts start from zero and recorded messages
// belong to that test, apart from those its own setup caused.
class TestTreeEditors : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;

    // Makes the node with this key the current one; the menu handlers and mark() act on it. A move
    // gives a node a new key, so look it up again afterwards.
    void select(TreeNoteEditor* e, const QString& key) { e->TreeView1->setCurrentItem(e->nodeItem(key)); }

    // 计划 (T0) with the children 目标 (NT01) and 步骤 (NT02), built through the node menu.
    FrmDaotu* editorWithPlan()
    {
        // The argument is the id of the goal the note is to be linked to; 0 means no goal.
        FrmDaotu* e = FrmDaotu::open(0);
        // Answers are consumed in order, one per prompt: the first names the root, the next two
        // its children.
        f->inputs().answers << QStringLiteral("计划") << QStringLiteral("目标") << QStringLiteral("步骤");
        e->AddRootNode_Click();
        // The selection has to come before the child items, which do nothing without a selected
        // node. It stays on T0 after the first child, so the second becomes a sibling and not a
        // grandchild.
        select(e, QStringLiteral("T0"));
        e->AddChildNode_Click();
        e->AddChildNode_Click();
        return e;
    }

    // Dereferences the loaded note without a check, so the row must exist.
    QString content(qint64 id) { return NoteStore::loadNote(id)->content; }

private slots:
    void init()
    {
        f = std::make_unique<Fixture>();
        // Gives the category boxes an entry besides the day log's; the tests choose it by position
        // or by name.
        category(QStringLiteral("读书"));
    }
    void cleanup()
    {
        // A new-note editor asks on close even when untouched, and a test can leave more than one
        // open. Assigning replaces answers the test did not use, so a leftover Yes cannot trigger
        // a save here.
        f->messages().answers = {MessageBox::No, MessageBox::No, MessageBox::No};
        closeEverything();
        // Comes last, since closing the windows still asks through the fixture's message boxes.
        f.reset();
    }

    // ---- The new-note editor -----------------------------------------------------------------------

    void firstSaveInsertsLaterSavesUpdate()
    {
        FrmDaotu* e = editorWithPlan();
        QCOMPARE(f->inputs().asked.first().prompt, QStringLiteral("请输入一个节点名称！"));
        // mark() changes the selected node, so √ lands on 步骤 and not on the root that the setup
        // left selected.
        select(e, QStringLiteral("NT02"));
        e->mark(TreeNote::Done);
        // The blanks around title and note are there on purpose: the first save trims both, as the
        // loaded row shows below.
        e->Text3->setText(QStringLiteral("  周计划 "));
        e->Combo1->setCurrentIndex(1);
        e->RichTextBox1->setPlainText(QStringLiteral(" 周五前完成 "));
        QVERIFY(e->Command7_Click());
        QCOMPARE(f->messages().texts(), QStringList{"保存成功！"});
        // The caption tells the two states apart: 保存 before the first insert, 修改 once SavedNoteId
        // holds a row.
        QCOMPARE(e->Command7->text(), QStringLiteral("修改"));
        const Note note = *NoteStore::loadNote(e->SavedNoteId);
        QCOMPARE(note.title, QStringLiteral("周计划"));
        QCOMPARE(note.content, QStringLiteral("#T0#计划||T0#NT01#目标||T0#NT02#√步骤&&&周五前完成"));
        QCOMPARE(note.ltype, QStringLiteral("读书"));
        QCOMPARE(Seed::column("fangfa", e->SavedNoteId, "addtime").toString(), QStringLiteral("2026-12-13"));

        // Moves the clock a week on, so an update that rewrote addtime would be noticed; the check
        // at the end expects the day of the first save.
        f->setNow(QDateTime(QDate(2026, 12, 20), QTime(8, 0)));
        e->Text3->setText(QStringLiteral(" 月计划 "));
        QVERIFY(e->Command7_Click());
        QCOMPARE(f->messages().last(), QStringLiteral("修改成功！"));
        QCOMPARE(rows(QStringLiteral("fangfa")), 1);
        // An update stores the title as typed, blanks included, unlike the first save.
        QCOMPARE(NoteStore::loadNote(e->SavedNoteId)->title, QStringLiteral(" 月计划 "));
        QCOMPARE(NoteStore::loadNote(e->SavedNoteId)->content, note.content);
        QCOMPARE(NoteStore::loadNote(e->SavedNoteId)->addtime, QDate(2026, 12, 13));
    }

    // Opened from the goal editor, the first save links the note and refreshes the editor; the
    // knowledge window lists the note when it lists its category. A goal's note is never offered
    // the day log's category, and nothing is saved for a goal deleted meanwhile.
    void firstSaveLinksAndLists()
    {
        // The knowledge window already lists 读书 before the save, so the new title can appear in it
        // only if the save makes it list again.
        auto* knowledge = Windows::get<Frmff>();
        knowledge->show();
        knowledge->FillNotes(QStringLiteral("读书"));
        const qint64 goal = Seed::row(QStringLiteral("mubiao"), {{"title", QStringLiteral("目标")}});
        FrmDaotu* e = FrmDaotu::open(goal);
        QCOMPARE(entries(e->Combo1), QStringList{"读书"});
        f->inputs().answers << QStringLiteral("根");
        e->AddRootNode_Click();
        e->Text3->setText(QStringLiteral("大纲"));
        QVERIFY(e->Command7_Click());
        QCOMPARE(PlanStore::linkedNotes(goal).size(), 1);
        QCOMPARE(column(knowledge->ListView2, 1), QStringList{"大纲"});

        // Opened while the goal still exists; the goal is deleted after that, so the save itself
        // has to notice it is gone.
        FrmDaotu* late = FrmDaotu::open(goal);
        PlanStore::deleteGoal(goal, PlanStore::goal(goal)->zhuangtai);
        f->inputs().answers << QStringLiteral("根");
        late->AddRootNode_Click();
        late->Text3->setText(QStringLiteral("迟了"));
        QVERIFY(!late->Command7_Click());
        QCOMPARE(f->messages().last(), QStringLiteral("该目标已经不存在！"));
        // Still one row: the refused save inserted nothing, and the first note outlived its goal.
        QCOMPARE(rows(QStringLiteral("fangfa")), 1);
    }

    // Nodes added after the first save while the note is changed or deleted elsewhere: 修改 is refused
    // when it would write over the other writer's outline, or the note is gone, and the outline typed
    // goes to the clipboard as the note's text would; with only the title changed there, it is saved.
    void outlineTypedWhileChangedElsewhere_data()
    {
        // SQL run between the editor's first save and its second. It needs no where clause because
        // the table holds one row.
        QTest::addColumn<QString>("elsewhere");
        QTest::addColumn<QString>("said"); // "" when saved
        QTest::addColumn<QString>("content");
        const QString plan = QStringLiteral("#T0#计划||T0#NT01#目标||T0#NT02#步骤");
        QTest::newRow("outline changed") << "update fangfa set content = '#T0#别处'"
                                         << Ui::changedSinceShownText(QStringLiteral("知识")) << "#T0#别处";
        QTest::newRow("note deleted") << "delete from fangfa"
                                      << "这条知识已经不存在，可能已被删除！"
                                      << "";
        // The new node is the third child of T0, hence NT03. The record ends in "&&&" with nothing
        // after it, since the separator is written for an empty note too.
        QTest::newRow("title changed") << "update fangfa set title = '别处'"
                                       << "" << plan + "||T0#NT03#新子&&&"; // the note left empty
    }
    void outlineTypedWhileChangedElsewhere()
    {
        QFETCH(QString, elsewhere);
        QFETCH(QString, said);
        QFETCH(QString, content);
        FrmDaotu* e = editorWithPlan();
        e->Text3->setText(QStringLiteral("周计划"));
        QVERIFY(e->Command7_Click());
        const qint64 id = e->SavedNoteId;
        // This node exists in the editor alone when the row is changed, so it is the text at stake
        // if the save is refused.
        f->inputs().answers << QStringLiteral("新子");
        select(e, QStringLiteral("T0"));
        e->AddChildNode_Click();
        Db::exec(elsewhere);
        // Emptied first, so that text found there later must come from the refused save, and an
        // empty clipboard after a good save means something.
        QGuiApplication::clipboard()->clear();
        f->messages().clear();

        QCOMPARE(e->Command7_Click(), said.isEmpty());
        // A refused save shows two messages, the reason and then the notice that the typed text
        // was kept; a successful one shows a single message.
        QCOMPARE(f->messages().texts(),
                 (said.isEmpty() ? QStringList{"修改成功！"} : QStringList{said, Ui::typedTextKeptText()}));
        const QString kept = QGuiApplication::clipboard()->text();
        if (said.isEmpty())
            QCOMPARE(kept, QString());
        else
            QVERIFY2(kept.contains(QStringLiteral("计划")) && kept.contains(QStringLiteral("·新子")),
                     qPrintable(kept));
        const std::optional<Note> note = NoteStore::loadNote(id);
        // A missing note counts as an empty string, which is what the "note deleted" row expects.
        QCOMPARE(note ? note->content : QString(), content);
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("withNodes");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("message");
        // Each row breaks one condition and meets the others, so the single message expected names
        // that condition. A title of blanks counts as empty.
        QTest::newRow("blank title") << "   " << true << ""
                                     << "标题不能为空，请输入标题！";
        QTest::newRow("no nodes") << "标题" << false << ""
                                  << "您还有添加过任何节点，请先进行节点添加！";
        // A "&&&" inside the note would put a second separator into the stored text, and the
        // reader rejects such a text as damaged.
        QTest::newRow("separator in the note") << "标题" << true << "a&&&b"
                                               << "笔记中不能含有“&&&”，请修改后再保存！";
    }
    void refusals()
    {
        QFETCH(QString, title);
        QFETCH(bool, withNodes);
        QFETCH(QString, note);
        QFETCH(QString, message);
        FrmDaotu* e = withNodes ? editorWithPlan() : FrmDaotu::open(0);
        e->Text3->setText(title);
        e->RichTextBox1->setPlainText(note);
        QVERIFY(!e->Command7_Click());
        QCOMPARE(f->messages().texts(), QStringList{message});
        // After a refusal the editor is still a new note: old caption, id 0 and no row, so the
        // next click inserts.
        QCOMPARE(e->Command7->text(), QStringLiteral("保存"));
        QCOMPARE(e->SavedNoteId, qint64(0));
        QCOMPARE(rows(QStringLiteral("fangfa")), 0);
    }

    void nodeMenu()
    {
        FrmDaotu* e = editorWithPlan();
        f->messages().clear();
        // Without a selected node the node items do nothing and ask nothing.
        e->TreeView1->clearSelection();
        e->AddChildNode_Click();
        e->DelNode_Click();
        // The three prompts are those of editorWithPlan(); neither menu item added one.
        QCOMPARE(f->inputs().asked.size(), 3);

        // An empty answer, a label with a field separator, and one ending in "|". The last is
        // refused because joining it to the next record would give "x|||", which splits after "x"
        // and leaves the bar at the start of the next record.
        f->inputs().answers << QString() << QStringLiteral("a#b") << QStringLiteral("x|");
        e->AddRootNode_Click();
        e->AddRootNode_Click();
        e->AddRootNode_Click();
        QCOMPARE(
            f->messages().texts(),
            (QStringList{"您没有输入节点名称！", "节点名称不能含有“#”、“||”或“&&&”，也不能以“|”或“&”结尾！",
                         "节点名称不能含有“#”、“||”或“&&&”，也不能以“|”或“&”结尾！"}));
        QCOMPARE(e->outline().size(), 3);

        select(e, QStringLiteral("NT01"));
        f->messages().clear();
        // A rename to blanks is refused, while blanks around a real name are kept as typed.
        f->inputs().answers << QStringLiteral("  ") << QStringLiteral(" 新目标 ");
        e->editnote_Click();
        e->editnote_Click();
        QCOMPARE(f->inputs().asked.last().title, QStringLiteral("修改节点"));
        QCOMPARE(f->inputs().asked.last().defaultText, QStringLiteral("目标"));
        QCOMPARE(f->messages().texts(), QStringList{"输入不能为空！"});
        QCOMPARE(e->nodeItem(QStringLiteral("NT01"))->text(0), QStringLiteral(" 新目标 "));

        // A node with children asks first; No keeps it.
        select(e, QStringLiteral("T0"));
        // One answer per attempt: the first delete is declined and leaves three nodes, the second
        // takes the root and its two children with it.
        f->messages().answers << MessageBox::No << MessageBox::Yes;
        e->DelNode_Click();
        QCOMPARE(e->outline().size(), 3);
        e->DelNode_Click();
        QVERIFY(e->outline().isEmpty());
        QCOMPARE(e->TreeView1->topLevelItemCount(), 0);
    }

    // A right-click on a node that is not selected makes it the selected one: the node menu acts on
    // the node under the pointer, in both editors.
    void rightClickSelectsTheNode_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("node");
        QTest::newRow("new note, a child node") << false << "NT02";
        QTest::newRow("stored note, a root node") << true << "T3";
    }
    void rightClickSelectsTheNode()
    {
        QFETCH(bool, stored);
        QFETCH(QString, node);
        // Both editors share this base class, so the steps below are the same for either.
        TreeNoteEditor* e = nullptr;
        if (stored)
            e = DlogModDT::open(note(QStringLiteral("大纲"), QStringLiteral("读书"), "2026-12-01", Stored));
        else
            e = editorWithPlan();
        // Starts from another node, so the right-click has to change the selection for the checks
        // to pass.
        select(e, QStringLiteral("T0"));
        // Items under a collapsed parent have no rectangle to click, and the layout has to be
        // current before positions are read from it.
        e->TreeView1->expandAll();
        e->TreeView1->doItemsLayout();
        const int before = int(e->outline().children(node).size());
        QWidget* viewport = e->TreeView1->viewport();
        // The press alone opens the menu, and control returns to the test while it is showing, so
        // the action can be triggered directly.
        QTest::mousePress(viewport, Qt::RightButton, {},
                          e->TreeView1->visualItemRect(e->nodeItem(node)).center());
        QVERIFY(e->memunode->isVisible());
        QCOMPARE(e->TreeView1->selectedItems(), QList<QTreeWidgetItem*>{e->nodeItem(node)});
        f->inputs().answers << QStringLiteral("新子节点");
        e->AddChildNode->trigger();
        e->memunode->close();
        // Counting the children of the clicked node shows the new one went there and not under T0,
        // which was selected before.
        QCOMPARE(int(e->outline().children(node).size()), before + 1);
        QCOMPARE(e->outline().text(e->outline().children(node).last()), QStringLiteral("新子节点"));
    }

    void inPlaceEditRefusesSeparators()
    {
        FrmDaotu* e = editorWithPlan();
        QTreeWidgetItem* item = e->nodeItem(QStringLiteral("NT01"));
        // Changing the item's text raises the same signal as finishing an in-place edit, so the
        // editor checks it and restores the outline's label.
        item->setText(0, QStringLiteral("a&&&b"));
        QCOMPARE(f->messages().last(),
                 QStringLiteral("节点名称不能含有“#”、“||”或“&&&”，也不能以“|”或“&”结尾！"));
        QCOMPARE(item->text(0), QStringLiteral("目标"));
        // An empty label is accepted in place, although the rename prompt refuses one.
        item->setText(0, QString());
        QCOMPARE(e->outline().text(QStringLiteral("NT01")), QString());
    }

    // Every close asks; No closes, Yes saves, and a refused save keeps the window open.
    void closing()
    {
        // The window may be deleted by a successful close, so a guarded pointer is used and the
        // checks accept either a null pointer or a hidden window.
        QPointer<FrmDaotu> e = editorWithPlan();
        // Yes starts a save that fails for want of a title, and this failure must cancel the
        // close, or the outline would be lost.
        f->messages().answers << MessageBox::Yes;
        e->close();
        QVERIFY(e && e->isVisible());
        QCOMPARE(f->messages().texts(), (QStringList{"是否保存您的记录？", "标题不能为空，请输入标题！"}));

        e->Text3->setText(QStringLiteral("标题"));
        f->messages().answers << MessageBox::Yes;
        e->close();
        QVERIFY(!e || !e->isVisible());
        QCOMPARE(rows(QStringLiteral("fangfa")), 1);

        // Nothing has been entered here, yet the question still comes: a new note has no test for
        // changes.
        QPointer<FrmDaotu> other = FrmDaotu::open(0);
        f->messages().clear();
        f->messages().answers << MessageBox::No;
        other->close();
        QVERIFY(!other || !other->isVisible());
        QCOMPARE(f->messages().texts(), QStringList{"是否保存您的记录？"});
    }

    void switchToPlainDialog()
    {
        QPointer<FrmDaotu> e = FrmDaotu::open(3);
        f->messages().answers << MessageBox::No;
        QTest::mouseClick(e->Command2, Qt::LeftButton);
        QVERIFY(e->isVisible());
        // The second click needs two answers: Yes to leave the tree form, then No to the save
        // question that closing the window asks as usual.
        f->messages().answers << MessageBox::Yes << MessageBox::No;
        QTest::mouseClick(e->Command2, Qt::LeftButton);
        QVERIFY(!e || !e->isVisible());
        QCOMPARE(f->messages().texts(),
                 (QStringList{"转到普通方式，将不保存现在的内容，您确定吗？",
                              "转到普通方式，将不保存现在的内容，您确定吗？", "是否保存您的记录？"}));
    }

    // Shift, Ctrl or Alt held moves a node with its subtree under another; a plain drag and a drop
    // into the node's own subtree move nothing, and no move shows a message.
    void dragAndDrop()
    {
        FrmDaotu* e = editorWithPlan();
        f->inputs().answers << QStringLiteral("计划二") << QStringLiteral("细节");
        e->AddRootNode_Click(); // T3
        select(e, QStringLiteral("NT01"));
        e->AddChildNode_Click(); // NNT011
        e->Command1_Click();
        // The tree is now T0 with NT01 (holding NNT011) and NT02, plus the second root T3.
        const QStringList before = shape(e->outline());

        drag(e, QStringLiteral("NT01"), QStringLiteral("T3"), Qt::NoModifier);
        QCOMPARE(shape(e->outline()), before);
        // NNT011 is a grandchild of T0, so this drop would make a loop. The modifier is held,
        // which leaves the target as the reason for refusing.
        drag(e, QStringLiteral("T0"), QStringLiteral("NNT011"), Qt::ControlModifier);
        QCOMPARE(shape(e->outline()), before);

        // The moved nodes get new keys, each made of the parent's key and a child number: T0
        // becomes T31, NT01 becomes T311, NNT011 becomes T3111 and NT02 becomes T312. They are
        // stored depth first, so T3111 comes before T312 although it was added later.
        drag(e, QStringLiteral("T0"), QStringLiteral("T3"), Qt::ShiftModifier);
        QCOMPARE(shape(e->outline()), (QStringList{">T3:计划二", "T3>T31:计划", "T31>T311:目标",
                                                   "T311>T3111:细节", "T31>T312:步骤"}));
        QCOMPARE(e->TreeView1->topLevelItemCount(), 1);
        QCOMPARE(e->nodeItem(QStringLiteral("T31"))->parent(), e->nodeItem(QStringLiteral("T3")));
        QCOMPARE(e->nodeItem(QStringLiteral("T31"))->childCount(), 2);
        // The mark on the drop target must be gone once the drag is over.
        QVERIFY(e->dropHighlight().isEmpty());
        QVERIFY(f->messages().shown.isEmpty());
    }

    // After a move the moved node is the selected one, so the node menu acts on it and not on the
    // first root.
    void movedNodeStaysSelected()
    {
        FrmDaotu* e = editorWithPlan();
        f->inputs().answers << QStringLiteral("总结");
        e->AddRootNode_Click(); // T3
        e->Command1_Click();
        drag(e, QStringLiteral("NT01"), QStringLiteral("T3"), Qt::ControlModifier);
        QCOMPARE(e->outline().parent(QStringLiteral("T31")), QStringLiteral("T3"));
        // The move renamed NT01 to T31, so the selection has to follow the new key; the old one no
        // longer finds the node.
        QCOMPARE(e->selectedKey(), QStringLiteral("T31"));
        QCOMPARE(e->TreeView1->currentItem(), e->nodeItem(QStringLiteral("T31")));
        e->mark(TreeNote::Done);
        QCOMPARE(e->outline().text(QStringLiteral("T31")), QStringLiteral("√目标"));
        QCOMPARE(e->outline().text(QStringLiteral("T0")), QStringLiteral("计划"));
    }

    void dragNearAnEdgeScrolls()
    {
        FrmDaotu* e = editorWithPlan();
        // Calls the drag steps directly, so the scroll state can be checked at chosen points
        // without mouse events. Points are given in the tree widget's coordinates and mapped to
        // the viewport's, which can be offset by frame and header.
        e->beginDrag(e->nodeItem(QStringLiteral("NT01")));
        const QPoint top = e->TreeView1->viewport()->mapFrom(e->TreeView1, QPoint(10, 3)); // 45 twips
        e->dragOver(top);
        QVERIFY(e->Timer1->isActive());
        // -1 scrolls up and 1 down, one step per timer tick of 200 ms; away from the edges the
        // timer stops.
        QCOMPARE(e->ScrollDirection, -1);
        QCOMPARE(e->Timer1->interval(), 200);
        const int height = e->TreeView1->height();
        e->dragOver(e->TreeView1->viewport()->mapFrom(e->TreeView1, QPoint(10, height - 5)));
        QCOMPARE(e->ScrollDirection, 1);
        QVERIFY(e->Timer1->isActive());
        e->dragOver(e->TreeView1->viewport()->mapFrom(e->TreeView1, QPoint(10, height / 2)));
        QVERIFY(!e->Timer1->isActive());
        // Ends the drag outside the viewport, where there is no node to drop on, so the outline
        // keeps its three nodes.
        e->dropAt(QPoint(-50, -50));
        QCOMPARE(e->outline().size(), 3);
    }

    void export_()
    {
        QTemporaryDir dir;
        FrmDaotu* e = FrmDaotu::open(0);
        // With no nodes the export stops at a message before any dialog opens, so no dialog answer
        // is scheduled.
        e->exportOutline();
        QCOMPARE(f->messages().texts(), QStringList{"请先添加更多的逻辑树节点！"});

        e = editorWithPlan();
        f->messages().clear();
        answerSaveDialog(dir.path(), QString());
        e->exportOutline();
        QVERIFY(f->messages().shown.isEmpty()); // cancelled: no success shown

        answerSaveDialog(dir.path(), QStringLiteral("大纲"));
        e->exportOutline();
        // Exports again to the same name. The second run appends, so the file ends up holding the
        // text twice.
        answerSaveDialog(dir.path(), QStringLiteral("大纲"));
        e->exportOutline();
        QCOMPARE(f->messages().texts(), (QStringList{"保存完毕！", "保存完毕！"}));
        QFile file(dir.filePath(QStringLiteral("大纲.txt")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Roots are numbered, children indented by three spaces with a dot, lines end in CR LF and
        // a blank line closes the export. The name was given without an extension; ".txt" is
        // added.
        const QByteArray once = QStringLiteral("1、计划\r\n   ·目标\r\n   ·步骤\r\n\r\n").toUtf8();
        QCOMPARE(file.readAll(), once + once);
    }

    void nodeToTask()
    {
        FrmDaotu* e = editorWithPlan();
        select(e, QStringLiteral("NT02"));
        e->mark(TreeNote::Warning);
        e->addrenwu_Click();
        auto* dialog = Windows::find<dlogaddrw>();
        QVERIFY(dialog && dialog->isVisible());
        // The marker is part of the label, so it travels into the task text. The node itself stays
        // in the outline: this copies, it does not move.
        QCOMPARE(dialog->Text1->text(), QStringLiteral("！步骤"));
        QCOMPARE(e->outline().size(), 3);

        // To a goal: the add-goal dialog opens also without a selected node, then without a name.
        QStringList goals;
        // Replaces the route with one that records titles. A null title means no node was
        // selected, which is kept apart from a node with an empty label.
        Routes::addGoal = [&goals](const QString& title) { goals << (title.isNull() ? "(none)" : title); };
        e->AddMubiao_Click();
        e->TreeView1->clearSelection();
        e->AddMubiao_Click();
        QCOMPARE(goals, (QStringList{"！步骤", "(none)"}));
    }

    // The program's binding: the add-goal dialog, told where the name came from.
    void toGoalOpensTheAddGoalDialog()
    {
        FrmDaotu* e = editorWithPlan();
        select(e, QStringLiteral("NT02"));
        e->AddMubiao_Click();
        auto* dialog = Windows::find<Dlogmb>();
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(dialog->SourceTag, QStringLiteral("DT"));
        QCOMPARE(dialog->form->Text1->text(), QStringLiteral("步骤"));
    }

    void markers()
    {
        FrmDaotu* e = editorWithPlan();
        select(e, QStringLiteral("NT02"));
        e->mark(TreeNote::Done);
        e->mark(TreeNote::Warning);
        // A new marker goes in front of the older ones, so the last one added is the first to be
        // cleared.
        QCOMPARE(e->nodeItem(QStringLiteral("NT02"))->text(0), QStringLiteral("！√步骤"));
        e->b_quxiao_Click();
        e->b_quxiao_Click();
        // Two clears remove the two markers; this third finds none and must leave the label's own
        // first character alone.
        e->b_quxiao_Click();
        QCOMPARE(e->outline().text(QStringLiteral("NT02")), QStringLiteral("步骤"));
        QCOMPARE(e->b_kaolv->text(), QStringLiteral("?考虑标记"));
    }

    // ---- The stored-note editor --------------------------------------------------------------------

    void opensStoredNote()
    {
        const qint64 id = note(QStringLiteral("我的大纲"), QStringLiteral("读书"), "2026-12-01", Stored);
        DlogModDT* e = DlogModDT::open(id);
        QCOMPARE(e->windowTitle(), QStringLiteral("我的大纲"));
        QCOMPARE(e->Text3->text(), QStringLiteral("我的大纲"));
        // The note's own category comes first, followed by the full list, so 读书 appears twice.
        QCOMPARE(entries(e->Combo1), (QStringList{"读书", "日志", "读书"}));
        QCOMPARE(e->RichTextBox1->toPlainText(), QStringLiteral("周五前完成"));
        QVERIFY(e->nodeItem(QStringLiteral("NT01"))->isExpanded());
        QCOMPARE(e->b_kaolv->text(), QStringLiteral("考虑标记"));
        // Filling the fields while opening must not count as a change, or closing an untouched
        // note would ask.
        QVERIFY(!e->ContentChanged());
        e->close();
        QVERIFY(f->messages().shown.isEmpty());
    }

    // Node-menu changes, moves and typing all count: closing asks, Yes saves, No keeps the row.
    void closingAfterChanges_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("stored");
        QTest::newRow("marker, yes") << "marker" << int(MessageBox::Yes)
                                     << "#T0#√计划||T0#NT01#目标||NT01#NNT011#细节||#T3#总结&&&周五前完成";
        // NT01 and its child leave T0, take the keys T31 and T311 and are stored after their new
        // parent T3.
        QTest::newRow("move, yes") << "move" << int(MessageBox::Yes)
                                   << "#T0#计划||#T3#总结||T3#T31#目标||T31#T311#细节&&&周五前完成";
        QTest::newRow("typing, yes") << "typing" << int(MessageBox::Yes) << Stored + "!";
        QTest::newRow("typing, no") << "typing" << int(MessageBox::No) << Stored;
        QTest::newRow("category, yes") << "category" << int(MessageBox::Yes) << Stored;
    }
    void closingAfterChanges()
    {
        QFETCH(QString, change);
        QFETCH(int, answer);
        QFETCH(QString, stored);
        const qint64 id = note(QStringLiteral("我的大纲"), QStringLiteral("读书"), "2026-12-01", Stored);
        QPointer<DlogModDT> e = DlogModDT::open(id);
        if (change == QLatin1String("marker")) {
            select(e, QStringLiteral("T0"));
            e->mark(TreeNote::Done);
        } else if (change == QLatin1String("move")) {
            drag(e, QStringLiteral("NT01"), QStringLiteral("T3"), Qt::AltModifier);
        } else if (change == QLatin1String("typing")) {
            // The cursor of a freshly filled box stands at the start; without this the "!" would
            // land before the note and not after it.
            e->RichTextBox1->moveCursor(QTextCursor::End);
            QTest::keyClicks(e->RichTextBox1, QStringLiteral("!"));
        } else {
            e->Combo1->setCurrentIndex(1);
            // setCurrentIndex() does not emit activated(), which Qt reserves for a choice made by
            // the user, so the signal is sent by hand.
            emit e->Combo1->activated(1);
        }
        f->messages().answers << MessageBox::Answer(answer);
        e->close();
        QVERIFY(!e || !e->isVisible());
        QCOMPARE(f->messages().shown.first().text, QStringLiteral("您已经修改过内容，是否保存您的记录？"));
        QCOMPARE(content(id), stored);
        if (change == QLatin1String("category"))
            QCOMPARE(NoteStore::loadNote(id)->ltype, QStringLiteral("日志"));
    }

    // After a save nothing is unsaved: closing asks nothing and writes nothing again.
    void savingKeepsTheCaptionAndClosesQuietly()
    {
        const qint64 id = note(QStringLiteral("旧题"), QStringLiteral("读书"), "2026-12-01", Stored);
        QPointer<DlogModDT> e = DlogModDT::open(id);
        e->Text3->clear();
        QTest::keyClicks(e->Text3, QStringLiteral("New"));
        QVERIFY(e->Command7_Click());
        // The caption keeps the title the window was opened with, even after a new one is saved.
        QCOMPARE(e->windowTitle(), QStringLiteral("旧题"));
        QCOMPARE(NoteStore::loadNote(id)->title, QStringLiteral("New"));
        QCOMPARE(NoteStore::loadNote(id)->addtime, QDate(2026, 12, 1));
        // Changes the row behind the editor's back after the save. A second write on close would
        // replace this title, so finding it intact at the end proves there was none.
        Db::change(QStringLiteral("update fangfa set title = '别处' where id = ?"), {id});
        e->close();
        QVERIFY(!e || !e->isVisible());
        QCOMPARE(f->messages().texts(), QStringList{"修改成功！"});
        QCOMPARE(NoteStore::loadNote(id)->title, QStringLiteral("别处"));
    }

    void emptyOutlineIsNotSaved()
    {
        const qint64 id = note(QStringLiteral("题"), QStringLiteral("读书"), "2026-12-01", Stored);
        DlogModDT* e = DlogModDT::open(id);
        f->messages().answers << MessageBox::Yes << MessageBox::Yes;
        // Removing both roots empties the outline, since T0 takes NT01 and NNT011 with it. The
        // save is then refused and the row keeps its old content.
        for (const QString& root : {QStringLiteral("T0"), QStringLiteral("T3")}) {
            select(e, root);
            e->DelNode_Click();
        }
        QVERIFY(!e->Command7_Click());
        QCOMPARE(f->messages().last(), QStringLiteral("您还有添加过任何节点，请先进行节点添加！"));
        QCOMPARE(content(id), Stored);
    }

    // A damaged stored text shows what reads, says so, and can never be written back.
    void damagedTextIsNeverWrittenBack()
    {
        // The second record names a parent T9 that does not exist. Reading stops there, so the
        // well-formed record T2 after it is not shown either and the outline has one node.
        const QString damaged = QStringLiteral("#T0#计划||T9#NT91#孤儿||#T2#总结&&&笔记");
        const qint64 id = note(QStringLiteral("题"), QStringLiteral("读书"), "2026-12-01", damaged);
        QPointer<DlogModDT> e = DlogModDT::open(id);
        QCOMPARE(f->messages().texts(),
                 QStringList{"这条逻辑树笔记的内容已经损坏，只能显示能读出的部分，不能保存。"});
        QCOMPARE(e->outline().size(), 1);
        QVERIFY(!e->Command7->isEnabled());
        QTest::keyClicks(e->RichTextBox1, QStringLiteral("x"));
        // The button is disabled, and the handler called directly refuses too, so no other path to
        // it can store the shortened outline.
        QVERIFY(!e->Command7_Click());
        e->close();
        QVERIFY(!e || !e->isVisible());
        // The typed "x" raises no question on close, as there is nothing that could be saved; the
        // opening message remains the single one.
        QCOMPARE(f->messages().shown.size(), 1);
        QCOMPARE(content(id), damaged);
    }

    void deletedNoteOpensNothing()
    {
        QVERIFY(!DlogModDT::open(99));
        QCOMPARE(f->messages().texts(), QStringList{"这条知识已经不存在，可能已被删除！"});
    }
};

// The test class is declared in a .cpp file, so the moc output has to be included below it for the
// Q_OBJECT code to be built.
QUORVEL_TEST(TestTreeEditors)
#include "tst_treeeditors.moc"
