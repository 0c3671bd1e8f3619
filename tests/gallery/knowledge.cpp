// Gallery entries of knowledge/ (see Gallery.h, "Adding a gallery entry").

#include "Gallery.h"
#include "support/Seed.h"

#include "knowledge/DlogModDT.h"
#include "knowledge/Dlogaddff.h"
#include "knowledge/Dlogfflb.h"
#include "knowledge/Dlogmodff.h"
#include "knowledge/FrmDaotu.h"
#include "knowledge/Frmff.h"
#include "knowledge/KlogAddFF.h"
#include "ui/Routes.h"
#include "ui/Windows.h"

#include <QLineEdit>
#include <QTreeWidget>

namespace {

// Numbers of the two notes that entries open in an editor. The seed block sets them and the
// entries read them only when they run, so seeding has to come first; until then both are 0.
qint64 plainNote = 0;
qint64 treeNote = 0;

qint64 note(const char* title, const QString& content, const char* category, const char* day)
{
    // The category is stored by its text, so it must match an fftype row exactly to be listed
    // under that category. Returns the new row's number.
    return Seed::row(QStringLiteral("fangfa"), {{QStringLiteral("title"), QString::fromUtf8(title)},
                                                {QStringLiteral("content"), content},
                                                {QStringLiteral("ltype"), QString::fromUtf8(category)},
                                                {QStringLiteral("addtime"), QString::fromLatin1(day)}});
}

// The knowledge page with the first category's notes listed, as a click on it shows them.
Frmff* knowledgePage()
{
    Gallery::framePage(6);
    auto* page = Windows::find<Frmff>();
    // Selecting the row and listing the notes are two separate steps here. Row 1 and the name
    // passed to FillNotes must stand for the same category, or the highlight and the list would
    // disagree.
    page->ListView1->setCurrentItem(page->ListView1->topLevelItem(1));
    page->FillNotes(QStringLiteral("学习方法"));
    return page;
}

} // namespace

// Categories with notes, one of them a tree note.
GALLERY_SEED([] {
    // Five of the notes below go to the first category and one to the second, while the other two
    // categories stay empty.
    for (const char* category : {"学习方法", "工作经验", "读书笔记", "时间管理与个人效率提升方法"})
        Seed::row(QStringLiteral("fftype"), {{QStringLiteral("fftype"), QString::fromUtf8(category)}});
    plainNote = note("番茄工作法", QStringLiteral("专注二十五分钟，休息五分钟；每四个番茄休息一次长的。"),
                     "学习方法", "2026-12-01");
    note("费曼学习法", QStringLiteral("把学到的东西讲给不懂的人听，讲不清的地方就是没学会的地方。"),
         "学习方法", "2026-12-05");
    // The tree comes before &&& and free text after it. Nodes are separated by || and written as
    // parent#key#text: the root has an empty parent and key T0, and NT01#NNT011# puts a book under
    // NT01, itself a child of T0. Each parent is listed before its children.
    treeNote = note("年度读书计划",
                    QStringLiteral("#T0#读书计划||T0#NT01#√专业书||NT01#NNT011#《项目管理》||"
                                   "NT01#NNT012#？《数据分析》||T0#NT02#文学书||NT02#NNT021#《平凡的世界》"
                                   "&&&每月至少两本，读完写笔记。"),
                    "学习方法", "2026-12-10");
    note("如何在每天早上用半小时做好一天的计划安排", QStringLiteral("先列出三件最重要的事，再安排时间。"),
         "学习方法", "2026-12-11");
    note("读书时做卡片笔记的方法和整理卡片的几个习惯", QStringLiteral("一张卡片只写一个想法。"), "学习方法",
         "2026-12-12");
    note("周报怎样写", QStringLiteral("先写结果，再写问题，最后写下周计划。"), "工作经验", "2026-11-20");
    // 日志 is not among the categories inserted above.
    note("今天的日志", QStringLiteral("上午开会，下午写报告。"), "日志", "2026-12-13");
})

GALLERY_ENTRY(Frmff, "Frmff", [] { return knowledgePage()->window(); })

GALLERY_ENTRY(Dlogaddff, "Dlogaddff", [] {
    knowledgePage();
    // Opened with 0 in place of a note's number, as no existing note is meant.
    return Dlogaddff::open(0);
})

GALLERY_ENTRY(Dlogmodff, "Dlogmodff", [] {
    knowledgePage();
    return Dlogmodff::open(plainNote);
})

GALLERY_ENTRY(Dlogfflb, "Dlogfflb", [] {
    Frmff* page = knowledgePage();
    auto* dialog = new Dlogfflb(page->window());
    // Shown without blocking, so the entry can return the dialog while it is open.
    dialog->show();
    return dialog;
})

GALLERY_ENTRY(KlogAddFF, "KlogAddFF", [] {
    // Goes through the route and does not build the window here, so it has to be looked up
    // afterwards.
    Routes::addNote();
    return Windows::find<KlogAddFF>();
})

GALLERY_ENTRY(FrmDaotu, "FrmDaotu", [] {
    knowledgePage();
    FrmDaotu* editor = FrmDaotu::open(0);
    // The title is filled in after opening, so the new map is not shown with a blank one.
    editor->Text3->setText(QStringLiteral("新项目的准备"));
    return editor;
})

GALLERY_ENTRY(DlogModDT, "DlogModDT", [] {
    knowledgePage();
    // Needs the note with the tree content; the button's handler is then called directly on the
    // opened editor.
    DlogModDT* editor = DlogModDT::open(treeNote);
    editor->Command1_Click();
    return editor;
})
