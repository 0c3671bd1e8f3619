#pragma once
// The tray's quick note: the add form without goal link, list update or tree-note switch. One
// shared dialog, centred on the screen, filled afresh each time it is shown after closing.

#include "knowledge/AddNoteForm.h"

class KlogAddFF : public AddNoteForm
{
    Q_OBJECT
public:
    explicit KlogAddFF(QWidget* parent = nullptr);

    void Command1_Click(); // "添加": "添加成功！" and closes
};
