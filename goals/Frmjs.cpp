/*
 * Shows long-term goals, roles and the goals of the chosen role in four tabs, and lets the user
 * add, edit, delete and change the state of them. A role picked on the left filters the goals read
 * from PlanStore for the open tab. The Fill methods answer the user's own choices and start at the
 * first row, while the follow methods read a list again after a change and keep the view. Most
 * writes pass along the state or value the row showed, and a refused write brings a message and a
 * fresh read. Changes made in other windows arrive through the refresh hub.
 */
#include "goals/Frmjs.h"

#include "goals/DlogAddLMB.h"
#include "goals/DlogModLMB.h"
#include "goals/Dlogmb.h"
#include "goals/Dlogmodjs.h"
#include "goals/Dlogmodmb.h"
#include "goals/Frmaddjuese.h"
#include "goals/GoalIcons.h"
#include "goals/GoalUi.h"
#include "goals/PlanStore.h"
#include "platform/Guarded.h"
#include "platform/Seams.h"
#include "ui/Controls.h"
#include "ui/Helpers.h"
#include "ui/RefreshHub.h"
#include "ui/ReportRows.h"
#include "ui/ShownBoxes.h"
#include "ui/Site.h"
#include "ui/WhenShown.h"
#include "ui/Windows.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTreeWidget>

using GoalUi::button;

using GoalUi::reportList;
using Ui::placed;

namespace {

// Caption of row 0 in the role list. editRoleClicked and deleteRoleClicked recognise that row by
// comparing its text with this constant, so the row must be built from it as well.
const QString allRoles = QStringLiteral("全部主题");
constexpr int kStateRole = Qt::UserRole + 1; // the stored state a goal or long-term goal row shows

// Gives the state as it was when the row was filled, not as it is stored now. Delete calls hand it
// to PlanStore as the expected state, and the menus keep a copy for the same purpose.
int shownState(const QTreeWidgetItem* row)
{
    return row->data(0, kStateRole).toInt();
}

// A state change refused because the state stored is no longer the one the row showed.
QString stateFoundText(const QString& what, int found, const QString& openWords)
{
    // For "目标" found done this gives "该目标已经完成！". Long-term goals come through here too and are
    // matched against the same Goal codes, so their stored codes have to agree with these for the
    // words to fit.
    switch (found) {
    case PlanCodes::GoalOpen:
        return QStringLiteral("该%1已经%2！").arg(what, openWords);
    case PlanCodes::GoalDone:
        return QStringLiteral("该%1已经完成！").arg(what);
    case PlanCodes::GoalGivenUp:
        return QStringLiteral("该%1已经放弃！").arg(what);
    default:
        return Ui::changedSinceShownText(what);
    }
}

QString percentText(int percent)
{
    return QString::number(percent) + QLatin1Char('%');
}

// The number of a progress cell such as "30%".
int percentOf(const QString& cell)
{
    QString number = cell;
    number.remove(QLatin1Char('%'));
    return int(std::lround(number.trimmed().toDouble()));
}

} // namespace

Frmjs::Frmjs(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Frmjs"));
    setWindowFlag(Qt::FramelessWindowHint);
    setFixedSize(twips(10425), twips(6285));
    buildControls();
    buildMenus();
    // Needs the controls and m_role from buildControls. It runs before the hub is connected, so no
    // change can reach lists that have not been filled yet.
    load();

    // On screen a change updates just its rows; changes made while the window is hidden or minimised
    // read its lists again once, when it shows.
    connect(&hub(), &RefreshHub::rolesChanged, this, [this](const RoleChange& change) {
        if (Ui::onScreen(this))
            roleChanged(change);
        else
            Ui::whenShown(this, "plans", [this] { followPlans(); });
    });
    connect(&hub(), &RefreshHub::goalsChanged, this, [this](const GoalChange& change) {
        // Both handlers use the key "plans", and followPlans reads roles, goals and long-term
        // goals together, so one waiting call covers either kind of change.
        if (Ui::onScreen(this))
            goalChanged(change);
        else
            Ui::whenShown(this, "plans", [this] { followPlans(); });
    });
}

void Frmjs::followPlans()
{
    const Following following(&m_following);
    // Roles come first because followGoals filters by selectedRole(). If the role held has been
    // deleted, the goals must be read after it has left the list.
    followRoles();
    followGoals(SSTab1->currentIndex());
    followLongGoals();
}

void Frmjs::roleChanged(const RoleChange& change)
{
    // Changes made elsewhere move nothing the user chose: the role and goal highlighted (or none), the
    // tab, the period, the scroll.
    const Following following(&m_following);
    // The role list is read again as a whole, which puts the new role where PlanStore orders it.
    // The goal lists are left as they are.
    if (change.kind == RoleChange::Added) {
        followRoles();
        return;
    }
    if (change.kind == RoleChange::Deleted) {
        // The role's goals went with it: no goal tab shows them any longer. A role held that went is
        // let go, and the goals of every role are listed, none highlighted in place of the gone one.
        for (int tab = 0; tab < 4; ++tab)
            ReportRows::refillKeepingView(goalList(tab),
                                          [&] { ReportRows::removeIds(goalList(tab), change.goals); });
        ReportRows::removeIds(ListView1, {change.role});
        return;
    }
    // A renamed role keeps its row, and the goals shown stay.
    for (int i = 1; i < ListView1->topLevelItemCount(); ++i) {
        // Row 0 is skipped because it stands for all roles and has no stored name.
        QTreeWidgetItem* row = ListView1->topLevelItem(i);
        if (ReportRows::id(row) == change.role)
            row->setText(1, change.name);
    }
}

void Frmjs::goalChanged(const GoalChange& change)
{
    // Lists on tabs that are not open need little care here, because choosing a tab fills its list
    // afresh through tabChosen.
    const int tab = SSTab1->currentIndex();
    switch (change.kind) {
    case GoalChange::Added:
        // Only the lists the new goal can be in.
        if (!change.pending && tab == 0)
            followGoals(0);
        // This list is read whichever tab is open, the others only when theirs is showing. With
        // the third tab open, a pending goal makes lists 1 and 2 read again; with the fourth open,
        // only list 1.
        followGoals(1);
        if (change.pending && tab == 2)
            followGoals(2);
        break;
    case GoalChange::Saved:
        followGoals(tab);
        break;
    case GoalChange::LongTerm:
        followLongGoals();
        break;
    case GoalChange::Elsewhere:
        followPlans();
        break;
    case GoalChange::Tasks:
    case GoalChange::LinkedNotes:
        break;
    }
}

void Frmjs::buildControls()
{
    Frame3 = placed(new QGroupBox(QStringLiteral("长期目标设定"), this), "Frame3", 45, 135, 10320, 1815);
    // Captions are counted from 1 in the rows: the first text passed to ReportRows::add lands in
    // column 1, while column 0 carries the state under kStateRole. That is why the code reads a
    // name with text(1), progress with text(3), and turns column 5 of this list into words.
    ListView6 =
        reportList(Frame3, "ListView6", {"目标名称", "权重", "开始日期", "结束日期", "状态", "倒计时"},
                   {3000, 700, 1400, 1400, 800, 1450});
    ListView6->setGeometry(Ui::twipsRect(120, 300, 8940, 1410)); // below the box's caption
    Command7 = button(QStringLiteral("添加"), Frame3, "Command7", 9180, 300, 1020);
    Command8 = button(QStringLiteral("修改"), Frame3, "Command8", 9180, 780, 1020);
    Command9 = button(QStringLiteral("删除"), Frame3, "Command9", 9180, 1260, 1020);

    Frame1 = placed(new QGroupBox(QStringLiteral("规划第一步：角色（行动主题）"), this), "Frame1", 45, 2025,
                    2775, 4065);
    ListView1 = reportList(Frame1, "ListView1", {"您的行动主题"}, {4304});
    ListView1->setGeometry(Ui::twipsRect(120, 300, 2535, 3150));
    Command1 = button(QStringLiteral("增加"), Frame1, "Command1", 120, 3570, 780);
    Command6 = button(QStringLiteral("编辑"), Frame1, "Command6", 997, 3570, 780);
    Command2 = button(QStringLiteral("删除"), Frame1, "Command2", 1875, 3570, 780);

    Frame2 = placed(new QGroupBox(QStringLiteral("规划第二步：按角色制定目标"), this), "Frame2", 2970, 2025,
                    7395, 4080);
    SSTab1 = placed(new QTabWidget(Frame2), "SSTab1", 120, 300, 6360, 3645);
    const QList<int> widths{3000, 1500, 1100};
    ListView3 = reportList(nullptr, "ListView3", {"目标名称", "截止日期", "完成度"}, widths);
    ListView4 = reportList(nullptr, "ListView4", {"目标名称", "截止日期", "完成度"}, widths);
    // The second column has no caption and no width, but it has to stay. It keeps progress in
    // column 3 for all four goal lists, which the progress panel and closeMenuGoal rely on.
    ListView5 = reportList(nullptr, "ListView5", {"目标名称", QString(), "目标进度"}, {3000, 0, 1100});
    ListView2 = reportList(nullptr, "ListView2", {"目标名称", "结束日期", "目标进度"}, {3000, 1500, 1100});
    SSTab1->addTab(ListView3, QStringLiteral("已开始目标"));
    SSTab1->addTab(ListView4, QStringLiteral("未开始目标"));
    SSTab1->addTab(ListView5, QStringLiteral("待安排目标"));
    // The fourth page is a plain widget holding the period boxes above the list, so ListView2 is a
    // child of the page rather than the page itself. The other three lists are pages in their own
    // right. addTab gives the tab widget ownership of each page.
    auto* ended = new QWidget;
    Label2 = placed(new QLabel(QStringLiteral("统计期段："), ended), "Label2", 90, 90, 1000, 330);
    DTP1 = placed(new QDateEdit(ended), "DTP1", 1050, 45, 1600, 330);
    Label3 = placed(new QLabel(QStringLiteral("至"), ended), "Label3", 2720, 90, 300, 330);
    DTP2 = placed(new QDateEdit(ended), "DTP2", 3050, 45, 1600, 330);
    Command11 = button(QStringLiteral("重置"), ended, "Command11", 4760, 30, 900, 360);
    Ui::setUpDateBox(DTP1);
    Ui::setUpDateBox(DTP2);
    ListView2->setParent(ended);
    ListView2->setGeometry(Ui::twipsRect(0, 450, 6240, 2740));
    SSTab1->addTab(ended, QStringLiteral("已结束目标"));
    Command3 = button(QStringLiteral("添加"), Frame2, "Command3", 6600, 600, 690);
    Command4 = button(QStringLiteral("修改"), Frame2, "Command4", 6600, 1140, 690);
    Command5 = button(QStringLiteral("删除"), Frame2, "Command5", 6600, 1680, 690);

    // An opaque panel over the goal list: the list must not show through it.
    auto* panel = placed(new QFrame(Frame2), "Picture1", 1530, 1380, 3315, 1275);
    panel->setFrameShape(QFrame::Box);
    panel->setBackgroundRole(QPalette::Window);
    panel->setAutoFillBackground(true);
    Picture1 = panel;
    Label1 = placed(new QLabel(QStringLiteral("完成度：100%"), Picture1), "Label1", 180, 150, 2400, 330);
    Label1->setCursor(Qt::PointingHandCursor);
    Slider1 = placed(new QSlider(Qt::Horizontal, Picture1), "Slider1", 120, 600, 2250, 420);
    // One step is ten percent: sliderMoved and saveProgress multiply the value by 10, so 7 means
    // 70% and the range covers 0 to 100.
    Slider1->setRange(0, 10);
    Slider1->setSingleStep(1);
    Slider1->setPageStep(5);
    Slider1->setTickPosition(QSlider::TicksBelow);
    Command10 = button(QStringLiteral("更新进度"), Picture1, "Command10", 2430, 600, 810);
    Image1 = placed(new QLabel(Picture1), "Image1", 3015, 45, 240, 240);
    Image1->setPixmap(GoalIcons::closeBox());
    Image1->setCursor(Qt::PointingHandCursor);
    Picture1->raise();

    // A keyboard move to another role filters the goals as a click does.
    m_role = new ReportRows::Held(ListView1, [this](QTreeWidgetItem*) { ListView1_ItemClick(); });
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, [this] { roleDoubleClicked(); });
    // Connected only after the tabs are added. Adding the first tab to an empty QTabWidget moves
    // the current index from -1 to 0, and tabChosen would then read goals before load() has set
    // the period.
    connect(SSTab1, &QTabWidget::currentChanged, this, &Frmjs::tabChosen);
    connect(Command1, &QPushButton::clicked, this, &Frmjs::addRoleClicked);
    connect(Command6, &QPushButton::clicked, this, &Frmjs::editRoleClicked);
    connect(Command2, &QPushButton::clicked, this, &Frmjs::deleteRoleClicked);
    connect(Command3, &QPushButton::clicked, this, &Frmjs::addGoalClicked);
    connect(Command4, &QPushButton::clicked, this, &Frmjs::editGoalClicked);
    connect(Command5, &QPushButton::clicked, this, &Frmjs::deleteGoalClicked);
    connect(Command7, &QPushButton::clicked, this, &Frmjs::addLongClicked);
    connect(Command8, &QPushButton::clicked, this, &Frmjs::modifyLongClicked);
    connect(Command9, &QPushButton::clicked, this, &Frmjs::deleteLongClicked);
    connect(Command10, &QPushButton::clicked, this, &Frmjs::saveProgress);
    connect(Command11, &QPushButton::clicked, this, &Frmjs::FillLastGoal);
    connect(Slider1, &QSlider::valueChanged, this, &Frmjs::sliderMoved);
    for (QTreeWidget* list : {ListView3, ListView4, ListView5, ListView2}) {
        connect(list, &QTreeWidget::itemDoubleClicked, this, [this] { editGoalClicked(); });
        // An item view receives its mouse events on the viewport, and itemAt expects viewport
        // coordinates, so the filter for the right-click menus sits there and not on the list.
        list->viewport()->installEventFilter(this);
    }
    ListView6->viewport()->installEventFilter(this);
    // A QLabel has no clicked signal, so clicks on these two are caught in eventFilter.
    Label1->installEventFilter(this);
    Image1->installEventFilter(this);
}

void Frmjs::buildMenus()
{
    auto item = [this](QMenu* menu, const char* name, const QString& caption) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(QLatin1String(name));
        return a;
    };
    // Three menus serve five lists: this one for the started, not started and pending goals,
    // jieshu for the ended goals, and changqi for the long-term goals. eventFilter picks among
    // them.
    zhuangtai = Ui::named(new QMenu(QStringLiteral("目标状态"), this), "zhuangtai");
    progress = item(zhuangtai, "progress", QStringLiteral("目标进度"));
    fenge3 = zhuangtai->addSeparator();
    fenge3->setObjectName(QStringLiteral("fenge3"));
    wancheng = item(zhuangtai, "wancheng", QStringLiteral("目标完成"));
    fangqi = item(zhuangtai, "fangqi", QStringLiteral("目标放弃"));
    dengdai = item(zhuangtai, "dengdai", QStringLiteral("等待完成")); // has no action
    jieshu = Ui::named(new QMenu(QStringLiteral("结束目标"), this), "jieshu");
    weijieshu = item(jieshu, "weijieshu", QStringLiteral("转未结束"));
    changqi = Ui::named(new QMenu(QStringLiteral("长期目标"), this), "changqi");
    c_wancheng = item(changqi, "c_wancheng", QStringLiteral("目标完成"));
    c_fangqi = item(changqi, "c_fangqi", QStringLiteral("目标放弃"));
    c_dengdai = item(changqi, "c_dengdai", QStringLiteral("等待完成"));

    connect(progress, &QAction::triggered, this, &Frmjs::openProgressPanel);
    connect(wancheng, &QAction::triggered, this, &Frmjs::markDoneChosen);
    connect(fangqi, &QAction::triggered, this, &Frmjs::giveUpChosen);
    connect(weijieshu, &QAction::triggered, this, &Frmjs::reopenChosen);
    connect(c_wancheng, &QAction::triggered, this, [this] { longStateChosen(PlanCodes::LongDone); });
    connect(c_fangqi, &QAction::triggered, this, [this] { longStateChosen(PlanCodes::LongGivenUp); });
    connect(c_dengdai, &QAction::triggered, this, [this] { longStateChosen(PlanCodes::LongWaiting); });
}

void Frmjs::load()
{
    // Keeps setCurrentIndex from running tabChosen, since the first tab is filled explicitly
    // further down.
    const QSignalBlocker block(SSTab1);
    const QDate today = Clock::today();
    // The period starts as this month up to today: on the 17th it runs from the 1st to the 17th.
    // It is copied to m_from and m_to before any goals are read, because readGoals passes both for
    // every kind of list.
    DTP1->setDate(QDate(today.year(), today.month(), 1));
    DTP2->setDate(today);
    m_from = DTP1->date();
    m_to = DTP2->date();
    Picture1->hide();
    SSTab1->setCurrentIndex(0);
    // Roles go before goals, as the goals read depend on the role selected.
    FillRoles();
    FillCurWeek();
    FillLongMubiao();
}

// ---- Lists -------------------------------------------------------------------------------------------

void Frmjs::FillRoles()
{
    QList<Role> roles;
    // The read comes before anything is cleared, so a failed read leaves the old rows on screen.
    // The other fill and follow methods keep the same order.
    if (!guarded([&] { roles = PlanStore::roles(); }, this))
        return;
    // The role whose goals are listed stays highlighted; a new list starts on "全部主题".
    m_role->refill([&] {
        addRoleRows(roles);
        ReportRows::selectFirst(ListView1);
    });
}

void Frmjs::addRoleRows(const QList<Role>& roles)
{
    ListView1->clear();
    // The id 0 tells ListView1_ItemClick that there is no stored role to look up, and makes
    // selectedRole() return 0, which lists the goals of every role.
    ReportRows::add(ListView1, 0, {allRoles})->setIcon(1, GoalIcons::star());
    for (const Role& r : roles)
        ReportRows::add(ListView1, r.id, {r.name})->setIcon(1, GoalIcons::star());
}

void Frmjs::followRoles()
{
    QList<Role> roles;
    if (guarded([&] { roles = PlanStore::roles(); }, this))
        ReportRows::refillKeepingView(ListView1, [&] { addRoleRows(roles); });
}

qint64 Frmjs::selectedRole() const
{
    // With only the "全部主题" row present there is no role to filter by, so the answer is 0 without
    // looking at the selection.
    return ListView1->topLevelItemCount() > 1 ? ReportRows::selectedId(ListView1) : 0;
}

// The numbering follows the addTab calls in buildControls and the kinds table in followGoals, and
// the three must change together. Note that tab 3 is ListView2. Any other index, such as the -1 of
// a tab widget without a current page, gives null.
QTreeWidget* Frmjs::goalList(int tab) const
{
    switch (tab) {
    case 0:
        return ListView3;
    case 1:
        return ListView4;
    case 2:
        return ListView5;
    case 3:
        return ListView2;
    default:
        return nullptr;
    }
}

QTreeWidget* Frmjs::currentGoalList() const
{
    return goalList(SSTab1->currentIndex());
}

void Frmjs::addGoalRow(QTreeWidget* list, const Goal& g)
{
    QString date;
    // Ended goals without a valid date show words in its place. Pending goals get an empty text,
    // which still fills the hidden column so that progress lands in column 3.
    if (list == ListView2)
        date = g.jsdate.isValid() ? displayDate(g.jsdate) : QStringLiteral("未记录时间");
    else if (list != ListView5)
        date = displayDate(g.jsdate);
    QTreeWidgetItem* row = ReportRows::add(list, g.id, {g.title, date, percentText(g.progress)});
    row->setIcon(1, GoalIcons::stateIcon(g.zhuangtai));
    // The raw state is kept beside the icon because later writes compare it with the stored one.
    row->setData(0, kStateRole, g.zhuangtai);
}

bool Frmjs::readGoals(int kind, QList<Goal>* goals)
{
    // The period comes from m_from and m_to, not from the date boxes. A read caused by a change
    // elsewhere therefore keeps the period last listed, even if the user has started to edit the
    // dates.
    return guarded([&] { *goals = PlanStore::goals(GoalList(kind), selectedRole(), m_from, m_to); }, this);
}

// Used when the user picks a role, a tab or a period: the list starts over with its first row
// selected. followGoals reads the same data but keeps the selection and scroll.
void Frmjs::fillGoals(QTreeWidget* list, int kind)
{
    if (kind == int(GoalList::Ended)) { // the period chosen now; a refill keeps it
        m_from = DTP1->date();
        m_to = DTP2->date();
    }
    QList<Goal> goals;
    if (!readGoals(kind, &goals))
        return;
    list->clear();
    for (const Goal& g : goals)
        addGoalRow(list, g);
    ReportRows::selectFirst(list);
}

void Frmjs::followGoals(int tab)
{
    static const GoalList kinds[4] = {GoalList::Started, GoalList::NotStarted, GoalList::Pending,
                                      GoalList::Ended};
    QTreeWidget* list = goalList(tab);
    QList<Goal> goals;
    // The null check must stay first: goalList gives null for an index outside 0 to 3, and
    // kinds[tab] is then never evaluated.
    if (!list || !readGoals(int(kinds[tab]), &goals))
        return;
    ReportRows::refillKeepingView(list, [&] {
        list->clear();
        for (const Goal& g : goals)
            addGoalRow(list, g);
    });
}

void Frmjs::FillCurWeek()
{
    fillGoals(ListView3, int(GoalList::Started));
}

void Frmjs::FillNextWeek()
{
    fillGoals(ListView4, int(GoalList::NotStarted));
}

void Frmjs::FillWaitGoal()
{
    fillGoals(ListView5, int(GoalList::Pending));
}

// Also runs when Command11 is pressed, which is how dates edited in DTP1 and DTP2 are taken over:
// fillGoals copies them into the period for this kind of list.
void Frmjs::FillLastGoal()
{
    fillGoals(ListView2, int(GoalList::Ended));
}

// Runs when the role held changes, by mouse, keyboard or a refill. A real role is first looked up
// in PlanStore, so that goals are not filtered by one deleted meanwhile. A failed lookup changes
// nothing and puts the highlight back. Otherwise the open tab is listed for the new role, from the
// top after a user's choice or keeping the view while m_following is set.
void Frmjs::ListView1_ItemClick()
{
    QTreeWidgetItem* row = ReportRows::selected(ListView1);
    if (const qint64 role = ReportRows::id(row)) {
        std::optional<Role> stored;
        if (!guarded([&] { stored = PlanStore::role(role); }, this)) {
            m_role->hold(m_role->id()); // the goals listed stay those of the role held
            return;
        }
        if (!stored) {
            // Deleted elsewhere since the list was filled: it leaves the list, and the goals of
            // every role are listed as with none picked.
            m_role->hold(0);
            // No neighbour is highlighted in its place, so the read that follows is not filtered
            // by a role the user never picked.
            ReportRows::remove(row, ReportRows::NothingHighlighted);
            followGoals(SSTab1->currentIndex());
            msgInfo(QStringLiteral("该角色已经不存在！"), this);
            return;
        }
    }
    // A role let go by a change made elsewhere lists every role's goals, keeping the user's view.
    if (m_following)
        followGoals(SSTab1->currentIndex());
    else
        tabChosen(SSTab1->currentIndex());
}

// Only the list of the chosen tab is read. An index of -1 falls to the default and fills nothing.
void Frmjs::tabChosen(int tab)
{
    switch (tab) {
    case 0:
        FillCurWeek();
        break;
    case 1:
        FillNextWeek();
        break;
    case 2:
        FillWaitGoal();
        break;
    case 3:
        FillLastGoal();
        break;
    default:
        break;
    }
}

void Frmjs::FillLongMubiao()
{
    QList<LongGoal> goals;
    if (!guarded([&] { goals = PlanStore::longGoals(); }, this))
        return;
    addLongRows(goals);
    ReportRows::selectFirst(ListView6);
}

void Frmjs::addLongRows(const QList<LongGoal>& goals)
{
    // The day is taken once, so that every row's state and countdown are worked out against the
    // same date even if midnight passes during the loop.
    const QDate today = Clock::today();
    ListView6->clear();
    for (const LongGoal& g : goals)
        ReportRows::add(ListView6, g.id,
                        {g.title, QString::number(g.quanzhong), displayDate(g.ksdate), displayDate(g.jsdate),
                         QString::number(PlanRules::longStateShown(g, today)),
                         PlanRules::countdownText(g.jsdate, today)})
            ->setData(0, kStateRole, g.wczt);
    // Column 5 holds a state number until this call turns it into words, so it has to come after
    // all rows are added. That number depends on today's date and can differ from the stored
    // state, which is why wczt is kept separately in column 0 for later writes.
    StatusToWords(ListView6, 5);
}

void Frmjs::followLongGoals()
{
    QList<LongGoal> goals;
    if (guarded([&] { goals = PlanStore::longGoals(); }, this))
        ReportRows::refillKeepingView(ListView6, [&] { addLongRows(goals); });
}

// ---- Roles -------------------------------------------------------------------------------------------

void Frmjs::addRoleClicked()
{
    Windows::bringUp(Windows::get<Frmaddjuese>());
}

void Frmjs::editRoleClicked()
{
    QTreeWidgetItem* row = ReportRows::selected(ListView1);
    if (!row)
        return;
    if (row->text(1) == allRoles) {
        msgInfo(QStringLiteral("全部主题是默认的，不能修改这个项目！"), this);
        return;
    }
    Dlogmodjs::open(ReportRows::id(row));
}

void Frmjs::roleDoubleClicked()
{
    if (ListView1->topLevelItemCount() == 0) {
        msgInfo(QStringLiteral("没有可选择编辑的行动主题！"), this);
        return;
    }
    QTreeWidgetItem* row = ReportRows::selected(ListView1);
    if (!row)
        return;
    // addRoleRows puts "全部主题" first, so index 0 is enough to recognise it here.
    if (ListView1->indexOfTopLevelItem(row) == 0) {
        msgInfo(QStringLiteral("这个主题是默认的，不可以编辑！"), this);
        return;
    }
    Dlogmodjs::open(ReportRows::id(row));
}

void Frmjs::deleteRoleClicked()
{
    if (ListView1->topLevelItemCount() == 0) {
        msgInfo(QStringLiteral("没有可删除的行动主题！"), this);
        return;
    }
    QTreeWidgetItem* row = ReportRows::selected(ListView1);
    if (!row)
        return;
    if (row->text(1) == allRoles) {
        msgInfo(QStringLiteral("该主题属于默认，无法删除！"), this);
        return;
    }
    // The role as listed when 删除 was pressed: renamed while the question waits, it is not deleted.
    const qint64 role = ReportRows::id(row);
    // Both values are copied because the list can be refilled while the question is open, which
    // would leave row dangling. After the answer the row is found again by its id.
    const QString shownName = row->text(1);
    if (!msgYesNo(QStringLiteral("删除该角色（主题）后，其下面的目标和任务也都将被删除，确定删除吗？"), this))
        return;
    PlanStore::RoleDelete result;
    if (!guarded([&] { result = PlanStore::deleteRole(role, shownName); }, this))
        return;
    if (result.result != PlanWrite::Done) {
        // Deleted or renamed elsewhere since it was listed: nothing deleted, and the lists follow as
        // for any change made elsewhere.
        msgInfo(result.result == PlanWrite::Gone ? QStringLiteral("该角色已经不存在！")
                                                 : Ui::changedSinceShownText(QStringLiteral("角色")),
                this);
        const Following following(&m_following);
        followRoles();
        followGoals(SSTab1->currentIndex());
        return;
    }
    // The role after it shows its goals.
    ReportRows::remove(ReportRows::rowOf(ListView1, role), ReportRows::NextRowHighlighted);
    // The role's row is already gone at this point. result.goals carries the ids of the goals
    // deleted with it, which roleChanged uses to take them out of all four tabs without another
    // read.
    const RoleChange deleted(RoleChange::Deleted, role, {}, result.goals);
    roleChanged(deleted);
    // The hub brings this change back to this window as well; by then its rows have been removed,
    // so the second pass has nothing left to take out.
    emit hub().rolesChanged(deleted);
    // The role's tasks were deleted along with its goals, so windows that show tasks are told
    // separately.
    emit hub().tasksChanged();
}

// ---- Goals -------------------------------------------------------------------------------------------

void Frmjs::addGoalClicked()
{
    Windows::bringUp(Windows::get<Dlogmb>());
}

void Frmjs::editGoalClicked()
{
    // Indexed by tab, so the order must be that of the tabs in SSTab1. The same holds for the
    // texts in deleteGoalClicked.
    static const QString empty[] = {
        QStringLiteral("没有可修改的已开始目标！"), QStringLiteral("没有可修改的未开始目标！"),
        QStringLiteral("没有可修改的待安排目标！"), QStringLiteral("没有可修改的已修改目标！")};
    const int tab = SSTab1->currentIndex();
    QTreeWidget* list = currentGoalList();
    if (list->topLevelItemCount() == 0) {
        msgInfo(empty[tab], this);
        return;
    }
    if (const qint64 goal = ReportRows::selectedId(list))
        Dlogmodmb::open(goal);
}

void Frmjs::deleteGoalClicked()
{
    static const QString empty[] = {
        QStringLiteral("没有需要删除的本周目标！"), QStringLiteral("没有需要删除的下周目标！"),
        QStringLiteral("没有需要删除的待定目标！"), QStringLiteral("没有需要删除的回顾目标！")};
    if (!msgYesNo(QStringLiteral("删除目标后，该目标下的任务也会全部被删除，确定删除吗？"), this))
        return;
    const int tab = SSTab1->currentIndex();
    QTreeWidget* list = currentGoalList();
    if (list->topLevelItemCount() == 0) {
        msgInfo(empty[tab], this);
        return;
    }
    // Taken only after the question has closed, so a list refilled in the meantime cannot leave a
    // stale pointer here.
    QTreeWidgetItem* row = ReportRows::selected(list);
    if (!row)
        return;
    const qint64 goal = ReportRows::id(row);
    PlanStore::StateWrite w;
    // The state shown goes along as the expected one. If a goal listed as open has been completed
    // elsewhere, the delete is refused and w.found tells which state was met.
    if (!guarded([&] { w = PlanStore::deleteGoal(goal, shownState(row)); }, this))
        return;
    if (w.result != PlanWrite::Done)
        return goalStateRefused(w); // done, given up or reopened since: it stays
    ReportRows::remove(row, ReportRows::NextRowHighlighted);
    emit hub().tasksChanged();
}

void Frmjs::goalGone()
{
    msgInfo(GoalUi::goalGoneText(), this);
    followGoals(SSTab1->currentIndex()); // the goal leaves its list, nothing highlighted in its place
}

void Frmjs::longGoalGone()
{
    msgInfo(QStringLiteral("该长期目标已经不存在！"), this);
    followLongGoals();
}

void Frmjs::longGoalRefused(const PlanStore::StateWrite& w)
{
    if (w.result == PlanWrite::Gone)
        return longGoalGone();
    // w.found is the state stored now. The third text is used only when that state is the open
    // one, which reads as having been put back to waiting.
    msgInfo(stateFoundText(QStringLiteral("长期目标"), w.found, QStringLiteral("改为等待完成")), this);
    followLongGoals();
}

void Frmjs::goalStateRefused(const PlanStore::StateWrite& w)
{
    if (w.result == PlanWrite::Gone)
        return goalGone();
    // A goal shown as open but stored as given up gives "该目标已经放弃！", and the read below then
    // corrects the row or drops it from the tab.
    msgInfo(stateFoundText(QStringLiteral("目标"), w.found, QStringLiteral("转未结束")), this);
    followGoals(SSTab1->currentIndex()); // the row shows the goal as it is now
}

// ---- Goal state menus --------------------------------------------------------------------------------

bool Frmjs::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && (watched == Label1 || watched == Image1)) {
        watched == Label1 ? openHelp() : closeProgressPanel();
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        auto* press = static_cast<QMouseEvent*>(event);
        // Other buttons go on to the list, so ordinary selection and double clicks work as usual.
        if (press->button() != Qt::RightButton)
            return QWidget::eventFilter(watched, event);
        const QPoint pos = press->position().toPoint();
        if (watched == ListView6->viewport()) {
            if (openLongMenu(pos))
                changqi->popup(press->globalPosition().toPoint());
            // The press is consumed even on empty space, where no menu opens and the selection
            // stays. On a row, openLongMenu has already made it current, so the list does not need
            // the press.
            return true;
        }
        for (QTreeWidget* list : {ListView3, ListView4, ListView5, ListView2}) {
            if (watched != list->viewport())
                continue;
            // The ended list gets the menu with the single reopen entry, the other three the state
            // menu. popup returns at once, so the chosen action runs later and relies on what
            // openGoalMenu stored.
            if (openGoalMenu(list, pos))
                (list == ListView2 ? jieshu : zhuangtai)->popup(press->globalPosition().toPoint());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool Frmjs::openGoalMenu(QTreeWidget* list, const QPoint& pos)
{
    QTreeWidgetItem* row = list->itemAt(pos);
    if (!row)
        return false;
    ReportRows::makeCurrent(list, row);
    // The list, id and state are kept in place of the row pointer, because a refill can destroy
    // the row while the menu is open. menuRow() finds it again from these.
    m_menuList = list;
    m_menuGoal = ReportRows::id(row);
    m_menuState = shownState(row);
    return true;
}

bool Frmjs::openLongMenu(const QPoint& pos)
{
    QTreeWidgetItem* row = ListView6->itemAt(pos);
    if (!row)
        return false;
    ReportRows::makeCurrent(ListView6, row);
    m_menuLong = ReportRows::id(row);
    // Remembered for longStateChosen, which passes it as the state expected in the store.
    m_menuLongState = shownState(row);
    return true;
}

// Searches by id on every call, so it gives null once the goal has left the list. Callers must
// check for that before touching a row.
QTreeWidgetItem* Frmjs::menuRow() const
{
    if (!m_menuList || m_menuGoal == 0)
        return nullptr;
    for (int i = 0; i < m_menuList->topLevelItemCount(); ++i) {
        if (ReportRows::id(m_menuList->topLevelItem(i)) == m_menuGoal)
            return m_menuList->topLevelItem(i);
    }
    return nullptr;
}

void Frmjs::closeMenuGoal(bool done)
{
    // The goal the menu was opened on, in the state its row showed then.
    if (m_menuGoal == 0 || m_menuList == ListView2)
        return;
    const qint64 goal = m_menuGoal;
    PlanStore::StateWrite w;
    if (!guarded(
            [&] {
                // m_menuState is what the row showed when the menu opened. A goal changed since
                // then is refused and not overwritten.
                w = done ? PlanStore::markDone(goal, m_menuState) : PlanStore::markGivenUp(goal, m_menuState);
            },
            this))
        return;
    if (w.result != PlanWrite::Done)
        return goalStateRefused(w);
    m_menuState = done ? PlanCodes::GoalDone : PlanCodes::GoalGivenUp;
    QTreeWidgetItem* row = menuRow();
    // The write has succeeded even if the row is gone; there is simply nothing left to redraw.
    if (!row)
        return;
    // The row stays in its list until the next fill and only changes its look. A finished goal
    // shows 100%, while one given up keeps the progress it had.
    row->setIcon(1, done ? GoalIcons::tick() : GoalIcons::cross());
    row->setData(0, kStateRole, m_menuState);
    if (done)
        row->setText(3, percentText(100));
}

void Frmjs::markDoneChosen()
{
    closeMenuGoal(true);
}

void Frmjs::giveUpChosen()
{
    closeMenuGoal(false);
}

void Frmjs::reopenChosen()
{
    // The mirror of the test in closeMenuGoal: only goals in the ended list can be reopened, and
    // an id of 0 means no menu has been opened on a row.
    if (m_menuGoal == 0 || m_menuList != ListView2)
        return;
    const qint64 goal = m_menuGoal;
    PlanStore::StateWrite w;
    if (!guarded([&] { w = PlanStore::reopen(goal); }, this))
        return;
    if (w.result != PlanWrite::Done)
        return goalStateRefused(w);
    if (QTreeWidgetItem* row = menuRow()) {
        row->setIcon(1, GoalIcons::triangle());
        row->setData(0, kStateRole, PlanCodes::GoalOpen);
    }
    msgInfo(QStringLiteral("已转变状态为未完成，请修改目标的执行和截止日期！"), this);
    Dlogmodmb::open(goal);
    QApplication::processEvents();
    // The row is looked up afresh because the message and the events just processed may have
    // refilled the list. If it is already gone this deletes null, which does nothing; otherwise
    // deleting the item also takes it out of the tree.
    delete menuRow();
}

// ---- Progress panel ----------------------------------------------------------------------------------

void Frmjs::openProgressPanel()
{
    Picture1->show();
    QTreeWidget* list = currentGoalList();
    if (list->topLevelItemCount() == 0) {
        msgInfo(QStringLiteral("没有可选择修改进度的目标！"), this);
        return;
    }
    QTreeWidgetItem* row = ReportRows::selected(list);
    if (!row)
        return;
    // setValue would otherwise trigger sliderMoved, which writes a multiple of ten into the label.
    // Blocked, a goal at 35% keeps "完成度：35%" until the user moves the slider.
    const QSignalBlocker block(Slider1);
    Label1->setText(QStringLiteral("完成度：") + row->text(3));
    Slider1->setValue(PlanRules::progressSteps(percentOf(row->text(3))));
}

void Frmjs::sliderMoved(int value)
{
    Label1->setText(QStringLiteral("完成度：") + percentText(value * 10));
}

void Frmjs::saveProgress()
{
    Picture1->hide();
    QTreeWidget* list = currentGoalList();
    if (list->topLevelItemCount() == 0) {
        msgInfo(QStringLiteral("没有可更新进度的目标！"), this);
        return;
    }
    QTreeWidgetItem* row = ReportRows::selected(list);
    if (!row)
        return;
    const qint64 goal = ReportRows::id(row);
    const int percent = Slider1->value() * 10;
    PlanWrite result = PlanWrite::Gone;
    // The old percentage is read back from the cell as the expected value. With "30%" shown and
    // the slider at 7, the call gets 30 and 70, and a goal whose progress was changed elsewhere is
    // refused.
    if (!guarded([&] { result = PlanStore::setProgress(goal, percentOf(row->text(3)), percent); }, this))
        return;
    if (result == PlanWrite::Gone)
        return goalGone();
    if (result != PlanWrite::Done) {
        // Set elsewhere since the row was filled: the row shows the stored progress to start from.
        msgInfo(Ui::changedSinceShownText(QStringLiteral("目标")), this);
        followGoals(SSTab1->currentIndex());
        return;
    }
    // Only this cell changes; moving progress to 100 leaves the goal's state and icon as they
    // were.
    row->setText(3, percentText(percent));
}

void Frmjs::closeProgressPanel()
{
    Picture1->hide();
}

void Frmjs::openHelp()
{
    openSitePage(QStringLiteral("/shuoming/4.asp"));
}

// ---- Long-term goals ---------------------------------------------------------------------------------

void Frmjs::addLongClicked()
{
    auto* dialog = new DlogAddLMB;
    dialog->show();
}

void Frmjs::modifyLongClicked()
{
    if (ListView6->topLevelItemCount() == 0) {
        msgInfo(QStringLiteral("没有可修改的长期目标！"), this);
        return;
    }
    // An id of 0 means no row is selected, and then no dialog opens.
    if (const qint64 id = ReportRows::selectedId(ListView6))
        DlogModLMB::open(id);
}

void Frmjs::deleteLongClicked()
{
    if (ListView6->topLevelItemCount() == 0) {
        msgInfo(QStringLiteral("没有可删除的长期目标！"), this);
        return;
    }
    QTreeWidgetItem* row = ReportRows::selected(ListView6);
    if (!row)
        return;
    const qint64 id = ReportRows::id(row);
    PlanStore::StateWrite w;
    // As with goals, the state shown has to match the stored one. A long-term goal changed
    // elsewhere stays, and longGoalRefused names its state and reads the list again.
    if (!guarded([&] { w = PlanStore::deleteLongGoal(id, shownState(row)); }, this))
        return;
    if (w.result != PlanWrite::Done)
        return longGoalRefused(w);
    ReportRows::remove(row, ReportRows::NothingHighlighted);
}

void Frmjs::longStateChosen(int state)
{
    // The id stays 0 until the menu has been opened on a row once.
    if (m_menuLong == 0)
        return;
    const qint64 id = m_menuLong;
    PlanStore::StateWrite w;
    if (!guarded([&] { w = PlanStore::setLongGoalState(id, m_menuLongState, PlanCodes::LongState(state)); },
                 this))
        return;
    if (w.result != PlanWrite::Done)
        return longGoalRefused(w);
    m_menuLongState = state;
    // The whole list is read again here, where closeMenuGoal only repaints its row, so the state
    // words are worked out anew from the stored state and today's date. The selection goes back to
    // the first row.
    FillLongMubiao();
}
