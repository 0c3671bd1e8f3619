// Gallery entries of finance/ (see Gallery.h, "Adding a gallery entry").

#include "Gallery.h"
#include "support/Seed.h"

#include "finance/DlogAddYS.h"
#include "finance/DlogCWFZ.h"
#include "finance/Dlogszlb.h"
#include "finance/Dlogzhlb.h"
#include "finance/Dlogzhuanzhang.h"
#include "finance/Frmcw.h"
#include "ui/Windows.h"

#include <QTabWidget>
#include <utility>

namespace {

// A finance dialog over the finance page, as its page opens it.
template <typename T, typename... Args> QWidget* overFinancePage(Args... args)
{
    // The page is put in the frame before the dialog is built. The arguments go unchanged to T's
    // constructor: overFinancePage<Dlogszlb>(1) runs new Dlogszlb(1), and an empty list uses the
    // default constructor. A 0 passed this way arrives as an int variable, so it can't be taken
    // for a null pointer. The dialog has no parent here and is freed on closing.
    Gallery::framePage(4);
    auto* dialog = new T(args...);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    return dialog;
}

} // namespace

// Accounts of three types, income and expense categories, this month's records and budgets.
GALLERY_SEED([] {
    // Accounts refer to a type by this text and not by a number, so the strings in the account
    // list below must match these exactly. The last type has no account.
    for (const char* type : {"现金", "储蓄卡", "信用卡", "证券账户及基金理财账户"})
        Seed::row(QStringLiteral("zhanghaotype"), {{QStringLiteral("typename"), QString::fromUtf8(type)}});
    // The credit card's balance is negative, as money owed, and the cash account has an empty
    // number. Balances are written as given and are not worked out from the records below, so
    // changing a record does not change them.
    const struct
    {
        const char* name;
        const char* type;
        double balance;
        const char* number;
    } accounts[] = {
        {"钱包", "现金", 1206.5, ""},
        {"招商银行储蓄卡", "储蓄卡", 35800, "6225 8801 2345 6789"},
        {"交通银行信用卡", "信用卡", -2306, "4581 2300 9876 5432"},
        {"中国工商银行北京中关村支行工资储蓄卡", "储蓄卡", 123456789.25, "6222 0200 1234 5678 901"}};
    for (const auto& a : accounts)
        Seed::row(QStringLiteral("zhanghao"), {{QStringLiteral("zhname"), QString::fromUtf8(a.name)},
                                               {QStringLiteral("leixing"), QString::fromUtf8(a.type)},
                                               {QStringLiteral("moneys"), a.balance},
                                               {QStringLiteral("haoma"), QString::fromUtf8(a.number)},
                                               {QStringLiteral("addtime"), QStringLiteral("2026-01-05")}});
    // The first value is the direction, 0 for income and 1 for expense, the same coding the
    // records and templates use in shouzhi. This gives three income and four expense categories.
    for (const auto& [kind, name] :
         {std::pair{0, "工资"}, std::pair{0, "奖金"}, std::pair{1, "餐饮"}, std::pair{1, "交通"},
          std::pair{1, "房租"}, std::pair{0, "房产及其他投资收益"}, std::pair{1, "房屋装修及家具家电"}})
        Seed::row(QStringLiteral("shouzhitype"),
                  {{QStringLiteral("shouzhi"), kind}, {QStringLiteral("typename"), QString::fromUtf8(name)}});
    // Account and category are matched by name, and each category is used only with the direction
    // it was declared for above. Income and expense amounts are both positive, with kind giving
    // the direction: the December rent is 3500 with kind 1. Transfers have kind 3, no category and
    // a sign of their own, so the two rows of -50000000.5 and 50000000.5 add up to zero.
    const struct
    {
        const char* reason;
        int kind;
        const char* account;
        const char* category;
        double amount;
        const char* day;
    } records[] = {{"12月工资", 0, "招商银行储蓄卡", "工资", 15000, "2026-12-10"},
                   {"年度优秀员工奖", 0, "招商银行储蓄卡", "奖金", 3000, "2026-12-11"},
                   {"12月房租", 1, "招商银行储蓄卡", "房租", 3500, "2026-12-05"},
                   {"地铁月票", 1, "交通银行信用卡", "交通", 200, "2026-12-01"},
                   {"和同事吃午饭", 1, "钱包", "餐饮", 68.5, "2026-12-13"},
                   // Reasons, accounts and amounts of real length.
                   {"出售老家房产的全部房款（扣除中介费和税费后）", 0, "中国工商银行北京中关村支行工资储蓄卡",
                    "房产及其他投资收益", 286540317.65, "2026-12-03"},
                   {"给父母在老家装修房子的全部材料费和人工费", 1, "中国工商银行北京中关村支行工资储蓄卡",
                    "房屋装修及家具家电", 163084529.18, "2026-12-04"},
                   // A transfer: its outgoing row holds the negative amount.
                   {"转帐支出", 3, "中国工商银行北京中关村支行工资储蓄卡", "", -50000000.5, "2026-12-08"},
                   {"转帐收入", 3, "招商银行储蓄卡", "", 50000000.5, "2026-12-08"}};
    // Texts go through fromUtf8 because they hold Chinese; the dates are ASCII, so fromLatin1 is
    // enough.
    for (const auto& r : records)
        Seed::row(QStringLiteral("shouzhi"), {{QStringLiteral("yuanyin"), QString::fromUtf8(r.reason)},
                                              {QStringLiteral("shouzhi"), r.kind},
                                              {QStringLiteral("zhanghao"), QString::fromUtf8(r.account)},
                                              {QStringLiteral("leixing"), QString::fromUtf8(r.category)},
                                              {QStringLiteral("moneys"), r.amount},
                                              {QStringLiteral("addtime"), QString::fromLatin1(r.day)}});
    // Fill-in templates of both kinds, for 收支辅助填写.
    const struct
    {
        int kind;
        const char* category;
        const char* reason;
        double amount;
    } templates[] = {{0, "工资", "每月十号发放的基本工资和岗位津贴", 15000},
                     {0, "房产及其他投资收益", "老家房产的年租金收入（按年一次付清）", 123456789.25},
                     {1, "房租", "每月五号交给房东的房租和物业管理费", 3500},
                     {1, "房屋装修及家具家电", "客厅和两个卧室的全部家具家电的费用", 234567890.12}};
    // Two templates for each direction, with categories taken from the list above, so that a
    // filter by direction or category has something to find.
    for (const auto& t : templates)
        Seed::row(QStringLiteral("zidong"), {{QStringLiteral("shouzhi"), t.kind},
                                             {QStringLiteral("leixing"), QString::fromUtf8(t.category)},
                                             {QStringLiteral("yuanyin"), QString::fromUtf8(t.reason)},
                                             {QStringLiteral("moneys"), t.amount}});
    // Budgets are keyed by year, month and category name. They fall in December 2026 like the
    // records, so 餐饮 has 68.5 spent of 1500 and 交通 200 of 300.
    for (const auto& [category, amount] : {std::pair{"餐饮", 1500.0}, std::pair{"交通", 300.0}})
        Seed::row(QStringLiteral("yusuan"), {{QStringLiteral("y_year"), 2026},
                                             {QStringLiteral("y_month"), 12},
                                             {QStringLiteral("y_type"), QString::fromUtf8(category)},
                                             {QStringLiteral("y_value"), amount}});
})

// The finance page as it opens, and on each of its tabs.
GALLERY_ENTRY(Frmcw, "Frmcw", [] { return Gallery::framePage(4); })
const bool financeTabs = [] {
    // Adds Frmcw-tab0 to Frmcw-tab4 by hand, as the names are made in a loop. tab is captured by
    // value because the entry runs after the loop variable is gone. The text from qPrintable lives
    // only until the end of the addEntry call, so a pointer to it must not be kept beyond that.
    for (int tab = 0; tab < 5; ++tab) {
        Gallery::addEntry(__FILE__, "Frmcw", qPrintable(QStringLiteral("Frmcw-tab%1").arg(tab)), [tab] {
            QWidget* frame = Gallery::framePage(4);
            // With no Frmcw, or with fewer tabs than five, the entry still returns the frame and
            // leaves the page on the tab it opened with.
            if (Frmcw* page = Windows::find<Frmcw>(); page && tab < page->SSTab1->count())
                Gallery::clickTab(page->SSTab1, tab);
            return frame;
        });
    }
    // The returned value carries no information. Initializing financeTabs is what makes the loop
    // run, during static initialization.
    return true;
}();
// The helper's template argument picks the dialog. The number given for Dlogszlb below is the
// direction, 0 for income and 1 for expense.
GALLERY_ENTRY(Dlogzhlb, "Dlogzhlb", [] { return overFinancePage<Dlogzhlb>(); })
GALLERY_ENTRY(Dlogszlb, "Dlogszlb-income", [] { return overFinancePage<Dlogszlb>(0); })
GALLERY_ENTRY(Dlogszlb, "Dlogszlb-expense", [] { return overFinancePage<Dlogszlb>(1); })
GALLERY_ENTRY(Dlogzhuanzhang, "Dlogzhuanzhang", [] { return overFinancePage<Dlogzhuanzhang>(); })
GALLERY_ENTRY(DlogAddYS, "DlogAddYS", [] { return overFinancePage<DlogAddYS>(); })
// As 辅助填写 of the income and expense dialogs opens it: its category filter and its templates.
GALLERY_ENTRY(DlogCWFZ, "DlogCWFZ", [] {
    // The helper returns a plain QWidget pointer. The static_cast back is valid because the helper
    // has just built exactly this type.
    QWidget* dialog = overFinancePage<DlogCWFZ>();
    static_cast<DlogCWFZ*>(dialog)->FillSRLB();
    return dialog;
})
GALLERY_ENTRY(DlogCWFZ, "DlogCWFZ-expense", [] {
    QWidget* dialog = overFinancePage<DlogCWFZ>();
    // The mode is set before FillSRLB is called, so the fill runs with expense already chosen. The
    // entry above leaves the mode as the constructor set it.
    static_cast<DlogCWFZ*>(dialog)->shouzhiMode = 1;
    static_cast<DlogCWFZ*>(dialog)->FillSRLB();
    return dialog;
})
