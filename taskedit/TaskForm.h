#pragma once
// The task form: the controls with which the task dialogs (dlogaddrw, KlogAddNew, Dlogmodrw,
// DlogModrw2) edit one renwu row, and the rules that run while the user works.
//
// Each dialog derives from TaskForm::Controls, so the controls are its own members (Text1, Check1,
// Slider1, ...): TaskForm::create() builds them with their object names and design states as children
// of the dialog, the dialog places them, and a TaskForm object binds to them. Every rule is a plain
// member function; a user's action on a control runs it through a signal, the dialog's own steps call
// the set/choose functions below, which run the same rule only where a user's change would (a check box
// only when its tick really changes). Loads place the slider and set dates with placeSlider()/setDay(),
// which run nothing.

#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTime>
#include <array>
#include <optional>

#include "taskedit/TaskEditStore.h"
#include "tasks/TaskStore.h"

class QCheckBox;
class QDateTime;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QWidget;

class TaskForm : public QObject
{
    Q_OBJECT
public:
    // The shared controls. Arrays keep the designer's indexes: Option1[1]..Option1[4] (Option1[0] is
    // null), Option2[0] "我自己", Option2[1] "其他人：", Shape1[0]..Shape1[15]. Object names are the
    // member names, array members as "Option1_1", "Option2_0", "Shape1_0".
    struct Controls
    {
        QLineEdit* Text1 = nullptr;             // title
        QPlainTextEdit* RichTextBox1 = nullptr; // description, plain text
        QCheckBox* Check2 = nullptr;            // "暂不安排": ticked means no planned day
        QDateEdit* DTPicker1 = nullptr;         // planned day
        QCheckBox* Check1 = nullptr;            // "非提醒任务": ticked means no reminder time
        QLineEdit* Text2 = nullptr;             // reminder time, read-only
        QSlider* Slider1 = nullptr;             // 0..144, ten minutes a step
        QPushButton* Command1 = nullptr;        // "∧" one minute later
        QPushButton* Command2 = nullptr;        // "∨" one minute earlier
        QComboBox* Combo3 = nullptr;            // recurrence kind (pick only)
        QComboBox* Combo2 = nullptr;            // recurrence value (editable)
        QComboBox* Combo5 = nullptr;            // role, id in Qt::UserRole
        QComboBox* Combo4 = nullptr;            // goal, id in Qt::UserRole
        QLineEdit* Text3 = nullptr;             // order number
        QGroupBox* Frame1 = nullptr;            // "任务象限" with the options and squares inside
        std::array<QRadioButton*, 5> Option1{}; // quadrants 1..4
        std::array<QWidget*, 16> Shape1{};      // quadrant pictures
        std::array<QRadioButton*, 2> Option2{}; // delegate: myself / someone else
        QLineEdit* Text4 = nullptr;             // delegate name
        QComboBox* Combo1 = nullptr;            // category (editable)
        QDateEdit* DTPicker2 = nullptr;         // deadline
        QCheckBox* Check3 = nullptr;            // meaning given by each dialog
        QPushButton* OKButton = nullptr;

        // Labels, placed by the dialog (no object names of their own in the designs).
        QLabel* labelTitle = nullptr;        // "任务名称："
        QLabel* labelContent = nullptr;      // "任务描述："
        QLabel* labelDay = nullptr;          // "日期安排："
        QLabel* labelTime = nullptr;         // "时间安排："
        QLabel* labelSlider0 = nullptr;      // "0:00"
        QLabel* labelSlider12 = nullptr;     // "12:00"
        QLabel* labelSlider24 = nullptr;     // "24:00"
        QLabel* labelDeadline = nullptr;     // "截止日期："
        QLabel* labelDeadlineNote = nullptr; // "任务的最后有效期限"
        QLabel* labelDelegate = nullptr;     // "任务委派："
        QLabel* labelRole = nullptr;         // "关联主题："
        QLabel* labelGoal = nullptr;         // "关联目标："
        QLabel* labelKind = nullptr;         // "任务循环："
        QLabel* labelOrder = nullptr;        // "任务排序："
        QLabel* labelCategory = nullptr;     // "任务类别："
    };

    // Builds every shared control as a child of `dialog` in its design state: empty texts, Text3 "0",
    // Combo1 "其他", Combo2 "无需输入", Option1[1] and Option2[0] chosen, check boxes unticked, the
    // quick add dialog's captions ("暂不安排", "非提醒任务", "桌面显示", "添加任务"). Frame1's inside
    // (options and squares) is laid out here; everything else is placed by the dialog. Dialogs change
    // captions and ticks of their own after this.
    static Controls create(QWidget* dialog);

    // Where the dialogs differ. Presets below.
    struct Rules
    {
        bool kindTicksSchedule = false; // "每年"/"每月"/"每周" also tick Check2 (full dialogs, card edit)
        bool goalSetsOrderNumber = false; // choosing a goal sets Text3 to its task count (add dialogs)
        bool noRoleListsGoals = true;     // role "无" lists the open goals without a role (not modify)
        bool dateUnticksSchedule = false; // a user's date in DTPicker1 unticks Check2 (add dialogs)
        bool sliderTracks = false;        // slider rule while dragging (modify); else on release + tip
        int titleLimit = 0;               // longest trimmed title, 0 for no limit (50 in full dialogs)
    };
    static Rules addDialogRules();    // dlogaddrw
    static Rules quickAddRules();     // KlogAddNew
    static Rules modifyDialogRules(); // Dlogmodrw
    static Rules cardEditRules();     // DlogModrw2

    // Binds to the controls and connects the user's events to the rules. `dialog` is the parent of
    // message boxes and of database failure messages.
    TaskForm(const Controls& controls, const Rules& rules, QWidget* dialog);

    const Controls& controls() const { return c; }
    const Rules& rules() const { return r; }

    // ---- rules (also called directly by dialog steps, as the original handling ran them) ----
    void reminderRule();       // Check1: time controls follow its tick
    void scheduleRule();       // Check2: date picker and Check1 follow, then reminderRule()
    void kindRule();           // Combo3: refills Combo2 (and ticks Check2 where the rules say)
    void kindValues(int kind); // Combo2's entries and state for kind 0..4, without the tick
    void roleRule();           // Combo5: refills Combo4 and chooses "无" (running goalRule where it exists)
    void goalRule();           // Combo4: Text3 = number of tasks of the goal (only with goalSetsOrderNumber)
    void dateRule();           // DTPicker1 changed by the user (only with dateUnticksSchedule)
    void sliderRule();         // Slider1 settled: Text2 and the tip text
    void sliderTipRule();      // Slider1 being dragged: the tip text only
    void minuteUp();           // Command1
    void minuteDown();         // Command2

    // ---- changes made by a dialog's own steps ----
    void setCheck1(bool ticked);    // runs reminderRule() only when the tick changes
    void setCheck2(bool ticked);    // runs scheduleRule() only when the tick changes
    void chooseKind(int index);     // chooses an entry of Combo3 and runs kindRule()
    void chooseRole(int index);     // chooses an entry of Combo5 and runs roleRule()
    void chooseGoal(int index);     // chooses an entry of Combo4 and runs goalRule()
    void placeSlider(int position); // moves the slider, runs nothing
    void setDay(const QDate& day);  // sets DTPicker1, runs nothing

    // ---- filling the lists ----
    void fillKinds();                                         // the five recurrence kinds, nothing chosen
    void fillRoles(const QList<TaskEditStore::Entry>& roles); // "无" (0) then the roles, nothing chosen
    void fillGoals(const QList<TaskEditStore::Entry>& goals); // "无" (0) then the goals, nothing chosen
    // Combo1's entries, each category with its id (Ui::refillTypedIdChoices): a pick follows its
    // category by id, one deleted stays marked as gone; typed text stays as typed.
    void fillCategories(const QList<TaskCategory>& categories);
    // Combo1 read again, once it lists the categories; every change of categories announced runs it.
    void followCategories();
    // What Combo1 holds: a pick's id and name, or the name typed (id 0), trimmed of blanks.
    CategoryChoice category() const;

    // ---- the add dialogs' load (dlogaddrw, KlogAddNew) ----
    // The start: the current time in the time box and the slider near it, today in the day picker, the
    // deadline a week on, the first quadrant, the kinds with "不循环" chosen, an empty order number "0".
    void presetNewTask(const QDateTime& now);
    // The lists as read: roles and every goal without a role with "无" chosen, the categories with
    // "其他" shown.
    void fillNewTaskLists(const TaskEditStore::NewTaskLists& lists);

    // ---- checks ----
    // True when Combo2's text is a value with which a task of Combo3's kind can recur.
    bool CheckCycleValue() const;
    static bool checkCycleValue(const QString& kind, const QString& value);
    // The validation chain: the first failing check shows its message (OK only), moves the focus
    // where it says and returns false. Nothing is written by it.
    bool validate();

    // ---- values of the form, as a save writes them (call after validate() passed) ----
    // The plain columns: title (as typed), content, juese, mubiao, xuhao, zhongyao/jinpo, rwtype
    // (category()'s name), lastday. Bucket, day, time, recurrence and delegate come from choice().
    TaskFields fields() const;
    // Day, reminder time, recurrence and delegate as chosen; homeWindowVisible and desktopShow are
    // left false for the dialog to set. The time "24:00:00" becomes 23:59 (storedTime()).
    EditorChoice choice() const;

    // ---- saving (after validate() passed) ----
    // The add dialogs' write: fields() as a new task with `choice` and category() (TaskStore::addNewTask),
    // inside guarded(). False after a database failure (shown) or a role, goal or category gone (said,
    // a category marked gone in its box). `newCategory`: the category was not there.
    bool addNewTask(const EditorChoice& choice, bool* newCategory, qint64* id = nullptr);
    // After any dialog's save: the hub hears of a new category, then of the changed tasks (visible
    // lists refill, today's reminder times are rebuilt).
    static void announceSaved(bool newCategory);
    // Why a write refused the role, goal or category chosen: "该角色已经不存在！", "该目标已经不存在！",
    // "该类别已经不存在！", or the goal that belongs to another role now, by its title.
    static QString parentText(const TaskEditStore::TaskWrite& w);

    // ---- the goal list following changes of goals and roles ----
    // Combo4 read again by the rule that filled it (the chosen role's goals, or every goal without a
    // role); a list a dialog filled itself (a stored task's own goal, a preset goal) stays. The goal
    // chosen stays chosen; one no longer listed stays as the last entry with `keepChosen` (the save
    // then says why it cannot be written), else "无" is chosen instead. Runs no rule. Every change of
    // goals or roles announced runs it with `keepChosen`.
    void followGoals(bool keepChosen);
    // The present name of goal `id`, or `shown` when it is gone or cannot be read.
    QString goalName(qint64 id, const QString& shown) const;
    // Combo5 read again when it lists every role (not a dialog's preset one): renamed, added and
    // deleted roles show as stored; the role chosen stays chosen by its id, one deleted meanwhile as
    // the last entry (the save then says it is gone). Runs no rule.
    void followRoles();
    // The role and the goal as the only entries of their lists, chosen (a dialog opened for a goal).
    void presetGoal(const TaskEditStore::Entry& role, const TaskEditStore::Entry& goal);

    // ---- a stored task in the boxes (the modify dialogs), each field as its boxes show it ----
    void showDay(const TaskFields& t);      // Check2, DTPicker1, Check1, Text2, the slider, their rules
    void showKind(const TaskFields& t);     // Combo3 and Combo2; the kind's rule does not tick Check2
    void showQuadrant(const TaskFields& t); // Option1
    void showDelegate(const TaskFields& t); // Option2, Text4
    // Combo5 from `roles`, Combo4 with "无" and the task's own goal (`goal`, none when it is gone).
    void showRoleGoal(const TaskFields& t, const QList<TaskEditStore::Entry>& roles,
                      const std::optional<TaskEditStore::Entry>& goal);
    // The task as the boxes read (call after validate() passed): fields() with the day, time,
    // recurrence and delegate of choice() (applyTypedChoice); no kind chosen keeps `shown`'s.
    TaskFields typed(const TaskFields& shown) const;

    // The add dialogs' design, as the full add dialog has it.
    static void placeAddForm(const Controls& c);

    // ---- pure helpers (exposed for the dialogs and tests) ----
    static const QStringList& kinds();          // "不循环", "每年", "每月", "每周", "每日"
    static int kindIndex(const QString& text);  // 0..4, or -1
    static QString sliderText(int position);    // "HH:mm"; "24:00:00" at 144
    static QString sliderTipText(int position); // "HH:mm:ss"; "24:00:00" at 144
    static QString dragTipText(int position);   // "HH:mm:ss"; 144 reads as midnight
    // Load placement: the time as a fraction of the day rounded to two decimals, times 144, rounded.
    static int sliderPositionFor(const QTime& time);
    // Text2 moved by `delta` minutes, wrapping at midnight both ways; "24:00:00" counts as 24:00.
    // Returns `text` unchanged when it holds no time.
    static QString stepMinute(const QString& text, int delta);
    // The reminder time a Text2 text stands for: "24:00:00" is the day's last minute 23:59; an
    // invalid time for a text that holds none.
    static QTime storedTime(const QString& text);
    // The order number as a 32-bit whole number ("-" and digits only); false otherwise.
    static bool orderNumber(const QString& text, qint32* value = nullptr);
    // The id carried by the chosen entry of a record list, 0 when none is chosen.
    static qint64 chosenId(const QComboBox* box);
    // Index of the entry carrying `id`, searched from `from`; -1 when none.
    static int indexOfId(const QComboBox* box, qint64 id, int from = 0);
    static int quadrant(int zhongyao, int jinpo); // 1..4, or 0 for another pair

    // Texts of the rules.
    static const char* const NoValueNone;  // "无须输入" (不循环)
    static const char* const NoValueDaily; // "无需输入" (每日, design state)

private:
    void connectEvents();
    void setTimeBoxColour(bool white);

    // What fills Combo4, so a change announced reads it again the same way.
    enum class GoalListing { Fixed, OfRole, WithoutRole };

    Controls c;
    Rules r;
    QWidget* m_dialog;
    GoalListing m_goals = GoalListing::Fixed;
    bool m_rolesListed = false;      // Combo5 lists every role
    bool m_categoriesListed = false; // Combo1 lists the categories
};
