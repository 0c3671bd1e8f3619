/*
 * Adds one goal through a GoalForm that is preset from the roles-and-goals window when that window
 * is visible. The constructor builds the form and calls load(), which fills the roles, picks one
 * and sets kind and dates. The button checks the form, writes the goal, announces it on the hub
 * and closes; a refused or failed add leaves the dialog open.
 */
#include "goals/Dlogmb.h"

#include "goals/Frmjs.h"
#include "goals/GoalForm.h"
#include "goals/GoalUi.h"
#include "goals/PlanStore.h"
#include "platform/Guarded.h"
#include "platform/Seams.h"
#include "ui/Controls.h"
#include "ui/DialogPlace.h"
#include "ui/RefreshHub.h"
#include "ui/ReportRows.h"
#include "ui/Windows.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

Dlogmb::Dlogmb(QWidget* parent) : QDialog(parent)
{
    Ui::setUpDialog(this, "Dlogmb", QStringLiteral("添加目标"), 6300, 4900);
    form = new GoalForm(this, 200, QStringLiteral("目标期间："));
    auto* hint = new QLabel(QStringLiteral("请简述怎么样才算完成该目标？"), this);
    hint->setGeometry(Ui::twipsRect(240, 950, 1100, 900));
    hint->setWordWrap(true);
    Command1 =
        Ui::placed(new QPushButton(QStringLiteral("添加目标"), this), "Command1", 4380, 4020, 1500, 420);
    connect(Command1, &QPushButton::clicked, this, &Dlogmb::Command1_Click);
    load();
}

void Dlogmb::load()
{
    move(DialogPlace::dialogPosition());
    QList<Role> roles;
    // After a failed read the loop below has no roles to add, and the dialog still opens.
    guarded([&] { roles = PlanStore::roles(); }, this);
    for (const Role& r : roles)
        form->addRole(r.name, r.id);

    Frmjs* goals = Windows::find<Frmjs>();
    const bool shown = goals && goals->isVisible();
    if (shown) {
        // findData gives -1 when the selected role is not in the box; the first role is taken
        // then.
        const int index = form->Cbo1->findData(ReportRows::selectedId(goals->ListView1));
        form->Cbo1->setCurrentIndex(index >= 0 ? index : 0);
    }
    const QDate today = Clock::today();
    // `shown` is tested first because `goals` may be null. Index 2 is the window's pending tab.
    if (shown && goals->SSTab1->currentIndex() == 2) {
        // Disabled, but a switch to "执行目标" offers today, as the goal editor does.
        form->DTPicker1->setDate(today);
        form->DTPicker2->setDate(today);
        form->setPending(true);
        return;
    }
    form->setPending(false);
    form->DTPicker1->setDate(today);
    form->DTPicker2->setDate(PlanRules::nextWeekSunday(today));
}

void Dlogmb::Command1_Click()
{
    if (!form->checkName(this))
        return;
    // The index is -1 while no role is chosen, as in an empty box.
    if (form->Cbo1->currentIndex() < 0) {
        msgInfo(QStringLiteral("请选择与目标相关的主题！"), this);
        return;
    }
    const GoalFields fields = form->fields();
    qint64 id = 0;
    if (!guarded([&] { id = PlanStore::addGoal(fields); }, this))
        return;
    if (id == 0) {
        msgInfo(QStringLiteral("该角色已经不存在！"), this); // deleted since the box was filled
        return;
    }
    // Carries the new id and the kind of goal, so listeners can tell which goal came and where it
    // belongs.
    emit hub().goalsChanged({GoalChange::Added, id, fields.pending});
    close();
}
