#pragma once
// The goal's own fields as the add dialog and the goal editor show them: name, description, the
// kind of goal ("执行目标" with two days, "待定目标" without) and the role box. The controls keep
// their given names; placing them is the dialog's business.

#include "goals/PlanStore.h"
#include "ui/ShownBoxes.h"

#include <QObject>

class QComboBox;
class QDate;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QWidget;

class GoalForm : public QObject
{
    Q_OBJECT
public:
    // Builds the controls on `page`, each at its place in twips, the top of the block at `top`;
    // `periodLabel` introduces the two kinds of goal.
    GoalForm(QWidget* page, int top, const QString& periodLabel);

    QLineEdit* Text1;
    QPlainTextEdit* Rtb1;
    QComboBox* Cbo1;
    QRadioButton* Option1_0; // "执行目标"
    QRadioButton* Option1_2; // "待定目标"
    QDateEdit* DTPicker1;
    QDateEdit* DTPicker2;

    // Option1 click: "待定目标" disables both pickers, "执行目标" enables them; the days stay.
    void kindChosen();
    // Chooses a kind and runs the rule.
    void setPending(bool pending);
    bool pending() const;
    // Adds a role entry carrying its id.
    void addRole(const QString& name, qint64 id);
    // The role box read again (entries carry their ids; Ui::refillIdChoices): what it shows stays,
    // a role deleted since marked as gone; untouched, it goes on showing the goal as shown. A goal
    // without a role is offered "无角色" first.
    void fillRoles(const QList<Role>& roles);
    // "请输入目标名称！" when the name is empty after trimming; false then.
    bool checkName(QWidget* parent) const;
    // The fields as typed; the role is the chosen entry's id.
    GoalFields fields() const;

    // ---- A stored goal in the boxes (the goal editor) ------------------------------------------------
    // Shows `g` in the boxes `which` names (Ui::Follow); its role by id, marked when gone.
    void showGoal(const Goal& g, Ui::Follow which);
    // The stored fields the boxes were shown with.
    GoalFields shown() const;
    // What a save writes: the goal shown, with every box the user changed since in its place, or
    // withheld (Ui::ShownRecord::edits).
    [[nodiscard]] Ui::Edits<Goal> edits() const;
    // The boxes after the save of `sent` answered `result`, `stored` read right after it
    // (Ui::ShownRecord::answer).
    bool answer(const Ui::Edits<Goal>& sent, RecordEdits::Result result, const std::optional<Goal>& stored,
                QWidget* parent);

private:
    void showDays(const Goal& g);
    void showRole(const Goal& g);
    // The goal as typed, in the members the boxes show.
    Goal typed() const;

    Ui::ShownRecord<Goal> m_shown;
};
