#pragma once
// The schedule dialog: puts one task into the schedule on a chosen day.

#include "tasks/TaskMoveDialog.h"

class QDateEdit;

class DlogRicheng : public TaskMoveDialog
{
    Q_OBJECT
public:
    explicit DlogRicheng(QWidget* parent = nullptr);

    // The task to move: DTP1 gets the current day, Text1 the task's title.
    void FillBase(qint64 taskId, bool shownOpen = true);

    void Command1_Click(); // "完成": grop 5 with the chosen day, then closes

    QDateEdit* DTP1;

signals:
    // Written: the opener moves the task's row into its schedule list.
    void scheduled(qint64 id, const QDate& day);
};
