#pragma once
// Managing the note categories: add, rename (the notes follow) and delete (the notes go too).
// "日志", the day log's category, is protected. Every change refills the knowledge window's
// category lists while it is shown.

#include "knowledge/NoteStore.h"
#include "ui/EntryList.h"
#include "ui/ShownBoxes.h"

#include <QDialog>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class Dlogfflb : public QDialog
{
    Q_OBJECT
public:
    explicit Dlogfflb(QWidget* parent = nullptr);

    QTreeWidget* ListView1; // 知识类别
    QLabel* Label1;
    QLineEdit* Text1; // a name to add, or the new name of the selected category
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;

    void FillList();       // this list and, when shown, the knowledge window's
    void Command1_Click(); // "添加"
    void Command2_Click(); // "修改"
    void Command3_Click(); // "删除"

private:
    void followList();                // read again keeping the user's highlight, or none
    void changed();                   // after a write here: followList, and the other windows follow
    qint64 chosenCategory();          // the highlighted row's id; 0 when none is (a gone one said so)
    void refuse(const QString& text); // message, focus to Text1

    Ui::ShownRecord<NoteCategory> m_shown; // the highlighted category; Text1 never shows its name
    std::unique_ptr<Ui::EntryList<NoteCategory>> m_entries;
};
