#pragma once
// The settings page: module window 7 of the main frame. Changes the login password and opens the
// feature tour, the picture tutorial and the editor of the home window's guide content.

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

class Frmzc : public QWidget
{
    Q_OBJECT
public:
    explicit Frmzc(QWidget* parent = nullptr);

    // Command4: checks the typed password and stores it.
    void changePassword();
    // Command5 / Command6: the tour and the tutorial, modeless, brought forward when already open.
    void openTour();
    void openTutorial();

    QLabel* Label9;
    QLineEdit* Text5;
    QPushButton* Command4;
    QPushButton* Command5;
    QPushButton* Command6;
    QPushButton* Command7; // 首页内容管理
};
