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

TaskModifyDialog::TaskModifyDialog(const TaskForm::Rules& rules, bool scale, QWidget* parent)
    : QDialog(parent)
{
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
    m_timing = new TimingMemo(timing, memos, this, [this] { return TaskIdText; });
    static_cast<TimingMemoControls&>(*this) = m_timing->controls();

    connect(OKButton, &QPushButton::clicked, this, [this] { save(); });
    Ui::noEnterButton(this);
}

qint64 TaskModifyDialog::taskId() const
{
    bool ok = false;
    const qint64 id = TaskIdText.toLongLong(&ok);
    return ok ? id : 0;
}

void TaskModifyDialog::FillBaseInfo()
{
    TaskForm& f = *m_form;
    if (vbTrim(Text3->text()).isEmpty())
        Text3->setText(QStringLiteral("0"));

    std::optional<TaskModifyStore::EditedTask> task;
    QList<TaskEditStore::Entry> roles;
    std::optional<Goal> goal;
    QStringList categories;
    const qint64 id = taskId();
    const bool read = guarded(
        [&] {
            if (id <= 0)
                return;
            task = TaskModifyStore::load(id);
            if (!task)
                return;
            roles = TaskEditStore::roles();
            if (task->fields.mubiao != 0)
                goal = PlanStore::goal(task->fields.mubiao);
            categories = TaskStore::categoryNames();
        },
        this);
    m_taskLoaded = read && task.has_value();
    if (m_taskLoaded) {
        const TaskFields& t = task->fields;
        Text1->setText(t.title);
        Text3->setText(task->xuhaoEmpty ? QString() : QString::number(t.xuhao));
        if (!t.content.isEmpty())
            RichTextBox1->setPlainText(t.content);
        m_loadedContent = t.content;
        m_shownContent = RichTextBox1->toPlainText();

        // The recurrence comes before the day: choosing a yearly, monthly or weekly kind ticks
        // "暂时不安排", and the stored day then unticks it again, so a recurring task opens (and is
        // saved unchanged) with its planned day and reminder.
        f.fillKinds();
        if (t.type1 >= 0 && t.type1 < TaskForm::kinds().size())
            f.chooseKind(t.type1);
        if (task->xunhuanSet)
            Combo2->setEditText(t.xunhuan);

        if (t.today.isValid()) {
            f.setCheck2(false);
            f.setDay(t.today);
            if (t.intime.isValid()) {
                f.setCheck1(false);
                const QTime shown(t.intime.hour(), t.intime.minute());
                Text2->setText(shown.toString(QStringLiteral("HH:mm")));
                f.placeSlider(TaskForm::sliderPositionFor(shown));
            } else {
                f.setCheck1(true);
                Text2->setText(QStringLiteral("23:00:00"));
            }
        } else {
            f.setCheck2(true);
            f.setCheck1(true);
        }
        m_loadedTimeText = Text2->text();
        m_loadedTime = t.intime;

        m_timing->showTiming(t);
        DTPicker2->setDate(t.lastday.isValid() ? t.lastday : Clock::today().addDays(7));
        if (const int q = TaskForm::quadrant(t.zhongyao, t.jinpo))
            Option1[q]->setChecked(true);

        // Each role chosen lists its open goals; the goal step then leaves only "无" and the
        // task's own goal, whatever that goal's state or role.
        f.fillRoles(roles);
        f.chooseRole(0);
        const int role = t.juese != 0 ? TaskForm::indexOfId(Combo5, t.juese, 1) : -1;
        if (role > 0)
            f.chooseRole(role);
        QList<TaskEditStore::Entry> goals;
        if (goal)
            goals.append({goal->id, goal->title});
        f.fillGoals(goals);
        f.chooseGoal(goal ? 1 : 0);

        Combo1->clear();
        Combo1->setEditText(t.rwtype);
        f.fillCategories(categories);

        // An empty mark (the birthday reminders write none) is the user's own task as well.
        if (TaskCodes::isUser(t.weipai) || t.weipai.isEmpty()) {
            Option2[0]->setChecked(true);
        } else {
            Option2[1]->setChecked(true);
            Text4->setText(t.weipai);
        }
        f.scheduleRule();
    }
    m_timing->FillMemoList();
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
    TaskFields fields = m_form->fields();
    EditorChoice choice = m_form->choice();
    // An untouched description keeps its stored line breaks (the box shows "\r\n" as one).
    if (m_taskLoaded && RichTextBox1->toPlainText() == m_shownContent)
        fields.content = m_loadedContent;
    // An untouched time box keeps the stored time to the second.
    if (choice.remind && m_loadedTime.isValid() && Text2->text() == m_loadedTimeText)
        choice.time = m_loadedTime;
    // No kind chosen (a stored kind the list does not know): the stored recurrence stays.
    choice.keepRecurrence = Combo3->currentIndex() < 0;

    const qint64 id = taskId();
    bool saved = false;
    bool newCategory = false;
    const bool ran = guarded(
        [&] {
            if (id <= 0)
                return;
            newCategory = !TaskStore::categoryExists(fields.rwtype);
            saved = TaskStore::saveEditedTask(id, fields, choice);
        },
        this);
    if (!ran)
        return;
    if (!saved) {
        msgInfo(TimingMemo::taskGoneText(), this);
        return;
    }
    // Today's reminder times first, then every visible task list.
    TaskForm::announceSaved(newCategory);
    close();
}
