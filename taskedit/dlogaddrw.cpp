#include "taskedit/dlogaddrw.h"
#include "goals/PlanStore.h"
#include "ui/Controls.h"
#include "ui/Routes.h"

#include "ui/DialogPlace.h"

#include "platform/Guarded.h"
#include "platform/Seams.h"
#include "taskedit/TaskEditStore.h"
#include "ui/Helpers.h"
#include "ui/RefreshHub.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

dlogaddrw::dlogaddrw(QWidget* parent) : QDialog(parent), TaskForm::Controls(TaskForm::create(this))
{
    setObjectName(QStringLiteral("dlogaddrw"));
    setWindowTitle(QStringLiteral("添加任务"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);

    Check3->setText(QStringLiteral("立即执行"));
    Command3 = new QPushButton(QStringLiteral("选择"), this);
    Command3->setObjectName(QStringLiteral("Command3"));

    // Design state: no day and no reminder until the load says otherwise.
    Check2->setChecked(true);
    Check1->setChecked(true);

    TaskForm::placeAddForm(*this);
    Ui::place(Command3, 5010, 4920, 585, 285);
    setFixedSize(twips(5730), twips(6615));

    m_form = new TaskForm(*this, TaskForm::addDialogRules(), this);
    connect(&hub(), &RefreshHub::goalsChanged, this, [this] { followPresetGoal(); });
    connect(&hub(), &RefreshHub::rolesChanged, this, [this] { followPresetGoal(); });
    connect(OKButton, &QPushButton::clicked, this, [this] { save(); });
    connect(Command3, &QPushButton::clicked, this, [this] {
        // A picked contact is the delegate: without 其他人 the name would be dropped on saving.
        const auto picked =
            connect(Text4, &QLineEdit::textChanged, this, [this] { Option2[1]->setChecked(true); });
        Routes::pickContact(Text4);
        disconnect(picked);
    });
    Ui::noEnterButton(this);
}

void dlogaddrw::setVisible(bool visible)
{
    // Showing a closed dialog loads it first; a load that refuses closes it unseen.
    if (visible && !m_loaded) {
        m_loaded = true;
        if (!load()) {
            deleteLater();
            return;
        }
    }
    QDialog::setVisible(visible);
}

bool dlogaddrw::load()
{
    TaskForm& f = *m_form;
    const QDateTime now = Clock::current();
    const QDate today = now.date();

    move(DialogPlace::dialogPosition());

    f.presetNewTask(now);

    const WeekPlanGoal& plan = weekPlan;
    bool preset = false;
    if (plan.visible) {
        if (plan.rows == 0) {
            msgInfo(QStringLiteral("请先选择目标，再输入任务！"), this);
            return false;
        }
        // The goal selected in the week plan; when it is gone (or nothing is selected) the task
        // is added without a preset, with the usual lists.
        const qint64 id = plan.selectedId;
        std::optional<Goal> goal;
        if (id != 0 && !guarded([&] { goal = PlanStore::goal(id); }, this))
            return false;
        if (goal) {
            preset = true;
            m_presetGoal = goal->id;
            presetGoal(*goal);
            f.goalRule();
        }
    }
    if (!preset) {
        TaskEditStore::NewTaskLists lists;
        if (!guarded([&] { lists = TaskEditStore::newTaskLists(); }, this))
            return false;
        f.fillNewTaskLists(lists);
    }

    // Added over today's schedule: the task goes onto the schedule unless the user says otherwise.
    if (Routes::homeWindowVisible() && Routes::homeWindowTab() == 0) {
        f.setCheck2(false);
        f.setDay(today);
    }
    f.scheduleRule();
    f.reminderRule();
    return true;
}

void dlogaddrw::presetGoal(const Goal& goal)
{
    m_form->presetGoal({goal.juese, goal.roleFound ? goal.roleName : QStringLiteral("无角色")},
                       {goal.id, goal.title});
}

void dlogaddrw::followPresetGoal()
{
    // The week plan's goal moved to another role (or renamed): the preset follows; a goal deleted
    // stays for the save to say so.
    std::optional<Goal> goal;
    if (m_presetGoal != 0 && guarded([&] { goal = PlanStore::goal(m_presetGoal); }, this) && goal)
        presetGoal(*goal);
}

void dlogaddrw::SelMubiao(qint64 goalId)
{
    std::optional<Goal> goal;
    if (!guarded([&] { goal = PlanStore::goal(goalId); }, this) || !goal)
        return;
    const int role = TaskForm::indexOfId(Combo5, goal->juese, 1);
    if (role >= 0)
        m_form->chooseRole(role);
    const int index = TaskForm::indexOfId(Combo4, goal->id, 1);
    if (index >= 0)
        m_form->chooseGoal(index);
}

void dlogaddrw::save()
{
    if (!m_form->validate())
        return;
    EditorChoice choice = m_form->choice();
    choice.homeWindowVisible = Routes::homeWindowVisible();
    bool newCategory = false;
    if (!m_form->addNewTask(choice, &newCategory))
        return;
    if (CallerGoal != 0)
        emit hub().goalsChanged({GoalChange::Tasks, CallerGoal});
    TaskForm::announceSaved(newCategory);
    close();
}
