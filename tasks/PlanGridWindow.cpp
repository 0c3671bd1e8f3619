/*
 * Builds the window frame that plan grids share and keeps equal cells merged while rows arrive in
 * blocks. fillGrid() hands the model a closure that reads one page and turns each row into cell
 * texts. The model's rowsAdded signal then leads to mergeRows(), which extends the spans over the
 * new rows. Each Merge remembers in runStart where its open run began, so that position and the
 * view's spans have to be reset together before a refill.
 */
#include "tasks/PlanGridWindow.h"

#include "platform/Guarded.h"
#include "platform/Seams.h"
#include "platform/WindowEffects.h"
#include "tasks/PlanGridModel.h"
#include "ui/Controls.h"
#include "ui/Helpers.h"

#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableView>

using Ui::placed;

namespace {

const QColor Green(0, 255, 0);
const QColor Red(255, 0, 0);

QLabel* legend(QWidget* parent, const char* name, const QString& text, const QColor& color, int left)
{
    auto* label = placed(new QLabel(text, parent), name, left, 6960, 1700, 300);
    // The open-task legend passes an invalid QColor() and so keeps the default text colour.
    if (color.isValid())
        label->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
    return label;
}

} // namespace

PlanGridWindow::PlanGridWindow(const char* name, const QStringList& headings, int gridTop,
                               const QList<Merge>& merges)
    : QWidget(nullptr, Qt::Window), m_headings(headings), m_merges(merges),
      m_model(new PlanGridModel(headings, this))
{
    setObjectName(QLatin1String(name));
    // Closing deletes the window, so it must be created with new, and pointers to it or its
    // widgets end with close().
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
    Ui::onClick(Image1, [this] { close(); });

    // The height is taken from gridTop so that the bottom edge stays at 6780, above the legend at
    // 6960: a gridTop of 800 gives a height of 5980.
    MSHFlexGrid1 = placed(new QTableView(this), "MSHFlexGrid1", 240, gridTop, 9660, 6780 - gridTop);
    MSHFlexGrid1->setModel(m_model);
    MSHFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSHFlexGrid1->verticalHeader()->hide();
    MSHFlexGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    MSHFlexGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);

    Label3 = legend(this, "Label3", QStringLiteral("■已完成任务"), Green, 240);
    Label4 = legend(this, "Label4", QStringLiteral("■进行中任务"), QColor(), 2040);
    Label5 = legend(this, "Label5", QStringLiteral("■已放弃任务"), Red, 3840);

    DTP1->setDate(Clock::today().addDays(-30));
    DTP2->setDate(Clock::today().addDays(30));
    // fill() is pure virtual and belongs to the subclass, so the constructor only wires it to the
    // button and cannot call it here.
    connect(Command1, &QPushButton::clicked, this, [this] { fill(); });
    connect(m_model, &PlanGridModel::rowsAdded, this, &PlanGridWindow::mergeRows);
    WindowEffects::dragByBody(this);
}

void PlanGridWindow::fillGrid(PlanReader read, PlanCells cells)
{
    // Spans belong to the view, not to the model's rows. They and the run starts are cleared
    // before the model fills, because mergeRows() builds on both.
    MSHFlexGrid1->clearSpans();
    for (Merge& m : m_merges)
        m.runStart = 0;
    // The reader and the cell function are moved into the closure because later pages are read
    // after this call has returned.
    m_model->fill([this, read = std::move(read), cells = std::move(cells)](const PageKey& after, int limit) {
        QList<PlanRow> rows;
        // When the read fails, rows stays empty and the model gets an empty page.
        guarded([&] { rows = read(after, limit); }, this);
        QList<PlanGridRow> out;
        out.reserve(rows.size());
        for (const PlanRow& r : rows)
            out.append({cells(r), r.zhuangtai, r.key});
        return out;
    });
    // A reset gives the columns their default widths back.
    MSHFlexGrid1->setColumnWidth(0, twips(300));
    for (int c = 1; c <= 6; ++c)
        MSHFlexGrid1->setColumnWidth(c, twips(1500));
    // Long task names wrap in taller rows instead of ending in "…".
    MSHFlexGrid1->resizeRowsToContents();
}

QString PlanGridWindow::shownName(const PlanRow& row)
{
    return row.zhuangtai == 1 ? row.task + QStringLiteral("√") : row.task;
}

QString PlanGridWindow::shownOrder(const PlanRow& row)
{
    // The test asks whether a number is present, so a stored 0 still shows as "0".
    return row.xuhao ? QString::number(*row.xuhao) : QString();
}

// Rows are 0-based model rows. With texts A, A, B on the first page, row 2 ends the run and rows 0
// to 1 are merged; runStart becomes 2. If the next page starts with B at row 3, the span from row
// 2 is set again with two rows.
void PlanGridWindow::mergeRows(int first, int count)
{
    const int end = first + count;
    for (Merge& m : m_merges) {
        const auto same = [&](int a, int b) { return m_model->text(a, m.col) == m_model->text(b, m.col); };
        // Row 0 has no row before it and opens the first run, which the reset runStart of 0
        // already says.
        for (int r = qMax(first, 1); r < end; ++r) {
            // Each row is compared with the first row of its run. With an outer column in within,
            // a change there ends the run even when this column's text stays the same.
            const bool continues =
                same(r, m.runStart) &&
                (m.within == 0 || m_model->text(r, m.within) == m_model->text(m.runStart, m.within));
            if (continues)
                continue;
            if (r - m.runStart > 1)
                MSHFlexGrid1->setSpan(m.runStart, m.col, r - m.runStart, 1);
            m.runStart = r;
        }
        // The run still open may go on in the next page: its merge grows then.
        if (end - m.runStart > 1)
            MSHFlexGrid1->setSpan(m.runStart, m.col, end - m.runStart, 1);
    }
}

QString PlanGridWindow::cell(int row, int col) const
{
    // Row 1 here is model row 0, and the headings start at column 1, so both are shifted by one.
    if (row == 0)
        return col == 0 ? QString() : m_headings.value(col - 1);
    return m_model->text(row - 1, col);
}

QColor PlanGridWindow::cellColor(int row, int col) const
{
    // Data rows start at 1 here; an item without a foreground colour gives an invalid QColor.
    return m_model->index(row - 1, col).data(Qt::ForegroundRole).value<QColor>();
}

int PlanGridWindow::dataRows() const
{
    return m_model->rowCount();
}

int PlanGridWindow::mergedRows(int row, int col) const
{
    // The view numbers rows from 0: if its rows 0 and 1 are merged, asking for row 1 gives 2.
    return MSHFlexGrid1->rowSpan(row - 1, col);
}
