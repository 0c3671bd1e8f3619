/*
 * Shows how many tasks were closed in each quadrant and the time spent on them between two dates,
 * with totals below. The constructor builds the controls, sets the dates to the current week and
 * calls the button's handler once, so the first count and later ones take the same path. The
 * handler reads the dates, gets the figures from ReviewStore and rebuilds the list and the totals
 * line.
 */
#include "journal/renwu_tongji.h"

#include "journal/ReviewStore.h"
#include "platform/Guarded.h"
#include "platform/Seams.h"
#include "platform/WindowEffects.h"
#include "ui/Controls.h"
#include "ui/Helpers.h"
#include "ui/ReportRows.h"

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

using Ui::placed;

renwu_tongji::renwu_tongji(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("renwu_tongji"));
    setWindowTitle(QStringLiteral("一周任务统计"));
    WindowEffects::fixedSingleFrame(this, QSize(twips(9615), twips(7170)));
    // Closing destroys the window, so a pointer to it must not be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);

    DTP1 = placed(new QDateEdit(this), "DTP1", 240, 240, 1800, 360);
    Label1 = placed(new QLabel(QStringLiteral("至"), this), "Label1", 2160, 280, 360, 300);
    DTP2 = placed(new QDateEdit(this), "DTP2", 2520, 240, 1800, 360);
    for (QDateEdit* box : {DTP1, DTP2})
        Ui::setUpDateBox(box);
    Command1 = placed(new QPushButton(QStringLiteral("统计"), this), "Command1", 4560, 220, 1200, 400);
    // A button without an action of its own; kept for its name, out of the user's way.
    Command2 = placed(new QPushButton(QStringLiteral("Command2"), this), "Command2", 5880, 220, 1200, 400);
    Command2->hide();
    ListView1 = Ui::reportList(
        this, "ListView1", 240, 840, 9135, 2400,
        {QStringLiteral("象限"), QStringLiteral("完成和放弃的任务"), QStringLiteral("花费时间")},
        {3600, 2400, 2880});
    ListView1->setIconSize(QSize(17, 17));
    Label2 = placed(new QLabel(this), "Label2", 240, 3420, 9135, 360);
    connect(Command1, &QPushButton::clicked, this, &renwu_tongji::Command1_Click);

    // Load: the week of today, Monday to Sunday, counted at once.
    const QDate today = Clock::today();
    // On a Wednesday, day 3 of the week, the start is 1 - 3 = -2 days away and the end 7 - 3 = 4
    // days.
    DTP1->setDate(ReviewStore::weekStart(today));
    DTP2->setDate(ReviewStore::weekEnd(today));
    // Has to come last, as the handler uses the date boxes, the list and the totals label.
    Command1_Click();
}

void renwu_tongji::Command1_Click()
{
    WeekStats s;
    const QDate from = DTP1->date();
    const QDate to = DTP2->date();
    // Read before the list is cleared, so a failed count leaves the previous figures showing.
    if (!guarded([&] { s = ReviewStore::weekStats(from, to); }, this))
        return;
    static const char* names[4] = {"第一象限（重要且紧急）", "第二象限（重要不紧急）",
                                   "第三象限（紧急不重要）", "第四象限（不紧急不重要）"};
    ListView1->clear();
    // The arrays count from 0 but row ids and icons from 1: index 0 is quadrant 1.
    for (int q = 0; q < 4; ++q) {
        QTreeWidgetItem* row = ReportRows::add(
            ListView1, q + 1,
            {QString::fromUtf8(names[q]), QString::number(s.closed[q]), SpentTimeText(s.paytime[q])});
        row->setIcon(1, Ui::quadrantIcon(q + 1));
    }
    // These totals can exceed the rows' sum: a closed task without a valid quadrant counts here
    // but in no row.
    Label2->setText(QStringLiteral("完成的任务：%1    放弃的任务：%2    未完成的任务：%3")
                        .arg(s.done)
                        .arg(s.givenUp)
                        .arg(s.open));
}
