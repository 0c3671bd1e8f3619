/*
 * Runs the home page: a calendar, a growth panel and five day tabs, four of them with task lists
 * filled page by page from HomeStore. The calendar's selected day decides the schedule and the day
 * log, the closed list reads the current day, and the to-do list uses its filter boxes. Task
 * changes go through onTask, which applies the change and then announces it with m_announcing set,
 * so this page ignores its own signal; changes made elsewhere arrive through followTasks. Unsaved
 * log text is kept in appState with its day, so it outlives this widget.
 */
#include "today/Frmmain.h"

#include "goals/PlanStore.h"
#include "knowledge/NoteStore.h"
#include "platform/Guarded.h"
#include "platform/Seams.h"
#include "taskedit/Dlogmodrw.h"
#include "taskedit/dlogaddrw.h"
#include "tasks/DlogRwlb.h"
#include "tasks/TaskFound.h"
#include "tasks/TaskStore.h"
#include "today/DlgPhotoDrm.h"
#include "today/DlogGeYan.h"
#include "today/ExportStore.h"
#include "today/Frmts2.h"
#include "today/GrowthStore.h"
#include "today/GuideContentStore.h"
#include "today/HomeStore.h"
#include "today/PictureStore.h"
#include "today/TeamWindows.h"
#include "today/TodayIcons.h"
#include "today/UserControl1.h"
#include "ui/AppState.h"
#include "ui/Controls.h"
#include "ui/DlgFile.h"
#include "ui/Helpers.h"
#include "ui/PagedList.h"
#include "ui/RefreshHub.h"
#include "ui/ReportRows.h"
#include "ui/Routes.h"
#include "ui/WhenShown.h"
#include "ui/Windows.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTextEdit>
#include <QTreeWidget>
#include <algorithm>

using namespace TaskCodes;

namespace {

// Tops of controls on a tab page are measured from the tab control's top; the pages start below a
// tab bar that is lower here, so controls moved up by the bar's height stay at least this far down.
constexpr int kTab1Bar = 520; // tab height of the day tabs
// Subtracted from the tops given for the growth panel's controls, as their pages begin below the
// tab bar.
constexpr int kTab2Bar = 330; // tab height of the growth panel
constexpr int kPageMargin = 45;
constexpr int kShownStatusRole = Qt::UserRole + 1; // a closed task's status as the row shows it

QPushButton* button(const QString& caption, QWidget* parent, const char* name, int left, int top, int width,
                    int height)
{
    return Ui::placed(new QPushButton(caption, parent), name, left, top, width, height);
}

QTreeWidget* makeList(QWidget* parent, const char* name, const QStringList& headers, const QList<int>& widths)
{
    QTreeWidget* list = Ui::makeReportList(Ui::named(new QTreeWidget(parent), name), headers, widths);
    list->setIconSize(QSize(17, 17));
    QFont song(QStringLiteral("宋体"));
    song.setPointSizeF(9.75);
    list->setFont(song);
    Ui::stretchColumn(list, 1); // the title gives way, so no list scrolls sideways
    return list;
}

// An invalid time stands for a task without a reminder and gives a fixed text; half past eight
// gives "08:30:00".
QString reminderText(const QTime& t)
{
    return t.isValid() ? t.toString(QStringLiteral("HH:mm:ss")) : QStringLiteral("无须提醒");
}

QString deadlineText(const QDate& d)
{
    return d.isValid() ? displayDate(d) : QStringLiteral("未定日期");
}

} // namespace

// Hands out a reference to one shared function, so the way the path is asked for can be replaced
// at run time. The default shows DlgFile modally and returns its file name.
std::function<QString(QWidget*)>& Frmmain::askExportPath()
{
    static std::function<QString(QWidget*)> ask = [](QWidget* parent) {
        DlgFile dialog(parent);
        dialog.FileExt = QStringLiteral(".txt");
        dialog.exec();
        return dialog.Filename();
    };
    return ask;
}

Frmmain::Frmmain(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Frmmain"));
    setWindowFlag(Qt::FramelessWindowHint);
    setFixedSize(twips(10425), twips(6285)); // the main frame's page area
    buildControls();
    buildMenus();
    connectControls();
    // The page loads after its controls are connected but before the hub is. Signals emitted while
    // loading therefore do not come back here through the hub, whereas control signals do and have
    // to be blocked where they matter.
    load();

    // Announcements made by this page are skipped, because the handlers that cause them have
    // already updated the lists concerned.
    connect(&hub(), &RefreshHub::tasksChanged, this, [this] {
        if (!m_announcing)
            Ui::whenShown(this, "tasks", [this] { followTasks(); });
    });
    connect(&hub(), &RefreshHub::homePictureChanged, this, &Frmmain::LoadDramPic);
    // The 待办任务 filters list roles, goals and categories as stored, keeping what the user chose.
    connect(&hub(), &RefreshHub::rolesChanged, this, [this] { guarded([this] { followFilters(); }, this); });
    connect(&hub(), &RefreshHub::goalsChanged, this, [this] { guarded([this] { followFilters(); }, this); });
    connect(&hub(), &RefreshHub::categoriesChanged, this,
            [this] { guarded([this] { followFilters(); }, this); });
    connect(&hub(), &RefreshHub::notesChanged, this, [this] {
        Ui::whenShown(RichTextBox1, "daylog", [this] { guarded([this] { followDayLog(); }, this); });
    });
}

// Defined here, where PagedList.h is included, because the unique_ptr members need the complete
// type in order to delete it.
Frmmain::~Frmmain() = default;

// Any list other than the first three falls through to the closed tasks' pages. The challenge list
// ListView2 and a null pointer have no pages of their own and must not be passed.
PagedList& Frmmain::pagesOf(QTreeWidget* list) const
{
    if (list == ListView1)
        return *m_schedulePages;
    if (list == ListView4)
        return *m_todoPages;
    if (list == ListView6)
        return *m_delegatedPages;
    return *m_closedPages;
}

// ---- Building --------------------------------------------------------------------------------------

void Frmmain::buildControls()
{
    MonthView1 = new UserControl1(this);
    MonthView1->setObjectName(QStringLiteral("MonthView1"));
    Ui::place(MonthView1, 60, 30, 4065, 3135);
    // buildDayTabs installs the event filter on ListView2 as well, so the growth panel that
    // creates that list has to be built before it.
    buildGrowthPanel();

    Command1 = button(QStringLiteral("增加任务"), this, "Command1", 4290, 120, 900, 330);
    Command4 = button(QStringLiteral("修改任务"), this, "Command4", 5250, 120, 900, 330);
    Command2 = button(QStringLiteral("删除任务"), this, "Command2", 6210, 120, 900, 330);
    Command3 = button(QStringLiteral("今日管理"), this, "Command3", 7200, 120, 945, 315);
    // Five tabs in one row, whatever the day the date-named captions show.
    SSTab1 = Ui::placed(Ui::makeTabBox(this, 5, kTab1Bar), "SSTab1", 4320, 570, 6060, 5610);
    buildDayTabs();
    Command15 = button(QStringLiteral("团队协同"), this, "Command15", 4890, 5970, 945, 315);
    Command16 = button(QStringLiteral("下载任务"), this, "Command16", 6060, 5970, 945, 315);
    // The two team buttons are hidden but still created and connected, so code that refers to them
    // keeps working.
    Command15->hide();
    Command16->hide();
}

void Frmmain::buildGrowthPanel()
{
    SSTab2 = Ui::placed(new QTabWidget(this), "SSTab2", 30, 3180, 4200, 3000);
    auto page = [this](const QString& caption) {
        auto* w = new QWidget;
        SSTab2->addTab(w, caption);
        return w;
    };
    // Turns a top measured from the tab control into one on the page, not letting it go above the
    // page: 390 becomes 60, and 330 becomes 0.
    auto y = [](int top) { return std::max(0, top - kTab2Bar); };
    QWidget* motto = page(QStringLiteral("每日格言"));
    QFont song(QStringLiteral("宋体"));
    song.setPointSize(9);
    Label1 = Ui::placed(new QLabel(QStringLiteral("挑战自己梦想,成长训练计划还有"), motto), "Label1", 90,
                        y(390), 2850, 285);
    Label1->setFont(song);
    Label2 = Ui::placed(new QLabel(QStringLiteral("365"), motto), "Label2", 2940, y(330), 570, 345);
    QFont big(QStringLiteral("宋体"));
    big.setPointSizeF(14.25);
    Label2->setFont(big);
    Label2->setStyleSheet(QStringLiteral("color: rgb(255,0,0);"));
    Label3 = Ui::placed(new QLabel(QStringLiteral("天"), motto), "Label3", 3510, y(390), 240, 195);
    Label3->setFont(song);
    Image1 = Ui::placed(new QLabel(motto), "Image1", 90, y(660), 1500, 1890);
    // The picture is stretched to the label's fixed size, whatever its own dimensions.
    Image1->setScaledContents(true);
    Image1->setCursor(Qt::PointingHandCursor);
    Image1->installEventFilter(this);
    RichTextBox3 = Ui::placed(new QTextEdit(motto), "RichTextBox3", 1650, y(630), 2445, 2235);
    RichTextBox3->setAcceptRichText(false);
    RichTextBox3->setReadOnly(true);
    Command7 = button(QStringLiteral("开始成长计划"), motto, "Command7", 90, y(2610), 1500, 285);

    QWidget* challenges = page(QStringLiteral("挑战任务"));
    ListView2 = Ui::makeReportList(
        Ui::placed(new QTreeWidget(challenges), "ListView2", 90, y(405), 4020, 2115), {QString()}, {3801});
    ListView2->setHeaderHidden(true);
    ListView2->setIconSize(QSize(16, 16));
    Ui::stretchColumn(ListView2, 1); // no sideways scrolling for the room the vertical bar takes
    Command13 = button(QStringLiteral("重新自测"), challenges, "Command13", 120, y(2550), 1050, 285);
    Command10 = button(QStringLiteral("编辑"), challenges, "Command10", 1260, y(2550), 975, 285);

    QWidget* mission = page(QStringLiteral("使命宣言"));
    RichTextBox4 = Ui::placed(new QTextEdit(mission), "RichTextBox4", 45, y(405), 4065, 2430);
    RichTextBox4->setAcceptRichText(false);
    RichTextBox4->setReadOnly(true); // the mission is edited in its own dialog; nothing here saves it
}

void Frmmain::buildDayTabs()
{
    auto page = [this](const QString& caption) {
        auto* w = new QWidget;
        SSTab1->addTab(w, caption);
        return w;
    };
    // The same conversion with a lower limit. 405 would give -115 and is raised to 45, while 5160
    // becomes 4640.
    auto y = [](int top) { return std::max(kPageMargin, top - kTab1Bar); };

    QWidget* tab0 = page(QStringLiteral("今日日程表"));
    Frame2 = Ui::placed(
        new QGroupBox(QStringLiteral("今日日程安排任务(有@符号表示该任务已在团队协同平台上)"), tab0),
        "Frame2", 90, y(405), 5880, 4965);
    ListView1 =
        makeList(Frame2, "ListView1", {QStringLiteral("任务名称"), QStringLiteral("时间提醒")}, {3440, 1440});
    Ui::place(ListView1, 90, 330, 5700, 3450); // below the group's caption
    Check1 = Ui::placed(new QCheckBox(QStringLiteral("显示所有日期的日程表任务"), Frame2), "Check1", 90, 3840,
                        2865, 255);
    Label4 = Ui::placed(new QLabel(QStringLiteral("提示：在任务上单击鼠标右键显示任务管理菜单"), Frame2),
                        "Label4", 90, 4200, 5085, 285);
    Label4->setStyleSheet(QStringLiteral("color: rgb(255,0,0);"));
    Command9 = button(QStringLiteral("将列表中任务导出为TXT文件"), Frame2, "Command9", 90, 4500, 2895, 375);
    Command6 = button(QStringLiteral("时间管理自测"), Frame2, "Command6", 3060, 4500, 1470, 375);

    QWidget* tab1 = page(QStringLiteral("待办任务"));
    Combo2 = Ui::placed(new QComboBox(tab1), "Combo2", 135, y(405), 1500, 300);
    Combo3 = Ui::placed(new QComboBox(tab1), "Combo3", 1665, y(405), 1455, 300);
    Combo1 = Ui::placed(new QComboBox(tab1), "Combo1", 3150, y(405), 1140, 300);
    Command12 = button(QStringLiteral("过滤"), tab1, "Command12", 4560, y(405), 780, 330);
    ListView4 = makeList(tab1, "ListView4",
                         {QStringLiteral("任务名称"), QStringLiteral("事项类别"), QStringLiteral("截止日期")},
                         {3440, 1440, 1300});
    // The filter row sits higher here than under a taller tab bar: the list starts below its buttons.
    Ui::place(ListView4, 90, y(405) + 345, 5835, 4010);
    Command11 =
        button(QStringLiteral("将列表中任务导出为txt文件"), tab1, "Command11", 90, y(5010), 2760, 330);
    Command17 = button(QStringLiteral("事务类别管理"), tab1, "Command17", 2940, y(5010), 1665, 315);

    QWidget* tab2 = page(QStringLiteral("委托任务"));
    ListView6 = makeList(tab2, "ListView6",
                         {QStringLiteral("任务标题"), QStringLiteral("被委托人"), QStringLiteral("截止日期")},
                         {3440, 1440, 1300});
    Ui::place(ListView6, 90, y(495), 5880, 4740);

    QWidget* tab3 = page(QStringLiteral("本日回顾"));
    ListView5 = makeList(tab3, "ListView5",
                         {QStringLiteral("任务名称"), QStringLiteral("完成时间"), QStringLiteral("花费时间")},
                         {2440, 1601, 1600});
    // With the button at 4640 and the list starting at 45, the height is 4640 - 45 - 60 = 4535.
    // The list ends at 4580, 60 above the button.
    Ui::place(ListView5, 90, y(495), 5880, y(5160) - y(495) - 60); // ends above its button
    Ui::fitColumn(ListView5, 3, SpentTimeText(0));
    Command8 = button(QStringLiteral("往日回顾"), tab3, "Command8", 120, y(5160), 1335, 345);

    QWidget* tab4 = page(QStringLiteral("今日日志"));
    // Ends a little above the buttons below it, so their tops stay clear of its border.
    RichTextBox1 = Ui::placed(new QTextEdit(tab4), "RichTextBox1", 90, y(450), 5850, y(5085) - y(450) - 60);
    // Showing a stored log must not count as typing. Without the blocker, textChanged would reach
    // keepUnsavedLog and record the loaded text as unsaved.
    m_log.add({RichTextBox1}, &Note::content, [this](const Note& n) {
        const QSignalBlocker quiet(RichTextBox1);
        RichTextBox1->setPlainText(n.content);
    });
    RichTextBox1->setAcceptRichText(false);
    RichTextBox1->setFont(QFont(QStringLiteral("宋体")));
    Command5 = button(QStringLiteral("保存"), tab4, "Command5", 180, y(5085), 960, 285);
    Command14 = button(QStringLiteral("使用日志向导"), tab4, "Command14", 1305, y(5085), 1590, 285);

    // Mouse presses in an item view are delivered to its viewport, not to the view itself, so that
    // is where the filter has to sit.
    for (QTreeWidget* list : {ListView1, ListView4, ListView5, ListView6, ListView2})
        list->viewport()->installEventFilter(this);
    m_schedulePages = std::make_unique<PagedList>(ListView1);
    m_todoPages = std::make_unique<PagedList>(ListView4);
    m_delegatedPages = std::make_unique<PagedList>(ListView6);
    m_closedPages = std::make_unique<PagedList>(ListView5);
}

void Frmmain::buildMenus()
{
    auto item = [](QMenu* menu, const char* name, const QString& caption) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(QLatin1String(name));
        return a;
    };
    auto separator = [](QMenu* menu, const char* name) {
        menu->addSeparator()->setObjectName(QLatin1String(name));
    };

    zhuangtai = new QMenu(QStringLiteral("完成情况"), this);
    zhuangtai->setObjectName(QStringLiteral("zhuangtai"));
    connect(item(zhuangtai, "zuomian", QStringLiteral("桌面显示")), &QAction::triggered, this,
            [this] { zuomian(); });
    connect(item(zhuangtai, "wancheng", QStringLiteral("任务完成")), &QAction::triggered, this,
            [this] { wancheng(); });
    connect(item(zhuangtai, "fangqi", QStringLiteral("任务放弃")), &QAction::triggered, this,
            [this] { fangqi(); });
    separator(zhuangtai, "fenge");
    QMenu* xianxian = zhuangtai->addMenu(QStringLiteral("象限转换"));
    xianxian->setObjectName(QStringLiteral("xianxian"));
    const char* quadrants[] = {"diyi", "Dier", "Disan", "Disi"};
    const QString quadrantCaptions[] = {QStringLiteral("第一象限"), QStringLiteral("第二象限"),
                                        QStringLiteral("第三象限"), QStringLiteral("第四象限")};
    // The loop index is captured by value, and one is added because quadrants count from 1 to 4.
    for (int q = 0; q < 4; ++q)
        connect(item(xianxian, quadrants[q], quadrantCaptions[q]), &QAction::triggered, this,
                [this, q] { setQuadrant(q + 1); });
    separator(zhuangtai, "fenge2");
    QMenu* keys = zhuangtai->addMenu(QStringLiteral("今日要事"));
    keys->setObjectName(QStringLiteral("YaoshiMenu"));
    // This is the action that stands for the submenu in its parent menu. Disabling it in
    // prepareMenu makes the whole submenu unavailable.
    Yaoshi = keys->menuAction();
    Yaoshi->setObjectName(QStringLiteral("Yaoshi"));
    const char* keyNames[] = {"SOne", "STwo", "SThree"};
    const QString keyCaptions[] = {QStringLiteral("第一要事"), QStringLiteral("第二要事"),
                                   QStringLiteral("第三要事")};
    for (int k = 0; k < 3; ++k)
        connect(item(keys, keyNames[k], keyCaptions[k]), &QAction::triggered, this,
                [this, k] { setKeyTask(k + 1); });
    separator(zhuangtai, "fenge3");
    ZhuanRenwu = item(zhuangtai, "ZhuanRenwu", QStringLiteral("转待办任务"));
    connect(ZhuanRenwu, &QAction::triggered, this, [this] { ZhuanRenwu_Click(); });
    separator(zhuangtai, "fenge4");
    item(zhuangtai, "ToNet", QStringLiteral("添加到协同平台")); // the team platform does not exist

    huigu = new QMenu(QStringLiteral("本日回顾"), this);
    huigu->setObjectName(QStringLiteral("huigu"));
    connect(item(huigu, "richengbiao", QStringLiteral("转日程表")), &QAction::triggered, this,
            [this] { richengbiao(); });
    connect(item(huigu, "daiban", QStringLiteral("转待办事项")), &QAction::triggered, this,
            [this] { daiban(); });

    chengzhangtiaozhan = new QMenu(QStringLiteral("成长挑战"), this);
    chengzhangtiaozhan->setObjectName(QStringLiteral("chengzhangtiaozhan"));
    connect(item(chengzhangtiaozhan, "TiaoZhanEnd", QStringLiteral("完成挑战")), &QAction::triggered, this,
            [this] { setChallengeDone(true); });
    connect(item(chengzhangtiaozhan, "TiaoZhanChange", QStringLiteral("转未完成")), &QAction::triggered, this,
            [this] { setChallengeDone(false); });
}

void Frmmain::connectControls()
{
    // The pages were added before this connection, so the currentChanged emitted for the first
    // page does not trigger a fill during building.
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int tab) { SSTab1_Click(tab); });
    connect(Check1, &QCheckBox::clicked, this, [this] { guarded([this] { TodayMission(); }, this); });
    // currentIndexChanged also fires when code changes the box, so FillRoles blocks it while
    // refilling. Check1 above uses clicked, which setting the box from code does not emit.
    connect(Combo2, &QComboBox::currentIndexChanged, this, [this] { Combo2_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [] { Routes::showJournal(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    // The text is recorded at each change, not when the box is left, so it is already in appState
    // if this page is destroyed.
    connect(RichTextBox1, &QTextEdit::textChanged, this, [this] { keepUnsavedLog(); });
    connect(Command6, &QPushButton::clicked, this, [] { Routes::showSelfTestReview(); });
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
    connect(Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });
    connect(Command9, &QPushButton::clicked, this, [this] { Command9_Click(); });
    connect(Command10, &QPushButton::clicked, this, [] { Windows::bringUp(Windows::get<DlogGeYan>()); });
    connect(Command11, &QPushButton::clicked, this, [this] { Command11_Click(); });
    // Picking another role, goal or category does not refill the list by itself; the new filter
    // takes effect with this button or when the tab is chosen again.
    connect(Command12, &QPushButton::clicked, this, [this] { guarded([this] { GetWaitMission(); }, this); });
    connect(Command13, &QPushButton::clicked, this, [this] { Command13_Click(); });
    connect(Command14, &QPushButton::clicked, this, [] { Routes::showLogWizard(); });
    connect(Command15, &QPushButton::clicked, this, [] { Windows::bringUp(Windows::get<FrmTeam>()); });
    connect(Command16, &QPushButton::clicked, this, [this] { Command16_Click(); });
    connect(Command17, &QPushButton::clicked, this, [] { Windows::bringUp(Windows::get<DlogRwlb>()); });
    connect(MonthView1, &UserControl1::DateClick, this, [this] { DateClick(); });
    connect(MonthView1, &UserControl1::MonthChange, this, [this] { MonthChange(); });
    for (QTreeWidget* list : {ListView1, ListView4, ListView5, ListView6})
        connect(list, &QTreeWidget::itemDoubleClicked, this, [this, list] { listDoubleClicked(list); });
    connect(ListView2, &QTreeWidget::itemDoubleClicked, this, [this] {
        const qint64 id = ReportRows::selectedId(ListView2);
        if (id != 0)
            Routes::showGuide(id);
    });
}

// ---- Load ------------------------------------------------------------------------------------------

void Frmmain::load()
{
    move(0, 0);
    // Setting the tab would otherwise be able to run SSTab1_Click and fill the schedule before the
    // past tasks have been moved.
    const QSignalBlocker blockTabs(SSTab1);
    SSTab1->setCurrentIndex(ScheduleTab);
    guarded(
        [this] {
            // The order matters: past and recurring tasks are rolled over before TodayMission
            // reads the schedule, so the list shows them where they ended up. A failure skips the
            // remaining steps of this block, but the picture and the calendar counts below still
            // load under their own guards.
            FillRoles();
            offerPastTasks();
            TaskStore::rollOverRecurring(Clock::today());
            TodayMission();
            FillTaskTypes();
            chengzhang();
        },
        this);
    LoadDramPic();
    guarded([this] { FillDateMission(); }, this);
}

void Frmmain::FillRoles()
{
    // Clearing and adding change the current index several times. With the signal blocked, the
    // goals are refilled once, by the explicit call at the end.
    const QSignalBlocker block(Combo2);
    Combo2->clear();
    Combo2->addItem(QStringLiteral("请选择角色"), 0);
    for (const Role& role : PlanStore::roles())
        Combo2->addItem(role.name, role.id);
    Combo2->setCurrentIndex(0);
    Combo2_Click();
}

void Frmmain::Combo2_Click()
{
    Ui::releaseChoice(Combo2); // a role gone leaves the box once another is chosen
    // The prompt row carries 0, and a box without a current row also yields 0. In both cases the
    // goal box is left with its prompt alone.
    const qint64 role = Combo2->currentData().toLongLong();
    const QSignalBlocker block(Combo3);
    Combo3->clear();
    Combo3->addItem(QStringLiteral("请选择目标"), 0);
    if (role > 0)
        guarded(
            [&] {
                for (const Goal& goal : PlanStore::openGoalsOfRole(role))
                    Combo3->addItem(goal.title, goal.id);
            },
            this);
    Combo3->setCurrentIndex(0);
}

void Frmmain::followFilters()
{
    // A filter box shows the user's choice: one gone meanwhile stays shown, marked, until another
    // is chosen; the list keeps the filter it was filled with.
    QList<Ui::IdChoice> roles{{QStringLiteral("请选择角色"), 0}};
    for (const Role& role : PlanStore::roles())
        roles.append({role.name, role.id});
    Ui::refillIdChoices(Combo2, roles, true);
    QList<Ui::IdChoice> goals{{QStringLiteral("请选择目标"), 0}};
    // Read after Combo2 has been refilled, because the goals offered depend on the role it shows
    // now. For a role that is gone no goals are read, and the goal box gets just its prompt.
    const qint64 role = Combo2->currentData().toLongLong();
    if (role > 0 && !Ui::showsGone(Combo2)) {
        for (const Goal& goal : PlanStore::openGoalsOfRole(role))
            goals.append({goal.title, goal.id});
    }
    Ui::refillIdChoices(Combo3, goals, true);
    Ui::refillChoices(Combo1, QStringList{QStringLiteral("全部任务")} + TaskStore::categoryNames(), true);
}

void Frmmain::offerPastTasks()
{
    // The question appears only when there are past open tasks, and nothing is moved unless the
    // user agrees.
    if (TaskStore::hasPastOpenTasks() &&
        msgYesNo(QStringLiteral("您以前有未完成日程表任务，是否放置到今天？"), this))
        TaskStore::rollOverPastTasks();
}

void Frmmain::FillTaskTypes()
{
    Combo1->clear();
    // This caption doubles as the value for no category filter. GetWaitMission compares the box
    // against the same text, so the literals here, there and in followFilters must stay equal.
    Combo1->addItem(QStringLiteral("全部任务"));
    Combo1->addItems(TaskStore::categoryNames());
    Combo1->setCurrentIndex(0);
}

// ---- Lists -----------------------------------------------------------------------------------------

void Frmmain::TodayMission()
{
    const QDate day = MonthView1->Value();
    const bool allDays = Check1->isChecked();
    // The day and the check box state are captured by value. Further pages and later refills
    // therefore continue with the conditions of this fill, even if the calendar or the box has
    // changed since; calling TodayMission again takes up the new ones.
    m_schedulePages->fill(
        [day, allDays](const PageKey& after, int limit) {
            return HomeStore::schedule(day, allDays, limit, after);
        },
        [this](const DayTaskRow& r) {
            QTreeWidgetItem* item = ReportRows::add(
                ListView1, r.id, {r.title, reminderText(r.intime), QString()}, TodayIcons::icon(r.quadrant));
            item->setIcon(2, TodayIcons::icon(HomeStore::keyIcon(r.myday)));
            // The icon number is also stored as data so that it can be read back. prepareMenu and
            // ZhuanRenwu_Click take a value of 7 or more as the sign of a key task.
            item->setData(2, Qt::UserRole, HomeStore::keyIcon(r.myday));
        });
}

void Frmmain::GetWaitMission()
{
    TodoFilter filter;
    if (Ui::choiceText(Combo1) != QStringLiteral("全部任务"))
        filter.category = Ui::choiceText(Combo1);
    filter.role = Combo2->currentData().toLongLong();
    filter.goal = Combo3->currentData().toLongLong();
    // The filter is copied into the reader. Later pages and m_todoPages->refill() use the filter
    // as it was at this call, not what the boxes show by then.
    m_todoPages->fill(
        [filter](const PageKey& after, int limit) { return HomeStore::todo(filter, limit, after); },
        [this](const DayTaskRow& r) {
            QTreeWidgetItem* item = ReportRows::add(
                ListView4, r.id, {r.title, r.rwtype, deadlineText(r.lastday)}, TodayIcons::icon(r.quadrant));
            item->setIcon(2, TodayIcons::icon(HomeStore::keyIcon(r.myday)));
            // A negative mode leaves the row uncoloured. The row just added is the last one, so
            // the item count is its number counted from 1: after the third row is added, 3 is
            // passed.
            const int mode = HomeStore::deadlineMode(r.lastday, Clock::today());
            if (mode >= 0)
                ColorListRow(ListView4, mode, ListView4->topLevelItemCount());
        });
}

void Frmmain::FillTrust()
{
    m_delegatedPages->fill([](const PageKey& after, int limit) { return HomeStore::delegated(limit, after); },
                           [this](const DayTaskRow& r) {
                               ReportRows::add(ListView6, r.id, {r.title, r.weipai, deadlineText(r.lastday)},
                                               TodayIcons::icon(r.quadrant));
                           });
}

void Frmmain::GetBankMission()
{
    // The day is read at each read: once the day has turned, a refill lists the new day's tasks.
    m_closedPages->fill(
        [](const PageKey& after, int limit) { return HomeStore::closedOn(Clock::today(), limit, after); },
        [this](const DayTaskRow& r) {
            // A stored time of zero is shown as not timed instead of as a duration of nothing.
            const QString spent = r.paytime == 0 ? QStringLiteral("未计时") : SpentTimeText(r.paytime);
            QTreeWidgetItem* item = ReportRows::add(ListView5, r.id, {r.title, displayDate(r.today), spent},
                                                    TodayIcons::icon(r.quadrant));
            item->setIcon(2, TodayIcons::icon(HomeStore::statusIcon(r.zhuangtai)));
            // The status the user sees is kept with the row. menuTaskShown reads it back, and
            // reopening hands it to the store along with the task's id.
            item->setData(0, kShownStatusRole, int(TaskStore::statusShown(r.zhuangtai)));
        });
}

void Frmmain::FillDateMission()
{
    // The cells are set to zero before the counts are read, so no numbers of the previously shown
    // month remain when there is no valid month or the read fails.
    for (int i = 0; i < UserControl1::CellCount; ++i)
        MonthView1->SetRwNum(i, QStringLiteral("0"));
    int year = 0;
    int month = 0;
    if (!MonthView1->shownMonth(&year, &month))
        return;
    const QMap<int, int> counts = HomeStore::monthCounts(year, month);
    for (int i = 0; i < UserControl1::CellCount; ++i) {
        // Cells without a day have an empty text and keep their zero. Counts are keyed by day of
        // the month, and a day missing from the map gives 0: with counts {5: 3}, the cell for 5
        // shows 3 and the one for 6 shows 0.
        const QString day = MonthView1->Ri(i);
        if (!day.isEmpty())
            MonthView1->SetRwNum(i, QString::number(counts.value(day.toInt())));
    }
}

int Frmmain::currentTab() const
{
    return SSTab1->currentIndex();
}

// Returns null for the day log tab, which has no task list. Callers test for this before using the
// list or asking pagesOf for its pages.
QTreeWidget* Frmmain::listOf(int tab) const
{
    switch (tab) {
    case ScheduleTab:
        return ListView1;
    case TodoTab:
        return ListView4;
    case DelegatedTab:
        return ListView6;
    case ClosedTab:
        return ListView5;
    default:
        return nullptr;
    }
}

qint64 Frmmain::selectedTask() const
{
    QTreeWidget* list = listOf(currentTab());
    return list ? ReportRows::selectedId(list) : 0;
}

void Frmmain::followTasks()
{
    // The list in view is read again as it was last filled, the user's row, or none, and scroll kept;
    // the other lists refill when their tab is chosen. The calendar's counts follow every change.
    const bool dayMoved = followDate();
    // When the day has moved and the schedule is in view, followDate has already refilled it, so
    // it is not read a second time.
    if (QTreeWidget* list = listOf(currentTab()); list && !(dayMoved && list == ListView1))
        guarded([&] { pagesOf(list).refill(); }, this);
    guarded([this] { FillDateMission(); }, this);
}

bool Frmmain::followDate()
{
    // Midnight passed and the calendar showed today by default: the schedule shows the new day, and
    // so does the day log unless it holds text typed for the old day, which stays under its date.
    const bool moved = MonthView1->followDate();
    if (moved && currentTab() == ScheduleTab)
        guarded([this] { ReportRows::refillKeepingView(ListView1, [this] { TodayMission(); }); }, this);
    // The log is reloaded unless the unsaved text belongs to the day the box shows. In that case
    // m_logDay stays on the old day too, so a later save still goes to the day the text was typed
    // for.
    const AppState& s = appState();
    if (moved && !(s.UnsavedLogDay.isValid() && s.UnsavedLogDay == m_logDay))
        guarded([this] { LoadDayLog(); }, this);
    // The captions name a day that is no longer today by its date.
    const QDate today = Clock::today();
    const QDate day = MonthView1->Value();
    // The schedule and the log can stand on different days. If the box holds unsaved text for the
    // 3rd and the calendar has moved on to the 4th, the first caption speaks of today and the last
    // one shows the date of the 3rd. Before any log has been loaded, the calendar's day is used.
    const QDate log = m_logDay.isValid() ? m_logDay : day;
    SSTab1->setTabText(ScheduleTab,
                       day == today ? QStringLiteral("今日任务") : displayDate(day) + QStringLiteral("任务"));
    SSTab1->setTabText(DayLogTab,
                       log == today ? QStringLiteral("今日日志") : displayDate(log) + QStringLiteral("日志"));
    return moved;
}

// A tab's content is read again whenever the tab is chosen. followTasks relies on this: it
// refreshes just the list in view and leaves the hidden ones until they are opened.
void Frmmain::SSTab1_Click(int tab)
{
    guarded(
        [&] {
            switch (tab) {
            case ScheduleTab:
                TodayMission();
                FillDateMission();
                break;
            case TodoTab:
                GetWaitMission();
                break;
            case DelegatedTab:
                FillTrust();
                break;
            case ClosedTab:
                GetBankMission();
                break;
            // LoadDayLog switches the box to the calendar's day and drops unsaved text belonging
            // to the day shown so far, so it must not run while such text waits under an earlier
            // date.
            case DayLogTab:
                // Text typed for a day the calendar left at midnight stays under that day's date.
                if (!(appState().UnsavedLogDay.isValid() && appState().UnsavedLogDay == m_logDay &&
                      m_logDay != MonthView1->Value()))
                    LoadDayLog();
                break;
            default:
                break;
            }
        },
        this);
}

// ---- Buttons -----------------------------------------------------------------------------------------

void Frmmain::Command1_Click()
{
    Windows::bringUp(Windows::get<dlogaddrw>());
}

void Frmmain::Command4_Click()
{
    // Indexed by tab number, so the texts must follow the order of the tabs. The null check on the
    // list returns before the day log tab could index past the end.
    static const QString empty[] = {
        QStringLiteral("没有可以修改的日程安排任务！"), QStringLiteral("没有可以修改的待定任务！"),
        QStringLiteral("没有可以修改的委托任务！"), QStringLiteral("没有可以修改的回顾任务！")};
    const int tab = currentTab();
    QTreeWidget* list = listOf(tab);
    if (!list) {
        msgInfo(QStringLiteral("您没有选择可供修改的任务！"), this);
        return;
    }
    if (list->topLevelItemCount() == 0) {
        msgInfo(empty[tab], this);
        return;
    }
    // With rows present but none highlighted the id is 0, and nothing opens.
    if (const qint64 id = selectedTask())
        Dlogmodrw::open(id, true);
}

void Frmmain::listDoubleClicked(QTreeWidget* list)
{
    // A double click on the schedule opens the task with false as the second argument. The other
    // lists go through Command4_Click, which passes true.
    if (list == ListView1) {
        if (const qint64 id = ReportRows::selectedId(ListView1))
            Dlogmodrw::open(id, false);
        return;
    }
    Command4_Click();
}

void Frmmain::Command2_Click()
{
    const int tab = currentTab();
    QTreeWidget* list = listOf(tab);
    if (!list) {
        msgInfo(QStringLiteral("您没有选择可删除的任务！"), this);
        return;
    }
    // Starts as Open so that refusedMove stays silent when no delete was attempted, for example
    // with an empty list or no highlighted row.
    Occurrence found = Occurrence::Open;
    // The closed tasks' list shows them closed: only the other lists show a task open.
    if (list->topLevelItemCount() > 0)
        onTask(selectedTask(), [&](qint64 id) {
            found = TaskStore::deleteShownTask(id, list != ListView5);
            // The row leaves the list only on the answer Open. Any other answer keeps it for the
            // moment, and refusedMove then tells the user and reads the lists again.
            if (found == Occurrence::Open)
                ReportRows::removeSelected(list, ReportRows::NothingHighlighted);
        });
    // Tasks of every list count on the calendar, so its day counts follow any delete.
    guarded([this] { FillDateMission(); }, this);
    refusedMove(found);
}

void Frmmain::Command8_Click()
{
    Routes::showDayReview(Clock::today());
}

void Frmmain::Command9_Click()
{
    if (ListView1->topLevelItemCount() == 0) {
        msgInfo(QStringLiteral("没有可导出的日程表任务！"), this);
        return;
    }
    // The function is tested first because calling an empty std::function throws. An empty path,
    // from either branch, ends the export without a message.
    const QString path = askExportPath() ? askExportPath()(this) : QString();
    if (!path.isEmpty())
        exportList(ListView1, path);
}

void Frmmain::Command11_Click()
{
    if (ListView4->topLevelItemCount() == 0) {
        msgInfo(QStringLiteral("没有可导出的日程表任务！"), this);
        return;
    }
    // The proposed name carries the chosen category; without a category filter it is
    // "待办任务-全部任务.txt".
    const QString proposed = QStringLiteral("待办任务-") + Ui::choiceText(Combo1) + QStringLiteral(".txt");
    // The lines are added to the end of the file chosen, so an existing file is no cause for a question.
    const QString path = FileDialogs::instance().saveFile(this, QStringLiteral("导出待办任务"), proposed,
                                                          QStringLiteral("文本文件 (*.txt);;所有文件 (*)"),
                                                          FileDialogs::Save::Append);
    if (!path.isEmpty())
        exportList(ListView4, path);
}

void Frmmain::exportList(QTreeWidget* list, const QString& path)
{
    // A file holding only the rows read before a failure is no export.
    if (!pagesOf(list).showAll())
        return;
    QStringList titles;
    // Titles are taken from the rows, from column 1, which is why the pages not yet shown are
    // loaded first. The file gets them in list order.
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        titles << list->topLevelItem(i)->text(1);
    QString error;
    if (!ExportStore::append(path, titles, &error)) {
        msgInfo(QStringLiteral("无法写入文件：") + path + QStringLiteral("\n") + error, this);
        return;
    }
    msgInfo(QStringLiteral("保存完毕！"), this);
}

void Frmmain::Command16_Click()
{
    if (appState().NetUserName.isEmpty()) {
        auto* login = new DlogNetLogin(this);
        login->exec();
        // The name is checked again after the dialog closes, because the dialog's return value is
        // not used. Without a name the download window is not opened.
        if (appState().NetUserName.isEmpty()) {
            msgInfo(QStringLiteral("该功能需要您先输入正确的网上平台帐号名和密码！"), this);
            return;
        }
    }
    Windows::bringUp(Windows::get<DlogNetDownRenwu>());
}

// ---- Task changes ------------------------------------------------------------------------------------

bool Frmmain::onTask(qint64 id, const std::function<void(qint64)>& change)
{
    // Runs one change on one task. The result is false when there is no task (id 0) or the change
    // failed, and then nothing is announced. True means just that the call ran: whether the store
    // accepted the change is known from what the caller's function recorded. The announcement
    // comes last, so listeners read the data as changed.
    if (id == 0)
        return false;
    if (!guarded([&] { change(id); }, this))
        return false;
    announce();
    return true;
}

void Frmmain::announce()
{
    // Today's reminders are rebuilt; this window has already done its own refills.
    m_announcing = true;
    // The slots connected directly run before emit returns, so the flag is still set when this
    // page's own handler looks at it.
    emit hub().tasksChanged();
    m_announcing = false;
}

QMenu* Frmmain::prepareMenu(QTreeWidget* list, QTreeWidgetItem* row)
{
    // The remembered task is dropped first, so a click on empty space does not leave the previous
    // menu's task behind.
    m_menu = {};
    if (!row)
        return nullptr;
    ReportRows::makeCurrent(list, row);
    // Challenge rows are not tasks and are not remembered here; setChallengeDone uses the
    // highlighted row instead.
    if (list != ListView2) {
        const Occurrence shown =
            list == ListView5 ? Occurrence(row->data(0, kShownStatusRole).toInt()) : Occurrence::Open;
        // The task is kept by id together with what its row showed, not by row pointer, because a
        // refill while the menu is open deletes the row items.
        m_menu = {list, ReportRows::id(row), shown,
                  list == ListView1 && row->data(2, Qt::UserRole).toInt() >= 7};
    }
    if (list == ListView5)
        return huigu;
    if (list == ListView2)
        return chengzhangtiaozhan;
    // The same menu serves the schedule, to-do and delegated lists, so both actions have to be
    // enabled or disabled at each opening. Delegated tasks can be neither key tasks nor moved from
    // here.
    const bool ownList = list != ListView6;
    Yaoshi->setEnabled(ownList);
    ZhuanRenwu->setEnabled(ownList);
    if (list == ListView1)
        ZhuanRenwu->setText(QStringLiteral("转待办任务"));
    else if (list == ListView4)
        ZhuanRenwu->setText(QStringLiteral("转今日任务"));
    return zhuangtai;
}

qint64 Frmmain::menuTask() const
{
    // The task the menu was opened on is preferred as long as its list is the one in view. If
    // another tab has come forward since, or no menu task is remembered, the highlighted row of
    // the current list counts.
    return m_menu.id != 0 && m_menu.list == listOf(currentTab()) ? m_menu.id : selectedTask();
}

Occurrence Frmmain::menuTaskShown() const
{
    // Without a remembered menu task the highlighted closed row decides, and with no such row the
    // task is treated as gone.
    if (m_menu.id != 0 && m_menu.list == ListView5)
        return m_menu.shown;
    const QTreeWidgetItem* row = ReportRows::selected(ListView5);
    return row ? Occurrence(row->data(0, kShownStatusRole).toInt()) : Occurrence::Gone;
}

void Frmmain::zuomian()
{
    const qint64 id = menuTask();
    // This setting is shared through appState, so it is written before the card opens.
    appState().TaskCardMode = 0;
    Frmts2::open(id);
}

void Frmmain::wancheng()
{
    closeSelected(Done);
}

void Frmmain::fangqi()
{
    closeSelected(GivenUp);
}

void Frmmain::closeSelected(int status)
{
    const int tab = currentTab();
    QTreeWidget* list = listOf(tab);
    // The closed tasks and day log tabs are left out, as there is no open task to close on them.
    if (tab > DelegatedTab)
        return;
    Closing closing;
    const bool ran = onTask(menuTask(), [&](qint64 id) {
        closing = TaskStore::closeTask(id, Status(status));
        // When the store did not close the task, the lists are left untouched here, and the code
        // after onTask handles the refusal.
        if (!closing.closed())
            return;
        if (status == Done)
            GetBankMission();
        // The row is looked up by id at this point, not held across the store call. The next row
        // is highlighted, so the user can go on from there.
        ReportRows::remove(ReportRows::rowOf(list, id), ReportRows::NextRowHighlighted);
        FillDateMission(); // a task closes on its day, whatever day the calendar shows
    });
    // Two cases end quietly: the change did not run, with no task chosen or a failure, or the task
    // was closed as asked. What remains is a refusal.
    if (!ran || closing.closed())
        return;
    // Closed or deleted meanwhile: nothing was written, and the list shows it no more.
    msgInfo(Frmts2::closedBefore(closing.found), this);
    followTasks();
}

void Frmmain::setQuadrant(int quadrant)
{
    QTreeWidget* list = listOf(currentTab());
    if (currentTab() > DelegatedTab)
        return;
    Occurrence found = Occurrence::Open;
    onTask(menuTask(), [&](qint64 id) {
        found = TaskStore::setQuadrant(id, Quadrant(quadrant));
        // Only the icon changes, so the row is updated in place without reading the list again. It
        // is skipped when the task is no longer in the list or the store refused.
        if (QTreeWidgetItem* row = ReportRows::rowOf(list, id); row && found == Occurrence::Open)
            row->setIcon(1, TodayIcons::icon(quadrant));
    });
    refusedMove(found);
}

void Frmmain::setKeyTask(int k)
{
    const int tab = currentTab();
    if (tab != ScheduleTab && tab != TodoTab)
        return;
    Occurrence found = Occurrence::Open;
    onTask(menuTask(), [&](qint64 id) {
        found = TaskStore::setKeyTask(id, k, tab == TodoTab);
        if (found != Occurrence::Open)
            return;
        // The schedule and the to-do list both show a key task icon, so both are read again,
        // whichever of them the menu was opened on.
        TodayMission();
        m_todoPages->refill(); // with the filter last run, whatever the boxes were picked to since
    });
    refusedMove(found);
}

// Shared ending for changes that the store may turn down. Open means the change was accepted or
// none was tried, so callers can pass the initial value of their variable straight through.
void Frmmain::refusedMove(Occurrence found)
{
    if (found == Occurrence::Open)
        return;
    // Closed or deleted meanwhile: nothing was written, and the lists show it as it is now.
    msgInfo(Frmts2::closedBefore(found), this);
    followTasks();
}

void Frmmain::ZhuanRenwu_Click()
{
    const int tab = currentTab();
    if (tab == ScheduleTab) {
        const QTreeWidgetItem* row = ReportRows::rowOf(ListView1, menuTask());
        // The row's own icon number is used while the row exists. If a refill has removed it, the
        // flag remembered when the menu opened takes its place. The threshold of 7 must match the
        // one in prepareMenu.
        const bool keyTask = row ? row->data(2, Qt::UserRole).toInt() >= 7 : m_menu.keyTask;
        if (menuTask() == 0)
            return;
        if (keyTask &&
            !msgYesNo(QStringLiteral(
                          "这个任务在今天最重要的三件事情里面，如果转到待办任务，则会从今天最重要的三件任务中"
                          "取消该任务，确定这么做吗？"),
                      this))
            return;
    } else if (tab != TodoTab) {
        return;
    }
    Occurrence found = Occurrence::Open;
    const bool ran = onTask(menuTask(), [&](qint64 id) {
        // The tab decides the direction: from the schedule the task goes to the to-do list, and
        // from the to-do list it goes to today.
        found = tab == ScheduleTab ? TaskStore::unscheduleToTodo(id) : TaskStore::scheduleToday(id);
        if (found != Occurrence::Open)
            return;
        // The task leaves one list and may appear in the other, and the calendar's counts can
        // shift too, so all three are refreshed.
        FillDateMission();
        TodayMission();
        m_todoPages->refill(); // with the filter last run
    });
    if (ran)
        refusedMove(found);
}

void Frmmain::richengbiao()
{
    if (ListView5->topLevelItemCount() == 0) {
        msgInfo(QStringLiteral("没有可以转移到日程表任务栏的任务！"), this);
        return;
    }
    // Passes the store call and the refill of the receiving list as pointers; reopenSelected does
    // the steps common to both directions.
    reopenSelected(&TaskStore::reopenToSchedule, &Frmmain::TodayMission);
}

void Frmmain::daiban()
{
    reopenSelected(&TaskStore::reopenToTodo, &Frmmain::GetWaitMission);
}

void Frmmain::reopenSelected(TaskStore::Reopening (*reopen)(qint64 id, Occurrence shown),
                             void (Frmmain::*refill)())
{
    // The status is taken before the change, as the row showed it to the user, so the store can
    // tell whether the task has changed since.
    const Occurrence shown = menuTaskShown();
    TaskStore::Reopening reopening{true, shown};
    const bool ran = onTask(menuTask(), [&](qint64 id) {
        reopening = reopen(id, shown);
        // On a refusal neither list is touched inside the change. On success the receiving list is
        // refilled first, then the row leaves the closed list.
        if (!reopening.reopened)
            return;
        (this->*refill)();
        ReportRows::remove(ReportRows::rowOf(ListView5, id), ReportRows::NextRowHighlighted);
    });
    // A refusal is reported only if the call ran; the lists are then read again to show where the
    // task really stands.
    if (!ran || reopening.reopened)
        return;
    // Reopened, closed otherwise or deleted meanwhile: nothing was written.
    msgInfo(TaskFound::reopenedText(reopening.found), this);
    followTasks();
}

// ---- Calendar ----------------------------------------------------------------------------------------

void Frmmain::DateClick()
{
    const QDate day = MonthView1->Value();
    const bool today = day == Clock::today();
    SSTab1->setTabText(ScheduleTab,
                       today ? QStringLiteral("今日任务") : displayDate(day) + QStringLiteral("任务"));
    SSTab1->setTabText(DayLogTab,
                       today ? QStringLiteral("今日日志") : displayDate(day) + QStringLiteral("日志"));
    // Both the schedule and the log move to the chosen day, whichever tab is in view, so that
    // m_logDay follows the calendar.
    guarded(
        [this] {
            TodayMission();
            LoadDayLog();
        },
        this);
}

void Frmmain::MonthChange()
{
    // Only the counts depend on the month shown. The schedule and the log belong to the selected
    // day and are left alone.
    guarded([this] { FillDateMission(); }, this);
}

// ---- Day log -----------------------------------------------------------------------------------------

void Frmmain::LoadDayLog()
{
    // The log is read before any state is changed, so a failed read leaves the box, its day and
    // the unsaved text as they were.
    const QDate day = MonthView1->Value();
    const std::optional<Note> log = NoteStore::dayLog(day);
    Command5->setText(log ? QStringLiteral("修改") : QStringLiteral("记录"));
    // Text put in the box for this day and not saved stays through every reload, also of a fresh home
    // page after a module switch: only another day, chosen while the box shows that text, replaces it.
    // It stays typed over the log as it was shown then, so its save writes over nothing saved since.
    AppState& s = appState();
    // Say text for the 3rd is unsaved. If the box shows the 3rd and the 4th is chosen, the text is
    // dropped. On a fresh page m_logDay is not yet valid, so the condition fails and the text
    // waits until the 3rd is shown again.
    if (s.UnsavedLogDay.isValid() && s.UnsavedLogDay != day && m_logDay == s.UnsavedLogDay)
        s.UnsavedLogDay = QDate();
    m_logDay = day;
    if (s.UnsavedLogDay == day) {
        // The note as it was shown when the typing happened is put in first, so m_log compares
        // against that older text. The unsaved text is then laid over it without signals and
        // counts as typed.
        Note shown;
        shown.id = s.UnsavedLogShownId;
        shown.content = s.UnsavedLogShown;
        const QString unsaved = s.UnsavedLog;
        showDayLog(shown, Ui::Follow::All);
        {
            const QSignalBlocker quiet(RichTextBox1);
            RichTextBox1->setPlainText(unsaved);
        }
        // A log saved elsewhere since it was shown is taken in as a refill would: the kept text stays,
        // and its save is refused even when it reads the shown text again.
        if (log)
            showDayLog(*log, Ui::Follow::Untouched);
        return;
    }
    // A day without a log is shown as an empty note with id 0, which Command5_Click recognises as
    // nothing stored.
    showDayLog(log.value_or(Note()), Ui::Follow::All);
}

void Frmmain::followDayLog()
{
    // Until a log has been loaded there is no day to follow. From then on the day of the box
    // counts, not the calendar's.
    if (!m_logDay.isValid())
        return;
    // A box left alone shows the log as stored now; typed, it keeps the typing, and its save is
    // refused as changed since shown, even typed back to the text it showed.
    const std::optional<Note> log = NoteStore::dayLog(m_logDay);
    // If the log was deleted elsewhere, an untouched box is emptied, while typed text stays.
    if (log)
        showDayLog(*log, Ui::Follow::Untouched);
    else if (!m_log.changed())
        showDayLog(Note(), Ui::Follow::All);
    Command5->setText(log ? QStringLiteral("修改") : QStringLiteral("记录"));
}

void Frmmain::showDayLog(const Note& stored, Ui::Follow which)
{
    m_log.show(stored, which);
}

// Along with the text it stores the id and content that the box had shown. LoadDayLog needs them
// on a new page to restore what the typing is compared with. An invalid UnsavedLogDay means that
// nothing is unsaved.
void Frmmain::keepUnsavedLog()
{
    AppState& s = appState();
    s.UnsavedLogDay = m_logDay;
    s.UnsavedLog = RichTextBox1->toPlainText();
    s.UnsavedLogShownId = m_log.shown().id;
    s.UnsavedLogShown = m_log.shown().content;
}

void Frmmain::Command5_Click()
{
    const QString text = RichTextBox1->toPlainText();
    // Trimming serves only to detect an empty log; the text is stored as typed, with its spaces
    // and line breaks.
    if (vbTrim(text).isEmpty()) {
        msgInfo(QStringLiteral("请输入当天日志"), this);
        return;
    }
    // The save goes to the day the box was loaded for, which after midnight can differ from the
    // calendar's day.
    const QDate day = m_logDay;
    Note typed;
    typed.content = text;
    const Note shown = m_log.shown();
    // With no stored note shown there is nothing to compare against, so the whole typed note is
    // sent. Otherwise just the differences from the shown note go to the store.
    const Ui::Edits<Note> sent = shown.id == 0 ? Ui::Edits<Note>{typed} : m_log.edits(typed);
    DayLogSave answer = DayLogSave::Gone;
    std::optional<Note> stored;
    if (!guarded(
            [&] {
                answer = NoteStore::saveDayLog(day, shown, sent.record);
                // Read back in the same guarded call, so the caption and the box below reflect
                // what is stored now, including a log saved or deleted by another window.
                stored = NoteStore::dayLog(day);
            },
            this))
        return;
    Command5->setText(stored ? QStringLiteral("修改") : QStringLiteral("记录"));
    switch (answer) {
    case DayLogSave::Added:
        // The unsaved mark is cleared before the stored note is shown, so a later load of this day
        // does not bring the old text back.
        appState().UnsavedLogDay = QDate();
        showDayLog(stored.value_or(Note()), Ui::Follow::All);
        msgInfo(QStringLiteral("添加日志成功！"), this);
        break;
    case DayLogSave::Done:
    case DayLogSave::ChangedSinceShown:
        // Saved, or refused (also when typed back over a log saved elsewhere meanwhile): the box shows
        // the log as stored now, what was typed going to the clipboard, so nothing of the day's text
        // is left unsaved.
        appState().UnsavedLogDay = QDate();
        if (m_log.answer(sent,
                         answer == DayLogSave::Done ? RecordEdits::Result::Done
                                                    : RecordEdits::Result::ChangedSinceShown,
                         stored.value_or(Note()), QStringLiteral("日志"), this)) {
            msgInfo(QStringLiteral("修改日志成功！"), this);
            break;
        }
        showDayLog(stored.value_or(Note()), Ui::Follow::All);
        break;
    case DayLogSave::Gone: {
        // Deleted elsewhere: the text stays in the box, to be recorded as the day's log anew.
        showDayLog(Note(), Ui::Follow::All);
        const QSignalBlocker quiet(RichTextBox1);
        RichTextBox1->setPlainText(text);
        keepUnsavedLog();
        msgInfo(Ui::goneText(QStringLiteral("日志")), this);
        break;
    }
    }
}

bool Frmmain::setDayLogText(const QString& text)
{
    // On a hidden page nothing is taken over, and false tells the caller so.
    if (!isVisible())
        return false;
    // The text is for the day the calendar shows: that day's log is read first (the caption says
    // whether it has one), so that showing the tab later keeps the text instead of loading over it.
    if (m_logDay != MonthView1->Value())
        guarded([this] { LoadDayLog(); }, this);
    // Signals are blocked while the text is set, so the unsaved state is recorded by the explicit
    // call that follows.
    const QSignalBlocker quiet(RichTextBox1);
    RichTextBox1->setPlainText(text);
    keepUnsavedLog();
    return true;
}

// ---- Growth plan -------------------------------------------------------------------------------------

void Frmmain::chengzhang()
{
    // The mission text does not depend on the growth plan and is set before the plan is looked at.
    RichTextBox4->setPlainText(GrowthStore::missionText());
    const GrowthPlan plan = GrowthStore::plan();
    if (!plan.started) {
        RichTextBox3->clear();
        // Before the plan starts, the counter shows the full number of days, and motto and
        // challenges stay empty.
        Label2->setText(QString::number(GrowthStore::PlanDays));
        Label2->adjustSize();
        Label3->move(Label2->x() + Label2->width() + twips(80), Label3->y());
        Command7->setText(QStringLiteral("开始成长计划"));
        ListView2->clear();
        return;
    }
    const qint64 day = GrowthStore::planDay(plan, Clock::today());
    Label2->setText(QString::number(GrowthStore::daysLeft(day)));
    // The number's width varies with its digits, so the label is fitted first and the unit label
    // is then moved to its right edge.
    Label2->adjustSize();
    Label3->move(Label2->x() + Label2->width(), Label3->y());
    Command7->setText(QStringLiteral("重新开始"));
    // Mottos are looked up by plan day plus a fixed offset, so day 5 asks for 5 + FirstMottoKey. A
    // day without a motto gets the standing sentence below.
    const std::optional<QString> motto = GuideContentStore::motto(day + GrowthStore::FirstMottoKey);
    RichTextBox3->setPlainText(
        motto ? *motto
              : QStringLiteral("每天给自己一个挑战，每天向目标迈进一小步，让自己每天都有一个"
                               "有意义的脚印..."));
    FillChallenges();
}

void Frmmain::FillChallenges()
{
    ListView2->clear();
    for (const GuideEntry& row : GuideContentStore::entries(GuideKind::Challenge))
        ReportRows::add(ListView2, row.id, {row.title}, TodayIcons::challenge(row.done));
}

void Frmmain::Command7_Click()
{
    // The question is asked only when a plan is already running, since a first start discards no
    // day count.
    if (GrowthStore::plan().started &&
        !msgYesNo(
            QStringLiteral("成长计划将从今天重新开始计算天数，挑战任务的完成情况保留不变。确定重新开始吗？"),
            this))
        return;
    guarded(
        [this] {
            GrowthStore::startPlan(Clock::today());
            // Reloads the whole panel, because the day count, the motto, the button caption and
            // the challenges all depend on the plan.
            chengzhang();
        },
        this);
}

void Frmmain::Command13_Click()
{
    guarded(
        [this] {
            GuideContentStore::reopenChallenges();
            FillChallenges();
        },
        this);
}

void Frmmain::setChallengeDone(bool done)
{
    // Challenges are not recorded in m_menu, so this relies on prepareMenu having made the clicked
    // row current.
    const qint64 id = ReportRows::selectedId(ListView2);
    if (id == 0)
        return;
    guarded(
        [&] {
            GuideContentStore::setChallengeDone(id, done);
            FillChallenges();
        },
        this);
}

// ---- Home picture ------------------------------------------------------------------------------------

void Frmmain::LoadDramPic()
{
    QString path;
    if (!guarded([&] { path = PictureStore::currentPath(); }, this))
        return;
    // An empty or unreadable path gives a null pixmap, and the default picture from the folder is
    // tried next. If that fails as well, the label keeps the picture it has.
    QPixmap picture(path);
    if (picture.isNull())
        picture.load(QDir(PictureStore::folder()).filePath(PictureStore::defaultName()));
    if (!picture.isNull())
        Image1->setPixmap(picture);
}

// ---- Mouse -------------------------------------------------------------------------------------------

bool Frmmain::eventFilter(QObject* watched, QEvent* event)
{
    // Everything except mouse presses goes on to the base class, so scrolling, hovering and double
    // clicks work as usual.
    if (event->type() != QEvent::MouseButtonPress)
        return QWidget::eventFilter(watched, event);
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (watched == Image1 && mouse->button() == Qt::LeftButton) {
        Windows::bringUp(Windows::get<DlgPhotoDrm>());
        return true;
    }
    for (QTreeWidget* list : {ListView1, ListView4, ListView5, ListView6, ListView2}) {
        if (watched != list->viewport() || mouse->button() != Qt::RightButton)
            continue;
        // The event's position is relative to the viewport, which is what itemAt expects; the menu
        // itself needs screen coordinates. Off any row there is no menu.
        QMenu* menu = prepareMenu(list, list->itemAt(mouse->position().toPoint()));
        if (menu)
            menu->popup(mouse->globalPosition().toPoint());
        // The press is consumed even without a menu, so the view does not handle the right click
        // itself. Highlighting the row is left to prepareMenu.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
