// Gallery entries of contacts/ (see Gallery.h, "Adding a gallery entry").

#include "Gallery.h"
#include "support/Seed.h"

#include "contacts/DlogJx.h"
#include "contacts/DlogRJFangAn.h"
#include "contacts/DlogSelContacter.h"
#include "contacts/Dlogaddgxlb.h"
#include "contacts/Dlogaddrj.h"
#include "contacts/Dlogaddrjxx.h"
#include "contacts/Dlogmodrjxx.h"
#include "contacts/FrmNine.h"
#include "contacts/Frmrj.h"
#include "platform/Db.h"
#include "taskedit/dlogaddrw.h"
#include "ui/Windows.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <tuple>

// Fills the contacts tables with sample groups, people and one contact's page, then names a
// gallery entry for each window to be shown from them. The seed block runs its inserts in
// dependency order, keeping the numbers returned for groups, the plan and the first contact so
// that later rows can point at them. The entries put the contacts page in the frame and open a
// dialog over it, either by building it directly, through its own open function, or by clicking as
// a user would. Those that click depend on the seeded rows being there, since they pick a contact
// and the first row of a tab.
GALLERY_SEED([] {
    // The numbers returned for the four groups are kept because a person's leibie holds the
    // group's number, not its text.
    const qint64 colleague =
        Seed::row(QStringLiteral("gxlb"), {{QStringLiteral("gxlb"), QStringLiteral("同事")}});
    const qint64 family =
        Seed::row(QStringLiteral("gxlb"), {{QStringLiteral("gxlb"), QStringLiteral("家人")}});
    const qint64 friends =
        Seed::row(QStringLiteral("gxlb"), {{QStringLiteral("gxlb"), QStringLiteral("朋友")}});
    const qint64 classmates = Seed::row(
        QStringLiteral("gxlb"), {{QStringLiteral("gxlb"), QStringLiteral("大学同学和以前公司的老同事")}});
    // sex is 1 for the men and 0 for the women, so the row whose relation is 母亲 has 0. Keep 王小明 at
    // the top: contactsPage finds him by name, while other code here takes the smallest id in
    // renji, and the two mean the same contact only while he is inserted first.
    const struct
    {
        const char* name;
        qint64 group;
        int sex;
        const char* mobile;
        const char* birthday;
        const char* relation;
    } people[] = {
        {"王小明", colleague, 1, "13800138000", "1988-12-16", "部门同事"},
        {"李娜", colleague, 0, "13912345678", "1990-05-02", "项目搭档"},
        {"张伟", friends, 1, "13698765432", "1985-07-21", "大学同学"},
        {"陈静", family, 0, "13700001111", "1962-03-08", "母亲"},
        {"赵磊", friends, 1, "13566667777", "1992-11-30", "球友"},
        {"欧阳晓峰", classmates, 1, "13511112222", "1987-04-18", "大学时同一个宿舍的室友兼现在的合伙人"},
    };
    // Names and relations hold Chinese text and must be read as UTF-8. Phone numbers and dates are
    // plain ASCII, for which fromLatin1 gives the same result.
    for (const auto& p : people) {
        Seed::row(QStringLiteral("renji"), {{QStringLiteral("name"), QString::fromUtf8(p.name)},
                                            {QStringLiteral("leibie"), p.group},
                                            {QStringLiteral("sex"), p.sex},
                                            {QStringLiteral("mob"), QString::fromLatin1(p.mobile)},
                                            {QStringLiteral("birthday"), QString::fromLatin1(p.birthday)},
                                            {QStringLiteral("title"), QString::fromUtf8(p.relation)}});
    }
    // 王小明's page: supplementary information, a contact record and a plan with its answers.
    const qint64 first = Db::scalar(QStringLiteral("select min(id) from renji")).toLongLong();
    // The tuples deduce const char* for each literal, so texts of different lengths still form one
    // list type. The kind goes into type1: two rows are 补充资料 and one is 联系记录, all tied to the same
    // contact through renji.
    for (const auto& [title, content, kind] :
         {std::tuple{"兴趣爱好", "喜欢羽毛球，周末常去体育馆；爱看历史类的书。", "补充资料"},
          std::tuple{"工作经历", "2012年进公司，先做销售，后转产品经理。", "补充资料"},
          std::tuple{"一起吃午饭", "聊了下季度的项目安排。", "联系记录"}}) {
        Seed::row(QStringLiteral("rjxx"), {{QStringLiteral("renji"), first},
                                           {QStringLiteral("title"), QString::fromUtf8(title)},
                                           {QStringLiteral("content"), QString::fromUtf8(content)},
                                           {QStringLiteral("type1"), QString::fromUtf8(kind)},
                                           {QStringLiteral("addtime"), QStringLiteral("2026-12-10")}});
    }
    // uid ties the plan to the contact, and the returned number is needed below as the tid of its
    // answers, so the plan has to be inserted first.
    const qint64 plan =
        Seed::row(QStringLiteral("mybook"), {{QStringLiteral("title"), QStringLiteral("年底拜访计划")},
                                             {QStringLiteral("addtime"), QStringLiteral("2026-12-01")},
                                             {QStringLiteral("btype"), 0},
                                             {QStringLiteral("uid"), first}});
    for (const auto& [question, answer] :
         {std::pair{"我希望这次交往达到什么目的？", "了解他明年的项目打算，看看能否合作。"},
          std::pair{"对方最关心什么？", "孩子上学的事和部门的人手。"}}) {
        Seed::row(QStringLiteral("mybook2"), {{QStringLiteral("tid"), plan},
                                              {QStringLiteral("wenti"), QString::fromUtf8(question)},
                                              {QStringLiteral("mycontent"), QString::fromUtf8(answer)}});
    }
})

namespace {

// The contacts page with 王小明 clicked, as the user picks him, on tab `tab` with its first row
// clicked.
Frmrj* contactsPage(int tab)
{
    // The frame has to show page 5 before the lookup, because the pointer from Windows::find is
    // used straight away.
    Gallery::framePage(5);
    Frmrj* page = Windows::find<Frmrj>();
    // Item views take mouse input on their viewport, and visualItemRect is in viewport
    // coordinates, so the click goes there and not to the list itself. A null item is skipped,
    // which lets callers pass the result of a lookup that found nothing.
    const auto click = [](QTreeWidget* list, QTreeWidgetItem* item) {
        if (item)
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    };
    // Column 1 is compared with the whole name. With no match, value(0) gives a null pointer
    // instead of failing, and click then does nothing.
    const QList<QTreeWidgetItem*> found =
        page->ListView1->findItems(QStringLiteral("王小明"), Qt::MatchExactly, 1);
    click(page->ListView1, found.value(0));
    Gallery::clickTab(page->SSTab1, tab);
    // Read after the tab click, so that currentWidget is the page of the requested tab. A tab
    // without a tree is left as it is, and an empty tree yields a null first item, which click
    // ignores.
    QTreeWidget* list = page->SSTab1->currentWidget()->findChild<QTreeWidget*>();
    if (list)
        click(list, list->topLevelItem(0));
    return page;
}

template <typename T> T* shownWindow()
{
    // Returns the first visible top-level window of type T, so a hidden one of the same type is
    // passed over. The result is null when none is on the screen.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* t = qobject_cast<T*>(w); t && t->isVisible())
            return t;
    }
    return nullptr;
}

} // namespace

// The picker as 选择 of the add dialog opens it (shown here, where the program waits for it).
GALLERY_ENTRY(DlogSelContacter, "DlogSelContacter", [] {
    // The add dialog is brought up first, and the picker is given its Text4 as target before it
    // appears.
    auto* add = Windows::get<dlogaddrw>();
    Windows::bringUp(add);
    auto* picker = new DlogSelContacter(add);
    picker->setTarget(add->Text4);
    picker->show();
    return picker;
})

namespace {

// A contacts dialog over the contacts page.
template <typename T> QWidget* overContactsPage()
{
    // The dialog is built without a parent, so WA_DeleteOnClose is what frees it when it is
    // closed.
    Gallery::framePage(5);
    auto* dialog = new T;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    return dialog;
}

} // namespace

GALLERY_ENTRY(Frmrj, "Frmrj", [] { return Gallery::framePage(5); })
GALLERY_ENTRY(Dlogaddgxlb, "Dlogaddgxlb", [] { return overContactsPage<Dlogaddgxlb>(); })
GALLERY_ENTRY(Dlogaddrj, "Dlogaddrj", [] { return overContactsPage<Dlogaddrj>(); })
// Opened as the contacts page opens it for 补充资料, in its narrow form and after 辅助登记>>.
QWidget* supplementDialog(bool wide)
{
    Gallery::framePage(5);
    auto* dialog = Dlogaddrjxx::open(Db::scalar(QStringLiteral("select min(id) from renji")).toLongLong(),
                                     QStringLiteral("补充资料"), nullptr);
    if (wide) {
        // Grown by the user once it is on the screen, so the check sees the window after it grows.
        dialog->show();
        (void)QTest::qWaitForWindowExposed(dialog);
        dialog->Command2->click();
    }
    return dialog;
}

// Both entries show the same type, so the second name is what tells them apart.
GALLERY_ENTRY(Dlogaddrjxx, "Dlogaddrjxx", [] { return supplementDialog(false); })
GALLERY_ENTRY(Dlogaddrjxx, "Dlogaddrjxx-wide", [] { return supplementDialog(true); })
// 编辑 on the first supplementary information of the clicked contact.
GALLERY_ENTRY(Dlogmodrjxx, "Dlogmodrjxx", [] {
    // The click runs the button's handler before it returns, so the editor can be looked up on the
    // next line. Tab 0 must already have its first row clicked, which contactsPage does.
    contactsPage(0)->Command9->click();
    return shownWindow<Dlogmodrjxx>();
})
// A double-click on the clicked contact's plan.
GALLERY_ENTRY(DlogRJFangAn, "DlogRJFangAn", [] {
    // Calls the page's function directly in place of a double-click; the single click made by
    // contactsPage on tab 3 has already picked the plan.
    contactsPage(3)->openPlan();
    return shownWindow<DlogRJFangAn>();
})
GALLERY_ENTRY(FrmNine, "FrmNine", [] { return overContactsPage<FrmNine>(); })
GALLERY_ENTRY(DlogJx, "DlogJx", [] {
    Gallery::framePage(5);
    return DlogJx::open(Db::scalar(QStringLiteral("select min(id) from renji")).toLongLong());
})
