#pragma once
// The roles-and-goals module window: weighted long-term goals on top, the roles on the left and
// the selected role's goals by period on the right, with the goal state menus and the progress
// panel. While it is shown it follows the roles and goals the dialogs announce.

#include <QDate>
#include <QWidget>

class QAction;
class QDateEdit;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QSlider;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
struct Goal;
struct GoalChange;
struct LongGoal;
struct Role;
struct RoleChange;
namespace PlanStore {
struct StateWrite;
}
namespace ReportRows {
class Held;
}

class Frmjs : public QWidget
{
    Q_OBJECT
public:
    explicit Frmjs(QWidget* parent = nullptr);

    // ---- Fill procedures ---------------------------------------------------------------------------
    void ListView1_ItemClick(); // the current tab's list, for the selected role
    void FillCurWeek();         // ListView3, started goals
    void FillNextWeek();        // ListView4, goals not started
    void FillWaitGoal();        // ListView5, goals without dates
    void FillLastGoal();        // ListView2, ended goals in DTP1..DTP2
    void FillLongMubiao();      // ListView6, long-term goals
    void FillRoles();           // ListView1: "全部主题", then every role

    // ---- Rules of the controls (signals run these; tests call them) ---------------------------------
    void tabChosen(int tab);     // SSTab1
    void editRoleClicked();      // Command6 "编辑"
    void roleDoubleClicked();    // ListView1 double-click
    void deleteRoleClicked();    // Command2 "删除"
    void addRoleClicked();       // Command1 "增加"
    void addGoalClicked();       // Command3 "添加"
    void editGoalClicked();      // Command4 "修改" and double-clicks on the goal lists
    void deleteGoalClicked();    // Command5 "删除"
    void addLongClicked();       // Command7 "添加"
    void modifyLongClicked();    // Command8 "修改"
    void deleteLongClicked();    // Command9 "删除"
    void openProgressPanel();    // progress "目标进度"
    void sliderMoved(int value); // Slider1
    void saveProgress();         // Command10 "更新进度"
    void closeProgressPanel();   // Image1
    void openHelp();             // Label1

    // The menus: a right-button press at `pos` (viewport coordinates) over a row selects it and fixes
    // it as the menu's row; false (no menu) over empty space.
    bool openGoalMenu(QTreeWidget* list, const QPoint& pos);
    bool openLongMenu(const QPoint& pos);
    void markDoneChosen();           // wancheng
    void giveUpChosen();             // fangqi
    void reopenChosen();             // weijieshu
    void longStateChosen(int state); // c_wancheng 1, c_fangqi 2, c_dengdai 0

    // The goal list of tab 0..3 and of the current tab.
    QTreeWidget* goalList(int tab) const;
    QTreeWidget* currentGoalList() const;
    // The selected role's id, 0 for "全部主题" or none.
    qint64 selectedRole() const;

    QGroupBox* Frame3;
    QTreeWidget* ListView6;
    QPushButton* Command7;
    QPushButton* Command8;
    QPushButton* Command9;
    QGroupBox* Frame1;
    QTreeWidget* ListView1;
    QPushButton* Command1;
    QPushButton* Command6;
    QPushButton* Command2;
    QGroupBox* Frame2;
    QTabWidget* SSTab1;
    QTreeWidget* ListView3;
    QTreeWidget* ListView4;
    QTreeWidget* ListView5;
    QTreeWidget* ListView2;
    QLabel* Label2;
    QDateEdit* DTP1;
    QLabel* Label3;
    QDateEdit* DTP2;
    QPushButton* Command11;
    QPushButton* Command3;
    QPushButton* Command4;
    QPushButton* Command5;
    QWidget* Picture1;
    QSlider* Slider1;
    QLabel* Label1;
    QPushButton* Command10;
    QLabel* Image1;

    QMenu* zhuangtai;
    QAction* progress;
    QAction* fenge3;
    QAction* wancheng;
    QAction* fangqi;
    QAction* dengdai;
    QMenu* jieshu;
    QAction* weijieshu;
    QMenu* changqi;
    QAction* c_wancheng;
    QAction* c_fangqi;
    QAction* c_dengdai;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ReportRows::Held* m_role = nullptr; // ListView1's highlight: the role whose goals are listed
    void buildControls();
    void buildMenus();
    void load();
    void fillGoals(QTreeWidget* list, int kind);
    bool readGoals(int kind, QList<Goal>* goals);
    void addRoleRows(const QList<Role>& roles);
    void addLongRows(const QList<LongGoal>& goals);
    // The lists read again for a change made elsewhere, keeping the user's view.
    void followRoles();
    void followGoals(int tab);
    void followPlans(); // every list shown read again, keeping the user's view
    void followLongGoals();
    void addGoalRow(QTreeWidget* list, const Goal& g);
    // The row the open menu acts on, when it is still in its list.
    QTreeWidgetItem* menuRow() const;
    void closeMenuGoal(bool done);
    // A write found its record gone (deleted elsewhere): says so and lists what is stored.
    void goalGone();
    void longGoalGone();
    // A state change or delete of a goal or long-term goal found it gone or in another state than
    // its row showed: says so, and the list shows what is stored.
    void goalStateRefused(const PlanStore::StateWrite& w);
    void longGoalRefused(const PlanStore::StateWrite& w);
    // What the dialogs announce: the lists that showed the change follow it.
    void roleChanged(const RoleChange& change);
    void goalChanged(const GoalChange& change);

    // The period the ended goals were last listed for: a refill keeps it, whatever the boxes say.
    QDate m_from;
    QDate m_to;
    // A change made elsewhere is being followed: a role let go meanwhile keeps the goals' view.
    bool m_following = false;
    struct Following
    {
        explicit Following(bool* flag) : m_flag(flag), m_was(*flag) { *flag = true; }
        ~Following() { *m_flag = m_was; }
        bool* m_flag;
        bool m_was;
    };
    QTreeWidget* m_menuList = nullptr;
    qint64 m_menuGoal = 0;
    int m_menuState = 0; // the state the goal's row showed as its menu opened
    qint64 m_menuLong = 0;
    int m_menuLongState = 0;
};
