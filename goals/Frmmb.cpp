#include "goals/Frmmb.h"

#include "goals/Dlogmodmb.h"
#include "goals/GoalUi.h"
#include "goals/PlanStore.h"
#include "platform/Guarded.h"
#include "platform/Seams.h"
#include "taskedit/Dlogmodrw.h"
#include "taskedit/dlogaddrw.h"
#include "tasks/TaskCodes.h"
#include "tasks/TaskFound.h"
#include "tasks/TaskPlanStore.h"
#include "tasks/TaskStore.h"
#include "ui/Controls.h"
#include "ui/Helpers.h"
#include "ui/PagedList.h"
#include "ui/RefreshHub.h"
#include "ui/ReportRows.h"
#include "ui/Routes.h"
#include "ui/WhenShown.h"
#include "ui/Windows.h"

#include <QDropEvent>
#include <QGroupBox>
#include <QIcon>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <algorithm>

using GoalUi::button;

using Ui::placed;

namespace {

// Marks a drag that carries a row of the goal's task list.
const QString kTaskRowFormat = QStringLiteral("application/x-quorvel-plan-task");
constexpr int kShownOpenRole = Qt::UserRole + 1; // the task was open when its row was filled

bool carriesTaskRow(const QDropEvent* event)
{
    return event->mimeData() && event->mimeData()->hasFormat(kTaskRowFormat);
}

// The goal's task list. A row dropped onto any row of the list, its own included, is a reorder:
// Qt's item views refuse a drop onto the dragged row itself, so the window would never see it.
class TaskOrderList : public QTreeWidget
{
public:
    using QTreeWidget::QTreeWidget;

protected:
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override
    {
        QMimeData* data = QTreeWidget::mimeData(items);
        if (data)
            data->setData(kTaskRowFormat, QByteArray());
        return data;
    }
    void dragEnterEvent(QDragEnterEvent* event) override
    {
        QTreeWidget::dragEnterEvent(event); // scrolling near the edges
        if (carriesTaskRow(event))
            event->acceptProposedAction();
    }
    void dragMoveEvent(QDragMoveEvent* event) override
    {
        QTreeWidget::dragMoveEvent(event); // scrolling near the edges, the drop mark
        if (!carriesTaskRow(event))
            return;
        if (itemAt(event->position().toPoint()))
            event->acceptProposedAction();
        else
            event->ignore();
    }
};

} // namespace

Frmmb::Frmmb(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Frmmb"));
    setWindowFlag(Qt::FramelessWindowHint);
    setFixedSize(twips(10425), twips(6285));
    buildControls();

    const QSignalBlocker block(SSTab1);
    FillStartedMB(); // the first goal is highlighted and loaded

    // Changes made elsewhere: the lists follow, keeping the user's rows (or none) and scroll.
    connect(&hub(), &RefreshHub::tasksChanged, this, [this] {
        if (!m_announcing)
            Ui::whenShown(this, "tasks", [this] { refreshTasks(); });
    });
    // The goal editor saved a goal (it may have moved to another tab or left the plan), or one was added.
    connect(&hub(), &RefreshHub::goalsChanged, this, [this](const GoalChange& change) {
        if (!m_announcing && (change.kind == GoalChange::Saved || change.kind == GoalChange::Added ||
                              change.kind == GoalChange::Elsewhere))
            Ui::whenShown(this, "goals", [this] { followGoals(); });
    });
    connect(&hub(), &RefreshHub::rolesChanged, this, [this](const RoleChange& change) {
        if (change.kind == RoleChange::Deleted)
            goalsDeleted(change.goals);
        else if (change.kind == RoleChange::Renamed) // the pending goals show their role's name
            Ui::whenShown(this, "goals", [this] { followGoals(); });
    });
}

void Frmmb::buildControls()
{
    SSTab1 = placed(new QTabWidget(this), "SSTab1", 120, 120, 5760, 5600);
    struct Tab
    {
        const char* caption;
        const char* list;
        const char* second;
        const char* box;
        const char* save;
    };
    const Tab tabs[3] = {{"已开始目标", "ListView1", "截止日期", "RichTextBox1", "Command3"},
                         {"未开始目标", "ListView3", "开始日期", "RichTextBox2", "Command4"},
                         {"待安排目标", "ListView4", "主题名称", "RichTextBox3", "Command8"}};
    QTreeWidget* lists[3];
    QPlainTextEdit* boxes[3];
    QPushButton* saves[3];
    for (int i = 0; i < 3; ++i) {
        auto* page = new QWidget;
        lists[i] = GoalUi::reportList(page, tabs[i].list, {"目标名称", QString::fromUtf8(tabs[i].second)},
                                      {3600, 1500});
        lists[i]->setGeometry(Ui::twipsRect(60, 60, 5520, 2760));
        boxes[i] = placed(new QPlainTextEdit(page), tabs[i].box, 60, 2900, 5520, 1800);
        boxes[i]->setReadOnly(true); // until a goal is loaded into it
        saves[i] = button(QStringLiteral("保存"), page, tabs[i].save, 4680, 4790);
        SSTab1->addTab(page, QString::fromUtf8(tabs[i].caption));
        m_goals[i] = new ReportRows::Held(lists[i], [this, i](QTreeWidgetItem*) { goalClicked(i); });
        connect(lists[i], &QTreeWidget::itemDoubleClicked, this, [this, i] { goalDoubleClicked(i); });
        connect(saves[i], &QPushButton::clicked, this, [this, i] { savePlan(i); });
        // The cursor stays where it is when the text does.
        m_planShown[i].add({boxes[i]}, &Goal::content, [box = boxes[i]](const Goal& g) {
            if (box->toPlainText() != g.content)
                box->setPlainText(g.content);
        });
    }
    ListView1 = lists[0];
    ListView3 = lists[1];
    ListView4 = lists[2];
    RichTextBox1 = boxes[0];
    RichTextBox2 = boxes[1];
    RichTextBox3 = boxes[2];
    Command3 = saves[0];
    Command4 = saves[1];
    Command8 = saves[2];

    Frame3 = placed(new QGroupBox(QStringLiteral("规划第三步：为目标添加任务"), this), "Frame3", 6000, 120,
                    4320, 5600);
    ListView2 = GoalUi::setUpReportList(new TaskOrderList(Frame3), "ListView2",
                                        {"状态", "任务名称", "执行日期", "排序"}, {600, 1700, 1150, 500}, 2);
    ListView2->setGeometry(Ui::twipsRect(120, 300, 4080, 4650));
    ListView2->setDragEnabled(true);
    ListView2->setAcceptDrops(true);
    ListView2->setDropIndicatorShown(true);
    ListView2->setDragDropMode(QAbstractItemView::InternalMove);
    ListView2->viewport()->installEventFilter(this);
    Command5 = button(QStringLiteral("新增"), Frame3, "Command5", 120, 5100, 1200);
    Command6 = button(QStringLiteral("编辑"), Frame3, "Command6", 1560, 5100, 1200);
    Command7 = button(QStringLiteral("删除"), Frame3, "Command7", 3000, 5100, 1200);
    Command1 = button(QStringLiteral("按事务查看规划"), this, "Command1", 120, 5800, 2000);
    Command2 = button(QStringLiteral("按时间查看规划"), this, "Command2", 2280, 5800, 2000);

    connect(SSTab1, &QTabWidget::currentChanged, this, &Frmmb::tabChosen);
    connect(ListView2, &QTreeWidget::itemDoubleClicked, this, &Frmmb::editTaskClicked);
    m_taskPages = std::make_unique<PagedList>(ListView2);
    connect(Command5, &QPushButton::clicked, this, &Frmmb::addTaskClicked);
    connect(Command6, &QPushButton::clicked, this, &Frmmb::editTaskClicked);
    connect(Command7, &QPushButton::clicked, this, &Frmmb::deleteTaskClicked);
    connect(Command1, &QPushButton::clicked, this, &Frmmb::planByRoleClicked);
    connect(Command2, &QPushButton::clicked, this, &Frmmb::planByDateClicked);
}

Frmmb::~Frmmb() = default;

QTreeWidget* Frmmb::goalList(int tab) const
{
    return tab == 0 ? ListView1 : tab == 1 ? ListView3 : ListView4;
}

QPlainTextEdit* Frmmb::planBox(int tab) const
{
    return tab == 0 ? RichTextBox1 : tab == 1 ? RichTextBox2 : RichTextBox3;
}

// ---- Goal lists and plan text ------------------------------------------------------------------------

bool Frmmb::readGoals(int tab, QList<Goal>* goals)
{
    static const GoalList kinds[3] = {GoalList::Started, GoalList::NotStarted, GoalList::PlanPending};
    return guarded([&] { *goals = PlanStore::goals(kinds[tab]); }, this);
}

void Frmmb::addGoalRows(int tab, const QList<Goal>& goals)
{
    QTreeWidget* list = goalList(tab);
    list->clear();
    for (const Goal& g : goals) {
        QString second;
        if (tab == 0)
            second = displayDate(g.jsdate);
        else if (tab == 1)
            second = displayDate(g.ksdate);
        else
            second = g.juese != 0 ? g.roleName : QStringLiteral("无角色");
        ReportRows::add(list, g.id, {g.title, second});
    }
}

void Frmmb::fillGoals(int tab)
{
    QList<Goal> goals;
    if (!readGoals(tab, &goals))
        return;
    QTreeWidget* list = goalList(tab);
    // The goal held stays highlighted; with none held (or the held one gone) the first is loaded.
    m_goals[tab]->refill([&] {
        addGoalRows(tab, goals);
        if (!ReportRows::rowOf(list, m_goals[tab]->id()))
            ReportRows::selectFirst(list);
    });
}

void Frmmb::followGoals()
{
    // The goal held (or none) stays, a goal gone is let go with its plan and tasks; the plan box
    // follows the stored plan where the user typed nothing, and the task list the goal's tasks.
    const int tab = SSTab1->currentIndex();
    QList<Goal> goals;
    if (!readGoals(tab, &goals))
        return;
    ReportRows::refillKeepingView(goalList(tab), [&] { addGoalRows(tab, goals); });
    const qint64 goal = m_goals[tab]->id();
    if (goal == 0)
        return;
    followGoalText(tab);
    if (m_taskGoal == goal)
        refreshTasks();
    else
        RwList(goal);
}

void Frmmb::FillStartedMB()
{
    fillGoals(0);
}

void Frmmb::FillNoBeginMB()
{
    fillGoals(1);
}

void Frmmb::FillWaitMB()
{
    fillGoals(2);
}

void Frmmb::UpdateMubiao()
{
    const int tab = SSTab1->currentIndex();
    const qint64 before = m_goals[tab]->id();
    fillGoals(tab);
    // The plan box and the task list belong to the highlighted goal of this tab (the last tab shown
    // may have listed another goal's tasks); a goal still held shows its stored plan again.
    const qint64 goal = m_goals[tab]->id();
    if (goal == 0) {
        letGoGoal(tab);
        return;
    }
    if (goal == before)
        followGoalText(tab);
    if (m_taskGoal != goal)
        RwList(goal);
}

void Frmmb::tabChosen()
{
    UpdateMubiao();
}

void Frmmb::followGoalText(int tab)
{
    const qint64 goalId = m_planGoal[tab];
    std::optional<Goal> goal;
    if (goalId == 0 || !guarded([&] { goal = PlanStore::goal(goalId); }, this) || !goal)
        return;
    // What the user typed and has not saved stays; an untouched box shows the stored plan.
    m_planShown[tab].show(*goal, Ui::Follow::Untouched);
}

void Frmmb::goalClicked(int tab)
{
    QTreeWidget* list = goalList(tab);
    QTreeWidgetItem* row = ReportRows::selected(list);
    const qint64 goal = ReportRows::id(row);
    if (goal == 0) { // the highlight was taken away
        letGoGoal(tab);
        return;
    }
    std::optional<Goal> stored;
    if (!guarded([&] { stored = PlanStore::goal(goal); }, this)) {
        m_goals[tab]->hold(m_goals[tab]->id()); // the boxes keep the goal they hold
        return;
    }
    if (!stored) {
        // Deleted elsewhere since the list was filled: it leaves the list and nothing is held.
        m_goals[tab]->hold(0);
        ReportRows::remove(row, ReportRows::NothingHighlighted);
        letGoGoal(tab);
        msgInfo(GoalUi::goalGoneText(), this);
        return;
    }
    RwList(goal);
    m_planShown[tab].show(*stored, Ui::Follow::All);
    planBox(tab)->setReadOnly(false);
    m_planGoal[tab] = goal;
}

void Frmmb::letGoGoal(int tab)
{
    m_planShown[tab].show(Goal(), Ui::Follow::All);
    planBox(tab)->setReadOnly(true); // a plan belongs to a goal: with none there is nowhere to type
    m_planGoal[tab] = 0;
    clearTasks();
}

void Frmmb::clearTasks()
{
    m_taskGoal = 0;
    m_taskPages->fill([](const PageKey&, int) { return QList<PlanTask>(); }, [](const PlanTask&) {});
}

void Frmmb::goalsDeleted(const QList<qint64>& goals)
{
    // A goal held that went is let go: nothing is highlighted in its place.
    for (int tab = 0; tab < 3; ++tab)
        ReportRows::refillKeepingView(goalList(tab), [&] { ReportRows::removeIds(goalList(tab), goals); });
    if (goals.contains(m_taskGoal))
        clearTasks();
}

void Frmmb::goalDoubleClicked(int tab)
{
    if (const qint64 goal = ReportRows::selectedId(goalList(tab)))
        Dlogmodmb::open(goal);
}

void Frmmb::savePlan(int tab)
{
    if (goalList(tab)->topLevelItemCount() == 0 || m_planGoal[tab] == 0) {
        msgInfo(QStringLiteral("没有可编辑的目标！"), this);
        return;
    }
    const qint64 goal = m_planGoal[tab];
    // Written only when typed here, and never over a plan saved elsewhere since it was shown.
    Ui::ShownRecord<Goal>& plan = m_planShown[tab];
    const bool typed = plan.changed();
    Goal typedGoal;
    typedGoal.content = planBox(tab)->toPlainText();
    const Ui::Edits<Goal> sent = plan.edits(typedGoal);
    PlanWrite result = PlanWrite::Gone;
    std::optional<Goal> stored;
    if (!guarded(
            [&] {
                result = PlanStore::savePlan(goal, plan.shown().content, sent.record.content);
                stored = PlanStore::goal(goal);
            },
            this))
        return;
    if (!plan.answer(sent, PlanRules::recordResult(result), stored, QStringLiteral("目标"), this)) {
        if (result == PlanWrite::Gone || !stored)
            UpdateMubiao(); // the goal leaves the list, and its plan and tasks the boxes
        return;
    }
    if (typed) {
        m_announcing = true;
        emit hub().goalsChanged({GoalChange::Saved, goal});
        m_announcing = false;
    }
    msgInfo(QStringLiteral("保存修改成功！"), this);
}

// ---- Tasks -------------------------------------------------------------------------------------------

void Frmmb::RwList(qint64 goalId)
{
    fillTasks(goalId, 0);
}

void Frmmb::fillTasks(qint64 goal, int rows)
{
    m_taskGoal = goal;
    const int columns = ListView2->columnCount();
    m_taskPages->fill(
        [goal](const PageKey& after, int limit) { return TaskPlanStore::tasksOfGoal(goal, limit, after); },
        [this, columns](const PlanTask& t) {
            const QString day = t.today.isValid() ? displayDate(t.today) : QStringLiteral("还未安排");
            QTreeWidgetItem* row = ReportRows::make(t.id, {QString::number(t.zhuangtai), t.title, day,
                                                           t.xuhao ? QString::number(*t.xuhao) : QString()});
            row->setIcon(2, Ui::quadrantIcon(int(TaskCodes::quadrantOf(t.zhongyao, t.jinpo))));
            StatusToWords(row, 1, columns);
            row->setData(0, kShownOpenRole, t.zhuangtai == TaskCodes::Open);
            ListView2->addTopLevelItem(row);
        },
        rows);
}

void Frmmb::refreshTasks()
{
    // The goal's tasks as they are now; the task the user highlighted (or none) and the scroll stay.
    if (m_taskGoal != 0)
        guarded([this] { m_taskPages->refill(); }, this);
}

void Frmmb::addTaskClicked()
{
    QTreeWidget* list = goalList(SSTab1->currentIndex());
    dlogaddrw::WeekPlanGoal goal;
    goal.visible = true;
    goal.rows = list->topLevelItemCount();
    goal.selectedId = ReportRows::selectedId(list);
    bool created = false;
    dlogaddrw* dialog = Windows::get<dlogaddrw>(&created);
    if (created)
        dialog->weekPlan = goal;
    Windows::bringUp(dialog);
}

void Frmmb::editTaskClicked()
{
    if (ListView2->topLevelItemCount() == 0) {
        msgInfo(QStringLiteral("没有可编辑的任务！"), this);
        return;
    }
    if (const qint64 task = ReportRows::selectedId(ListView2))
        Dlogmodrw::open(task, false);
}

void Frmmb::deleteTaskClicked()
{
    if (ListView2->topLevelItemCount() == 0) {
        msgInfo(QStringLiteral("没有可删除的任务！"), this);
        return;
    }
    QTreeWidgetItem* row = ReportRows::selected(ListView2);
    if (!row)
        return;
    const qint64 task = ReportRows::id(row);
    const bool shownOpen = row->data(0, kShownOpenRole).toBool();
    Occurrence found = Occurrence::Open;
    if (!guarded([&] { found = TaskStore::deleteShownTask(task, shownOpen); }, this))
        return;
    if (found != Occurrence::Open) {
        // Closed or deleted meanwhile: nothing was written, and the list shows the task as it is now.
        msgInfo(TaskFound::text(found), this);
        refreshTasks();
        return;
    }
    ReportRows::remove(row, ReportRows::NothingHighlighted);
    m_announcing = true;
    hub().tasksChanged();
    m_announcing = false;
}

bool Frmmb::dropTask(int onto)
{
    const QTreeWidgetItem* moved = ReportRows::selected(ListView2);
    const QTreeWidgetItem* target = onto >= 0 ? ListView2->topLevelItem(onto) : nullptr;
    if (!moved || !target)
        return false;
    // The order covers every task of the goal, also those not shown yet.
    const qint64 movedId = ReportRows::id(moved);
    const qint64 targetId = ReportRows::id(target);
    std::optional<int> place;
    if (!guarded([&] { place = PlanStore::dropTask(m_taskGoal, movedId, targetId); }, this))
        return false;
    if (!place) { // either task left the goal meanwhile: nothing was written
        refreshTasks();
        return false;
    }
    fillTasks(m_taskGoal, ListView2->topLevelItemCount());
    ReportRows::makeCurrent(ListView2, ListView2->topLevelItem(*place));
    m_announcing = true;
    hub().tasksChanged();
    m_announcing = false;
    return true;
}

bool Frmmb::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ListView2->viewport() && event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        QTreeWidgetItem* target = ListView2->itemAt(drop->position().toPoint());
        // The list never moves rows itself: the order comes from the database.
        drop->setDropAction(Qt::IgnoreAction);
        drop->accept();
        if (carriesTaskRow(drop) && target)
            dropTask(ListView2->indexOfTopLevelItem(target));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void Frmmb::planByRoleClicked()
{
    Routes::showPlanByRole();
}

void Frmmb::planByDateClicked()
{
    Routes::showPlanByDate();
}
