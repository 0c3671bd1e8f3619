#pragma once
// The add-role dialog "添加角色", and its companion "角色内容编辑器" that composes the name and the
// description from three guiding questions. The add-role dialog stays above other windows, rebuilds
// the roles list of the roles-and-goals window after an add and closes.

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

class Frmaddjuese : public QDialog
{
    Q_OBJECT
public:
    explicit Frmaddjuese(QWidget* parent = nullptr);

    QLineEdit* Text1;
    QPlainTextEdit* Rtb1;
    QPushButton* Command1; // "添加"
    QPushButton* Command2; // "角色内容编辑器": opens DlogMbEdit

    void Command1_Click();
    void Command2_Click();
};

class DlogMbEdit : public QDialog
{
    Q_OBJECT
public:
    explicit DlogMbEdit(QWidget* parent = nullptr);

    QWidget* Picture1;
    QPlainTextEdit* RichTextBox1;
    QPlainTextEdit* RichTextBox2;
    QPlainTextEdit* RichTextBox3;
    QPushButton* Command1; // "提交"

    void Command1_Click();
};
