#include "today/Frmts2.h"

#include "platform/Db.h"
#include "platform/Guarded.h"
#include "platform/Seams.h"
#include "platform/WindowEffects.h"
#include "taskedit/DlogModrw2.h"
#include "tasks/TaskStore.h"
#include "today/CardStore.h"
#include "ui/AppState.h"
#include "ui/Controls.h"
#include "ui/Helpers.h"
#include "ui/RefreshHub.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QTimer>

namespace {

QLabel* picture(QWidget* parent, const char* name, int left, const QString& glyph)
{
    auto* l = Ui::placed(new QLabel(glyph, parent), name, left, 30, 225, 225);
    l->setAlignment(Qt::AlignCenter);
    // Dark on the pink band, as large as the picture allows, so they are seen at a glance.
    l->setStyleSheet(QStringLiteral("color: rgb(64,64,64); font-weight: bold; font-size: 15px;"));
    l->setCursor(Qt::PointingHandCursor);
    return l;
}

// How far a card opened beside others stands from the one before it: its title band and its left
// edge show.
int slotStep()
{
    return twips(375);
}

QRect screenArea()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

} // namespace

QString Frmts2::closedBefore(Occurrence found)
{
    switch (found) {
    case Occurrence::Done:
        return QStringLiteral("该任务已经完成！");
    case Occurrence::GivenUp:
        return QStringLiteral("该任务已经放弃！");
    case Occurrence::Reopened: // a task shown closed (本日回顾)
        return QStringLiteral("该任务已经转未完成！");
    default:
        return QStringLiteral("该任务已经不存在！");
    }
}

qint64 Frmts2::chooseTask(qint64 taskId, const QList<qint64>& fired)
{
    const int mode = appState().TaskCardMode;
    if (mode == 1 && !fired.isEmpty()) {
        if (const qint64 id = CardStore::firedTask(fired))
            return id;
    }
    if (mode == 2)
        return taskId != 0 ? taskId : CardStore::newestScheduled();
    if (mode == 0 && taskId != 0)
        return taskId;
    return CardStore::latestDue(Clock::current());
}

Frmts2* Frmts2::open(qint64 taskId, const QList<qint64>& fired)
{
    Frmts2* card = create(taskId, fired);
    if (!card)
        return nullptr;
    if (card->isMinimized())
        card->showNormal();
    else
        card->show();
    card->raise();
    card->activateWindow();
    return card;
}

Frmts2* Frmts2::openOn(qint64 taskId)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* card = qobject_cast<Frmts2*>(w);
        if (card && card->m_loaded && !card->m_closed && card->taskId() == taskId && !card->finished())
            return card;
    }
    return nullptr;
}

Frmts2* Frmts2::create(qint64 taskId, const QList<qint64>& fired)
{
    qint64 id = 0;
    if (!guarded([&] { id = chooseTask(taskId, fired); }))
        return nullptr;
    // Two cards counting one task would count the same seconds twice.
    if (Frmts2* open = id != 0 ? openOn(id) : nullptr)
        return open;
    auto* card = new Frmts2(id);
    if (!card->loaded()) {
        delete card;
        return nullptr;
    }
    return card;
}

Frmts2::Frmts2(qint64 taskId, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Frmts2"));
    setAttribute(Qt::WA_DeleteOnClose);
    // A plain top-level window, not a tool window: minimised, it waits in the taskbar to be restored.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setFixedSize(twips(3585), twips(2490));

    auto* band = Ui::placed(new QWidget(this), "Shape1", 0, 0, 3585, 330);
    band->setStyleSheet(QStringLiteral("background: rgb(255,192,192);"));
    Label1 = Ui::placed(new QLabel(this), "Label1", 90, 45, 2700, 225);
    QFont song(QStringLiteral("宋体"));
    song.setPointSizeF(10.5);
    Label1->setFont(song);
    Label1->setStyleSheet(QStringLiteral("color: white;"));
    Image3 = picture(this, "Image3", 2850, QStringLiteral("✓"));
    Image3->setToolTip(QStringLiteral("保存更改"));
    Image2 = picture(this, "Image2", 3090, QStringLiteral("—"));
    Image1 = picture(this, "Image1", 3330, QStringLiteral("×"));
    RichTextBox1 = Ui::placed(new QTextEdit(this), "RichTextBox1", 0, 330, 3540, 1830);
    RichTextBox1->setAcceptRichText(false);
    auto* bottom = Ui::placed(new QWidget(this), "Shape2", 0, 2160, 3585, 330);
    bottom->setStyleSheet(QStringLiteral("background: rgb(64,64,64);"));
    Label2 = Ui::placed(new QLabel(QStringLiteral("任务计时："), this), "Label2", 45, 2250, 915, 195);
    // The spent time ends before the buttons, which would cover it.
    Label3 = Ui::placed(new QLabel(SpentTimeText(0), this), "Label3", 945, 2250, 1380, 195);
    for (QLabel* l : {Label2, Label3}) {
        l->setStyleSheet(QStringLiteral("color: white;"));
        Ui::fitFont(l);
    }
    Command1 = Ui::placed(new QPushButton(QStringLiteral("开始"), this), "Command1", 2340, 2205, 600, 240);
    Command2 = Ui::placed(new QPushButton(QStringLiteral("完成"), this), "Command2", 2970, 2205, 600, 240);
    Text2 = new QLineEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->hide();
    Timer1 = new QTimer(this);
    Timer1->setInterval(5);
    Timer2 = new QTimer(this);
    Timer2->setInterval(1000);
    Timer3 = new QTimer(this);
    Timer3->setInterval(1000);

    Ui::onClick(Image3, [this] { Image3_Click(); });
    Ui::onClick(Image2, [this] { showMinimized(); });
    Ui::onClick(Image1, [this] { close(); });
    WindowEffects::dragByBody(this);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Timer1, &QTimer::timeout, this, [this] { slideStep(); });
    connect(Timer2, &QTimer::timeout, this, [this] { WindowEffects::setOpacity(this, 250.0 / 255.0); });
    connect(Timer3, &QTimer::timeout, this, [this] { tick(); });
    m_shown.add({RichTextBox1}, &TaskFields::content,
                [this](const TaskFields& t) { RichTextBox1->setPlainText(t.content); });
    connect(&hub(), &RefreshHub::tasksChanged, this, &Frmts2::followTask);
    // The desktop session ending may end the program without closing its windows.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this] {
        keepTypedQuietly();
        checkpoint();
    });
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        keepTypedQuietly();
        checkpoint();
    });

    m_loaded = guarded([&] { m_loaded = load(taskId); }) && m_loaded;
}

bool Frmts2::load(qint64 id)
{
    const QRect area = screenArea();
    m_slot = freeSlot();
    move(area.right() + 1 - twips(4400) - m_slot * slotStep(), area.bottom() + 1);
    const std::optional<TaskFields> task = id != 0 ? TaskStore::loadTask(id) : std::nullopt;
    if (!task)
        return false;
    CardTaskId = QString::number(task->id);
    Text2->setText(CardTaskId);
    Label1->setText(task->title);
    setWindowTitle(task->title);
    m_shown.show(*task, Ui::Follow::All);
    m_time.emplace(task->id);
    SpentSeconds = task->paytime;
    Command1->setText(SpentSeconds == 0 ? QStringLiteral("开始") : QStringLiteral("继续"));
    Label3->setText(SpentTimeText(SpentSeconds));
    Timer1->start();
    Timer2->start();
    return true;
}

int Frmts2::freeSlot() const
{
    QList<int> taken;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* card = qobject_cast<Frmts2*>(w);
        if (card && card != this && card->isVisible())
            taken << card->m_slot;
    }
    int slot = 0;
    while (taken.contains(slot))
        ++slot;
    return slot;
}

void Frmts2::slideStep()
{
    // Rests 350 twips above the bottom of the available area, never beyond it.
    const QRect area = screenArea();
    const int rest = area.bottom() + 1 - height() - twips(350) - m_slot * slotStep();
    if (y() > rest)
        move(x(), std::max(rest, y() - twips(40)));
    else
        Timer1->stop();
}

void Frmts2::Command1_Click()
{
    const QString caption = Command1->text();
    if (m_time->closedAs() != Occurrence::Open) {
        stopCounting(m_time->closedAs(), true);
        return;
    }
    if (caption == QStringLiteral("开始") || caption == QStringLiteral("继续")) {
        // Counting goes on only for an open occurrence, and counts for today: 开始 also writes the
        // timing start. The time shown is that of the occurrence the run counts for.
        TaskStore::RunStart run;
        if (!guarded([&] { run = TaskStore::startRun(*m_time, caption == QStringLiteral("开始")); }, this))
            return;
        if (run.found != Occurrence::Open) {
            Command1->setText(QStringLiteral("结束"));
            msgInfo(closedBefore(run.found), this);
            return;
        }
        SpentSeconds = run.recorded + m_time->unwritten(m_time->day());
        Label3->setText(SpentTimeText(SpentSeconds));
        Command1->setText(QStringLiteral("暂停"));
        Timer3->start();
    } else if (caption == QStringLiteral("暂停")) {
        Command1->setText(QStringLiteral("继续"));
        Timer3->stop();
        writeCount();
    }
}

void Frmts2::writeCount()
{
    // A failure is said and keeps the seconds for the next write, the finish or the close.
    m_sinceWrite = 0;
    Occurrence found = Occurrence::Open;
    if (guarded([&] { found = TaskStore::countOnCard(*m_time); }, this) && found != Occurrence::Open)
        stopCounting(found, true);
}

void Frmts2::checkpoint()
{
    if (!m_time || finished())
        return;
    m_sinceWrite = 0;
    Occurrence found = Occurrence::Open;
    try {
        found = TaskStore::countOnCard(*m_time);
    } catch (const DbError&) {
        return; // a box a minute would bury the user: the pause or the close says it
    }
    if (found != Occurrence::Open)
        stopCounting(found, true);
}

void Frmts2::tick()
{
    // Between writes the seconds are kept in memory, where a finish or give-up elsewhere takes
    // them: one write a second would tell the other program of a change every second, one a minute
    // is all a crash may lose.
    if (m_time->closedAs() != Occurrence::Open) {
        stopCounting(m_time->closedAs(), true);
        return;
    }
    ++SpentSeconds;
    m_countedAny = true;
    Label3->setText(SpentTimeText(SpentSeconds));
    // The store looks whether the task is still open only when another connection committed, so
    // a finish elsewhere stops the card within a second and what was counted before it is kept.
    Occurrence found = Occurrence::Open;
    try {
        found = TaskStore::countSecond(*m_time);
        if (found != Occurrence::Open)
            found = TaskStore::countOnCard(*m_time);
    } catch (const DbError&) {
        found = Occurrence::Open; // counted all the same; the next second or write looks again
    }
    if (found != Occurrence::Open) {
        m_sinceWrite = 0;
        stopCounting(found, true);
        return;
    }
    if (++m_sinceWrite >= CardTime::CheckpointSeconds)
        checkpoint();
}

bool Frmts2::finished() const
{
    return Command1->text() == QStringLiteral("结束");
}

void Frmts2::stopCounting(Occurrence found, bool taken)
{
    if (finished())
        return;
    Timer3->stop();
    Command1->setText(QStringLiteral("结束"));
    const QString text = closedText(found, taken);
    // Said once the change that closed it has run to its end: the signal may come from inside
    // another window's handler.
    QTimer::singleShot(0, this, [this, text] { msgInfo(text, this); });
}

QString Frmts2::closedText(Occurrence found, bool taken) const
{
    QString where = QStringLiteral("该任务已经不存在");
    if (found == Occurrence::Done)
        where = QStringLiteral("该任务已经在别处完成");
    else if (found == Occurrence::GivenUp)
        where = QStringLiteral("该任务已经在别处放弃");
    if (m_time && m_time->dropped() > 0)
        return QStringLiteral("%1，卡片计的%2秒没有计入！").arg(where).arg(m_time->dropped());
    if (!taken || found == Occurrence::Gone)
        return closedBefore(found);
    return m_countedAny ? where + QStringLiteral("，卡片计的时间已经计入！") : where + QStringLiteral("！");
}

void Frmts2::Command2_Click()
{
    // Typed content is saved with the finish, as ✓ saves it.
    const bool wasOpen = m_time->closedAs() == Occurrence::Open;
    const qint64 unwritten = m_time->unwritten();
    const std::optional<Ui::Edits<TaskFields>> sent =
        m_shown.changed() ? std::optional<Ui::Edits<TaskFields>>(typedEdits()) : std::nullopt;
    const std::optional<TaskFields> typed = sent ? std::optional<TaskFields>(sent->record) : std::nullopt;
    TaskStore::CardFinish done;
    if (!guarded([&] { done = TaskStore::finishOnCard(*m_time, m_shown.shown(), typed); }, this))
        return; // nothing written: the card counts on, as its button says, typed text and all
    Timer3->stop();
    Command1->setText(QStringLiteral("结束"));
    if (done.saved && sent && !answerSave(*sent, done.saved->result, done.stored) && !done.stored)
        m_shown.reset(m_shown.shown()); // the card goes: its text is on the clipboard, nothing more to keep
    const Closing& closing = done.closing;
    if (!closing.closed()) {
        QString text = closing.found == Occurrence::Gone ? QStringLiteral("这个任务已经被删除，无法完成！")
                                                         : closedBefore(closing.found);
        // Closed elsewhere by a writer that left the card's seconds to it: what became of them.
        if (wasOpen && (m_time->dropped() > 0 || (unwritten > 0 && closing.found != Occurrence::Gone)))
            text = closedText(closing.found, true);
        msgInfo(text, this);
        close();
        return;
    }
    emit hub().tasksChanged();
    msgInfo(QStringLiteral("恭喜，继续努力！"), this);
    close();
}

Ui::Edits<TaskFields> Frmts2::typedEdits() const
{
    QString text = RichTextBox1->toPlainText();
    text.replace(QLatin1Char('"'), QChar(0x201D)).replace(QLatin1Char('\''), QChar(0x2019));
    TaskFields typed = m_shown.shown();
    typed.content = text;
    return m_shown.edits(typed);
}

bool Frmts2::answerSave(const Ui::Edits<TaskFields>& sent, RecordEdits::Result result,
                        const std::optional<TaskFields>& stored)
{
    // Gone, the typed text stays in the box as well as on the clipboard: the card still holds it.
    if (!m_shown.answer(sent, result, stored, QStringLiteral("任务"), this))
        return false;
    emit hub().tasksChanged();
    return true;
}

std::optional<RecordEdits::Result> Frmts2::saveContent()
{
    const Ui::Edits<TaskFields> sent = typedEdits();
    TaskStore::TaskSave saved;
    std::optional<TaskFields> stored;
    if (!guarded(
            [&] {
                saved = TaskStore::saveEditedTask(taskId(), m_shown.shown(), sent.record);
                stored = TaskStore::loadTask(taskId());
            },
            this))
        return std::nullopt;
    // One answer: what the card said, a save withheld refused as a change made elsewhere.
    answerSave(sent, saved.result, stored);
    return stored ? sent.verdict(saved.result) : RecordEdits::Result::Gone;
}

void Frmts2::Image3_Click()
{
    if (saveContent() == RecordEdits::Result::Done)
        msgInfo(QStringLiteral("保存成功"), this);
}

void Frmts2::keepTypedQuietly()
{
    if (!m_loaded || !m_shown.changed())
        return;
    try {
        const Ui::Edits<TaskFields> sent = typedEdits();
        const TaskStore::TaskSave saved = TaskStore::saveEditedTask(taskId(), m_shown.shown(), sent.record);
        const std::optional<TaskFields> stored = TaskStore::loadTask(taskId());
        if (sent.verdict(saved.result) == RecordEdits::Result::Done && stored) {
            m_shown.show(*stored, Ui::Follow::Saved);
            return;
        }
    } catch (const DbError&) {
        // kept below
    }
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(RichTextBox1->toPlainText());
    m_shown.reset(m_shown.shown());
}

void Frmts2::followTask()
{
    std::optional<TaskFields> stored;
    if (!m_loaded || !guarded([&] { stored = TaskStore::loadTask(taskId()); }, this) || !stored)
        return;
    // Every finish and give-up goes through the task store, which tells the cards whose occurrence
    // it closed; the task itself may stand on a later occurrence than the card's.
    if (m_time->closedAs() != Occurrence::Open)
        stopCounting(m_time->closedAs(), true);
    Label1->setText(stored->title);
    setWindowTitle(stored->title);
    m_shown.show(*stored, Ui::Follow::Untouched);
}

void Frmts2::EditCardTask()
{
    DlogModrw2::open(taskId());
}

void Frmts2::closeEvent(QCloseEvent* event)
{
    // Typed content not saved: saved (as ✓ saves it), dropped once the user confirms it, or the card
    // stays. A save refused leaves the card open on the stored content, the text on the clipboard.
    // Its task gone, the card holds the text as well, and stays when the program is ending: the
    // clipboard would lose the text with the program, unless a clipboard manager happens to run.
    if (m_loaded && m_shown.changed()) {
        if (msgYesNo(QStringLiteral("您已经修改过内容，是否保存您的记录？"), this)) {
            const std::optional<RecordEdits::Result> saved = saveContent();
            if (!saved || *saved == RecordEdits::Result::ChangedSinceShown ||
                (*saved == RecordEdits::Result::Gone && appState().Ending)) {
                event->ignore();
                return;
            }
        } else if (!msgOkCancel(QStringLiteral("不保存，您输入的内容将丢失，您确定吗？"), this)) {
            event->ignore();
            return;
        }
    }
    // Only what this card counted and has not written yet is added, and only to its open occurrence.
    // When that save fails the card stays open with its count, so the user may close it again.
    if (m_time && !finished() && !guarded([this] { TaskStore::countOnCard(*m_time); }, this)) {
        event->ignore();
        return;
    }
    Timer3->stop();
    m_closed = true;
    event->accept();
}
