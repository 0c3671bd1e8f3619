// The walk's windows of finance/: income and expense records, accounts, their categories, budgets;
// and the balance rule the money windows keep.

#include "Walk.h"

#include "finance/BudgetStore.h"
#include "finance/DlogAddYS.h"
#include "finance/DlogCWFZ.h"
#include "finance/Dlogszlb.h"
#include "finance/Dlogzhlb.h"
#include "finance/FinanceStore.h"
#include "finance/Frmcw.h"
#include "finance/MoneyFormat.h"
#include "finance/PostingStore.h"
#include "finance/TemplateStore.h"
#include "platform/Db.h"
#include "ui/Controls.h"
#include "ui/ReportRows.h"
#include "ui/Windows.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

namespace Walk {

// The result depends on the parity of i alone: 0 and 2 give 信用卡, 1 and 3 give 储蓄卡. Seeding code
// that runs i over 0 and 1 through it therefore stores both names it can return, and an account
// numbered higher still names a stored type.
QString accountTypeOf(int i)
{
    return i % 2 ? QStringLiteral("储蓄卡") : QStringLiteral("信用卡");
}

namespace {

// Two accounts, two categories of each kind, and four records of `kind` differing in every field.
void seedMoney(Ids& ids, int kind)
{
    // Accounts name their type by its text, so both types go in before the accounts below that use
    // them.
    for (int i = 0; i < 2; ++i)
        ensureRow("zhanghaotype", {{"typename", accountTypeOf(i)}});
    // The category names depend on the kind, and the records below pick from this list by index,
    // so both branches must keep two names.
    const QStringList categories =
        kind == Finance::Income ? QStringList{"工资", "奖金"} : QStringList{"餐饮", "交通"};
    // Each category row carries the kind next to its name, because income and expense categories
    // share the table shouzhitype and are told apart by the shouzhi column.
    for (const QString& c : categories)
        ensureRow("shouzhitype", {{"shouzhi", kind}, {"typename", c}});
    const QStringList accounts{"现金", "银行"};
    // The two accounts differ in each field. 现金 (i = 0) is a 信用卡 account with 99000, opened on 1
    // November with number 620; 银行 (i = 1) is a 储蓄卡 account with 48000, opened on 2 November with
    // number 621.
    for (int i = 0; i < 2; ++i) {
        qint64 id = 0;
        PostingStore::addAccount(Account{0, accounts[i], accountTypeOf(i), 99000 - 51000 * i,
                                         QDate(2026, 11, 1 + i), QStringLiteral("62%1").arg(i),
                                         QStringLiteral("acct%1").arg(i)},
                                 &id);
        // The id is filed under the account's name, while the records below are filed as record1
        // to record4.
        ids.insert(accounts[i], id);
    }
    // The account follows i % 2 and the category (i / 2) % 2, so the four records cover the four
    // pairings once each: 1 is 银行 with the first category, 2 is 现金 with the second, 3 is 银行 with
    // the second, 4 is 现金 with the first. Amounts run 1007, 2014, 3021, 4028 and days 3, 5, 7, 9
    // December, so a field shown from the wrong record stands out.
    for (int i = 1; i <= 4; ++i)
        ids.insert(QStringLiteral("record%1").arg(i),
                   PostingStore::addRecord(MoneyRecord{
                       0, QStringLiteral("r%1").arg(i), kind, accounts[i % 2], categories[(i / 2) % 2],
                       1000 * i + 7 * i, QDate(2026, 12, 1 + 2 * i), QStringLiteral("note%1").arg(i)}));
    // Enough rows more for the list to scroll.
    for (int i = 5; i <= 34; ++i)
        PostingStore::addRecord(MoneyRecord{0, QStringLiteral("r%1").arg(i), kind, accounts[i % 2],
                                            categories[(i / 2) % 2], 100 * i + 3, QDate(2026, 12, 1 + i % 12),
                                            QStringLiteral("note%1").arg(i)});
}

} // namespace

// Each account's balance less what its records posted: only a posting may move a balance.
QString balances()
{
    // The accounts are read in id order so that the text comes out the same from call to call as
    // long as no base has moved, and two results can be compared as plain strings.
    QStringList out;
    QSqlQuery q = Db::exec(QStringLiteral("select zhname, moneys from zhanghao order by id"));
    while (q.next()) {
        // The base starts as the stored balance and the loop below undoes the postings: an income
        // is subtracted, anything else is added back. A stored balance of 101014 with one income
        // of 2014 gives 99000, the same figure as before that income was posted.
        qint64 base = Money::fromVariant(q.value(1));
        // Records refer to their account by name, not by id. The binary collation keeps accounts
        // whose names differ only in case apart, so a record counts for the account with its exact
        // spelling.
        QSqlQuery r =
            Db::exec(QStringLiteral("select shouzhi, moneys from shouzhi where zhanghao = ? collate binary"),
                     {q.value(0)});
        while (r.next())
            base += (r.value(0).toInt() == Finance::Income ? -1 : 1) * Money::fromVariant(r.value(1));
        out << q.value(0).toString() + QLatin1Char('=') + Money::text(base);
    }
    return out.join(QStringLiteral(", "));
}

namespace {

// Describes the income or the expense tab of Frmcw to the walk. The two tabs mirror each other
// with separate controls, so `income` chooses the control at each place; a control taken from the
// wrong side would compare one tab's boxes with the other tab's record.
Walked moneyTab(const Ids&, int kind)
{
    auto* w = Windows::get<Frmcw>();
    const bool income = kind == Finance::Income;
    // Other entries use the same window on its other tabs, so the tab is chosen here before
    // anything is read from it.
    w->SSTab1->setCurrentIndex(income ? Frmcw::IncomeTab : Frmcw::ExpenseTab);
    Walked k;
    k.window = w;
    k.list = income ? w->ListView2 : w->ListView3;
    // The choices are queries run at the moment of the call, not lists taken now, so accounts and
    // categories added or renamed during the walk count as soon as they are stored.
    const auto accounts = [] { return valuesOf(QStringLiteral("select zhname from zhanghao")); };
    const auto categories = [kind] {
        return valuesOf(QStringLiteral("select typename from shouzhitype where shouzhi = ?"), {kind});
    };
    View v;
    v.table = "shouzhi";
    // The list pointer is captured by value. `k` is a local that is returned, so a reference to it
    // inside the lambda would dangle once this function ends.
    v.held = [list = k.list] { return heldId(list); };
    // The account and category boxes are compared by text, because the columns zhanghao and
    // leixing hold names.
    v.boxes = {lineBox("名称", income ? w->Text5 : w->Text7, "yuanyin"),
               choiceBox("帐户", income ? w->Combo2 : w->Combo4, "zhanghao", accounts),
               choiceBox("类别", income ? w->Combo3 : w->Combo5, "leixing", categories),
               amountBox("金额", income ? w->Text6 : w->Text8, "moneys"),
               dateBox("日期", income ? w->DTPicker2 : w->DTPicker3, "addtime", QDate(2026, 12, 1), 12),
               textBox("备注", income ? w->RichTextBox5 : w->RichTextBox2, "beizhu")};
    // Holding no record the edit area keeps its text as the form of a new one; 修改 and 删除 say what to
    // select.
    for (Box& b : v.boxes)
        b.keeps = true;
    // The view is copied into k.views here, so the `keeps` marks have to be set on v.boxes before
    // this line; a later change to `v` would not reach the walk.
    k.views = {v};
    k.add = income ? w->Command4 : w->Command11;
    k.modify = income ? w->Command5 : w->Command12;
    k.remove = income ? w->Command6 : w->Command13;
    // Setting the index a Qt tab widget already has changes nothing and sends no signal. The tab
    // is therefore left for the opposite one and entered again, which makes the window fill it
    // afresh.
    k.refill = [w, income] {
        w->SSTab1->setCurrentIndex(income ? Frmcw::ExpenseTab : Frmcw::IncomeTab);
        w->SSTab1->setCurrentIndex(income ? Frmcw::IncomeTab : Frmcw::ExpenseTab);
    };
    // Both references go by text: the record's zhanghao matches zhanghao.zhname and its leixing
    // matches shouzhitype.typename. This has to be set before the otherInOtherCase calls below,
    // which are given k.refs.
    k.refs = {{"shouzhi", "zhanghao", "zhanghao", "zhname"},
              {"shouzhi", "leixing", "shouzhitype", "typename"}};
    // The function itself is stored, not its present result, so the balances are worked out anew
    // whenever the walk asks for them.
    k.invariant = balances;
    k.walksView = true;
    k.follows = {"shouzhi"};
    k.addsAsShown = true;
    // quorvel_stock posts a sale or a purchase; quorvel_time's other copy adds an account or a category.
    const std::shared_ptr<OtherProgram> other = otherProgram();
    k.others = {
        {"posts a record",
         [other, kind, categories](qint64) {
             // The record goes in by plain SQL from the other program, past PostingStore and the
             // window. With no category of this kind left, value(0) yields an empty string, so the
             // row is still written, with an empty leixing.
             other->exec(QStringLiteral("insert into shouzhi (yuanyin, shouzhi, zhanghao, leixing, moneys, "
                                        "addtime, beizhu) values (?, ?, '现金', ?, 3.5, '2026-12-05', '')"),
                         {QStringLiteral("另记%1").arg(typedSerial()), kind, categories().value(0)});
             return true;
         }},
        {"adds an account",
         [other](qint64) {
             other->exec(QStringLiteral("insert into zhanghao (zhname, leixing, moneys, addtime) values "
                                        "(?, '储蓄卡', 0, '2026-12-01')"),
                         {QStringLiteral("另户%1").arg(typedSerial())});
             return true;
         }},
        {"adds a category", [other, kind](qint64) {
             // The new category takes the tab's own kind, and its name follows the kind: 销售收入 with
             // a number for income, 采购支出 with a number for expense.
             other->exec(QStringLiteral("insert into shouzhitype (shouzhi, typename) values (?, ?)"),
                         {kind, kind == Finance::Income ? QStringLiteral("销售收入%1").arg(typedSerial())
                                                        : QStringLiteral("采购支出%1").arg(typedSerial())});
             return true;
         }}};
    // The entry the held record names, renamed and given a namesake in other case.
    const auto named = [kind, list = k.list](const QString& table, const QString& column, const QString& of) {
        // Goes from the highlighted row to the record's stored name, then to the id of the entry
        // of that name. The record is read from the database, so what is typed in the boxes has no
        // influence.
        const qint64 held = ReportRows::selectedId(list);
        const QString name = held ? Seed::column("shouzhi", held, column).toString() : QString();
        // Table and column names cannot be bound as SQL parameters, so they are put in as text;
        // they come from the literals in the two calls below. The name itself is bound.
        QString sql = QStringLiteral("select id from %1 where %2 = ?").arg(table, of);
        QVariantList values{name};
        if (table == QLatin1String("shouzhitype")) {
            // An income and an expense category may have the same name, so the kind has to narrow
            // the search or the entry of the other kind could be picked.
            sql += QStringLiteral(" and shouzhi = ?");
            values << kind;
        }
        // The answer is 0 in each case without an entry: no record held, an empty name, or no
        // match, where value(0) is an empty string and converts to 0.
        return name.isEmpty() ? qint64(0) : valuesOf(sql, values).value(0).toLongLong();
    };
    k.others << otherInOtherCase(
        QStringLiteral("record's category"), "shouzhitype", "typename",
        [named] { return named("shouzhitype", "leixing", "typename"); }, k.refs);
    k.others << otherInOtherCase(
        QStringLiteral("record's account"), "zhanghao", "zhname",
        [named] { return named("zhanghao", "zhanghao", "zhname"); }, k.refs);
    // The ids the list should show are worked out from the tab's own two date boxes, read at the
    // time of the call. `between` includes both end days, and the dates are compared in the text
    // form Db::dateText gives.
    k.listed = [w, income] {
        const int kind = income ? Finance::Income : Finance::Expense;
        const QDate from = (income ? w->DTP6 : w->DTP8)->date(), to = (income ? w->DTP7 : w->DTP9)->date();
        return idsOf(QStringLiteral("select id from shouzhi where shouzhi = ? and addtime between ? and ?"),
                     {kind, Db::dateText(from), Db::dateText(to)});
    };
    k.elsewhere = {
        {"帐户管理 删除 the record's account",
         [w, income](qint64 held) {
             // The account's name is read from the held record before anything is switched or
             // deleted, because the later steps need it to find the row.
             const QString account = Seed::column("shouzhi", held, "zhanghao").toString();
             // With no record held, or its account not in the account list as it stands, the step
             // has nothing to act on and returns false without having touched the window.
             if (!held || !ListInput::row(w->ListView1, account))
                 return false;
             w->SSTab1->setCurrentIndex(Frmcw::AccountTab); // fills the account list again
             // The row is looked up a second time because the switch filled the list again; an
             // item pointer from before the switch could belong to a row that no longer exists.
             QTreeWidgetItem* row = ListInput::row(w->ListView1, account);
             // The account was in the list before the refill but is not in it now. The tab has
             // already been switched, so it is put back, and the step counts as taken.
             if (!row) {
                 w->SSTab1->setCurrentIndex(income ? Frmcw::IncomeTab : Frmcw::ExpenseTab);
                 return true;
             }
             ListInput::click(w->ListView1, row);
             click(w->Command1);
             // The walk goes on with the income or expense list, so its tab has to be in front
             // again after the deletion.
             w->SSTab1->setCurrentIndex(income ? Frmcw::IncomeTab : Frmcw::ExpenseTab);
             return true;
         },
         true},
        {"收支类别 删除 the record's category",
         [kind](qint64 held) {
             if (!held)
                 return false;
             // The manager is built with the kind of this tab, since it lists one kind of category
             // and the record's own category has to be among them.
             auto* d = new Dlogszlb(kind);
             return deleteInManager(d, d->ListView1, d->Command3,
                                    Seed::column("shouzhi", held, "leixing").toString());
         }},
    };
    return k;
}

// 预算管理: the income categories with this month's budget and actual amounts.
Walked budgetTab(const Ids&)
{
    // Describes a tab that is read and not edited: no add, modify or remove button is set. The one
    // box compares the category name in column 1 with the stored row; the amounts in the other
    // columns are not compared here.
    Walked k;
    auto* w = Windows::get<Frmcw>();
    w->SSTab1->setCurrentIndex(Frmcw::BudgetTab);
    QTreeWidget* list = w->ListView8;
    k.window = w;
    k.list = list;
    View v;
    v.table = "shouzhitype";
    v.held = [list] { return heldId(list); };
    v.boxes = {cellBox("收入项目", list, 1, "typename")};
    k.views = {v};
    k.walksView = true;
    k.follows = {"shouzhitype"};
    // The expected rows come from FinanceStore, so an income category added by the other program
    // belongs to the list from the moment it is stored.
    k.listed = [] { return idsIn(FinanceStore::categories(Finance::Income)); };
    k.chosen = {chosenBox("年", w->Combo6), chosenBox("月", w->Combo7)};
    // This tab fills again through its button Command18, so no detour over another tab is needed
    // as in moneyTab.
    k.refill = [w] { click(w->Command18); };
    const std::shared_ptr<OtherProgram> other = otherProgram();
    k.others = {otherPostsMoney(),
                {"adds 销售收入", [other](qint64) {
                     other->exec(QStringLiteral("insert into shouzhitype (shouzhi, typename) "
                                                "values (?, ?)"),
                                 {int(Finance::Income), QStringLiteral("销售收入%1").arg(typedSerial())});
                     return true;
                 }}};
    return k;
}

// Stores k1 to k4 under one kind. The registered entries pass the same kind here and to
// categoryManager; with different kinds the manager would not list the seeded rows.
void seedCategories(int kind)
{
    for (int i = 1; i <= 4; ++i)
        Seed::row("shouzhitype", {{"typename", QStringLiteral("k%1").arg(i)}, {"shouzhi", kind}});
}

// 收支类别 of one kind; the other program adds entries of that kind.
Walked categoryManager(int kind)
{
    // The kind is given twice: in the condition that narrows the shared table to this manager's
    // rows, and as the column value that belongs to an entry of it. Both have to agree.
    return namedManager(new Dlogszlb(kind), "类别", "shouzhitype", "typename", "shouzhi = ?",
                        {{"shouzhi", kind}});
}

// The fill-in template picker of income records: the templates of the category chosen in its filter.
Walked templatePicker(const Ids&)
{
    Walked k;
    DlogCWFZ* w = Windows::get<DlogCWFZ>();
    // The mode is set before the categories are filled and the window is shown. It has to suit the
    // rest of this entry, which compares the window with income templates and income categories.
    w->shouzhiMode = 0;
    w->FillSRLB();
    w->show();
    k.window = w;
    k.list = w->ListView1;
    View v;
    v.table = "zidong";
    v.held = [w] { return heldId(w->ListView1); };
    v.boxes = {cellBox("项目", w->ListView1, 1, "yuanyin"), cellBox("类别", w->ListView1, 2, "leixing")};
    k.views = {v};
    k.remove = w->Command1;
    k.walksView = true;
    k.follows = {"zidong"};
    k.listed = [w] {
        // Index 0, and -1 for an empty box, mean that no category narrows the list, so the
        // templates of the whole income kind are expected. From index 1 on the text of the choice
        // is the filter.
        return w->Combo1->currentIndex() <= 0
                   ? idsIn(TemplateStore::templates(Finance::Income))
                   : idsIn(TemplateStore::templates(Finance::Income, Ui::choiceText(w->Combo1)));
    };
    k.chosen = {chosenBox("类别", w->Combo1)};
    k.chooses = {{"a category chosen", [w](qint64) {
                      // With fewer than two entries there is no category besides the first entry,
                      // so there is nothing to choose.
                      if (w->Combo1->count() < 2)
                          return false;
                      // The remainder can be 0, which goes back to the unfiltered list: with three
                      // entries a serial of 7 picks index 1 and a serial of 6 picks index 0.
                      pick(w->Combo1, typedSerial() % w->Combo1->count());
                      return true;
                  }}};
    const std::shared_ptr<OtherProgram> other = otherProgram();
    const auto category = [w] { return Ui::choiceText(w->Combo1); };
    // Tells whether a text is an income category now in the table, by exact, case-sensitive
    // comparison. The two steps below ask it first, so they do nothing when the filter is empty or
    // shows a text that is not a stored category.
    const auto stored = [](const QString& c) {
        return !c.isEmpty() && valuesOf(QStringLiteral("select typename from shouzhitype where shouzhi = ?"),
                                        {int(Finance::Income)})
                                   .contains(c);
    };
    k.others = {{"adds a template",
                 [other](qint64) {
                     // typedSerial() is called once for the category and once more for the name,
                     // so the number in a template's name does not tell which of the two
                     // categories it has.
                     other->exec(
                         QStringLiteral("insert into zidong (shouzhi, leixing, yuanyin, moneys) values "
                                        "(?, ?, ?, 2.5)"),
                         {int(Finance::Income),
                          typedSerial() % 2 ? QStringLiteral("工资") : QStringLiteral("奖金"),
                          QStringLiteral("另模板%1").arg(typedSerial())});
                     return true;
                 }},
                {"deletes the category chosen",
                 [other, category, stored](qint64) {
                     if (!stored(category()))
                         return false;
                     // The deletion goes by kind and name, so income categories of the same name
                     // go together. Templates keep the name in their own leixing column, which
                     // this statement leaves alone.
                     other->exec(QStringLiteral("delete from shouzhitype where shouzhi = ? and typename = ?"),
                                 {int(Finance::Income), category()});
                     return true;
                 }},
                {"adds a category named as the one chosen", [other, category, stored](qint64) {
                     if (!stored(category()))
                         return false;
                     // This leaves two income categories of the same name, so the filter can no
                     // longer tell them apart by text.
                     other->exec(QStringLiteral("insert into shouzhitype (shouzhi, typename) values (?, ?)"),
                                 {int(Finance::Income), category()});
                     return true;
                 }}};
    return k;
}

// Each at its place in the walk (Entry::place).
const Registered registered{
    {13, "预算管理", 4,
     [](Ids&) {
         for (int i = 1; i <= 30; ++i)
             Seed::row("shouzhitype",
                       {{"typename", QStringLiteral("收%1").arg(i)}, {"shouzhi", Finance::Income}});
     },
     budgetTab},
    {14, "收入管理", 4, [](Ids& ids) { seedMoney(ids, Finance::Income); },
     [](const Ids& ids) { return moneyTab(ids, Finance::Income); }},
    {15, "支出管理", 4, [](Ids& ids) { seedMoney(ids, Finance::Expense); },
     [](const Ids& ids) { return moneyTab(ids, Finance::Expense); }},
    {16, "帐户管理", 4,
     [](Ids&) {
         for (int i = 0; i < 2; ++i)
             ensureRow("zhanghaotype", {{"typename", accountTypeOf(i)}});
         // Account a1 is a 储蓄卡 account with 103, opened on 1 December with number 621; a2 is a 信用卡
         // account with 203. No id is asked for, hence the null pointer, as this entry finds its
         // rows through the list.
         for (int i = 1; i <= 4; ++i)
             PostingStore::addAccount(Account{0, QStringLiteral("a%1").arg(i), accountTypeOf(i), 100 * i + 3,
                                              QDate(2026, 12, i), QStringLiteral("62%1").arg(i),
                                              QStringLiteral("acct%1").arg(i)},
                                      nullptr);
     },
     [](const Ids&) {
         auto* w = Windows::get<Frmcw>();
         w->SSTab1->setCurrentIndex(Frmcw::AccountTab);
         Walked k;
         k.window = w;
         k.list = w->ListView1;
         View v;
         v.table = "zhanghao";
         v.held = [w] { return heldId(w->ListView1); };
         v.boxes = {lineBox("帐户名称", w->Text1, "zhname"),
                    choiceBox("帐户类别", w->Combo1, "leixing",
                              [] { return valuesOf(QStringLiteral("select typename from zhanghaotype")); }),
                    amountBox("余额", w->Text4, "moneys"),
                    dateBox("开户日期", w->DTPicker1, "addtime", QDate(2026, 11, 1), 40),
                    lineBox("帐号", w->Text2, "haoma"),
                    textBox("备注", w->RichTextBox3, "beizhu")};
         // Holding no account the boxes keep their text; 修改 says to pick an account.
         for (Box& b : v.boxes)
             b.keeps = true;
         k.views = {v};
         k.add = w->Command3, k.modify = w->Command2, k.remove = w->Command1;
         k.refill = [w] {
             // The detour over the income tab is needed for the same reason as in moneyTab:
             // entering the tab that is already in front would fill nothing.
             w->SSTab1->setCurrentIndex(Frmcw::IncomeTab);
             w->SSTab1->setCurrentIndex(Frmcw::AccountTab);
         };
         k.refs = {{"zhanghao", "leixing", "zhanghaotype", "typename"}};
         k.follows = {"zhanghao"};
         k.listed = [] { return idsOf(QStringLiteral("select id from zhanghao"), {}); };
         k.others = otherInOtherCase(
             QStringLiteral("account's category"), "zhanghaotype", "typename",
             [w] {
                 // Finds the id of the type the highlighted account names, at the time of the
                 // step. With no account highlighted, or no type of that name stored, the result
                 // is 0.
                 const qint64 held = ReportRows::selectedId(w->ListView1);
                 return held ? valuesOf(QStringLiteral("select id from zhanghaotype where typename = ?"),
                                        {Seed::column("zhanghao", held, "leixing")})
                                   .value(0)
                                   .toLongLong()
                             : qint64(0);
             },
             k.refs);
         k.elsewhere = {{"帐户类别 删除 the account's category", [](qint64 held) {
                             if (!held)
                                 return false;
                             auto* d = new Dlogzhlb;
                             return deleteInManager(d, d->ListView1, d->Command3,
                                                    Seed::column("zhanghao", held, "leixing").toString());
                         }}};
         return k;
     }},
    {26, "帐户类别", -1,
     [](Ids&) {
         for (int i = 1; i <= 4; ++i)
             Seed::row("zhanghaotype", {{"typename", QStringLiteral("t%1").arg(i)}});
     },
     [](const Ids&) { return namedManager(new Dlogzhlb, "帐户类别", "zhanghaotype", "typename"); }},
    {27, "支出类别", -1, [](Ids&) { seedCategories(Finance::Expense); },
     [](const Ids&) { return categoryManager(Finance::Expense); }},
    {31, "预算", -1,
     [](Ids&) {
         for (int i = 1; i <= 30; ++i) {
             const QString name = QStringLiteral("b%1").arg(i);
             // Seed::row stores the category and returns its id, which setBudget takes, so the
             // category exists before its budget. The amounts run from 1011 for b1 to 30011 for
             // b30, a different one for each category.
             BudgetStore::setBudget(
                 2026, 12, Seed::row("shouzhitype", {{"typename", name}, {"shouzhi", Finance::Income}}),
                 1000 * i + 11);
         }
     },
     [](const Ids&) {
         auto* w = new DlogAddYS;
         // Qt deletes the window when it closes, so the plain pointer captured in the lambdas
         // below may be used only while the window is open.
         w->setAttribute(Qt::WA_DeleteOnClose);
         w->show();
         Walked k;
         k.window = w;
         k.list = w->ListView1;
         View v;
         v.table = "shouzhitype";
         v.held = [w] { return heldId(w->ListView1); };
         Box current;
         current.name = "当前项";
         current.read = [w] { return w->Label2->text(); };
         // The label has two wordings: 当前项： followed by the category's name while one is
         // highlighted, and 当前更新：未选择 while none is, which `idle` checks.
         current.expect = [](qint64, const Row& row) {
             return QStringLiteral("当前项：") + row.value("typename").toString();
         };
         current.idle = [](const QString& t) { return t == QStringLiteral("当前更新：未选择"); };
         Box budget;
         budget.name = "本月预算";
         budget.read = [w] {
             // The row is searched by id at each reading, as a refill replaces the items. Without
             // a row the text is empty, and `idle` accepts whatever is read then.
             const QTreeWidgetItem* row = ReportRows::rowOf(w->ListView1, heldId(w->ListView1));
             return row ? row->text(4) : QString();
         };
         // The expected amount is taken for the year and month the window shows at that moment and
         // passed through Money::text, because it is compared with the cell as text.
         budget.expect = [w](qint64, const Row& row) {
             return Money::text(
                 BudgetStore::monthBudget(w->ShowYear, w->ShowMonth, row.value("typename").toString()));
         };
         budget.idle = [](const QString&) { return true; };
         // The value box belongs to no category: what is typed stays while the highlight moves.
         Box value = amountBox("数值", w->Text1, QString());
         value.other = nullptr;
         // The box is compared with its own text, so the comparison holds whatever the user typed
         // and whichever category is highlighted.
         value.expect = [w](qint64, const Row&) { return w->Text1->text(); };
         value.idle = [](const QString&) { return true; };
         v.boxes = {current, budget, value};
         k.views = {v};
         k.modify = w->Command1;
         // The list shows categories, but the button writes a budget, so the table that changes is
         // yusuan and not the view's own shouzhitype.
         k.writes = {"yusuan"};
         k.refs = {{"yusuan", "y_type", "shouzhitype", "typename"}};
         k.walksView = true;
         k.follows = {"shouzhitype"};
         k.listed = [] { return idsIn(FinanceStore::categories(Finance::Income)); };
         const std::shared_ptr<OtherProgram> other = otherProgram();
         k.others = {{"adds 销售收入",
                      [other](qint64) {
                          other->exec(
                              QStringLiteral("insert into shouzhitype (shouzhi, typename) values (?, ?)"),
                              {int(Finance::Income), QStringLiteral("销售收入%1").arg(typedSerial())});
                          return true;
                      }},
                     otherPostsMoney()};
         k.refill = [w] {
             // The button follows from the month shown at the time of the call: 12 takes Command3,
             // 1 to 11 take Command2. Should the month shown change with it, the 本月预算 box still
             // agrees, as it reads ShowYear and ShowMonth at each comparison.
             if (w->ShowMonth == 12)
                 click(w->Command3);
             else
                 click(w->Command2);
         };
         k.elsewhere = {{"收支类别 删除 the category", [](qint64 held) {
                             if (!held)
                                 return false;
                             auto* d = new Dlogszlb(Finance::Income);
                             return deleteInManager(d, d->ListView1, d->Command3,
                                                    Seed::column("shouzhitype", held, "typename").toString());
                         }}};
         return k;
     }},
    {47, "收入类别", -1, [](Ids&) { seedCategories(Finance::Income); },
     [](const Ids&) { return categoryManager(Finance::Income); }},
    {53, "填单模板", -1,
     [](Ids&) {
         // Both categories have to exist before the templates below name them, since the templates
         // refer to them by text and the picker's steps look them up in shouzhitype.
         for (const char* c : {"工资", "奖金"})
             ensureRow("shouzhitype",
                       {{"shouzhi", int(Finance::Income)}, {"typename", QString::fromUtf8(c)}});
         // Odd numbers go to 工资 and even ones to 奖金, three templates each, so choosing either
         // category leaves half of the six in the list. The amounts run from 10.5 to 60.5 and are
         // written straight into the column.
         for (int i = 1; i <= 6; ++i)
             Seed::row("zidong", {{"shouzhi", int(Finance::Income)},
                                  {"leixing", i % 2 ? QStringLiteral("工资") : QStringLiteral("奖金")},
                                  {"yuanyin", QStringLiteral("模板%1").arg(i)},
                                  {"moneys", 10 * i + 0.5}});
     },
     templatePicker},
};

} // namespace
} // namespace Walk
