/*
 * Shows tasks in seven tabbed lists and lets the user filter, edit, delete and move them by
 * buttons, a right-click menu, dialogs and the GTD wizard. Each list has its own PagedList in
 * m_pages, filled from TaskListStore through fill(). A change is written under guarded(), checked
 * with moved(), then shown by adding or removing rows by hand, and last announced to the other
 * windows. Menu actions work on m_menuList, m_menuTask and m_menuTaskOpen, which openTaskMenu()
 * sets before the menu appears.
 */
#include "tasks/Frmrw.h"
#include "goals/PlanStore.h"
#include "ui/Routes.h"

#include "platform/Guarded.h"
#include "platform/Seams.h"
#include "taskedit/Dlogmodrw.h"
#include "taskedit/dlogaddrw.h"
#include "tasks/DlogRicheng.h"
#include "tasks/DlogRwlb.h"
#include "tasks/Dlogweituo.h"
#include "tasks/FrmGTD.h"
#include "tasks/TaskFound.h"
#include "tasks/TaskListStore.h"
#include "tasks/TaskStore.h"
#include "ui/Controls.h"
#include "ui/Helpers.h"
#include "ui/PagedList.h"
#include "ui/RefreshHub.h"
#include "ui/ReportRows.h"
#include "ui/Site.h"
#include "ui/WhenShown.h"
#include "ui/Windows.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QProxyStyle>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

using Ui::named;
using Ui::placed;
using Windows::bringUp;

namespace {

// The order is shared by three places: the addTab() calls in buildControls(), the switches over
// tabs, and TaskListKind, since moveTaskRow() casts a tab number to a kind. A new tab has to be
// fitted into all of them.
enum Tab { InboxTab, ScheduleTab, DelegatedTab, TodoTab, ReferenceTab, ReviewTab, RecurringTab };

// The password box shows every character as "*".
class StarPasswordStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

QLabel* label(const QString& text, QWidget* parent, int left, int top, int width = 1050)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(Ui::twipsRect(left, top, width, 330));
    return l;
}

QTreeWidget* makeList(const char* name, const QStringList& headers, const QList<int>& widthsInTwips)
{
    auto* list = Ui::makeReportList(named(new QTreeWidget, name), headers, widthsInTwips);
    list->setIconSize(QSize(17, 17));
    // The title takes what the other columns leave, so no list scrolls sideways, with or without
    // a vertical scroll bar.
    list->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    return list;
}

} // namespace

// load() needs the boxes and the m_pages entries that buildControls() makes. The hub is connected
// last, so no refill can reach a half-built window.
Frmrw::Frmrw(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Frmrw"));
    setWindowFlag(Qt::FramelessWindowHint);
    setFixedSize(twips(10425), twips(6285));
    buildControls();
    buildMenu();
    load();

    // The flag is set only while this window itself announces a change; its rows are already right
    // then, and a refill would repeat the work.
    connect(&hub(), &RefreshHub::tasksChanged, this, [this] {
        if (m_announcing)
            return;
        // Only the list in view is refilled: choosing a tab refills that tab's list anyway.
        // The review list keeps its period until 刷新.
        Ui::whenShown(this, "tasks", [this] {
            // The tab is looked up when this runs and not when the change came in, so a refill
            // that waited for the window to show takes the list then in view.
            if (SSTab1->currentIndex() != ReviewTab)
                refillKeeping(tabList(SSTab1->currentIndex()));
        });
    });
    connect(&hub(), &RefreshHub::categoriesChanged, this,
            [this] { Ui::whenShown(this, "categories", [this] { fillCategories(); }); });
    // Roles and goals share one handler because the goal box depends on the role box, so both are
    // rebuilt together.
    const auto follow = [this] { Ui::whenShown(this, "filters", [this] { followFilters(); }); };
    connect(&hub(), &RefreshHub::rolesChanged, this, follow);
    connect(&hub(), &RefreshHub::goalsChanged, this, follow);
}

// Placed here because destroying the unique_ptr values of m_pages needs PagedList as a complete
// type.
Frmrw::~Frmrw() = default;

void Frmrw::buildControls()
{
    // Filter panel.
    Frame1 = placed(new QGroupBox(QStringLiteral("筛选任务（只对待整理任务进行筛选）"), this), "Frame1", 60,
                    30, 4080, 3570);
    label(QStringLiteral("任务名称："), Frame1, 120, 330);
    Text1 = placed(new QLineEdit(Frame1), "Text1", 1200, 330, 2730, 330);
    label(QStringLiteral("行动主题："), Frame1, 120, 750);
    Combo1 = placed(new QComboBox(Frame1), "Combo1", 1200, 750, 2730, 330);
    label(QStringLiteral("目    标："), Frame1, 120, 1170);
    Combo2 = placed(new QComboBox(Frame1), "Combo2", 1200, 1170, 2730, 330);
    label(QStringLiteral("任务类别："), Frame1, 120, 1590);
    Combo3 = placed(new QComboBox(Frame1), "Combo3", 1200, 1590, 2730, 330);
    Label5 = named(label(QStringLiteral("筛选范围："), Frame1, 120, 2040), "Label5");
    Label5->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so eventFilter() turns the mouse release on it into opening
    // the help page.
    Label5->installEventFilter(this);
    auto check = [this](const char* name, const QString& text, int x, int y) {
        return placed(new QCheckBox(text, Frame1), name, x, y, 1320, 330);
    };
    Check1 = check("Check1", QStringLiteral("待整理任务"), 120, 2370);
    Check2 = check("Check2", QStringLiteral("日程表任务"), 1440, 2370);
    Check3 = check("Check3", QStringLiteral("委托任务"), 2760, 2370);
    Check4 = check("Check4", QStringLiteral("参考任务"), 120, 2730);
    Check5 = check("Check5", QStringLiteral("回顾任务"), 1440, 2730);
    Check6 = check("Check6", QStringLiteral("待办任务"), 2760, 2730);
    Check7 = check("Check7", QStringLiteral("全选"), 120, 3090);
    Command6 = placed(new QPushButton(QStringLiteral("筛选"), Frame1), "Command6", 2760, 3075, 1170, 390);

    // Task settings.
    Frame3 = placed(new QGroupBox(QStringLiteral("任务设置 "), this), "Frame3", 60, 3660, 4080, 870);
    Command5 =
        placed(new QPushButton(QStringLiteral("任务类别设置"), Frame3), "Command5", 120, 330, 1800, 390);

    // Note-service account.
    Frame4 = placed(new QGroupBox(QStringLiteral("和有道云笔记同步"), this), "Frame4", 60, 4590, 4080, 1620);
    label(QStringLiteral("用户名："), Frame4, 120, 330, 900);
    Text2 = placed(new QLineEdit(Frame4), "Text2", 1050, 330, 2880, 330);
    label(QStringLiteral("密  码："), Frame4, 120, 750, 900);
    Text3 = placed(new QLineEdit(Frame4), "Text3", 1050, 750, 2880, 330);
    auto* stars = new StarPasswordStyle;
    // QWidget::setStyle() does not take ownership; as a child of Text3 the style is deleted
    // together with the box.
    stars->setParent(Text3);
    Text3->setStyle(stars);
    Text3->setEchoMode(QLineEdit::Password);
    Check8 = placed(new QCheckBox(QStringLiteral("保存密码"), Frame4), "Check8", 1050, 1170, 1800, 330);

    // Lists.
    Frame2 = placed(new QGroupBox(QStringLiteral("任务管理转换"), this), "Frame2", 4200, 30, 6165, 6195);
    Command1 = placed(new QPushButton(QStringLiteral("新增"), Frame2), "Command1", 120, 300, 1080, 390);
    Command2 = placed(new QPushButton(QStringLiteral("编辑"), Frame2), "Command2", 1290, 300, 1080, 390);
    Command3 = placed(new QPushButton(QStringLiteral("删除"), Frame2), "Command3", 2460, 300, 1080, 390);
    SSTab1 = placed(new QTabWidget(Frame2), "SSTab1", 90, 780, 5985, 5325);

    ListView2 = makeList("ListView2", {QStringLiteral("任务名称"), QStringLiteral("对应事务")}, {4000, 1440});
    ListView3 = makeList("ListView3", {QStringLiteral("任务名称"), QStringLiteral("安排日程")}, {4000, 1440});
    ListView4 = makeList("ListView4", {QStringLiteral("任务名称"), QStringLiteral("被委托人")}, {4000, 1440});
    ListView5 = makeList("ListView5", {QStringLiteral("任务名称"), QStringLiteral("对应事务")}, {4000, 1440});
    ListView6 = makeList("ListView6", {QStringLiteral("任务名称"), QStringLiteral("最后日期")}, {4000, 1440});
    ListView7 = makeList("ListView7",
                         {QStringLiteral("任务标题"), QStringLiteral("任务类型"), QStringLiteral("对应主题")},
                         {3440, 1440, 1440});
    ListView1 = makeList(
        "ListView1", {QStringLiteral("任务名称"), QStringLiteral("循环周期"), QStringLiteral("循环设定值")},
        {3000, 1440, 1440});

    // Either extra widget may be null. The list gets stretch 1 and so takes all height the others
    // leave, and the layout makes each widget a child of the page.
    auto page = [](QWidget* top, QTreeWidget* list, QWidget* bottom) {
        auto* w = new QWidget;
        auto* box = new QVBoxLayout(w);
        box->setContentsMargins(4, 4, 4, 4);
        if (top)
            box->addWidget(top);
        box->addWidget(list, 1);
        if (bottom)
            box->addWidget(bottom);
        return w;
    };
    Label6 = named(new QLabel(QStringLiteral("在任务上点鼠标右键，会显示任务管理菜单")), "Label6");
    // Tabs are added in the order of the Tab values: ListView2 becomes index 0 and ListView1,
    // added last, index 6.
    SSTab1->addTab(page(nullptr, ListView2, Label6), QStringLiteral("待整理"));
    SSTab1->addTab(page(nullptr, ListView3, nullptr), QStringLiteral("日程表"));
    SSTab1->addTab(page(nullptr, ListView4, nullptr), QStringLiteral("委托"));
    SSTab1->addTab(page(nullptr, ListView5, nullptr), QStringLiteral("待办"));
    SSTab1->addTab(page(nullptr, ListView6, nullptr), QStringLiteral("参考"));

    auto* range = new QWidget;
    auto* row = new QHBoxLayout(range);
    row->setContentsMargins(0, 0, 0, 0);
    DTPicker1 = named(new QDateEdit, "DTPicker1");
    DTPicker2 = named(new QDateEdit, "DTPicker2");
    for (QDateEdit* picker : {DTPicker1, DTPicker2})
        Ui::setUpDateBox(picker);
    Command4 = named(new QPushButton(QStringLiteral("刷新")), "Command4");
    row->addWidget(new QLabel(QStringLiteral("回顾期间：")));
    row->addWidget(DTPicker1);
    row->addWidget(new QLabel(QStringLiteral("到")));
    row->addWidget(DTPicker2);
    row->addWidget(Command4);
    row->addStretch(1);
    SSTab1->addTab(page(range, ListView7, nullptr), QStringLiteral("回顾"));
    SSTab1->addTab(page(nullptr, ListView1, nullptr), QStringLiteral("循环"));

    // Mouse events of an item view arrive at its viewport, so the filter goes there and not on the
    // tree. ListView1 is left out because it has no task menu.
    for (QTreeWidget* list : {ListView2, ListView3, ListView4, ListView5, ListView6, ListView7})
        list->viewport()->installEventFilter(this);
    for (QTreeWidget* list : {ListView1, ListView2, ListView3, ListView4, ListView5, ListView6, ListView7}) {
        // The handler takes the selected row of the current tab, so a double click and the edit
        // button share one path.
        connect(list, &QTreeWidget::itemDoubleClicked, this, [this] { editClicked(); });
        m_pages[list] = std::make_unique<PagedList>(list);
    }

    // activated() fires for picks by the user and not for setCurrentIndex(), so filling Combo1
    // from code does not clear the goal box.
    connect(Combo1, qOverload<int>(&QComboBox::activated), this, [this] { roleChosen(); });
    connect(SSTab1, &QTabWidget::currentChanged, this, &Frmrw::tabChosen);
    connect(Check7, &QCheckBox::toggled, this, [this] { tickAllChanged(); });
    connect(Check8, &QCheckBox::toggled, this, [this] { noteAccountTickChanged(); });
    connect(Command1, &QPushButton::clicked, this, [this] { addClicked(); });
    connect(Command2, &QPushButton::clicked, this, [this] { editClicked(); });
    connect(Command3, &QPushButton::clicked, this, [this] { deleteClicked(); });
    connect(Command4, &QPushButton::clicked, this, [this] { refreshReview(); });
    connect(Command5, &QPushButton::clicked, this, [this] { categoriesClicked(); });
    connect(Command6, &QPushButton::clicked, this, [this] { SearchRW(); });
}

// The actions are kept in members because openTaskMenu() shows, hides and enables them one by one
// for the list that was clicked.
void Frmrw::buildMenu()
{
    zhenglicaidan = named(new QMenu(QStringLiteral("待整理菜单"), this), "zhenglicaidan");
    auto entry = [this](const char* name, const QString& caption, void (Frmrw::*rule)()) {
        QAction* action = named(zhenglicaidan->addAction(caption), name);
        connect(action, &QAction::triggered, this, rule);
        return action;
    };
    daizhengli = entry("daizhengli", QStringLiteral("转待整理"), &Frmrw::toInboxChosen);
    mashang = entry("mashang", QStringLiteral("立刻执行"), &Frmrw::doNowChosen);
    richeng = entry("richeng", QStringLiteral("转日程表.."), &Frmrw::scheduleChosen);
    weipai = entry("weipai", QStringLiteral("委托他人.."), &Frmrw::delegateChosen);
    dengdai = entry("dengdai", QStringLiteral("转待办"), &Frmrw::toTodoChosen);
    ZCankao = entry("ZCankao", QStringLiteral("转参考"), &Frmrw::referenceChosen);
    shanchu = entry("shanchu", QStringLiteral("删除任务"), &Frmrw::deleteChosen);
    cha1 = named(zhenglicaidan->addSeparator(), "cha1");
    xiangdao = entry("xiangdao", QStringLiteral("使用GTD向导..."), &Frmrw::wizardChosen);
    cha2 = named(zhenglicaidan->addSeparator(), "cha2");
    AllDaizhengli = entry("AllDaizhengli", QStringLiteral("全部转待整理"), &Frmrw::allToInboxChosen);
}

// ---- Load -------------------------------------------------------------------------------------------

void Frmrw::load()
{
    // Loading sets values the user would set; the rules run below, in order, where they should.
    const QSignalBlocker b1(Combo1), b2(Combo2), b3(Combo3), b4(SSTab1), b5(Check7), b6(Check8);
    Check1->setChecked(true);
    guarded(
        [this] {
            Combo1->clear();
            // Index 0 is the entry for no choice, with id 0 as its data. panelFilter() relies on
            // that position when it tests for an index above 0.
            Combo1->addItem(QStringLiteral("未选择"), qint64(0));
            for (const Role& role : PlanStore::roles())
                Combo1->addItem(role.name, role.id);
        },
        this);
    Combo1->setCurrentIndex(0);
    // Called by hand, since setting the index does not emit activated(); it gives Combo2 its first
    // entry.
    roleChosen();
    fillCategories();
    // The review starts with the past week: opened on the 15th, it runs from the 8th to the 15th.
    DTPicker1->setDate(Clock::today().addDays(-7));
    DTPicker2->setDate(Clock::today());
    // Only the inbox and the review list are read here. The other lists are read when their tab is
    // chosen, which keeps the start short.
    WaitRw(0);
    BackMission(DTPicker1->date(), DTPicker2->date(), 0);
    LoadNoteAccount();
}

void Frmrw::fillCategories()
{
    // A category the user picked stays, marked when it is gone meanwhile.
    QStringList entries{QStringLiteral("未选择")};
    // The box is touched only after a good read, so a database failure leaves the old choices in
    // place.
    if (guarded([&] { entries << TaskListStore::categories(); }, this))
        Ui::refillChoices(Combo3, entries);
}

void Frmrw::followFilters()
{
    // Each box keeps the user's pick, found again by its id; one gone stays shown, marked.
    QList<Ui::IdChoice> roles{{QStringLiteral("未选择"), 0}};
    QList<Ui::IdChoice> goals{{QStringLiteral("未选择"), 0}};
    // Both lists are gathered outside the boxes. When the roles cannot be read, neither box
    // changes; when only the goals fail, Combo1 is new and Combo2 stays as it was.
    if (!guarded(
            [&] {
                for (const Role& role : PlanStore::roles())
                    roles.append({role.name, role.id});
            },
            this))
        return;
    Ui::refillIdChoices(Combo1, roles, true);
    // Read after Combo1 is refilled, because the goals belong to the role it now shows. With no
    // role chosen, or one that is gone, the goal box is offered only the entry for no choice.
    const qint64 role = Combo1->currentData().toLongLong();
    if (role > 0 && !Ui::showsGone(Combo1) &&
        !guarded(
            [&] {
                for (const Goal& goal : PlanStore::unfinishedGoalsOfRole(role))
                    goals.append({goal.title, goal.id});
            },
            this))
        return;
    Ui::refillIdChoices(Combo2, goals, true);
}

// Goals of the former role make no sense under the new one, so Combo2 is emptied first and stays
// with its first entry alone when the read fails. load() calls this too, before any user choice.
void Frmrw::roleChosen()
{
    Ui::releaseChoice(Combo1); // a role gone leaves the box once another is chosen
    const qint64 role = Combo1->currentData().toLongLong();
    const QSignalBlocker block(Combo2);
    Combo2->clear();
    Combo2->addItem(QStringLiteral("未选择"), qint64(0));
    guarded(
        [&] {
            for (const Goal& goal : PlanStore::unfinishedGoalsOfRole(role))
                Combo2->addItem(goal.title, goal.id);
        },
        this);
    Combo2->setCurrentIndex(0);
}

// ---- Fillers ---------------------------------------------------------------------------------------

TaskFilter Frmrw::panelFilter() const
{
    // A box standing on index 0 leaves its field at the default, so only what the user picked
    // narrows the rows. The category goes through choiceText() because the box may show a marked
    // text for one that is gone.
    TaskFilter f;
    f.title = Text1->text();
    if (Combo1->currentIndex() > 0)
        f.role = Combo1->currentData().toLongLong();
    if (Combo2->currentIndex() > 0)
        f.goal = Combo2->currentData().toLongLong();
    if (Combo3->currentIndex() > 0)
        f.category = Ui::choiceText(Combo3);
    return f;
}

namespace {

// Marks a row of a closed task: its moves keep it closed, where one of an open task is refused once
// the task was closed meanwhile.
constexpr int kClosedRole = Qt::UserRole + 1;

// Only closed rows get the kClosedRole mark. Reading a missing mark gives false, so callers take a
// row without one for an open task.
QTreeWidgetItem* makeItem(const TaskListRow& row, QTreeWidget* list, bool statusWords)
{
    QStringList cells{row.title, row.second};
    // The lists made with two headers have no place for a third cell; the ones made with three,
    // ListView7 and ListView1, do.
    if (list->columnCount() > 3)
        cells << row.third;
    QTreeWidgetItem* item = ReportRows::add(list, row.id, cells, Ui::quadrantIcon(row.quadrant));
    if (!row.open)
        item->setData(0, kClosedRole, true);
    if (statusWords)
        StatusToWords(item, 3, list->columnCount());
    return item;
}
} // namespace

void Frmrw::addRow(QTreeWidget* list, const TaskListRow& row)
{
    makeItem(row, list, list == ListView7);
}

// at() throws for a list without an entry, null included, so callers must pass one of the seven
// lists made in buildControls().
PagedList& Frmrw::pagesOf(QTreeWidget* list) const
{
    return *m_pages.at(list);
}

// Any filter other than 0 takes a snapshot of the panel. The snapshot and the dates live in the
// lambda by value, so later pages and refillKeeping() narrow the list as it was narrowed here,
// whatever the panel says by then.
void Frmrw::fill(QTreeWidget* list, int kind, qint16 filter, const QDate& from, const QDate& to)
{
    const std::optional<TaskFilter> narrowed = filter != 0 ? std::optional(panelFilter()) : std::nullopt;
    pagesOf(list).fill(
        [kind, narrowed, from, to](const PageKey& after, int limit) {
            return TaskListStore::rows(TaskListKind(kind), narrowed, from, to, limit, after);
        },
        [this, list](const TaskListRow& row) { addRow(list, row); });
}

void Frmrw::refillKeeping(QTreeWidget* list)
{
    // Another window changed tasks: the list is read again narrowed as it was, keeping the user's view.
    pagesOf(list).refill();
}

// Filter 0 reads the whole list and 1 narrows it by the panel; the fillers below follow the same
// rule.
void Frmrw::WaitRw(qint16 filter)
{
    fill(ListView2, int(TaskListKind::Inbox), filter);
}
void Frmrw::CalRw(qint16 filter)
{
    fill(ListView3, int(TaskListKind::Schedule), filter);
}
void Frmrw::WaitRunRw(qint16 filter)
{
    fill(ListView5, int(TaskListKind::Todo), filter);
}
void Frmrw::TrustRw(qint16 filter)
{
    fill(ListView4, int(TaskListKind::Delegated), filter);
}
void Frmrw::cankao(qint16 filter)
{
    fill(ListView6, int(TaskListKind::Reference), filter);
}
// Takes no filter: the recurring list is always shown whole.
void Frmrw::FillXunhuanRW()
{
    fill(ListView1, int(TaskListKind::Recurring), 0);
}

// The one filler that passes a date range on; the others leave fill() with its default dates.
void Frmrw::BackMission(const QDate& from, const QDate& to, qint16 filter)
{
    fill(ListView7, int(TaskListKind::Review), filter, from, to);
}

// Refills the lists whose box is ticked and leaves the rest with the rows they hold. The recurring
// list has no box and is read again each time, unfiltered.
void Frmrw::SearchRW()
{
    if (Check1->isChecked())
        WaitRw(1);
    if (Check2->isChecked())
        CalRw(1);
    if (Check3->isChecked())
        TrustRw(1);
    if (Check6->isChecked())
        WaitRunRw(1);
    if (Check4->isChecked())
        cankao(1);
    if (Check5->isChecked())
        BackMission(DTPicker1->date(), DTPicker2->date(), 1);
    FillXunhuanRW();
}

// Passes 0 throughout, so choosing a tab shows its whole list again after a search. ReviewTab
// still keeps to the dates of its two pickers.
void Frmrw::tabChosen(int tab)
{
    switch (tab) {
    case InboxTab:
        WaitRw(0);
        break;
    case ScheduleTab:
        CalRw(0);
        break;
    case DelegatedTab:
        TrustRw(0);
        break;
    case TodoTab:
        WaitRunRw(0);
        break;
    case ReferenceTab:
        cankao(0);
        break;
    case ReviewTab:
        refreshReview();
        break;
    case RecurringTab:
        FillXunhuanRW();
        break;
    default:
        break;
    }
}

// The pickers are read at this moment only; changing a date does nothing until the button is
// pressed or the tab is chosen.
void Frmrw::refreshReview()
{
    BackMission(DTPicker1->date(), DTPicker2->date(), 0);
}

// Works in one direction: Check7 sets the six boxes, but unticking one of them leaves Check7 as it
// is.
void Frmrw::tickAllChanged()
{
    const bool on = Check7->isChecked();
    for (QCheckBox* box : {Check1, Check2, Check3, Check4, Check5, Check6})
        box->setChecked(on);
}

void Frmrw::openHelp()
{
    openSitePage(QStringLiteral("/shuoming/7.asp"));
}

// ---- Account panel -----------------------------------------------------------------------------------

void Frmrw::LoadNoteAccount()
{
    // A failed read leaves the account as constructed, and the panel is filled from that instead
    // of keeping older text.
    NoteAccount account;
    guarded([&] { account = TaskListStore::readNoteAccount(); }, this);
    // Showing the stored account writes nothing back.
    const QSignalBlocker block(Check8);
    Text2->setText(account.name);
    Text3->setText(account.password);
    // The tick stands for a stored password: an account with a name alone comes back unticked.
    Check8->setChecked(!account.password.isEmpty());
}

// Ticking checks the fields and stores the account; unticking removes the stored password. When a
// tick cannot be honoured, the box is unticked at the end, which enters this method again through
// toggled() and runs the removal branch once.
void Frmrw::noteAccountTickChanged()
{
    if (!Check8->isChecked()) {
        // Starts as Ok so that a database failure, already shown by guarded(), does not bring up a
        // second message.
        SecretStore::Status status = SecretStore::Ok;
        guarded([&] { status = TaskListStore::forgetNotePassword(); }, this);
        if (status == SecretStore::Failed)
            msgInfo(QStringLiteral("保存的密码没有能删除：%1").arg(SecretStore::instance().error()), this);
        return;
    }
    const QString name = vbTrim(Text2->text());
    const QString password = vbTrim(Text3->text());
    QString refusal;
    // The first reason that fits is the one shown: with both fields empty the user is asked for
    // the name, and only a name and a password together get as far as the test for "@".
    if (name.isEmpty())
        refusal = QStringLiteral("请输入有道云笔记帐户名！");
    else if (password.isEmpty())
        refusal = QStringLiteral("请输入有道云笔记密码！");
    else if (!Text2->text().contains(QLatin1Char('@')))
        refusal = QStringLiteral("有道云笔记帐户，应该是个EMAIL格式的帐户！");
    if (!refusal.isEmpty()) {
        msgInfo(refusal, this);
    } else {
        SecretStore::Status status = SecretStore::Failed;
        // A database failure has been shown by guarded(); then nothing was kept.
        if (guarded([&] { status = TaskListStore::keepNoteAccount(name, password); }, this)) {
            // Ok is the one result that leaves the box ticked. The other two say that the name was
            // kept and the password was not, then fall through to the untick.
            if (status == SecretStore::Ok)
                return;
            if (status == SecretStore::Unavailable)
                msgInfo(QStringLiteral("本机没有可用的密码保管服务，密码没有保存，帐户名已保存！"), this);
            else
                msgInfo(
                    QStringLiteral("密码没有能保存，帐户名已保存：%1").arg(SecretStore::instance().error()),
                    this);
        }
    }
    Check8->setChecked(false); // runs the untick as well
}

// ---- Buttons -----------------------------------------------------------------------------------------

QTreeWidget* Frmrw::tabList(int tab) const
{
    // Must match the order of the addTab() calls. An index outside the enum, such as the -1 of a
    // tab widget without a current page, gives null.
    switch (tab) {
    case InboxTab:
        return ListView2;
    case ScheduleTab:
        return ListView3;
    case DelegatedTab:
        return ListView4;
    case TodoTab:
        return ListView5;
    case ReferenceTab:
        return ListView6;
    case ReviewTab:
        return ListView7;
    case RecurringTab:
        return ListView1;
    default:
        return nullptr;
    }
}

// Gives null on the recurring tab although tabList() knows its list, so a caller has to allow for
// null here.
QTreeWidget* Frmrw::CurrentTaskList() const
{
    const int tab = SSTab1->currentIndex();
    return tab == RecurringTab ? nullptr : tabList(tab);
}

// Looks twice: first among the rows already loaded, then, if more are waiting, among all of them
// after showAll(). A task on a page not yet loaded is missed by the first pass and found by the
// second. Null comes back for a null list, an id of 0, a failed load or a task that is not listed.
QTreeWidgetItem* Frmrw::itemOf(QTreeWidget* list, qint64 id)
{
    if (!list || id == 0)
        return nullptr;
    for (bool all : {false, true}) {
        if (all) {
            if (!pagesOf(list).more() || !pagesOf(list).showAll())
                return nullptr;
        }
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            if (ReportRows::id(list->topLevelItem(i)) == id)
                return list->topLevelItem(i);
        }
    }
    return nullptr;
}

// The message appears only for an empty list. With rows present but none selected nothing is said,
// and the callers stop quietly when ReportRows::id() gives 0.
QTreeWidgetItem* Frmrw::selectedRow(const QString& emptyMessage)
{
    QTreeWidget* list = tabList(SSTab1->currentIndex());
    if (list->topLevelItemCount() == 0) {
        msgInfo(emptyMessage, this);
        return nullptr;
    }
    return ReportRows::selected(list);
}

void Frmrw::addClicked()
{
    bringUp(Windows::get<dlogaddrw>());
}

void Frmrw::editClicked()
{
    const qint64 id = ReportRows::id(selectedRow(QStringLiteral("没有可供编辑的任务！")));
    if (id == 0)
        return;
    Routes::editTask(id, this);
}

// The row goes only after the write has succeeded, and the announcement follows last, so other
// windows read the database in its new state.
void Frmrw::deleteClicked()
{
    QTreeWidgetItem* item = selectedRow(QStringLiteral("没有可供删除的任务！"));
    const qint64 id = ReportRows::id(item);
    if (id == 0)
        return;
    // Tells the store how the user saw the task, so an open row whose task was closed meanwhile
    // can be refused.
    const bool shownOpen = !item->data(0, kClosedRole).toBool();
    Occurrence found = Occurrence::Open;
    // guarded() has to be tested first: after a failed write `found` still holds its starting
    // value Open, which moved() would take for success.
    if (!guarded([&] { found = TaskStore::deleteShownTask(id, shownOpen); }, this) ||
        !moved(found, item->treeWidget()))
        return;
    ReportRows::remove(item, ReportRows::NothingHighlighted);
    announceTaskChange();
}

void Frmrw::categoriesClicked()
{
    bringUp(Windows::get<DlogRwlb>());
}

// ---- Pop-up menu -------------------------------------------------------------------------------------

bool Frmrw::eventFilter(QObject* watched, QEvent* event)
{
    // Label5 acts on release and the lists on press. A handled event returns true and goes no
    // further.
    if (watched == Label5 && event->type() == QEvent::MouseButtonRelease) {
        openHelp();
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        auto* press = static_cast<QMouseEvent*>(event);
        for (QTreeWidget* list : {ListView2, ListView3, ListView4, ListView5, ListView6, ListView7}) {
            if (watched != list->viewport() || press->button() != Qt::RightButton)
                continue;
            // The press position is in viewport coordinates, as itemAt() expects, while the menu
            // needs screen coordinates. A right press beside the rows opens nothing and is handled
            // as usual. popup() returns at once, so the chosen action runs later and depends on
            // the stored m_menu members.
            if (openTaskMenu(list, press->position().toPoint())) {
                zhenglicaidan->popup(press->globalPosition().toPoint());
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Undoes the hiding done for the list clicked before. Entries missing here are never hidden.
void Frmrw::ResetTaskMenu()
{
    for (QAction* entry : {daizhengli, mashang, richeng, weipai, dengdai, ZCankao})
        entry->setVisible(true);
}

// Makes the clicked row current and records list, task and open state for the action to come. The
// entry that would lead back into the same list is hidden: ListView4 loses weipai, and ListView3
// loses both mashang and richeng, as both of them end in that list.
bool Frmrw::openTaskMenu(QTreeWidget* list, const QPoint& pos)
{
    QTreeWidgetItem* item = list->itemAt(pos);
    if (!item || list == ListView1)
        return false;
    ReportRows::makeCurrent(list, item);
    m_menuList = list;
    m_menuTask = ReportRows::id(item);
    m_menuTaskOpen = !item->data(0, kClosedRole).toBool();
    ResetTaskMenu();
    if (list == ListView2)
        daizhengli->setVisible(false);
    else if (list == ListView3) {
        mashang->setVisible(false);
        richeng->setVisible(false);
    } else if (list == ListView4)
        weipai->setVisible(false);
    else if (list == ListView5)
        dengdai->setVisible(false);
    else if (list == ListView6)
        ZCankao->setVisible(false);
    else if (list == ListView7)
        daizhengli->setVisible(false); // a closed task would not show in the inbox
    // Set to either state at each opening, so ResetTaskMenu() need not restore it.
    // allToInboxChosen() checks the same list again.
    AllDaizhengli->setEnabled(list != ListView7);
    return true;
}

// Null until the menu has been opened on a row with a task id, which lets each action stop with
// one test.
QTreeWidget* Frmrw::menuList() const
{
    return m_menuTask != 0 ? m_menuList : nullptr;
}

// The popup does not block, so the list may have been refilled and emptied by the time an entry is
// chosen. Without a list this gives false and says nothing; menuList() then stops the action.
bool Frmrw::menuListEmpty(const QString& message)
{
    if (!m_menuList || m_menuList->topLevelItemCount() != 0)
        return false;
    msgInfo(message, this);
    return true;
}

// Shared path of the moves that need no further input. Write first, then the rows, then the
// announcement; a target equal to the source is left alone. The store functions passed in must all
// have this plain signature.
void Frmrw::moveMenuTask(QTreeWidget* target, Occurrence (*write)(qint64 id, bool shownOpen))
{
    QTreeWidget* list = menuList();
    if (!list || list == target)
        return;
    const qint64 id = m_menuTask;
    Occurrence found = Occurrence::Open;
    if (!guarded([&] { found = write(id, m_menuTaskOpen); }, this) || !moved(found, list))
        return;
    moveTaskRow(id, list, target);
    announceTaskChange();
}

// True lets the caller go on to change rows. Otherwise the message is shown and the list read
// again, so the caller must not touch rows it looked up before. The list must be one of those in
// m_pages.
bool Frmrw::moved(Occurrence found, QTreeWidget* list)
{
    if (found == Occurrence::Open)
        return true;
    // Nothing was written: the list shows the task as it is now.
    msgInfo(TaskFound::text(found), this);
    refillKeeping(list);
    return false;
}

// `source` is the address of a member and not a list, because the signals are connected once per
// dialog while the dialog can be opened again from another list. Opened from ListView2 and then,
// still alive, from ListView5, its slot reads *source at the end and takes the row out of
// ListView5.
template <typename Dialog, typename Moved>
void Frmrw::openMoveDialog(QTreeWidget* target, QTreeWidget** source, Moved moved)
{
    if (menuListEmpty(QStringLiteral("没有等待处理的任务！")))
        return;
    QTreeWidget* list = menuList();
    if (!list || list == target)
        return;
    bool fresh = false;
    Dialog* dialog = Windows::get<Dialog>(&fresh);
    *source = list;
    if (fresh) {
        // Owned by the window that opens it, as the other dialogs: it stays in front of it.
        dialog->setParent(window(), dialog->windowFlags());
        // The signal may carry more than the id, as delegated() does with the name; Qt drops
        // arguments the slot does not take.
        connect(dialog, moved, this, [this, source, target](qint64 id) { moveTaskRow(id, *source, target); });
        // Refused: the list shows the task as it is now, as after a refused move of the menu itself.
        connect(dialog, &TaskMoveDialog::refused, this, [this, source] {
            if (*source)
                refillKeeping(*source);
        });
    }
    bringUp(dialog);
    // Runs at each opening, so a dialog that was already open switches to the task just clicked.
    dialog->FillBase(m_menuTask, m_menuTaskOpen);
}

// The row is read anew for the target instead of being copied, as its further columns differ by
// list: a day in ListView3, a person in ListView4. The source may be null when the row has already
// left. A failed read still removes the row from the source, since the move itself has been
// written.
void Frmrw::moveTaskRow(qint64 id, QTreeWidget* source, QTreeWidget* target)
{
    std::optional<TaskListRow> row;
    TaskListKind kind = TaskListKind::Inbox;
    // Finds the kind by position: ListView4 is tab 2, so its kind is TaskListKind(2). This holds
    // only while both enums keep the same order.
    for (int tab = InboxTab; tab <= RecurringTab; ++tab) {
        if (tabList(tab) == target)
            kind = TaskListKind(tab);
    }
    // (The target may have been read again with the row already in it.)
    if (target && !ReportRows::rowOf(target, id)) {
        guarded([&] { row = TaskListStore::row(kind, id); }, this);
        if (row)
            addRow(target, *row);
    }
    // itemOf() loads the remaining pages when the row is not among those shown, and gives null
    // when it finds none.
    ReportRows::remove(itemOf(source, id), ReportRows::NextRowHighlighted);
}

// Goes its own way instead of using moveMenuTask(): the inbox is read again as a whole and
// unfiltered, so no single row is added. The inbox and the review list are turned away here even
// though their menu hides the entry.
void Frmrw::toInboxChosen()
{
    QTreeWidget* list = menuList();
    if (!list || list == ListView2 || list == ListView7)
        return;
    const qint64 id = m_menuTask;
    Occurrence found = Occurrence::Open;
    if (!guarded([&] { found = TaskStore::toInbox(id, m_menuTaskOpen); }, this) || !moved(found, list))
        return;
    WaitRw(0);
    ReportRows::remove(itemOf(list, id), ReportRows::NextRowHighlighted);
    announceTaskChange();
}

// Ends in the schedule list, the same target as scheduleChosen(), but without a dialog.
void Frmrw::doNowChosen()
{
    if (menuListEmpty(QStringLiteral("没有可处理的任务！")))
        return;
    moveMenuTask(ListView3, &TaskStore::doNow);
}

// The schedule and delegate dialogs have separate source members, so both can be open at once for
// rows of different lists.
void Frmrw::scheduleChosen()
{
    openMoveDialog<DlogRicheng>(ListView3, &m_scheduleSource, &DlogRicheng::scheduled);
}

void Frmrw::delegateChosen()
{
    openMoveDialog<Dlogweituo>(ListView4, &m_delegateSource, &Dlogweituo::delegated);
}

void Frmrw::toTodoChosen()
{
    moveMenuTask(ListView5, &TaskStore::toTodo);
}

void Frmrw::referenceChosen()
{
    moveMenuTask(ListView6, &TaskStore::toReference);
}

// Acts on the task under the menu, where deleteClicked() takes the selected row. The row is looked
// up by id after the write instead of holding an item pointer from the time the menu opened, which
// a refill could have deleted.
void Frmrw::deleteChosen()
{
    if (menuListEmpty(QStringLiteral("没有可删除的任务！")))
        return;
    QTreeWidget* list = menuList();
    if (!list)
        return;
    const qint64 id = m_menuTask;
    Occurrence found = Occurrence::Open;
    if (!guarded([&] { found = TaskStore::deleteShownTask(id, m_menuTaskOpen); }, this) ||
        !moved(found, list))
        return;
    ReportRows::remove(itemOf(list, id), ReportRows::NothingHighlighted);
    announceTaskChange();
}

// As with the move dialogs, the signals are connected once per wizard and read m_wizardSource when
// they arrive, so a wizard opened again from another list removes the row from the right one.
void Frmrw::wizardChosen()
{
    QTreeWidget* list = menuList();
    if (!list)
        return;
    bool fresh = false;
    FrmGTD* wizard = Windows::get<FrmGTD>(&fresh);
    m_wizardSource = list;
    if (fresh) {
        // A filed task moves as the menu's own moves move it: out of its list, onto the end of the
        // list it was filed to, with both lists narrowed as they were.
        connect(wizard, &FrmGTD::taskRemoved, this, [this](qint64 id) {
            // Kept for bucketChanged, which names only the bucket. This relies on the wizard
            // sending taskRemoved first.
            m_wizardTask = id;
            ReportRows::remove(itemOf(m_wizardSource, id), ReportRows::NextRowHighlighted);
        });
        connect(wizard, &FrmGTD::bucketChanged, this, [this](int bucket) {
            const std::map<int, QTreeWidget*> lists{{TaskCodes::Reference, ListView6},
                                                    {TaskCodes::Schedule, ListView3},
                                                    {TaskCodes::Delegated, ListView4},
                                                    {TaskCodes::Todo, ListView5}};
            const auto target = lists.find(bucket);
            // The source is null because the row left its list on taskRemoved. The target may have
            // been refilled in between by tasksChanged, in which case moveTaskRow() adds no second
            // row.
            if (target != lists.end())
                moveTaskRow(m_wizardTask, nullptr, target->second);
        });
    }
    // Set for a new and a reused wizard alike, before it comes to the front, so its buttons act on
    // the task just clicked.
    wizard->setTaskId(m_menuTask, m_menuTaskOpen);
    bringUp(wizard);
}

void Frmrw::allToInboxChosen()
{
    QTreeWidget* list = menuList();
    // Every task of the inbox is there already; the review list holds closed tasks, which this
    // would reopen by the thousand without a word.
    if (!list || list == ListView2 || list == ListView7)
        return;
    // Moving only the rows read before a failure would leave the rest behind without a word.
    if (!pagesOf(list).showAll())
        return;
    // Two parallel lists: entry i of both describes the same row, so they must be filled in the
    // same loop.
    QList<qint64> ids;
    QList<bool> shownOpen;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        ids << ReportRows::id(list->topLevelItem(i));
        shownOpen << !list->topLevelItem(i)->data(0, kClosedRole).toBool();
    }
    // Counts the tasks the store did not move. With 5 rows and 2 left over, the list is read again
    // and the message names 2; with none left over it is simply emptied.
    int left = 0;
    if (!guarded([&] { left = TaskStore::allToInbox(ids, shownOpen); }, this))
        return;
    if (left == 0)
        list->clear();
    else
        refillKeeping(list); // the tasks left show as they are now
    // Done after the write so the moved tasks are in it, and before the announcement, which this
    // window ignores.
    WaitRw(0);
    announceTaskChange();
    if (left > 0)
        msgInfo(QStringLiteral("有%1个任务在显示之后已经完成、放弃或删除，没有转入待整理！").arg(left), this);
}

// To be called after the write and after this window's own rows are right. The flag works because
// the listener runs inside the emit, as a direct connection does within one thread; with a queued
// one it would be false again by the time the slot ran.
void Frmrw::announceTaskChange()
{
    // Other windows and today's reminders follow; this window has moved its rows by hand.
    m_announcing = true;
    emit hub().tasksChanged();
    m_announcing = false;
}
