/*
 * Holds what the task dialogs share: it creates the controls, links them by rules, fills them from
 * lists or a stored task, checks them, and turns them into TaskFields and EditorChoice for the
 * store. User actions reach the rule methods through signals, while the choose methods silence the
 * box and call the rule themselves, so that it runs once. A Rules value switches the differences
 * between dialogs. m_goals remembers how the goal box was last filled, and the hub's change
 * signals rely on it to read the matching list again.
 */
#include "taskedit/TaskForm.h"

#include "ui/Controls.h"

#include "platform/Guarded.h"
#include "platform/Seams.h"
#include "ui/Helpers.h"
#include "ui/OnceButton.h"
#include "ui/RefreshHub.h"
#include "ui/ShownBoxes.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolTip>

// Texts shown in Combo2 when the kind takes no value: the first for "不循环", the second for "每日" and
// for a freshly created box. choice() reads Combo2 only for the kinds from Yearly to Weekly, so
// neither text is passed on as a cycle value for the others.
const char* const TaskForm::NoValueNone = "无须输入";
const char* const TaskForm::NoValueDaily = "无需输入";

namespace {

QLabel* label(QWidget* parent, const char* text)
{
    return new QLabel(QString::fromUtf8(text), parent);
}

// A time of day as the form's boxes hold it: "H:mm", "HH:mm" or "HH:mm:ss", and "24:00:00" for the
// slider's last position. Gives minutes since midnight (1440 for 24:00) and the seconds.
bool parseTimeBox(const QString& text, int* minutes, int* seconds)
{
    static const QRegularExpression re(QStringLiteral("^([0-9]{1,2}):([0-9]{2})(?::([0-9]{2}))?$"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return false;
    const int h = m.captured(1).toInt();
    const int min = m.captured(2).toInt();
    const int s = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
    // Hour 24 is accepted only as exactly 24:00 or 24:00:00. So "9:05" gives 545 minutes and
    // "24:00:00" gives 1440, while "24:10" and "12:60" are refused with both outputs left
    // untouched.
    if (min > 59 || s > 59 || h > 24 || (h == 24 && (min != 0 || s != 0)))
        return false;
    *minutes = h * 60 + min;
    *seconds = s;
    return true;
}

// Pads both parts to two digits, so 545 gives "09:05". Nothing wraps at midnight here; callers
// pass 0 to 1439.
QString hoursMinutes(int minutes)
{
    return QStringLiteral("%1:%2")
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

// Creates the controls as children of the dialog, which therefore deletes them; the returned
// struct holds plain pointers. Nothing is connected here: the rules start to work once a TaskForm
// is built on the controls.
TaskForm::Controls TaskForm::create(QWidget* dialog)
{
    Controls c;
    c.Text1 = Ui::named(new QLineEdit(dialog), "Text1");
    c.RichTextBox1 = Ui::named(new QPlainTextEdit(dialog), "RichTextBox1");
    c.Check2 = Ui::named(new QCheckBox(QStringLiteral("暂不安排"), dialog), "Check2");
    c.DTPicker1 = Ui::named(new QDateEdit(dialog), "DTPicker1");
    c.Check1 = Ui::named(new QCheckBox(QStringLiteral("非提醒任务"), dialog), "Check1");
    c.Text2 = Ui::named(new QLineEdit(dialog), "Text2");
    c.Text2->setReadOnly(true);
    c.Slider1 = Ui::named(new QSlider(Qt::Horizontal, dialog), "Slider1");
    // One step is ten minutes, so 144 steps make the 1440 minutes of a day. A tick every 6 steps
    // marks the hours, and a page step of 5 moves 50 minutes.
    c.Slider1->setRange(0, 144);
    c.Slider1->setSingleStep(1);
    c.Slider1->setPageStep(5);
    c.Slider1->setTickPosition(QSlider::TicksBelow);
    c.Slider1->setTickInterval(6);
    c.Command1 = Ui::named(new QPushButton(QStringLiteral("∧"), dialog), "Command1");
    c.Command2 = Ui::named(new QPushButton(QStringLiteral("∨"), dialog), "Command2");
    QFont small(QStringLiteral("宋体"));
    small.setPointSizeF(7.5);
    c.Command1->setFont(small);
    c.Command2->setFont(small);
    Ui::repeatable(c.Command1); // a minute a click
    Ui::repeatable(c.Command2);
    // DTPicker2 is created inside the list itself, so both pickers exist when the loop body sets
    // them up.
    for (QDateEdit* picker : {c.DTPicker1, (c.DTPicker2 = Ui::named(new QDateEdit(dialog), "DTPicker2"))}) {
        picker->setCalendarPopup(true);
        picker->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    }
    c.Combo3 = Ui::named(new QComboBox(dialog), "Combo3");
    c.Combo2 = Ui::named(new QComboBox(dialog), "Combo2");
    c.Combo2->setEditable(true);
    c.Combo2->setInsertPolicy(QComboBox::NoInsert);
    c.Combo2->setEditText(QString::fromUtf8(NoValueDaily));
    c.Combo5 = Ui::named(new QComboBox(dialog), "Combo5");
    c.Combo4 = Ui::named(new QComboBox(dialog), "Combo4");
    c.Text3 = Ui::named(new QLineEdit(QStringLiteral("0"), dialog), "Text3");

    c.Frame1 = Ui::named(new QGroupBox(QStringLiteral("任务象限"), dialog), "Frame1");
    auto* quadrants = new QButtonGroup(c.Frame1);
    static const char* const captions[] = {"重要且紧急", "重要不紧急", "紧急不重要", "不紧急不重要"};
    static const QColor fills[] = {QColor(255, 0, 0), QColor(255, 255, 0), QColor(0, 64, 0),
                                   QColor(64, 64, 64)};
    for (int k = 1; k <= 4; ++k) {
        // Even numbers stand on the right and numbers above 2 in the lower row: k = 3 is left and
        // lower, which puts its grid at 270, 705. Option1 is indexed by k from 1, the caption and
        // fill arrays by k - 1.
        const bool right = k % 2 == 0;
        const bool lower = k > 2;
        auto* option = Ui::named(new QRadioButton(QString::fromUtf8(captions[k - 1]), c.Frame1),
                                 QStringLiteral("Option1_%1").arg(k));
        // Below the frame's caption and above its lower edge: nothing touches the border.
        Ui::place(option, right ? 3015 : 585, lower ? 750 : 375, 1800, 255);
        quadrants->addButton(option, k);
        c.Option1[k] = option;
        // A two-by-two grid (important above, urgent left) with only the option's own square filled.
        const int left = right ? 2700 : 270;
        const int top = lower ? 705 : 330;
        for (int cell = 0; cell < 4; ++cell) {
            // Squares are numbered through all four grids: k = 3 with cell 2 gives 10. They lie
            // 135 apart but are 150 wide, so neighbours overlap by 15 and their borders fall
            // together.
            const int index = (k - 1) * 4 + cell;
            auto* square = Ui::named(new QFrame(c.Frame1), QStringLiteral("Shape1_%1").arg(index));
            Ui::place(square, left + (cell % 2) * 135, top + (cell / 2) * 135, 150, 150);
            // Cell numbers run row by row, so the option's own cell is k - 1: for k = 2 that is
            // cell 1, upper right, important but not urgent.
            square->setStyleSheet(cell == k - 1
                                      ? QStringLiteral("QFrame { background-color: %1; border: 1px "
                                                       "solid black; }")
                                            .arg(fills[k - 1].name())
                                      : QStringLiteral("QFrame { background: transparent; border: 1px "
                                                       "solid black; }"));
            c.Shape1[index] = square;
        }
    }
    c.Option1[1]->setChecked(true);

    auto* delegates = new QButtonGroup(dialog);
    c.Option2[0] = Ui::named(new QRadioButton(QStringLiteral("我自己"), dialog), "Option2_0");
    c.Option2[1] = Ui::named(new QRadioButton(QStringLiteral("其他人："), dialog), "Option2_1");
    delegates->addButton(c.Option2[0], 0);
    delegates->addButton(c.Option2[1], 1);
    c.Option2[0]->setChecked(true);
    c.Text4 = Ui::named(new QLineEdit(dialog), "Text4");
    c.Combo1 = Ui::named(new QComboBox(dialog), "Combo1");
    Ui::makeTypedIdChoice(c.Combo1);
    c.Combo1->setEditText(QStringLiteral("其他"));
    c.Check3 = Ui::named(new QCheckBox(QStringLiteral("桌面显示"), dialog), "Check3");
    c.OKButton = Ui::named(new QPushButton(QStringLiteral("添加任务"), dialog), "OKButton");

    c.labelTitle = label(dialog, "任务名称：");
    c.labelContent = label(dialog, "任务描述：");
    c.labelDay = label(dialog, "日期安排：");
    c.labelTime = label(dialog, "时间安排：");
    c.labelSlider0 = label(dialog, "0:00");
    c.labelSlider12 = label(dialog, "12:00");
    c.labelSlider24 = label(dialog, "24:00");
    c.labelDeadline = label(dialog, "截止日期：");
    c.labelDeadlineNote = label(dialog, "任务的最后有效期限");
    c.labelDelegate = label(dialog, "任务委派：");
    c.labelRole = label(dialog, "关联主题：");
    c.labelGoal = label(dialog, "关联目标：");
    c.labelKind = label(dialog, "任务循环：");
    c.labelOrder = label(dialog, "任务排序：");
    c.labelCategory = label(dialog, "任务类别：");
    QFont scale = c.labelSlider0->font();
    scale.setPointSizeF(7.5);
    for (QLabel* l : {c.labelSlider0, c.labelSlider12, c.labelSlider24})
        l->setFont(scale);
    return c;
}

// The base of the add rules: choosing a goal proposes an order number, and changing the date
// unticks "暂不安排". addDialogRules starts from this value, so a change here reaches both add
// variants.
TaskForm::Rules TaskForm::quickAddRules()
{
    Rules r;
    r.goalSetsOrderNumber = true;
    r.dateUnticksSchedule = true;
    return r;
}

TaskForm::Rules TaskForm::addDialogRules()
{
    Rules r = quickAddRules();
    r.kindTicksSchedule = true;
    r.titleLimit = 50;
    return r;
}

// The base of the edit rules: without a role the goal box offers just "无" instead of the goals
// that have no role, and the time box follows the slider during a drag. modifyDialogRules adds a
// title limit to it.
TaskForm::Rules TaskForm::cardEditRules()
{
    Rules r;
    r.kindTicksSchedule = true;
    r.noRoleListsGoals = false;
    r.sliderTracks = true;
    return r;
}

TaskForm::Rules TaskForm::modifyDialogRules()
{
    Rules r = cardEditRules();
    r.titleLimit = 50;
    return r;
}

TaskForm::TaskForm(const Controls& controls, const Rules& rules, QWidget* dialog)
    : QObject(dialog), c(controls), r(rules), m_dialog(dialog)
{
    connectEvents();
    // A goal moved to another role, added or deleted (with its role) elsewhere.
    connect(&hub(), &RefreshHub::goalsChanged, this, [this](const GoalChange& change) {
        if (change.kind == GoalChange::Elsewhere) // roles may have changed too
            followRoles();
        followGoals(true);
    });
    connect(&hub(), &RefreshHub::rolesChanged, this, [this] {
        // Roles come first, because followGoals reads the chosen role from the role box to know
        // which goals to list.
        followRoles();
        followGoals(true);
    });
    connect(&hub(), &RefreshHub::categoriesChanged, this, [this] { followCategories(); });
}

// The clicked and activated signals stay silent when code calls setChecked or setCurrentIndex, so
// those rules answer the user alone. dateChanged and valueChanged fire for changes made by code
// too, which is why setDay and placeSlider block signals.
void TaskForm::connectEvents()
{
    connect(c.Check1, &QCheckBox::clicked, this, [this] { reminderRule(); });
    connect(c.Check2, &QCheckBox::clicked, this, [this] { scheduleRule(); });
    connect(c.DTPicker1, &QDateEdit::dateChanged, this, [this] { dateRule(); });
    // Without tracking the value settles when the thumb is let go; sliderMoved serves the drag.
    c.Slider1->setTracking(r.sliderTracks);
    connect(c.Slider1, &QSlider::valueChanged, this, [this] { sliderRule(); });
    // With tracking on, valueChanged already arrives during the drag and sliderRule sets the tip
    // itself.
    if (!r.sliderTracks)
        connect(c.Slider1, &QSlider::sliderMoved, this, [this] { sliderTipRule(); });
    connect(c.Command1, &QPushButton::clicked, this, [this] { minuteUp(); });
    connect(c.Command2, &QPushButton::clicked, this, [this] { minuteDown(); });
    connect(c.Combo3, &QComboBox::activated, this, [this] { kindRule(); });
    connect(c.Combo5, &QComboBox::activated, this, [this] { roleRule(); });
    connect(c.Combo4, &QComboBox::activated, this, [this] { goalRule(); });
}

void TaskForm::setTimeBoxColour(bool white)
{
    QPalette p = c.Text2->palette();
    p.setColor(QPalette::Base,
               white ? QColor(255, 255, 255) : QApplication::palette().color(QPalette::Button));
    c.Text2->setPalette(p);
}

// Follows Check1 alone and leaves the time text in place, so unticking "非提醒任务" again brings back
// the time that stood there.
void TaskForm::reminderRule()
{
    const bool wanted = !c.Check1->isChecked();
    c.Text2->setEnabled(wanted);
    setTimeBoxColour(wanted);
    c.Command1->setEnabled(wanted);
    c.Command2->setEnabled(wanted);
    c.Slider1->setEnabled(wanted);
}

void TaskForm::scheduleRule()
{
    if (c.Check2->isChecked()) {
        // A task without a day never has a reminder time.
        c.DTPicker1->setEnabled(false);
        // Ticked by code, so no clicked signal follows and the reminderRule call at the end has to
        // update the time controls. Unticking Check2 later enables Check1 but leaves it ticked: a
        // reminder still has to be asked for.
        c.Check1->setChecked(true);
        c.Check1->setEnabled(false);
    } else {
        c.DTPicker1->setEnabled(true);
        c.Check1->setEnabled(true);
    }
    reminderRule();
}

void TaskForm::kindRule()
{
    // With no kind selected the text is empty and the index is -1, and then nothing changes.
    const int kind = kindIndex(c.Combo3->currentText());
    if (kind < 0)
        return;
    kindValues(kind);
    // Yearly, monthly and weekly tasks lose their fixed day; "不循环" and "每日" leave the tick as it
    // is. setCheck2 returns early when the box is ticked already, hence the separate scheduleRule
    // call.
    if (r.kindTicksSchedule && kind >= 1 && kind <= 3) {
        setCheck2(true);
        scheduleRule();
    }
}

// Touches just the value box, not the schedule, so showKind can use it for a stored task without
// unsetting its day. Kind 2, for example, lists 1日 to 31日 and selects the first. Kinds 0 and 4
// show a fixed text and disable the box.
void TaskForm::kindValues(int kind)
{
    QSignalBlocker block(c.Combo2);
    c.Combo2->clear();
    switch (kind) {
    case 0:
        c.Combo2->setEditText(QString::fromUtf8(NoValueNone));
        break;
    case 1:
        c.Combo2->setEditText(QStringLiteral("1月1日"));
        break;
    case 2:
        for (int d = 1; d <= 31; ++d)
            c.Combo2->addItem(QStringLiteral("%1日").arg(d));
        c.Combo2->setCurrentIndex(0);
        break;
    case 3:
        c.Combo2->addItems({QStringLiteral("周一"), QStringLiteral("周二"), QStringLiteral("周三"),
                            QStringLiteral("周四"), QStringLiteral("周五"), QStringLiteral("周六"),
                            QStringLiteral("周日")});
        c.Combo2->setCurrentIndex(0);
        break;
    default:
        c.Combo2->setEditText(QString::fromUtf8(NoValueDaily));
        break;
    }
    c.Combo2->setEnabled(kind >= 1 && kind <= 3);
}

void TaskForm::roleRule()
{
    // Index 0 is "无" and -1 is no selection; both give role id 0. If the rule is off they leave
    // the goal list empty, as a failed read does. The closing chooseGoal(0) drops the earlier goal
    // and runs goalRule.
    const bool listGoals = r.noRoleListsGoals || c.Combo5->currentIndex() > 0;
    const qint64 role = chosenId(c.Combo5);
    QList<TaskEditStore::Entry> goals;
    if (listGoals)
        guarded([&] { goals = TaskEditStore::openGoalsOfRole(role); }, m_dialog);
    fillGoals(goals);
    m_goals = GoalListing::OfRole;
    chooseGoal(0);
}

void TaskForm::goalRule()
{
    if (!r.goalSetsOrderNumber || c.Combo4->currentIndex() < 0)
        return;
    // The proposal is the number of tasks the goal has now: a goal with 4 tasks puts 4 into the
    // box, over anything typed there. "无" counts the tasks without a goal. If the count cannot be
    // read, the box keeps its text.
    const qint64 goal = chosenId(c.Combo4);
    guarded([&] { c.Text3->setText(QString::number(TaskEditStore::taskCountOfGoal(goal))); }, m_dialog);
}

void TaskForm::dateRule()
{
    if (r.dateUnticksSchedule)
        setCheck2(false);
}

void TaskForm::sliderRule()
{
    // Position 57 stands for 570 minutes, so the box gets "09:30" and the tip "09:30:00".
    const int n = c.Slider1->value();
    c.Text2->setText(sliderText(n));
    c.Slider1->setToolTip(sliderTipText(n));
}

void TaskForm::sliderTipRule()
{
    // sliderPosition follows the thumb, whereas value lags behind until release when tracking is
    // off; the time box is not changed during such a drag.
    const QString tip = dragTipText(c.Slider1->sliderPosition());
    c.Slider1->setToolTip(tip);
    if (c.Slider1->isVisible())
        QToolTip::showText(QCursor::pos(), tip, c.Slider1);
}

void TaskForm::minuteUp()
{
    c.Text2->setText(stepMinute(c.Text2->text(), 1));
}

void TaskForm::minuteDown()
{
    c.Text2->setText(stepMinute(c.Text2->text(), -1));
}

void TaskForm::setCheck1(bool ticked)
{
    if (c.Check1->isChecked() == ticked)
        return;
    c.Check1->setChecked(ticked);
    reminderRule();
}

void TaskForm::setCheck2(bool ticked)
{
    // Nothing runs when the tick is already right. A caller that needs the enabled states brought
    // up to date in any case must call scheduleRule itself, as kindRule and showDay do.
    if (c.Check2->isChecked() == ticked)
        return;
    c.Check2->setChecked(ticked);
    scheduleRule();
}

namespace {
// The rule runs once, called by the step itself, not again through the box's signals.
void chooseSilently(QComboBox* box, int index)
{
    QSignalBlocker block(box);
    box->setCurrentIndex(index);
    Ui::markShownInOpenList(box); // after a refill, the keys go on from the entry shown
}
} // namespace

void TaskForm::chooseKind(int index)
{
    chooseSilently(c.Combo3, index);
    kindRule();
}

void TaskForm::chooseRole(int index)
{
    chooseSilently(c.Combo5, index);
    roleRule();
}

void TaskForm::chooseGoal(int index)
{
    chooseSilently(c.Combo4, index);
    goalRule();
}

void TaskForm::placeSlider(int position)
{
    // Unblocked, the new value would run sliderRule and replace the exact time in the box by the
    // slider's step: 09:37 stands at position 58 and would turn into 09:40.
    QSignalBlocker block(c.Slider1);
    c.Slider1->setValue(position);
}

void TaskForm::setDay(const QDate& day)
{
    // Unblocked, a preset day would run dateRule, which unticks "暂不安排" under the add rules.
    QSignalBlocker block(c.DTPicker1);
    c.DTPicker1->setDate(day);
}

void TaskForm::fillKinds()
{
    QSignalBlocker block(c.Combo3);
    c.Combo3->clear();
    c.Combo3->addItems(kinds());
    // Selects nothing, so the caller must choose a kind afterwards; until then kindIndex of the
    // box text is -1.
    c.Combo3->setCurrentIndex(-1);
}

namespace {
// "无" takes index 0 with id 0, so the records start at index 1 and chosenId gives 0 for "无" as
// well as for no selection. The box is left without a selection for the caller to set.
void fillRecords(QComboBox* box, const QList<TaskEditStore::Entry>& entries)
{
    QSignalBlocker block(box);
    box->clear();
    box->addItem(QStringLiteral("无"), qint64(0));
    for (const TaskEditStore::Entry& e : entries)
        box->addItem(e.text, e.id);
    box->setCurrentIndex(-1);
}
} // namespace

void TaskForm::fillRoles(const QList<TaskEditStore::Entry>& roles)
{
    fillRecords(c.Combo5, roles);
    m_rolesListed = true;
}

namespace {
// The entries of a role or goal box: "无" and the records, each with its id.
QList<Ui::IdChoice> recordChoices(const QList<TaskEditStore::Entry>& records)
{
    return QList<Ui::IdChoice>{{QStringLiteral("无"), 0}} +
           Ui::idChoices(records, &TaskEditStore::Entry::text);
}
} // namespace

void TaskForm::followRoles()
{
    // A role box that was never filled, or that holds one preset role, must not grow into the full
    // list because of a change elsewhere.
    if (!m_rolesListed)
        return;
    QList<TaskEditStore::Entry> roles;
    if (!guarded([&] { roles = TaskEditStore::roles(); }, m_dialog))
        return;
    // The role shown stays, by id; one deleted meanwhile marked as gone.
    Ui::refillIdChoices(c.Combo5, recordChoices(roles), true);
}

void TaskForm::fillGoals(const QList<TaskEditStore::Entry>& goals)
{
    fillRecords(c.Combo4, goals);
}

void TaskForm::fillCategories(const QList<TaskCategory>& categories)
{
    // A pick follows its category by id; typed text, and a name no entry bears, stay as they are.
    Ui::refillTypedIdChoices(c.Combo1, Ui::idChoices(categories, &TaskCategory::name), true);
    m_categoriesListed = true;
}

void TaskForm::followCategories()
{
    if (!m_categoriesListed)
        return;
    QList<TaskCategory> categories;
    if (guarded([&] { categories = TaskStore::categories(); }, m_dialog))
        fillCategories(categories);
}

CategoryChoice TaskForm::category() const
{
    const Ui::TypedChoice chosen = Ui::typedChoice(c.Combo1);
    return {chosen.id, chosen.name};
}

void TaskForm::presetNewTask(const QDateTime& now)
{
    const QDate today = now.date();
    // The slider only stands near the current time; the box keeps the time itself.
    c.Text2->setText(now.time().toString(QStringLiteral("HH:mm")));
    // The position is rounded twice: at 09:37 the box reads 09:37 while the slider stands at 58,
    // which is 09:40.
    placeSlider(sliderPositionFor(now.time()));
    setDay(today);
    c.DTPicker2->setDate(today.addDays(7));
    c.Option1[1]->setChecked(true);
    fillKinds();
    // Runs kindRule for "不循环", which disables the value box.
    chooseKind(0);
    if (vbTrim(c.Text3->text()).isEmpty())
        c.Text3->setText(QStringLiteral("0"));
}

void TaskForm::fillNewTaskLists(const TaskEditStore::NewTaskLists& lists)
{
    fillRoles(lists.roles);
    // Must come before the goals: it runs roleRule, which fills the goal box with open goals and
    // sets m_goals to OfRole. The lines below replace both; in the other order the list without a
    // role would be lost.
    chooseRole(0);
    // Every goal without a role here, whatever its state; the role rule offers open ones only.
    fillGoals(lists.goalsWithoutRole);
    m_goals = GoalListing::WithoutRole;
    // Under the add rules this also runs goalRule, so the order box ends with the count of tasks
    // that have no goal, not with the preset "0".
    chooseGoal(0);
    fillCategories(lists.categories);
    Ui::showTypedName(c.Combo1, QStringLiteral("其他"));
}

// Falls back to the text already shown for id 0, after a failed read and for a goal that is no
// longer stored.
QString TaskForm::goalName(qint64 id, const QString& shown) const
{
    std::optional<TaskEditStore::Entry> stored;
    if (id != 0 && guarded([&] { stored = TaskEditStore::goal(id); }, m_dialog) && stored)
        return stored->text;
    return shown;
}

// Refills the goal box in the way m_goals says it was filled last. The hub signals pass keepChosen
// = true, so a refresh does not take the user's choice away; after a refused save it is false, and
// a goal no longer listed gives way to "无".
void TaskForm::followGoals(bool keepChosen)
{
    if (m_goals == GoalListing::Fixed) {
        // Only the task's own goal is listed until a role is chosen: it follows a rename by its id.
        const QSignalBlocker block(c.Combo4);
        for (int i = 0; i < c.Combo4->count(); ++i)
            c.Combo4->setItemText(i, goalName(c.Combo4->itemData(i).toLongLong(), c.Combo4->itemText(i)));
        return;
    }
    // Index, id and text are taken now because fillGoals clears the box. It runs after the read
    // has succeeded, so a failed read leaves the box as it was.
    const int index = c.Combo4->currentIndex();
    const qint64 chosen = chosenId(c.Combo4);
    const QString text = c.Combo4->currentText();
    const qint64 role = chosenId(c.Combo5);
    const bool withoutRole = m_goals == GoalListing::WithoutRole;
    QList<TaskEditStore::Entry> goals;
    const auto read = [&] {
        if (withoutRole)
            goals = TaskEditStore::goalsWithoutRole();
        else if (r.noRoleListsGoals || role != 0)
            goals = TaskEditStore::openGoalsOfRole(role);
    };
    if (!guarded(read, m_dialog))
        return;
    fillGoals(goals);
    // A goal no longer listed may only have moved to another role: kept as it read, unmarked, and a
    // save says what became of it.
    int now = indexOfId(c.Combo4, chosen);
    // Id 0 is found at "无", so what gets appended here is a real goal.
    if (now < 0 && keepChosen) {
        c.Combo4->addItem(goalName(chosen, text), chosen);
        now = c.Combo4->count() - 1;
    }
    // A box without a selection stays without one (-1), and a lost goal that is not kept turns
    // from -1 into 0, "无". goalRule is left out on purpose of order: a refresh must not overwrite
    // the order number.
    chooseSilently(c.Combo4, index < 0 ? -1 : std::max(now, 0));
}

// Puts a single role and a single goal into the boxes, without "无" in front. Fixed and the cleared
// m_rolesListed keep later hub signals from widening them to full lists; the goal then just
// follows a rename.
void TaskForm::presetGoal(const TaskEditStore::Entry& role, const TaskEditStore::Entry& goal)
{
    for (const auto& [box, entry] : {std::pair(c.Combo5, role), std::pair(c.Combo4, goal)}) {
        QSignalBlocker block(box);
        box->clear();
        box->addItem(entry.text, entry.id);
        box->setCurrentIndex(0);
    }
    m_goals = GoalListing::Fixed;
    m_rolesListed = false;
}

// Returns true once the task is stored. On a failed write or a refusal newCategory and id keep
// their values. id may be null, newCategory must not be.
bool TaskForm::addNewTask(const EditorChoice& choice, bool* newCategory, qint64* id)
{
    const TaskFields f = fields();
    TaskEditStore::TaskWrite written;
    const CategoryChoice chosen = category();
    if (!guarded([&] { written = TaskEditStore::addTask(f, choice, chosen); }, m_dialog))
        return false;
    // A role, goal or category deleted since the dialog listed it, or a goal moved to another role,
    // takes no new task; the goal box then lists what the role holds now.
    if (written.gone != TaskEditStore::GoneParent::None) {
        msgInfo(parentText(written), m_dialog);
        // A lost category is marked in its box. A lost or moved goal gets the list read again and
        // falls back to "无" if it is missing there. A lost role gets the message and leaves the
        // boxes alone.
        if (written.gone == TaskEditStore::GoneParent::Category)
            Ui::markChoiceGone(c.Combo1);
        else if (written.gone != TaskEditStore::GoneParent::Role)
            followGoals(false);
        return false;
    }
    *newCategory = written.newCategory;
    if (id)
        *id = written.id;
    return true;
}

// Needs a real refusal: any value without a branch of its own, None included, comes out as the
// text for a goal that is gone.
QString TaskForm::parentText(const TaskEditStore::TaskWrite& w)
{
    if (w.gone == TaskEditStore::GoneParent::GoalOfOtherRole)
        return QStringLiteral("目标“%1”已经不属于所选的角色，请重新选择！").arg(w.goalTitle);
    if (w.gone == TaskEditStore::GoneParent::Category)
        return Ui::goneText(QStringLiteral("类别"));
    return Ui::goneText(w.gone == TaskEditStore::GoneParent::Role ? QStringLiteral("角色")
                                                                  : QStringLiteral("目标"));
}

// ---- A stored task in the boxes -----------------------------------------------------------------

void TaskForm::showDay(const TaskFields& t)
{
    // Three cases: a day with a time, a day without one, and no day at all. Check2 is set before
    // Check1 because its rule may tick and disable Check1.
    if (t.today.isValid()) {
        setCheck2(false);
        setDay(t.today);
        if (t.intime.isValid()) {
            setCheck1(false);
            // Seconds are dropped, so a stored 08:15:30 shows as 08:15.
            const QTime shown(t.intime.hour(), t.intime.minute());
            c.Text2->setText(shown.toString(QStringLiteral("HH:mm")));
            placeSlider(sliderPositionFor(shown));
        } else {
            setCheck1(true);
            // Just a value to display: with Check1 ticked, choice() does not read the time box.
            c.Text2->setText(QStringLiteral("23:00:00"));
        }
    } else {
        setCheck2(true);
        setCheck1(true);
        c.Text2->clear();
    }
    // The setCheck calls skip their rules when a tick was already right, so the enabled states are
    // settled here once more.
    scheduleRule();
}

void TaskForm::showKind(const TaskFields& t)
{
    // Only the values of the kind: the stored day decides "暂时不安排", not the kind's rule.
    if (c.Combo3->count() == 0)
        fillKinds();
    // type1 is used directly as the list index. A code outside the list selects nothing, and
    // typed() then asks to keep the stored recurrence.
    if (t.type1 >= 0 && t.type1 < kinds().size()) {
        chooseSilently(c.Combo3, t.type1);
        kindValues(t.type1);
    } else {
        chooseSilently(c.Combo3, -1);
    }
    // Has to follow kindValues, which clears the box and selects a default. A stored value that
    // the list lacks is shown as well.
    if (t.xunhuanSet)
        c.Combo2->setEditText(t.xunhuan);
}

void TaskForm::showQuadrant(const TaskFields& t)
{
    // Marks other than 0 and 1 give 0, and the option selected before stays.
    if (const int q = quadrant(t.zhongyao, t.jinpo))
        c.Option1[q]->setChecked(true);
}

void TaskForm::showDelegate(const TaskFields& t)
{
    // An empty mark (the birthday reminders write none) is the user's own task as well.
    const bool own = TaskCodes::isUser(t.weipai) || t.weipai.isEmpty();
    c.Option2[own ? 0 : 1]->setChecked(true);
    c.Text4->setText(own ? QString() : t.weipai);
}

void TaskForm::showRoleGoal(const TaskFields& t, const QList<TaskEditStore::Entry>& roles,
                            const std::optional<TaskEditStore::Entry>& goal)
{
    // The role's entry, and of goals only "无" and the task's own one, whatever that goal's state or
    // role: choosing a role lists its open goals. A role or goal another writer deleted while the task
    // stayed shows marked as gone, so a save says so instead of writing "无" nobody chose.
    fillRoles(roles);
    m_goals = GoalListing::Fixed;
    // The search starts at 1 to pass over "无". A listed role is selected by its index, a stored
    // role missing from the list goes to showIdChoice, and a task without a role shows "无".
    const int role = t.juese != 0 ? indexOfId(c.Combo5, t.juese, 1) : -1;
    if (role < 0 && t.juese != 0)
        Ui::showIdChoice(c.Combo5, t.juese);
    else
        chooseSilently(c.Combo5, role > 0 ? role : 0);
    QList<TaskEditStore::Entry> goals;
    if (goal)
        goals.append(*goal);
    // The list holds at most one goal, which lands at index 1 behind "无".
    fillGoals(goals);
    if (!goal && t.mubiao != 0)
        Ui::showIdChoice(c.Combo4, t.mubiao);
    else
        chooseSilently(c.Combo4, goal ? 1 : 0);
}

TaskFields TaskForm::typed(const TaskFields& shown) const
{
    TaskFields t = fields();
    // fields() does not read the kind or its value, so both are taken from the shown task before
    // the choice is applied.
    t.type1 = shown.type1;
    t.xunhuan = shown.xunhuan;
    // An empty kind box makes choice() report type1 as 0, the same as a chosen "不循环";
    // keepRecurrence tells the two apart.
    EditorChoice e = choice();
    // No kind chosen (a stored kind the list does not know): the stored recurrence stays.
    e.keepRecurrence = c.Combo3->currentIndex() < 0;
    applyTypedChoice(t, e);
    return t;
}

// Call it after the write is committed: listeners such as followCategories read the store again
// when the signal arrives.
void TaskForm::announceSaved(bool newCategory)
{
    if (newCategory)
        emit hub().categoriesChanged();
    emit hub().tasksChanged();
}

// The numbers are left, top, width and height: Option2[1] starts at 2310, is 1050 wide and ends at
// 3360, where Text4 begins. A dialog of another width calls this first and then places its own
// exceptions, as KlogAddNew does.
void TaskForm::placeAddForm(const Controls& c)
{
    Ui::place(c.labelTitle, 180, 270, 975, 255);
    Ui::place(c.Text1, 1140, 210, 4455, 300);
    Ui::place(c.labelContent, 180, 750, 975, 255);
    Ui::place(c.RichTextBox1, 1140, 630, 4455, 1245);
    Ui::place(c.labelDay, 270, 2085, 915, 195);
    Ui::place(c.Check2, 1215, 2055, 1300, 240);
    Ui::place(c.DTPicker1, 2610, 2010, 1500, 300); // wide enough for the date text
    Ui::place(c.labelTime, 270, 2445, 930, 255);
    Ui::place(c.Check1, 1215, 2415, 1305, 255);
    Ui::place(c.Text2, 2580, 2385, 1335, 300);
    Ui::place(c.Command1, 3960, 2385, 255, 300);
    Ui::place(c.Command2, 4230, 2385, 255, 300);
    Ui::place(c.Slider1, 90, 2745, 5505, 375);
    Ui::place(c.labelSlider0, 90, 3105, 495, 150);
    Ui::place(c.labelSlider12, 2520, 3105, 495, 150);
    Ui::place(c.labelSlider24, 5130, 3105, 495, 150);
    Ui::place(c.labelDeadline, 270, 3450, 915, 195);
    Ui::place(c.DTPicker2, 1230, 3390, 1500, 285);
    Ui::place(c.labelDeadlineNote, 2790, 3450, 2025, 195);
    Ui::place(c.Frame1, 270, 3795, 5100, 1050);
    Ui::place(c.labelDelegate, 225, 4965, 915, 240);
    Ui::place(c.Option2[0], 1215, 4965, 1050, 240);
    Ui::place(c.Option2[1], 2310, 4965, 1050, 240); // ends where the name box starts
    Ui::place(c.Text4, 3360, 4920, 1590, 285);
    Ui::place(c.labelRole, 225, 5400, 975, 255);
    Ui::place(c.Combo5, 1185, 5340, 1095, 300);
    Ui::place(c.labelGoal, 2505, 5400, 975, 255);
    Ui::place(c.Combo4, 3465, 5340, 2130, 300);
    Ui::place(c.labelKind, 225, 5790, 975, 255);
    Ui::place(c.Combo3, 1185, 5730, 1095, 300);
    Ui::place(c.Combo2, 2295, 5730, 1230, 300);
    Ui::place(c.labelOrder, 3600, 5775, 960, 240);
    Ui::place(c.Text3, 4545, 5730, 1050, 285);
    Ui::place(c.labelCategory, 225, 6180, 915, 195);
    Ui::place(c.Combo1, 1170, 6135, 1140, 300);
    Ui::place(c.Check3, 2520, 6180, 1185, 240);
    Ui::place(c.OKButton, 4410, 6135, 1185, 330);
}

bool TaskForm::CheckCycleValue() const
{
    return checkCycleValue(c.Combo3->currentText(), c.Combo2->currentText());
}

bool TaskForm::checkCycleValue(const QString& kind, const QString& value)
{
    // Only values that the daily roll-over can meet: it writes the day the same way, without
    // leading zeros, so anything else would never bring the task back.
    static const QRegularExpression yearly(QStringLiteral("^([1-9]|1[0-2])月([1-9]|[12][0-9]|3[01])日$"));
    static const QRegularExpression monthly(QStringLiteral("^([1-9]|[12][0-9]|3[01])日$"));
    switch (kindIndex(kind)) {
    case 1: {
        // The pattern settles the spelling and QDate the calendar: "4月31日" matches but is no date,
        // and "02月03日" already fails the pattern because of its zeros.
        const QRegularExpressionMatch m = yearly.match(value);
        // A leap year, so 2月29日 counts as a real day.
        return m.hasMatch() && QDate(2000, m.captured(1).toInt(), m.captured(2).toInt()).isValid();
    }
    case 2:
        return monthly.match(value).hasMatch();
    case 3: {
        static const QStringList days = {
            QStringLiteral("周一"), QStringLiteral("周二"), QStringLiteral("周三"), QStringLiteral("周四"),
            QStringLiteral("周五"), QStringLiteral("周六"), QStringLiteral("周日")};
        return days.contains(value);
    }
    // "不循环", "每日" and an empty kind box need no value, so whatever the value box shows passes.
    default:
        return true;
    }
}

// Stops at the first check that fails, shows its message and returns false; nothing is written
// here. Callers run it before reading the boxes, because fields() and choice() quietly replace
// unusable input by defaults.
bool TaskForm::validate()
{
    auto fail = [this](const QString& text, QWidget* focus) {
        msgInfo(text, m_dialog);
        if (focus)
            focus->setFocus();
        return false;
    };
    const QString title = c.Text1->text();
    if (title.isEmpty())
        return fail(QStringLiteral("请输入任务名称！"), nullptr);
    // Counts code points, so a character that takes two QChars counts once, and spaces at the ends
    // do not count. A limit of 0 or less switches the check off.
    if (r.titleLimit > 0 && vbTrim(title).toUcs4().size() > r.titleLimit)
        return fail(QStringLiteral("任务标题名称不能超过%1个字符！").arg(r.titleLimit), nullptr);
    if (c.Text3->text().isEmpty())
        return fail(QStringLiteral("请输入任务排序！"), c.Text3);
    if (c.Option2[1]->isChecked() && vbTrim(c.Text4->text()).isEmpty())
        return fail(QStringLiteral("请输入委派人姓名！"), c.Text4);
    if (!orderNumber(c.Text3->text()))
        return fail(QStringLiteral("任务排序只能输入数字！"), c.Text3);
    if (category().name.isEmpty())
        return fail(QStringLiteral("请输入或选择一个任务类别！"), c.Combo1);
    if (!CheckCycleValue())
        return fail(QStringLiteral("循环任务所设置的值的格式错误！"), nullptr);
    if (!c.Check1->isChecked() && c.Text2->text().isEmpty()) {
        fail(QStringLiteral("您的时间安排选择了非提醒任务，却没有安排具体的时间，请拉动时间安排下方的滑动条安"
                            "排具体提醒时间！"),
             nullptr);
        // Midnight is filled in after the message, so the next attempt passes this check with
        // 00:00:00 unless the user picks another time.
        c.Text2->setText(QStringLiteral("00:00:00"));
        return false;
    }
    return true;
}

// Collects the boxes that stand on their own. Day, reminder, recurrence and delegate depend on
// ticks and options and come from choice(), so a writer needs both.
TaskFields TaskForm::fields() const
{
    TaskFields f;
    f.title = c.Text1->text();
    f.content = c.RichTextBox1->toPlainText();
    f.juese = chosenId(c.Combo5);
    f.mubiao = chosenId(c.Combo4);
    int k = 1; // no option chosen reads as the design choice
    for (int i = 1; i <= 4; ++i) {
        if (c.Option1[i]->isChecked())
            k = i;
    }
    f.setQuadrant(TaskCodes::Quadrant(k));
    // Stays 0 when the text is no valid number; validate refuses such text beforehand.
    qint32 xuhao = 0;
    orderNumber(c.Text3->text(), &xuhao);
    f.xuhao = xuhao;
    f.rwtype = category().name;
    f.lastday = c.DTPicker2->date();
    return f;
}

// Ticks decide which values count: a reminder needs a day, and a time is read just for a reminder.
// day is filled in even for an unscheduled task, so look at scheduled before using it.
EditorChoice TaskForm::choice() const
{
    EditorChoice e;
    e.scheduled = !c.Check2->isChecked();
    e.day = c.DTPicker1->date();
    e.remind = e.scheduled && !c.Check1->isChecked();
    if (e.remind)
        e.time = storedTime(c.Text2->text());
    // An unknown or empty kind (-1) becomes 0, "不循环".
    e.type1 = qMax(0, kindIndex(c.Combo3->currentText()));
    if (e.type1 >= TaskCodes::Yearly && e.type1 <= TaskCodes::Weekly)
        e.cycle = c.Combo2->currentText();
    e.delegated = c.Option2[1]->isChecked();
    if (e.delegated)
        e.delegate = vbTrim(c.Text4->text());
    return e;
}

// The position in this list is the kind's code: "不循环" is 0, "每年" 1, "每日" 4. showKind uses the
// stored type1 as an index into it, so a new order would change what existing tasks mean.
const QStringList& TaskForm::kinds()
{
    static const QStringList list = {QStringLiteral("不循环"), QStringLiteral("每年"), QStringLiteral("每月"),
                                     QStringLiteral("每周"), QStringLiteral("每日")};
    return list;
}

int TaskForm::kindIndex(const QString& text)
{
    return int(kinds().indexOf(text));
}

// Position 143 gives "23:50" and the last one "24:00:00", which storedTime later turns into 23:59.
// Positions outside 0 to 144 are pulled to the nearer end.
QString TaskForm::sliderText(int position)
{
    position = qBound(0, position, 144);
    return position == 144 ? QStringLiteral("24:00:00") : hoursMinutes(position * 10);
}

QString TaskForm::sliderTipText(int position)
{
    position = qBound(0, position, 144);
    return position == 144 ? QStringLiteral("24:00:00") : hoursMinutes(position * 10) + QStringLiteral(":00");
}

QString TaskForm::dragTipText(int position)
{
    // The modulo comes before the multiplication, so the last position shows "00:00:00" during a
    // drag, unlike sliderTipText with "24:00:00".
    return hoursMinutes(qBound(0, position, 144) % 144 * 10) + QStringLiteral(":00");
}

int TaskForm::sliderPositionFor(const QTime& time)
{
    if (!time.isValid())
        return 0;
    // Rounds to hundredths of a day first and to slider steps second. 12:00 is 43200 seconds,
    // giving 50 and then 72; 23:59 already rounds to 100 and so to 144, the end of the slider.
    const qint64 secs = time.msecsSinceStartOfDay() / 1000;
    const qint64 hundredths = (secs * 100 + 43200) / 86400; // fraction of the day, two decimals
    return int((hundredths * 144 + 50) / 100);              // never a tie: 1.44 × k is no half
}

// Text that is no time, an empty box included, comes back unchanged. The double modulo handles
// both ends: "00:00" minus one is -1 and becomes 1439, "23:59", while "24:00:00" plus one gives
// "00:01". Seconds are lost, so "23:00:00" plus one reads "23:01".
QString TaskForm::stepMinute(const QString& text, int delta)
{
    int minutes = 0;
    int seconds = 0;
    if (!parseTimeBox(text, &minutes, &seconds))
        return text;
    return hoursMinutes(((minutes + delta) % 1440 + 1440) % 1440);
}

// Text that cannot be read gives an invalid QTime, so callers can tell it from midnight.
QTime TaskForm::storedTime(const QString& text)
{
    int minutes = 0;
    int seconds = 0;
    if (!parseTimeBox(text, &minutes, &seconds))
        return QTime();
    // QTime cannot hold 24:00, so the end of the day is kept as its last minute.
    if (minutes == 1440)
        return QTime(23, 59);
    return QTime(minutes / 60, minutes % 60, seconds);
}

bool TaskForm::orderNumber(const QString& text, qint32* value)
{
    // The pattern is needed because toLongLong would also accept spaces around the number.
    static const QRegularExpression re(QStringLiteral("^-?[0-9]+$"));
    if (!re.match(text).hasMatch())
        return false;
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    // The text is read as 64 bits so that the 32-bit range can be tested: 2147483647 passes and
    // 2147483648 is refused. On a refusal value is left as it was; it may be null when just the
    // check is wanted.
    if (!ok || n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
        return false;
    if (value)
        *value = qint32(n);
    return true;
}

// Gives 0 both for "无" and for no selection; a caller that must tell them apart, like followGoals,
// looks at currentIndex too.
qint64 TaskForm::chosenId(const QComboBox* box)
{
    if (!box || box->currentIndex() < 0)
        return 0;
    return box->itemData(box->currentIndex()).toLongLong();
}

int TaskForm::indexOfId(const QComboBox* box, qint64 id, int from)
{
    for (int i = qMax(0, from); i < box->count(); ++i) {
        if (box->itemData(i).toLongLong() == id)
            return i;
    }
    return -1;
}

// Numbers the quadrants as the option captions do: 1 for both marks, 2 for zhongyao alone, 3 for
// jinpo alone and 4 for neither. Any other value of a mark gives 0, meaning no quadrant.
int TaskForm::quadrant(int zhongyao, int jinpo)
{
    if (zhongyao == 1 && jinpo == 1)
        return 1;
    if (zhongyao == 1 && jinpo == 0)
        return 2;
    if (zhongyao == 0 && jinpo == 1)
        return 3;
    if (zhongyao == 0 && jinpo == 0)
        return 4;
    return 0;
}
