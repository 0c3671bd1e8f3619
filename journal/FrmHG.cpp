/*
 * Shows one day in three read-only views: the journal answers, the day log and the titles of
 * closed tasks. DTP1 is the only input, and each fill reads its date afresh, so a new date refills
 * all three through fillAll. Each view has its own guarded read, so one that fails keeps its
 * previous content while the others still load.
 */
#include "journal/FrmHG.h"

#include "journal/JournalStore.h"
#include "journal/ReviewStore.h"
#include "knowledge/NoteStore.h"
#include "platform/Guarded.h"
#include "platform/Seams.h"
#include "ui/Controls.h"
#include "ui/ReportRows.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTreeWidget>

using Ui::placed;

FrmHG::FrmHG(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmHG"));
    setWindowTitle(QStringLiteral("每日回顾"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(Ui::twipsRect(0, 0, 11145, 7380).size());

    Picture1 = placed(new QWidget(this), "Picture1", 0, 0, 11145, 7380);
    Label1 = placed(new QLabel(QStringLiteral("回顾日期："), Picture1), "Label1", 240, 280, 1200, 300);
    DTP1 = placed(new QDateEdit(Picture1), "DTP1", 1440, 240, 1800, 360);
    Ui::setUpDateBox(DTP1);
    Frame1 = placed(new QGroupBox(QStringLiteral("晨间笔记"), Picture1), "Frame1", 120, 720, 5400, 3480);
    RichTextBox1 = placed(new QPlainTextEdit(Frame1), "RichTextBox1", 120, 300, 5160, 3060);
    Frame2 = placed(new QGroupBox(QStringLiteral("当天日记"), Picture1), "Frame2", 5625, 720, 5400, 3480);
    RichTextBox2 = placed(new QPlainTextEdit(Frame2), "RichTextBox2", 120, 300, 5160, 3060);
    Frame3 =
        placed(new QGroupBox(QStringLiteral("当天完成的任务"), Picture1), "Frame3", 120, 4320, 10905, 2940);
    ListView1 = Ui::reportList(Frame3, "ListView1", 120, 300, 10665, 2520, {QString()}, {10200});
    ListView1->setHeaderHidden(true);
    for (QPlainTextEdit* box : {RichTextBox1, RichTextBox2})
        box->setReadOnly(true);

    // Load: today, shown at once; every other day as soon as it is picked.
    DTP1->setDate(Clock::today());
    // Connected after setDate, so putting in today's date does not set off a fill of its own; the
    // call below does the first one.
    connect(DTP1, &QDateEdit::dateChanged, this, &FrmHG::fillAll);
    fillAll();
}

void FrmHG::fillAll()
{
    FillMorningNotes();
    FillDayLog();
    FillClosedTasks();
}

void FrmHG::FillMorningNotes()
{
    QList<DayAnswer> answers;
    const QDate day = DTP1->date();
    if (!guarded([&] { answers = JournalStore::answersOfDay(day); }, this))
        return;
    QString text;
    // Each answer becomes its title, a line break, the answer and a blank line: title A with
    // answer x gives "A", "x" and an empty line.
    for (const DayAnswer& a : answers)
        text += a.title + QLatin1Char('\n') + a.answer + QStringLiteral("\n\n");
    RichTextBox1->setPlainText(text.isEmpty() ? QStringLiteral("您没有写当日晨间笔记") : text);
}

void FrmHG::FillDayLog()
{
    std::optional<Note> log;
    const QDate day = DTP1->date();
    if (!guarded([&] { log = NoteStore::dayLog(day); }, this))
        return;
    // The notice stands for a day without a log; a log with empty content shows an empty box
    // instead.
    RichTextBox2->setPlainText(log ? log->content : QStringLiteral("您没有写当日日志！"));
}

void FrmHG::FillClosedTasks()
{
    QStringList titles;
    const QDate day = DTP1->date();
    if (!guarded([&] { titles = ReviewStore::closedTaskTitles(day); }, this))
        return;
    ListView1->clear();
    // Row ids here are just positions counted from 1, as the store returns bare titles: three
    // tasks get 1, 2 and 3.
    qint64 n = 0;
    for (const QString& title : titles)
        ReportRows::add(ListView1, ++n, {title});
}
