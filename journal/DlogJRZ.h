#pragma once
// The day-log wizard: headings the user keeps, a paragraph written for each, composed into the
// home window's day-log box. Paragraphs live only while the wizard is open; each heading keeps its
// own.

#include "journal/JournalStore.h"
#include "ui/ShownBoxes.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
namespace ReportRows {
class Held;
}

class DlogJRZ : public QWidget
{
    Q_OBJECT
public:
    explicit DlogJRZ(QWidget* parent = nullptr);

    void FillHeadings();
    void ListView1_ItemClick();
    void RichTextBox1_Change();
    void Command1_Click(); // 填写日志
    void Command2_Click(); // 增加
    void Command3_Click(); // 编辑
    void Command4_Click(); // 删除
    // Every heading with its paragraph, the way the day log receives them.
    QString composed() const;

    QTreeWidget* ListView1;
    QLabel* Label1;
    QLineEdit* Text1;
    QPlainTextEdit* RichTextBox1;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* Command4;

private:
    ReportRows::Held* m_held = nullptr; // ListView1's highlight: the heading RichTextBox1 writes to
    Ui::ShownRecord<Heading> m_shown;   // what Text1 showed of the held heading
    // Shows the paragraph of the selected heading without counting it as typing.
    void showParagraph();
};
