#pragma once
// What an edit area showed of one stored record, field by field: the record as stored when each box
// was filled, and what the box read right after. A save writes only the fields whose box the user
// changed since (platform/RecordEdits), so a field left alone never goes back over what another
// window or the other program wrote; a box refilled from the stored record counts as shown again.
// A typed box kept through a refill that moved its stored value remembers that move, so a save
// refuses the field until the box shows the stored value or reads it, whatever the box reads then.
// Every window that edits a stored record keeps one of these.

#include "platform/RecordEdits.h"
#include "platform/Seams.h"

#include <QList>
#include <QString>
#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>

class QWidget;

namespace Ui {

// What a box holds, as text to compare: line, text and plain-text edits, combo boxes (Ui::choiceText,
// or the entry's id where entries carry record ids),
// date, time and date-time edits, spin boxes, check and radio buttons, and trees (every row's texts
// with its depth, so an outline's labels and shape). Empty for anything else.
QString boxText(const QWidget* box);

// A save refused because a field typed in was changed elsewhere since it was shown; `what` names
// the record ("目标", "条目").
QString changedSinceShownText(const QString& what);
// "该%1已经不存在！"
QString goneText(const QString& what);

// Whether `box` is a text box of several lines the user types in (a log, a note, a plan).
bool longTextBox(const QWidget* box);
// Long texts the user typed that a refused save replaced or left unsaved: put on the clipboard, so
// none is lost, and said so in a message of its own after the refusal (whose words stay as they are).
// Nothing for none.
void keepTypedTexts(const QStringList& texts, QWidget* parent);
// "您输入的内容已放到剪贴板上，可以粘贴回来。"
QString typedTextKeptText();

// Which boxes show a stored record afresh: every one (a record is shown); those the user has not
// changed since they were shown (a change made elsewhere, announced: a typed box whose stored value
// moved stays as typed, the move noted); those whose stored value moved since they were shown, typed
// over or not (a save refused); or, after a save, the untouched ones, the typed ones now counting as
// shown.
enum class Follow { All, Untouched, Moved, Saved };

// What a save of a shown record writes, and whether it was withheld: a box typed back over a move
// (see ShownRecord::edits). A withheld save writes only what a store finds unchanged, and is
// refused whatever the store answers, along with whatever the window writes beside the record's
// fields (a balance typed).
template <typename R> struct Edits
{
    R record;
    bool withheld = false;
    // What a save answered `result` by its store comes to.
    RecordEdits::Result verdict(RecordEdits::Result result) const
    {
        return withheld && result == RecordEdits::Result::Done ? RecordEdits::Result::ChangedSinceShown
                                                               : result;
    }
};

template <typename R> class ShownRecord
{
public:
    // A field of R kept in `member` and shown in `boxes` by `show`.
    template <typename V>
    void add(std::initializer_list<QWidget*> boxes, V R::*member, std::function<void(const R&)> show)
    {
        add(
            boxes, [member](const R& a, const R& b) { return a.*member == b.*member; },
            [member](R& to, const R& from) { to.*member = from.*member; }, std::move(show));
    }
    // A field of R spread over several members (a kind and two days): `same` compares it in two
    // records, `copy` takes it from one into another.
    void add(std::initializer_list<QWidget*> boxes, std::function<bool(const R&, const R&)> same,
             std::function<void(R&, const R&)> copy, std::function<void(const R&)> show)
    {
        m_fields << Field{QList<QWidget*>(boxes), std::move(same), std::move(copy), std::move(show),
                          QString()};
        m_fields.last().atShow = read(m_fields.last());
    }

    // Shows `stored` in the boxes `which` names (see Follow).
    void show(const R& stored, Follow which)
    {
        if (which == Follow::All)
            m_shown = stored; // its id and what no box shows too
        for (Field& f : m_fields) {
            const bool touched = which != Follow::All && typedIn(f);
            const bool moved = which == Follow::All || !f.same(stored, m_shown);
            if (which == Follow::Saved && touched) {
                // Just written: what the box holds is the stored value now.
                f.copy(m_shown, stored);
                f.atShow = read(f);
                f.movedUnder = false;
            } else if (!moved) {
                f.movedUnder = false; // stored as shown again: nothing moved under the typing
            } else if (touched && which != Follow::Moved) {
                f.movedUnder = true;
            } else {
                showField(f, stored);
            }
        }
    }
    // The field shown in `box` shows `stored` afresh, typed over or not (a save the store refused for
    // that field's sake).
    void showAgain(const QWidget* box, const R& stored)
    {
        for (Field& f : m_fields) {
            if (f.boxes.contains(const_cast<QWidget*>(box)))
                showField(f, stored);
        }
    }
    // Every box as it reads now counts as shown with `stored` (boxes emptied for no record, or filled
    // by the window itself).
    void reset(const R& stored = R())
    {
        m_shown = stored;
        for (Field& f : m_fields) {
            f.atShow = read(f);
            f.movedUnder = false;
        }
    }

    // The record as stored when its boxes were shown.
    const R& shown() const { return m_shown; }
    // What a save writes: the record as shown, with each field whose box the user changed since
    // taken from `typed`. A field whose stored value moved under the typing counts as changed, so
    // the store, finding it changed elsewhere since shown, refuses the save; even typed to the value
    // it moved to, as the stored value may have moved on unnoticed. Typed back to what it showed,
    // the store could not tell it from a box left alone (the stored value may have moved back
    // unnoticed): the save is then withheld, the record as shown handed back, and answer() refuses
    // it whatever the store says.
    [[nodiscard]] Edits<R> edits(const R& typed) const
    {
        Edits<R> out{m_shown, false};
        for (const Field& f : m_fields) {
            if (typedIn(f)) {
                out.withheld = out.withheld || (f.movedUnder && f.same(typed, m_shown));
                f.copy(out.record, typed);
            }
        }
        if (out.withheld)
            out.record = m_shown;
        return out;
    }
    // True when `box` (or any box) holds the user's typing: it reads otherwise than right after it
    // was shown, or its stored value moved under what was typed.
    bool changed(const QWidget* box) const
    {
        for (const Field& f : m_fields) {
            if (f.boxes.contains(const_cast<QWidget*>(box)))
                return typedIn(f);
        }
        return false;
    }
    bool changed() const
    {
        for (const Field& f : m_fields) {
            if (typedIn(f))
                return true;
        }
        return false;
    }

    // The boxes after the save of `sent` (from edits()) of `what` ("任务", "条目") answered `result`,
    // `stored` read right after it: Done shows the record as saved and is true, unless the save was
    // withheld; ChangedSinceShown (or withheld) shows the stored values and says so; Gone (or no
    // stored record) says "该…已经不存在！". `parent` owns the message. A long text typed that the
    // refusal replaces or leaves unsaved goes to the clipboard (keepTypedTexts).
    bool answer(const Edits<R>& sent, RecordEdits::Result result, const std::optional<R>& stored,
                const QString& what, QWidget* parent)
    {
        result = sent.verdict(result);
        if (result == RecordEdits::Result::Done && stored) {
            show(*stored, Follow::Saved);
            return true;
        }
        if (result == RecordEdits::Result::ChangedSinceShown && stored) {
            const QStringList typed = typedLongTexts(stored);
            show(*stored, Follow::Moved);
            msgInfo(changedSinceShownText(what), parent);
            keepTypedTexts(typed, parent);
            return false;
        }
        sayGone(goneText(what), parent);
        return false;
    }

    // The record (or what owns it) is gone: says `message`, then puts every long text typed into it
    // on the clipboard, as it has nowhere else to go. Call it before the list lets the row go, which
    // empties the boxes.
    void sayGone(const QString& message, QWidget* parent) const
    {
        const QStringList typed = typedLongTexts(std::nullopt);
        msgInfo(message, parent);
        keepTypedTexts(typed, parent);
    }

    // The long texts the user typed into fields whose stored value moved from `stored`'s (every
    // field typed in, with none).
    QStringList typedLongTexts(const std::optional<R>& stored) const
    {
        QStringList texts;
        for (const Field& f : m_fields) {
            if (!typedIn(f) || (stored && f.same(*stored, m_shown)))
                continue;
            for (const QWidget* box : f.boxes) {
                if (longTextBox(box) && !boxText(box).isEmpty())
                    texts << boxText(box);
            }
        }
        return texts;
    }

private:
    struct Field
    {
        QList<QWidget*> boxes;
        std::function<bool(const R&, const R&)> same;
        std::function<void(R&, const R&)> copy;
        std::function<void(const R&)> show;
        QString atShow;
        bool movedUnder = false; // the stored value moved while the box was typed in
    };
    static bool typedIn(const Field& f) { return f.movedUnder || read(f) != f.atShow; }
    void showField(Field& f, const R& stored)
    {
        f.show(stored);
        f.copy(m_shown, stored);
        f.atShow = read(f);
        f.movedUnder = false;
    }
    static QString read(const Field& f)
    {
        QString out;
        for (const QWidget* box : f.boxes)
            out += boxText(box) + QChar(0x1f);
        return out;
    }
    R m_shown{};
    QList<Field> m_fields;
};

} // namespace Ui
