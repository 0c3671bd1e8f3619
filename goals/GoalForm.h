#pragma once
// The goal's own fields as the add dialog and the goal editor show them: name, description, the
// kind of goal ("执行目标" with two days, "待定目标" without) and the role box. The controls keep
// their given names; placing them is the dialog's business.

#include "goals/PlanStore.h"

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
    // "请输入目标名称！" when the name is empty after trimming; false then.
    bool checkName(QWidget* parent) const;
    // The fields as typed; the role is the chosen entry's id.
    GoalFields fields() const;

    // ---- A stored goal in the boxes (the goal editor) ------------------------------------------------
    // Which boxes show `g` afresh: every one; those the user has not changed since they were shown
    // (a change made elsewhere); those whose stored value moved since they were shown, typed over or not
    // (a save refused); or, after a save, the untouched ones, the typed ones now counting as shown.
    enum class Follow { All, Untouched, Moved, Saved };
    // The role entry shown for `g` goes first in the role box, so a save without a choice keeps it.
    void showGoal(const Goal& g, Follow which);
    // The stored fields the boxes were shown with.
    const GoalFields& shown() const { return m_shown; }
    // What a save writes: the fields shown, with every box the user changed since in its place.
    GoalFields edits() const;

private:
    GoalFields m_shown; // as stored when shown
    GoalFields m_boxes; // what the boxes read right after they were shown
};
