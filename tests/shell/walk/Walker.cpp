// The engine of the walk: the steps a user, another window and the other program take (perform), and
// the oracle that reads the window and the stored rows after each (check, checkBoxes, checkWrites).
// Every window that binds a list (or one record) to boxes, walked through random user actions while
// another window of this program or the other program changes and deletes the records it shows and
// their parents. After each step the highlighted row, the held record and every box are one record
// or none, each box read against the stored row field by field; a save writes what the user typed
// and nothing else, refuses a field typed over a change made elsewhere since its box showed it (and
// writes it when typed again after the refusal), never writes for a record or parent that is gone,
// and never says "成功" for nothing. A dialog on one record is opened as its window opens it, next to
// a second dialog on the same record where the program allows one, and opened again when it closes.
// The program notices each commit of the other program as it runs; the windows that follow it then
// show the stored rows in their lists and in every box the user left alone.

#include "Walker.h"

#include "shell/ShellHarness.h"

#include "platform/Db.h"
#include "platform/Seams.h"
#include "shell/MDIfrm.h"
#include "ui/Controls.h"
#include "ui/OtherWrites.h"
#include "ui/RefreshHub.h"
#include "ui/ShownBoxes.h"

#include "support/Doubles.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QListWidget>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>
#include <cstdio>
#include <optional>
#include <set>

namespace Walk {

namespace {

std::map<int, Entry>& registry()
{
    static std::map<int, Entry> all;
    return all;
}

} // namespace

Registered::Registered(std::initializer_list<Entry> list)
{
    for (const Entry& e : list) {
        if (!registry().emplace(e.place, e).second)
            qFatal("walk: two entries at place %d", e.place);
    }
}

const QList<Entry>& entries()
{
    static const QList<Entry> all = [] {
        QList<Entry> out;
        for (const auto& [place, e] : registry()) {
            if (place != out.size())
                qFatal("walk: no entry at place %lld", static_cast<long long>(out.size()));
            out << e;
        }
        return out;
    }();
    return all;
}

namespace {

enum Action {
    Click,
    EmptyClick,
    CtrlClick,
    Up,
    Down,
    Add,
    Remove,
    Modify,
    DoubleAdd,
    DoubleRemove,
    Refill,
    OtherChange,  // the other program changes a field of the held record
    OtherDelete,  // the other program deletes the held record (or another listed one)
    OtherParent,  // the other program deletes the record's parent
    ElsewhereAct, // another window of this program changes or deletes the record or its parent
    ModuleSwitch, // another module of the main frame and back
    Retype,       // a box gets back a value it showed before (after a refused save: the old one), 修改
    Move,         // another button that saves the held record (a wizard's moves)
    Close,        // the window's close box; the user opens it again
    Scroll,       // the wheel on the list
    Choose,       // a filter set, a search run, an entry picked
    TypeOnly,     // the user types into a few boxes and clicks nothing
    RollOver,     // the clock passes midnight and the program turns to the new day
    MovedBack,    // a field typed, moved elsewhere (noticed), typed back, moved back unnoticed, 修改
    Count
};
const int weights[Count] = {4, 1, 1, 1, 1, 2, 2, 4, 1, 1, 1, 2, 1, 1, 2, 1, 3, 2, 1, 2, 2, 1, 1, 1};

bool isOther(Action a)
{
    return a == OtherChange || a == OtherDelete || a == OtherParent;
}

// Steps after which whatever refills is a refill the user did not ask for.
bool unasked(Action a)
{
    return isOther(a) || a == ElsewhereAct || a == RollOver;
}

bool byUser(Action a)
{
    return !unasked(a);
}

// The steps that write the held record from the boxes.
bool modifies(Action a)
{
    return a == Modify || a == Retype;
}

// The steps on the walked window's buttons that may ask a question first (a delete's, a close's).
bool asks(Action a)
{
    return a == Add || a == DoubleAdd || a == Remove || a == DoubleRemove || modifies(a) || a == Move ||
           a == Close;
}

// What a window says when a save found its record or a parent gone.
bool saysGone(const QStringList& said)
{
    static const QRegularExpression gone(QStringLiteral("不存在|被删除"));
    for (const QString& text : said) {
        if (gone.match(text).hasMatch())
            return true;
    }
    return false;
}

// The one refusal of a save whose typed field was changed elsewhere since it was shown (an
// account's balance says what it is now).
bool saysRefused(const QStringList& said)
{
    static const QRegularExpression refused(
        QStringLiteral("^(该.+在显示之后已经被修改|帐户的余额在显示之后已经变动，现为.+)"
                       "，这次修改没有保存，请核对后再修改！$"));
    for (const QString& text : said) {
        if (refused.match(text).hasMatch())
            return true;
    }
    return false;
}

class Walker;
Walker* g_walking = nullptr; // the walker running now

class Walker
{
public:
    Walker(const Entry& entry, quint32 seed, quint32 base, ShellHarness& h)
        : m_entry(entry), m_random(seed), m_seed(seed), m_base(base), m_h(h),
          m_other(h.fixture.file(QStringLiteral("mylive.jxq")))
    {
        g_walking = this;
    }

    // Another writer's write in the middle of a step: what it changed is learned.
    void meanwhile(const std::function<void()>& write)
    {
        Before b;
        for (const QString& t : m_tables)
            b.rows[t] = rowsOf(t);
        write();
        std::map<QString, Rows> after;
        for (const QString& t : m_tables)
            after[t] = rowsOf(t);
        learn(b, after);
    }

    // Empty when every step held; else the seed, the steps and what broke.
    QString run()
    {
        g_known = &m_known;
        m_entry.seed(m_ids);
        OtherWrites::check(); // where the file stands: the program's own writes are no news
        if (m_entry.page >= 0) {
            m_frame = MDIfrm::open();
            ShellHarness::settle();
            navigate(m_entry.page);
        }
        m_w = m_entry.open(m_ids);
        adopt(true);
        if (m_w.rollsOver)
            ReminderService::instance().rebuild(); // the day the program runs on
        for (const View& v : m_w.views) {
            m_tables.insert(v.table);
            m_tables.insert(v.ownerTable);
            for (const Ref& r : v.parents)
                m_tables.insert(r.target);
        }
        for (const QString& t : m_w.writes)
            m_tables.insert(t);
        for (const Ref& r : m_w.refs)
            m_tables.insert(r.target);
        m_tables.erase(QString());
        if (m_w.invariant)
            m_invariant = m_w.invariant();
        for (const QString& t : m_tables)
            m_known[t] = rowsOf(t);
        if (!m_w.window)
            return failure(QStringLiteral("the window did not open"));
        if (const QString broken = check(Refill, capture(), false); !broken.isEmpty())
            return failure(QStringLiteral("as opened: ") + broken);

        int steps = 0;
        for (int tries = 0; steps < 40 && tries < 400; ++tries) {
            Action action = pick();
            if (m_movedBack.phase == 0 && action == MovedBack && !startMovedBack())
                continue;
            if (m_movedBack.phase > 0)
                action = movedBackStep();
            // The user's next step comes when the program is idle again, as between real input:
            // what the events handled start (zero timers) runs too.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            Before before = capture();
            m_stepMessages = before.messages;
            m_typedNow = QList<Typed>(m_w.views.size());
            m_atClick = QList<Typed>(m_w.views.size());
            // Now and then the other program writes while a question of the user's step waits for
            // its answer (nothing happens when the step asks none).
            m_askedRows.reset();
            m_askedAt = -1;
            RecordingMessageBox& messages = m_h.fixture.messages();
            if (asks(action) && m_movedBack.phase == 0 && m_random.bounded(2) == 0)
                messages.whileAsked = [this] { actWhileAsked(); };
            QString said;
            const int outcome = perform(action, said);
            messages.whileAsked = nullptr;
            if (m_movedBack.phase > 0)
                m_movedBack.phase = outcome == Done && m_movedBack.phase < 5 ? m_movedBack.phase + 1 : 0;
            if (m_askedRows) {
                said += QStringLiteral(" (while asked, the other program %1)").arg(m_askedDid);
                // The step is judged from where the other program left the rows: what the user chose
                // and saw stays as it was before.
                before.rows = *m_askedRows;
            }
            if (outcome == Skipped)
                continue;
            ++steps;
            m_steps << said;
            if (m_trace) { // a crash prints nothing else
                QStringList told;
                const auto& shown = m_h.fixture.messages().shown;
                for (int i = m_stepMessages; i < shown.size(); ++i)
                    told << shown[i].text;
                std::fprintf(
                    stderr, "walk %s seed %u step %d: %s%s\n", m_entry.name, m_seed, steps, qPrintable(said),
                    told.isEmpty() ? ""
                                   : qPrintable(QStringLiteral(" -> ") + told.join(QStringLiteral(" / "))));
            }
            if (outcome == Missed)
                return failure(QStringLiteral("the click missed its row"));
            const bool closed = windowClosed();
            if (const QString broken = check(action, before, closed); !broken.isEmpty())
                return failure(broken);
            if (!closed)
                continue;
            // The user opens the dialog again (on another record when its own is gone).
            ShellHarness::settle();
            m_w = m_entry.open(m_ids);
            adopt(true);
            if (!m_w.window) {
                m_steps << QStringLiteral("(nothing left to open)");
                break;
            }
            m_steps << QStringLiteral("opened again");
            if (const QString broken = check(Refill, capture(), false); !broken.isEmpty())
                return failure(QStringLiteral("opened again: ") + broken);
        }
        return {};
    }

private:
    enum { Done, Skipped, Missed };

    struct State
    {
        qint64 held = 0;
        Typed typed; // what the user typed since this record was held (or, holding none, for a new one)
        Typed shown; // what each box not typed into showed last: the window's own filling
        QMap<int, QStringList> earlier; // what each box showed before that, of this record
        QSet<int> refilled;             // boxes the window filled again over what the user typed
        // Boxes typed back to what the window filled them with: untouched again, they may go on
        // showing it, moved elsewhere since or not, until the window fills them afresh.
        Typed typedBack;
        // Boxes whose stored value the window was told moved while the user's typing stood in them:
        // typed back, a save may refuse them even once the value moved back unnoticed.
        QSet<int> movedUnder;
    };
    struct Before
    {
        std::map<QString, Rows> rows;
        int messages = 0;
        QList<qint64> held;
        qint64 highlighted = 0;
        Typed shown;          // of the list's record
        bool unsaved = false; // the user typed something no save took yet
        QStringList chosen;   // what each of Walked::chosen read
        int scroll = 0;       // the list's vertical scroll
        QList<Typed> typed;   // what the user typed, by view, that no save took
    };

    QString failure(const QString& broken) const
    {
        QStringList said;
        const auto& shown = m_h.fixture.messages().shown;
        for (int i = m_stepMessages; i < shown.size(); ++i)
            said << shown[i].text;
        return QStringLiteral("seed %1 (QUORVEL_WALK_SEED=%2), steps: %3\n%4\n(the last step's messages: %5)")
            .arg(m_seed)
            .arg(m_base)
            .arg(m_steps.join(QStringLiteral(", ")), broken, describeAll(said));
    }

    int weight(int a) const { return a >= Scroll && a <= RollOver && !m_w.walksView ? 0 : weights[a]; }

    Action pick()
    {
        int total = 0;
        for (int a = 0; a < Count; ++a)
            total += weight(a);
        int r = m_random.bounded(total);
        for (int a = 0; a < Count; ++a) {
            if (r < weight(a))
                return Action(a);
            r -= weight(a);
        }
        return Click;
    }

    // Runs another window's step; notes whether it told the program anything: a step refused (a note
    // with no text) changes nothing, and a list then need not show what the other program wrote
    // unannounced.
    bool actElsewhere(const Elsewhere& e, qint64 held)
    {
        int told = 0;
        const auto tell = [&told] { ++told; };
        const QList<QMetaObject::Connection> listening{
            QObject::connect(&hub(), &RefreshHub::tasksChanged, tell),
            QObject::connect(&hub(), &RefreshHub::categoriesChanged, tell),
            QObject::connect(&hub(), &RefreshHub::goalsChanged, tell),
            QObject::connect(&hub(), &RefreshHub::rolesChanged, tell),
            QObject::connect(&hub(), &RefreshHub::notesChanged, tell),
            QObject::connect(&hub(), &RefreshHub::journalChanged, tell),
            QObject::connect(&hub(), &RefreshHub::contactsChanged, tell),
            QObject::connect(&hub(), &RefreshHub::moneyChanged, tell),
            QObject::connect(&hub(), &RefreshHub::financeChanged, tell),
            QObject::connect(&hub(), &RefreshHub::stockChanged, tell)};
        const bool acted = e.act(held);
        for (const auto& c : listening)
            QObject::disconnect(c);
        if (acted)
            m_elsewhereTold = told > 0;
        return acted;
    }

    Before capture() const
    {
        Before b;
        for (const QString& t : m_tables)
            b.rows[t] = rowsOf(t);
        b.messages = m_h.fixture.messages().shown.size();
        for (const View& v : m_w.views)
            b.held << v.held();
        b.highlighted = highlighted();
        if (!m_state.isEmpty())
            b.shown = m_state[0].shown;
        for (const State& s : m_state) {
            b.unsaved = b.unsaved || !s.typed.isEmpty();
            b.typed << s.typed;
        }
        for (const Chosen& c : m_w.chosen)
            b.chosen << c.read();
        if (view())
            b.scroll = view()->verticalScrollBar()->value();
        return b;
    }

    // Box `j` of the list's record showed a value that the held record, as stored before the step, no
    // longer holds.
    bool movedSinceShown(int j, const Before& b) const
    {
        if (m_w.views.isEmpty() || !b.shown.contains(j) || !b.rows.count(m_w.views[0].table))
            return false;
        const View& v = m_w.views[0];
        const qint64 held = b.held.value(0);
        const Rows& rows = b.rows.at(v.table);
        const auto stored = rows.find(held);
        if (v.boxes[j].column.isEmpty() || !held || stored == rows.end())
            return false;
        return !v.boxes[j].fits(held, stored->second).contains(b.shown[j]);
    }

    // Each box not typed into shows what the window filled it with.
    void noteShown(int i)
    {
        State& s = m_state[i];
        const View& v = m_w.views[i];
        for (int j = 0; j < v.boxes.size(); ++j) {
            if (s.typed.contains(j))
                continue;
            QString now = v.boxes[j].read();
            if (now.isEmpty() && v.boxes[j].seenAs)
                now = v.boxes[j].seenAs();
            if (s.shown.contains(j) && s.shown[j] != now)
                s.earlier[j] << s.shown[j];
            s.shown[j] = now;
        }
    }

    // ---- The list ----------------------------------------------------------------------------------

    int rowCount() const
    {
        return m_w.list ? m_w.list->topLevelItemCount() : m_w.icons ? m_w.icons->count() : 0;
    }

    qint64 highlighted() const
    {
        if (m_w.list)
            return ReportRows::selectedId(m_w.list);
        if (m_w.icons) {
            const QList<QListWidgetItem*> picked = m_w.icons->selectedItems();
            return picked.isEmpty() ? 0 : m_w.iconId(picked.first());
        }
        return 0;
    }

    qint64 idAt(int i) const
    {
        return m_w.list ? ReportRows::id(m_w.list->topLevelItem(i)) : m_w.iconId(m_w.icons->item(i));
    }

    void clickAt(int i, Qt::KeyboardModifiers modifiers)
    {
        if (m_w.list) {
            ListInput::click(m_w.list, m_w.list->topLevelItem(i), modifiers);
            return;
        }
        QListWidgetItem* item = m_w.icons->item(i);
        m_w.icons->scrollToItem(item);
        QTest::mouseClick(m_w.icons->viewport(), Qt::LeftButton, modifiers,
                          m_w.icons->visualItemRect(item).center());
    }

    QAbstractItemView* view() const
    {
        return m_w.list ? static_cast<QAbstractItemView*>(m_w.list) : m_w.icons;
    }

    // ---- Steps ---------------------------------------------------------------------------------------

    // Types into the boxes of the list's record: all of them, or a random few.
    void typeInto(bool all)
    {
        if (m_w.views.isEmpty())
            return;
        const View& v = m_w.views[0];
        QList<int> typable;
        for (int i = 0; i < v.boxes.size(); ++i) {
            if (v.boxes[i].type)
                typable << i;
        }
        // A box whose stored value moved since it was shown is typed into more often: that save
        // must be refused.
        const qint64 held = v.held();
        const Row storedNow = held && !v.table.isEmpty() && !m_state.isEmpty() && m_state[0].held == held
                                  ? storedRow(v.table, held)
                                  : Row();
        QList<int> chosen;
        for (int i : typable) {
            const bool moved = !storedNow.isEmpty() && !v.boxes[i].column.isEmpty() &&
                               m_state[0].shown.contains(i) &&
                               !v.boxes[i].fits(held, storedNow).contains(m_state[0].shown[i]);
            if (all || m_random.bounded(moved ? 4 : 2) != 0)
                chosen << i;
        }
        if (chosen.isEmpty() && !typable.isEmpty())
            chosen << typable[m_random.bounded(typable.size())];
        ++m_typed;
        for (int i : chosen)
            typeOne([&] { v.boxes[i].type(m_typed); });
        // At least one stored field changes, so that a save has something to write.
        bool stored = false;
        for (auto it = m_typedNow[0].begin(); it != m_typedNow[0].end(); ++it)
            stored = stored || !v.boxes[it.key()].column.isEmpty();
        for (int k = 0; !stored && k < typable.size(); ++k) {
            const int i = typable[(k + m_typed) % typable.size()];
            const QString was = v.boxes[i].read();
            if (v.boxes[i].column.isEmpty() || m_typedNow[0].contains(i))
                continue;
            typeOne([&] { v.boxes[i].type(m_typed); });
            stored = v.boxes[i].read() != was;
        }
        for (int i = 0; i < v.boxes.size(); ++i)
            m_atClick[0][i] = v.boxes[i].read();
    }

    // The user types into a box of the list's record; a rule of the window may change other boxes
    // with it, and each box changed counts as typed.
    void typeOne(const std::function<void()>& type)
    {
        const View& v = m_w.views[0];
        QStringList was;
        for (const Box& b : v.boxes)
            was << b.read();
        type();
        for (int j = 0; j < v.boxes.size(); ++j) {
            if (v.boxes[j].read() != was[j])
                m_typedNow[0][j] = v.boxes[j].read();
        }
    }

    // A box the window filled again gets a value it showed before: after a refused save, the one
    // shown before the refusal, which the save must now write.
    bool typeBack()
    {
        if (m_w.views.isEmpty() || m_state.isEmpty() || !m_w.views[0].held())
            return false;
        const View& v = m_w.views[0];
        const State& s = m_state[0];
        QList<int> candidates, refilled;
        for (int j = 0; j < v.boxes.size(); ++j) {
            const Box& b = v.boxes[j];
            if (!b.put || b.column.isEmpty() || !s.earlier.contains(j) || s.earlier[j].last() == b.read() ||
                (b.takes && !b.takes(s.earlier[j].last())))
                continue;
            candidates << j;
            if (s.refilled.contains(j))
                refilled << j;
        }
        const QList<int>& from = refilled.isEmpty() ? candidates : refilled;
        if (from.isEmpty())
            return false;
        const int j = from[m_random.bounded(from.size())];
        const QString value = s.earlier[j].last();
        typeOne([&] { v.boxes[j].put(value); });
        for (int i = 0; i < v.boxes.size(); ++i)
            m_atClick[0][i] = v.boxes[i].read();
        return m_typedNow[0].contains(j);
    }

    QString typedNames() const
    {
        QStringList names;
        for (auto it = m_typedNow[0].begin(); it != m_typedNow[0].end(); ++it)
            names << m_w.views[0].boxes[it.key()].name + QStringLiteral("=") + it.value();
        return names.join(QLatin1Char(' '));
    }

    // What the user typed and no save took, box by box.
    QString unsavedNames() const
    {
        QStringList names;
        for (int i = 0; i < m_state.size(); ++i)
            for (auto it = m_state[i].typed.begin(); it != m_state[i].typed.end(); ++it)
                names << m_w.views[i].boxes[it.key()].name + QStringLiteral("=") + it.value();
        return names.isEmpty() ? QStringLiteral("nothing typed") : names.join(QLatin1Char(' '));
    }

    void navigate(int page)
    {
        QTest::mouseClick(m_frame->Image1[page], Qt::LeftButton);
        ShellHarness::settle();
    }

    // Takes one step; `said` tells what it did. Skipped when the window offers no such step now.
    int perform(Action action, QString& said)
    {
        static const char* const names[Count] = {"click row",
                                                 "click empty space",
                                                 "Ctrl+click",
                                                 "Up",
                                                 "Down",
                                                 "add",
                                                 "delete",
                                                 "modify",
                                                 "double-click add",
                                                 "double-click delete",
                                                 "refill",
                                                 "other program",
                                                 "other program",
                                                 "other program",
                                                 "another window",
                                                 "module switch",
                                                 "type back",
                                                 "move",
                                                 "close",
                                                 "wheel",
                                                 "choose",
                                                 "type",
                                                 "midnight",
                                                 "moved back"};
        said = QString::fromUtf8(names[action]);
        switch (action) {
        case Click:
        case CtrlClick:
            return clickRow(action, said);
        case EmptyClick:
            return clickEmptySpace();
        case Up:
        case Down:
            return pressArrow(action);
        case Add:
        case DoubleAdd:
        case Modify:
        case Remove:
        case DoubleRemove:
        case Retype:
            return pressButton(action, said);
        case Refill:
            if (!m_w.refill)
                return Skipped;
            m_w.refill();
            return Done;
        case OtherChange:
            if (m_movedBack.phase == 4) { // put back behind the window's back
                m_announced = false;
                return movedBackWrite(said);
            }
            if (m_movedBack.phase == 2)
                return noticed(movedBackWrite(said), said);
            return noticed(otherChange(said), said);
        case OtherDelete:
            return noticed(otherDelete(said), said);
        case OtherParent:
            return noticed(otherParent(said), said);
        case ElsewhereAct:
            return actInAnotherWindow(said);
        case ModuleSwitch:
            return switchModule();
        case Move:
            return moveRecord(said);
        case Close:
            return closeWindow(said);
        case Scroll:
            return scroll(said);
        case Choose:
            return chooseInWindow(said);
        case TypeOnly:
            return typeOnly(said);
        case RollOver:
            return rollOver(said);
        case MovedBack:
        case Count:
            break;
        }
        return Skipped;
    }

    // A click on a row (with Ctrl: on the highlighted one, letting it go).
    int clickRow(Action action, QString& said)
    {
        const int rows = rowCount();
        if (rows == 0)
            return Skipped;
        int i = m_random.bounded(rows);
        if (action == CtrlClick) {
            const qint64 selected = highlighted();
            if (selected == 0)
                return Skipped;
            for (i = 0; i < rows && idAt(i) != selected; ++i) {
            }
            if (i == rows)
                return Skipped;
        }
        const qint64 id = idAt(i);
        said += QLatin1Char(' ') + QString::number(id);
        clickAt(i, action == CtrlClick ? Qt::ControlModifier : Qt::NoModifier);
        // A click reaches the row: the walk would prove nothing otherwise.
        const bool goneElsewhere = !m_w.views.isEmpty() && m_gone[m_w.views[0].table].count(id);
        if (highlighted() != (action == Click ? id : 0) && !goneElsewhere)
            return Missed;
        return Done;
    }

    int clickEmptySpace()
    {
        QAbstractItemView* v = view();
        if (!v)
            return Skipped;
        v->doItemsLayout();
        const QPoint below(v->viewport()->width() - 3, v->viewport()->height() - 3);
        if (v->indexAt(below).isValid())
            return Skipped;
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, below);
        return Done;
    }

    int pressArrow(Action action)
    {
        QAbstractItemView* v = view();
        if (!v)
            return Skipped;
        v->setFocus();
        QTest::keyClick(v, action == Up ? Qt::Key_Up : Qt::Key_Down);
        return Done;
    }

    // 添加, 修改 (after typing), 删除, or 修改 after typing a box back; a double-click is a burst of two.
    int pressButton(Action action, QString& said)
    {
        QAbstractButton* button = nullptr;
        switch (action) {
        case Add:
        case DoubleAdd:
            if (!m_w.add)
                return Skipped;
            typeInto(m_w.addTypesAll);
            said += QLatin1Char(' ') + typedNames();
            button = m_w.add;
            break;
        case Modify:
            if (!m_w.modify)
                return Skipped;
            if (m_movedBack.phase == 5) { // the save, nothing typed further
                if (!movedBackHolds())
                    return Skipped;
                for (int i = 0; i < m_w.views[0].boxes.size(); ++i)
                    m_atClick[0][i] = m_w.views[0].boxes[i].read();
                said += QStringLiteral(" %1 typing nothing more").arg(m_state.value(0).held);
                button = m_w.modify;
                break;
            }
            typeInto(false);
            said += QStringLiteral(" %1 typing %2").arg(m_state.value(0).held).arg(typedNames());
            button = m_w.modify;
            break;
        case Remove:
        case DoubleRemove:
            if (!m_w.remove)
                return Skipped;
            said += QLatin1Char(' ') + QString::number(highlighted());
            button = m_w.remove;
            break;
        case Retype:
            if (!m_w.modify || !typeBack())
                return Skipped;
            said += QStringLiteral(" %1 typing %2").arg(m_state.value(0).held).arg(typedNames());
            button = m_w.modify;
            break;
        default:
            return Skipped;
        }
        if (m_trace)
            std::fprintf(stderr, "walk %s seed %u: %s ...\n", m_entry.name, m_seed, qPrintable(said));
        if (action == DoubleAdd || action == DoubleRemove)
            ListInput::doubleClick(button);
        else
            click(button);
        return Done;
    }

    int actInAnotherWindow(QString& said)
    {
        if (m_w.elsewhere.isEmpty())
            return Skipped;
        const Elsewhere& e = m_w.elsewhere[m_random.bounded(m_w.elsewhere.size())];
        const qint64 held = m_w.views.isEmpty() ? 0 : m_w.views[0].held();
        if (!actElsewhere(e, held))
            return Skipped;
        said += QStringLiteral(": %1 (held %2)").arg(e.name).arg(held);
        m_shownAnew = e.showsAnew;
        back();
        return Done;
    }

    // Another module of the main frame (or of quorvel_stock's frame) and back.
    int switchModule()
    {
        if (QApplication::activeModalWidget()) // a modal dialog holds the frame
            return Skipped;
        if (!m_frame && m_w.switchModule) {
            m_w.switchModule();
            if (!m_w.closes) { // the frame shows the list window again, filled afresh
                m_w = m_entry.open(m_ids);
                adopt(false);
            }
            return Done;
        }
        if (!m_frame)
            return Skipped;
        navigate(m_entry.page == 0 ? 6 : 0);
        navigate(m_entry.page);
        if (!m_w.closes) { // a dialog stays open over the frame
            m_w = m_entry.open(m_ids);
            adopt(false);
        }
        return Done;
    }

    int moveRecord(QString& said)
    {
        if (m_w.moves.isEmpty())
            return Skipped;
        const Elsewhere& e = m_w.moves[m_random.bounded(m_w.moves.size())];
        const qint64 held = m_w.views.isEmpty() ? 0 : m_w.views[0].held();
        m_wholeList = e.wholeList;
        if (!actElsewhere(e, held))
            return Skipped;
        said += QStringLiteral(": %1 (held %2)").arg(e.name).arg(held);
        return Done;
    }

    int closeWindow(QString& said)
    {
        if (!m_w.closable || !m_alive)
            return Skipped;
        if (!m_w.views.isEmpty())
            for (int i = 0; i < m_w.views[0].boxes.size(); ++i)
                m_atClick[0][i] = m_w.views[0].boxes[i].read();
        said += QStringLiteral(" %1 with %2").arg(m_state.value(0).held).arg(unsavedNames());
        m_alive->close();
        return Done;
    }

    int chooseInWindow(QString& said)
    {
        if (m_w.chooses.isEmpty())
            return Skipped;
        const Elsewhere& e = m_w.chooses[m_random.bounded(m_w.chooses.size())];
        if (!e.act(m_w.views.isEmpty() ? 0 : m_w.views[0].held()))
            return Skipped;
        said += QStringLiteral(": ") + e.name;
        // Text typed and not searched fills nothing: the list shows what it showed.
        m_chooseFills = !e.name.contains(QStringLiteral("not searched"));
        return Done;
    }

    int typeOnly(QString& said)
    {
        if (m_movedBack.phase == 1 || m_movedBack.phase == 3)
            return movedBackType(said);
        if (m_w.views.isEmpty() || m_w.closes)
            return Skipped;
        bool typable = false;
        for (const Box& b : m_w.views[0].boxes)
            typable = typable || b.type;
        if (!typable)
            return Skipped;
        typeInto(false);
        said += QStringLiteral(" %1: %2").arg(m_state.value(0).held).arg(typedNames());
        return Done;
    }

    int rollOver(QString& said)
    {
        if (!m_w.rollsOver)
            return Skipped;
        FixedClock& clock = m_h.fixture.clock();
        clock.at = QDateTime(clock.at.date().addDays(1), QTime(0, 0, 30));
        ReminderService::instance().reminderTick();
        said += QStringLiteral(" into ") + clock.at.date().toString(Qt::ISODate);
        return Done;
    }

    // Takes m_w as the walked window; `fresh`: its boxes hold nothing the user typed.
    void adopt(bool fresh)
    {
        if (m_w.writes.isEmpty() && !m_w.views.isEmpty() && !m_w.views[0].table.isEmpty())
            m_w.writes = QStringList{m_w.views[0].table};
        m_alive = m_w.window;
        if (!fresh)
            return;
        m_typedNow = QList<Typed>(m_w.views.size());
        m_atClick = QList<Typed>(m_w.views.size());
        m_state = QList<State>(m_w.views.size());
        for (int i = 0; i < m_w.views.size() && m_w.window; ++i) {
            m_state[i].held = m_w.views[i].held();
            noteShown(i);
        }
    }

    // The wheel over the list, a few notches down or up: where the user leaves the list scrolled.
    int scroll(QString& said)
    {
        QAbstractItemView* v = view();
        if (!v || !v->isVisible())
            return Skipped;
        QScrollBar* bar = v->verticalScrollBar();
        if (bar->maximum() == 0)
            return Skipped;
        const int was = bar->value();
        int notches = 1 + int(m_random.bounded(3));
        if (was == bar->maximum() || (was > 0 && m_random.bounded(3) == 0))
            notches = -notches;
        const QPointF at = QRectF(v->viewport()->rect()).center();
        QWheelEvent wheel(at, v->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120 * notches),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&wheel);
        QApplication::instance()->notify(v->viewport(), &wheel);
        said += QStringLiteral(" %1 to %2").arg(notches).arg(bar->value());
        return bar->value() == was ? Skipped : Done;
    }

    // A dialog the step closed (a save, its close box, a move that files its record away).
    bool windowClosed() const
    {
        return m_w.closes && (!m_alive || !m_alive->isVisible() || (m_w.ready && !m_w.ready()));
    }

    void back() { m_w.window->window()->activateWindow(); }

    // The program looks at the file as it does every second and when one of its windows is activated:
    // the other program's commit is announced.
    int noticed(int outcome, QString& said)
    {
        m_announced = outcome == Done && OtherWrites::check();
        if (m_announced)
            said += QStringLiteral(" (noticed)");
        return outcome;
    }

    // A view whose held record is stored and has a field the other program may change; -1 for none.
    int changeableView()
    {
        QList<int> candidates;
        for (int i = 0; i < m_w.views.size(); ++i) {
            const View& v = m_w.views[i];
            const qint64 held = v.held();
            if (v.table.isEmpty() || held == 0 || storedRow(v.table, held).isEmpty())
                continue;
            bool changeable = false;
            for (const Box& b : v.boxes)
                changeable = changeable || (b.other && !b.column.isEmpty());
            if (changeable)
                candidates << i;
        }
        return candidates.isEmpty() ? -1 : candidates[int(m_random.bounded(candidates.size()))];
    }

    int otherChange(QString& said)
    {
        int i = changeableView();
        if (!m_w.others.isEmpty() && (i < 0 || m_random.bounded(2) == 0)) {
            const Elsewhere& e = m_w.others[m_random.bounded(m_w.others.size())];
            if (!e.act(m_w.views.isEmpty() ? 0 : m_w.views[0].held()))
                return Skipped;
            said += QStringLiteral(": ") + e.name;
            return Done;
        }
        if (i < 0)
            return Skipped;
        const View& v = m_w.views[i];
        const qint64 held = v.held();
        QList<const Box*> boxes;
        for (const Box& b : v.boxes) {
            if (b.other && !b.column.isEmpty())
                boxes << &b;
        }
        const Box& b = *boxes[m_random.bounded(boxes.size())];
        const QVariant value = b.other(++m_typed, storedRow(v.table, held));
        if (!value.isValid())
            return Skipped;
        writeField(v, b, held, value);
        said += QStringLiteral(": %1 of %2 %3 := %4").arg(b.name, v.table).arg(held).arg(value.toString());
        return Done;
    }

    int otherDelete(QString& said)
    {
        if (m_w.views.isEmpty() || m_w.views[0].table.isEmpty())
            return Skipped;
        const View& v = m_w.views[0];
        qint64 id = v.held();
        if (id == 0 || storedRow(v.table, id).isEmpty()) {
            if (rowCount() == 0)
                return Skipped;
            id = idAt(m_random.bounded(rowCount()));
        }
        if (id == 0 || storedRow(v.table, id).isEmpty())
            return Skipped;
        m_other.exec(QStringLiteral("delete from %1 where rowid = ?").arg(v.table), {id});
        said += QStringLiteral(": deletes %1 %2").arg(v.table).arg(id);
        return Done;
    }

    int otherParent(QString& said)
    {
        if (!m_w.parents.isEmpty()) {
            const Elsewhere& e = m_w.parents[m_random.bounded(m_w.parents.size())];
            const qint64 held = m_w.views.isEmpty() ? 0 : m_w.views[0].held();
            if (!actElsewhere(e, held))
                return Skipped;
            said += QStringLiteral(": %1 (held %2)").arg(e.name).arg(held);
            return Done;
        }
        for (const View& v : m_w.views) {
            if (!v.ownerTable.isEmpty() && storedRow(v.ownerTable, v.owner()).size()) {
                m_other.exec(QStringLiteral("delete from %1 where id = ?").arg(v.ownerTable), {v.owner()});
                said += QStringLiteral(": deletes %1 %2").arg(v.ownerTable).arg(v.owner());
                return Done;
            }
        }
        if (m_w.views.isEmpty())
            return Skipped;
        const View& v = m_w.views[0];
        const qint64 held = v.held();
        const Row row = held && !v.table.isEmpty() ? storedRow(v.table, held) : Row();
        QList<Ref> refs;
        for (const Ref& r : m_w.refs + v.parents) {
            const QString value = plain(row.value(r.column));
            if (r.table == v.table && !value.isEmpty() && value != QLatin1String("0"))
                refs << r;
        }
        if (refs.isEmpty())
            return Skipped;
        const Ref& r = refs[m_random.bounded(refs.size())];
        m_other.exec(QStringLiteral("delete from %1 where %2 = ?").arg(r.target, r.key),
                     {row.value(r.column)});
        said += QStringLiteral(": deletes %1 %2").arg(r.target, row.value(r.column).toString());
        return Done;
    }

    // ---- A field moved and moved back ----------------------------------------------------------------
    // The user types into a box of the held record; the other program moves that field and the window
    // notices; the user types back what the box showed; the other program puts the field back to its
    // first value and the window does not notice; 修改. A save writes what the boxes show or refuses
    // the field as changed since shown: never the value it moved to, which nobody typed.

    struct MovedBackScript
    {
        int phase = 0; // 1 typed, 2 moved (noticed), 3 typed back, 4 moved back (unnoticed), 5 修改; 0 none
        int box = -1;
        qint64 held = 0;
        QVariant first; // the field as stored when the script began
    };

    bool startMovedBack()
    {
        if (m_w.views.isEmpty() || !m_w.modify || m_state.isEmpty())
            return false;
        const View& v = m_w.views[0];
        const qint64 held = v.held();
        if (v.table.isEmpty() || held == 0 || m_state[0].held != held)
            return false;
        const Row row = storedRow(v.table, held);
        if (row.isEmpty())
            return false;
        QList<int> boxes;
        for (int j = 0; j < v.boxes.size(); ++j) {
            const Box& b = v.boxes[j];
            if (b.type && b.put && b.other && !b.column.isEmpty() && b.group.isEmpty() &&
                !m_state[0].typed.contains(j) && b.expected(held, row) == b.read() &&
                (!b.takes || b.takes(b.read())))
                boxes << j;
        }
        if (boxes.isEmpty())
            return false;
        m_movedBack.box = boxes[m_random.bounded(boxes.size())];
        m_movedBack.held = held;
        m_movedBack.first = row.value(v.boxes[m_movedBack.box].column);
        m_movedBack.phase = 1;
        return true;
    }

    Action movedBackStep() const
    {
        static const Action steps[] = {TypeOnly, OtherChange, TypeOnly, OtherChange, Modify};
        return steps[m_movedBack.phase - 1];
    }

    // The script goes on only on the record it began with, still stored and shown.
    bool movedBackHolds() const
    {
        if (m_w.views.isEmpty() || !m_alive || windowClosed())
            return false;
        const View& v = m_w.views[0];
        return v.held() == m_movedBack.held && !storedRow(v.table, m_movedBack.held).isEmpty();
    }

    // The user types into the box: a new value (phase 1), or back what it showed (phase 3).
    int movedBackType(QString& said)
    {
        if (!movedBackHolds())
            return Skipped;
        const Box& b = m_w.views[0].boxes[m_movedBack.box];
        const QString was = b.read();
        QString shown;
        if (m_movedBack.phase == 1) {
            ++m_typed;
            typeOne([&] { b.type(m_typed); });
        } else {
            shown = m_state[0].shown.value(m_movedBack.box);
            if (shown.isEmpty() || shown == was)
                return Skipped;
            typeOne([&] { b.put(shown); });
        }
        for (int i = 0; i < m_w.views[0].boxes.size(); ++i)
            m_atClick[0][i] = m_w.views[0].boxes[i].read();
        if (b.read() == was || (m_movedBack.phase == 3 && b.read() != shown))
            return Skipped;
        said += QStringLiteral(" %1 %2: %3")
                    .arg(m_movedBack.held)
                    .arg(m_movedBack.phase == 1 ? QStringLiteral("typing") : QStringLiteral("typing back"),
                         typedNames());
        return Done;
    }

    // The other program moves the field away (phase 2) or back to its first value (phase 4).
    int movedBackWrite(QString& said)
    {
        if (!movedBackHolds())
            return Skipped;
        const View& v = m_w.views[0];
        const Box& b = v.boxes[m_movedBack.box];
        const Row row = storedRow(v.table, m_movedBack.held);
        const QVariant value = m_movedBack.phase == 2 ? b.other(++m_typed, row) : m_movedBack.first;
        if (!value.isValid() || (m_movedBack.phase == 2 && value == m_movedBack.first))
            return Skipped;
        writeField(v, b, m_movedBack.held, value);
        said +=
            QStringLiteral(": %1 of %2 %3 := %4%5")
                .arg(b.name, v.table)
                .arg(m_movedBack.held)
                .arg(value.toString(), m_movedBack.phase == 4 ? QStringLiteral(" (unnoticed)") : QString());
        return Done;
    }

    // The other program writes `value` into the field box `b` shows, of record `id`.
    void writeField(const View& v, const Box& b, qint64 id, const QVariant& value)
    {
        QStringList sets{QStringLiteral("\"%1\" = ?").arg(b.column)};
        QVariantList values{value};
        const QVariantMap also = b.otherAlso ? b.otherAlso(value) : QVariantMap();
        for (auto it = also.begin(); it != also.end(); ++it) {
            sets << QStringLiteral("\"%1\" = ?").arg(it.key());
            values << it.value();
        }
        if (const QString error = m_other.exec(QStringLiteral("update %1 set %2 where rowid = ?")
                                                   .arg(v.table, sets.join(QStringLiteral(", "))),
                                               values << id);
            !error.isEmpty())
            qWarning("other program: %s", qPrintable(error));
    }

    // ---- The other program while a question waits --------------------------------------------------

    // Runs as a question of the user's step waits for its answer: the other program renames the held
    // record (a field of it changed), gives another record its name (the field's value), deletes it, or
    // does one of the entry's own writes. What it changed is learned, and the step judged from there.
    void actWhileAsked()
    {
        if (!m_alive)
            return;
        const auto& shown = m_h.fixture.messages().shown;
        m_askedAt = int(shown.size()); // the question is the last shown
        std::map<QString, Rows> pre;
        for (const QString& t : m_tables)
            pre[t] = rowsOf(t);
        const QString invariant = m_w.invariant ? m_w.invariant() : QString();
        const View* v = m_w.views.isEmpty() || m_w.views[0].table.isEmpty() ? nullptr : &m_w.views[0];
        qint64 held = v ? v->held() : 0;
        if (!held)
            held = highlighted();
        const bool stored = v && held && pre.at(v->table).count(held);
        QList<const Box*> fields;
        if (stored)
            for (const Box& b : v->boxes)
                if (b.other && !b.column.isEmpty())
                    fields << &b;
        QString did;
        for (int tries = 0; tries < 4 && did.isEmpty(); ++tries) {
            switch (m_random.bounded(4)) {
            case 0: // one of the entry's own writes
                if (!m_w.others.isEmpty()) {
                    const Elsewhere& e = m_w.others[m_random.bounded(m_w.others.size())];
                    if (e.act(held))
                        did = e.name;
                }
                break;
            case 1: // renames the held record
                if (!fields.isEmpty()) {
                    const Box& b = *fields[m_random.bounded(fields.size())];
                    const QVariant value = b.other(++m_typed, pre.at(v->table).at(held));
                    if (value.isValid()) {
                        writeField(*v, b, held, value);
                        did = QStringLiteral("set %1 of %2 %3 to %4")
                                  .arg(b.name, v->table)
                                  .arg(held)
                                  .arg(value.toString());
                    }
                }
                break;
            case 2: // gives another record the held one's value, the held one a new value
                if (!fields.isEmpty() && pre.at(v->table).size() > 1) {
                    const Box& b = *fields[m_random.bounded(fields.size())];
                    const Rows& rows = pre.at(v->table);
                    QList<qint64> others;
                    for (const auto& [id, row] : rows)
                        if (id != held)
                            others << id;
                    const qint64 other = others[m_random.bounded(others.size())];
                    const QVariant was = rows.at(held).value(b.column);
                    const QVariant value = b.other(++m_typed, rows.at(held));
                    if (value.isValid() && value != was) {
                        writeField(*v, b, held, value);
                        writeField(*v, b, other, was);
                        did = QStringLiteral("set %1 of %2 %3 to %4 and of %5 to %6")
                                  .arg(b.name, v->table)
                                  .arg(held)
                                  .arg(value.toString())
                                  .arg(other)
                                  .arg(was.toString());
                    }
                }
                break;
            default: // deletes the held record
                if (stored) {
                    m_other.exec(QStringLiteral("delete from %1 where rowid = ?").arg(v->table), {held});
                    did = QStringLiteral("deleted %1 %2").arg(v->table).arg(held);
                }
                break;
            }
        }
        if (did.isEmpty())
            return;
        std::map<QString, Rows> post;
        for (const QString& t : m_tables)
            post[t] = rowsOf(t);
        Before b;
        b.rows = pre;
        learn(b, post);
        m_askedRows = post;
        m_askedDid = did;
        m_askedHeld = stored ? held : 0;
        // Money the other program posted moves no balance of this program's.
        if (m_w.invariant && invariant == m_invariant)
            m_invariant = m_w.invariant();
    }

    // ---- Checks --------------------------------------------------------------------------------------

    // The first thing wrong after a step (empty when nothing is). Every part runs, so that the walk
    // can go on after a fault the entry knows.
    QString check(Action action, const Before& b, bool closed)
    {
        std::map<QString, Rows> after;
        for (const QString& t : m_tables)
            after[t] = rowsOf(t);
        if (!byUser(action))
            learn(b, after);
        const bool announced = isOther(action) && m_announced;
        // Noticed, a typed field whose stored value moved from what its box showed is moved under the
        // typing, whether or not the walk knows the window follows it; stored as shown again, it is not.
        for (int i = 0; announced && i < m_state.size(); ++i) {
            const View& v = m_w.views[i];
            State& s = m_state[i];
            const qint64 held = v.held();
            if (v.table.isEmpty() || !held || held != s.held || !after.at(v.table).count(held))
                continue;
            const Row& now = after.at(v.table).at(held);
            for (int j = 0; j < v.boxes.size(); ++j) {
                if (!s.shown.contains(j) || v.boxes[j].column.isEmpty())
                    continue;
                if (v.boxes[j].fits(held, now).contains(s.shown[j]))
                    s.movedUnder.remove(j);
                else if (s.typed.contains(j) || s.typedBack.contains(j))
                    s.movedUnder.insert(j);
            }
        }
        // Noticed, a window that follows the other program shows every row as stored now.
        if (announced) {
            for (const QString& t : m_w.follows)
                m_stale[t].clear();
            // A record gone leaves the window nothing to fill its boxes with. A box typed back to what it
            // showed after its stored value had moved under it stays the user's: the window keeps it.
            for (int i = 0; i < m_state.size(); ++i) {
                const View& v = m_w.views[i];
                const qint64 held = v.held();
                if (!m_w.follows.contains(v.table) || !after.at(v.table).count(held))
                    continue;
                State& s = m_state[i];
                const auto was = b.rows.at(v.table).find(held);
                for (auto it = s.typedBack.begin(); it != s.typedBack.end();) {
                    const bool movedBefore =
                        was != b.rows.at(v.table).end() &&
                        !v.boxes[it.key()].fits(held, was->second).contains(s.shown[it.key()]);
                    // One moved under the typing and moved back unnoticed is still the user's.
                    it = movedBefore || s.movedUnder.contains(it.key()) ? std::next(it)
                                                                        : s.typedBack.erase(it);
                }
            }
        }
        QString broken;
        const auto note = [&broken](const QString& found) {
            if (broken.isEmpty())
                broken = found;
        };
        const qint64 held = m_w.views.isEmpty() ? 0 : m_w.views[0].held();
        if (!closed && (m_w.list || m_w.icons) && highlighted() != held)
            note(QStringLiteral("highlighted %1, held %2").arg(highlighted()).arg(held));
        // Noticed, a window follows what the program announces of the other program's writes.
        const bool followsOther =
            announced && !m_w.views.isEmpty() && m_w.follows.contains(m_w.views[0].table);
        const bool follows = followsOther || (action == ElsewhereAct && m_elsewhereTold) ||
                             action == RollOver || (action == Choose && m_chooseFills);
        if (follows && !closed && m_w.list && m_w.listed && !listedAsStored())
            note(QStringLiteral("%1, the list shows %2, not %3")
                     .arg(followsOther ? QStringLiteral("noticed") : QStringLiteral("after the step"),
                          idsListed(m_w.list), m_w.listed()));
        if (unasked(action) && !closed && !(action == ElsewhereAct && m_shownAnew))
            note(checkKept(b));
        if (announced && !closed && m_w.list && m_w.follows.contains(m_w.views[0].table)) {
            const QString& table = m_w.views[0].table;
            if (held && !after.at(table).count(held))
                note(QStringLiteral("the list still holds %1 %2, which the other program deleted")
                         .arg(table)
                         .arg(held));
            else if (b.highlighted && after.at(table).count(b.highlighted) && held != b.highlighted &&
                     (!m_w.listed || inListed(b.highlighted)))
                note(QStringLiteral("the other program's change moved the highlight from %1 to %2")
                         .arg(b.highlighted)
                         .arg(held));
        }
        // What the user typed into the list record's boxes while it was held, this step included; a
        // move saves none of it.
        Typed typed;
        if (!m_state.isEmpty() && m_state[0].held == b.held.value(0) && action != Move)
            typed = m_state[0].typed;
        if (!m_typedNow.isEmpty())
            for (auto it = m_typedNow[0].begin(); it != m_typedNow[0].end(); ++it)
                typed[it.key()] = it.value();
        // A box typed back to what it showed holds no change, unless its field was changed elsewhere since:
        // the box then reads otherwise than what is stored, and a save must refuse it as any typed field.
        for (auto it = typed.begin(); it != typed.end();)
            it =
                b.shown.value(it.key(), QStringLiteral("\x01")) == it.value() && !movedSinceShown(it.key(), b)
                    ? typed.erase(it)
                    : std::next(it);
        // A field of several boxes is saved whole, as its boxes read when the button was pressed.
        if (!m_w.views.isEmpty()) {
            const QList<Box>& boxes = m_w.views[0].boxes;
            for (int j : typed.keys()) {
                for (int k = 0; k < boxes.size(); ++k) {
                    if (!boxes[j].group.isEmpty() && boxes[k].group == boxes[j].group && !typed.contains(k))
                        typed[k] = m_atClick.value(0).value(k);
                }
            }
        }
        if (!closed)
            for (int i = 0; i < m_w.views.size(); ++i)
                note(checkBoxes(i, action));
        if (byUser(action)) {
            m_refused.clear();
            note(checkWrites(action, b, after, typed, closed));
            note(checkAsked(action, b, after));
            // A save, refused as changed or not, shows the stored record in the boxes moved under the
            // typing; one refused for a record or parent gone leaves them as they were.
            if (modifies(action) && !m_state.isEmpty() && !saysGone(saidSince(b.messages)))
                m_state[0].movedUnder.clear();
            // A refused box shows the stored value now, counted as shown, whatever it reads.
            if (!closed && !m_state.isEmpty()) {
                for (int j : m_refused) {
                    m_state[0].typed.remove(j);
                    m_state[0].refilled.insert(j);
                }
                // A save refused for a pick gone (also the one a close asked for) shows the stored pick.
                if ((modifies(action) || action == Close) && saysGone(saidSince(b.messages)))
                    forgetGonePicks(after);
                noteShown(0);
            }
            // Saved: the boxes show the stored record now; what was typed is no longer a change.
            const QString table = m_w.views.isEmpty() ? QString() : m_w.views[0].table;
            const qint64 was = b.held.value(0);
            const bool saves = modifies(action) || action == Move || action == Close;
            if (saves && !table.isEmpty() && was && b.rows.at(table).count(was) &&
                after.at(table).count(was) && b.rows.at(table).at(was) != after.at(table).at(was)) {
                m_state[0].typed.clear();
                if (!closed)
                    noteShown(0);
            }
            if ((action == Add || action == DoubleAdd) && !table.isEmpty() && !m_state.isEmpty() &&
                m_state[0].held != 0 && !b.rows.at(table).count(m_state[0].held) &&
                after.at(table).count(m_state[0].held)) {
                // The new record is held: its boxes, what was typed for it included, show it as stored,
                // and a later save of a box is judged against that showing like any other.
                m_state[0].typed.clear();
                if (!closed)
                    noteShown(0);
            }
        }
        if (!closed && m_alive)
            note(checkGoneEntries());
        if (m_w.holds)
            note(m_w.holds());
        if (m_w.invariant) {
            const QString now = m_w.invariant();
            if (byUser(action) && now != m_invariant)
                note(QStringLiteral("balances moved without a posting: before %1, after %2")
                         .arg(m_invariant, now));
            m_invariant = now;
        }
        for (const auto& [t, rows] : after) {
            for (const auto& [id, row] : rows)
                m_known[t][id] = row;
        }
        return broken;
    }

    // A delete whose question the other program answered first, renaming, giving its name to another
    // record or deleting the one chosen: it deleted the record chosen, by its id, or said it changed or
    // is gone. (That it deleted no other record checkTable finds.)
    QString checkAsked(Action action, const Before& b, const std::map<QString, Rows>& after) const
    {
        if (!m_askedRows || (action != Remove && action != DoubleRemove) || m_w.views.isEmpty())
            return {};
        const QString& table = m_w.views[0].table;
        const qint64 chosen = b.highlighted;
        if (table.isEmpty() || !chosen || chosen != m_askedHeld)
            return {};
        const bool goneMeanwhile = !b.rows.at(table).count(chosen);
        const bool changedMeanwhile = !goneMeanwhile && m_known.at(table).count(chosen) &&
                                      m_known.at(table).at(chosen) != b.rows.at(table).at(chosen);
        const QStringList answered = saidSince(m_askedAt);
        if (goneMeanwhile && !saysGone(answered))
            return QStringLiteral("删除 of %1 %2, deleted while its question was up, said %3")
                .arg(table)
                .arg(chosen)
                .arg(describeAll(answered));
        if (changedMeanwhile && after.at(table).count(chosen) && answered.isEmpty())
            return QStringLiteral(
                       "删除 of %1 %2, changed while its question was up, deleted nothing and said "
                       "nothing")
                .arg(table)
                .arg(chosen);
        return {};
    }

    // A choice box keeps greyed only the gone entry it shows: at most one entry marked as gone, and that
    // one shown.
    QString checkGoneEntries() const
    {
        for (const QComboBox* box : m_alive->findChildren<QComboBox*>()) {
            QStringList marked;
            for (int i = 0; i < box->count(); ++i)
                if (box->itemText(i).endsWith(Ui::goneMark()))
                    marked << box->itemText(i);
            if (marked.size() > 1 || (marked.size() == 1 && box->currentText() != marked.first()))
                return QStringLiteral("the choice box %1 shows %2 and holds %3 marked as gone")
                    .arg(box->objectName(), describe(box->currentText()), describeAll(marked));
        }
        return {};
    }

    bool inListed(qint64 id) const
    {
        return m_w.listed().split(QLatin1Char(',')).contains(QString::number(id));
    }

    // The list shows what its window selects as stored; where the window does not hear of the other
    // program's writes, a row the other program deleted may still show.
    bool listedAsStored() const
    {
        const QString shows = idsListed(m_w.list), expected = m_w.listed();
        if (shows == expected)
            return true;
        const QString& table = m_w.views.isEmpty() ? QString() : m_w.views[0].table;
        if (m_w.follows.contains(table) || !m_gone.count(table))
            return false;
        QSet<QString> extra;
        for (const QString& id : shows.split(QLatin1Char(','), Qt::SkipEmptyParts))
            extra.insert(id);
        for (const QString& id : expected.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            if (!extra.remove(id))
                return false;
        }
        for (const QString& id : extra) {
            if (!m_gone.at(table).count(id.toLongLong()))
                return false;
        }
        return true;
    }

    // After a refill the user did not ask for: the highlight (or none), what the user chose, the scroll
    // and what the user typed are as they were; a highlighted record that left the list is let go.
    QString checkKept(const Before& b) const
    {
        for (int i = 0; i < m_w.chosen.size() && i < b.chosen.size(); ++i) {
            const QString now = m_w.chosen[i].read();
            const Chosen& c = m_w.chosen[i];
            if (now != b.chosen[i] && now != b.chosen[i] + Ui::goneMark() &&
                (!c.settled || now != c.settled(b.chosen[i])))
                return QStringLiteral("the refill changed %1 from %2 to %3")
                    .arg(m_w.chosen[i].name, describe(b.chosen[i]), describe(now));
        }
        if (m_w.list) {
            const qint64 now = highlighted();
            const bool stillListed = b.highlighted && ReportRows::rowOf(m_w.list, b.highlighted);
            if (now != b.highlighted && (now != 0 || stillListed))
                return QStringLiteral("the refill moved the highlight from %1 to %2")
                    .arg(b.highlighted)
                    .arg(now);
            if (b.highlighted && !stillListed && m_w.listed && inListed(b.highlighted))
                return QStringLiteral("the refill dropped the highlighted %1, which the list still shows")
                    .arg(b.highlighted);
        }
        if (QAbstractItemView* v = view(); v && v->isVisible()) {
            const QScrollBar* bar = v->verticalScrollBar();
            const int expected = qMin(b.scroll, bar->maximum());
            if (bar->value() != expected)
                return QStringLiteral("the refill scrolled the list from %1 to %2 (of %3)")
                    .arg(b.scroll)
                    .arg(bar->value())
                    .arg(bar->maximum());
        }
        for (int i = 0; i < m_w.views.size() && i < b.typed.size(); ++i) {
            if (b.held.value(i) != m_w.views[i].held())
                continue;
            for (auto it = b.typed[i].begin(); it != b.typed[i].end(); ++it) {
                const Box& box = m_w.views[i].boxes[it.key()];
                const QString now = box.read();
                if (now != it.value() && now != it.value() + Ui::goneMark() &&
                    !(box.samePick && box.samePick(it.value(), now)))
                    return QStringLiteral("the refill replaced %1 typed into %2 with %3")
                        .arg(describe(it.value()), m_w.views[i].boxes[it.key()].name, describe(now));
            }
        }
        return {};
    }

    // What another window or program did: rows changed keep their earlier versions, rows deleted are
    // known to be gone.
    void learn(const Before& b, const std::map<QString, Rows>& after)
    {
        for (const auto& [t, rows] : b.rows) {
            const Rows& now = after.at(t);
            for (const auto& [id, row] : rows) {
                const auto it = now.find(id);
                if (it == now.end())
                    m_gone[t].insert(id);
                else if (it->second != row)
                    m_stale[t][id] << row;
            }
        }
    }

    static QString describe(const QString& text)
    {
        return QLatin1Char('"') + QString(text).replace(QLatin1Char('\n'), QStringLiteral("\\n")) +
               QLatin1Char('"');
    }

    QString checkBoxes(int i, Action action)
    {
        const View& v = m_w.views[i];
        State& s = m_state[i];
        const qint64 held = v.held();
        if (held != s.held) {
            const State was = s;
            s = State();
            if (held == 0 && isOther(action)) {
                // A record deleted elsewhere under the user's typing may leave the list but not the
                // boxes: a form box keeps what was typed (it may also empty, which drops the typing).
                for (int j = 0; j < v.boxes.size(); ++j) {
                    if (!v.boxes[j].form)
                        continue;
                    if (was.typed.contains(j))
                        s.typed[j] = was.typed[j];
                    else if (was.typedBack.contains(j))
                        s.typed[j] = was.typedBack[j];
                }
            }
            if (action == Add || action == DoubleAdd) {
                s.typed = m_typedNow.value(i);
                // Left holding none, a form box may keep what the new record was given, typed or not.
                if (held == 0 && i == 0)
                    for (int j = 0; j < v.boxes.size(); ++j)
                        if (v.boxes[j].form && !s.typed.contains(j) && m_atClick.value(0).contains(j))
                            s.typed[j] = m_atClick[0][j];
            }
            s.held = held;
        } else {
            const Typed now = m_typedNow.value(i);
            for (auto it = now.begin(); it != now.end(); ++it)
                s.typed[it.key()] = it.value();
        }
        // A box the window filled again (a refused save showing what is stored) holds no typing any more.
        // A box typed back to what it showed holds no change.
        for (auto it = s.typed.begin(); it != s.typed.end(); ++it)
            s.typedBack.remove(it.key());
        for (auto it = s.typed.begin(); it != s.typed.end();) {
            if (s.shown.contains(it.key()) && s.shown[it.key()] == it.value()) {
                s.typedBack[it.key()] = it.value();
                it = s.typed.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = s.typed.begin(); it != s.typed.end(); ++it)
            s.refilled.remove(it.key());
        // A pick of an entry deleted elsewhere since shows marked as gone, picked still.
        const auto pickedGone = [](const QString& reads, const QString& typed) {
            return reads == typed + Ui::goneMark();
        };
        for (auto it = s.typed.begin(); it != s.typed.end();) {
            const QString reads = v.boxes[it.key()].read();
            if (reads != it.value() && !pickedGone(reads, it.value())) {
                s.refilled.insert(it.key());
                it = s.typed.erase(it);
            } else {
                ++it;
            }
        }
        s.movedUnder.removeIf([&s](int j) { return !s.typed.contains(j) && !s.typedBack.contains(j); });
        noteShown(i);
        if (held == 0) {
            for (int j = 0; j < v.boxes.size(); ++j) {
                const Box& box = v.boxes[j];
                const QString shows = box.read();
                if (box.keeps || box.idle(shows) || (box.form && s.typed.contains(j) && s.typed[j] == shows))
                    continue;
                return QStringLiteral("no record is held, yet %1 shows %2").arg(box.name, describe(shows));
            }
            return {};
        }
        Row row;
        bool goneElsewhere = false;
        if (!v.table.isEmpty()) {
            row = storedRow(v.table, held);
            if (row.isEmpty()) {
                if (!m_gone[v.table].count(held))
                    return QStringLiteral("the window holds %1 %2, which is not stored")
                        .arg(v.table)
                        .arg(held);
                row = m_known[v.table][held];
                goneElsewhere = true;
            }
        }
        for (int j = 0; j < v.boxes.size(); ++j) {
            const Box& box = v.boxes[j];
            const QString shows = box.read();
            QStringList fits;
            QList<Row> versions{row};
            versions << m_stale[v.table][held];
            for (const Row& version : versions) {
                fits << box.expected(held, version);
                if (box.alsoFits)
                    fits << box.alsoFits(version);
            }
            if (s.typed.contains(j) && (shows == s.typed[j] || pickedGone(shows, s.typed[j])))
                continue;
            if (s.typedBack.contains(j))
                fits << s.typedBack[j];
            if (box.loose)
                fits << QString();
            if (!fits.contains(shows))
                return QStringLiteral("%1 shows %2, but the held %3 %4 holds %5%6")
                    .arg(box.name, describe(shows), v.table)
                    .arg(held)
                    .arg(describe(fits.first()),
                         goneElsewhere ? QStringLiteral(" (deleted elsewhere)") : QString());
        }
        return {};
    }

    // What a step wrote to the tables the window writes, against what the step is and what the user
    // typed (`typed`): the oracle of every save.
    QString checkWrites(Action action, const Before& b, const std::map<QString, Rows>& after,
                        const Typed& typed, bool closed)
    {
        const QStringList said = saidSince(b.messages);
        bool wrote = false;
        for (const QString& t : m_w.writes)
            wrote = wrote || b.rows.at(t) != after.at(t);
        if (const QString broken = checkSuccessSaid(action, b, typed, said, wrote); !broken.isEmpty())
            return broken;
        if ((action == Add || action == DoubleAdd) && !m_w.views.isEmpty()) {
            QList<int> saved;
            for (int j = 0; j < m_w.views[0].boxes.size(); ++j)
                saved << j;
            if (const QString refusal = boxRefusal(saved, b); !refusal.isEmpty())
                return checkBoxRefusal(QStringLiteral("添加"), refusal, b, after, said);
        }
        // Steps that write the held record from its boxes (or file it, or save it on closing).
        const bool writesHeld = modifies(action) || (action == Move && !m_wholeList) || action == Close;
        const bool saving = action == Add || action == DoubleAdd || action == Remove ||
                            action == DoubleRemove || action == Move || writesHeld;
        // Back on the home window after midnight, the program offers the past days' open tasks for today.
        const bool offered = action == ModuleSwitch &&
                             said.contains(QStringLiteral("您以前有未完成日程表任务，是否放置到今天？"));
        if (!saving && wrote && !offered)
            return QStringLiteral("a step that saves nothing wrote to %1")
                .arg(m_w.writes.join(QLatin1Char('/')));
        for (const QString& t : m_w.writes) {
            if (const QString broken = checkTable(t, action, b, after, writesHeld); !broken.isEmpty())
                return broken;
        }
        const View* v = m_w.views.isEmpty() ? nullptr : &m_w.views[0];
        const bool ownerGone = v && v->owner && !b.rows.at(v->ownerTable).count(v->owner());
        if ((action == Add || action == DoubleAdd) && ownerGone) {
            if (wrote)
                return QStringLiteral("添加 wrote for %1 %2, which is gone")
                    .arg(v->ownerTable)
                    .arg(v->owner());
            if (!saysGone(said))
                return QStringLiteral("添加 for %1 %2, which is gone, said %3")
                    .arg(v->ownerTable)
                    .arg(v->owner())
                    .arg(describeAll(said));
        }
        if (action == Close) {
            bool asked = false;
            if (const QString broken = checkClose(b, said, wrote, asked); !broken.isEmpty() || !asked)
                return broken;
            // Answered 是: a save of what was typed, as 修改 is.
        }
        if (!writesHeld || !v)
            return {};
        return checkSave(action, b, after, typed, closed, said, wrote, ownerGone);
    }

    // The messages shown since the step began.
    QStringList saidSince(int messages) const
    {
        QStringList said;
        const auto& shown = m_h.fixture.messages().shown;
        for (int i = messages; i < shown.size(); ++i)
            said << shown[i].text;
        return said;
    }

    // Never "成功" for nothing written.
    QString checkSuccessSaid(Action action, const Before& b, const Typed& typed, const QStringList& said,
                             bool wrote) const
    {
        // A save of a stored record (by its button, or on closing) whose boxes all read as they showed
        // it (typed back after a refusal, say) has nothing to write and may say it saved: the record is
        // as the boxes show. One typed to what another writer stored since is refused (checkSave).
        const QString table = m_w.views.isEmpty() ? QString() : m_w.views[0].table;
        const qint64 heldBefore = b.held.value(0);
        const bool heldStored = !table.isEmpty() && heldBefore && b.rows.at(table).count(heldBefore);
        // A box judged by what it names, typed to name what is stored (another spelling of it), changes
        // nothing either.
        Typed changes = typed;
        if (heldStored)
            changes.removeIf([&](const auto& it) {
                const Box& box = m_w.views[0].boxes[it.key()];
                return box.stores && box.stores(it.value(), b.rows.at(table).at(heldBefore), b.rows);
            });
        if (!wrote && !((modifies(action) || action == Close) && heldStored && changes.isEmpty())) {
            for (const QString& text : said) {
                if (text.contains(QStringLiteral("成功")))
                    return QStringLiteral("nothing was written, yet the window says %1").arg(describe(text));
            }
        }
        return {};
    }

    // The rows of `t` one step added, deleted and changed: one record at most, the one the step is on,
    // as the boxes showed it, naming records that exist.
    QString checkTable(const QString& t, Action action, const Before& b, const std::map<QString, Rows>& after,
                       bool writesHeld) const
    {
        const QString table = m_w.views.isEmpty() ? QString() : m_w.views[0].table;
        const qint64 heldBefore = b.held.value(0);
        const Rows& was = b.rows.at(t);
        const Rows& now = after.at(t);
        QList<qint64> gone, added, changed;
        for (const auto& [id, row] : was) {
            const auto it = now.find(id);
            if (it == now.end())
                gone << id;
            else if (it->second != row)
                changed << id;
        }
        for (const auto& [id, row] : now)
            if (!was.count(id))
                added << id;
        if (gone.size() > 1 || added.size() > 1)
            return QStringLiteral("%1 records deleted, %2 added by one action")
                .arg(gone.size())
                .arg(added.size());
        if (t == table && (action == Remove || action == DoubleRemove)) {
            for (qint64 id : gone) {
                if (id != b.highlighted)
                    return QStringLiteral("删除 with %1 highlighted deleted %2 %3")
                        .arg(b.highlighted)
                        .arg(t)
                        .arg(id);
            }
        }
        if (t == table && writesHeld) {
            for (qint64 id : changed) {
                Row other = now.at(id), was_ = was.at(id);
                for (const QString& c : m_w.renumbered) {
                    other.remove(c);
                    was_.remove(c);
                }
                if (id != heldBefore && other != was_)
                    return QStringLiteral("修改 changed record %1, the held one was %2")
                        .arg(id)
                        .arg(heldBefore);
            }
        }
        if (t == table && (action == Add || action == DoubleAdd) && m_w.addsAsShown && added.size() == 1) {
            if (const QString broken = checkAddedAsShown(added.first(), now.at(added.first()), b.rows);
                !broken.isEmpty())
                return broken;
        }
        if (t == table && (action == Add || action == DoubleAdd) && m_w.addHoldsNew && !added.isEmpty() &&
            m_w.views[0].held() != added.first())
            return QStringLiteral("added %1, but the window holds %2")
                .arg(added.first())
                .arg(m_w.views[0].held());
        QList<qint64> written = added;
        written << changed;
        return checkNamesExist(t, was, now, written, after);
    }

    // 新增 stored what each box of the list's record showed at the click.
    QString checkAddedAsShown(qint64 id, const Row& row, const std::map<QString, Rows>& before) const
    {
        const View& shownView = m_w.views[0];
        for (int j = 0; j < shownView.boxes.size(); ++j) {
            const Box& box = shownView.boxes[j];
            const QString atClick = m_atClick.value(0).value(j);
            if (!box.column.isEmpty() && !storedAs(box, id, atClick, row, before))
                return QStringLiteral("新增 stored %1 = %2, but %3 showed %4")
                    .arg(box.column, describe(box.show(row.value(box.column))), box.name, describe(atClick));
        }
        return {};
    }

    // Every row written names records that exist (a record keeps a name it already had).
    QString checkNamesExist(const QString& t, const Rows& was, const Rows& now, const QList<qint64>& written,
                            const std::map<QString, Rows>& after) const
    {
        for (const Ref& r : m_w.refs) {
            if (r.table != t)
                continue;
            for (qint64 id : written) {
                const QVariant value = now.at(id).value(r.column);
                if (value.toString().isEmpty() || value.toString() == QLatin1String("0"))
                    continue;
                if (was.count(id) && was.at(id).value(r.column) == value)
                    continue;
                bool exists = false;
                for (const auto& [key, target] : after.at(r.target))
                    exists = exists || target.value(r.key).toString().compare(value.toString(),
                                                                              Qt::CaseInsensitive) == 0;
                if (!exists)
                    return QStringLiteral("%1 %2 was written with %3 = %4, which names no %5")
                        .arg(t)
                        .arg(id)
                        .arg(r.column, describe(value.toString()), r.target);
            }
        }
        return {};
    }

    // The close box asks only when something typed is unsaved, and writes nothing without asking;
    // `asked` tells whether it asked.
    QString checkClose(const Before& b, const QStringList& said, bool wrote, bool& asked) const
    {
        const auto& shownNow = m_h.fixture.messages().shown;
        for (int i = b.messages; i < shownNow.size(); ++i)
            asked = asked || shownNow[i].kind == RecordingMessageBox::Shown::YesNo;
        if (asked && !b.unsaved)
            return QStringLiteral("closing with nothing unsaved asked %1").arg(describeAll(said));
        if (!asked && wrote)
            return QStringLiteral("closing wrote to %1 without asking")
                .arg(m_w.writes.join(QLatin1Char('/')));
        return {};
    }

    // A save of the held record from its boxes: nothing for a record or parent gone, a field typed over a
    // change made elsewhere refused, and otherwise what was typed written and nothing else.
    QString checkSave(Action action, const Before& b, const std::map<QString, Rows>& after,
                      const Typed& typedNow, bool closed, const QStringList& said, bool wrote, bool ownerGone)
    {
        const View* v = &m_w.views[0];
        const QString table = v->table;
        // A box typed back to what it showed, in a window that does not follow its table, reads as never
        // touched: the window cannot know the stored value moved under it. The save leaves the field,
        // and the box shows what is stored after it.
        Typed typed = typedNow;
        if (!m_w.follows.contains(table))
            typed.removeIf([&b](const auto& it) { return b.shown.value(it.key()) == it.value(); });
        const qint64 heldBefore = b.held.value(0);
        const QString step = action == Move ? QStringLiteral("the move") : QStringLiteral("修改");
        if (heldBefore == 0) {
            if (wrote)
                return QStringLiteral("%1 with no record held wrote to %2")
                    .arg(step, m_w.writes.join(QLatin1Char('/')));
            return {};
        }
        const bool gone = !table.isEmpty() && !b.rows.at(table).count(heldBefore);
        // A box typed to just what another writer stored since counts as moved too: the window cannot
        // tell that from a value that moved on since, unnoticed. (What a move refuses, it judges itself.)
        QList<int> moved;
        if (!gone && !table.isEmpty())
            moved = movedElsewhere(*v, b, typed) +
                    (action == Move ? QList<int>() : movedElsewhere(*v, b, typed, true));
        const QString parent = gone ? QString() : parentGone(*v, b, typed);
        if (gone || ownerGone || !parent.isEmpty()) {
            const QString what = gone        ? QStringLiteral("%1 %2").arg(table).arg(heldBefore)
                                 : ownerGone ? QStringLiteral("%1 %2").arg(v->ownerTable).arg(v->owner())
                                             : parent;
            if (wrote)
                return QStringLiteral("%1 wrote although %2 is gone").arg(step, what);
            // With its parent gone, a field typed over a change made elsewhere may be refused first; a box
            // whose typing the window refuses (a name it does not take) may be refused first either way.
            const bool refusedFirst = (!gone && !ownerGone && !moved.isEmpty() && saysRefused(said)) ||
                                      saysBoxRefusal(boxRefusal(typed.keys(), b), said);
            if (!saysGone(said) && !refusedFirst)
                return QStringLiteral("%1 for %2, which is gone, said %3").arg(step, what, describeAll(said));
            if (saysGone(said))
                return checkTypedKept(typed.keys(), closed, said, QStringLiteral("the gone message"));
            return {};
        }
        if (table.isEmpty())
            return {};
        const Row& was = b.rows.at(table).at(heldBefore);
        const bool rowWritten = m_w.writes.contains(table) && after.at(table).count(heldBefore) &&
                                after.at(table).at(heldBefore) != was;
        // A box typed back after its field moved under the typing may be refused even when the field
        // moved back unnoticed since: the window cannot tell that from a move it missed.
        bool typedBackOverMove = false;
        if (!m_state.isEmpty())
            for (int j : m_state[0].movedUnder)
                typedBackOverMove = typedBackOverMove || m_state[0].typedBack.contains(j);
        // A pick of an entry gone, or a name the window refuses: nothing written, and said (or refused
        // first for another reason).
        if (const QString refusal = boxRefusal(typed.keys(), b); !refusal.isEmpty()) {
            if (!wrote && !moved.isEmpty() && saysRefused(said))
                return checkRefusal(step, b, after, typed, moved, closed, said, rowWritten);
            if (!wrote && ((typedBackOverMove && saysRefused(said)) || saysRoleRefusal(typed, said)))
                return {};
            return checkBoxRefusal(step, refusal, b, after, said);
        }
        if (!moved.isEmpty())
            return checkRefusal(step, b, after, typed, moved, closed, said, rowWritten);
        if (const QString refusal = roleRefusal(typed); !refusal.isEmpty()) {
            if (rowWritten)
                return QStringLiteral("%1 wrote although %2 is no longer of the role chosen")
                    .arg(step, refusal);
            if (saysRoleRefusal(typed, said))
                return {};
            return QStringLiteral("%1 with %2, no longer of the role chosen, said %3")
                .arg(step, refusal, describeAll(said));
        }
        if (action != Move && saysRefused(said) && !typedBackOverMove)
            return QStringLiteral("%1 was refused, yet nothing typed (%2) was changed elsewhere since shown")
                .arg(step, typedList(typed));
        if (rowWritten)
            return checkFieldsWritten(step, *v, heldBefore, was, after.at(table).at(heldBefore), typed,
                                      b.rows);
        if (!wrote && said.isEmpty() && !typedAsStored(*v, heldBefore, was, typed, b.rows))
            return QStringLiteral("%1 wrote nothing and said nothing").arg(step);
        return {};
    }

    // The boxes typed here whose field was also changed elsewhere since the box showed it, to another
    // value than the box reads, or with `toTyped` to just that value.
    QList<int> movedElsewhere(const View& v, const Before& b, const Typed& typed, bool toTyped = false) const
    {
        QList<int> moved;
        const qint64 heldBefore = b.held.value(0);
        const Row& stored = b.rows.at(v.table).at(heldBefore);
        for (auto it = typed.begin(); it != typed.end(); ++it) {
            const Box& box = v.boxes[it.key()];
            const QStringList fits = box.fits(heldBefore, stored);
            if (!box.column.isEmpty() && b.shown.contains(it.key()) && !fits.contains(b.shown[it.key()]) &&
                fits.contains(it.value()) == toTyped)
                moved << it.key();
        }
        return moved;
    }

    // A field typed here that was also changed elsewhere since its box showed it: refused, nothing
    // written, and the box shows what is stored.
    QString checkRefusal(const QString& step, const Before& b, const std::map<QString, Rows>& after,
                         const Typed& typed, const QList<int>& moved, bool closed, const QStringList& said,
                         bool rowWritten)
    {
        const View* v = &m_w.views[0];
        const QString& table = v->table;
        const qint64 heldBefore = b.held.value(0);
        const Row& was = b.rows.at(table).at(heldBefore);
        const Box& box = v->boxes[moved.first()];
        const QString seen =
            QStringLiteral("%1 (shown %2, stored %3 since)")
                .arg(box.name, describe(b.shown[moved.first()]), describe(box.expected(heldBefore, was)));
        if (rowWritten)
            return QStringLiteral("%1 wrote although %2 was changed elsewhere").arg(step, seen);
        // Refused first for the goal no longer of the role chosen: either refusal may come first. The field
        // changed elsewhere is not counted as refused, so while its box still reads what was typed, the
        // next save must refuse it.
        if (!saysRefused(said) && saysRoleRefusal(typed, said))
            return {};
        // Refused, or refused for a parent gone meanwhile (an account no longer there).
        const bool parentGone = saysGone(said) && !saysRefused(said);
        if (!saysRefused(said) && !parentGone)
            return QStringLiteral("%1 of %2, changed elsewhere, said %3, not the refusal")
                .arg(step, seen, describeAll(said));
        if (parentGone)
            return {};
        m_refused = moved;
        if (closed || after.at(table).count(heldBefore) == 0)
            return {};
        for (int j : moved) {
            const Box& refused = v->boxes[j];
            if (!refused.fits(heldBefore, after.at(table).at(heldBefore)).contains(refused.read()))
                return QStringLiteral("after the refusal %1 shows %2, not the stored %3")
                    .arg(refused.name, describe(refused.read()),
                         describe(refused.expected(heldBefore, after.at(table).at(heldBefore))));
        }
        return checkTypedKept(moved, closed, said, QStringLiteral("the refusal"));
    }

    // A long text typed into one of `boxes` that a refused save (`refusal`) replaced or left behind is
    // on the clipboard, and a second message says so; a box still showing it, or a window that closed
    // (taking the box with it), counts as not showing it.
    QString checkTypedKept(const QList<int>& boxes, bool closed, const QStringList& said,
                           const QString& refusal) const
    {
        const View* v = &m_w.views[0];
        for (int j : boxes) {
            const QString typedText = m_atClick.value(0).value(j);
            if (!v->boxes[j].longText || typedText.isEmpty() || (!closed && v->boxes[j].read() == typedText))
                continue;
            if (!said.contains(Ui::typedTextKeptText()) ||
                !QGuiApplication::clipboard()->text().contains(typedText))
                return QStringLiteral("%1 replaced %2 typed into %3, said %4, and the clipboard holds %5")
                    .arg(refusal, describe(typedText), v->boxes[j].name, describeAll(said),
                         describe(QGuiApplication::clipboard()->text()));
        }
        return {};
    }

    // What the refusal of a save of `typed` must name (a goal no longer of the role chosen); empty when the
    // window may save it.
    QString roleRefusal(const Typed& typed) const
    {
        return m_w.mustRefuse ? m_w.mustRefuse(typed, m_atClick.value(0)) : QString();
    }

    bool saysRoleRefusal(const Typed& typed, const QStringList& said) const
    {
        const QString refusal = roleRefusal(typed);
        if (refusal.isEmpty())
            return false;
        for (const QString& text : said) {
            if (text.contains(refusal))
                return true;
        }
        return false;
    }

    // A save that wrote the held row: each box typed stored as it read at the click, every field left
    // alone as it was.
    QString checkFieldsWritten(const QString& step, const View& v, qint64 held, const Row& was,
                               const Row& now, const Typed& typed,
                               const std::map<QString, Rows>& before) const
    {
        QSet<QString> typedColumns;
        for (auto it = typed.begin(); it != typed.end(); ++it)
            for (const QString& c : v.boxes[it.key()].columns())
                typedColumns.insert(c);
        for (int j = 0; j < v.boxes.size(); ++j) {
            const Box& box = v.boxes[j];
            if (box.column.isEmpty())
                continue;
            if (typed.contains(j)) {
                if (!storedAs(box, held, m_atClick[0].value(j), now, before))
                    return QStringLiteral("%1 stored %2 = %3, but %4 said %5")
                        .arg(step, box.column, describe(box.show(now.value(box.column))), box.name,
                             describe(m_atClick[0].value(j)));
                continue;
            }
            for (const QString& c : box.columns()) {
                if (!typedColumns.contains(c) && now.value(c) != was.value(c))
                    return QStringLiteral("%1 wrote %2 = %3 over %4, which the user left alone")
                        .arg(step, c, describe(plain(now.value(c))), describe(plain(was.value(c))));
            }
            // A part of a column typed in through another box (a tree note's outline beside its note).
            if (box.expect && box.expected(held, now) != box.expected(held, was))
                return QStringLiteral("%1 wrote %2 = %3 over %4, which the user left alone")
                    .arg(step, box.name, describe(box.expected(held, now)),
                         describe(box.expected(held, was)));
        }
        return {};
    }

    // Every box typed reads as the stored row shows it: a save has nothing to write, and may say nothing.
    static bool typedAsStored(const View& v, qint64 held, const Row& row, const Typed& typed,
                              const std::map<QString, Rows>& before)
    {
        for (auto it = typed.begin(); it != typed.end(); ++it) {
            const Box& box = v.boxes[it.key()];
            if (!box.column.isEmpty() && !storedAs(box, held, it.value(), row, before))
                return false;
        }
        return true;
    }

    // `row` stores what `box` read (`shows`): as it shows the row, or, for a box judged by what it names,
    // what it picked or named as the rows stood at the save (`before`).
    static bool storedAs(const Box& box, qint64 held, const QString& shows, const Row& row,
                         const std::map<QString, Rows>& before)
    {
        return box.stores ? box.stores(shows, row, before) : box.fits(held, row).contains(shows);
    }

    // What a save of `boxes` of the list's record, as they read at the click, must say instead of writing
    // (a pattern); empty when it may save.
    QString boxRefusal(const QList<int>& boxes, const Before& b) const
    {
        for (int j : boxes) {
            const Box& box = m_w.views[0].boxes[j];
            if (!box.refuses)
                continue;
            if (const QString refusal = box.refuses(m_atClick.value(0).value(j), b.rows); !refusal.isEmpty())
                return refusal;
        }
        return {};
    }

    static bool saysBoxRefusal(const QString& refusal, const QStringList& said)
    {
        return !refusal.isEmpty() &&
               QRegularExpression(refusal).match(said.join(QLatin1Char('\n'))).hasMatch();
    }

    // A save that a box's `refusal` stops: nothing written anywhere, and the refusal said, or a prompt for
    // a box left empty (the window checks what is missing first).
    QString checkBoxRefusal(const QString& step, const QString& refusal, const Before& b,
                            const std::map<QString, Rows>& after, const QStringList& said) const
    {
        QStringList boxes;
        const QList<Box>& all = m_w.views[0].boxes;
        for (int j = 0; j < all.size(); ++j)
            if (all[j].refuses)
                boxes << all[j].name + QLatin1Char('=') + m_atClick.value(0).value(j);
        for (const auto& [t, rows] : b.rows) {
            if (after.count(t) && after.at(t) != rows)
                return QStringLiteral("%1 with %2 wrote to %3, yet must be refused (/%4/)")
                    .arg(step, boxes.join(QLatin1Char(' ')), t, refusal);
        }
        static const QRegularExpression missing(QStringLiteral("^请输入"));
        if (!saysBoxRefusal(refusal, said) && said.filter(missing).isEmpty())
            return QStringLiteral("%1 with %2 said %3, not the refusal /%4/")
                .arg(step, boxes.join(QLatin1Char(' ')), describeAll(said), refusal);
        return {};
    }

    // After a save refused as gone: a box whose pick names an entry deleted elsewhere, reading the held
    // record's stored choice now, was shown that choice again by the window (which may also keep the
    // pick, marked gone); it holds no typing any more, even where the stored choice reads as the pick.
    void forgetGonePicks(const std::map<QString, Rows>& after)
    {
        State& s = m_state[0];
        const View& v = m_w.views[0];
        if (v.table.isEmpty() || !s.held || !after.at(v.table).count(s.held))
            return;
        const Row& row = after.at(v.table).at(s.held);
        for (const Ref& r : m_w.refs) {
            for (int j = 0; j < v.boxes.size(); ++j) {
                const Box& box = v.boxes[j];
                if (r.table != v.table || box.column != r.column || !s.typed.contains(j) ||
                    box.read() != box.expected(s.held, row))
                    continue;
                bool exists = false;
                for (const auto& [id, target] : after.at(r.target))
                    exists = exists || target.value(r.key).toString() == s.typed[j];
                if (exists)
                    continue;
                s.typed.remove(j);
                s.movedUnder.remove(j);
                s.refilled.insert(j);
            }
        }
    }

    // The parent the held record names that is gone, its box left alone ("juese 5"); empty for none.
    QString parentGone(const View& v, const Before& b, const Typed& typed) const
    {
        const Row& row = b.rows.at(v.table).at(b.held.value(0));
        for (const Ref& r : v.parents) {
            bool left = true;
            for (auto it = typed.begin(); it != typed.end(); ++it)
                left = left && v.boxes[it.key()].column != r.column;
            const QString value = plain(row.value(r.column));
            if (!left || value.isEmpty() || value == QLatin1String("0"))
                continue;
            bool exists = false;
            for (const auto& [id, target] : b.rows.at(r.target))
                exists = exists || target.value(r.key).toString() == value;
            if (!exists)
                return QStringLiteral("%1 %2").arg(r.target, value);
        }
        return {};
    }

    static QString describeAll(const QStringList& said)
    {
        if (said.isEmpty())
            return QStringLiteral("nothing");
        QStringList out;
        for (const QString& text : said)
            out << describe(text);
        return out.join(QStringLiteral(", "));
    }

    QString typedList(const Typed& typed) const
    {
        QStringList names;
        for (auto it = typed.begin(); it != typed.end(); ++it)
            names << m_w.views[0].boxes[it.key()].name + QStringLiteral("=") + it.value();
        return names.join(QLatin1Char(' '));
    }

public:
    ~Walker()
    {
        g_known = nullptr;
        g_walking = nullptr;
    }

private:
    const Entry& m_entry;
    QRandomGenerator m_random;
    quint32 m_seed;
    quint32 m_base; // what QUORVEL_WALK_SEED gives this row's seed
    ShellHarness& m_h;
    OtherProgram m_other;
    MDIfrm* m_frame = nullptr;
    Ids m_ids;
    Walked m_w;
    QPointer<QWidget> m_alive; // the walked window while it exists
    QList<State> m_state;
    QList<Typed> m_typedNow; // typed this step, by view
    QList<Typed> m_atClick;  // every box of the list's record as the button was clicked
    std::set<QString> m_tables;
    std::map<QString, Rows> m_known;                         // every row seen, as last seen
    std::map<QString, std::map<qint64, QList<Row>>> m_stale; // earlier versions of rows changed elsewhere
    std::map<QString, std::set<qint64>> m_gone;              // rows deleted elsewhere
    QString m_invariant;
    QStringList m_steps;
    int m_typed = 0;
    int m_stepMessages = 0;       // the messages shown before the current step
    QList<int> m_refused;         // boxes of the list's record whose save the step refused
    bool m_announced = false;     // the program noticed the other program's step
    bool m_elsewhereTold = false; // the last step of another window told the program of a change
    bool m_chooseFills = false;   // the last choice of a filter or search filled the list
    bool m_shownAnew = false;     // the last step of another window went through another tab of this one
    bool m_wholeList = false;     // the last move was of every listed record
    MovedBackScript m_movedBack;
    // The rows as the other program left them while the step's question waited (none: it did not act).
    std::optional<std::map<QString, Rows>> m_askedRows;
    QString m_askedDid;     // what it did
    int m_askedAt = -1;     // the messages shown before the answer
    qint64 m_askedHeld = 0; // the record held as it acted (0: none stored)
    const bool m_trace = qEnvironmentVariableIsSet("QUORVEL_WALK_TRACE");
};

} // namespace

void writesMeanwhile(const std::function<void()>& write)
{
    if (g_walking)
        g_walking->meanwhile(write);
    else
        write();
}

QString walk(const Entry& entry, quint32 seed, quint32 base, ShellHarness& h)
{
    return Walker(entry, seed, base, h).run();
}

} // namespace Walk
