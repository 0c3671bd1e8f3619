#pragma once
// The task-management window: the GTD lists of `renwu`, one per tab, the filter panel, the
// pop-up menu that moves tasks between the lists, and the note-service account panel.

#include "tasks/DaySecondsStore.h"
#include "tasks/TaskListStore.h"

#include <QDate>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class PagedList;

class Frmrw : public QWidget
{
    Q_OBJECT
public:
    explicit Frmrw(QWidget* parent = nullptr);
    ~Frmrw() override;

    // ---- Fillers. A nonzero `filter` narrows the list by the filter panel. ------------------------
    void WaitRw(qint16 filter);                                          // ListView2, inbox
    void CalRw(qint16 filter);                                           // ListView3, schedule
    void WaitRunRw(qint16 filter);                                       // ListView5, to-do
    void TrustRw(qint16 filter);                                         // ListView4, delegated
    void BackMission(const QDate& from, const QDate& to, qint16 filter); // ListView7, review
    void cankao(qint16 filter);                                          // ListView6, reference
    void FillXunhuanRW();                                                // ListView1, recurring
    // The lists ticked in the filter panel, narrowed, then the recurring list.
    void SearchRW();

    // ---- Rules of the controls (the signals run these; tests call them too). ----------------------
    void roleChosen(); // Combo1: goal box of the chosen role
    // Roles or goals changed elsewhere: the role and goal boxes read again, keeping the user's pick.
    void followFilters();
    void tabChosen(int tab);       // SSTab1: refill that tab's list, unfiltered
    void tickAllChanged();         // Check7
    void noteAccountTickChanged(); // Check8: keep or drop the account
    void refreshReview();          // Command4 "刷新"
    void openHelp();               // Label5
    void addClicked();             // Command1 "新增"
    void editClicked();            // Command2 "编辑" and double-clicks
    void deleteClicked();          // Command3 "删除"
    void categoriesClicked();      // Command5 "任务类别设置"

    // List of a tab (0..6) and of the current tab; the menu has none on the recurring tab.
    QTreeWidget* tabList(int tab) const;
    QTreeWidget* CurrentTaskList() const;

    // The pop-up menu over `list` at `pos` (viewport coordinates): selects the row there, fixes it
    // as the menu's task and shows the entries that apply. False (no menu) over empty space.
    bool openTaskMenu(QTreeWidget* list, const QPoint& pos);
    // The task the open menu acts on, 0 when none.
    qint64 menuTaskId() const { return m_menuTask; }

    // A task already written to another bucket leaves `source` and joins `target`, shown as
    // `target`'s filler shows it. Used by the menu and by the schedule and delegate dialogs.
    void moveTaskRow(qint64 id, QTreeWidget* source, QTreeWidget* target);

    // Controls.
    QGroupBox* Frame1;
    QLineEdit* Text1;
    QComboBox* Combo1;
    QComboBox* Combo2;
    QComboBox* Combo3;
    QLabel* Label5;
    QCheckBox* Check1;
    QCheckBox* Check2;
    QCheckBox* Check3;
    QCheckBox* Check4;
    QCheckBox* Check5;
    QCheckBox* Check6;
    QCheckBox* Check7;
    QPushButton* Command6;
    QGroupBox* Frame3;
    QPushButton* Command5;
    QGroupBox* Frame4;
    QLineEdit* Text2;
    QLineEdit* Text3;
    QCheckBox* Check8;
    QGroupBox* Frame2;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QTabWidget* SSTab1;
    QTreeWidget* ListView1;
    QTreeWidget* ListView2;
    QTreeWidget* ListView3;
    QTreeWidget* ListView4;
    QTreeWidget* ListView5;
    QTreeWidget* ListView6;
    QTreeWidget* ListView7;
    QLabel* Label6;
    QDateEdit* DTPicker1;
    QDateEdit* DTPicker2;
    QPushButton* Command4;

    QMenu* zhenglicaidan;
    QAction* daizhengli;
    QAction* mashang;
    QAction* richeng;
    QAction* weipai;
    QAction* dengdai;
    QAction* ZCankao;
    QAction* shanchu;
    QAction* cha1;
    QAction* xiangdao;
    QAction* cha2;
    QAction* AllDaizhengli;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildMenu();
    void load();
    void LoadNoteAccount();
    void fillCategories();
    void ResetTaskMenu();

    void fill(QTreeWidget* list, int kind, qint16 filter, const QDate& from = QDate(),
              const QDate& to = QDate());
    TaskFilter panelFilter() const;
    // A row joins the end of `list` (a page read later leaves it out).
    void addRow(QTreeWidget* list, const TaskListRow& row);
    // Long lists show their rows a page at a time as the user scrolls towards the end.
    PagedList& pagesOf(QTreeWidget* list) const;
    void refillKeeping(QTreeWidget* list);
    // The row of task `id` in `list` (all its rows shown first when it is not among the shown).
    QTreeWidgetItem* itemOf(QTreeWidget* list, qint64 id);
    // The current tab's selected row; null when none, and after `emptyMessage` when the list is empty.
    QTreeWidgetItem* selectedRow(const QString& emptyMessage);
    // The menu's list and task, or null when the menu has none.
    QTreeWidget* menuList() const;
    // True, after `message`, when the menu's list has no rows.
    bool menuListEmpty(const QString& message);
    // The menu's task is written by `write` and its row moves to `target` (not from there).
    void moveMenuTask(QTreeWidget* target, Occurrence (*write)(qint64 id, bool shownOpen));
    // After a move's write: true when it moved; otherwise says what was found and reads `list` again.
    bool moved(Occurrence found, QTreeWidget* list);
    // Opens the dialog's default instance on the menu's task; its `moved` signal moves the row
    // from the list kept in `*source` to `target`.
    template <typename Dialog, typename Moved>
    void openMoveDialog(QTreeWidget* target, QTreeWidget** source, Moved moved);

    void toInboxChosen();    // 转待整理
    void doNowChosen();      // 立刻执行
    void scheduleChosen();   // 转日程表..
    void delegateChosen();   // 委托他人..
    void toTodoChosen();     // 转待办
    void referenceChosen();  // 转参考
    void deleteChosen();     // 删除任务
    void wizardChosen();     // 使用GTD向导...
    void allToInboxChosen(); // 全部转待整理

    void announceTaskChange();

    QTreeWidget* m_menuList = nullptr;
    qint64 m_menuTask = 0;
    bool m_menuTaskOpen = true; // as its row showed it
    // Lists the open schedule dialog, delegate dialog and wizard took their task from.
    QTreeWidget* m_scheduleSource = nullptr;
    QTreeWidget* m_delegateSource = nullptr;
    QTreeWidget* m_wizardSource = nullptr;
    qint64 m_wizardTask = 0; // the task the wizard filed last
    bool m_announcing = false;
    std::map<QTreeWidget*, std::unique_ptr<PagedList>> m_pages;
};
