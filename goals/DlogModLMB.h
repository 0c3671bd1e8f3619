#pragma once
// "修改长期目标": one window, on the long-term goal it was opened for.

#include "goals/DlogAddLMB.h"
#include "goals/PlanStore.h"
#include "ui/ShownBoxes.h"

class DlogModLMB : public LongGoalDialog
{
    Q_OBJECT
public:
    // Shows the dialog on goal `id` (a fresh load when it was closed), or brings the open one
    // forward. Null (after a message) when the goal no longer exists.
    static DlogModLMB* open(qint64 id);
    explicit DlogModLMB(QWidget* parent = nullptr);

    qint64 goalId() const { return m_id; }

protected:
    bool save(const QString& title, int weight) override;

private:
    bool load(qint64 id);
    qint64 m_id = 0;
    Ui::ShownRecord<LongGoal> m_shown; // what the boxes showed of the goal
};
