#pragma once
// The two guide question dialogs: DlogAddTiwen adds a question, DlogModTiwen changes one. Both
// announce on closing, stored or not, so an open morning journal shows the guides again.

#include "journal/JournalStore.h"
#include "ui/ShownBoxes.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class GuideDialog : public QDialog
{
    Q_OBJECT
public:
    QLabel* Label1;
    QLineEdit* Text1;
    QLabel* Label2;
    QPlainTextEdit* RichTextBox1;
    QPushButton* Command1;

protected:
    GuideDialog(const char* name, const QString& title, const QString& button, QWidget* parent);
    // The checks both dialogs make, with their messages; true when the texts may be stored.
    bool textsAccepted();
    void closeEvent(QCloseEvent* event) override;
};

class DlogAddTiwen : public GuideDialog
{
    Q_OBJECT
public:
    explicit DlogAddTiwen(QWidget* parent = nullptr);
    void Command1_Click(); // 添加
};

class DlogModTiwen : public GuideDialog
{
    Q_OBJECT
public:
    explicit DlogModTiwen(QWidget* parent = nullptr);
    // Loads the guide to edit; a guide that is gone leaves the boxes empty.
    void loadGuide(qint64 id);
    void Command1_Click(); // 修改

    QString GuideId;

private:
    Ui::ShownRecord<Guide> m_shown; // what the boxes showed of the guide
};
