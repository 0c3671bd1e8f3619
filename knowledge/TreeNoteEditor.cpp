/*
 * Edits a tree note: title, category, an outline shown as a tree, and a free text. The outline is
 * held twice, in m_outline as the data and in TreeView1 as its picture, joined by node keys
 * through m_items and KeyRole; a change has to reach both. m_shown remembers the fields as last
 * shown, so a save can send them beside the typed ones and a change made elsewhere can be
 * followed. Mouse events of the tree pass through eventFilter, which opens the node menu and runs
 * the drag from beginDrag through dragOver to dropAt.
 */
#include "knowledge/TreeNoteEditor.h"

#include "knowledge/KnowledgeUi.h"
#include "platform/Guarded.h"
#include "platform/Seams.h"
#include "platform/UserFiles.h"
#include "taskedit/dlogaddrw.h"
#include "ui/Controls.h"
#include "ui/DlgFile.h"
#include "ui/EscapeRule.h"
#include "ui/Helpers.h"
#include "ui/RefreshHub.h"
#include "ui/Routes.h"
#include "ui/Windows.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QTreeWidget>

using Ui::placed;

namespace {

// Each tree item carries its outline key under this role; that is how a click, a selection or a
// drop finds its node in m_outline.
constexpr int KeyRole = Qt::UserRole;
constexpr int TwipsPerPixel = 15;

QString unfitNodeText()
{
    return QStringLiteral("节点名称不能含有“#”、“||”或“&&&”，也不能以“|”或“&”结尾！");
}

} // namespace

TreeNoteEditor::TreeNoteEditor(const char* name, const QString& caption, const QString& exportCaption,
                               const QString& saveCaption)
    : QWidget(nullptr, Qt::Window)
{
    setObjectName(QLatin1String(name));
    setWindowTitle(caption);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(twips(9600), twips(7200));

    Label4 = placed(new QLabel(QStringLiteral("知识标题："), this), "Label4", 240, 285, 1080, 300);
    Text3 = placed(new QLineEdit(this), "Text3", 1320, 240, 4320, 360);
    Label2 = placed(new QLabel(QStringLiteral("知识类别："), this), "Label2", 5880, 285, 1080, 300);
    Combo1 = placed(new QComboBox(this), "Combo1", 6960, 240, 2400, 360);
    TreeView1 = placed(new QTreeWidget(this), "TreeView1", 240, 780, 5400, 5580);
    TreeView1->setHeaderHidden(true);
    TreeView1->setRootIsDecorated(true);
    TreeView1->setSelectionMode(QAbstractItemView::SingleSelection);
    TreeView1->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    // An item view receives its mouse events on the viewport, so a filter on TreeView1 itself
    // would not see the presses and moves the drag needs.
    TreeView1->viewport()->installEventFilter(this);
    Frame1 = placed(new QGroupBox(QStringLiteral("笔记"), this), "Frame1", 5880, 720, 3480, 5640);
    RichTextBox1 = placed(new QPlainTextEdit(Frame1), "RichTextBox1", 120, 300, 3240, 5220);
    Command1 =
        placed(new QPushButton(QStringLiteral("展开所有节点"), this), "Command1", 240, 6540, 1800, 420);
    m_export = new QPushButton(exportCaption, this);
    Ui::place(m_export, 2160, 6540, 2040, 420);
    Command7 = placed(new QPushButton(saveCaption, this), "Command7", 7560, 6540, 1800, 420);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(200);

    memunode = new QMenu(QStringLiteral("节点菜单"), this);
    memunode->setObjectName(QStringLiteral("memunode"));
    auto item = [this](QMenu* menu, const char* objectName, const QString& text) {
        QAction* a = menu->addAction(text);
        a->setObjectName(QLatin1String(objectName));
        return a;
    };
    AddRootNode = item(memunode, "AddRootNode", QStringLiteral("新增根节点"));
    AddChildNode = item(memunode, "AddChildNode", QStringLiteral("增加子节点"));
    DelNode = item(memunode, "DelNode", QStringLiteral("删除该节点"));
    editnote = item(memunode, "editnote", QStringLiteral("编辑该节点"));
    memunode->addSeparator()->setObjectName(QStringLiteral("kong"));
    addrenwu = item(memunode, "addrenwu", QStringLiteral("转成任务"));
    AddMubiao = item(memunode, "AddMubiao", QStringLiteral("转成目标"));
    m_separator = memunode->addSeparator();
    AddBiaoji = memunode->addMenu(QStringLiteral("添加标记"));
    AddBiaoji->setObjectName(QStringLiteral("AddBiaoji"));
    b_wancheng = item(AddBiaoji, "b_wancheng", QString());
    b_kaolv = item(AddBiaoji, "b_kaolv", QString());
    b_shanchu = item(AddBiaoji, "b_shanchu", QString());
    b_jinggao = item(AddBiaoji, "b_jinggao", QString());
    b_quxiao = item(memunode, "b_quxiao", QStringLiteral("取消标记"));

    connect(AddRootNode, &QAction::triggered, this, &TreeNoteEditor::AddRootNode_Click);
    connect(AddChildNode, &QAction::triggered, this, &TreeNoteEditor::AddChildNode_Click);
    connect(DelNode, &QAction::triggered, this, &TreeNoteEditor::DelNode_Click);
    connect(editnote, &QAction::triggered, this, &TreeNoteEditor::editnote_Click);
    connect(addrenwu, &QAction::triggered, this, &TreeNoteEditor::addrenwu_Click);
    connect(AddMubiao, &QAction::triggered, this, &TreeNoteEditor::AddMubiao_Click);
    connect(b_wancheng, &QAction::triggered, this, [this] { mark(TreeNote::Done); });
    connect(b_kaolv, &QAction::triggered, this, [this] { mark(TreeNote::Consider); });
    connect(b_shanchu, &QAction::triggered, this, [this] { mark(TreeNote::Remove); });
    connect(b_jinggao, &QAction::triggered, this, [this] { mark(TreeNote::Warning); });
    connect(b_quxiao, &QAction::triggered, this, &TreeNoteEditor::b_quxiao_Click);
    connect(Command1, &QPushButton::clicked, this, &TreeNoteEditor::Command1_Click);
    connect(m_export, &QPushButton::clicked, this, &TreeNoteEditor::exportOutline);
    connect(Timer1, &QTimer::timeout, this, &TreeNoteEditor::Timer1_Timer);
    connect(TreeView1, &QTreeWidget::itemClicked, this, [this] { nodeClicked(); });
    connect(TreeView1, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) { labelEdited(item); });

    // Each entry ties a widget to one field of TreeNoteFields and to the function that writes that
    // field into it. A new editable field needs an entry here and a line in typedFields().
    m_shown.add({Text3}, &TreeNoteFields::title,
                [this](const TreeNoteFields& f) { Text3->setText(f.title); });
    m_shown.add({Combo1}, &TreeNoteFields::ltype, [this](const TreeNoteFields& f) { showCategory(f.ltype); });
    m_shown.add({TreeView1}, &TreeNoteFields::outline,
                [this](const TreeNoteFields& f) { showOutline(TreeNote::parse(f.outline).outline); });
    m_shown.add({RichTextBox1}, &TreeNoteFields::note,
                [this](const TreeNoteFields& f) { RichTextBox1->setPlainText(f.note); });
    connect(&hub(), &RefreshHub::notesChanged, this, [this](const NoteChange& change) {
        // Saves of other notes are ignored. A category change counts even when this note was not
        // saved, because a rename also changes the category name stored in its notes.
        if ((change.kind == NoteChange::Saved && change.note == storedNote()) ||
            change.kind == NoteChange::Categories || change.kind == NoteChange::Elsewhere)
            followStored();
    });
}

// ---- Outline and tree control ----------------------------------------------------------------------

QString TreeNoteEditor::selectedKey() const
{
    // The tree allows a single selection, so the first item is the only one. An empty key means
    // nothing is selected, and the menu actions that need a node then do nothing.
    const QList<QTreeWidgetItem*> selected = TreeView1->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->data(0, KeyRole).toString();
}

// Builds the item for `key` and, by recursion, those of its whole subtree from m_outline, so the
// key must already be there. A null parent makes a top-level item.
QTreeWidgetItem* TreeNoteEditor::addItems(QTreeWidgetItem* parent, const QString& key)
{
    m_filling = true;
    auto* item = new QTreeWidgetItem;
    item->setText(0, m_outline.text(key));
    item->setData(0, KeyRole, key);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    if (parent)
        parent->addChild(item);
    else
        TreeView1->addTopLevelItem(item);
    m_items.insert(key, item);
    // A child's return has already cleared m_filling, so any change to an item belongs before this
    // loop; after it, labelEdited would take the change for the user's.
    for (const QString& child : m_outline.children(key))
        addItems(item, child);
    m_filling = false;
    return item;
}

// Forgets the map entries of a whole subtree but deletes no item. It walks m_outline to find the
// children, so it has to run before the node is removed there.
void TreeNoteEditor::dropItems(const QString& key)
{
    for (const QString& child : m_outline.children(key))
        dropItems(child);
    m_items.remove(key);
}

// The one place where an existing node's text changes, in outline and tree together. `key` must be
// in m_items. m_filling keeps the resulting itemChanged signal from coming back through
// labelEdited.
void TreeNoteEditor::setNodeText(const QString& key, const QString& text)
{
    m_outline.setText(key, text);
    m_filling = true;
    m_items.value(key)->setText(0, text);
    m_filling = false;
}

// The drag must end before the tree is cleared: endDrag removes the highlight through m_items,
// whose pointers would by then lead to deleted items.
void TreeNoteEditor::showOutline(const TreeOutline& outline)
{
    endDrag(); // a node being dragged may be gone
    m_dragNode.clear();
    m_outline = outline;
    TreeView1->clear();
    m_items.clear();
    for (const QString& root : m_outline.roots())
        addItems(nullptr, root);
    TreeView1->expandAll();
}

void TreeNoteEditor::showCategory(const QString& ltype)
{
    guarded([&] { KnowledgeUi::fillCategoryBox(Combo1, ltype, categoryGoal()); }, this);
}

// Checks title, outline and note in that order and reports the first failure. A null string means
// refused with the message already shown, so callers test isNull() and add no message of their
// own.
QString TreeNoteEditor::contentForSave()
{
    if (vbTrim(Text3->text()).isEmpty()) {
        msgInfo(QStringLiteral("标题不能为空，请输入标题！"), this);
        return {};
    }
    const QString note = vbTrim(RichTextBox1->toPlainText());
    const QString content = TreeNote::build(m_outline, note);
    if (content.isNull()) {
        msgInfo(QStringLiteral("您还有添加过任何节点，请先进行节点添加！"), this);
        return {};
    }
    if (!TreeNote::noteFits(note)) {
        msgInfo(QStringLiteral("笔记中不能含有“&&&”，请修改后再保存！"), this);
        return {};
    }
    return content;
}

// ---- The stored note --------------------------------------------------------------------------------

TreeNoteFields TreeNoteEditor::typedFields() const
{
    // The note is trimmed just as in contentForSave, and the outline is written as records, the
    // form of TreeNoteFields::outline, so that typed and shown fields can be compared as texts.
    TreeNoteFields f;
    f.title = Text3->text();
    f.ltype = Combo1->currentText();
    f.outline = TreeNote::records(m_outline);
    f.note = vbTrim(RichTextBox1->toPlainText());
    return f;
}

// Returns false when the content does not read cleanly as a tree note; the fields have been handed
// to m_shown even then.
bool TreeNoteEditor::showStored(const Note& note)
{
    const TreeNoteFields stored = NoteStore::treeNoteFields(note);
    m_shown.show(stored, Ui::Follow::All);
    return stored.clean;
}

void TreeNoteEditor::heldAsStored(const Note& note)
{
    m_shown.reset(NoteStore::treeNoteFields(note));
}

void TreeNoteEditor::followStored()
{
    const qint64 id = storedNote();
    std::optional<Note> note;
    // Id 0 stands for no stored note. A failed load or a note that is gone also leaves the editor
    // as it is, with what was typed.
    if (id == 0 || !guarded([&] { note = NoteStore::loadNote(id); }, this) || !note)
        return;
    const TreeNoteFields stored = NoteStore::treeNoteFields(*note);
    // Content that no longer reads as a tree note is not shown, as it would replace the outline on
    // screen with an unreliable one.
    if (stored.clean)
        m_shown.show(stored, Ui::Follow::Untouched);
}

// Returns true only when the note was saved. The content built by contentForSave serves here as a
// check alone; what is sent are the fields, so that outline and note can each be kept as stored
// when left untouched.
bool TreeNoteEditor::saveStored(qint64 id)
{
    if (contentForSave().isNull())
        return false;
    const TreeNoteFields shown = m_shown.shown();
    const Ui::Edits<TreeNoteFields> sent = m_shown.edits(typedFields());
    const TreeNoteFields& edits = sent.record;
    NoteSave result = NoteSave::Gone;
    std::optional<TreeNoteFields> stored;
    const bool ran = guarded(
        [&] {
            // The note is read again whatever the answer, because a refusal also needs the present
            // state to compare with and show. `stored` stays empty when the note is gone.
            result = NoteStore::saveTreeNote(id, shown, edits);
            if (const std::optional<Note> note = NoteStore::loadNote(id))
                stored = NoteStore::treeNoteFields(*note);
        },
        this);
    if (!ran)
        return false;
    // Nodes typed that the refusal replaces with the stored outline, or leaves unsaved, are kept as
    // the outline's text.
    QStringList outlineTyped;
    // ChangedSinceShown alone does not mean the outline was the cause. If only the title changed
    // elsewhere, the stored outline still equals the shown one and the typed nodes need no rescue;
    // if the outline differs or cannot be read, they do.
    const bool outlineRefused = result == NoteSave::Gone || (result == NoteSave::ChangedSinceShown &&
                                                             (!stored || stored->outline != shown.outline));
    // Taken before answerSave, which may put the stored outline in place of m_outline; afterwards
    // the typed nodes could no longer be exported.
    if (outlineRefused && edits.outline != shown.outline)
        outlineTyped << TreeNote::exportLines(m_outline).join(QLatin1Char('\n')).trimmed();
    if (!KnowledgeUi::answerSave(m_shown, sent, result, stored, this, outlineTyped)) {
        // A category gone is no longer offered: the note's own, as stored now, is chosen again.
        if (result == NoteSave::CategoryGone && stored)
            m_shown.showAgain(Combo1, *stored);
        return false;
    }
    Ui::textSaved(this); // Esc may close the editor again: nothing typed would be lost
    // The signal also reaches this editor's own connection, which reads the note again when
    // storedNote() is this id.
    emit hub().notesChanged({NoteChange::Saved, id, stored->title, stored->ltype});
    msgInfo(QStringLiteral("修改成功！"), this);
    return true;
}

// ---- Node menu -------------------------------------------------------------------------------------

QString TreeNoteEditor::askNodeName()
{
    // An empty result means no usable name was given and the user has been told, so callers just
    // return.
    const QString name = inputBox(QStringLiteral("请输入一个节点名称！"), QString(), QString(), this);
    if (name.isEmpty()) {
        msgInfo(QStringLiteral("您没有输入节点名称！"), this);
        return {};
    }
    if (!TreeNote::nodeTextFits(name)) {
        msgInfo(unfitNodeText(), this);
        return {};
    }
    return name;
}

void TreeNoteEditor::AddRootNode_Click()
{
    const QString name = askNodeName();
    if (name.isEmpty())
        return;
    // addRoot puts the node into m_outline and gives its key; addItems then reads the text back by
    // that key, so the outline has to come first.
    addItems(nullptr, m_outline.addRoot(name));
}

void TreeNoteEditor::AddChildNode_Click()
{
    const QString parent = selectedKey();
    if (parent.isEmpty())
        return;
    const QString name = askNodeName();
    if (name.isEmpty())
        return;
    addItems(m_items.value(parent), m_outline.addChild(parent, name));
}

void TreeNoteEditor::DelNode_Click()
{
    const QString key = selectedKey();
    if (key.isEmpty())
        return;
    if (!m_outline.children(key).isEmpty() &&
        !msgYesNo(QStringLiteral("该节点下还有子节点，如果删除，将全部删掉，请确认是否删除？"), this))
        return;
    // The subtree test needs the node still in m_outline, so it comes before the removal.
    if (m_outline.isInSubtree(m_highlight, key))
        m_highlight.clear();
    // The order matters: the pointer is fetched while m_items still has it, dropItems walks the
    // children while the outline still has them, and deleting the item last takes its child items
    // along.
    QTreeWidgetItem* item = m_items.value(key);
    dropItems(key);
    m_outline.remove(key);
    delete item;
}

void TreeNoteEditor::editnote_Click()
{
    const QString key = selectedKey();
    if (key.isEmpty())
        return;
    const QString text =
        inputBox(QStringLiteral("请修改该节点"), QStringLiteral("修改节点"), m_outline.text(key), this);
    // Trimming serves only this test; a text that passes is stored with its outer spaces as typed.
    if (vbTrim(text).isEmpty()) {
        msgInfo(QStringLiteral("输入不能为空！"), this);
        return;
    }
    if (!TreeNote::nodeTextFits(text)) {
        msgInfo(unfitNodeText(), this);
        return;
    }
    setNodeText(key, text);
}

void TreeNoteEditor::labelEdited(QTreeWidgetItem* item)
{
    if (m_filling)
        return;
    const QString key = item->data(0, KeyRole).toString();
    const QString text = item->text(0);
    // itemChanged also fires when setHighlight changes an item's background. The text is then
    // unchanged, and this comparison ends the call.
    if (text == m_outline.text(key))
        return;
    if (!TreeNote::nodeTextFits(text)) {
        // The tree already shows the rejected text, so the old one is written back from m_outline,
        // which was not touched yet.
        msgInfo(unfitNodeText(), this);
        setNodeText(key, m_outline.text(key));
        return;
    }
    setNodeText(key, text);
}

void TreeNoteEditor::addrenwu_Click()
{
    const QString key = selectedKey();
    if (key.isEmpty())
        return;
    auto* dialog = Windows::get<dlogaddrw>();
    Windows::bringUp(dialog);
    // The text is filled in only if the dialog really came up; otherwise nothing is written into
    // it.
    if (dialog->isVisible())
        dialog->Text1->setText(m_outline.text(key));
}

void TreeNoteEditor::AddMubiao_Click()
{
    Routes::addGoal(selectedKey().isEmpty() ? QString() : m_outline.text(selectedKey()));
}

void TreeNoteEditor::mark(QChar marker)
{
    const QString key = selectedKey();
    if (!key.isEmpty())
        setNodeText(key, TreeNote::addMarker(m_outline.text(key), marker));
}

void TreeNoteEditor::b_quxiao_Click()
{
    const QString key = selectedKey();
    if (key.isEmpty())
        return;
    const QString text = TreeNote::clearMarker(m_outline.text(key));
    // A node without a marker to clear is left alone, with no needless write to outline and tree.
    if (text != m_outline.text(key))
        setNodeText(key, text);
}

void TreeNoteEditor::Command1_Click()
{
    TreeView1->expandAll();
    // An empty outline has no last node, and calling last() on an empty list is not allowed.
    if (!m_outline.isEmpty())
        TreeView1->scrollToItem(m_items.value(m_outline.nodes().last().key));
}

// ---- Moving a node ---------------------------------------------------------------------------------

QString TreeNoteEditor::keyAt(const QPoint& pos) const
{
    // `pos` is in viewport coordinates. Outside the viewport the key is empty, so releasing the
    // button there moves nothing.
    if (!TreeView1->viewport()->rect().contains(pos))
        return {};
    const QTreeWidgetItem* item = TreeView1->itemAt(pos);
    return item ? item->data(0, KeyRole).toString() : QString();
}

void TreeNoteEditor::setHighlight(const QString& key)
{
    // The highlight is remembered by key, not by pointer, so if its item has left m_items the
    // lookup gives null and nothing is touched. An empty key just removes the highlight.
    if (QTreeWidgetItem* old = m_items.value(m_highlight))
        old->setData(0, Qt::BackgroundRole, QVariant());
    m_highlight = key;
    if (QTreeWidgetItem* now = m_items.value(key))
        now->setData(0, Qt::BackgroundRole, TreeView1->palette().highlight());
}

void TreeNoteEditor::beginDrag(QTreeWidgetItem* node)
{
    m_dragNode = node ? node->data(0, KeyRole).toString() : QString();
    // A press only arms the drag; m_dragging is set by the first move. A modifier click without a
    // move therefore ends in dropAt without a target and changes nothing.
    m_armed = !m_dragNode.isEmpty();
    m_dragging = false;
    setHighlight(QString());
}

void TreeNoteEditor::dragOver(const QPoint& pos)
{
    if (!m_armed)
        return;
    m_dragging = true;
    setHighlight(keyAt(pos));
    // The scroll zones are measured on the whole tree widget in twips, 15 to a pixel. In a tree
    // 372 pixels high (5580 twips), y = 6 gives 90 and scrolls up, y = 7 gives 105 and does not;
    // scrolling down begins at y = 359, which gives 5385, above 5380.
    const QPoint inTree = TreeView1->viewport()->mapTo(TreeView1, pos);
    DragX = inTree.x() * TwipsPerPixel;
    DragY = inTree.y() * TwipsPerPixel;
    const int height = TreeView1->height() * TwipsPerPixel;
    if (DragY > 0 && DragY < 100) {
        ScrollDirection = -1;
        // start() on a running timer restarts its 200 ms, so scroll steps come while the pointer
        // rests in the zone, not while it keeps moving.
        Timer1->start();
    } else if (DragY > height - 200 && DragY < height) {
        ScrollDirection = 1;
        Timer1->start();
    } else {
        Timer1->stop();
    }
}

void TreeNoteEditor::Timer1_Timer()
{
    // A resting pointer sends no move events, so each tick works from the position dragOver stored
    // last, turned back into pixels.
    const QPoint inTree(DragX / TwipsPerPixel, DragY / TwipsPerPixel);
    setHighlight(keyAt(TreeView1->viewport()->mapFrom(TreeView1, inTree)));
    TreeView1->verticalScrollBar()->triggerAction(ScrollDirection < 0 ? QAbstractSlider::SliderSingleStepSub
                                                                      : QAbstractSlider::SliderSingleStepAdd);
}

void TreeNoteEditor::dropAt(const QPoint& pos)
{
    Timer1->stop();
    // Read before endDrag, which clears m_dragging; afterwards every drop would look like a mere
    // click.
    const QString target = m_dragging ? keyAt(pos) : QString();
    const QString node = m_dragNode;
    endDrag();
    // A node cannot be moved below itself, so a target inside its own subtree is refused.
    if (target.isEmpty() || node.isEmpty() || m_outline.isInSubtree(target, node))
        return;
    // The old item is looked up before the move, since the node may carry another key afterwards.
    QTreeWidgetItem* old = m_items.value(node);
    const QString moved = m_outline.move(node, target);
    if (moved.isEmpty())
        return;
    // Entries whose keys the move dropped would point to items about to be deleted. erase()
    // returns the next entry, so the loop advances either way. Keys still in use within the moved
    // subtree get their new items from addItems.
    for (auto it = m_items.begin(); it != m_items.end();)
        it = m_outline.contains(it.key()) ? std::next(it) : m_items.erase(it);
    delete old;
    // The moved node stays the selected one: the node menu acts on the selection.
    TreeView1->setCurrentItem(addItems(m_items.value(target), moved));
}

// Leaves m_dragNode as it is: beginDrag sets it anew and showOutline clears it. Without the stop,
// the timer would go on scrolling after the drag.
void TreeNoteEditor::endDrag()
{
    Timer1->stop();
    setHighlight(QString());
    m_armed = false;
    m_dragging = false;
}

bool TreeNoteEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != TreeView1->viewport())
        return QWidget::eventFilter(watched, event);
    const auto modifierHeld = [](const QMouseEvent* e) {
        return (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) != 0;
    };
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() == Qt::RightButton) {
            // The menu acts on the node under the pointer: it becomes the selected one first.
            // Over no node the menu acts on the node selected before.
            if (QTreeWidgetItem* item = TreeView1->itemAt(e->position().toPoint()))
                TreeView1->setCurrentItem(item);
            memunode->popup(e->globalPosition().toPoint());
            return true;
        }
        // Only a left press with Shift, Ctrl or Alt starts a drag. It is kept from the tree, so
        // the selection is made here by hand; a plain click passes on to the tree as usual.
        if (e->button() == Qt::LeftButton && modifierHeld(e)) {
            if (QTreeWidgetItem* item = TreeView1->itemAt(e->position().toPoint()))
                TreeView1->setCurrentItem(item);
            const QList<QTreeWidgetItem*> selected = TreeView1->selectedItems();
            beginDrag(selected.isEmpty() ? nullptr : selected.first());
            return true;
        }
        break;
    }
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (m_armed && (e->buttons() & Qt::LeftButton)) {
            // The modifier is needed only until the drag has begun; letting go of it later does
            // not break the drag off. While armed, moves with the left button held are withheld
            // from the tree in any case.
            if (m_dragging || modifierHeld(e))
                dragOver(e->position().toPoint());
            return true;
        }
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (m_armed && e->button() == Qt::LeftButton) {
            dropAt(e->position().toPoint());
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// ---- Export ----------------------------------------------------------------------------------------

void TreeNoteEditor::exportOutline()
{
    const QStringList lines = TreeNote::exportLines(m_outline);
    if (lines.isEmpty()) {
        msgInfo(QStringLiteral("请先添加更多的逻辑树节点！"), this);
        return;
    }
    DlgFile dialog(this);
    dialog.FileExt = QStringLiteral(".txt");
    dialog.exec();
    const QString path = dialog.Filename();
    // The result of exec() is not used; an empty file name is the sign that nothing was chosen.
    if (path.isEmpty())
        return;
    // The whole text is put together first, as UTF-8 with CRLF after each line, and handed over in
    // a single call with a single answer to check.
    QByteArray text;
    for (const QString& line : lines)
        text += line.toUtf8() + "\r\n";
    if (!UserFiles::append(path, text)) {
        msgInfo(QStringLiteral("文件无法写入，请换一个位置保存！"), this);
        return;
    }
    msgInfo(QStringLiteral("保存完毕！"), this);
}
