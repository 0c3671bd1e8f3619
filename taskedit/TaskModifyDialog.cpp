/*
 * Lays out a three-tab dialog for one stored task, fills it from the database and writes back what
 * the user changed. TaskForm drives the edit tab and TimingMemo the timing and memo tabs, while
 * m_shown remembers the record the edit boxes last displayed, the baseline for telling edits from
 * untouched boxes. TaskIdText has to be set before FillBaseInfo, and until that call succeeds
 * m_taskLoaded keeps both save and followTask away from the row. readStored fills a local Stored,
 * which m_stored must take over before the boxes are shown.
 */
#include "taskedit/TaskModifyDialog.h"

#include "ui/Controls.h"

#include "goals/PlanStore.h"
#include "platform/Guarded.h"
#include "platform/Seams.h"
#include "taskedit/TaskEditStore.h"
#include "taskedit/TaskModifyStore.h"
#include "taskedit/TimingMemo.h"
#include "tasks/TaskStore.h"
#include "ui/Helpers.h"
#include "ui/RefreshHub.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

// The order of the steps matters: the edit controls must exist before they are placed and handed
// to TaskForm, and addShownFields needs both them and m_form. The hub is connected after that, so
// followTask cannot meet a half-built dialog.
TaskModifyDialog::TaskModifyDialog(const TaskForm::Rules& rules, bool scale, QWidget* parent)
    : QDialog(parent)
{
    // Closing also deletes the dialog, so it has to be created with new, and a plain pointer to it
    // must not be used after a successful save.
    setAttribute(Qt::WA_DeleteOnClose);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    auto* edit = new QWidget;
    auto* timing = new QWidget;
    auto* memos = new QWidget;
    SSTab1->addTab(edit, QStringLiteral("编辑任务"));
    SSTab1->addTab(timing, QStringLiteral("任务计时"));
    SSTab1->addTab(memos, QStringLiteral("执行备忘"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(SSTab1);

    // Assigns just the TaskForm::Controls part of this dialog, which turns the pointers returned
    // by create into the members Text1, Check2 and so on. They are not usable before this line.
    static_cast<TaskForm::Controls&>(*this) = TaskForm::create(edit);
    Check2->setText(QStringLiteral("暂时不安排"));
    Check1->setText(QStringLiteral("不需要提醒"));
    Check3->setText(QStringLiteral("立即执行"));
    OKButton->setText(QStringLiteral("修改任务"));

    const auto place = &Ui::place;
    place(labelTitle, 120, 150, 975, 255);
    place(Text1, 1080, 90, 4620, 300);
    place(labelContent, 120, 510, 975, 255);
    place(RichTextBox1, 1080, 480, 4620, 1000);
    place(labelDay, 120, 1620, 915, 195);
    place(Check2, 1080, 1590, 1450, 240);
    place(DTPicker1, 2580, 1545, 1500, 300);
    place(labelTime, 120, 1980, 930, 255);
    place(Check1, 1080, 1950, 1450, 255);
    place(Text2, 2580, 1920, 1335, 300);
    place(Command1, 3960, 1920, 255, 300);
    place(Command2, 4230, 1920, 255, 300);
    place(Slider1, 60, 2265, 5640, 375);
    place(labelSlider0, 60, 2625, 495, 150);
    place(labelSlider12, 2640, 2625, 495, 150);
    place(labelSlider24, 5280, 2625, 495, 150);
    for (QLabel* l : {labelSlider0, labelSlider12, labelSlider24})
        l->setVisible(scale);
    place(labelDeadline, 120, 2880, 915, 195);
    place(DTPicker2, 1080, 2820, 1500, 285);
    place(labelDeadlineNote, 2660, 2880, 2400, 195);
    place(Frame1, 120, 3180, 5100, 1050);
    place(labelDelegate, 120, 4350, 915, 240);
    place(Option2[0], 1080, 4335, 1050, 240);
    place(Option2[1], 2175, 4335, 1065, 240);
    place(Text4, 3240, 4290, 1590, 285);
    place(labelRole, 120, 4770, 975, 255);
    place(Combo5, 1080, 4710, 1200, 300);
    place(labelGoal, 2400, 4770, 975, 255);
    place(Combo4, 3360, 4710, 2340, 300);
    place(labelKind, 120, 5160, 975, 255);
    place(Combo3, 1080, 5100, 1200, 300);
    place(Combo2, 2295, 5100, 1230, 300);
    place(labelOrder, 3600, 5145, 960, 240);
    place(Text3, 4545, 5100, 1155, 285);
    place(labelCategory, 120, 5550, 915, 195);
    place(Combo1, 1080, 5490, 1200, 300);
    place(Check3, 2520, 5520, 1185, 240);
    place(OKButton, 4410, 5475, 1290, 330);

    m_form = new TaskForm(*this, rules, this);
    // The id is passed as a function because TaskIdText is still empty here; TimingMemo then reads
    // whatever text is current when it needs the id.
    m_timing = new TimingMemo(timing, memos, this, [this] { return TaskIdText; });
    static_cast<TimingMemoControls&>(*this) = m_timing->controls();

    addShownFields();
    connect(OKButton, &QPushButton::clicked, this, [this] { save(); });
    connect(&hub(), &RefreshHub::tasksChanged, this, [this] { followTask(); });
    // A category renamed elsewhere moves the task's category as well (the form relists first).
    connect(&hub(), &RefreshHub::categoriesChanged, this, [this] { followTask(); });
    Ui::noEnterButton(this);
}

// Ties groups of boxes to the TaskFields members behind them: how two records compare, how the
// members are copied and how they are displayed. Boxes registered together are compared and copied
// together, so a change to the importance half of a quadrant carries the urgency half with it.
void TaskModifyDialog::addShownFields()
{
    using T = TaskFields;
    TaskForm& f = *m_form;
    m_shown.add({Text1}, &T::title, [this](const T& t) { Text1->setText(t.title); });
    m_shown.add({RichTextBox1}, &T::content, [this](const T& t) { RichTextBox1->setPlainText(t.content); });
    m_shown.add(
        {Combo3, Combo2}, TaskShown::sameKind,
        [](T& to, const T& from) {
            to.type1 = from.type1;
            to.xunhuan = from.xunhuan;
            to.xunhuanSet = from.xunhuanSet;
        },
        [&f](const T& t) { f.showKind(t); });
    m_shown.add(
        {Check2, DTPicker1, Check1, Text2}, TaskShown::sameDay,
        [](T& to, const T& from) {
            to.today = from.today;
            to.intime = from.intime;
        },
        [&f](const T& t) { f.showDay(t); });
    // A task without a valid deadline is displayed with a date seven days ahead, for example 8
    // March when today is 1 March.
    m_shown.add({DTPicker2}, &T::lastday, [this](const T& t) {
        DTPicker2->setDate(t.lastday.isValid() ? t.lastday : Clock::today().addDays(7));
    });
    m_shown.add(
        {Option1[1], Option1[2], Option1[3], Option1[4]}, TaskShown::sameQuadrant,
        [](T& to, const T& from) {
            to.zhongyao = from.zhongyao;
            to.jinpo = from.jinpo;
        },
        [&f](const T& t) { f.showQuadrant(t); });
    // The entries for both boxes come from m_stored and not from t, so m_stored must already match
    // the record being shown.
    m_shown.add(
        {Combo5, Combo4}, [](const T& a, const T& b) { return a.juese == b.juese && a.mubiao == b.mubiao; },
        [](T& to, const T& from) {
            to.juese = from.juese;
            to.mubiao = from.mubiao;
        },
        [this, &f](const T& t) { f.showRoleGoal(t, m_stored.roles, m_stored.goal); });
    // An empty order number is kept apart from 0: with xuhaoEmpty set the box is blank, otherwise
    // a stored 0 appears as the digit.
    m_shown.add(
        {Text3}, TaskShown::sameOrder,
        [](T& to, const T& from) {
            to.xuhao = from.xuhao;
            to.xuhaoEmpty = from.xuhaoEmpty;
        },
        [this](const T& t) { Text3->setText(t.xuhaoEmpty ? QString() : QString::number(t.xuhao)); });
    m_shown.add({Combo1}, &T::rwtype, [this](const T& t) { Ui::showTypedName(Combo1, t.rwtype); });
    m_shown.add(
        {Option2[0], Option2[1], Text4}, TaskShown::sameDelegate,
        [](T& to, const T& from) { to.weipai = from.weipai; }, [&f](const T& t) { f.showDelegate(t); });
}

// True means that the database could be read, not that the task exists: an id of 0 or below and a
// deleted row both return true with out->task empty. Callers therefore test both.
bool TaskModifyDialog::readStored(Stored* out)
{
    const qint64 id = taskId();
    return guarded(
        [&] {
            if (id <= 0)
                return;
            out->task = TaskStore::loadTask(id);
            if (!out->task)
                return;
            out->roles = TaskEditStore::roles();
            // With mubiao 0 there is no goal to look up, so the roles are filled and goal stays
            // empty.
            if (out->task->mubiao == 0)
                return;
            if (const std::optional<Goal> goal = PlanStore::goal(out->task->mubiao))
                out->goal = TaskEditStore::Entry{goal->id, goal->title};
        },
        this);
}

qint64 TaskModifyDialog::taskId() const
{
    bool ok = false;
    const qint64 id = TaskIdText.toLongLong(&ok);
    return ok ? id : 0;
}

void TaskModifyDialog::FillBaseInfo()
{
    // Done before the read, so that a failed load leaves 0 here and not a blank box. A successful
    // load replaces it with the stored order number.
    if (vbTrim(Text3->text()).isEmpty())
        Text3->setText(QStringLiteral("0"));
    Stored stored;
    QList<TaskCategory> categories;
    // The chain stops at the first failure. Categories are read only for a task that was found,
    // and failing to read them also leaves the form unloaded, so save will refuse.
    m_taskLoaded =
        readStored(&stored) && stored.task && guarded([&] { categories = TaskStore::categories(); }, this);
    if (m_taskLoaded) {
        m_stored = stored;
        m_form->fillCategories(categories);
        m_shown.show(*stored.task, Ui::Follow::All);
        m_timing->showTiming(*stored.task);
    }
    m_timing->FillMemoList();
}

// Unlike FillBaseInfo this uses Follow::Untouched, so boxes with unsaved edits keep them while the
// others move to the stored values.
void TaskModifyDialog::followTask()
{
    Stored stored;
    if (!m_taskLoaded || !readStored(&stored) || !stored.task)
        return; // a task gone is said so when it is saved
    m_stored = stored;
    m_shown.show(*stored.task, Ui::Follow::Untouched);
    m_timing->followTiming(*stored.task);
    m_timing->FillMemoList(); // memos added, changed or deleted elsewhere
}

void TaskModifyDialog::save()
{
    // A form that never got its task (the read failed) must not overwrite the stored row.
    if (!m_taskLoaded) {
        msgInfo(TimingMemo::taskGoneText(), this);
        return;
    }
    if (!m_form->validate())
        return;
    // Only the boxes changed here are written, so what another window saved since stays.
    const TaskFields shown = m_shown.shown();
    // typed starts from the shown record, so what the form does not cover compares as unchanged.
    // The edits are kept in sent because answer needs them again below.
    const Ui::Edits<TaskFields> sent = m_shown.edits(m_form->typed(shown));
    const TaskFields& edits = sent.record;
    const qint64 id = taskId();
    TaskEditStore::TaskWrite written;
    Stored stored;
    const CategoryChoice category = m_form->category();
    // The row is read again after the write, so the answer below works with what is stored now,
    // whether the save went through or was refused.
    if (!guarded([&] { written = TaskModifyStore::save(id, shown, edits, category); }, this) ||
        !readStored(&stored))
        return;
    if (written.gone != TaskEditStore::GoneParent::None) {
        msgInfo(TaskForm::parentText(written), this);
        if (written.gone == TaskEditStore::GoneParent::Category)
            Ui::markChoiceGone(Combo1);
        // A goal moved to another role: the role and goal boxes show the stored pair again.
        if (written.gone == TaskEditStore::GoneParent::GoalOfOtherRole && stored.task) {
            m_stored = stored;
            m_shown.showAgain(Combo4, *stored.task);
        }
        return;
    }
    // m_stored is replaced before answer, which may redisplay the role and goal boxes from it. If
    // the task is gone the previous lists stay.
    if (stored.task)
        m_stored = stored;
    if (!m_shown.answer(sent, written.result, stored.task, QStringLiteral("任务"), this))
        return;
    // Today's reminder times first, then every visible task list.
    TaskForm::announceSaved(written.newCategory);
    // Must stay the last step, since the dialog is deleted once it has closed.
    close();
}
