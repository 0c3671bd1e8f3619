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

namespace {

// The parts of a goal that one box (or the kind and the two days) shows.
enum class Part { Title, Content, Days, Role };
constexpr Part parts[] = {Part::Title, Part::Content, Part::Days, Part::Role};

bool same(Part p, const GoalFields& a, const GoalFields& b)
{
    switch (p) {
    case Part::Title:
        return a.title == b.title;
    case Part::Content:
        return a.content == b.content;
    case Part::Days:
        return PlanRules::sameDays(a, b);
    case Part::Role:
        return a.juese == b.juese;
    }
    return true;
}

void copy(Part p, GoalFields& to, const GoalFields& from)
{
    switch (p) {
    case Part::Title:
        to.title = from.title;
        break;
    case Part::Content:
        to.content = from.content;
        break;
    case Part::Days:
        to.pending = from.pending;
        to.ksdate = from.ksdate;
        to.jsdate = from.jsdate;
        break;
    case Part::Role:
        to.juese = from.juese;
        break;
    }
}

void showPart(GoalForm& form, Part p, const Goal& g)
{
    switch (p) {
    case Part::Title:
        form.Text1->setText(g.title);
        break;
    case Part::Content:
        form.Rtb1->setPlainText(g.content);
        break;
    case Part::Days: {
        const QDate today = Clock::today();
        form.DTPicker1->setDate(g.pending() ? today : g.ksdate);
        form.DTPicker2->setDate(g.pending() ? today : g.jsdate);
        form.setPending(g.pending());
        break;
    }
    case Part::Role: {
        // A goal without a role, or whose role is gone, shows "无角色".
        const bool hasRole = g.juese != 0 && g.roleFound;
        const QString name = hasRole ? g.roleName : QStringLiteral("无角色");
        if (form.Cbo1->count() == 0)
            form.Cbo1->addItem(name);
        form.Cbo1->setItemText(0, name);
        form.Cbo1->setItemData(0, hasRole ? g.juese : 0);
        form.Cbo1->setCurrentIndex(0);
        break;
    }
    }
}

} // namespace

GoalForm::GoalForm(QWidget* page, int top, const QString& periodLabel) : QObject(page)
{
    label(QStringLiteral("目标名称："), page, 240, top + 30);
    Text1 = placed(new QLineEdit(page), "Text1", 1380, top, 4500, 330);
    label(QStringLiteral("目标描述："), page, 240, top + 480);
    Rtb1 = placed(new QPlainTextEdit(page), "Rtb1", 1380, top + 450, 4500, 1500);
    label(periodLabel, page, 240, top + 2100);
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
    f.ksdate = DTPicker1->date();
    f.jsdate = DTPicker2->date();
    f.juese = Cbo1->currentData().toLongLong();
    return f;
}

void GoalForm::showGoal(const Goal& g, Follow which)
{
    const GoalFields stored = PlanRules::fieldsOf(g);
    const GoalFields now = fields();
    for (Part p : parts) {
        const bool touched = which != Follow::All && !same(p, now, m_boxes);
        const bool moved = which == Follow::All || !same(p, stored, m_shown);
        if (which == Follow::Saved && touched) {
            // Just written: what the box holds is the stored value now.
            copy(p, m_shown, stored);
            copy(p, m_boxes, now);
            continue;
        }
        if (!moved || (touched && which != Follow::Moved))
            continue;
        showPart(*this, p, g);
        copy(p, m_shown, stored);
        copy(p, m_boxes, fields());
    }
}

GoalFields GoalForm::edits() const
{
    GoalFields out = m_shown;
    const GoalFields now = fields();
    for (Part p : parts) {
        if (!same(p, now, m_boxes))
            copy(p, out, now);
    }
    return out;
}
