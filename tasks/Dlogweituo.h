#pragma once
// The delegate dialog: hands one task to a person whose name the user types.

#include "tasks/TaskMoveDialog.h"

class Dlogweituo : public TaskMoveDialog
{
    Q_OBJECT
public:
    explicit Dlogweituo(QWidget* parent = nullptr);

    // The task to hand over: Text1 gets its title, Text2 is emptied.
    void FillBase(qint64 taskId, bool shownOpen = true);

    void Command1_Click(); // "完成": grop 4, weipai the trimmed name, then closes

    QLineEdit* Text2;

signals:
    // Written: the opener moves the task's row into its delegated list. `typedName` is the name as
    // typed (the database holds it trimmed).
    void delegated(qint64 id, const QString& typedName);
};
