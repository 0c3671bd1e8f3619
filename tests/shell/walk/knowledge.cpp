// The walk's windows of knowledge/: the note list, the categories, the note and tree-note editors.

#include "Walk.h"

#include "support/Doubles.h"

#include "goals/PlanStore.h"
#include "knowledge/DlogModDT.h"
#include "knowledge/Dlogaddff.h"
#include "knowledge/Dlogfflb.h"
#include "knowledge/Dlogmodff.h"
#include "knowledge/Frmff.h"
#include "knowledge/KlogAddFF.h"
#include "knowledge/NoteStore.h"
#include "knowledge/TreeNoteFormat.h"
#include "platform/Db.h"
#include "ui/Controls.h"
#include "ui/ReportRows.h"
#include "ui/Routes.h"
#include "ui/Windows.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace Walk {

// 添加新知识 from a goal's editor (关联知识): a note of a category by turns, 添加.
bool addNoteForGoal(qint64 goal)
{
    // A goal that is no longer stored ends the step before any form is opened, so the caller gets
    // false and nothing has changed.
    if (!PlanStore::goalExists(goal))
        return false;
    Dlogaddff* d = Dlogaddff::open(goal);
    if (!d)
        return false;
    // The one serial names the note and also chooses its category. With three categories, serial 7
    // gives the title 新知识7 and index 7 % 3 = 1, the second entry.
    const int n = typedSerial();
    typeText(d->Text1, QStringLiteral("新知识%1").arg(n));
    // The count is tested first because it is the divisor below. With no categories the box is
    // left as the form set it.
    if (d->Combo3->count() > 0)
        pick(d->Combo3, n % d->Combo3->count());
    click(d->Command1);
    // The click may have closed the form already. One that is still showing is closed here, so
    // that no stray form stays open for later steps.
    if (d->isVisible())
        d->close();
    return true;
}

namespace {

// Three categories; three plain notes and three tree notes differing in every field.
void seedNotes(Ids& ids)
{
    // Both tables are emptied before seeding, so the ids collected below stand for the complete
    // set of notes, and the three names for the complete set of categories.
    Db::exec(QStringLiteral("delete from fangfa"));
    Db::exec(QStringLiteral("delete from fftype"));
    const QStringList categories{"文学", "历史", "科技"};
    for (const QString& c : categories)
        Seed::row("fftype", {{"fftype", c}});
    for (int i = 1; i <= 3; ++i) {
        // Plain note i takes category i - 1, so note1 is 文学, note2 历史 and note3 科技, dated the 1st
        // to the 3rd.
        ids.insert(QStringLiteral("note%1").arg(i),
                   Seed::row("fangfa", {{"title", QStringLiteral("笔记%1").arg(i)},
                                        {"content", QStringLiteral("正文%1").arg(i)},
                                        {"ltype", categories[i - 1]},
                                        {"addtime", QStringLiteral("2026-12-0%1").arg(i)}}));
        // A tree note's content column holds two things at once: an outline, here one root with
        // one child, and a free note beside it. TreeNote::build packs them into one string and
        // TreeNote::parse takes them apart again.
        TreeOutline outline;
        const QString root = outline.addRoot(QStringLiteral("根%1").arg(i));
        outline.addChild(root, QStringLiteral("枝%1").arg(i));
        // The categories run backwards here: tree1 is 科技, tree2 历史 and tree3 文学. Each category
        // therefore holds one plain note and one tree note, and the dates 11 to 13 keep clear of
        // the plain notes' dates.
        ids.insert(
            QStringLiteral("tree%1").arg(i),
            Seed::row("fangfa", {{"title", QStringLiteral("导图%1").arg(i)},
                                 {"content", TreeNote::build(outline, QStringLiteral("备注%1").arg(i))},
                                 {"ltype", categories[3 - i]},
                                 {"addtime", QStringLiteral("2026-12-1%1").arg(i)}}));
    }
}

QStringList noteCategories()
{
    // Queried afresh on each call. The editors hand this function itself to their category box, so
    // the choices follow categories added or removed during the walk.
    return valuesOf(QStringLiteral("select fftype from fftype"));
}

// 知识管理: the note highlighted (through its category, or a search of every category when that is
// gone) and 编辑; false when the window or the note is not there.
bool editInKnowledge(qint64 note)
{
    // The window has to be showing already; this step does not bring it up. The callers' false
    // result depends on that.
    auto* w = Windows::find<Frmff>();
    const Row row = storedRow("fangfa", note);
    if (!w || !w->isVisible() || row.isEmpty())
        return false;
    // The category row is looked up by the name stored in the note's ltype, not by an id, so a
    // renamed or deleted category whose notes were left behind finds no row and takes the search
    // below.
    if (QTreeWidgetItem* category = ListInput::row(w->ListView1, row.value("ltype").toString())) {
        ListInput::click(w->ListView1, category);
    } else {
        // The keyword is cleared first, since one left from an earlier search would narrow the
        // result and could hide the note.
        w->Text1->clear();
        w->Combo1->setEditText(QStringLiteral("全部类别"));
        click(w->Command4);
    }
    // The row is looked up only now, because the category click or the search decides what the
    // note list holds.
    QTreeWidgetItem* listed = ReportRows::rowOf(w->ListView2, note);
    if (!listed)
        return false;
    // The highlight tells 编辑 which note to open, so this click has to come before the button's.
    ListInput::click(w->ListView2, listed);
    click(w->Command2);
    return true;
}

bool deleteInKnowledge(qint64 note)
{
    // Unlike editInKnowledge, this does not bring the note into view. It works on the list as it
    // stands and gives false when the note is not among the rows, even if it is stored.
    auto* w = Windows::find<Frmff>();
    if (!w || !w->isVisible())
        return false;
    QTreeWidgetItem* listed = ReportRows::rowOf(w->ListView2, note);
    if (!listed)
        return false;
    // 删除 acts on the highlighted row, so the note is highlighted first; without this the button
    // would work on whatever row was chosen before.
    ListInput::click(w->ListView2, listed);
    click(w->Command3);
    return true;
}

// A second 修改知识 on the note (知识管理's 编辑 opens one each time): one box typed, 修改.
bool editNoteAgain(qint64 note, bool title)
{
    // Several editors of this type can be open at once, also on the same note. The ones showing
    // beforehand are remembered so that newlyShown can pick out the one this step opened.
    const QList<Dlogmodff*> before = shownOf<Dlogmodff>();
    if (!editInKnowledge(note))
        return false;
    Dlogmodff* d = newlyShown(before);
    if (!d)
        return false;
    // Only the box chosen by `title` gets the new text. The other keeps what this second editor
    // loaded when it opened.
    const QString text = QStringLiteral("另一个%1").arg(typedSerial());
    if (title)
        typeText(d->Text1, text);
    else
        d->RichTextBox1->setPlainText(text);
    click(d->Command1);
    // An editor that is still showing after the save is closed, so only the walked one remains.
    if (d->isVisible())
        d->close();
    return true;
}

Walked noteDialog(const Ids& ids)
{
    Walked k;
    // An earlier round may have deleted some of the fixture's notes, so the first of the three
    // still stored is used. Zero means none is left, and the empty Walked is returned.
    const qint64 note = firstStored("fangfa", {ids.value("note1"), ids.value("note2"), ids.value("note3")});
    // Taken before 编辑 is clicked; taken afterwards it would already contain the new editor, and
    // newlyShown would find nothing.
    const QList<Dlogmodff*> before = shownOf<Dlogmodff>();
    if (!note || !editInKnowledge(note))
        return k;
    Dlogmodff* d = newlyShown(before);
    if (!d)
        return k;
    k.window = d;
    View v;
    v.table = "fangfa";
    // The editor stays on the note it was opened for, so the id is fixed here and does not follow
    // the highlight in 知识管理.
    v.held = [note] { return note; };
    v.boxes = {lineBox("知识标题", d->Text1, "title"),
               choiceBox("知识类别", d->Combo1, "ltype", noteCategories),
               textBox("知识内容", d->RichTextBox1, "content")};
    k.views = {v};
    k.modify = d->Command1;
    k.closes = k.closable = true;
    // Read as table and column, then the table and column they point to: a note's ltype holds a
    // category's name, so a renamed category concerns the notes as well.
    k.refs = {{"fangfa", "ltype", "fftype", "fftype"}};
    k.follows = {"fangfa", "fftype"};
    // These steps ignore the id they are passed and use the captured one, so they strike the same
    // note that this editor has open.
    k.elsewhere = {
        {"知识管理 编辑 again: 知识标题 typed, 修改", [note](qint64) { return editNoteAgain(note, true); }},
        {"知识管理 编辑 again: 知识内容 typed, 修改", [note](qint64) { return editNoteAgain(note, false); }},
        {"知识管理 删除 the note", [note](qint64) { return deleteInKnowledge(note); }}};
    return k;
}

QString outlineText(const TreeOutline& outline)
{
    // Joining the exported lines turns an outline into one string. The editor's outline and the
    // stored one both go through here, so they can be compared as plain text.
    return TreeNote::exportLines(outline).join(QLatin1Char('\n'));
}

// A second 编辑导图 on the tree note: its title typed, 修改, closed.
bool editTreeAgain(qint64 note)
{
    const QList<DlogModDT*> before = shownOf<DlogModDT>();
    if (!editInKnowledge(note))
        return false;
    DlogModDT* d = newlyShown(before);
    if (!d)
        return false;
    typeText(d->Text3, QStringLiteral("另一个%1").arg(typedSerial()));
    // The save runs through the handler itself, with no mouse click on the button.
    d->Command7_Click();
    // Closed without saving again: only the save above counts here.
    if (auto* box = dynamic_cast<RecordingMessageBox*>(&MessageBox::instance()))
        box->answers.prepend(MessageBox::No);
    // The No has to be queued before this call, because any question about saving comes up while
    // the window closes. It goes to the front so that answers queued for later stay behind it.
    d->close();
    if (auto* box = dynamic_cast<RecordingMessageBox*>(&MessageBox::instance());
        box && !box->answers.isEmpty())
        box->answers.removeFirst(); // it asked nothing
    return true;
}

// The tree-note editor as 知识管理's 编辑 opens it.
Walked treeEditor(const Ids& ids)
{
    Walked k;
    const qint64 note = firstStored("fangfa", {ids.value("tree1"), ids.value("tree2"), ids.value("tree3")});
    const QList<DlogModDT*> before = shownOf<DlogModDT>();
    if (!note || !editInKnowledge(note))
        return k;
    DlogModDT* d = newlyShown(before);
    if (!d)
        return k;
    k.window = d;
    View v;
    v.table = "fangfa";
    v.held = [note] { return note; };
    // This box shows just the free note, while its column holds note and outline together. The
    // stored value is therefore parsed before it is compared.
    Box text = textBox("笔记", d->RichTextBox1, "content");
    text.expect = [](qint64, const Row& row) {
        return TreeNote::parse(row.value("content").toString()).note;
    };
    // The other writer keeps the outline it finds and replaces only the note. With n = 5 the note
    // becomes 另笔记5, and the outline box should see no change.
    text.other = [](int n, const Row& row) {
        return QVariant(TreeNote::build(TreeNote::parse(row.value("content").toString()).outline,
                                        QStringLiteral("另笔记%1").arg(n)));
    };
    Box outline;
    outline.name = "大纲";
    outline.column = "content";
    // The outline is read from the editor's own model through outline(), not from a text box, and
    // is turned into lines like the stored one.
    outline.read = [d] { return outlineText(d->outline()); };
    outline.expect = [](qint64, const Row& row) {
        return outlineText(TreeNote::parse(row.value("content").toString()).outline);
    };
    // The counterpart of the note's change: one root is added and the note is written back as it
    // was. On the seeded tree1 the roots become 根1 and 另节点n.
    outline.other = [](int n, const Row& row) {
        TreeNote::Parsed parsed = TreeNote::parse(row.value("content").toString());
        parsed.outline.addRoot(QStringLiteral("另节点%1").arg(n));
        return QVariant(TreeNote::build(parsed.outline, parsed.note));
    };
    // The last two boxes share the content column, each checking its own half of it.
    v.boxes = {lineBox("标题", d->Text3, "title"), choiceBox("类别", d->Combo1, "ltype", noteCategories),
               text, outline};
    k.views = {v};
    k.modify = d->Command7;
    k.closes = k.closable = true;
    k.refs = {{"fangfa", "ltype", "fftype", "fftype"}};
    k.follows = {"fangfa", "fftype"};
    k.elsewhere = {{"知识管理 编辑 again: a second 编辑导图, 标题 typed, 修改",
                    [note](qint64) { return editTreeAgain(note); }},
                   {"知识管理 删除 the note", [note](qint64) { return deleteInKnowledge(note); }}};
    return k;
}

// 知识管理: thirty notes in three categories, their titles sharing words the search finds.
void seedNoteList(Ids& ids)
{
    // Goals are seeded because one step of this walk adds a note for goal1. Notes and categories
    // are cleared after that, so the list starts with just the thirty below.
    seedGoals(ids);
    Db::exec(QStringLiteral("delete from fangfa"));
    Db::exec(QStringLiteral("delete from fftype"));
    const QStringList categories{"读书", "工作", "生活"};
    for (const QString& c : categories)
        Seed::row("fftype", {{"fftype", c}});
    static const QStringList words{"方法", "习惯", "计划"};
    // Words turn over with each note and categories after every third. Note 1 is 习惯1 in 读书 on the
    // 2nd; note 30 is 方法30 in 工作, since 30 / 3 % 3 = 1, on the 7th, since 1 + 30 % 12 = 7. The day
    // is padded to two digits so that the dates sort as text.
    for (int i = 1; i <= 30; ++i)
        Seed::row("fangfa",
                  {{"title", QStringLiteral("%1%2").arg(words[i % 3]).arg(i)},
                   {"content", QStringLiteral("正文%1").arg(i)},
                   {"ltype", categories[(i / 3) % 3]},
                   {"addtime", QStringLiteral("2026-12-%1").arg(1 + i % 12, 2, 10, QLatin1Char('0'))}});
}

// 知识管理's note list: a category's notes, or a search's; 删除 deletes the highlighted note.
Walked noteList(const Ids& ids)
{
    Walked k;
    auto* w = Windows::get<Frmff>();
    QTreeWidget* list = w->ListView2;
    // What the note list is expected to hold. A category that is set decides alone; when it is
    // empty the other three fields describe a search, with no ltype meaning every category.
    struct Shown
    {
        QString category; // the notes of this category, or:
        QString keyword;
        std::optional<QString> ltype;
        bool inContent = false;
    };
    // Shared ownership, because the steps and k.listed outlive this function and have to see the
    // same record: a step updates it and k.listed reads it.
    const auto shown = std::make_shared<Shown>();
    // The user starts from a category: the one highlighted, else the first.
    QTreeWidgetItem* category = ReportRows::selected(w->ListView1);
    if (!category)
        category = w->ListView1->topLevelItem(0);
    if (!category)
        return k;
    ListInput::click(w->ListView1, category);
    // The highlight is read again after the click, so the record names the category the window
    // really settled on. Column 1 carries the name.
    if (const QTreeWidgetItem* c = ReportRows::selected(w->ListView1))
        shown->category = c->text(1);
    k.window = w;
    k.list = list;
    View v;
    v.table = "fangfa";
    v.held = [list] { return heldId(list); };
    v.boxes = {cellBox("文章标题", list, 1, "title")};
    k.views = {v};
    k.walksView = true;
    k.remove = w->Command3;
    k.chosen = {chosenRow("类别", w->ListView1), chosenBox("关键字", w->Text1),
                chosenBox("搜索类别", w->Combo1)};
    // The expected ids come from the store on each call, so notes added, moved or deleted since
    // the last step are taken into account.
    k.listed = [shown] {
        return shown->category.isEmpty()
                   ? idsIn(NoteStore::search(shown->keyword, shown->ltype, shown->inContent))
                   : idsIn(NoteStore::notesOfCategory(shown->category));
    };
    // The keywords cut the titles differently: 方法 is in ten of the seeded ones, 计划1 only in 计划11,
    // 计划14 and 计划17, and 2 matches by number across all three words.
    static const QStringList words{"方法", "习惯", "计划1", "2"};
    k.chooses = {{"a category clicked",
                  [w, shown](qint64) {
                      // With no other category to click, the record stays as it was, since the
                      // list did not change either.
                      if (!clickAnother(w->ListView1))
                          return false;
                      *shown = Shown{ReportRows::selected(w->ListView1)->text(1), {}, {}, false};
                      return true;
                  }},
                 {"a keyword typed, 开始搜索",
                  [w, shown](qint64) {
                      typeText(w->Text1, words[typedSerial() % words.size()]);
                      const QString c = w->Combo1->currentText();
                      // 全部类别 is an entry of the box and not a stored category. Passed on as a name
                      // it would match no note, so it becomes an empty filter.
                      const std::optional<QString> ltype =
                          c == QStringLiteral("全部类别") ? std::nullopt : std::optional(c);
                      const bool inContent = w->Check1->isChecked();
                      click(w->Command4);
                      *shown = Shown{{}, w->Text1->text(), ltype, inContent};
                      return true;
                  }},
                 {"a keyword typed, not searched", [w](qint64) {
                      // The record is deliberately left alone: typing without 开始搜索 must not change
                      // the list, so the previous result is still what is expected.
                      typeText(w->Text1, words[typedSerial() % words.size()]);
                      return true;
                  }}};
    const qint64 goal = ids.value("goal1");
    k.elsewhere = {
        {"编辑目标 关联知识 → 添加新知识", [goal](qint64) { return addNoteForGoal(goal); }},
        {"修改知识 on a note (opened from a goal's 关联知识): 知识标题 typed, 修改", [list](qint64) {
             // A zero id, when the list offers no note, skips the open call and ends the step with
             // false.
             const qint64 note = highlightedOrAnother(list);
             Dlogmodff* d = note ? Dlogmodff::open(note) : nullptr;
             if (!d)
                 return false;
             typeText(d->Text1, QStringLiteral("改名%1").arg(typedSerial()));
             click(d->Command1);
             if (d->isVisible())
                 d->close();
             return true;
         }}};
    return k;
}

// An add-note form (知识管理's 新增, the tray's 新建知识, a goal editor's 添加新知识 for `goal`): its title,
// category and text, 添加, which stores them as shown and closes the form. The other writer renames,
// deletes and replaces the category picked; 知识类别 renames or deletes it.
Walked addNoteForm(AddNoteForm* d, qint64 goal)
{
    // The callers pass on whatever their lookup gave, which may be null, so the check is made here
    // once for all of them.
    Walked k;
    if (!d || !d->isVisible())
        return k;
    k.window = d;
    View v;
    v.table = "fangfa";
    // No row stands behind the form until 添加 stores one, hence the zero id.
    v.held = [] { return qint64(0); };
    v.boxes = {lineBox("知识标题", d->Text1, "title"),
               typedIdBox("知识类别", d->Combo3, "ltype", "fftype", "fftype"),
               textBox("详细内容", d->RichTextBox1, "content")};
    for (Box& b : v.boxes)
        b.keeps = true; // the form keeps what it was given
    if (goal) {         // the note is the goal's: with the goal gone nothing may be added
        v.ownerTable = "mubiao";
        v.owner = [goal] { return goal; };
    }
    k.views = {v};
    k.add = d->Command1;
    k.addsAsShown = true;
    k.closes = true;
    // Set before k.others, which hands the same list on to the other writer's steps.
    k.refs = {{"fangfa", "ltype", "fftype", "fftype"}};
    k.others = otherOnTypedPick(d->Combo3, "category", "fftype", "fftype", k.refs);
    k.holds = typedNamesShown("知识类别", d->Combo3, "fftype", "fftype");
    // The box is held through a QPointer because the form may be closed and destroyed before a
    // step runs. The step then sees id 0 and gives false, without opening a manager.
    const auto manage = [box = QPointer<QComboBox>(d->Combo3)](bool rename) {
        const qint64 id = box ? Ui::typedChoice(box).id : 0;
        if (!id || !isStored("fftype", id))
            return false;
        auto* m = new Dlogfflb;
        return renameOrDeleteInManager({m, m->ListView1, m->Text1, m->Command1, m->Command2, m->Command3}, id,
                                       rename);
    };
    k.elsewhere = {{"知识类别 修改 the category picked", [manage](qint64) { return manage(true); }},
                   {"知识类别 删除 the category picked", [manage](qint64) { return manage(false); }}};
    return k;
}

// 知识管理's 新增: the add form it opened, or a new one.
Walked addNoteInKnowledge(const Ids&)
{
    auto* w = Windows::get<Frmff>();
    const QList<Dlogaddff*> before = shownOf<Dlogaddff>();
    // A form left open by an earlier round is walked again, which also keeps what was typed in it;
    // a new one is opened only when none is showing.
    if (!before.isEmpty())
        return addNoteForm(before.first(), 0);
    click(w->Command1);
    return addNoteForm(newlyShown(before), 0);
}

// Each at its place in the walk (Entry::place).
const Registered registered{
    {12, "知识管理 知识列表", 6, seedNoteList, noteList},
    {30, "知识管理", 6,
     [](Ids&) {
         Db::exec(QStringLiteral("delete from fangfa"));
         Db::exec(QStringLiteral("delete from fftype"));
         // One note per category, paired by number, so highlighting C2 must list N2 and nothing
         // else.
         for (int i = 1; i <= 4; ++i) {
             Seed::row("fftype", {{"fftype", QStringLiteral("C%1").arg(i)}});
             Seed::row("fangfa", {{"title", QStringLiteral("N%1").arg(i)},
                                  {"ltype", QStringLiteral("C%1").arg(i)},
                                  {"addtime", QStringLiteral("2026-12-0%1").arg(i)}});
         }
     },
     [](const Ids&) {
         auto* w = Windows::get<Frmff>();
         Walked k;
         k.window = w;
         k.list = w->ListView1;
         View v;
         v.table = "fftype";
         v.held = [w] { return heldId(w->ListView1); };
         Box notes;
         notes.name = "知识列表";
         // The second list is compared by ids: the rows it shows against the notes whose ltype
         // names the highlighted category.
         notes.read = [w] { return idsListed(w->ListView2); };
         notes.expect = [](qint64, const Row& row) {
             return idsOf(QStringLiteral("select id from fangfa where ltype = ?"), {row.value("fftype")});
         };
         v.boxes = {notes};
         k.views = {v};
         k.refill = [w] { w->FillCategories(); };
         return k;
     }},
    {39, "修改知识", 6, seedNotes, noteDialog},
    {40, "编辑导图", 6, seedNotes, treeEditor},
    {63, "添加知识 (知识管理 新增)", 6, seedNotes, addNoteInKnowledge},
    {64, "添加知识 (新建知识)", -1, seedNotes,
     [](const Ids&) {
         Routes::addNote();
         return addNoteForm(Windows::find<KlogAddFF>(), 0);
     }},
    {65, "添加知识 (目标 添加新知识)", -1,
     [](Ids& ids) {
         // The notes come last: seedNotes empties fangfa and fftype, so whatever seedGoals may
         // have put there does not mix with the fixture.
         seedGoals(ids);
         seedNotes(ids);
     },
     [](const Ids& ids) {
         const QList<Dlogaddff*> before = shownOf<Dlogaddff>();
         if (!before.isEmpty())
             return addNoteForm(before.first(), ids.value("goal1"));
         // A form already open is walked above even with its goal gone, which is the case
         // addNoteForm's owner covers. A new form is opened only for a goal that is still stored.
         if (!PlanStore::goalExists(ids.value("goal1")))
             return Walked();
         return addNoteForm(Dlogaddff::open(ids.value("goal1")), ids.value("goal1"));
     }},
    {48, "知识类别", 6, seedNotes,
     [](const Ids&) {
         Walked k = namedManager(new Dlogfflb, "类别名称", "fftype", "fftype", {}, {}, false);
         // Notes name their category: the program keeps category names unique, and so does this walk.
         k.others.removeIf([](const Elsewhere& e) { return e.name.contains(QStringLiteral("named as")); });
         return k;
     }},
};

} // namespace
} // namespace Walk
