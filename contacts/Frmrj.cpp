/*
 * Shows the contact list, the details of one contact, and that contact's information items and
 * plans. A row chosen in the list reaches showContact() through m_held, which sets m_shown and
 * fills the boxes and the four tab lists; with no row held, clearDetails() empties them. m_query
 * keeps the filter or search last run for the count, and m_boxes remembers what the detail boxes
 * show, so that a save or a change made elsewhere can tell typed values from stored ones. Changes
 * announced by the hub arrive in followChanges(). The widgets must all be built before load()
 * fills them.
 */
#include "contacts/Frmrj.h"

#include "contacts/ContactExport.h"
#include "contacts/ContactStore.h"
#include "contacts/ContactsUi.h"
#include "contacts/DlogJx.h"
#include "contacts/DlogRJFangAn.h"
#include "contacts/Dlogaddgxlb.h"
#include "contacts/Dlogaddrj.h"
#include "contacts/Dlogaddrjxx.h"
#include "contacts/Dlogmodrjxx.h"
#include "contacts/FrmNine.h"
#include "platform/Guarded.h"
#include "platform/Seams.h"
#include "ui/Controls.h"
#include "ui/DialogPlace.h"
#include "ui/Helpers.h"
#include "ui/PagedList.h"
#include "ui/RefreshHub.h"
#include "ui/ReportRows.h"
#include "ui/Site.h"
#include "ui/WhenShown.h"
#include "ui/Windows.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

using ReportRows::selectedId;
using Ui::placed;

namespace {

// The values are the page indexes of SSTab1 and the indexes of kNoItemsToDelete. FillDate() also
// passes int(ItemKind) to tabList(), so the first three must keep the numbers of the matching item
// kinds.
enum Tab { ProfileTab, RecordTab, ActionTab, PlanTab };

// Command1_Click() casts the index chosen in Combo2 to ContactField, so the order here must be
// that of the enum.
const char* const kFieldLabels[] = {"姓    名", "关系名称", "联系电话", "手    机",
                                    "联系地址", "email",    "即时通讯"};

QLabel* label(const char* text, QWidget* parent, int left, int top, int width = 1020)
{
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    l->setGeometry(Ui::twipsRect(left, top, width, 330));
    return l;
}

// Made without a parent: the layout in tabPage() hands the list to its page, which then owns it.
QTreeWidget* itemList(const char* name, const char* titleHeading, const char* dateHeading, int titleWidth)
{
    auto* list = Ui::named(new QTreeWidget, name);
    Ui::makeReportList(list, {QString::fromUtf8(titleHeading), QString::fromUtf8(dateHeading)},
                       {titleWidth, 1440});
    return list;
}

// A tab page holding `list` (and, below it, `hint`).
QWidget* tabPage(QTreeWidget* list, QLabel* hint = nullptr)
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    layout->addWidget(list);
    if (hint)
        layout->addWidget(hint);
    return page;
}

// One text for each Tab value, in the order of that enum.
const QString kNoItemsToDelete[] = {
    QStringLiteral("没有可删除的补充资料！"), QStringLiteral("没有可删除的联系记录！"),
    QStringLiteral("没有可删除的行动计划！"), QStringLiteral("没有可删除的人际方案规划！")};

} // namespace

Frmrj::Frmrj(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Frmrj"));
    setWindowFlag(Qt::FramelessWindowHint);
    setFixedSize(twips(10425), twips(6285));
    buildLeftPanel();
    buildDetails();
    buildInformation();
    load();
}

// Defined here because deleting what m_pages owns needs the complete PagedList type.
Frmrj::~Frmrj() = default;

void Frmrj::buildLeftPanel()
{
    Frame1 = placed(new QGroupBox(QStringLiteral("我的人际关系"), this), "Frame1", 60, 30, 3360, 6195);
    Text1 = placed(new QLineEdit(Frame1), "Text1", 120, 300, 1560, 330);
    Combo2 = placed(new QComboBox(Frame1), "Combo2", 1740, 300, 1500, 330);
    Combo1 = placed(new QComboBox(Frame1), "Combo1", 120, 720, 1560, 330);
    Command1 = placed(new QPushButton(QStringLiteral("搜索"), Frame1), "Command1", 1740, 700, 720, 360);
    Command12 = placed(new QPushButton(QStringLiteral("导出"), Frame1), "Command12", 2520, 700, 720, 360);
    ListView1 = placed(new QTreeWidget(Frame1), "ListView1", 120, 1140, 3120, 4440);
    Ui::makeReportList(ListView1, {QStringLiteral("好友姓名"), QStringLiteral("关系名称")}, {1380, 1500});
    ListView1->setIconSize(QSize(16, 16));
    m_pages = std::make_unique<PagedList>(ListView1);
    Command2 = placed(new QPushButton(QStringLiteral("增加"), Frame1), "Command2", 120, 5700, 960, 390);
    Command3 = placed(new QPushButton(QStringLiteral("删除"), Frame1), "Command3", 1200, 5700, 960, 390);
    Command4 = placed(new QPushButton(QStringLiteral("管理类别"), Frame1), "Command4", 2280, 5700, 960, 390);

    // activated() comes only from the user's choice, also when the same entry is picked again.
    // Entries set by the code do not run the filter, so FillCb1Cb3() calls Combo1_Click() itself.
    connect(Combo1, QOverload<int>::of(&QComboBox::activated), this, [this] { Combo1_Click(); });
    connect(Command1, &QPushButton::clicked, this, &Frmrj::Command1_Click);
    connect(Command12, &QPushButton::clicked, this, &Frmrj::Command12_Click);
    // The details follow the list through this callback: a row shows the contact whose id it
    // carries, and no row empties the panel.
    m_held = new ReportRows::Held(ListView1, [this](QTreeWidgetItem* row) {
        if (row)
            showContact(ReportRows::id(row));
        else
            clearDetails();
    });
    connect(Command2, &QPushButton::clicked, this, &Frmrj::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Frmrj::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &Frmrj::Command4_Click);
    connect(&hub(), &RefreshHub::contactsChanged, this,
            [this] { Ui::whenShown(this, "contacts", [this] { followChanges(); }); });
}

void Frmrj::buildDetails()
{
    // The right-hand captions get room for "QQ或MSN：", their boxes start a little further right.
    const int label1 = 3540, box1 = 4560, label2 = 6840, box2 = 7980;
    auto row = [](int n) { return 120 + n * 420; };
    label("关系名称：", this, label1, row(0));
    Text7 = placed(new QLineEdit(this), "Text7", box1, row(0), 2160, 330);
    label("姓    名：", this, label2, row(0));
    Text2 = placed(new QLineEdit(this), "Text2", box2, row(0), 2340, 330);
    label("性    别：", this, label1, row(1));
    Option1 = placed(new QRadioButton(QStringLiteral("男"), this), "Option1", box1, row(1), 900, 330);
    Option2 = placed(new QRadioButton(QStringLiteral("女"), this), "Option2", box1 + 960, row(1), 900, 330);
    label("关系类别：", this, label2, row(1));
    Combo3 = placed(new QComboBox(this), "Combo3", box2, row(1), 2340, 330);
    label("联系电话：", this, label1, row(2));
    Text3 = placed(new QLineEdit(this), "Text3", box1, row(2), 2160, 330);
    label("手    机：", this, label2, row(2));
    Text4 = placed(new QLineEdit(this), "Text4", box2, row(2), 2340, 330);
    label("联系地址：", this, label1, row(3));
    Text5 = placed(new QLineEdit(this), "Text5", box1, row(3), 2160, 330);
    label("邮政编码：", this, label2, row(3));
    Text6 = placed(new QLineEdit(this), "Text6", box2, row(3), 2340, 330);
    label("EMAIL：", this, label1, row(4));
    Text8 = placed(new QLineEdit(this), "Text8", box1, row(4), 2160, 330);
    label("QQ或MSN：", this, label2, row(4), box2 - label2);
    Text9 = placed(new QLineEdit(this), "Text9", box2, row(4), 2340, 330);
    label("好友生日：", this, label1, row(5));
    Text11 = placed(new QLineEdit(this), "Text11", box1, row(5), 2160, 330);
    Text11->setPlaceholderText(QStringLiteral("如1980-05-07"));
    label("生日农历：", this, label2, row(5));
    Text12 = placed(new QLineEdit(this), "Text12", box2, row(5), 2340, 330);

    Command11 = placed(new QPushButton(QStringLiteral("修改资料"), this), "Command11", box1, 2580, 1140, 390);
    Command7 =
        placed(new QPushButton(QStringLiteral("资料导出"), this), "Command7", box1 + 1260, 2580, 1140, 390);
    Command7->hide();
    Command6 =
        placed(new QPushButton(QStringLiteral("九型分析"), this), "Command6", box1 + 1260, 2580, 1140, 390);
    Command13 =
        placed(new QPushButton(QStringLiteral("九型自测"), this), "Command13", box1 + 2520, 2580, 1140, 390);

    connect(Command11, &QPushButton::clicked, this, &Frmrj::Command11_Click);
    connect(Command6, &QPushButton::clicked, this, &Frmrj::Command6_Click);
    connect(Command13, &QPushButton::clicked, this, &Frmrj::Command13_Click);
    watchDetails();
}

// Pairs each box with the Contact member it stands for and with the code that fills it. On these
// pairs rest the questions asked later, which boxes were changed and which values to send. It runs
// at the end of buildDetails(), since the boxes must exist to be registered.
void Frmrj::watchDetails()
{
    const auto line = [this](QLineEdit* box, QString Contact::*member) {
        m_boxes.add({box}, member, [box, member](const Contact& c) { box->setText(c.*member); });
    };
    line(Text7, &Contact::title);
    line(Text2, &Contact::name);
    // The two buttons are one field: sex 0 ticks Option1, every other value Option2.
    m_boxes.add({Option1, Option2}, &Contact::sex,
                [this](const Contact& c) { (c.sex == 0 ? Option1 : Option2)->setChecked(true); });
    line(Text3, &Contact::tel);
    line(Text4, &Contact::mob);
    line(Text5, &Contact::add);
    line(Text6, &Contact::zip);
    line(Text8, &Contact::email);
    line(Text9, &Contact::msn);
    m_boxes.add({Text11}, &Contact::birthday,
                [this](const Contact& c) { Text11->setText(displayDate(c.birthday)); });
    line(Text12, &Contact::nongli);
    // A deleted category shows marked as gone, whenever the contact is shown: a save says so.
    m_boxes.add({Combo3}, &Contact::leibie, [this](const Contact& c) { Ui::showIdChoice(Combo3, c.leibie); });
}

void Frmrj::buildInformation()
{
    Frame3 = placed(new QGroupBox(QStringLiteral("重要信息"), this), "Frame3", 3540, 3000, 6825, 3255);
    Label12 = placed(new QLabel(QStringLiteral("信息搜索："), Frame3), "Label12", 120, 315, 960, 330);
    Text10 = placed(new QLineEdit(Frame3), "Text10", 1080, 300, 2100, 330);
    Command5 = placed(new QPushButton(QStringLiteral("开始搜索"), Frame3), "Command5", 3240, 285, 960, 360);
    Command8 = placed(new QPushButton(QStringLiteral("增加"), Frame3), "Command8", 4260, 285, 780, 360);
    Command9 = placed(new QPushButton(QStringLiteral("编辑"), Frame3), "Command9", 5100, 285, 780, 360);
    Command10 = placed(new QPushButton(QStringLiteral("删除"), Frame3), "Command10", 5940, 285, 780, 360);

    SSTab1 = placed(new QTabWidget(Frame3), "SSTab1", 120, 720, 6600, 2160);
    ListView2 = itemList("ListView2", "标题", "添加日期", 4600);
    ListView3 = itemList("ListView3", "联系记录标题", "登记时间", 4000);
    ListView4 = itemList("ListView4", "行动计划标题", "登记时间", 4600);
    ListView5 = itemList("ListView5", "", "", 4600);
    ListView5->setHeaderHidden(true);
    Label14 = Ui::named(new QLabel(QStringLiteral("补充资料信息可以根据Dravik66重要信息来添加")), "Label14");
    // The pages are added in the order of the Tab enum. Their texts matter as well: they are
    // passed to the item dialogs as captions, and Dlogmodrjxx stores the caption as the item's
    // type1, which FillDate() uses to sort items into tabs. A tab renamed here would change the
    // kind that is saved.
    SSTab1->addTab(tabPage(ListView2, Label14), QStringLiteral("补充资料"));
    SSTab1->addTab(tabPage(ListView3), QStringLiteral("联系记录"));
    SSTab1->addTab(tabPage(ListView4), QStringLiteral("行动计划"));
    SSTab1->addTab(tabPage(ListView5), QStringLiteral("方案规划"));

    Label13 = placed(new QLabel(QStringLiteral("如何利用软件对人际关系进行管理？"), Frame3), "Label13", 2700,
                     2910, 4020, 300);
    Label13->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label13->setCursor(Qt::PointingHandCursor);
    QPalette palette = Label13->palette();
    palette.setColor(QPalette::WindowText, palette.color(QPalette::Highlight));
    Label13->setPalette(palette);
    // A QLabel has no clicked signal, so the page watches its mouse events in eventFilter().
    Label13->installEventFilter(this);

    connect(Command5, &QPushButton::clicked, this, &Frmrj::Command5_Click);
    connect(Command8, &QPushButton::clicked, this, &Frmrj::Command8_Click);
    connect(Command9, &QPushButton::clicked, this, &Frmrj::Command9_Click);
    connect(Command10, &QPushButton::clicked, this, &Frmrj::Command10_Click);
    for (QTreeWidget* list : {ListView2, ListView3, ListView4})
        connect(list, &QTreeWidget::itemDoubleClicked, this, &Frmrj::Command9_Click);
    // Plans have their own double-click handler, since Command9_Click() returns at once on the
    // plan tab.
    connect(ListView5, &QTreeWidget::itemDoubleClicked, this, &Frmrj::openPlan);
}

// Takes the release of a mouse button on Label13 as a click and keeps it from the label; other
// events take the normal way.
bool Frmrj::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Label13 && event->type() == QEvent::MouseButtonRelease) {
        Label13_Click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void Frmrj::load()
{
    const QSignalBlocker blocker(Combo2);
    for (const char* field : kFieldLabels)
        Combo2->addItem(QString::fromUtf8(field));
    Combo2->setCurrentIndex(0);
    // The categories come first, because the rows take their icon numbers from m_iconTags.
    // FillCb1Cb3() returns early when the categories cannot be read; RjList() still lists everyone
    // then.
    FillCb1Cb3();
    RjList();
    ListView2->clear();
}

// Gives null for an index outside the enum, such as the -1 of a tab widget without a current page.
QTreeWidget* Frmrj::tabList(int tab) const
{
    switch (tab) {
    case ProfileTab:
        return ListView2;
    case RecordTab:
        return ListView3;
    case ActionTab:
        return ListView4;
    case PlanTab:
        return ListView5;
    }
    return nullptr;
}

// ---- Contact list ------------------------------------------------------------------------------------

int Frmrj::iconNumber(qint64 leibie) const
{
    // The place among the first five categories gives icons 1 to 5, and everything else gets 6.
    // Tag 0 marks a free slot and must not match: with tags 12, 7, 0, 0, 0 a contact of category 7
    // gets icon 2, while one without a category (0) gets 6 and not 3.
    for (int i = 0; i < 5; ++i) {
        if (m_iconTags[i] != 0 && m_iconTags[i] == leibie)
            return i + 1;
    }
    return 6;
}

QTreeWidgetItem* Frmrj::makeRow(const ContactListRow& r) const
{
    QTreeWidgetItem* item = ReportRows::make(r.id, {r.name, r.title});
    // The icon's number beside it: a list that follows a change elsewhere sees a category moved.
    const int icon = iconNumber(r.leibie);
    item->setIcon(1, ContactsUi::categoryIcon(icon));
    item->setData(1, Qt::UserRole, icon);
    return item;
}

void Frmrj::listContacts(const ContactQuery& query)
{
    // Kept for showCount(), which counts with this query now and after later refreshes.
    m_query = query;
    // The highlight stays with the contact the panel shows; when it is not listed the panel lets it
    // go, so 删除 never takes a contact other than the one shown. Holding none, none is highlighted.
    m_held->refill([this] {
        // The reader holds its own copy of the query, so a page read later still belongs to the
        // list it continues. Each call asks for at most `limit` rows following the key `after`.
        m_pages->fillRows(
            [query = m_query](const PageKey& after, int limit) {
                return ContactStore::contactPage(query, limit, after);
            },
            [this](const ContactListRow& r) { return makeRow(r); });
        // Id 0 stands for no contact. With the signals blocked, clearing the highlight is not
        // reported by the list as a choice of the user.
        const QSignalBlocker quiet(ListView1);
        ReportRows::highlight(ListView1, 0);
    });
    showCount();
}

// The list within the filter or search last run, keeping the user's view; its count. A change
// elsewhere that touched none of the rows shown costs a read of as many rows.
void Frmrj::refreshList()
{
    m_pages->refillIfChanged();
    showCount();
}

// Leaves the filter or search in force: the box goes back to its first entry without a signal, and
// the list is then run once for everyone.
void Frmrj::RjList()
{
    {
        const QSignalBlocker blocker(Combo1);
        Ui::releaseChoice(Combo1);
        Combo1->setCurrentIndex(0); // the box says what the list shows
    }
    listContacts(ContactQuery::everyoneByName());
}

void Frmrj::followChanges()
{
    QList<ContactStore::Named> categories;
    // Without the categories nothing is refreshed, and the page keeps what it showed.
    if (!guarded([&] { categories = ContactStore::relationCategories(); }, this))
        return;
    // The order matters: rows read again take their icons from the categories just stored, and the
    // contact shown follows after the list.
    fillCategoryBoxes(categories, true);
    refreshList();
    followShown();
}

void Frmrj::showCount()
{
    // Counted in the table: the list may not have read every row yet.
    int count = 0;
    // When the count fails, the title keeps the previous number.
    if (guarded([&] { count = ContactStore::contactCount(m_query); }, this))
        Frame1->setTitle(QStringLiteral("我的人际关系：%1位好友").arg(count));
}

namespace {

// A category box read again keeping what it shows (by id, as names may repeat); `first` is its entry
// of id 0. A category gone stays shown, marked, while `holding` says the window holds it.
void refillCategoryBox(QComboBox* box, const QString& first, const QList<ContactStore::Named>& categories,
                       bool holding)
{
    Ui::refillIdChoices(
        box, QList<Ui::IdChoice>{{first, 0}} + Ui::idChoices(categories, &ContactStore::Named::name),
        holding);
}

} // namespace

void Frmrj::fillCategoryBoxes(const QList<ContactStore::Named>& categories, bool keeping)
{
    // Asked before Combo3 is refilled, while the box still holds the user's own choice. The answer
    // decides at the end whether the box may be shown again from the contact.
    const bool categoryChosen = m_boxes.changed(Combo3);
    // Cleared first, so no id of a deleted category stays behind. With three categories, slots 3
    // to 5 remain 0, which iconNumber() skips.
    m_iconTags.fill(0);
    for (int i = 0; i < categories.size() && i < 6; ++i)
        m_iconTags[i] = categories[i].id;
    if (keeping) {
        // The filter box shows the user's choice (全部 unless the user picked a category), also while a
        // search is shown: a category gone meanwhile stays in it, marked.
        refillCategoryBox(Combo1, QStringLiteral("全部"), categories, true);
        refillCategoryBox(Combo3, QStringLiteral("未选择"), categories, m_shown != 0);
    } else {
        // The filter starts from 全部; the contact held keeps its category (marked when deleted).
        {
            const QSignalBlocker b1(Combo1);
            // Emptied first, so the refill finds no earlier choice to carry over.
            Combo1->clear();
        }
        refillCategoryBox(Combo1, QStringLiteral("全部"), categories, false);
        Ui::showIdChoice(Combo1, 0);
        refillCategoryBox(Combo3, QStringLiteral("未选择"), categories, m_shown != 0);
    }
    // Refilled, a category box the user left alone still shows the contact as shown (marked when its
    // category is gone): it stays untouched, so it follows the stored contact and a save keeps it.
    if (m_shown != 0 && !categoryChosen)
        m_boxes.showAgain(Combo3, m_boxes.shown());
}

// Reads the categories and puts the filter back to 全部, then runs it. If the read fails, the boxes
// and the list stay as they were.
void Frmrj::FillCb1Cb3()
{
    QList<ContactStore::Named> categories;
    if (!guarded([&] { categories = ContactStore::relationCategories(); }, this))
        return;
    fillCategoryBoxes(categories, false);
    Combo1_Click();
}

void Frmrj::Combo1_Click()
{
    {
        const QSignalBlocker blocker(Combo1);
        Ui::releaseChoice(Combo1); // a category gone leaves the box once another is chosen
    }
    // The entry's data is the category id, 0 for 全部. A box without a current entry gives 0 too, as
    // an invalid QVariant converts to 0.
    listContacts(ContactQuery::ofCategory(Combo1->currentData().toLongLong()));
}

// The search replaces the category filter in m_query and is not narrowed by it, although Combo1
// goes on showing the category.
void Frmrj::Command1_Click()
{
    if (Text1->text().isEmpty()) {
        msgInfo(QStringLiteral("请输入要搜索的关键字！"), this);
        Text1->setFocus();
        return;
    }
    // The index is the field: entry 2, 联系电话, becomes the ContactField of value 2. An index of -1,
    // no entry chosen, is raised to 0, the first field.
    const auto field = static_cast<ContactField>(qMax(0, Combo2->currentIndex()));
    listContacts(ContactQuery::search(field, Text1->text()));
}

// ---- Details panel -----------------------------------------------------------------------------------

QList<QLineEdit*> Frmrj::detailBoxes() const
{
    // clearDetails() empties exactly these, so a text box added to the panel belongs here too, or
    // its text outlives the contact.
    return {Text7, Text2, Text3, Text4, Text5, Text6, Text8, Text9, Text11, Text12};
}

void Frmrj::showContact(qint64 id)
{
    std::optional<Contact> c;
    if (!guarded([&] { c = ContactStore::loadContact(id); }, this))
        return;
    if (c) {
        m_shown = c->id;
        // Follow::All fills the boxes the user has typed in as well, so that edits left on the
        // previous contact are not carried over to this one.
        m_boxes.show(*c, Ui::Follow::All);
    }
    // If the contact was not found, m_shown is still the earlier one, and the hold names the
    // contact in the boxes rather than the row just chosen.
    m_held->hold(m_shown);
    // Both read the contact from m_shown and so must follow its assignment.
    FillDate();
    FillFangAn();
}

// The contact shown, saved elsewhere meanwhile: the boxes the user left alone show what is stored.
void Frmrj::followShown()
{
    if (m_shown == 0)
        return;
    std::optional<Contact> c;
    // When the read fails or finds nothing, the boxes stay as they are; a later save reports a
    // contact that is gone.
    if (guarded([&] { c = ContactStore::loadContact(m_shown); }, this) && c)
        m_boxes.show(*c, Ui::Follow::Untouched);
}

void Frmrj::clearDetails()
{
    // From here on saving, adding items and searching them do nothing, as each of them checks
    // m_shown for 0.
    m_shown = 0;
    m_held->hold(0);
    for (QLineEdit* box : detailBoxes())
        box->clear();
    Ui::showIdChoice(Combo3, 0); // "未选择": no category of the contact let go stays behind
    // Neither sex is chosen while no contact is held; an exclusive pair cannot be unticked as such.
    for (QRadioButton* option : {Option1, Option2}) {
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(true);
    }
    for (QTreeWidget* list : {ListView2, ListView3, ListView4, ListView5})
        list->clear();
    // Done last, once the boxes are empty, so the emptied boxes are not measured against the
    // contact let go.
    m_boxes.reset();
}

void Frmrj::Command3_Click()
{
    if (ListView1->topLevelItemCount() == 0) {
        msgInfo(QStringLiteral("没有可删除的人际关系！"), this);
        return;
    }
    const qint64 id = selectedId(ListView1);
    if (id == 0)
        return;
    // The row and the details go only after the store has deleted the contact; a failure leaves
    // both in place.
    if (!guarded([&] { ContactStore::deleteContact(id); }, this))
        return;
    ReportRows::removeSelected(ListView1, ReportRows::NothingHighlighted); // the details are emptied
    showCount();
}

// Saves the contact shown in four steps: check the boxes, read them into `typed`, let m_boxes work
// out the edits against what was shown, then save and read back. Every refusal returns early;
// except for a contact that is gone, the panel stays filled.
void Frmrj::Command11_Click()
{
    if (m_shown == 0)
        return;
    const QString birthday = vbTrim(Text11->text());
    const QDate day = QDate::fromString(birthday, QStringLiteral("yyyy-MM-dd"));
    // An empty box is allowed and gives an invalid QDate, meaning no birthday. Other text must be
    // a real date: 1980-02-30 is refused.
    if (!birthday.isEmpty() && !day.isValid()) {
        msgInfo(QStringLiteral("好友生日请按“yyyy-mm-dd”的格式填写，比如1980-05-07！"), this);
        Text11->setFocus();
        return;
    }
    if (Ui::showsGone(Combo3)) { // the contact's category or the one picked, deleted elsewhere
        msgInfo(QStringLiteral("该关系类别已经不存在！"), this);
        return;
    }
    const qint64 id = m_shown;
    const Contact shown = m_boxes.shown();
    Contact typed;
    ContactsUi::readContactBoxes({Text7, Text2, Option2, Text3, Text4, Text5, Text6, Text8, Text9}, typed);
    // readContactBoxes() is given only Option2, which cannot tell 男 from no choice at all. With
    // neither button ticked the shown value is kept, so no edit arises from it.
    typed.sex = Option1->isChecked() || Option2->isChecked() ? typed.sex : shown.sex;
    // Likewise, a box without a current entry would read as 0, which is 未选择, and so take the
    // category away; the shown one is kept instead.
    typed.leibie = Combo3->currentIndex() < 0 ? shown.leibie : Combo3->currentData().toLongLong();
    typed.birthday = day;
    typed.nongli = Text12->text();
    const Ui::Edits<Contact> sent = m_boxes.edits(typed);
    ContactSave result = ContactSave::Done;
    std::optional<Contact> stored;
    const bool ran = guarded(
        [&] {
            // The store gets the values shown besides the edits, so it can notice a change made
            // elsewhere since. The contact is read again even after a refused save, because
            // answer() needs the stored values for ChangedSinceShown as well.
            result = ContactStore::saveContact(id, shown, sent.record);
            stored = ContactStore::loadContact(id);
        },
        this);
    if (!ran)
        return;
    switch (result) {
    case ContactSave::EmptyTitle:
        msgInfo(QStringLiteral("请输入关系名称，比如‘同事’‘Corvane贸易’等等，以便您日后查找！"), this);
        Text7->setFocus();
        return;
    case ContactSave::BadLunarBirthday:
        msgInfo(QStringLiteral("生日农历要以农历的月和日结尾，比如“农历八月十五”！"), this);
        Text12->setFocus();
        return;
    case ContactSave::Gone:
        msgInfo(ContactsUi::contactGoneText(), this);
        // Let go before the refresh, so the list is not refilled around a contact that no longer
        // exists.
        clearDetails();
        refreshList();
        return;
    case ContactSave::ChangedSinceShown:
        m_boxes.answer(sent, RecordEdits::Result::ChangedSinceShown, stored, QStringLiteral("联系人"), this);
        refreshList(); // its row shows the stored names
        return;
    case ContactSave::Done:
        break;
    }
    // Written trimmed: the boxes typed in show it so.
    for (QLineEdit* box : {Text7, Text12}) {
        // A box left alone is not trimmed, because its text came from the store and was not sent.
        if (m_boxes.changed(box))
            box->setText(vbTrim(box->text()));
    }
    m_boxes.answer(sent, RecordEdits::Result::Done, stored, QStringLiteral("联系人"), this);
    refreshList(); // within the filter or search shown
}

void Frmrj::Command12_Click()
{
    // The export writes every contact listed, also those not read into the list yet.
    if (!m_pages->showAll())
        return;
    // Taken from the rows, so the export covers just the filter or search shown, and the ids are
    // handed over in list order.
    QList<qint64> ids;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i)
        ids << ReportRows::id(ListView1->topLevelItem(i));
    exportContacts(ids, this);
}

// ---- Dialogs -----------------------------------------------------------------------------------------

void Frmrj::Command2_Click()
{
    Windows::bringUp(Windows::get<Dlogaddrj>()); // its add is announced to every contacts window
}

void Frmrj::Command4_Click()
{
    Windows::bringUp(Windows::get<Dlogaddgxlb>());
}

void Frmrj::Command6_Click()
{
    // Goes by the highlighted row and opens in either case, with id 0 when no row is highlighted.
    DlogJx::open(selectedId(ListView1), this);
}

void Frmrj::Command13_Click()
{
    Windows::bringUp(Windows::get<FrmNine>());
}

void Frmrj::Label13_Click()
{
    openSitePage(QStringLiteral("/shuoming/10.asp"));
}

// ---- Information items and plans ---------------------------------------------------------------------

void Frmrj::FillDate(const QString& keyword)
{
    // The lists are cleared only after a successful read, so a failure leaves the old rows. With
    // no contact held nothing is read, and the lists end up empty.
    QList<InfoItem> items;
    const qint64 contact = m_shown;
    if (contact != 0 && !guarded([&] { items = ContactStore::searchItems(contact, keyword); }, this))
        return;
    for (QTreeWidget* list : {ListView2, ListView3, ListView4})
        list->clear();
    for (const InfoItem& item : items) {
        // The item's type1 text decides its kind, and the kind's number is the tab. Items of no
        // known kind are not listed.
        const ItemKind kind = ContactStore::kindOf(item.type1);
        if (kind != ItemKind::None)
            ReportRows::add(tabList(int(kind)), item.id, {item.title, displayDate(item.addtime)});
    }
    // With a first row selected, 编辑 and 删除 have an item to work on at once.
    for (QTreeWidget* list : {ListView2, ListView3, ListView4})
        ReportRows::selectFirst(list);
}

// Fills the plan tab the way FillDate() fills the other three. It takes no keyword, so the
// information search leaves the plans alone.
void Frmrj::FillFangAn()
{
    QList<RelationPlan> plans;
    const qint64 contact = m_shown;
    if (contact != 0 && !guarded([&] { plans = ContactStore::plans(contact); }, this))
        return;
    ListView5->clear();
    for (const RelationPlan& p : plans)
        ReportRows::add(ListView5, p.id, {p.title, displayDate(p.addtime)});
    ReportRows::selectFirst(ListView5);
}

void Frmrj::Command5_Click()
{
    if (m_shown != 0)
        FillDate(Text10->text());
}

void Frmrj::Command8_Click()
{
    if (m_shown == 0 || SSTab1->currentIndex() == PlanTab)
        return;
    // The callback reads m_shown when it runs, not now: if the user has moved to another contact
    // before saving, that contact's items are listed again.
    Dlogaddrjxx::open(m_shown, SSTab1->tabText(SSTab1->currentIndex()), this, [this] { FillDate(); });
}

void Frmrj::Command9_Click()
{
    const int tab = SSTab1->currentIndex();
    if (tab == PlanTab)
        return;
    // selectedId() gives 0 when no row is selected, and then no dialog is opened.
    const qint64 item = selectedId(tabList(tab));
    if (item != 0)
        Dlogmodrjxx::open(item, SSTab1->tabText(tab), this, [this] { FillDate(); });
}

void Frmrj::Command10_Click()
{
    const int tab = SSTab1->currentIndex();
    QTreeWidget* list = tabList(tab);
    // No current tab means no list, and `tab` must not be used as an index into kNoItemsToDelete
    // then.
    if (!list)
        return;
    if (list->topLevelItemCount() == 0) {
        msgInfo(kNoItemsToDelete[tab], this);
        return;
    }
    const qint64 id = selectedId(list);
    if (id == 0 || !msgYesNo(QStringLiteral("删除后，不能再恢复，您确定删除吗？"), this))
        return;
    const bool done = guarded(
        [&] {
            // Plans and items are deleted by different calls, and the id alone does not say which
            // of them it names; the tab does.
            if (tab == PlanTab)
                ContactStore::deletePlan(id);
            else
                ContactStore::deleteItem(id);
        },
        this);
    // The row goes only when the delete succeeded. The list is not read again, and the next row is
    // highlighted, so several can be deleted one after another.
    if (done)
        ReportRows::removeSelected(list, ReportRows::NextRowHighlighted);
}

void Frmrj::openPlan()
{
    const qint64 plan = selectedId(ListView5);
    if (plan == 0)
        return;
    auto* dialog = Windows::get<DlogRJFangAn>();
    // FillRichTextBox() takes no argument, so the plan has to be set before it is called; the
    // window comes forward last, with its text already filled.
    dialog->PlanId = plan;
    dialog->FillRichTextBox();
    Windows::bringUp(dialog);
}
