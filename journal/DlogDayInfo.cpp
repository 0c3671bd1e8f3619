/*
 * Shows what one day held: tasks, money in and out, and the log. The date in DTPicker1 is the one
 * source of the day, read anew by every fill. Two paths lead to the lists: the Fill methods serve
 * a newly chosen day and highlight the first row, while the follow methods answer RefreshHub
 * signals and keep the user's view. Both use the same row builders, so sums and captions are
 * always renewed with the rows. The log is read when a day is chosen and has no follow path.
 */
#include "journal/DlogDayInfo.h"

#include "finance/MoneyFormat.h"
#include "finance/PostingStore.h"
#include "journal/FrmHG.h"
#include "journal/ReviewStore.h"
#include "journal/renwu_tongji.h"
#include "knowledge/NoteStore.h"
#include "platform/Guarded.h"
#include "platform/Seams.h"
#include "platform/Text.h"
#include "ui/Controls.h"
#include "ui/Helpers.h"
#include "ui/RefreshHub.h"
#include "ui/ReportRows.h"
#include "ui/WhenShown.h"
#include "ui/Windows.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTreeWidget>

using Ui::placed;

namespace {
// These values are passed to PostingStore::records as the kind, so they have to match the stored
// ones.
enum Kind { Income = 0, Expense = 1 }; // shouzhi.shouzhi
}

// Builds the window without reading a day; showDay or a change of date fills it.
DlogDayInfo::DlogDayInfo(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DlogDayInfo"));
    setWindowTitle(QStringLiteral("回顾"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(twips(8400), twips(6720));

    DTPicker1 = placed(new QDateEdit(this), "DTPicker1", 240, 180, 1800, 360);
    Ui::setUpDateBox(DTPicker1);
    Command1 = placed(new QPushButton(QStringLiteral("每日回顾"), this), "Command1", 4560, 160, 1680, 400);
    Command2 =
        placed(new QPushButton(QStringLiteral("一周任务统计"), this), "Command2", 6480, 160, 1680, 400);
    SSTab1 = placed(new QTabWidget(this), "SSTab1", 120, 720, 8160, 5880);

    // The pages are created without a parent, and addTab makes the tab widget their owner.
    auto* tasks = new QWidget;
    ListView1 = Ui::reportList(tasks, "ListView1", 120, 120, 7800, 4560,
                               {QStringLiteral("任务标题"), QStringLiteral("所属角色"),
                                QStringLiteral("花费时间"), QStringLiteral("任务类别")},
                               {3000, 1560, 1800, 1200});
    ListView1->setIconSize(QSize(17, 17));
    Label2 = placed(new QLabel(QStringLiteral("计时花费总计："), tasks), "Label2", 120, 4860, 1680, 300);
    Label3 = placed(new QLabel(tasks), "Label3", 1800, 4860, 3000, 300);
    SSTab1->addTab(tasks, QStringLiteral("当日任务"));

    auto* money = new QWidget;
    Frame1 = placed(new QGroupBox(QStringLiteral("收入列表"), money), "Frame1", 120, 120, 3840, 5040);
    ListView2 = Ui::reportList(Frame1, "ListView2", 120, 300, 3600, 4620,
                               {QStringLiteral("收入原因"), QStringLiteral("收入金额")}, {2160, 1200});
    Frame2 = placed(new QGroupBox(QStringLiteral("支出列表"), money), "Frame2", 4080, 120, 3840, 5040);
    ListView3 = Ui::reportList(Frame2, "ListView3", 120, 300, 3600, 4620,
                               {QStringLiteral("支出说明"), QStringLiteral("支出金额")}, {2160, 1200});
    SSTab1->addTab(money, QStringLiteral("当日收入支出"));

    auto* log = new QWidget;
    RichTextBox1 = placed(new QPlainTextEdit(log), "RichTextBox1", 120, 120, 7800, 5160);
    RichTextBox1->setReadOnly(true);
    SSTab1->addTab(log, QStringLiteral("当日日志"));

    connect(DTPicker1, &QDateEdit::dateChanged, this, &DlogDayInfo::DTPicker1_Change);
    // The lambda uses nothing of this window, but naming it as context ends the connection when
    // the window is deleted.
    connect(Command1, &QPushButton::clicked, this, [] { Windows::bringUp(Windows::get<FrmHG>()); });
    connect(Command2, &QPushButton::clicked, this, [] { Windows::bringUp(Windows::get<renwu_tongji>()); });

    // Changes made elsewhere (another window, the other program's postings): the day's rows follow,
    // the day, the highlighted rows (or none) and the scroll stay.
    connect(&hub(), &RefreshHub::moneyChanged, this, [this] {
        Ui::whenShown(this, "money", [this] {
            followMoney(Income, ListView2, Frame1, QStringLiteral("收入列表："));
            followMoney(Expense, ListView3, Frame2, QStringLiteral("支出列表："));
        });
    });
    connect(&hub(), &RefreshHub::tasksChanged, this,
            [this] { Ui::whenShown(this, "tasks", [this] { followTasks(); }); });
}

DlogDayInfo* DlogDayInfo::showDay(const QDate& day)
{
    DlogDayInfo* w = Windows::get<DlogDayInfo>();
    Windows::bringUp(w);
    w->setWindowTitle(QStringLiteral("回顾") + displayDate(day));
    {
        // Blocked, the date change does not run DTPicker1_Change, which would fill everything a
        // second time. The fills below cannot be left to that signal, because setting the date
        // already shown emits none, and an open window would then keep old rows.
        const QSignalBlocker block(w->DTPicker1);
        w->DTPicker1->setDate(day);
    }
    w->FillRw();
    w->FillShouRu();
    w->FillZhichu();
    w->FillRizhi();
    return w;
}

void DlogDayInfo::DTPicker1_Change()
{
    setWindowTitle(QStringLiteral("回顾") + displayDate(DTPicker1->date()));
    FillRw();
    FillShouRu();
    FillZhichu();
    FillRizhi();
}

// For a newly chosen day. The read comes before the list is touched, and the highlight goes to the
// first row.
void DlogDayInfo::FillRw()
{
    QList<DayTask> tasks;
    if (!guarded([&] { tasks = ReviewStore::dayTasks(DTPicker1->date()); }, this))
        return;
    addTaskRows(tasks);
    ReportRows::selectFirst(ListView1);
}

void DlogDayInfo::followTasks()
{
    QList<DayTask> tasks;
    // The tasks are read before the refill starts, so a failed read leaves the rows and the total
    // as they were.
    if (guarded([&] { tasks = ReviewStore::dayTasks(DTPicker1->date()); }, this))
        ReportRows::refillKeepingView(ListView1, [&] { addTaskRows(tasks); });
}

// Clears the list itself, so callers need not. It leaves highlight and scroll to them, which is
// the whole difference between FillRw and followTasks.
void DlogDayInfo::addTaskRows(const QList<DayTask>& tasks)
{
    ListView1->clear();
    qint64 total = 0;
    for (const DayTask& t : tasks) {
        // A task without timed work shows a text instead of a zero time, and adds nothing to the
        // total. Paytimes of 0, 600 and 1800 give one such text and a total of 2400 in the same
        // unit.
        const QString spent = t.paytime == 0 ? QStringLiteral("未计时") : SpentTimeText(t.paytime);
        total += t.paytime;
        QTreeWidgetItem* row = ReportRows::add(ListView1, t.id, {t.title, t.role, spent, t.category});
        row->setIcon(1, Ui::quadrantIcon(t.quadrant));
    }
    // Set with no tasks as well, so the total of the day before does not linger.
    Label3->setText(SpentTimeText(total));
}

bool DlogDayInfo::readMoney(int kind, QList<MoneyRecord>* records)
{
    const QDate day = DTPicker1->date();
    // The same day is passed as both ends of the range, which limits the records to that day. The
    // result is false when the read failed, and callers then leave their list alone.
    return guarded([&] { *records = PostingStore::records(kind, day, day); }, this);
}

void DlogDayInfo::addMoneyRows(const QList<MoneyRecord>& records, QTreeWidget* list, QGroupBox* frame,
                               const QString& caption)
{
    list->clear();
    // Summed in whole cents and turned into text once at the end, so no rounding builds up: 1050
    // and 250 cents make 1300. An empty list puts a zero sum in the caption.
    qint64 sum = 0;
    for (const MoneyRecord& r : records) {
        ReportRows::add(list, r.id, {r.yuanyin, Money::text(r.cents)});
        sum += r.cents;
    }
    // The title is built anew from the bare caption each time; adding to the present title would
    // pile up sums.
    frame->setTitle(caption + Money::text(sum) + QStringLiteral("元"));
}

// The path for a newly chosen day: read, rebuild, highlight the first row. followMoney differs
// only in the last step.
void DlogDayInfo::fillMoney(int kind, QTreeWidget* list, QGroupBox* frame, const QString& caption)
{
    QList<MoneyRecord> records;
    if (!readMoney(kind, &records))
        return;
    addMoneyRows(records, list, frame, caption);
    ReportRows::selectFirst(list);
}

void DlogDayInfo::followMoney(int kind, QTreeWidget* list, QGroupBox* frame, const QString& caption)
{
    QList<MoneyRecord> records;
    if (readMoney(kind, &records))
        ReportRows::refillKeepingView(list, [&] { addMoneyRows(records, list, frame, caption); });
}

void DlogDayInfo::FillShouRu()
{
    // List, frame and caption must belong to the same kind, here and in the moneyChanged handler,
    // or a refresh would put one kind's records under the other's heading.
    fillMoney(Income, ListView2, Frame1, QStringLiteral("收入列表："));
}

void DlogDayInfo::FillZhichu()
{
    fillMoney(Expense, ListView3, Frame2, QStringLiteral("支出列表："));
}

void DlogDayInfo::FillRizhi()
{
    std::optional<Note> log;
    const QDate day = DTPicker1->date();
    if (!guarded([&] { log = NoteStore::dayLog(day); }, this))
        return;
    // The message stands for a day without a log. A log that exists but is empty shows an empty
    // box instead.
    RichTextBox1->setPlainText(log ? log->content : QStringLiteral("您没有在这天记录日志！"));
}
