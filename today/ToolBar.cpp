/*
 * Shows today's open tasks in a small stay-on-top window and lets the user change their state from
 * a right-click menu. fillRows rebuilds the list from HomeStore; ShowRw and followTasks both use
 * it and differ in what happens to the selection. The menu actions work on the selected row. Done,
 * given up and reopened go through changeState, which writes to TaskStore, announces the change on
 * the hub and then updates its own row. The current-task mark lives in the row's text alone.
 */
#include "today/ToolBar.h"

#include "platform/Guarded.h"
#include "platform/Seams.h"
#include "platform/WindowEffects.h"
#include "tasks/TaskFound.h"
#include "tasks/TaskStore.h"
#include "today/Frmts2.h"
#include "today/HomeStore.h"
#include "today/TodayIcons.h"
#include "ui/AppState.h"
#include "ui/Controls.h"
#include "ui/Helpers.h"
#include "ui/RefreshHub.h"
#include "ui/ReportRows.h"
#include "ui/WhenShown.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>

namespace {

// The order matters: changeState uses these values as indexes into its tables of words, colours,
// icons and statuses.
enum StateChange { Done, GivenUp, Reopen };

// This text is the mark itself: fillRows and dangqian find the current task by comparing column 3
// with it.
const QString kCurrent = QStringLiteral("当前任务");
const QString kRunning = QStringLiteral("正在进行");
constexpr int kShownStatusRole = Qt::UserRole + 1; // the task's status as the row shows it

Occurrence shownStatus(const QTreeWidgetItem* row)
{
    return Occurrence(row->data(0, kShownStatusRole).toInt());
}

void paintRow(QTreeWidgetItem* row, const QColor& colour, bool bold)
{
    for (int c = 1; c < row->columnCount(); ++c) {
        row->setForeground(c, colour);
        QFont font = row->font(c);
        font.setBold(bold);
        row->setFont(c, font);
    }
}

} // namespace

ToolBar::ToolBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ToolBar"));
    setWindowTitle(QStringLiteral("今日任务"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setFixedSize(twips(2940), twips(4185));

    Image2 = new QLabel(QStringLiteral("×"), this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Ui::place(Image2, 2745, 60, 150, 195);
    Image2->setCursor(Qt::PointingHandCursor);
    Ui::onClick(Image2, [this] { close(); });

    // The list fills the bar below its top band.
    ListView1 = Ui::makeReportList(
        Ui::placed(new QTreeWidget(this), "ListView1", 30, 360, 2895, 3810),
        {QStringLiteral("时间安排"), QStringLiteral("任务名称"), QStringLiteral("任务状态")},
        {1000, 2440, 1440});
    ListView1->setIconSize(QSize(17, 17));
    Ui::showCutCellsWhole(ListView1); // long task names read whole in a tooltip
    ListView1->setFont(QFont(QStringLiteral("宋体")));
    // Times and states show whole and the title keeps room for six characters; the bar grows as
    // far as that needs, and the title takes whatever is left.
    Ui::fitColumn(ListView1, 1, QStringLiteral("非提醒任务"), Ui::CellMark::Icon);
    Ui::fitColumn(ListView1, 2, QStringLiteral("任务名称任务"), Ui::CellMark::Icon);
    Ui::fitColumn(ListView1, 3, QStringLiteral("正在进行"));
    // Room for three columns, both frame edges and a scroll bar. If that comes to 230 pixels and
    // the list is 193 wide, grow is 37: the bar and the list widen by 37 and the close mark moves
    // right by 37. A list already wide enough gives 0.
    const int needed = ListView1->columnWidth(1) + ListView1->columnWidth(2) + ListView1->columnWidth(3) +
                       2 * ListView1->frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int grow = std::max(0, needed - ListView1->width());
    setFixedSize(width() + grow, height());
    ListView1->resize(ListView1->width() + grow, ListView1->height());
    Image2->move(Image2->x() + grow, Image2->y());
    Ui::stretchColumn(ListView1, 2);
    // Mouse presses on rows reach the viewport, not the tree widget itself, so the filter sits
    // there.
    ListView1->viewport()->installEventFilter(this);

    zhuangtai = new QMenu(QStringLiteral("完成状态"), this);
    zhuangtai->setObjectName(QStringLiteral("zhuangtai"));
    auto item = [this](const char* name, const QString& caption, void (ToolBar::*rule)()) {
        QAction* a = zhuangtai->addAction(caption);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, rule);
    };
    item("zuomian", QStringLiteral("桌面显示"), &ToolBar::zuomian);
    item("wancheng", QStringLiteral("任务完成"), &ToolBar::wancheng);
    item("fangqi", QStringLiteral("放弃任务"), &ToolBar::fangqi);
    item("weiwancheng", QStringLiteral("转未完成"), &ToolBar::weiwancheng);
    item("dangqian", QStringLiteral("当前任务"), &ToolBar::dangqian);

    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { WindowEffects::setOpacity(this, 250.0 / 255.0); });
    Timer1->start();
    WindowEffects::dragByBody(this);

    // Five sixths across the screen, 3000 twips down, kept inside the available area.
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // area.right() is the last pixel inside, hence the + 1. On a 1920 pixel wide area starting at
    // 0, a 200 pixel bar goes to min(1600, 1720) = 1600; on 1024 pixels it goes to min(853, 824) =
    // 824, flush with the right edge.
    const int left = std::min(area.left() + area.width() * 5 / 6, area.right() + 1 - width());
    const int top = std::min(area.top() + twips(3000), area.bottom() + 1 - height());
    move(std::max(area.left(), left), std::max(area.top(), top));
    guarded([this] { ShowRw(); }, this);

    // Every change to the tasks made elsewhere refills the bar, so it never offers a task closed
    // meanwhile; its own marks stay until then.
    connect(&hub(), &RefreshHub::tasksChanged, this, [this] {
        if (!m_announcing)
            Ui::whenShown(this, "tasks", [this] { followTasks(); });
    });
}

void ToolBar::ShowRw()
{
    fillRows();
    ReportRows::selectFirst(ListView1);
}

void ToolBar::followTasks()
{
    // The user's row (or none) and the scroll stay; a task that left the list is highlighted no more.
    guarded([this] { ReportRows::refillKeepingView(ListView1, [this] { fillRows(); }); }, this);
}

void ToolBar::fillRows()
{
    // The current task stays marked while it is listed.
    qint64 current = 0;
    // Only the id is kept, since clear() below deletes the row objects; 0 means no row is marked.
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        if (ListView1->topLevelItem(i)->text(3) == kCurrent)
            current = ListView1->topLevelItem(i)->data(0, Qt::UserRole).toLongLong();
    }
    ListView1->clear();
    for (const DayTaskRow& r : HomeStore::schedule(Clock::today(), false)) {
        auto* row = new QTreeWidgetItem(
            ListView1, QStringList{QString::number(r.id),
                                   r.intime.isValid() ? r.intime.toString(QStringLiteral("HH:mm:ss"))
                                                      : QStringLiteral("非提醒任务"),
                                   r.title, QString::number(r.zhuangtai)});
        row->setData(0, Qt::UserRole, r.id);
        // Column 3 starts as the bare status number and is turned into words after the loop, so
        // the status is stored here for shownStatus to read back.
        row->setData(0, kShownStatusRole, int(TaskStore::statusShown(r.zhuangtai)));
        row->setIcon(1, TodayIcons::icon(10));
        const int key = HomeStore::keyIcon(r.myday);
        row->setIcon(2, TodayIcons::icon(key != 0 ? key : r.quadrant));
    }
    StatusToWords(ListView1, 3);
    // If the task is no longer listed, no row gets the mark and it is lost with the old rows.
    if (QTreeWidgetItem* row = ReportRows::rowOf(ListView1, current)) {
        row->setText(3, kCurrent);
        paintRow(row, QColor(255, 0, 0), true);
    }
}

qint64 ToolBar::selectedTask() const
{
    const QTreeWidgetItem* row = ReportRows::selected(ListView1);
    return row ? row->data(0, Qt::UserRole).toLongLong() : 0;
}

// The menu actions take no row argument and read the selected row, so the clicked row has to be
// made current before the menu opens.
QMenu* ToolBar::prepareMenu(QTreeWidgetItem* row)
{
    if (!row)
        return nullptr;
    ReportRows::makeCurrent(ListView1, row);
    return zhuangtai;
}

void ToolBar::zuomian()
{
    appState().TaskCardMode = 0;
    Frmts2::open(selectedTask());
}

void ToolBar::wancheng()
{
    changeState(Done);
}

void ToolBar::fangqi()
{
    changeState(GivenUp);
}

void ToolBar::weiwancheng()
{
    changeState(Reopen);
}

// Writes one change to the store and, only if it was written, updates the selected row in place.
// With nothing selected it does nothing, and when guarded returns false the row stays as it was.
void ToolBar::changeState(int kind)
{
    QTreeWidgetItem* row = ReportRows::selected(ListView1);
    const qint64 id = selectedTask();
    if (!row || id == 0)
        return;
    Closing closing;
    TaskStore::Reopening reopening;
    const bool ok = guarded(
        [&] {
            // A successful reopening is also put into closing with the same id, so the check and
            // the row update below serve all three kinds.
            if (kind == Done)
                closing = TaskStore::completeTask(id);
            else if (kind == GivenUp)
                closing = TaskStore::closeTask(id, TaskCodes::GivenUp);
            else if ((reopening = TaskStore::reopenToSchedule(id, shownStatus(row))).reopened)
                closing = {Occurrence::Open, id};
        },
        this);
    if (!ok)
        return;
    if (!closing.closed()) { // closed, reopened or deleted meanwhile: nothing was written
        msgInfo(kind == Reopen ? TaskFound::reopenedText(reopening.found)
                               : Frmts2::closedBefore(closing.found),
                this);
        followTasks();
        return;
    }
    // A recurring task's closed occurrence lives on in its copy: the row follows it, so a later mark
    // changes this occurrence, not the task's next one.
    row->setText(0, QString::number(closing.record));
    row->setData(0, Qt::UserRole, closing.record);
    // Today's reminders and the other windows follow; the bar keeps its own marks until it is filled
    // again.
    m_announcing = true;
    emit hub().tasksChanged();
    m_announcing = false;
    // Indexed by kind: GivenUp is 1, which gives 已经放弃, red, icon 12 and Occurrence::GivenUp.
    static const QString words[] = {QStringLiteral("已经完成"), QStringLiteral("已经放弃"), kRunning};
    static const QColor colours[] = {QColor(0, 255, 0), QColor(255, 0, 0), QColor(0, 0, 0)};
    static const int icons[] = {11, 12, 10};
    static const Occurrence statuses[] = {Occurrence::Done, Occurrence::GivenUp, Occurrence::Open};
    row->setText(3, words[kind]);
    // Kept in step with the word, because a later reopening hands this status to the store.
    row->setData(0, kShownStatusRole, int(statuses[kind]));
    paintRow(row, colours[kind], row->font(1).bold());
    row->setIcon(1, TodayIcons::icon(icons[kind]));
}

void ToolBar::dangqian()
{
    QTreeWidgetItem* selected = ReportRows::selected(ListView1);
    if (!selected)
        return;
    // The old mark is removed first, so choosing the row that is already current still ends with
    // it marked.
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = ListView1->topLevelItem(i);
        if (row->text(3) == kCurrent) {
            row->setText(3, kRunning);
            paintRow(row, Qt::black, false);
        }
    }
    selected->setText(3, kCurrent);
    paintRow(selected, QColor(255, 0, 0), true);
    setWindowTitle(selected->text(2));
}

// Handles right presses on the list and swallows them, even off the rows, where no menu opens;
// other events pass on.
bool ToolBar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && watched == ListView1->viewport()) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            // itemAt wants viewport coordinates and popup wants global ones. popup returns at
            // once, and the chosen action runs later through its signal.
            if (QMenu* menu = prepareMenu(ListView1->itemAt(mouse->position().toPoint())))
                menu->popup(mouse->globalPosition().toPoint());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ToolBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QLinearGradient ground(0, 0, 0, height());
    ground.setColorAt(0, QColor(250, 244, 228));
    ground.setColorAt(1, QColor(228, 236, 248));
    p.fillRect(rect(), ground);
    p.setPen(QColor(224, 224, 224));
    p.drawLine(0, 0, width(), 0);
    p.drawLine(0, 0, 0, twips(495));
    p.setPen(QColor(80, 80, 80));
    p.drawText(QRect(twips(60), 0, width() / 2, twips(360)), Qt::AlignVCenter, QStringLiteral("今日任务"));
}
