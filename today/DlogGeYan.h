#pragma once
// "格言编辑": the mottos of the growth plan days and the growth challenges, one tab each, with a
// list, title, order and content boxes, and save (a new row), modify and delete.

#include "today/GuideContentStore.h"
#include "ui/ShownBoxes.h"

#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTextEdit;
class QTreeWidget;
namespace ReportRows {
class Held;
}

class DlogGeYan : public QDialog
{
    Q_OBJECT
public:
    explicit DlogGeYan(QWidget* parent = nullptr);

    // The controls of one tab: 0 mottos (ListView1, Text1, Text2, RichTextBox1, Command1..3),
    // 1 challenges (ListView2, Text4, Text3, RichTextBox2, Command6, Command5, Command4).
    struct Page
    {
        QTreeWidget* list;
        QLineEdit* title;
        QLineEdit* order;
        QTextEdit* content;
        QPushButton* save;
        QPushButton* modify;
        QPushButton* remove;
        ReportRows::Held* held;            // the row the boxes hold a copy of
        Ui::ShownRecord<GuideEntry> shown; // what the boxes showed of it
    };
    std::array<Page, 2> pages;

    // Rules of a tab.
    void fill(int tab);      // FillGeYan, FillTiaoZhan
    void listClick(int tab); // copies the highlighted row into the boxes (empties them for none)
    void save(int tab);
    void modify(int tab);
    void remove(int tab);

    QTabWidget* SSTab1;

private:
    // The checks shared by save and modify; the order as a whole number, or nullopt after a message.
    bool check(int tab, qint64* order);
    void clearBoxes(int tab);
};
