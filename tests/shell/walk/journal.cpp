// The walk's windows of journal/: the self-test questions, the daily log wizard, the morning journal.

#include "Walk.h"

#include "journal/DlogJRZ.h"
#include "journal/FrmAddCeshi.h"
#include "journal/FrmToday.h"
#include "journal/JournalStore.h"
#include "platform/Db.h"
#include "ui/ReportRows.h"
#include "ui/Windows.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace Walk {

namespace {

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
     [](const Ids&) {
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
         answer.expect = [](qint64 held, const Row&) {
             for (const Guide& g : JournalStore::guides(QDate(2026, 12, 13)))
                 if (g.id == held)
                     return g.answer;
             return QString();
         };
         v.boxes = {question, answer};
         k.views = {v};
         k.remove = w->Command3;
         k.refill = [w] { w->FillLv1(); };
         return k;
     }},
};

} // namespace
} // namespace Walk
