/*
 * Runs the add and the change dialog for long-term goals on one shared form. LongGoalDialog builds
 * the boxes, checks them on the button and hands title and weight to the virtual save(), which
 * reads the dates from the boxes itself; the dialog closes only when save() returns true.
 * DlogAddLMB writes a new goal, while DlogModLMB keeps in m_shown what it loaded and sends its
 * edits measured against that.
 */
#include "goals/DlogAddLMB.h"
#include "goals/DlogModLMB.h"

#include "goals/GoalUi.h"
#include "goals/PlanStore.h"
#include "platform/Guarded.h"
#include "platform/Seams.h"
#include "ui/Controls.h"
#include "ui/RefreshHub.h"
#include "ui/Windows.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using Ui::placed;

namespace {
const QString goneText = QStringLiteral("该长期目标已经不存在！");

} // namespace

LongGoalDialog::LongGoalDialog(const char* name, const QString& title, const QString& saveCaption,
                               QWidget* parent)
    : QDialog(parent)
{
    // The boxes are made here without values: the add dialog sets its dates in its constructor,
    // and the change dialog fills all four in load().
    Ui::setUpDialog(this, name, title, 6300, 3300);
    GoalUi::label(QStringLiteral("目标名称："), this, 240, 270);
    Text1 = placed(new QLineEdit(this), "Text1", 1380, 240, 4680, 330);
    GoalUi::label(QStringLiteral("开始日期："), this, 240, 750);
    DTP1 = placed(new QDateEdit(this), "DTP1", 1380, 720, 1800, 330);
    GoalUi::label(QStringLiteral("结束日期："), this, 240, 1230);
    DTP2 = placed(new QDateEdit(this), "DTP2", 1380, 1200, 1800, 330);
    Ui::setUpDateBox(DTP1);
    Ui::setUpDateBox(DTP2);
    GoalUi::label(QStringLiteral("目标权重："), this, 240, 1710);
    Text2 = placed(new QLineEdit(this), "Text2", 1380, 1680, 900, 330);
    Label5 = placed(new QLabel(QStringLiteral("请输入1~10之间的数字，10为权重最高"), this), "Label5", 2400,
                    1710, 3700, 300);
    Command1 = placed(new QPushButton(saveCaption, this), "Command1", 4860, 2520, 1200, 420);
    connect(Command1, &QPushButton::clicked, this, &LongGoalDialog::Command1_Click);
}

void LongGoalDialog::Command1_Click()
{
    // An empty message means the input passed. Otherwise the flags say which box gets the focus,
    // and the dialog stays open with what was typed.
    const PlanRules::LongGoalCheck check =
        PlanRules::checkLongGoal(Text1->text(), DTP1->date(), DTP2->date(), Text2->text());
    if (!check.message.isEmpty()) {
        msgInfo(check.message, this);
        if (check.focusTitle)
            Text1->setFocus();
        if (check.focusWeight)
            Text2->setFocus();
        return;
    }
    if (save(Text1->text(), check.weight))
        close();
}

void LongGoalDialog::closeEvent(QCloseEvent* event)
{
    // Sent whether or not anything was saved, so closing the dialog unchanged also makes listeners
    // refresh.
    emit hub().goalsChanged({GoalChange::LongTerm});
    QDialog::closeEvent(event);
}

DlogAddLMB::DlogAddLMB(QWidget* parent)
    : LongGoalDialog("DlogAddLMB", QStringLiteral("添加长期目标"), QStringLiteral("增加"), parent)
{
    DTP1->setDate(Clock::today());
    DTP2->setDate(Clock::today());
}

bool DlogAddLMB::save(const QString& title, int weight)
{
    const QDate ks = DTP1->date(), js = DTP2->date();
    if (!guarded([&] { PlanStore::addLongGoal(title, ks, js, weight); }, this))
        return false;
    msgInfo(QStringLiteral("添加成功！"), this);
    return true;
}

// `id` counts only for a newly created dialog. One that is already open comes forward with the
// goal and the typed text it has, even when another id is asked for.
DlogModLMB* DlogModLMB::open(qint64 id)
{
    bool created = false;
    DlogModLMB* dialog = Windows::get<DlogModLMB>(&created);
    if (created && !dialog->load(id)) {
        // load() has already told the user why, so the new dialog is deleted before it was ever
        // brought up.
        delete dialog;
        return nullptr;
    }
    Windows::bringUp(dialog);
    return dialog;
}

DlogModLMB::DlogModLMB(QWidget* parent)
    : LongGoalDialog("DlogModLMB", QStringLiteral("修改长期目标"), QStringLiteral("修改"), parent)
{
    // Each line ties a box to the field it edits and to the code that fills it. load() shows a
    // goal through these ties and save() finds the edits through them, so a new box needs its line
    // here as well.
    m_shown.add({Text1}, &LongGoal::title, [this](const LongGoal& g) { Text1->setText(g.title); });
    m_shown.add({DTP1}, &LongGoal::ksdate, [this](const LongGoal& g) { DTP1->setDate(g.ksdate); });
    m_shown.add({DTP2}, &LongGoal::jsdate, [this](const LongGoal& g) { DTP2->setDate(g.jsdate); });
    m_shown.add({Text2}, &LongGoal::quanzhong,
                [this](const LongGoal& g) { Text2->setText(QString::number(g.quanzhong)); });
}

bool DlogModLMB::load(qint64 id)
{
    std::optional<LongGoal> goal;
    if (!guarded([&] { goal = PlanStore::longGoal(id); }, this))
        return false;
    if (!goal) {
        msgInfo(goneText, this);
        return false;
    }
    // Set only once the goal was found; save() uses it to say which goal is written.
    m_id = id;
    m_shown.show(*goal, Ui::Follow::All);
    return true;
}

bool DlogModLMB::save(const QString& title, int weight)
{
    // Only the boxes changed here are written.
    LongGoal typed;
    typed.title = title;
    typed.ksdate = DTP1->date();
    typed.jsdate = DTP2->date();
    typed.quanzhong = weight;
    const Ui::Edits<LongGoal> sent = m_shown.edits(typed);
    RecordEdits::Result result = RecordEdits::Result::Gone;
    std::optional<LongGoal> stored;
    if (!guarded(
            [&] {
                // The store gets both sides: with weight 5 loaded and 8 typed, shown() carries the
                // 5 and sent.record the 8. The goal is then read again, so that answer() can work
                // with what is stored now.
                result = PlanStore::saveLongGoal(m_id, m_shown.shown(), sent.record);
                stored = PlanStore::longGoal(m_id);
            },
            this))
        return false;
    // False keeps the dialog open, without the success message.
    if (!m_shown.answer(sent, result, stored, QStringLiteral("长期目标"), this))
        return false;
    msgInfo(QStringLiteral("修改完成！"), this);
    return true;
}
