/*
 * Builds the controls for a goal's name, description, kind, two days and role, and carries a Goal
 * into and out of them. showGoal() hands the stored goal to m_shown, which fills the boxes through
 * the callbacks registered in the constructor and remembers what they were shown with. edits()
 * reads the boxes back through typed() for m_shown to compare, and answer() passes on how the save
 * went. fields() and checkName() read the boxes alone and need no stored goal.
 */
#include "goals/GoalForm.h"

#include "goals/GoalUi.h"
#include "goals/PlanStore.h"
#include "platform/Seams.h"
#include "ui/Controls.h"
#include "ui/Helpers.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

using GoalUi::label;
using Ui::placed;

GoalForm::GoalForm(QWidget* page, int top, const QString& periodLabel) : QObject(page)
{
    label(QStringLiteral("目标名称："), page, 240, top + 30);
    Text1 = placed(new QLineEdit(page), "Text1", 1380, top, 4500, 330);
    label(QStringLiteral("目标描述："), page, 240, top + 480);
    Rtb1 = placed(new QPlainTextEdit(page), "Rtb1", 1380, top + 450, 4500, 1500);
    label(periodLabel, page, 240, top + 2100);
    // Radio buttons exclude each other among siblings, so the pair gets a parent of its own and
    // stays apart from other radio buttons on the page.
    auto* kinds = new QWidget(page);
    kinds->setGeometry(Ui::twipsRect(1380, top + 2040, 4500, 360));
    Option1_0 = placed(new QRadioButton(QStringLiteral("执行目标"), kinds), "Option1_0", 0, 0, 1500, 360);
    Option1_2 = placed(new QRadioButton(QStringLiteral("待定目标"), kinds), "Option1_2", 1700, 0, 1500, 360);
    label(QStringLiteral("开始日期："), page, 240, top + 2580);
    DTPicker1 = placed(new QDateEdit(page), "DTPicker1", 1380, top + 2550, 1700, 330);
    label(QStringLiteral("截止日期："), page, 3200, top + 2580, 1000);
    DTPicker2 = placed(new QDateEdit(page), "DTPicker2", 4180, top + 2550, 1700, 330);
    Ui::setUpDateBox(DTPicker1);
    Ui::setUpDateBox(DTPicker2);
    label(QStringLiteral("相关主题："), page, 240, top + 3060);
    Cbo1 = placed(new QComboBox(page), "Cbo1", 1380, top + 3030, 4500, 330);

    connect(Option1_0, &QRadioButton::clicked, this, &GoalForm::kindChosen);
    connect(Option1_2, &QRadioButton::clicked, this, &GoalForm::kindChosen);

    m_shown.add({Text1}, &Goal::title, [this](const Goal& g) { Text1->setText(g.title); });
    m_shown.add({Rtb1}, &Goal::content, [this](const Goal& g) { Rtb1->setPlainText(g.content); });
    // Kind and days form one unit: the four controls are compared together by sameDays(), so a
    // switch of kind counts as a change of days. Just the two dates are copied, because typed()
    // expresses a pending goal by leaving them unset.
    m_shown.add(
        {Option1_0, Option1_2, DTPicker1, DTPicker2},
        [](const Goal& a, const Goal& b) {
            return PlanRules::sameDays(PlanRules::fieldsOf(a), PlanRules::fieldsOf(b));
        },
        [](Goal& to, const Goal& from) {
            to.ksdate = from.ksdate;
            to.jsdate = from.jsdate;
        },
        [this](const Goal& g) { showDays(g); });
    // Roles are compared by id alone; the name and the found flag travel with the id so that they
    // keep describing the same role.
    m_shown.add(
        {Cbo1}, [](const Goal& a, const Goal& b) { return a.juese == b.juese; },
        [](Goal& to, const Goal& from) {
            to.juese = from.juese;
            to.roleName = from.roleName;
            to.roleFound = from.roleFound;
        },
        [this](const Goal& g) { showRole(g); });
}

void GoalForm::showDays(const Goal& g)
{
    // A pending goal keeps today in the disabled pickers, ready for the user who gives it days.
    const QDate today = Clock::today();
    DTPicker1->setDate(g.pending() ? today : g.ksdate);
    DTPicker2->setDate(g.pending() ? today : g.jsdate);
    setPending(g.pending());
}

void GoalForm::showRole(const Goal& g)
{
    // The entry for no role is added when the goal needs it, and the search for id 0 prevents a
    // second one when another goal without a role is shown.
    if (g.juese == 0 && Cbo1->findData(qint64(0)) < 0)
        Cbo1->insertItem(0, QStringLiteral("无角色"), qint64(0));
    Ui::showIdChoice(Cbo1, g.juese, g.roleName);
}

void GoalForm::fillRoles(const QList<Role>& roles)
{
    // Must be asked before the refill, which replaces the entries this answer depends on.
    const bool chosen = m_shown.changed(Cbo1);
    QList<Ui::IdChoice> entries;
    if (m_shown.shown().juese == 0)
        entries.append({QStringLiteral("无角色"), 0});
    for (const Role& r : roles)
        entries.append({r.name, r.id});
    Ui::refillIdChoices(Cbo1, entries, true);
    if (!chosen)
        m_shown.showAgain(Cbo1, m_shown.shown());
}

void GoalForm::kindChosen()
{
    const bool dated = !Option1_2->isChecked();
    DTPicker1->setEnabled(dated);
    DTPicker2->setEnabled(dated);
}

void GoalForm::setPending(bool pending)
{
    (pending ? Option1_2 : Option1_0)->setChecked(true);
    // setChecked() does not emit clicked, so the pickers have to be switched here by hand.
    kindChosen();
}

bool GoalForm::pending() const
{
    return Option1_2->isChecked();
}

void GoalForm::addRole(const QString& name, qint64 id)
{
    Cbo1->addItem(name, id);
}

bool GoalForm::checkName(QWidget* parent) const
{
    if (!vbTrim(Text1->text()).isEmpty())
        return true;
    msgInfo(QStringLiteral("请输入目标名称！"), parent);
    return false;
}

GoalFields GoalForm::fields() const
{
    GoalFields f;
    f.title = Text1->text();
    f.content = Rtb1->toPlainText();
    f.pending = pending();
    // The pickers hold dates for a pending goal too; readers must look at `pending` first, as
    // goalValues() and sameDays() do.
    f.ksdate = DTPicker1->date();
    f.jsdate = DTPicker2->date();
    // With no entry selected currentData() is invalid and converts to 0, which means no role.
    f.juese = Cbo1->currentData().toLongLong();
    return f;
}

void GoalForm::showGoal(const Goal& g, Ui::Follow which)
{
    m_shown.show(g, which);
}

GoalFields GoalForm::shown() const
{
    return PlanRules::fieldsOf(m_shown.shown());
}

Goal GoalForm::typed() const
{
    // Members without a box, such as the id and the state, keep their defaults here.
    Goal g;
    g.title = Text1->text();
    g.content = Rtb1->toPlainText();
    if (!pending()) { // a pending goal has no days
        g.ksdate = DTPicker1->date();
        g.jsdate = DTPicker2->date();
    }
    g.juese = Cbo1->currentData().toLongLong();
    return g;
}

Ui::Edits<Goal> GoalForm::edits() const
{
    return m_shown.edits(typed());
}

bool GoalForm::answer(const Ui::Edits<Goal>& sent, RecordEdits::Result result,
                      const std::optional<Goal>& stored, QWidget* parent)
{
    return m_shown.answer(sent, result, stored, QStringLiteral("目标"), parent);
}
