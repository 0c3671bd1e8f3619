// An edit area's record as shown: a save writes only what the user changed, refuses a field typed
// while its stored value moved elsewhere, and never ends with a box showing what is not stored.
// The store here decides as the real ones do (RecordEdits) on a record held in memory.
#include "support/Fixture.h"
#include "support/TestRegistry.h"

#include "ui/Controls.h"
#include "ui/ShownBoxes.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace {

// Field order matters: `save()` and `init()` fill a Rec by position, so a field moved here would
// put a value into the wrong one without a compile error where the types agree.
struct Rec
{
    qint64 id = 0;
    QString name;
    QString account;
    QString note;
};

// Goes into the stale-save message through `save()` and into the expected text in the tests, so
// the two match word for word.
const QString kWhat = QStringLiteral("记录");

} // namespace

// Three copies of a record are at play: what the boxes read, what `shown` takes the stored record
// to be, and `stored` itself. The tests drive them apart step by step, then call `save()` and
// check where they meet again.
class TestShownRecord : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;
    // Owned by `window` through their parent, so these three pointers are valid only from `init()`
    // until `cleanup()`.
    QLineEdit* name = nullptr;
    QComboBox* account = nullptr;
    QPlainTextEdit* note = nullptr;
    std::unique_ptr<QWidget> window;
    Ui::ShownRecord<Rec> shown;
    // The store. `save()` writes it as this window, and the steps write it directly as somebody
    // else; `shown` learns of such a write only through `show()` or a save's answer.
    Rec stored;

    // Joined in the same field order as `storedText()`, so one expected string such as 晚饭|现金|记
    // reads alike for the boxes and the store.
    QString boxes() const
    {
        return QStringList{name->text(), Ui::choiceText(account), note->toPlainText()}.join(QLatin1Char('|'));
    }
    QString storedText() const
    {
        return QStringList{stored.name, stored.account, stored.note}.join(QLatin1Char('|'));
    }
    // With a record, writes that record; with null, changes the box as the user would. A field
    // name other than name or account falls through to the note. An account value must be one of
    // the three choices added in `init()`, since `findText()` gives -1 for an unknown one and the
    // box would end up with no choice.
    void set(const QString& field, const QString& value, Rec* r)
    {
        if (r)
            (field == QLatin1String("name")      ? r->name
             : field == QLatin1String("account") ? r->account
                                                 : r->note) = value;
        else if (field == QLatin1String("name"))
            name->setText(value);
        else if (field == QLatin1String("account"))
            account->setCurrentIndex(account->findText(value));
        else
            note->setPlainText(value);
    }
    // 修改: the store writes each changed field, or nothing when one changed here moved elsewhere.
    QString save()
    {
        const Rec typed{stored.id, name->text(), Ui::choiceText(account), note->toPlainText()};
        const Rec was = shown.shown();
        const Ui::Edits<Rec> sent = shown.edits(typed);
        const Rec& edits = sent.record;
        // Every field is compared before `refused()` is asked, because one conflict has to hold
        // back the other fields too: a typed name is not written when the account is refused.
        RecordEdits e;
        e.field(QStringLiteral("name"), was.name, stored.name, edits.name);
        e.field(QStringLiteral("account"), was.account, stored.account, edits.account);
        e.field(QStringLiteral("note"), was.note, stored.note, edits.note);
        if (!e.refused()) {
            // Only fields changed here are written. Copying the whole record would put the old 现金
            // back over an account that moved to 另户1 unnoticed.
            if (e.writes(QStringLiteral("name")))
                stored.name = edits.name;
            if (e.writes(QStringLiteral("account")))
                stored.account = edits.account;
            if (e.writes(QStringLiteral("note")))
                stored.note = edits.note;
        }
        // Passed `stored` as it is after the writes, or untouched after a refusal, so the boxes
        // can be brought to what is really stored.
        const bool saved = shown.answer(
            sent, e.refused() ? RecordEdits::Result::ChangedSinceShown : RecordEdits::Result::Done, stored,
            kWhat, nullptr);
        return saved ? QStringLiteral("saved") : QStringLiteral("refused");
    }

private slots:
    void init()
    {
        f = std::make_unique<Fixture>();
        window = std::make_unique<QWidget>();
        name = new QLineEdit(window.get());
        account = new QComboBox(window.get());
        account->addItems({QStringLiteral("现金"), QStringLiteral("另户1"), QStringLiteral("另户2")});
        note = new QPlainTextEdit(window.get());
        // The test object is reused for each data row, so a fresh record drops the boxes
        // registered for the row before, which `cleanup()` deleted.
        shown = Ui::ShownRecord<Rec>();
        shown.add({name}, &Rec::name, [this](const Rec& r) { name->setText(r.name); });
        shown.add({account}, &Rec::account,
                  [this](const Rec& r) { account->setCurrentIndex(account->findText(r.account)); });
        shown.add({note}, &Rec::note, [this](const Rec& r) { note->setPlainText(r.note); });
        stored = Rec{7, QStringLiteral("午饭"), QStringLiteral("现金"), QStringLiteral("记")};
        // Fills all boxes and sets the starting point, 午饭|现金|记, from which the steps count as
        // changes.
        shown.show(stored, Ui::Follow::All);
        QGuiApplication::clipboard()->clear();
    }
    void cleanup()
    {
        // Deletes the boxes while the fixture still exists, the reverse of the order in `init()`.
        window.reset();
        f.reset();
    }

    // Steps, space-separated: field=value the user types or picks; other:field=value another window
    // or the other program writes, announced (the boxes follow it); quiet:field=value written and not
    // yet noticed; save (修改, its answer noted). Then what each save answered, the record as stored,
    // what the boxes read and what was said.
    void saves_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("answers");
        QTest::addColumn<QString>("storedAfter");
        QTest::addColumn<QString>("boxesAfter");
        QTest::addColumn<int>("refusals"); // stale-save messages said

        QTest::newRow("typed away, moved elsewhere, typed back: refused, shows the stored value")
            << "account=另户1 name=晚饭 other:account=另户1 account=现金 save"
            << "refused"
            << "午饭|另户1|记"
            << "晚饭|另户1|记" << 1;
        // After the refusal the box shows 另户1, so picking 现金 again is an ordinary change from a
        // known value and goes through.
        QTest::newRow("refused, the value it showed first picked again: written")
            << "account=另户2 other:account=另户1 account=现金 save account=现金 name=晚饭 save"
            << "refused saved"
            << "晚饭|现金|记"
            << "晚饭|现金|记" << 1;
        // The window cannot tell a value that moved to just what was typed from one that moved on
        // since, unnoticed: refused once, then written.
        QTest::newRow("typed, moved elsewhere to what was typed: refused, the rest kept, then saved")
            << "account=另户1 name=晚饭 other:account=另户1 save save"
            << "refused saved"
            << "晚饭|另户1|记"
            << "晚饭|另户1|记" << 1;
        QTest::newRow("typed, moved elsewhere, then typed to the stored value: refused")
            << "account=另户2 other:account=另户1 account=另户1 save"
            << "refused"
            << "午饭|另户1|记"
            << "午饭|另户1|记" << 1;
        // When saved, the store holds 现金 again, the value the box showed first, so writing 另户1
        // overrides nobody.
        QTest::newRow("typed to the moved value, moved back unnoticed: written as typed")
            << "account=另户2 other:account=另户1 account=现金 quiet:account=现金 account=另户1 save"
            << "saved"
            << "午饭|另户1|记"
            << "午饭|另户1|记" << 0;
        QTest::newRow("typed, moved elsewhere to another value: refused")
            << "account=另户2 other:account=另户1 save"
            << "refused"
            << "午饭|另户1|记"
            << "午饭|另户1|记" << 1;
        QTest::newRow("untyped, moved: shown, and a save keeps it") << "other:account=另户1 name=晚饭 save"
                                                                    << "saved"
                                                                    << "晚饭|另户1|记"
                                                                    << "晚饭|另户1|记" << 0;
        QTest::newRow("typed back, kept through a later refill: still refused")
            << "account=另户1 other:account=另户1 account=现金 other:note=改 save"
            << "refused"
            << "午饭|另户1|改"
            << "午饭|另户1|改" << 1;
        // The announced move back ends the conflict: box, store and first shown value are all 现金,
        // and only the name is written.
        QTest::newRow("typed back, moved back elsewhere to what it showed: nothing to write")
            << "account=另户1 other:account=另户1 account=现金 other:account=现金 name=晚饭 save"
            << "saved"
            << "晚饭|现金|记"
            << "晚饭|现金|记" << 0;
        // Differs from the row above only in `quiet`: the window still believes the account is
        // 另户1. The refusal leaves 午饭 stored while the name box keeps 晚饭.
        QTest::newRow("typed back, moved back elsewhere unnoticed: refused, writing nothing nobody typed")
            << "account=另户1 other:account=另户1 account=现金 quiet:account=现金 name=晚饭 save"
            << "refused"
            << "午饭|现金|记"
            << "晚饭|现金|记" << 1;
        QTest::newRow("typed back, moved back unnoticed, refused: saved again, written as typed")
            << "account=另户1 other:account=另户1 account=现金 quiet:account=现金 name=晚饭 save save"
            << "refused saved"
            << "晚饭|现金|记"
            << "晚饭|现金|记" << 1;
        // For a moment box and store agree on 另户2, yet that does not settle the field: 现金 picked
        // afterwards is still refused.
        QTest::newRow("typed away, moved and moved again, typed back: refused, shows the last")
            << "account=另户2 other:account=另户1 other:account=另户2 account=现金 save"
            << "refused"
            << "午饭|另户2|记"
            << "午饭|另户2|记" << 1;
        QTest::newRow("moved elsewhere unnoticed, typed over: refused") << "quiet:name=夜宵 name=晚饭 save"
                                                                        << "refused"
                                                                        << "夜宵|现金|记"
                                                                        << "夜宵|现金|记" << 1;
        QTest::newRow("moved elsewhere unnoticed, left alone: kept, and shown after the save")
            << "quiet:account=另户1 note=请客 save"
            << "saved"
            << "午饭|另户1|请客"
            << "午饭|另户1|请客" << 0;
    }

    void saves()
    {
        QFETCH(QString, steps);
        QFETCH(QString, answers);
        QFETCH(QString, storedAfter);
        QFETCH(QString, boxesAfter);
        QFETCH(int, refusals);
        QStringList said;
        // Spaces, colons and equals signs separate the parts of a step, so no value may contain
        // them.
        for (const QString& step : steps.split(QLatin1Char(' '))) {
            if (step == QLatin1String("save")) {
                said << save();
                continue;
            }
            const QStringList parts = step.split(QLatin1Char(':'));
            const QStringList change = parts.last().split(QLatin1Char('='));
            set(change[0], change[1], parts.size() > 1 ? &stored : nullptr);
            // A `quiet` step skips this, which leaves `shown` behind the store until the next
            // `show()` or save.
            if (parts.first() == QLatin1String("other"))
                shown.show(stored, Ui::Follow::Untouched);
        }
        QCOMPARE(said.join(QLatin1Char(' ')), answers);
        QCOMPARE(storedText(), storedAfter);
        QCOMPARE(boxes(), boxesAfter);
        // Zero refusals makes an empty list, so this also checks that no other message was said.
        QCOMPARE(f->messages().texts(), QStringList(refusals, Ui::changedSinceShownText(kWhat)));
        // A refusal may leave other typed fields unsaved; a final "saved" may not. Steps need at
        // least one save, or `last()` has nothing to read.
        QVERIFY(!shown.changed() || said.last() != QLatin1String("saved"));
    }

    // A long text typed back over a change made elsewhere, refused: the stored text replaces it and
    // what was typed goes to the clipboard, said so.
    void longTextTypedBackIsKept()
    {
        note->setPlainText(QStringLiteral("草稿"));
        stored.note = QStringLiteral("他改");
        shown.show(stored, Ui::Follow::Untouched);
        QCOMPARE(note->toPlainText(), QStringLiteral("草稿"));
        QVERIFY(shown.changed(note));
        note->setPlainText(QStringLiteral("记"));
        // 记 is the text shown first, so comparing with that alone would call the box unchanged and
        // miss the conflict with 他改.
        QVERIFY(shown.changed(note)); // the stored value moved under it
        QCOMPARE(save(), QStringLiteral("refused"));
        QCOMPARE(note->toPlainText(), QStringLiteral("他改"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("记"));
        QCOMPARE(f->messages().texts(),
                 (QStringList{Ui::changedSinceShownText(kWhat), Ui::typedTextKeptText()}));
        // The note was the only field touched and now shows the stored text, so nothing is left to
        // save even though the save was refused.
        QVERIFY(!shown.changed());
    }
};

QUORVEL_TEST(TestShownRecord)
#include "tst_shownrecord.moc"
