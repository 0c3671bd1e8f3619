#pragma once
// The self-test wizard: every item in turn, one of three answers, a note on how to apply it. The
// chosen answer stays chosen from item to item. After the last item the run is recorded and the
// review opens.

#include <QWidget>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class DlogCeshi : public QWidget
{
    Q_OBJECT
public:
    explicit DlogCeshi(QWidget* parent = nullptr);

    // Shows the default instance (an open one goes on with its run). With no item to ask it shows a
    // message instead and returns null.
    static DlogCeshi* showDefault(QWidget* parent = nullptr);

    void Command2_Click(); // 下一步

    QString CurrentItem; // the id of the item shown
    QString RunNotes;
    bool ScoreWasNew = false;

    QLineEdit* Text1;
    QLabel* Label4;
    QPlainTextEdit* RichTextBox2;
    QLabel* Label3;
    QRadioButton* Option1;
    QRadioButton* Option2;
    QRadioButton* Option3;
    QGroupBox* Frame1;
    QPlainTextEdit* RichTextBox1;
    QLabel* Label1;
    QPushButton* Command2;

private:
    // Shows the next item not asked yet; false when the run is over.
    bool showNextItem();
    int chosenGrade() const;
    void endRun();
};
