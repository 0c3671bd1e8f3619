// Gallery entries of goals/ (see Gallery.h, "Adding a gallery entry").

#include "Gallery.h"
#include "support/Seed.h"

#include "goals/DlogAddLMB.h"
#include "goals/DlogModLMB.h"
#include "goals/DlogNews2Mubiao.h"
#include "goals/DlogSM.h"
#include "goals/Dlogmb.h"
#include "goals/Dlogmodjs.h"
#include "goals/Dlogmodmb.h"
#include "goals/Frmaddjuese.h"
#include "goals/Frmjs.h"
#include "goals/Frmmb.h"
#include "goals/PlanStore.h"
#include "knowledge/NoteStore.h"
#include "platform/Seams.h"
#include "ui/Windows.h"

#include <QApplication>
#include <QPushButton>
#include <QTabWidget>

// Roles with goals, for every window that offers a role or a goal; long-term goals in every state,
// a goal of each kind the lists tell apart, a journal line and a goal note.
GALLERY_SEED([] {
    // Four roles with two goals each, which gives eight goals. The order matters, because the rows
    // and entries below name roles and goals by fixed numbers that count from 1.
    const struct
    {
        const char* role;
        const char* goals[2];
    } roles[] = {
        {"部门经理", {"带领团队完成年度指标", "在明年年底之前把团队的交付周期缩短到两周以内"}},
        {"父亲", {"每周陪孩子读两本书", "暑假全家旅行一次"}},
        {"自我成长", {"通过英语六级考试", "全年读完二十四本书"}},
        {"负责华南区全部门店日常运营的区域经理",
         {"把华南区十二家门店的月度客诉率降到百分之一以下", "每季度走访一遍全部门店"}},
    };
    for (const auto& r : roles) {
        // The returned number is stored in juese of both goals, so a role has to be inserted
        // before its goals.
        const qint64 role =
            Seed::row(QStringLiteral("juese"), {{QStringLiteral("name"), QString::fromUtf8(r.role)}});
        for (const char* goal : r.goals) {
            Seed::row(QStringLiteral("mubiao"), {{QStringLiteral("title"), QString::fromUtf8(goal)},
                                                 {QStringLiteral("juese"), role},
                                                 {QStringLiteral("zhuangtai"), 0},
                                                 {QStringLiteral("progress"), 30},
                                                 {QStringLiteral("ksdate"), QStringLiteral("2026-01-01")},
                                                 {QStringLiteral("jsdate"), QStringLiteral("2026-12-31")}});
        }
    }
    // juese 3 means the third role in the list, 自我成长, as long as ids are given out from 1 in
    // insertion order. This goal starts in January 2027, after the range of the eight goals above,
    // and has no progress value.
    Seed::row(QStringLiteral("mubiao"), {{QStringLiteral("title"), QStringLiteral("明年春节前学会游泳")},
                                         {QStringLiteral("juese"), 3},
                                         {QStringLiteral("zhuangtai"), 0},
                                         {QStringLiteral("ksdate"), QStringLiteral("2027-01-04")},
                                         {QStringLiteral("jsdate"), QStringLiteral("2027-02-05")}});
    // No ksdate, jsdate or progress is given, so this is the goal without a time range.
    Seed::row(QStringLiteral("mubiao"), {{QStringLiteral("title"), QStringLiteral("学一门乐器")},
                                         {QStringLiteral("juese"), 3},
                                         {QStringLiteral("zhuangtai"), 0}});
    // A finished goal has zhuangtai 1, progress 100 and a wcdate. Here it was finished on 6
    // December, four days before its planned end.
    Seed::row(QStringLiteral("mubiao"), {{QStringLiteral("title"), QStringLiteral("完成半程马拉松")},
                                         {QStringLiteral("juese"), 3},
                                         {QStringLiteral("zhuangtai"), 1},
                                         {QStringLiteral("progress"), 100},
                                         {QStringLiteral("ksdate"), QStringLiteral("2026-09-01")},
                                         {QStringLiteral("jsdate"), QStringLiteral("2026-12-10")},
                                         {QStringLiteral("wcdate"), QStringLiteral("2026-12-06")}});
    // Only the last row has state 1. The book goal has state 0 although its end, 31 October 2026,
    // lies before the December dates used elsewhere in the seeds, so it stands for a goal that is
    // overdue.
    const struct
    {
        const char* title;
        const char* ks;
        const char* js;
        int weight;
        int state;
    } longGoals[] = {
        {"五年内成为部门总监", "2026-01-01", "2030-12-31", 9, 0},
        {"十年内在老家给父母盖一栋带小院子的二层房子", "2026-01-01", "2036-12-31", 8, 0},
        {"四十岁前还清房贷", "2025-06-01", "2032-06-01", 7, 0},
        {"出版一本专业书", "2024-01-01", "2026-10-31", 5, 0},
        {"考取驾照", "2025-03-01", "2025-09-30", 3, 1},
    };
    for (const auto& g : longGoals)
        Seed::row(QStringLiteral("lmubiao"), {{QStringLiteral("title"), QString::fromUtf8(g.title)},
                                              {QStringLiteral("ksdate"), QString::fromUtf8(g.ks)},
                                              {QStringLiteral("jsdate"), QString::fromUtf8(g.js)},
                                              {QStringLiteral("quanzhong"), g.weight},
                                              {QStringLiteral("wczt"), g.state}});
    // The notes go to role 1 and goal 1, the first rows inserted above, so these calls have to
    // stay after the loop.
    PlanStore::addRoleNote(1, QStringLiteral("和组员谈过年度指标，大家都有信心。"));
    PlanStore::addGoalNote(1, QStringLiteral("第三季度的指标已经完成八成。"));
    // The goal's current content is read and handed back together with the plan text. The result
    // of goal(1) is dereferenced at once, so that goal must exist by now.
    PlanStore::savePlan(1, PlanStore::goal(1)->content,
                        QStringLiteral("本周：和每位组员确认年底前的重点工作。"));
})

namespace {

Frmjs* rolesPage()
{
    // Page 1 has to be in the frame before the lookup, since several entries use the returned
    // pointer without a test. Entries that ignore the result call this only to have the page
    // behind their dialog.
    Gallery::framePage(1);
    return Windows::find<Frmjs>();
}

template <typename T, typename... Args> QWidget* overRolesPage(Args... args)
{
    // The arguments go on to T's constructor, which is how DlogSM gets false for the mission and
    // true for the motto. The dialog has no parent here, so closing it is what deletes it.
    rolesPage();
    auto* dialog = new T(args...);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    return dialog;
}

} // namespace

GALLERY_ENTRY(Frmjs, "Frmjs", [] { return Gallery::framePage(1); })
GALLERY_ENTRY(Frmjs, "Frmjs-ended", [] {
    QWidget* frame = Gallery::framePage(1);
    // Switches the tab directly, without a mouse click; tab 3 is the one shown for ended goals.
    Windows::find<Frmjs>()->SSTab1->setCurrentIndex(3);
    return frame;
})
GALLERY_ENTRY(Frmmb, "Frmmb", [] { return Gallery::framePage(2); })
GALLERY_ENTRY(Frmaddjuese, "Frmaddjuese", [] {
    rolesPage()->Command1->click();
    return Windows::find<Frmaddjuese>();
})
GALLERY_ENTRY(DlogMbEdit, "DlogMbEdit", [] {
    // Two steps as the user takes them: the page's button opens Frmaddjuese, whose own button
    // opens the goal editor. The second lookup only works once the first click has returned.
    rolesPage()->Command1->click();
    Windows::find<Frmaddjuese>()->Command2->click();
    return Windows::find<DlogMbEdit>();
})
GALLERY_ENTRY(Dlogmodjs, "Dlogmodjs", [] {
    rolesPage();
    // Opens the first seeded role, 部门经理.
    return Dlogmodjs::open(1);
})
GALLERY_ENTRY(Dlogmb, "Dlogmb", [] {
    rolesPage()->Command3->click();
    return Windows::find<Dlogmb>();
})
GALLERY_ENTRY(Dlogmodmb, "Dlogmodmb", [] {
    rolesPage();
    // Goal 1 is the first goal of the first role, the same one that received the note and the plan
    // in the seed block, so the editor has content to show.
    return Dlogmodmb::open(1);
})
GALLERY_ENTRY(Dlogmodmb, "Dlogmodmb-notes", [] {
    rolesPage();
    Dlogmodmb* editor = Dlogmodmb::open(1);
    editor->SSTab1->setCurrentIndex(2);
    return editor;
})
GALLERY_ENTRY(Dlogmodmb, "Dlogmodmb-knowledge", [] {
    rolesPage();
    // Takes at most three notes from an unfiltered search; mid returns fewer when there are fewer,
    // and none at all leaves nothing linked. The links are stored before the editor is opened.
    for (const NoteRow& note : NoteStore::search(QString(), std::nullopt, false).mid(0, 3))
        PlanStore::linkNote(1, note.id);
    Dlogmodmb* editor = Dlogmodmb::open(1);
    editor->SSTab1->setCurrentIndex(3);
    return editor;
})
GALLERY_ENTRY(Dlogmodmb, "Dlogmodmb-files", [] {
    rolesPage();
    const QString folder = ProgramFolder::path() + QStringLiteral("/");
    // Only path strings under the program folder are passed on; the entry itself creates no files.
    // fromUtf8 is needed for the last name, which is Chinese.
    for (const char* name : {"mylive.jxq", "comm.ini", "5.wav", "年度指标.xlsx"})
        PlanStore::linkFile(1, folder + QString::fromUtf8(name));
    Dlogmodmb* editor = Dlogmodmb::open(1);
    editor->SSTab1->setCurrentIndex(4);
    return editor;
})
GALLERY_ENTRY(DlogNews2Mubiao, "DlogNews2Mubiao", [] {
    rolesPage();
    Dlogmodmb* editor = Dlogmodmb::open(1);
    // Tab 3 is chosen before the button is clicked, as a user would have to do to reach it.
    editor->SSTab1->setCurrentIndex(3);
    editor->Command7->click();
    // Looks through the top-level windows for the dialog the click has opened. Both returns are
    // cast to QWidget* because a lambda without a declared return type needs the same type from
    // each return.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<DlogNews2Mubiao*>(w))
            return static_cast<QWidget*>(dialog);
    return static_cast<QWidget*>(nullptr);
})
GALLERY_ENTRY(DlogAddLMB, "DlogAddLMB", [] { return overRolesPage<DlogAddLMB>(); })
GALLERY_ENTRY(DlogModLMB, "DlogModLMB", [] {
    rolesPage();
    // Opens the first long-term goal of the seed block.
    return DlogModLMB::open(1);
})
GALLERY_ENTRY(DlogSM, "DlogSM-mission", [] { return overRolesPage<DlogSM>(false); })
GALLERY_ENTRY(DlogSM, "DlogSM-motto", [] { return overRolesPage<DlogSM>(true); })
