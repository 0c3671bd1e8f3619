#pragma once
// A small test window of the developers; nothing in the program opens it.

#include <QList>
#include <QPixmap>
#include <QWidget>

class QLabel;
class QPushButton;

class ceshi : public QWidget
{
    Q_OBJECT
public:
    explicit ceshi(QWidget* parent = nullptr);

    // Command1: asks the desktop to open a fixed shortcut file; the result is not looked at.
    void openShortcut();
    static const char* const ShortcutFile;

    QPushButton* Command1;
    QLabel* Picture2;
    QList<QPixmap> ImageList1; // 32 x 32 pictures, empty
};
