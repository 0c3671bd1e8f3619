#pragma once
// The contacts page of the main frame: the contact list with its search and category filter, the
// details panel of the contact shown, and the information items and relationship plans of that
// contact. Every action on "the contact" works on the one shown in the panel, by its id. 修改资料
// writes only the boxes changed since the contact was shown. The list is read a page at a time; a
// change made elsewhere refreshes it within the filter or search last run, keeping the user's view.

#include "contacts/ContactStore.h"
#include "ui/ShownBoxes.h"

#include <QWidget>
#include <array>
#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class PagedList;
namespace ReportRows {
class Held;
}

class Frmrj : public QWidget
{
    Q_OBJECT
public:
    explicit Frmrj(QWidget* parent = nullptr);
    ~Frmrj() override;

    // ---- Refill procedures -----------------------------------------------------------------------
    void RjList(); // every contact by name; sets the caption of Frame1
    // Contacts changed elsewhere (another window, the other program): the category boxes, the list
    // within the filter or search last run, its count and the panel's untouched boxes follow; the
    // highlight, the scroll and every pick stay.
    void followChanges();
    void FillDate(const QString& keyword = {}); // items of the contact shown; "" = all of them
    void FillCb1Cb3();                          // category lists and icon tags; runs the filter with 全部
    void FillFangAn();                          // relationship plans of the contact shown

    // ---- Rules of the controls (signals run these; tests call them too) ---------------------------
    void Combo1_Click();         // category filter
    void Command1_Click();       // 搜索
    void showContact(qint64 id); // a click on a contact row
    void Command3_Click();       // 删除 the contact shown
    void Command11_Click();      // 修改资料
    void Command12_Click();      // 导出 the listed contacts
    void Command2_Click();       // 增加: the add-contact dialog
    void Command4_Click();       // 管理类别
    void Command6_Click();       // 九型分析
    void Command13_Click();      // 九型自测
    void Command5_Click();       // 开始搜索 among the items
    void Command8_Click();       // 增加 an item
    void Command9_Click();       // 编辑 the current item
    void Command10_Click();      // 删除 the current item or plan
    void Label13_Click();        // the help page
    void openPlan();             // double-click on a plan row

    // The contact shown in the details panel, 0 for none.
    qint64 shownContact() const { return m_shown; }
    // Icon number (1..6) of a contact of category `leibie`: the place of its category among the first
    // five categories, 6 for every other one.
    int iconNumber(qint64 leibie) const;
    // The item or plan list of a tab (0..3).
    QTreeWidget* tabList(int tab) const;

    // Left panel.
    QGroupBox* Frame1;
    QLineEdit* Text1;
    QComboBox* Combo2;
    QPushButton* Command1;
    QComboBox* Combo1;
    QPushButton* Command12;
    QTreeWidget* ListView1;
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* Command4;
    // Details panel.
    QLineEdit* Text7;
    QLineEdit* Text2;
    QRadioButton* Option1;
    QRadioButton* Option2;
    QLineEdit* Text3;
    QLineEdit* Text4;
    QLineEdit* Text5;
    QLineEdit* Text6;
    QLineEdit* Text8;
    QLineEdit* Text9;
    QComboBox* Combo3;
    QLineEdit* Text11;
    QLineEdit* Text12;
    QPushButton* Command11;
    QPushButton* Command7;
    QPushButton* Command6;
    QPushButton* Command13;
    QLabel* Label13;
    // Information area.
    QGroupBox* Frame3;
    QLabel* Label12;
    QLineEdit* Text10;
    QPushButton* Command5;
    QPushButton* Command8;
    QPushButton* Command9;
    QPushButton* Command10;
    QTabWidget* SSTab1;
    QTreeWidget* ListView2;
    QTreeWidget* ListView3;
    QTreeWidget* ListView4;
    QTreeWidget* ListView5;
    QLabel* Label14;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLeftPanel();
    void buildDetails();
    void watchDetails();
    void buildInformation();
    void load();
    void listContacts(const ContactQuery& query);            // a fill the user asked for
    QTreeWidgetItem* makeRow(const ContactListRow& r) const; // not yet in the list
    void refreshList();
    void fillCategoryBoxes(const QList<ContactStore::Named>& categories, bool keeping);
    void clearDetails();
    void followShown();
    void showCount(); // the caption of Frame1: how many contacts the list selects
    QList<QLineEdit*> detailBoxes() const;

    qint64 m_shown = 0;
    Ui::ShownRecord<Contact> m_boxes;   // the details panel
    ReportRows::Held* m_held;           // ListView1's highlight: the contact the panel shows
    std::array<qint64, 6> m_iconTags{}; // category id of each icon; 0 = none
    std::unique_ptr<PagedList> m_pages;
    ContactQuery m_query; // what the list shows: the fill last asked for
};
