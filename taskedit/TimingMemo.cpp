/*
 * Runs the timing tab and the memo tab of a task dialog: it creates their controls, checks what is
 * typed and passes changes to the stores. The task id is fetched through a callback at each
 * action, so the object follows whatever task the dialog names. m_timingShown and m_memoShown hold
 * the records last displayed, and an edit is the difference between them and the boxes. After a
 * successful write the baseline has to be brought in line with the boxes, or stale values would
 * count as edits. m_memo tracks which memo the text box belongs to, which can differ from the
 * highlighted row.
 */
#include "taskedit/TimingMemo.h"

#include "ui/Controls.h"
#include "ui/EscapeRule.h"
#include "ui/ReportRows.h"

#include "platform/Guarded.h"
#include "platform/Seams.h"
#include "taskedit/MemoStore.h"
#include "taskedit/TaskForm.h"
#include "taskedit/TaskModifyStore.h"
#include "tasks/TaskStore.h"
#include "ui/Helpers.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTreeWidget>
#include <cmath>
#include <limits>

namespace {

// Positions are given inside the tab control, whose tab strip takes this much above the page.
constexpr int TabStrip = 360;

// Converts a position in the tab control to one on the page: Label13, given at top 540, lands at
// 540 - 360 = 180. Children of Frame2 are placed with Ui::place directly, since they are relative
// to the frame.
void place(QWidget* w, int left, int top, int width, int height)
{
    Ui::place(w, left, top - TabStrip, width, height);
}

using Ui::named;

QLabel* label(QWidget* parent, const char* name, const char* text)
{
    return named(new QLabel(QString::fromUtf8(text), parent), name);
}

QLineEdit* box(QWidget* parent, const char* name, const QString& text)
{
    auto* b = named(new QLineEdit(text, parent), name);
    QFont font(QStringLiteral("宋体"));
    font.setPointSizeF(10.5);
    b->setFont(font);
    return b;
}

} // namespace

// Being a QObject child of the dialog, this object is deleted with it, so the raw this in the
// lambdas and m_dialog stay valid while the buttons can be clicked. The pages must already exist
// and become parents of the controls.
TimingMemo::TimingMemo(QWidget* timingPage, QWidget* memoPage, QWidget* dialog,
                       std::function<QString()> taskIdText)
    : QObject(dialog), m_dialog(dialog), m_taskIdText(std::move(taskIdText))
{
    QWidget* t = timingPage;
    Label13 = label(t, "Label13", "开始日期：");
    Text5 = box(t, "Text5", QString());
    Label19 = label(t, "Label19", "（输入格式：2012-02-09）");
    Label14 = label(t, "Label14", "开始时间：");
    Text6 = box(t, "Text6", QString());
    Label20 = label(t, "Label20", "（输入格式：18:05:05）");
    Label15 = label(t, "Label15", "计时时长：");
    Text7 = box(t, "Text7", QStringLiteral("0"));
    Label17 = label(t, "Label17", "小时");
    Text8 = box(t, "Text8", QStringLiteral("0"));
    Label18 = label(t, "Label18", "分钟");
    Text9 = box(t, "Text9", QStringLiteral("0"));
    Label16 = label(t, "Label16", "秒");
    Command4 = named(new QPushButton(QStringLiteral("修改"), t), "Command4");
    Command3 = named(new QPushButton(QStringLiteral("计时清零"), t), "Command3");
    place(Label13, 180, 540, 1065, 225);
    place(Text5, 1140, 450, 1725, 315);
    place(Label19, 3000, 540, 2295, 255);
    place(Label14, 180, 1020, 1005, 255);
    place(Text6, 1140, 960, 1725, 345);
    place(Label20, 3030, 1050, 2175, 225);
    place(Label15, 180, 1530, 915, 195);
    place(Text7, 1140, 1470, 585, 315);
    place(Label17, 1770, 1530, 405, 195);
    place(Text8, 2190, 1470, 525, 315);
    place(Label18, 2790, 1530, 435, 195);
    place(Text9, 3240, 1470, 405, 315);
    place(Label16, 3780, 1530, 195, 255);
    place(Command4, 1110, 2070, 855, 375);
    place(Command3, 2130, 2070, 1065, 345);
    // The labels are a little short for the fonts this program ships; let them take what they need.
    for (QLabel* l : {Label13, Label14, Label15, Label16, Label17, Label18, Label19, Label20})
        l->resize(qMax(l->width(), l->sizeHint().width()), qMax(l->height(), l->sizeHint().height()));

    QWidget* m = memoPage;
    ListView1 = Ui::makeReportList(named(new QTreeWidget(m), "ListView1"),
                                   {QStringLiteral("备忘录"), QStringLiteral("添加日期")}, {3000, 2000});
    place(ListView1, 60, 390, 5715, 3645);
    Frame2 = named(new QGroupBox(QStringLiteral("添加和编辑"), m), "Frame2");
    place(Frame2, 90, 4110, 5655, 2205);
    RichTextBox2 = named(new QPlainTextEdit(Frame2), "RichTextBox2");
    Command5 = named(new QPushButton(QStringLiteral("添加"), Frame2), "Command5");
    Command6 = named(new QPushButton(QStringLiteral("修改"), Frame2), "Command6");
    Command7 = named(new QPushButton(QStringLiteral("删除"), Frame2), "Command7");
    // Below the box's caption, whose height the font decides.
    Ui::place(RichTextBox2, 60, 330, 4485, 1785);
    Ui::place(Command5, 4620, 330, 885, 345);
    Ui::place(Command6, 4620, 810, 885, 345);
    Ui::place(Command7, 4620, 1290, 855, 345);

    connect(Command3, &QPushButton::clicked, this, [this] { resetTiming(); });
    connect(Command4, &QPushButton::clicked, this, [this] { setTiming(); });
    connect(Command5, &QPushButton::clicked, this, [this] { addMemo(); });
    connect(Command6, &QPushButton::clicked, this, [this] { changeMemo(); });
    connect(Command7, &QPushButton::clicked, this, [this] { deleteMemo(); });
    // Needs ListView1 to exist. Held reports a picked row through the callback, which loads that
    // memo's text into the box.
    m_memo = new ReportRows::Held(ListView1, [this](QTreeWidgetItem*) { memoListClicked(); });

    using T = TaskFields;
    m_timingShown.add({Text5}, &T::startday, [this](const T& t) { Text5->setText(displayDate(t.startday)); });
    m_timingShown.add({Text6}, &T::starttime, [this](const T& t) {
        Text6->setText(t.starttime.isValid() ? t.starttime.toString(QStringLiteral("HH:mm:ss")) : QString());
    });
    // The three boxes share one field, paytime in seconds, so changing the minutes alone still
    // sends a whole new total.
    m_timingShown.add({Text7, Text8, Text9}, &T::paytime, [this](const T& t) {
        const QStringList parts = spentTimeParts(t.paytime);
        Text7->setText(parts.value(0));
        Text8->setText(parts.value(1));
        Text9->setText(parts.value(2));
    });
    m_memoShown.add({RichTextBox2}, &MemoStore::Memo::content,
                    [this](const MemoStore::Memo& m) { RichTextBox2->setPlainText(m.content); });
}

QString TimingMemo::taskGoneText()
{
    return Ui::goneText(QStringLiteral("任务"));
}

// Returns false and sets 0 when the callback is empty or its text is not a whole number. Callers
// then skip the store call, and their preset result makes them report the task as gone;
// FillMemoList shows an empty list instead.
bool TimingMemo::taskId(qint64* id) const
{
    bool ok = false;
    *id = m_taskIdText ? m_taskIdText().toLongLong(&ok) : 0;
    return ok;
}

void TimingMemo::taskGone()
{
    msgInfo(taskGoneText(), m_dialog);
}

// ---- Timing ------------------------------------------------------------------------------------

void TimingMemo::showTiming(const TaskFields& task)
{
    m_timingShown.show(task, Ui::Follow::All);
}

// Leaves timing boxes the user has edited alone, where showTiming overwrites them.
void TimingMemo::followTiming(const TaskFields& task)
{
    m_timingShown.show(task, Ui::Follow::Untouched);
}

// Clears start day, start time and spent time in the store first and in the boxes only after the
// store reports the task open. On a database failure or any other outcome the boxes keep their
// contents.
void TimingMemo::resetTiming()
{
    qint64 id = 0;
    // Starts as Gone, so an unusable id ends in the task-gone message without a store call.
    Occurrence found = Occurrence::Gone;
    // The status comes from the record shown and not from a fresh read, which lets the store
    // notice that the task was closed or reopened in the meantime.
    const bool shownOpen = m_timingShown.shown().zhuangtai == TaskCodes::Open;
    if (!guarded(
            [&] {
                if (taskId(&id))
                    found = TaskModifyStore::resetTiming(id, shownOpen);
            },
            m_dialog))
        return;
    if (found == Occurrence::Gone) {
        taskGone();
        return;
    }
    if (found != Occurrence::Open) { // closed, or reopened, elsewhere since: its time stays with it
        msgInfo(found == Occurrence::Done      ? QStringLiteral("该任务已经完成！")
                : found == Occurrence::GivenUp ? QStringLiteral("该任务已经放弃！")
                                               : QStringLiteral("该任务已经转未完成！"),
                m_dialog);
        return;
    }
    Text5->clear();
    Text6->clear();
    Text7->setText(QStringLiteral("0"));
    Text8->setText(QStringLiteral("0"));
    Text9->setText(QStringLiteral("0"));
    // Starts from the shown record so that its other fields survive, and blanks the three timing
    // fields to match the boxes. Without the new baseline the emptied boxes would count as edits
    // and a later followTiming would skip them.
    TaskFields reset = m_timingShown.shown();
    reset.startday = QDate();
    reset.starttime = QTime();
    reset.paytime = 0;
    m_timingShown.reset(reset); // what the boxes show is stored now
    msgInfo(QStringLiteral("清零成功！"), m_dialog);
}

// Checks the boxes in the order day, time, hours, minutes, seconds, total, and stops at the first
// problem with one message and the focus on the box concerned. An empty result means that the user
// has already been told.
std::optional<TaskFields> TimingMemo::typedTiming()
{
    const QString dayText = vbTrim(Text5->text());
    // A full-width colon, easily typed with a Chinese input method, is accepted too: 18：05 becomes
    // 18:05 before it is parsed.
    const QString timeText = vbTrim(Text6->text()).replace(QStringLiteral("："), QStringLiteral(":"));
    auto fail = [this](const char* text, QWidget* focus) {
        msgInfo(QString::fromUtf8(text), m_dialog);
        focus->setFocus();
        return std::nullopt;
    };
    if (dayText.isEmpty())
        return fail("请输入开始日期！", Text5);
    const std::optional<QDate> day = readStartDay(dayText);
    if (!day)
        return fail("您输入的任务开始日期不是标准的日期格式！", Text5);
    if (timeText.isEmpty())
        return fail("请输入开始的时间！", Text6);
    const std::optional<QTime> time = readStartTime(timeText);
    if (!time)
        return fail("您输入的任务开始时间不是标准的时间格式！", Text6);
    const std::optional<double> hours = readNumber(vbTrim(Text7->text()));
    if (!hours)
        return fail("小时的部分请输入数字！", Text7);
    const std::optional<double> minutes = readNumber(vbTrim(Text8->text()));
    if (!minutes)
        return fail("分钟的部分请输入数字！", Text8);
    const std::optional<double> seconds = readNumber(vbTrim(Text9->text()));
    if (!seconds)
        return fail("秒的部分请输入数字！", Text9);
    // A total the column cannot hold, or a negative one, is refused on the hours, saying which it is.
    const std::optional<qint64> total = spentSeconds(*hours, *minutes, *seconds);
    if (!total) {
        // Used just to pick the message. It is summed in double because the parts may be too large
        // for 64-bit integers, and rounded as in spentSeconds so that the sign agrees: 0 hours, -1
        // minutes, 0 seconds gives -60, the negative case.
        const double sum =
            std::nearbyint(*hours) * 3600 + std::nearbyint(*minutes) * 60 + std::nearbyint(*seconds);
        return fail(sum < 0 ? "计时的总和不能小于零！" : "计时的总和太大，最多596523小时14分7秒！", Text7);
    }
    // Fields without a box on this tab are copied from the shown record, so they compare as
    // unchanged.
    TaskFields typed = m_timingShown.shown();
    typed.startday = *day;
    typed.starttime = *time;
    typed.paytime = *total;
    return typed;
}

// Validates, saves the edited fields and lets answer settle the outcome. The success message
// appears only when answer returns true.
void TimingMemo::setTiming()
{
    const std::optional<TaskFields> typed = typedTiming();
    if (!typed)
        return;
    // Only the boxes changed here are written: seconds a task card added meanwhile stay.
    const TaskFields shown = m_timingShown.shown();
    const Ui::Edits<TaskFields> sent = m_timingShown.edits(*typed);
    const TaskFields& edits = sent.record;
    qint64 id = 0;
    auto result = RecordEdits::Result::Gone;
    std::optional<TaskFields> stored;
    if (!guarded(
            [&] {
                if (!taskId(&id))
                    return;
                // Saving and reading back share one guarded block, so a failure in either one ends
                // the method before a result is reported.
                result = TaskStore::saveTiming(id, shown, edits);
                stored = TaskStore::loadTask(id);
            },
            m_dialog))
        return;
    if (!m_timingShown.answer(sent, result, stored, QStringLiteral("任务"), m_dialog))
        return;
    Ui::textSaved(Text5->parentWidget()); // the timing tab only: the other tabs may hold unsaved text
    msgInfo(QStringLiteral("修改成功！"), m_dialog);
}

// The pattern checks the shape and QDate the calendar: 2012-2-9 is accepted, while 2012-02-30 fits
// the pattern but is no real day and gives an empty result.
std::optional<QDate> TimingMemo::readStartDay(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("^([0-9]{4})-([0-9]{1,2})-([0-9]{1,2})$"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

// Seconds are optional and count as 0, so 18:05 becomes 18:05:00. Minutes need two digits, which
// refuses 8:5, and 24:00 passes the pattern but is rejected by QTime.
std::optional<QTime> TimingMemo::readStartTime(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("^([0-9]{1,2}):([0-9]{2})(?::([0-9]{2}))?$"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QTime t(m.captured(1).toInt(), m.captured(2).toInt(),
                  m.captured(3).isEmpty() ? 0 : m.captured(3).toInt());
    return t.isValid() ? std::optional<QTime>(t) : std::nullopt;
}

std::optional<double> TimingMemo::readNumber(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("^[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)$"));
    if (!re.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = text.toDouble(&ok);
    // A very long run of digits fits the pattern but exceeds the range of double, and is refused
    // here.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Turns the three parts into whole seconds, or nothing when the total is below zero or above
// 2147483647, which is 596523 h 14 min 7 s. Single parts may be negative or above 59: 1 hour and
// -10 minutes give 3600 - 600 = 3000.
std::optional<qint64> TimingMemo::spentSeconds(double hours, double minutes, double seconds)
{
    // Beyond this any part alone leaves the range, and the products below stay exact in 64 bits.
    constexpr double partLimit = 1e12;
    if (std::fabs(hours) > partLimit || std::fabs(minutes) > partLimit || std::fabs(seconds) > partLimit)
        return std::nullopt;
    // Parts are rounded before they are multiplied, with halves going to the even number in the
    // default rounding mode. So 1.5 hours counts as 2 hours, 7200 seconds, and 0.5 hours as 0.
    const qint64 total = qint64(std::nearbyint(hours)) * 3600 + qint64(std::nearbyint(minutes)) * 60 +
                         qint64(std::nearbyint(seconds));
    if (total < 0 || total > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return total;
}

// Splits the text made by SpentTimeText, so the boxes show the same digits as that text. The
// pattern depends on its exact wording: if the format changes, it stops matching and the boxes
// show 00 for any duration.
QStringList TimingMemo::spentTimeParts(qint64 seconds)
{
    static const QRegularExpression re(QStringLiteral("^(-?[0-9]+)小时([0-9]+)分([0-9]+)秒$"));
    const QRegularExpressionMatch m = re.match(SpentTimeText(seconds));
    if (!m.hasMatch())
        return {QStringLiteral("00"), QStringLiteral("00"), QStringLiteral("00")};
    return {m.captured(1), m.captured(2), m.captured(3)};
}

// ---- Memos -------------------------------------------------------------------------------------

void TimingMemo::FillMemoList()
{
    qint64 id = 0;
    QList<MemoStore::Memo> memos;
    // A failed read leaves the old list standing. An id that cannot be read skips the query
    // instead, and the list is then emptied below.
    if (taskId(&id) && !guarded([&] { memos = MemoStore::memosOf(id); }, m_dialog))
        return;
    // The memo in the box stays highlighted, or is let go when it is no longer there.
    m_memo->refill([&] {
        ListView1->clear();
        for (const MemoStore::Memo& memo : memos) {
            auto* item = new QTreeWidgetItem(ListView1);
            // The layout is relied on elsewhere: memoListClicked and changeMemo use column 1 for
            // the text, and deleteMemo takes the id from the UserRole data of column 0.
            item->setText(0, QString::number(memo.id));
            item->setData(0, Qt::UserRole, memo.id);
            item->setText(1, memo.content);
            item->setText(2, displayDate(memo.djdate));
        }
    });
    // A memo changed elsewhere shows its text where the user has not typed.
    for (const MemoStore::Memo& memo : memos) {
        if (memo.id == m_memo->id())
            m_memoShown.show(memo, Ui::Follow::Untouched);
    }
}

// Loads the highlighted row's text into the box and makes it the baseline, dropping whatever was
// typed there. With no row highlighted the box becomes empty. The id is not set here, so
// changeMemo adds it from the row.
void TimingMemo::memoListClicked()
{
    const QTreeWidgetItem* item = ReportRows::selected(ListView1);
    MemoStore::Memo memo;
    memo.content = item ? item->text(1) : QString();
    m_memoShown.show(memo, Ui::Follow::All);
}

// Stores the box's text as a new memo even when the box was filled from an existing one. The text
// stays in the box if it is blank after trimming, the database fails or the task is gone.
void TimingMemo::addMemo()
{
    const QString text = vbTrim(RichTextBox2->toPlainText());
    if (text.isEmpty()) {
        msgInfo(QStringLiteral("请输入任务执行备忘说明！"), m_dialog);
        return;
    }
    qint64 task = 0;
    qint64 added = 0;
    // added remains 0 both for an unusable id and when the store returns 0, and both are reported
    // as a missing task.
    if (!guarded([&] { added = taskId(&task) ? MemoStore::addMemo(task, text) : 0; }, m_dialog))
        return;
    if (added == 0) {
        taskGone();
        return;
    }
    m_memo->hold(0); // the box is emptied for the next memo
    RichTextBox2->clear();
    // The baseline is reset along with the box, before the refill, so the empty box is not taken
    // for an edit of the previous memo.
    m_memoShown.reset();
    FillMemoList();
}

// Works on the memo held by m_memo and not on the highlighted row. The store gets both the shown
// and the edited record, so it can detect a change made elsewhere.
void TimingMemo::changeMemo()
{
    // Nothing to change without a memo the user picked.
    QTreeWidgetItem* item = ReportRows::rowOf(ListView1, m_memo->id());
    if (!item)
        return;
    const QString text = vbTrim(RichTextBox2->toPlainText());
    if (text.isEmpty()) {
        msgInfo(QStringLiteral("请输入任务执行备忘说明！"), m_dialog);
        return;
    }
    MemoStore::Memo shown = m_memoShown.shown();
    // The shown record may come from memoListClicked, which leaves the id out, so it is taken from
    // the row before the record goes to the store.
    shown.id = ReportRows::id(item);
    MemoStore::Memo typed = shown;
    typed.content = text;
    const Ui::Edits<MemoStore::Memo> sent = m_memoShown.edits(typed);
    const MemoStore::Memo& edits = sent.record;
    qint64 task = 0;
    // Preset so that an id that cannot be read takes the task-gone branch below.
    auto result = MemoStore::MemoChange::TaskGone;
    std::optional<MemoStore::Memo> stored;
    if (!guarded(
            [&] {
                if (!taskId(&task))
                    return;
                result = MemoStore::changeMemo(task, shown, edits);
                stored = MemoStore::memo(task, shown.id);
            },
            m_dialog))
        return;
    switch (result) {
    case MemoStore::MemoChange::TaskGone:
        taskGone(); // the text typed stays
        return;
    case MemoStore::MemoChange::Gone: {
        // Deleted elsewhere: the text typed goes to the clipboard, then its row leaves the list and
        // the box is emptied.
        m_memoShown.sayGone(Ui::goneText(QStringLiteral("条目")), m_dialog);
        ReportRows::remove(item, ReportRows::NothingHighlighted);
        return;
    }
    case MemoStore::MemoChange::ChangedSinceShown:
    case MemoStore::MemoChange::Done:
        // Refused (a text typed back over a change made elsewhere is withheld): the box and the row
        // show the stored text; the rest of what was typed is kept.
        if (stored)
            item->setText(1, stored->content);
        if (!m_memoShown.answer(sent,
                                result == MemoStore::MemoChange::Done
                                    ? RecordEdits::Result::Done
                                    : RecordEdits::Result::ChangedSinceShown,
                                stored, QStringLiteral("条目"), m_dialog))
            return;
        break;
    }
    m_memo->hold(0); // the box is emptied, so it holds no memo
    RichTextBox2->clear();
    m_memoShown.reset();
    // Shows the stored text, which may differ from what was sent; if the memo could not be found
    // after the change, the sent text is used.
    item->setText(1, stored ? stored->content : edits.content);
}

// Acts on the highlighted row, unlike changeMemo, and addresses the memo by its own id without
// looking at the task. The row is removed only after the store call succeeded, so a failure leaves
// the list as it was.
void TimingMemo::deleteMemo()
{
    QTreeWidgetItem* item = ReportRows::selected(ListView1);
    if (ListView1->topLevelItemCount() == 0 || !item)
        return;
    const qint64 id = item->data(0, Qt::UserRole).toLongLong();
    if (!guarded([&] { MemoStore::deleteMemo(id); }, m_dialog))
        return;
    // The box is emptied after a delete, so no memo is held or highlighted.
    ReportRows::remove(item, ReportRows::NothingHighlighted);
}
