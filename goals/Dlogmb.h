#pragma once
// The add-goal dialog "添加目标": one goal for a role, preset from the roles-and-goals window (its
// role and, on its pending tab, the kind of goal). One default instance; closes after an add.

#include <QDialog>

class GoalForm;
class QPushButton;

class Dlogmb : public QDialog
{
    Q_OBJECT
public:
    explicit Dlogmb(QWidget* parent = nullptr);

    GoalForm* form;
    QPushButton* Command1; // "添加目标"
    // Set by the tree-note editors; nothing depends on it.
    QString SourceTag;

    void load();
    void Command1_Click();
};
