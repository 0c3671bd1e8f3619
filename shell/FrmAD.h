#pragma once
// The feature tour: 15 topics, each with one picture. Asks before it closes while a topic is still
// unread, and keeps the start-up choice "presentation" of comm.ini.

#include <QIcon>
#include <QList>
#include <QWidget>

class QCheckBox;
class QFrame;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

class FrmAD : public QWidget
{
    Q_OBJECT
public:
    explicit FrmAD(QWidget* parent = nullptr);

    static constexpr int TopicCount = 15;
    static const char* const CloseQuestion;

    // ListView1 click: marks the selected topic read and shows its picture.
    void showSelectedTopic();
    // Check1 click: stores the start-up choice by the box's state.
    void storeStartChoice();
    // The close question: true when the window may close.
    bool queryUnload();
    // Number of the topic whose picture is shown (1-based).
    int shownTopic() const;

    QTreeWidget* ListView1;
    QList<QIcon> ImageList1; // 0: not read yet, 1: read
    QList<QLabel*> Image1;   // topic n shows Image1[n - 1]
    QCheckBox* Check1;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showTopic(int number);
    QFrame* m_panel;
};
