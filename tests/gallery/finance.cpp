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
    Gallery::framePage(4);
    auto* dialog = new T(args...);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    return dialog;
}

} // namespace

// Accounts of three types, income and expense categories, this month's records and budgets.
GALLERY_SEED([] {
    for (const char* type : {"现金", "储蓄卡", "信用卡"})
        Seed::row(QStringLiteral("zhanghaotype"), {{QStringLiteral("typename"), QString::fromUtf8(type)}});
    const struct
    {
        const char* name;
        const char* type;
        double balance;
        const char* number;
    } accounts[] = {{"钱包", "现金", 1206.5, ""},
                    {"招商银行储蓄卡", "储蓄卡", 35800, "6225 8801 2345 6789"},
                    {"交通银行信用卡", "信用卡", -2306, "4581 2300 9876 5432"}};
    for (const auto& a : accounts)
        Seed::row(QStringLiteral("zhanghao"), {{QStringLiteral("zhname"), QString::fromUtf8(a.name)},
                                               {QStringLiteral("leixing"), QString::fromUtf8(a.type)},
                                               {QStringLiteral("moneys"), a.balance},
                                               {QStringLiteral("haoma"), QString::fromUtf8(a.number)},
                                               {QStringLiteral("addtime"), QStringLiteral("2026-01-05")}});
    for (const auto& [kind, name] : {std::pair{0, "工资"}, std::pair{0, "奖金"}, std::pair{1, "餐饮"},
                                     std::pair{1, "交通"}, std::pair{1, "房租"}})
        Seed::row(QStringLiteral("shouzhitype"),
                  {{QStringLiteral("shouzhi"), kind}, {QStringLiteral("typename"), QString::fromUtf8(name)}});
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
                   {"和同事吃午饭", 1, "钱包", "餐饮", 68.5, "2026-12-13"}};
    for (const auto& r : records)
        Seed::row(QStringLiteral("shouzhi"), {{QStringLiteral("yuanyin"), QString::fromUtf8(r.reason)},
                                              {QStringLiteral("shouzhi"), r.kind},
                                              {QStringLiteral("zhanghao"), QString::fromUtf8(r.account)},
                                              {QStringLiteral("leixing"), QString::fromUtf8(r.category)},
                                              {QStringLiteral("moneys"), r.amount},
                                              {QStringLiteral("addtime"), QString::fromLatin1(r.day)}});
    for (const auto& [category, amount] : {std::pair{"餐饮", 1500.0}, std::pair{"交通", 300.0}})
        Seed::row(QStringLiteral("yusuan"), {{QStringLiteral("y_year"), 2026},
                                             {QStringLiteral("y_month"), 12},
                                             {QStringLiteral("y_type"), QString::fromUtf8(category)},
                                             {QStringLiteral("y_value"), amount}});
})

// The finance page as it opens, and on each of its tabs.
GALLERY_ENTRY(Frmcw, "Frmcw", [] { return Gallery::framePage(4); })
const bool financeTabs = [] {
    for (int tab = 0; tab < 5; ++tab) {
        Gallery::addEntry(__FILE__, "Frmcw", qPrintable(QStringLiteral("Frmcw-tab%1").arg(tab)), [tab] {
            QWidget* frame = Gallery::framePage(4);
            if (Frmcw* page = Windows::find<Frmcw>(); page && tab < page->SSTab1->count())
                page->SSTab1->setCurrentIndex(tab);
            return frame;
        });
    }
    return true;
}();
GALLERY_ENTRY(Dlogzhlb, "Dlogzhlb", [] { return overFinancePage<Dlogzhlb>(); })
GALLERY_ENTRY(Dlogszlb, "Dlogszlb-income", [] { return overFinancePage<Dlogszlb>(0); })
GALLERY_ENTRY(Dlogszlb, "Dlogszlb-expense", [] { return overFinancePage<Dlogszlb>(1); })
GALLERY_ENTRY(Dlogzhuanzhang, "Dlogzhuanzhang", [] { return overFinancePage<Dlogzhuanzhang>(); })
GALLERY_ENTRY(DlogAddYS, "DlogAddYS", [] { return overFinancePage<DlogAddYS>(); })
GALLERY_ENTRY(DlogCWFZ, "DlogCWFZ", [] { return overFinancePage<DlogCWFZ>(); })
