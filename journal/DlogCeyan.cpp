/*
 * Compares up to three self-test runs, one row an item and one column a run. fillItems builds the
 * rows, TableHead or Command1_Click chooses the run days, and FillCur writes the scores under
 * them. RunDay is the shared state: it decides which scores are read, and setRunDay keeps it in
 * step with the captions. Rows must exist before scores are filled, as scores are matched to them
 * by item id.
 */
#include "journal/DlogCeyan.h"

#include "journal/DlogCeshi.h"
#include "journal/FrmAddCeshi.h"
#include "journal/SelfTestStore.h"
#include "platform/Guarded.h"
#include "platform/Seams.h"
#include "ui/Controls.h"
#include "ui/Helpers.h"
#include "ui/OnceButton.h"
#include "ui/ReportRows.h"
#include "ui/Windows.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTreeWidget>

using Ui::placed;

namespace {

// List columns count from 1 for the captions given to reportList, so the title is 1 and the run
// days 2 to 4. RunDay counts from 0; FirstDateColumn is the offset between the two.
constexpr int TitleColumn = 1;
constexpr int FirstDateColumn = 2;

QString untested()
{
    return QStringLiteral("未测试");
}

// Image 1: a green tick on a yellow square; image 2: a yellow exclamation mark on a red square.
QIcon scoreIcon(bool best)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(best ? QColor(255, 214, 0) : QColor(204, 32, 32));
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    if (best) {
        p.setPen(QPen(QColor(0, 128, 0), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(3.5, 8.5), QPointF(6.5, 11.5), QPointF(12.5, 4.5)}));
    } else {
        p.setPen(QPen(QColor(255, 224, 0), 2.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8, 3.5), QPointF(8, 9));
        p.drawPoint(QPointF(8, 12.5));
    }
    return QIcon(pixmap);
}

} // namespace

DlogCeyan::DlogCeyan(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DlogCeyan"));
    setWindowTitle(QStringLiteral("回顾自测"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(twips(8400), twips(6480));

    Label1 = placed(new QLabel(QStringLiteral("时间管理自我测试：让你的进步看得见！"), this), "Label1", 240,
                    180, 7920, 360);
    QFont big = Label1->font();
    big.setBold(true);
    Label1->setFont(big);
    ListView1 = Ui::reportList(this, "ListView1", 240, 660, 7920, 5040,
                               {QStringLiteral("项目标题"), QString(), QString(), QString()},
                               {3440, 1440, 1440, 1440});
    ListView1->setIconSize(QSize(16, 16));
    Ui::showCutCellsWhole(ListView1); // long self-test items read whole in a tooltip
    for (int c = FirstDateColumn; c < FirstDateColumn + 3; ++c)
        ListView1->headerItem()->setTextAlignment(c, Qt::AlignCenter);
    Command1 = placed(new QPushButton(QStringLiteral("向前比较"), this), "Command1", 240, 5880, 1800, 420);
    Command2 = placed(new QPushButton(QStringLiteral("回到当前"), this), "Command2", 2280, 5880, 1800, 420);
    Command3 = placed(new QPushButton(QStringLiteral("开始自测"), this), "Command3", 4320, 5880, 1800, 420);
    Command4 = placed(new QPushButton(QStringLiteral("题目管理"), this), "Command4", 6360, 5880, 1800, 420);
    Ui::repeatable(Command1); // a run further back a click
    connect(Command1, &QPushButton::clicked, this, &DlogCeyan::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &DlogCeyan::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &DlogCeyan::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &DlogCeyan::Command4_Click);

    // Rows first: TableHead ends in FillCur, which only writes into rows already there. With no
    // run recorded the rows keep the untested text set here.
    fillItems();
    TableHead();
}

void DlogCeyan::fillItems()
{
    QList<SelfTestItem> items;
    if (!guarded([&] { items = SelfTestStore::items(); }, this))
        return;
    ListView1->clear();
    for (const SelfTestItem& item : items) {
        QTreeWidgetItem* row =
            ReportRows::add(ListView1, item.id, {item.title, untested(), untested(), untested()});
        for (int c = FirstDateColumn; c < FirstDateColumn + 3; ++c)
            row->setTextAlignment(c, Qt::AlignCenter);
    }
    ReportRows::selectFirst(ListView1);
}

// Takes a column from 0 to 2, not a list column. Day and caption are set together so that scores
// never stand under another day's heading.
void DlogCeyan::setRunDay(int column, const QDate& day)
{
    RunDay[column] = day;
    ListView1->headerItem()->setText(FirstDateColumn + column, displayDate(day));
}

void DlogCeyan::TableHead()
{
    QList<QDate> runs;
    if (!guarded([&] { runs = SelfTestStore::latestRuns(3); }, this) || runs.isEmpty())
        return;
    // Newest on the right of the filled columns: one run stands in the first date column.
    int n = runs.size();
    // The runs come newest first and fill the columns backwards. Three runs go to columns 2, 1, 0;
    // two go to 1 and 0, leaving column 2 without a day.
    for (const QDate& day : runs)
        setRunDay(--n, day);
    FillCur();
}

void DlogCeyan::FillCur()
{
    // Every fill starts clean, so no earlier run's score shows under another date.
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = ListView1->topLevelItem(i);
        row->setIcon(TitleColumn, QIcon());
        for (int c = FirstDateColumn; c < FirstDateColumn + 3; ++c)
            row->setText(c, untested());
    }
    // Columns go from oldest to newest and each score replaces the row's icon, so the icon tells
    // the newest score shown. An item graded 3 in the left run and 2 in the right one ends with
    // the exclamation mark; one missing from the right run keeps the icon of its earlier score.
    for (int column = 0; column < 3; ++column) {
        if (!RunDay[column].isValid())
            continue;
        QList<SelfTestScore> scores;
        if (!guarded([&] { scores = SelfTestStore::scores(RunDay[column]); }, this))
            return;
        for (const SelfTestScore& s : scores) {
            QTreeWidgetItem* row = ReportRows::rowOf(ListView1, s.itemId);
            if (!row)
                continue; // a deleted item's score
            row->setText(FirstDateColumn + column, QString::number(s.grade));
            row->setIcon(TitleColumn, scoreIcon(s.grade == 3));
        }
    }
}

void DlogCeyan::Command1_Click()
{
    const QString none = QStringLiteral("没有比现在显示的测评更早的记录了！");
    // The last column is filled only when three runs are shown, so without a day there nothing
    // older can remain.
    if (!RunDay[2].isValid()) {
        msgInfo(none, this);
        return;
    }
    QList<QDate> runs;
    // Asking for three runs before the newest one shown moves the view back by one. With runs A,
    // B, C, D and B, C, D on screen, the runs before D are C, B, A, shown as A, B, C. A further
    // click finds just B and A before C, and the view stays as it is.
    if (!guarded([&] { runs = SelfTestStore::runsBefore(RunDay[2], 3); }, this))
        return;
    if (runs.size() < 3) {
        msgInfo(none, this);
        return;
    }
    for (int i = 0; i < 3; ++i)
        setRunDay(2 - i, runs[i]);
    FillCur();
}

void DlogCeyan::Command2_Click()
{
    // Reads the runs again, so one recorded since the window opened is included.
    TableHead();
}

void DlogCeyan::Command3_Click()
{
    // The review closes only if the wizard is up. With no items or a failed read it stays, and it
    // is the parent of the message shown.
    if (DlogCeshi::showDefault(this))
        close();
}

void DlogCeyan::Command4_Click()
{
    Windows::bringUp(Windows::get<FrmAddCeshi>());
}
