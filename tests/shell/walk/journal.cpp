// The walk's windows of journal/: the self-test questions, the daily log wizard, the morning journal.

#include "Walk.h"

#include "journal/DlogJRZ.h"
#include "journal/DlogShowRZ.h"
#include "journal/FrmAddCeshi.h"
#include "journal/FrmToday.h"
#include "journal/JournalStore.h"
#include "platform/Db.h"
#include "ui/OtherWrites.h"
#include "ui/ReportRows.h"
#include "ui/ShownBoxes.h"
#include "ui/Windows.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace Walk {

namespace {

// 晨间日志's answers as the window's own oracle follows them: what the user typed and no save took yet,
// and the day's answers as last known (what the program wrote differs from them).
struct AnswerBook
{
    qint64 guide = 0;               // the guide an answer is typed for; 0: none typed
    QString shown;                  // the stored answer its box showed when the typing began
    QString text;                   // what was typed
    Rows known;                     // huida as last known
    QMap<qint64, QString> typedFor; // the text typed last for each guide
    int said = 0;                   // the messages shown before the step
};

QDate journalDay()
{
    return QDate(2026, 12, 13);
}

// As the answers store it.
QString journalDayText()
{
    return Db::dateText(journalDay());
}

QString storedAnswer(qint64 guide)
{
    return JournalStore::answer(guide, journalDay());
}

// Six guides, three answered today, one of those also the day before.
void seedAnswers(Ids&)
{
    Db::exec(QStringLiteral("delete from tiwen"));
    Db::exec(QStringLiteral("delete from huida"));
    for (int i = 1; i <= 6; ++i) {
        const qint64 guide =
            JournalStore::addGuide(QStringLiteral("q%1").arg(i), QStringLiteral("how%1").arg(i));
        if (i % 2)
            JournalStore::saveAnswer(guide, journalDay(), QStringLiteral("回答%1").arg(i));
        if (i == 1)
            JournalStore::saveAnswer(guide, journalDay().addDays(-1), QStringLiteral("昨天的回答"));
    }
}

// What the step did to the answers: an answer typed is saved for its guide and day when the user leaves
// it, over the answer its box showed, or refused with its text on the clipboard when that answer moved
// or the guide was deleted since; one only shown is never written; one typed for a guide the user
// deleted goes with it.
QString judgeAnswers(AnswerBook& book, const FrmToday* w)
{
    const QStringList said = messagesSince(book.said);
    book.said = messageCount();
    const Rows now = rowsOf("huida");
    QList<qint64> written;
    for (const auto& [id, row] : now) {
        if (!book.known.count(id) || book.known.at(id) != row)
            written << id;
    }
    for (const auto& [id, row] : book.known) {
        if (!now.count(id))
            written << id;
    }
    QString knownAnswer; // the typed guide's answer as last known
    for (const auto& [id, row] : book.known) {
        if (row.value("cid").toLongLong() == book.guide && row.value("cdate").toString() == journalDayText())
            knownAnswer = row.value("pcontent").toString();
    }
    const bool guideStored = !storedRow("tiwen", book.guide).isEmpty();
    // A delete of a guide deleted elsewhere while its question was up says the guide is gone: no
    // answer was refused by that.
    const QString guideGone = Ui::goneText(QStringLiteral("晨间日志引导"));
    QStringList answerWords = said;
    for (int i = 1; i < answerWords.size(); ++i) {
        if (answerWords[i] == guideGone && answerWords[i - 1].startsWith(QStringLiteral("您真的要删除")))
            answerWords.removeAt(i--);
    }
    const bool refused = answerWords.contains(guideGone) ||
                         answerWords.contains(Ui::changedSinceShownText(QStringLiteral("晨间日志回答")));
    const QString typed = QStringLiteral("the answer \"%1\" typed for guide %2 over \"%3\"")
                              .arg(book.text)
                              .arg(book.guide)
                              .arg(book.shown);
    QString wrong;
    if (!written.isEmpty()) {
        const Row row = now.count(written.first()) ? now.at(written.first()) : Row();
        if (!book.guide)
            wrong = QStringLiteral("an answer only shown was written: huida %1").arg(written.first());
        else if (written.size() != 1 || row.value("cid").toLongLong() != book.guide ||
                 row.value("cdate").toString() != journalDayText() || row.value("pcontent") != book.text)
            wrong = typed + QStringLiteral(" wrote huida %1 as %2/%3 \"%4\"")
                                .arg(written.first())
                                .arg(row.value("cid").toString(), row.value("cdate").toString(),
                                     row.value("pcontent").toString());
        else if (knownAnswer != book.shown)
            wrong =
                typed + QStringLiteral(" was written over \"%1\", stored elsewhere since").arg(knownAnswer);
        book.guide = 0;
    } else if (refused) {
        if (!book.guide)
            wrong =
                QStringLiteral("nothing typed, yet the window said %1").arg(said.join(QStringLiteral(" / ")));
        else if (guideStored && knownAnswer == book.shown)
            wrong = typed + QStringLiteral(" was refused, yet the answer is as shown");
        else if (!QGuiApplication::clipboard()->text().contains(book.text))
            wrong = typed + QStringLiteral(" was refused, and the clipboard holds \"%1\"")
                                .arg(QGuiApplication::clipboard()->text());
        book.guide = 0;
    } else if (book.guide) {
        const bool stillTyped =
            heldId(w->ListView1) == book.guide && w->RichTextBox2->toPlainText() == book.text;
        const bool deletedHere = !guideStored && said.filter(QStringLiteral("您真的要删除")).size() > 0;
        if (!stillTyped && !deletedHere && knownAnswer != book.text)
            wrong = typed + QStringLiteral(" went unsaved without a word (said %1)")
                                .arg(said.join(QStringLiteral(" / ")));
        if (!stillTyped)
            book.guide = 0;
    }
    book.known = now;
    return wrong;
}

// 晨间日志: the guide list, the question and today's answer of the guide clicked. With `typing` the user
// types answers, which the window saves on leaving them (another guide, no guide, 显示全部填写的信息), while
// the other program changes answers and guides.
Walked morningJournal(bool typing)
{
    auto* w = FrmToday::showDefault();
    Walked k;
    k.window = w;
    k.list = w->ListView1;
    View v;
    v.table = "tiwen";
    v.held = [w] { return heldId(w->ListView1); };
    Box question;
    question.name = "引导问题";
    question.read = [w] { return w->RichTextBox1->toPlainText(); };
    question.expect = [](qint64, const Row& row) {
        return QStringLiteral("·") + row.value("title").toString() + QStringLiteral("\n    ") +
               row.value("content").toString();
    };
    Box answer;
    answer.name = "回答";
    answer.read = [w] { return w->RichTextBox2->toPlainText(); };
    // A guide deleted elsewhere keeps its answers: its row, still listed, shows them.
    answer.expect = [](qint64 held, const Row&) { return storedAnswer(held); };
    v.boxes = {question, answer};
    k.views = {v};
    k.remove = w->Command3;
    k.refill = [w] { w->FillLv1(); };
    if (!typing)
        return k;
    const auto book = std::make_shared<AnswerBook>();
    book->known = rowsOf("huida");
    book->said = messageCount();
    Box& typed = k.views[0].boxes[1];
    // The answers are typed by the user's steps below, which the window saves as the user leaves them:
    // the book judges them. The box shows what is typed and not left yet, and a text typed for a guide
    // deleted meanwhile stays there after its refusal, until the user leaves it.
    typed.alsoFits = [book](const Row& row) {
        const qint64 guide = row.value("id").toLongLong();
        QStringList out;
        if (book->guide == guide)
            out << book->text;
        if (storedRow("tiwen", guide).isEmpty())
            out << book->typedFor.value(guide);
        return out;
    };
    const auto type = [w, book](int n) {
        const qint64 guide = heldId(w->ListView1);
        if (!guide)
            return; // an answer is typed for a guide
        if (book->guide != guide) {
            book->guide = guide;
            book->shown = storedAnswer(guide);
        }
        w->RichTextBox2->setPlainText(QStringLiteral("今日回答%1").arg(n));
        book->text = book->typedFor[guide] = w->RichTextBox2->toPlainText();
    };
    k.walksView = true;
    k.follows = {"tiwen"};
    k.listed = [] { return idsIn(JournalStore::guides(journalDay())); };
    k.holds = [book, w] { return judgeAnswers(*book, w); };
    const std::shared_ptr<OtherProgram> other = otherProgram();
    // The other program's write of an answer of today, as the window writes one; known at once, so that
    // only the window's own writes differ from what the book knows.
    const auto writeAnswer = [other, book](qint64 guide, const QVariant& text) {
        if (!guide)
            return false;
        if (text.isNull())
            other->exec(QStringLiteral("delete from huida where cid = ? and cdate = ?"),
                        {guide, journalDayText()});
        else if (storedAnswer(guide).isEmpty())
            other->exec(QStringLiteral("insert into huida (cdate, cid, pcontent) values (?, ?, ?)"),
                        {journalDayText(), guide, text});
        else
            other->exec(QStringLiteral("update huida set pcontent = ? where cid = ? and cdate = ?"),
                        {text, guide, journalDayText()});
        book->known = rowsOf("huida");
        return true;
    };
    const auto otherAnswer = [] { return QStringLiteral("另回答%1").arg(typedSerial()); };
    // The user types an answer and leaves it, while the other program changes its stored answer or
    // deletes it or its guide, noticed by the program before the user leaves it or not yet.
    const QList<std::pair<QString, std::function<void(qint64)>>> meanwhiles{
        {QString(), [](qint64) {}},
        {QStringLiteral(", the other program changing its answer"),
         [writeAnswer, otherAnswer](qint64 guide) { writeAnswer(guide, otherAnswer()); }},
        {QStringLiteral(", the other program deleting its answer"),
         [writeAnswer](qint64 guide) { writeAnswer(guide, QVariant()); }},
        {QStringLiteral(", the other program deleting its guide"),
         [other](qint64 guide) { other->exec(QStringLiteral("delete from tiwen where id = ?"), {guide}); }}};
    const QList<std::pair<QString, std::function<void()>>> leaves{
        {QString(), [] {}}, // left for a later step
        {QStringLiteral(", another guide clicked"), [w] { clickAnother(w->ListView1); }},
        {QStringLiteral(", 显示全部填写的信息"), [w] {
             click(w->Command4);
             if (auto* all = Windows::find<DlogShowRZ>())
                 all->close();
         }}};
    for (const auto& [leave, goOn] : leaves) {
        for (const auto& [name, happen] : meanwhiles) {
            for (const bool noticed : {false, true}) {
                if (noticed && name.isEmpty())
                    continue;
                k.moves << Elsewhere{QStringLiteral("an answer typed") + name +
                                         (noticed ? QStringLiteral(" (noticed)") : QString()) + leave,
                                     [w, type, happen, noticed, goOn](qint64) {
                                         const qint64 guide = heldId(w->ListView1);
                                         // (Typing for a guide the other program deleted is the first such
                                         // step's.)
                                         if (!guide || storedRow("tiwen", guide).isEmpty() ||
                                             w->ListView1->topLevelItemCount() < 2)
                                             return false;
                                         type(typedSerial());
                                         writesMeanwhile([&] { happen(guide); });
                                         if (noticed)
                                             OtherWrites::check();
                                         goOn();
                                         return true;
                                     }};
            }
        }
    }
    k.others = {
        {"changes the held guide's answer",
         [w, writeAnswer, otherAnswer](qint64) { return writeAnswer(heldId(w->ListView1), otherAnswer()); }},
        {"deletes the held guide's answer",
         [w, writeAnswer](qint64) {
             const qint64 guide = heldId(w->ListView1);
             return !storedAnswer(guide).isEmpty() && writeAnswer(guide, QVariant());
         }},
        {"changes another guide's answer",
         [w, writeAnswer, otherAnswer](qint64) {
             return writeAnswer(anotherRow(w->ListView1), otherAnswer());
         }},
        {"adds a guide", [other](qint64) {
             other->exec(QStringLiteral("insert into tiwen (title, content, ctype) values (?, ?, 0)"),
                         {QStringLiteral("另问题%1").arg(typedSerial()), QStringLiteral("另引导")});
             return true;
         }}};
    return k;
}

// Each at its place in the walk (Entry::place).
const Registered registered{
    {25, "自测题目", -1,
     [](Ids&) {
         for (int i = 1; i <= 4; ++i)
             Seed::row("ceping", {{"title", QStringLiteral("q%1").arg(i)},
                                  {"ltype", i % 2 ? QStringLiteral("自定") : QStringLiteral("性格")},
                                  {"content", QStringLiteral("c%1").arg(i)},
                                  {"lingfen", QStringLiteral("l%1").arg(i)},
                                  {"yifen", QStringLiteral("y%1").arg(i)},
                                  {"sanfen", QStringLiteral("s%1").arg(i)}});
     },
     [](const Ids&) {
         auto* w = Windows::get<FrmAddCeshi>();
         w->show();
         Walked k;
         k.window = w;
         k.list = w->ListView1;
         View v;
         v.table = "ceping";
         v.held = [w] { return heldId(w->ListView1); };
         v.boxes = {lineBox("题目", w->Text1, "title"),
                    choiceBox("类型", w->Combo1, "ltype", [w] { return itemsOf(w->Combo1); }),
                    textBox("内容", w->RichTextBox1, "content"),
                    lineBox("零分", w->Text2, "lingfen"),
                    lineBox("一分", w->Text3, "yifen"),
                    lineBox("三分", w->Text4, "sanfen")};
         // Holding no item the boxes keep their text; 修改 does nothing.
         for (Box& b : v.boxes)
             b.keeps = true;
         k.views = {v};
         k.add = w->Command1, k.modify = w->Command2, k.remove = w->Command3;
         k.refill = [w] { w->Fillceshi(); };
         return k;
     }},
    {29, "每日日志向导", -1,
     [](Ids&) {
         Db::exec(QStringLiteral("delete from tiwen"));
         for (int i = 1; i <= 4; ++i)
             JournalStore::addHeading(QStringLiteral("h%1").arg(i));
     },
     [](const Ids&) {
         auto* w = new DlogJRZ;
         w->show();
         Walked k;
         k.window = w;
         k.list = w->ListView1;
         View v;
         v.table = "tiwen";
         v.held = [w] { return heldId(w->ListView1); };
         // The title box is also where a new heading is typed, and a rename empties it.
         Box title = lineBox("标题", w->Text1, "title");
         title.form = title.loose = true;
         title.seenAs = [w] {
             const QTreeWidgetItem* row = ReportRows::selected(w->ListView1);
             return row ? row->text(1) : QString();
         };
         // The paragraph lives with its heading in the list while the wizard is open.
         Box paragraph = textBox("段落", w->RichTextBox1, QString());
         paragraph.other = nullptr;
         paragraph.expect = [w](qint64 held, const Row&) {
             const QTreeWidgetItem* row = ReportRows::rowOf(w->ListView1, held);
             return row ? row->text(2) : QStringLiteral("<heading not listed>");
         };
         v.boxes = {title, paragraph};
         k.views = {v};
         k.add = w->Command2, k.modify = w->Command3, k.remove = w->Command4;
         k.refill = [w] { w->FillHeadings(); };
         k.addHoldsNew = true;
         return k;
     }},
    {34, "晨间日志", -1,
     [](Ids&) {
         Db::exec(QStringLiteral("delete from tiwen"));
         for (int i = 1; i <= 4; ++i)
             JournalStore::addGuide(QStringLiteral("q%1").arg(i), QStringLiteral("how%1").arg(i));
     },
     [](const Ids&) { return morningJournal(false); }},
    {62, "晨间日志回答", -1, seedAnswers, [](const Ids&) { return morningJournal(true); }},
};

} // namespace
} // namespace Walk
