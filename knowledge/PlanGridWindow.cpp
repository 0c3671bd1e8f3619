/*
 * Builds the window common to the plan overviews and offers subclasses the steps for filling its
 * grid. A click on Command1 runs the subclass's fill(). The grid steps depend on order: resetGrid
 * sets the size, setRow writes into rows that exist, and mergeRuns compares texts already written.
 * Data rows count from 1 here but from 0 in QTableWidget, so grid access uses row - 1; columns
 * need no shift.
 */
#include "knowledge/PlanGridWindow.h"

#include "platform/Seams.h"
#include "platform/WindowEffects.h"
#include "ui/Controls.h"
#include "ui/Helpers.h"

#include <QDateEdit>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>

using Ui::placed;

namespace {

const QColor Green(0, 255, 0);
const QColor Red(255, 0, 0);
const QColor Black(0, 0, 0);

QLabel* legend(QWidget* parent, const char* name, const QString& text, const QColor& color, int left)
{
    auto* label = placed(new QLabel(text, parent), name, left, 6960, 1700, 300);
    // An invalid colour sets no style sheet, so that legend keeps the label's ordinary text
    // colour.
    if (color.isValid())
        label->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
    return label;
}

} // namespace

PlanGridWindow::PlanGridWindow(const char* name, const QStringList& headings, int gridTop)
    : QWidget(nullptr, Qt::Window), m_headings(headings)
{
    setObjectName(QLatin1String(name));
    setAttribute(Qt::WA_DeleteOnClose);
    Label1 = placed(new QLabel(QStringLiteral("开始日期："), this), "Label1", 240, 285, 1000, 300);
    DTP1 = placed(new QDateEdit(this), "DTP1", 1240, 240, 1800, 360);
    Label2 = placed(new QLabel(QStringLiteral("结束日期："), this), "Label2", 3240, 285, 1000, 300);
    DTP2 = placed(new QDateEdit(this), "DTP2", 4240, 240, 1800, 360);
    Ui::setUpDateBox(DTP1);
    Ui::setUpDateBox(DTP2);
    Command1 = placed(new QPushButton(QStringLiteral("统计"), this), "Command1", 6240, 210, 1000, 420);
    Command2 =
        placed(new QPushButton(QStringLiteral("导出到EXCEL表格"), this), "Command2", 7360, 210, 1900, 420);
    Image1 = placed(new QLabel(this), "Image1", 9600, 180, 360, 360);
    Image1->setPixmap(style()->standardIcon(QStyle::SP_TitleBarCloseButton).pixmap(twips(360)));
    Image1->setCursor(Qt::PointingHandCursor);
    Image1->installEventFilter(this);

    MSHFlexGrid1 = placed(new QTableWidget(this), "MSHFlexGrid1", 240, gridTop, 9660, 6780 - gridTop);
    MSHFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSHFlexGrid1->verticalHeader()->hide();
    MSHFlexGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    MSHFlexGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);

    Label3 = legend(this, "Label3", QStringLiteral("■已完成任务"), Green, 240);
    Label4 = legend(this, "Label4", QStringLiteral("■进行中任务"), QColor(), 2040);
    Label5 = legend(this, "Label5", QStringLiteral("■已放弃任务"), Red, 3840);

    DTP1->setDate(Clock::today().addDays(-30));
    DTP2->setDate(Clock::today().addDays(30));
    // fill() is pure virtual here, so it may run only from the click, once the subclass is
    // constructed, and never from this constructor.
    connect(Command1, &QPushButton::clicked, this, [this] { fill(); });
    WindowEffects::dragByBody(this);
}

void PlanGridWindow::resetGrid(int rows)
{
    // QTableWidget::clear() drops items and headings but keeps spans, so old merges would
    // otherwise cover the new rows. The column count must be set before the labels, which are
    // ignored beyond it.
    MSHFlexGrid1->clearSpans();
    MSHFlexGrid1->clear();
    MSHFlexGrid1->setColumnCount(7);
    MSHFlexGrid1->setRowCount(qMax(rows, 1));
    MSHFlexGrid1->setHorizontalHeaderLabels(QStringList{QString()} + m_headings);
    MSHFlexGrid1->setColumnWidth(0, twips(300));
    for (int c = 1; c <= 6; ++c)
        MSHFlexGrid1->setColumnWidth(c, twips(1500));
}

void PlanGridWindow::setRow(int n, const QStringList& cells, int status)
{
    for (int c = 1; c <= 6 && c <= cells.size(); ++c) {
        auto* item = new QTableWidgetItem(cells.at(c - 1));
        if (c == 1)
            item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        MSHFlexGrid1->setItem(n - 1, c, item);
    }
    const QColor colors[] = {Black, Green, Red};
    // Any other status leaves the default colour. With a status of 0 to 2, `cells` needs at least
    // four texts, or column 4 has no item to colour.
    if (status >= 0 && status <= 2)
        MSHFlexGrid1->item(n - 1, 4)->setForeground(colors[status]);
}

// A run is closed by the first row that differs, and the extra pass at rows + 1 closes the last
// one. With texts A, A, B, B, row 3 sets a span of 2 from grid row 0, and pass 5 sets one from
// grid row 2. Cells without an item read as empty and so merge too.
void PlanGridWindow::mergeRuns(int col, int within)
{
    const int rows = MSHFlexGrid1->rowCount();
    int start = 1;
    for (int r = 2; r <= rows + 1; ++r) {
        const bool continues = r <= rows && cell(r, col) == cell(start, col) &&
                               (within == 0 || cell(r, within) == cell(start, within));
        if (continues)
            continue;
        if (r - start > 1)
            MSHFlexGrid1->setSpan(start - 1, col, r - start, 1);
        start = r;
    }
}

QString PlanGridWindow::cell(int row, int col) const
{
    if (row == 0)
        return col == 0 ? QString() : m_headings.value(col - 1);
    const QTableWidgetItem* item = MSHFlexGrid1->item(row - 1, col);
    return item ? item->text() : QString();
}

QColor PlanGridWindow::cellColor(int row, int col) const
{
    const QTableWidgetItem* item = MSHFlexGrid1->item(row - 1, col);
    return item ? item->foreground().color() : QColor();
}

int PlanGridWindow::dataRows() const
{
    return MSHFlexGrid1->rowCount();
}

int PlanGridWindow::mergedRows(int row, int col) const
{
    return MSHFlexGrid1->rowSpan(row - 1, col);
}

bool PlanGridWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The window has WA_DeleteOnClose, so close() also schedules its deletion; returning true
    // keeps the release from the label.
    if (watched == Image1 && event->type() == QEvent::MouseButtonRelease) {
        close();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
