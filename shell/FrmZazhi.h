#pragma once
// The magazine search window: module window 8 of the main frame. Lists the articles of magazine.mdb
// and searches them; keeps its own connection to that file while it is open.

#include <QIcon>
#include <QList>
#include <QWidget>
#include <memory>

class MagazineConnection;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class FrmZazhi : public QWidget
{
    Q_OBJECT
public:
    explicit FrmZazhi(QWidget* parent = nullptr);
    ~FrmZazhi() override;

    static const char* const NoKeyword;

    // Fills ListView1 by the chosen field and keyword.
    void SearchNews();
    // Command2: the magazines are read on the web site now.
    void downloadMessage();
    // ListView1 double-click: opens the reader on the selected article.
    void openSelected();

    QLabel* Label1;
    QComboBox* Combo1;
    QLineEdit* Text1;
    QPushButton* Command1;
    QPushButton* Command2;
    QTreeWidget* ListView1;
    QList<QIcon> ImageList1;

private:
    std::unique_ptr<MagazineConnection> m_db;
};
