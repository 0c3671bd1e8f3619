// Refills after commits made elsewhere. The other program (or another session) commits on a connection
// of its own; this program learns of it only by its own look at the file, as its timer takes one every
// second, and announces it through the refresh hub. Each operation times that look and everything it
// sets off until the event loop is free again: the refill, column fitting and layout, painting.
// The window is shown alone, as the user has it; what the other side wrote is taken back afterwards.
#include "bench/Bench.h"
#include "bench/BenchData.h"
#include "bench/Elsewhere.h"

#include "contacts/Frmrj.h"
#include "finance/Frmcw.h"
#include "finance/PostingStore.h"
#include "platform/Db.h"
#include "shell/Wiring.h"
#include "stock/Dlgcgtd.h"
#include "stock/Frmcg.h"
#include "stock/MDIForm1.h"
#include "stock/StockStartup.h"
#include "stock/TradeStore.h"
#include "ui/OtherWrites.h"

#include <QPixmap>
#include <QPointer>
#include <QTabWidget>
#include <QTreeWidget>
#include <map>
#include <memory>
#include <optional>

namespace {

const QString kAccount = QStringLiteral("账户0");
constexpr qint64 kGoods = 1;

// One operation's window on screen with the other side's connection; taken down when the operation
// has been timed, leaving the windows and rows as it found them.
struct Stage
{
    std::optional<Elsewhere> other{std::in_place};
    QList<QPointer<QWidget>> hidden; // the windows that were on screen before
    std::function<void()> takeDown;  // closes what the operation opened
    int commits = 0;

    ~Stage()
    {
        if (takeDown)
            takeDown();
        other.reset();        // takes back its rows
        OtherWrites::check(); // this program takes note of that, with none of its lists shown
        for (const QPointer<QWidget>& w : hidden) {
            if (w)
                w->show();
        }
        Bench::settle();
    }
};
using StagePtr = std::shared_ptr<Stage>;

// Hides every other window; this program takes note of where the file stands.
StagePtr stage()
{
    auto s = std::make_shared<Stage>();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible()) {
            s->hidden << w;
            w->hide();
        }
    }
    Bench::settle();
    OtherWrites::check();
    return s;
}

// The program's look at the file and all its announcement sets off.
void lookAndSettle()
{
    if (!OtherWrites::check())
        qWarning("the commit made elsewhere was not seen");
    Bench::settle();
}

// ---- What the other side commits -----------------------------------------------------------------

void post(Elsewhere& e, const QString& reason, int kind, const QString& category, double amount)
{
    const qint64 account =
        e.scalar(QStringLiteral("select id from zhanghao where zhname = ?"), {kAccount}).toLongLong();
    e.keep(QStringLiteral("zhanghao"), QStringLiteral("moneys"), account);
    e.exec(
        QStringLiteral("insert into shouzhi (yuanyin, shouzhi, zhanghao, leixing, moneys, addtime, beizhu) "
                       "values (?, ?, ?, ?, ?, ?, '')"),
        {reason, kind, kAccount, category, amount, Db::dateText(BenchData::today())});
    e.exec(QStringLiteral("update zhanghao set moneys = round(moneys + ?, 2) where id = ?"),
           {kind == Finance::Expense ? -amount : amount, account});
}

// A sale as quorvel_stock saves one: the row, the goods taken out, and its posting (an income record
// under 销售收入 and the account's balance), in one transaction.
void sell(Stage& s)
{
    Elsewhere& e = *s.other;
    e.keep(QStringLiteral("spkc"), QStringLiteral("spsl"), kGoods);
    e.commit([&] {
        const qint64 id =
            e.exec(QStringLiteral("insert into spxs (splb, spmc, xssl, xsjg, srzh, xsrq, kehu, bz) "
                                  "select splb, spmc, 1, 12.5, ?, ?, '张三', '' from spkc where id = ?"),
                   {kAccount, Db::dateText(BenchData::today()), kGoods});
        e.exec(QStringLiteral("update spkc set spsl = spsl - 1 where id = ?"), {kGoods});
        post(e, TradeStore::saleReason(id), Finance::Income, QStringLiteral("销售收入"), 12.5);
    });
}

// A purchase as quorvel_stock saves one, posted under 采购支出.
void buy(Stage& s)
{
    Elsewhere& e = *s.other;
    e.keep(QStringLiteral("spkc"), QStringLiteral("spsl"), kGoods);
    e.commit([&] {
        const qint64 id =
            e.exec(QStringLiteral("insert into spcg (splb, spmc, cgsl, cbj, zfzh, gys, cgrq, bz) "
                                  "select splb, spmc, 2, 8.5, ?, '张三', ?, '' from spkc where id = ?"),
                   {kAccount, Db::dateText(BenchData::today()), kGoods});
        e.exec(QStringLiteral("update spkc set spsl = spsl + 2 where id = ?"), {kGoods});
        post(e, TradeStore::purchaseReason(id), Finance::Expense, QStringLiteral("采购支出"), 17.0);
    });
}

// quorvel_stock changes a goods row's note: nothing quorvel_time shows.
void changeGoods(Stage& s)
{
    Elsewhere& e = *s.other;
    e.keep(QStringLiteral("spkc"), QStringLiteral("bz"), kGoods);
    const int n = ++s.commits;
    e.commit([&] {
        e.exec(QStringLiteral("update spkc set bz = ? where id = ?"),
               {QStringLiteral("备注%1").arg(n), kGoods});
    });
}

// quorvel_time saves a task: nothing quorvel_stock shows.
void changeTask(Stage& s)
{
    Elsewhere& e = *s.other;
    e.keep(QStringLiteral("renwu"), QStringLiteral("title"), 1);
    const int n = ++s.commits;
    e.commit([&] {
        e.exec(QStringLiteral("update renwu set title = ? where id = 1"), {QStringLiteral("任务%1").arg(n)});
    });
}

// Another session adds a contact, as 增加 writes one.
void addContact(Stage& s)
{
    Elsewhere& e = *s.other;
    const int n = ++s.commits;
    e.commit([&] {
        e.exec(
            QStringLiteral("insert into renji (name, sex, tel, leibie, birthday, nongli) "
                           "values (?, 1, ?, 1, '1990-05-01', '')"),
            {QStringLiteral("李四新%1").arg(n), QStringLiteral("010-9%1").arg(n, 7, 10, QLatin1Char('0'))});
    });
}

using Commit = void (*)(Stage&);

// The user's highlight on the middle row, scrolled to, as after a click on it.
void holdMiddleRow(QTreeWidget* list)
{
    if (QTreeWidgetItem* row = list->topLevelItem(list->topLevelItemCount() / 2)) {
        list->setCurrentItem(row);
        list->scrollToItem(row);
    }
}

Bench::Step timed(const StagePtr& s, Commit commit)
{
    return {[s, commit] { commit(*s); }, [s] { lookAndSettle(); }};
}

// The same, then `window` drawn whole as the screen shows it: every row's layout and paint, not only
// what the refill marked for repainting.
Bench::Step timedPainted(const StagePtr& s, Commit commit, QWidget* window)
{
    return {[s, commit] { commit(*s); },
            [s, w = QPointer<QWidget>(window)] {
                lookAndSettle();
                if (w)
                    w->grab();
            }};
}

// ---- 财务管理 (quorvel_time, quorvel_stock writing) ---------------------------------------------------

Bench::Step financeTab(int tab, Commit commit)
{
    StagePtr s = stage();
    Frmcw* w = Bench::shown<Frmcw>();
    w->SSTab1->setCurrentIndex(tab);
    const std::map<int, QTreeWidget*> lists{{Frmcw::AccountTab, w->ListView1},
                                            {Frmcw::IncomeTab, w->ListView2},
                                            {Frmcw::ExpenseTab, w->ListView3}};
    if (lists.count(tab))
        holdMiddleRow(lists.at(tab));
    Bench::settle();
    s->takeDown = [w = QPointer<Frmcw>(w)] {
        if (w) {
            Windows::forget(w);
            delete w;
        }
    };
    return timed(s, commit);
}

const bool financeReport = Bench::add("财务管理 报表查询 after a sale posted elsewhere",
                                      [] { return financeTab(Frmcw::ReportTab, sell); });
const bool financeAccounts = Bench::add("财务管理 帐户管理 after a sale posted elsewhere",
                                        [] { return financeTab(Frmcw::AccountTab, sell); });
const bool financeIncome = Bench::add("财务管理 收入管理 after a sale posted elsewhere",
                                      [] { return financeTab(Frmcw::IncomeTab, sell); });
const bool financeExpense = Bench::add("财务管理 支出管理 after a sale posted elsewhere",
                                       [] { return financeTab(Frmcw::ExpenseTab, sell); });
const bool financeBudgets = Bench::add("财务管理 预算管理 after a sale posted elsewhere",
                                       [] { return financeTab(Frmcw::BudgetTab, sell); });

const bool financeReportQuiet = Bench::add("财务管理 报表查询 after a goods row changed elsewhere",
                                           [] { return financeTab(Frmcw::ReportTab, changeGoods); });
const bool financeAccountsQuiet = Bench::add("财务管理 帐户管理 after a goods row changed elsewhere",
                                             [] { return financeTab(Frmcw::AccountTab, changeGoods); });
const bool financeIncomeQuiet = Bench::add("财务管理 收入管理 after a goods row changed elsewhere",
                                           [] { return financeTab(Frmcw::IncomeTab, changeGoods); });
const bool financeExpenseQuiet = Bench::add("财务管理 支出管理 after a goods row changed elsewhere",
                                            [] { return financeTab(Frmcw::ExpenseTab, changeGoods); });
const bool financeBudgetsQuiet = Bench::add("财务管理 预算管理 after a goods row changed elsewhere",
                                            [] { return financeTab(Frmcw::BudgetTab, changeGoods); });

// ---- 人际关系 ------------------------------------------------------------------------------------------

const bool contacts = Bench::add("人际关系 after a contact added elsewhere", [] {
    StagePtr s = stage();
    Frmrj* w = Bench::shown<Frmrj>();
    holdMiddleRow(w->ListView1);
    Bench::settle();
    s->takeDown = [w = QPointer<Frmrj>(w)] {
        if (w) {
            Windows::forget(w);
            delete w;
        }
    };
    return timed(s, addContact);
});

// ---- quorvel_stock (quorvel_time writing) ----------------------------------------------------------

// quorvel_stock's frame on one of its lists, its own announcement of the other program's commits in
// place; `opened` opens what else the user has open on it.
Bench::Step stockList(void (MDIForm1::*list)(), Commit commit, void (*opened)(MDIForm1*) = nullptr,
                      bool painted = false)
{
    StagePtr s = stage();
    MDIForm1* frame = StockStartup::showFrame();
    (frame->*list)();
    if (opened)
        opened(frame);
    Bench::settle();
    s->takeDown = [frame = QPointer<MDIForm1>(frame)] {
        delete Windows::find<Dlgcgtd>();
        delete frame.data();
        Wiring::bindAll(); // quorvel_time's announcement back
    };
    return painted ? timedPainted(s, commit, frame) : timed(s, commit);
}

void purchaseEntryOpen(MDIForm1* frame)
{
    frame->ActiveForm()->Toolbar1_ButtonClick(1);
}

const bool sales =
    Bench::add("销售管理 after a sale elsewhere", [] { return stockList(&MDIForm1::xsgl_Click, sell); });
const bool salesPainted = Bench::add("销售管理 after a sale elsewhere, painted (grab)",
                                     [] { return stockList(&MDIForm1::xsgl_Click, sell, nullptr, true); });
const bool purchases =
    Bench::add("采购管理 after a purchase elsewhere", [] { return stockList(&MDIForm1::cggl_Click, buy); });
const bool purchasesEntry = Bench::add("采购管理 with 采购填单 open, after a purchase elsewhere", [] {
    return stockList(&MDIForm1::cggl_Click, buy, purchaseEntryOpen);
});
const bool salesQuiet = Bench::add("销售管理 after a task saved in quorvel_time",
                                   [] { return stockList(&MDIForm1::xsgl_Click, changeTask); });
const bool purchasesQuiet = Bench::add("采购管理 after a task saved in quorvel_time",
                                       [] { return stockList(&MDIForm1::cggl_Click, changeTask); });

} // namespace
