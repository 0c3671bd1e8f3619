#pragma once
// What the two tree-note editors share: title, category, the outline with its node menu, markers,
// in-place label edits, moving a node with its subtree by dragging it with Shift, Ctrl or Alt held
// (the tree scrolls while the pointer is near its top or bottom edge), handing a node's text to the
// add-task and add-goal dialogs, and the export as indented text. FrmDaotu writes a new tree note,
// DlogModDT changes a stored one. A stored note is saved as the boxes changed since it was shown:
// title, category, the outline (as a whole) and the note text, so what another window saved to the
// others stays.
//
// Texts the stored form cannot carry (see TreeNoteFormat.h) are refused where they are typed.

#include "knowledge/NoteStore.h"
#include "knowledge/TreeNoteFormat.h"
#include "ui/ShownBoxes.h"

#include <QHash>
#include <QWidget>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

class TreeNoteEditor : public QWidget
{
    Q_OBJECT
public:
    QLabel* Label4;
    QLineEdit* Text3; // title
    QLabel* Label2;
    QComboBox* Combo1; // category, chosen from the list only
    QTreeWidget* TreeView1;
    QGroupBox* Frame1; // "笔记"
    QPlainTextEdit* RichTextBox1;
    QPushButton* Command7; // save
    QPushButton* Command1; // "展开所有节点"
    QTimer* Timer1;        // scrolls the tree while a drag is near an edge

    QMenu* memunode; // "节点菜单"
    QAction* AddRootNode;
    QAction* AddChildNode;
    QAction* DelNode;
    QAction* editnote;
    QAction* addrenwu;
    QAction* AddMubiao;
    QMenu* AddBiaoji;
    QAction* b_wancheng;
    QAction* b_kaolv;
    QAction* b_shanchu;
    QAction* b_jinggao;
    QAction* b_quxiao;

    const TreeOutline& outline() const { return m_outline; }
    QTreeWidgetItem* nodeItem(const QString& key) const { return m_items.value(key); }
    QString selectedKey() const; // empty when no node is selected

    // ---- Node menu: each works on the selected node; without one, only AddMubiao does anything. --
    void AddRootNode_Click();
    void AddChildNode_Click();
    void DelNode_Click();
    void editnote_Click();
    void addrenwu_Click();
    void AddMubiao_Click();
    void mark(QChar marker); // b_wancheng, b_kaolv, b_shanchu, b_jinggao
    void b_quxiao_Click();
    void Command1_Click(); // every node made visible

    // ---- Moving a node (pointer positions in the tree's viewport, pixels) ------------------------
    void beginDrag(QTreeWidgetItem* node); // the press with a modifier key: `node` is DragNode
    void dragOver(const QPoint& pos);      // the pointer moved with the button held
    void Timer1_Timer();                   // highlight under the last position, scroll one line
    void dropAt(const QPoint& pos);        // released: moves DragNode under the highlighted node
    QString dragNode() const { return m_dragNode; }
    QString dropHighlight() const { return m_highlight; }
    int ScrollDirection = 0; // -1 up, 1 down
    int DragX = 0;           // last pointer position over the tree, twips
    int DragY = 0;

    // The export: the indented lines appended to a .txt file chosen in the save-location dialog.
    void exportOutline();

protected:
    TreeNoteEditor(const char* name, const QString& caption, const QString& exportCaption,
                   const QString& saveCaption);

    QPushButton* exportButton() const { return m_export; }
    QAction* secondSeparator() const { return m_separator; }
    // The stored text of the outline and the trimmed note, after the checks of a save with their
    // messages; a null text when the save is refused.
    QString contentForSave();
    virtual void nodeClicked() {}

    // ---- The stored note in the boxes ----------------------------------------------------------------
    // Shows stored note `note` in every box; false when its content does not read back cleanly (the
    // outline then holds the nodes read before the damage).
    bool showStored(const Note& note);
    // The boxes as they read now show stored note `note` (just added from them).
    void heldAsStored(const Note& note);
    // Writes into stored note `id` the boxes changed since it was shown, after the checks of
    // contentForSave; says "修改成功！" and announces it, or says why nothing was written (false).
    bool saveStored(qint64 id);
    // True when a box reads otherwise than when the stored note was shown or last saved.
    bool changedSinceShown() const { return m_shown.changed(); }
    // The stored note held (0: none yet): its changes announced elsewhere show in boxes not typed in.
    virtual qint64 storedNote() const { return 0; }
    // Not 0 for a note of a goal: the day log's category is not offered then.
    virtual qint64 categoryGoal() const { return 0; }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showOutline(const TreeOutline& outline);
    void showCategory(const QString& ltype);
    void followStored();
    TreeNoteFields typedFields() const;
    QTreeWidgetItem* addItems(QTreeWidgetItem* parent, const QString& key);
    void dropItems(const QString& key);
    void setNodeText(const QString& key, const QString& text);
    void setHighlight(const QString& key);
    QString keyAt(const QPoint& pos) const;
    QString askNodeName();
    void endDrag();
    void labelEdited(QTreeWidgetItem* item);

    TreeOutline m_outline;
    QHash<QString, QTreeWidgetItem*> m_items;
    QPushButton* m_export;
    QAction* m_separator;
    QString m_dragNode;
    QString m_highlight;
    bool m_armed = false;
    bool m_dragging = false;
    bool m_filling = false;
    Ui::ShownRecord<TreeNoteFields> m_shown;
};
