#pragma once
// The home window: page 0 of the main frame. The month calendar, the growth plan panel with the home
// picture, and a tab box with the day's schedule, the to-do list with its filters, the delegated
// tasks, the tasks closed today and the day log; buttons open the dialogs of the day.
//
// Every arrival loads it anew (the frame unloads it before showing it again): the load offers to
// move open tasks of past days to today, rolls recurring tasks over and fills what it shows.

#include "knowledge/NoteStore.h"
#include "tasks/TaskStore.h"
#include "ui/ShownBoxes.h"

#include <QDate>
#include <QWidget>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;
class QTextEdit;
class QTreeWidget;
class QTreeWidgetItem;
class PagedList;
class UserControl1;

class Frmmain : public QWidget
{
    Q_OBJECT
public:
    explicit Frmmain(QWidget* parent = nullptr);
    ~Frmmain() override;

    // Where the export of the schedule list is written: the save-location dialog, "" when cancelled.
    static std::function<QString(QWidget*)>& askExportPath();

    // The load sequence (the constructor runs it).
    void load();

    // Refills.
    void TodayMission();
    void GetWaitMission();
    void GetBankMission();
    void FillTrust();
    void FillDateMission();
    void chengzhang();
    void LoadDramPic();
    void LoadDayLog();

    enum Tab { ScheduleTab, TodoTab, DelegatedTab, ClosedTab, DayLogTab };
    int currentTab() const;
    // The list of a tab (null for the day log) and the id of its selected row (0 for none).
    QTreeWidget* listOf(int tab) const;
    qint64 selectedTask() const;

    // Rules run by the controls (and by tests).
    void SSTab1_Click(int tab);
    // Tasks changed elsewhere (another window, the day's roll-over): the list in view follows,
    // keeping the user's view, and the calendar's counts.
    void followTasks();
    // Midnight passed: the day shown follows the date when it was the default (see
    // UserControl1::followDate); true when it moved.
    bool followDate();
    void followFilters(); // roles, goals or categories changed elsewhere
    void Combo2_Click();
    void Command1_Click();
    void Command2_Click();  // delete
    void Command4_Click();  // modify
    void Command7_Click();  // start the growth plan
    void Command8_Click();  // day review
    void Command9_Click();  // export the schedule
    void Command11_Click(); // export the to-do list
    void Command13_Click(); // every challenge open again
    void Command5_Click();  // save the day log
    void Command16_Click(); // team download
    void listDoubleClicked(QTreeWidget* list);
    // Right button on a row of a list: the row is selected and its menu set up; returns the menu.
    QMenu* prepareMenu(QTreeWidget* list, QTreeWidgetItem* row);
    void zuomian();
    void wancheng();
    void fangqi();
    void setQuadrant(int quadrant);
    void setKeyTask(int k);
    void ZhuanRenwu_Click();
    void richengbiao();
    void daiban();
    void setChallengeDone(bool done);
    void DateClick();
    void MonthChange();
    // Puts a composed day log into the box (the log wizard), unsaved; false when the window is not shown.
    bool setDayLogText(const QString& text);

    UserControl1* MonthView1;
    QTabWidget* SSTab2;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Image1;
    QTextEdit* RichTextBox3;
    QPushButton* Command7;
    QTreeWidget* ListView2;
    QPushButton* Command13;
    QPushButton* Command10;
    QTextEdit* RichTextBox4;

    QPushButton* Command1;
    QPushButton* Command4;
    QPushButton* Command2;
    QPushButton* Command3;
    QTabWidget* SSTab1;
    QPushButton* Command15;
    QPushButton* Command16;

    QGroupBox* Frame2;
    QTreeWidget* ListView1;
    QCheckBox* Check1;
    QLabel* Label4;
    QPushButton* Command9;
    QPushButton* Command6;
    QComboBox* Combo2;
    QComboBox* Combo3;
    QComboBox* Combo1;
    QPushButton* Command12;
    QTreeWidget* ListView4;
    QPushButton* Command11;
    QPushButton* Command17;
    QTreeWidget* ListView6;
    QTreeWidget* ListView5;
    QPushButton* Command8;
    QTextEdit* RichTextBox1;
    QPushButton* Command5;
    QPushButton* Command14;

    QMenu* zhuangtai;
    QAction* Yaoshi;
    QAction* ZhuanRenwu;
    QMenu* huigu;
    QMenu* chengzhangtiaozhan;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildGrowthPanel();
    void buildDayTabs();
    void buildMenus();
    void connectControls();
    void FillRoles();
    void keepUnsavedLog(); // what the day-log box holds now is its day's unsaved text
    void FillTaskTypes();
    void FillChallenges();
    void offerPastTasks();
    void exportList(QTreeWidget* list, const QString& path);
    // Runs a task change on task `id` (none: 0); false when nothing ran.
    bool onTask(qint64 id, const std::function<void(qint64)>& change);
    // The task a pop-up menu entry acts on: the one the menu was last opened on (every menu opens
    // through prepareMenu), even when the list followed another writer's change meanwhile and let its
    // row go (the store then says what became of it).
    qint64 menuTask() const;
    // The status the closed tasks' list showed the task `menuTask()` gives as.
    Occurrence menuTaskShown() const;
    struct MenuTask
    {
        QTreeWidget* list = nullptr;
        qint64 id = 0;
        Occurrence shown = Occurrence::Open;
        bool keyTask = false; // one of the day's three key tasks, on today's schedule
    };
    MenuTask m_menu; // the row the pop-up menu was opened on
    // 转日程表 / 转待办 of the closed task selected, as the list shows it: one reopened, closed
    // otherwise or deleted since is left as it is, which is said.
    void reopenSelected(TaskStore::Reopening (*reopen)(qint64 id, Occurrence shown),
                        void (Frmmain::*refill)());
    // A change of the selected task that found it closed or gone since shown: said, the lists follow.
    void refusedMove(Occurrence found);
    void announce();
    void closeSelected(int status); // 任务完成 or 任务放弃 on the selected task

    // The four day lists, read a page at a time.
    PagedList& pagesOf(QTreeWidget* list) const;
    std::unique_ptr<PagedList> m_schedulePages;
    std::unique_ptr<PagedList> m_todoPages;
    std::unique_ptr<PagedList> m_delegatedPages;
    std::unique_ptr<PagedList> m_closedPages;

    bool m_announcing = false;
    QDate m_logDay;              // the day whose log the box holds
    Ui::ShownRecord<Note> m_log; // that log as stored when shown (id 0: the day had none)
    void showDayLog(const Note& stored, Ui::Follow which); // the log's text in the box, as m_log says
    void followDayLog();                                   // the day's log saved or deleted elsewhere
};
