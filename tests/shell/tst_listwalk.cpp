#include "ShellHarness.h"
#include "support/ListInput.h"
#include "support/OtherProgram.h"
#include "support/Seed.h"
#include "support/TestRegistry.h"

#include "contacts/Dlogaddgxlb.h"
#include "contacts/Frmrj.h"
#include "finance/BudgetStore.h"
#include "finance/DlogAddYS.h"
#include "finance/Dlogszlb.h"
#include "finance/Dlogzhlb.h"
#include "finance/FinanceStore.h"
#include "finance/Frmcw.h"
#include "finance/MoneyFormat.h"
#include "finance/PostingStore.h"
#include "goals/Dlogmodjs.h"
#include "goals/Dlogmodmb.h"
#include "goals/Frmjs.h"
#include "goals/Frmmb.h"
#include "goals/GoalForm.h"
#include "goals/PlanStore.h"
#include "journal/DlogJRZ.h"
#include "journal/FrmAddCeshi.h"
#include "journal/FrmToday.h"
#include "journal/JournalStore.h"
#include "knowledge/Frmff.h"
#include "platform/Db.h"
#include "platform/Seams.h"
#include "shell/FrmAD.h"
#include "shell/MDIfrm.h"
#include "taskedit/Dlogmodrw.h"
#include "taskedit/MemoStore.h"
#include "taskedit/TimingMemo.h"
#include "tasks/TaskPlanStore.h"
#include "today/DlogGeYan.h"
#include "today/FrmAddXiangdao.h"
#include "today/GuideContentStore.h"
#include "ui/Controls.h"
#include "ui/ReportRows.h"
#include "ui/Windows.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <set>

// Every window that binds a list (or one record) to boxes, walked through random user actions while
// another window of this program or the other program changes and deletes the records it shows and
// their parents. After each step the highlighted row, the held record and every box are one record
// or none, each box read against the stored row field by field; a save writes what the user typed
// and nothing else, never for a record or parent that is gone, and never says "成功" for nothing.
namespace {

using Row = QVariantMap;            // a stored row: column -> value
using Rows = std::map<qint64, Row>; // a table's rows by rowid
using Ids = QMap<QString, qint64>;  // what a fixture made, by name

Rows rowsOf(const QString& table)
{
    Rows out;
    if (table.isEmpty())
        return out;
    QSqlQuery q = Db::exec(QStringLiteral("select rowid, * from %1").arg(table));
    while (q.next()) {
        const QSqlRecord rec = q.record();
        Row row;
        for (int i = 1; i < rec.count(); ++i)
            row.insert(rec.fieldName(i).toLower(), q.value(i));
        out[q.value(0).toLongLong()] = row;
    }
    return out;
}

Row storedRow(const QString& table, qint64 id)
{
    Row row;
    QSqlQuery q = Db::exec(QStringLiteral("select * from %1 where rowid = ?").arg(table), {id});
    if (q.next()) {
        const QSqlRecord rec = q.record();
        for (int i = 0; i < rec.count(); ++i)
            row.insert(rec.fieldName(i).toLower(), q.value(i));
    }
    return row;
}

// Every row the running walk has seen, as last seen: a box showing a parent's name may still show
// the name of a parent changed or deleted elsewhere (no window is told what the other program did).
const std::map<QString, Rows>* g_known = nullptr;

QString knownValue(const QString& table, const QVariant& id, const QString& column)
{
    if (!g_known || !g_known->count(table))
        return QString();
    const Rows& rows = g_known->at(table);
    const auto it = rows.find(id.toLongLong());
    return it == rows.end() ? QString() : it->second.value(column).toString();
}

QString plain(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

QString moneyText(const QVariant& v)
{
    return Money::text(Money::fromVariant(v));
}

QStringList valuesOf(const QString& sql, const QVariantList& values = {})
{
    QStringList out;
    QSqlQuery q = Db::exec(sql, values);
    while (q.next())
        out << q.value(0).toString();
    return out;
}

QStringList itemsOf(const QComboBox* box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

// One box of a window: what it shows, and how that reads against the stored row of the held record.
struct Box
{
    QString name;   // as the user reads it next to the box
    QString column; // the stored column it shows; empty when `expect` says what it shows
    std::function<QString()> read;
    std::function<QString(const QVariant&)> show = plain; // a stored value as the box shows it
    std::function<QString(qint64 held, const Row& row)> expect;
    std::function<void(int n)> type;                      // the user types a new value (null: never)
    std::function<QVariant(int n, const Row& row)> other; // what another program writes there (null: never)
    std::function<bool(const QString&)> idle = [](const QString& t) { return t.isEmpty(); };
    bool form = false;  // with no record held it may keep what the user typed for a new one
    bool keeps = false; // with no record held it keeps whatever it showed (the window's rule)
    bool loose = false; // with a record held it may also show nothing or what was typed since
    // What it may show besides, for a parent changed or deleted elsewhere since it was shown.
    std::function<QStringList(const Row& row)> alsoFits;

    QString expected(qint64 held, const Row& row) const
    {
        return expect ? expect(held, row) : show(row.value(column));
    }
};

// A record a window holds and the boxes showing it.
struct View
{
    QString table; // empty: the boxes show no stored record
    std::function<qint64()> held;
    QList<Box> boxes;
    // The records belong to one record of another table (a goal's notes, a role's journal): with it
    // gone, nothing may be written for them.
    QString ownerTable;
    std::function<qint64()> owner;
};

// A written row's `column` names a row of `target` by `key`.
struct Ref
{
    QString table, column, target, key;
};

// A fault of the window that the walk finds and that is not mended yet: `pattern` matches what the
// walk reports. The walk goes on past it and reports it as an expected failure, so any other fault
// still fails the run; delete the entry once the window is mended.
struct Known
{
    QString pattern;
    QString fault;
};

// Another window of this program acting on the held record or its parent; false when it cannot.
struct Elsewhere
{
    QString name;
    std::function<bool(qint64 held)> act;
};

struct Walked
{
    QWidget* window = nullptr;
    QTreeWidget* list = nullptr;  // the list the user clicks (null: the window shows one record)
    QListWidget* icons = nullptr; // or an icon list
    std::function<qint64(const QListWidgetItem*)> iconId;
    QList<View> views; // views[0] is the list's record, or the one record shown
    QAbstractButton* add = nullptr;
    QAbstractButton* modify = nullptr;
    QAbstractButton* remove = nullptr;
    std::function<void()> refill; // a tab switch and back, or whatever fills the list again
    QStringList writes;           // where a save writes (views[0].table when empty)
    QList<Ref> refs;
    QStringList renumbered;   // columns a save may renumber in other rows (order numbers)
    bool addHoldsNew = false; // after an add the new record is the held one
    QList<Elsewhere> elsewhere;
    std::function<QString()> invariant; // what no user step of this window may change
    QList<Known> known;
};

struct Entry
{
    const char* name;
    int page; // its module in the main frame; -1 for a window of its own
    std::function<void(Ids&)> seed;
    std::function<Walked(const Ids&)> open;
};

// ---- Boxes -------------------------------------------------------------------------------------

Box lineBox(const QString& name, QLineEdit* box, const QString& column)
{
    Box b;
    b.name = name;
    b.column = column;
    b.read = [box] { return box->text(); };
    b.type = [box, name](int n) {
        if (box->isReadOnly() || !box->isEnabled())
            return;
        box->setText(name + QString::number(n));
        box->setModified(true);
    };
    b.other = [name](int n, const Row&) {
        return QVariant(QStringLiteral("另") + name + QString::number(n));
    };
    return b;
}

Box textBox(const QString& name, QPlainTextEdit* box, const QString& column)
{
    Box b;
    b.name = name;
    b.column = column;
    b.read = [box] { return box->toPlainText(); };
    b.type = [box, name](int n) {
        if (!box->isReadOnly() && box->isEnabled())
            box->setPlainText(name + QString::number(n));
    };
    b.other = [name](int n, const Row&) {
        return QVariant(QStringLiteral("另") + name + QString::number(n));
    };
    return b;
}

Box richBox(const QString& name, QTextEdit* box, const QString& column)
{
    Box b;
    b.name = name;
    b.column = column;
    b.read = [box] { return box->toPlainText(); };
    b.type = [box, name](int n) {
        if (!box->isReadOnly() && box->isEnabled())
            box->setPlainText(name + QString::number(n));
    };
    b.other = [name](int n, const Row&) {
        return QVariant(QStringLiteral("另") + name + QString::number(n));
    };
    return b;
}

Box numberBox(const QString& name, QLineEdit* box, const QString& column)
{
    Box b = lineBox(name, box, column);
    b.type = [box](int n) {
        box->setText(QString::number(n));
        box->setModified(true);
    };
    b.other = [](int n, const Row&) { return QVariant(900 + n); };
    return b;
}

Box amountBox(const QString& name, QLineEdit* box, const QString& column)
{
    Box b = lineBox(name, box, column);
    b.show = moneyText;
    b.type = [box](int n) {
        box->setText(Money::text(qint64(n) * 100 + 25));
        box->setModified(true);
    };
    b.other = [](int n, const Row&) { return QVariant(Money::toValue(qint64(n) * 100 + 75)); };
    return b;
}

// Days from `first` on, `span` of them.
Box dateBox(const QString& name, QDateEdit* box, const QString& column, const QDate& first, int span)
{
    Box b;
    b.name = name;
    b.column = column;
    b.read = [box] { return box->date().toString(Qt::ISODate); };
    b.type = [box, first, span](int n) {
        if (!box->isEnabled())
            return;
        QDate day = first.addDays(n % span);
        if (day == box->date())
            day = day.addDays(1);
        box->setDate(day);
    };
    b.other = [column, first, span](int n, const Row& row) {
        QDate day = first.addDays((n * 7) % span);
        if (day.toString(Qt::ISODate) == row.value(column).toString())
            day = day.addDays(1);
        return QVariant(day.toString(Qt::ISODate));
    };
    b.idle = [](const QString&) { return true; }; // a day box always shows some day
    return b;
}

// A choice among stored names; `live` gives the names that exist now.
Box choiceBox(const QString& name, QComboBox* box, const QString& column, std::function<QStringList()> live)
{
    Box b;
    b.name = name;
    b.column = column;
    b.read = [box] { return box->currentText(); };
    b.type = [box, live](int n) {
        const QStringList names = live();
        QList<int> choices;
        for (int i = 0; i < box->count(); ++i) {
            if (i != box->currentIndex() && names.contains(box->itemText(i)))
                choices << i;
        }
        if (!choices.isEmpty() && box->isEnabled())
            box->setCurrentIndex(choices[n % choices.size()]);
    };
    b.other = [live, column](int n, const Row& row) {
        QStringList names = live();
        names.removeAll(row.value(column).toString());
        return names.isEmpty() ? QVariant() : QVariant(names[n % names.size()]);
    };
    // A value that no longer exists shows marked as gone.
    b.alsoFits = [live, column](const Row& row) {
        const QString value = row.value(column).toString();
        return live().contains(value) ? QStringList() : QStringList{value + Ui::goneMark()};
    };
    b.idle = [box](const QString& t) { return t.isEmpty() || itemsOf(box).contains(t); };
    return b;
}

// A choice of a stored record by id, shown by its name: `none` for id 0, `gone` for a record that
// no longer exists.
Box idChoiceBox(const QString& name, QComboBox* box, const QString& column, const QString& table,
                const QString& nameColumn, const QString& none, const QString& gone)
{
    const auto live = [table, nameColumn] {
        return valuesOf(QStringLiteral("select %1 from %2").arg(nameColumn, table));
    };
    Box b = choiceBox(name, box, column, live);
    b.show = [table, nameColumn, none, gone](const QVariant& v) {
        if (v.toLongLong() == 0)
            return none;
        const QVariant n =
            Db::scalar(QStringLiteral("select %1 from %2 where id = ?").arg(nameColumn, table), {v});
        return n.isValid() ? n.toString() : gone;
    };
    // A parent deleted elsewhere may show as its last name, or as no choice at all.
    b.alsoFits = [table, nameColumn, column, none](const Row& row) {
        QStringList fits{knownValue(table, row.value(column), nameColumn)};
        if (!Db::scalar(QStringLiteral("select 1 from %1 where id = ?").arg(table), {row.value(column)})
                 .isValid())
            fits << none;
        return fits;
    };
    b.other = [table, column](int n, const Row& row) {
        QStringList ids = valuesOf(QStringLiteral("select id from %1").arg(table));
        ids.removeAll(row.value(column).toString());
        return ids.isEmpty() ? QVariant() : QVariant(ids[n % ids.size()].toLongLong());
    };
    return b;
}

// What a box of a list row reads: `cell` of the row of the held record.
Box cellBox(const QString& name, QTreeWidget* list, int cell, const QString& column)
{
    Box b;
    b.name = name;
    b.column = column;
    b.read = [list, cell] {
        const QTreeWidgetItem* row = ReportRows::selected(list);
        return row ? row->text(cell) : QString();
    };
    b.other = [name](int n, const Row&) {
        return QVariant(QStringLiteral("另") + name + QString::number(n));
    };
    return b;
}

// The ids a list shows, in id order, as text.
QString idsListed(const QTreeWidget* list)
{
    QList<qint64> ids;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        ids << ReportRows::id(list->topLevelItem(i));
    std::sort(ids.begin(), ids.end());
    QStringList out;
    for (qint64 id : ids)
        out << QString::number(id);
    return out.join(QLatin1Char(','));
}

QString idsOf(const QString& sql, const QVariantList& values)
{
    QList<qint64> ids;
    QSqlQuery q = Db::exec(sql, values);
    while (q.next())
        ids << q.value(0).toLongLong();
    std::sort(ids.begin(), ids.end());
    QStringList out;
    for (qint64 id : ids)
        out << QString::number(id);
    return out.join(QLatin1Char(','));
}

qint64 heldId(QTreeWidget* list)
{
    if (auto* held = ReportRows::Held::of(list))
        return held->id();
    return ReportRows::selectedId(list);
}

// ---- Fixtures ------------------------------------------------------------------------------------

void ensureRow(const char* table, const QVariantMap& row)
{
    QStringList where;
    QVariantList values;
    for (auto it = row.begin(); it != row.end(); ++it) {
        where << it.key() + QStringLiteral(" = ?");
        values << it.value();
    }
    if (!Db::scalar(
             QStringLiteral("select 1 from %1 where %2").arg(QLatin1String(table), where.join(" and ")),
             values)
             .isValid())
        Seed::row(table, row);
}

QString accountTypeOf(int i)
{
    return i % 2 ? QStringLiteral("储蓄卡") : QStringLiteral("信用卡");
}

// Two accounts, two categories of each kind, and four records of `kind` differing in every field.
void seedMoney(Ids& ids, int kind)
{
    for (int i = 0; i < 2; ++i)
        ensureRow("zhanghaotype", {{"typename", accountTypeOf(i)}});
    const QStringList categories =
        kind == Finance::Income ? QStringList{"工资", "奖金"} : QStringList{"餐饮", "交通"};
    for (const QString& c : categories)
        ensureRow("shouzhitype", {{"shouzhi", kind}, {"typename", c}});
    const QStringList accounts{"现金", "银行"};
    for (int i = 0; i < 2; ++i) {
        qint64 id = 0;
        PostingStore::addAccount(Account{0, accounts[i], accountTypeOf(i), 99000 - 51000 * i,
                                         QDate(2026, 11, 1 + i), QStringLiteral("62%1").arg(i),
                                         QStringLiteral("acct%1").arg(i)},
                                 &id);
        ids.insert(accounts[i], id);
    }
    for (int i = 1; i <= 4; ++i)
        ids.insert(QStringLiteral("record%1").arg(i),
                   PostingStore::addRecord(MoneyRecord{
                       0, QStringLiteral("r%1").arg(i), kind, accounts[i % 2], categories[(i / 2) % 2],
                       1000 * i + 7 * i, QDate(2026, 12, 1 + 2 * i), QStringLiteral("note%1").arg(i)}));
}

// Each account's balance less what its records posted: only a posting may move a balance.
QString balances()
{
    QStringList out;
    QSqlQuery q = Db::exec(QStringLiteral("select zhname, moneys from zhanghao order by id"));
    while (q.next()) {
        qint64 base = Money::fromVariant(q.value(1));
        QSqlQuery r =
            Db::exec(QStringLiteral("select shouzhi, moneys from shouzhi where zhanghao = ?"), {q.value(0)});
        while (r.next())
            base += (r.value(0).toInt() == Finance::Income ? -1 : 1) * Money::fromVariant(r.value(1));
        out << q.value(0).toString() + QLatin1Char('=') + Money::text(base);
    }
    return out.join(QStringLiteral(", "));
}

// A role and a second one, each with a goal started this month; the first goal has notes.
void seedGoals(Ids& ids)
{
    for (int i = 1; i <= 2; ++i) {
        const qint64 role = Seed::row(
            "juese", {{"name", QStringLiteral("R%1").arg(i)}, {"content", QStringLiteral("rc%1").arg(i)}});
        ids.insert(QStringLiteral("role%1").arg(i), role);
        ids.insert(QStringLiteral("goal%1").arg(i),
                   Seed::row("mubiao", {{"title", QStringLiteral("G%1").arg(i)},
                                        {"content", QStringLiteral("plan%1").arg(i)},
                                        {"juese", role},
                                        {"ksdate", QStringLiteral("2026-12-0%1").arg(i)},
                                        {"jsdate", QStringLiteral("2026-12-2%1").arg(i)},
                                        {"zhuangtai", 0}}));
        for (int t = 1; t <= 2; ++t)
            Seed::row("renwu", {{"title", QStringLiteral("T%1.%2").arg(i).arg(t)},
                                {"grop", 5},
                                {"juese", role},
                                {"mubiao", ids.value(QStringLiteral("goal%1").arg(i))},
                                {"lastday", QStringLiteral("2026-12-1%1").arg(t)}});
    }
}

// The goal editor's own fields, on its first tab.
View goalView(Dlogmodmb* w, qint64 goal)
{
    View v;
    v.table = "mubiao";
    v.held = [goal] { return goal; };
    GoalForm* f = w->form;
    Box kind;
    kind.name = "目标类型";
    kind.read = [f] {
        return f->Option1_2->isChecked() ? QStringLiteral("待定目标") : QStringLiteral("执行目标");
    };
    kind.expect = [](qint64, const Row& row) {
        return row.value("ksdate").toString().isEmpty() || row.value("jsdate").toString().isEmpty()
                   ? QStringLiteral("待定目标")
                   : QStringLiteral("执行目标");
    };
    v.boxes = {lineBox("目标名称", f->Text1, "title"),
               textBox("目标描述", f->Rtb1, "content"),
               dateBox("开始日期", f->DTPicker1, "ksdate", QDate(2026, 12, 1), 12),
               dateBox("截止日期", f->DTPicker2, "jsdate", QDate(2026, 12, 14), 12),
               idChoiceBox("相关主题", f->Cbo1, "juese", "juese", "name", QStringLiteral("无角色"),
                           QStringLiteral("无角色")),
               kind};
    return v;
}

// ---- Other windows of this program -----------------------------------------------------------------

void click(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

// 角色目标 in its own window: the goal deleted through its list and 删除.
bool deleteGoalInRoles(qint64 goal)
{
    auto* js = Windows::get<Frmjs>();
    js->show();
    js->FillRoles();
    ListInput::click(js->ListView1, js->ListView1->topLevelItem(0)); // 全部主题
    js->SSTab1->setCurrentIndex(0);
    js->FillCurWeek();
    QTreeWidgetItem* row = ReportRows::rowOf(js->ListView3, goal);
    if (!row)
        return false;
    ListInput::click(js->ListView3, row);
    click(js->Command5);
    return true;
}

bool deleteRoleInRoles(qint64 role)
{
    auto* js = Windows::get<Frmjs>();
    js->show();
    js->FillRoles();
    QTreeWidgetItem* row = ReportRows::rowOf(js->ListView1, role);
    if (!row || role == 0)
        return false;
    ListInput::click(js->ListView1, row);
    click(js->Command2);
    return true;
}

// 一周规划: the goal's plan typed and saved.
bool savePlanInWeek(qint64 goal, int n)
{
    auto* mb = Windows::get<Frmmb>();
    mb->show();
    mb->SSTab1->setCurrentIndex(0);
    mb->UpdateMubiao();
    QTreeWidgetItem* row = ReportRows::rowOf(mb->ListView1, goal);
    if (!row)
        return false;
    ListInput::click(mb->ListView1, row);
    mb->RichTextBox1->setPlainText(QStringLiteral("一周规划%1").arg(n));
    click(mb->Command3);
    return true;
}

// The goal editor: the goal's name typed and 修改.
bool renameGoalInEditor(qint64 goal, int n)
{
    if (!PlanStore::goalExists(goal))
        return false;
    Dlogmodmb* editor = Dlogmodmb::open(goal);
    if (!editor)
        return false;
    editor->SSTab1->setCurrentIndex(0);
    editor->form->Text1->setText(QStringLiteral("编辑器%1").arg(n));
    click(editor->Command1);
    editor->close();
    return true;
}

// A category manager of its own: the row named `name` deleted.
template <typename Dialog>
bool deleteInManager(Dialog* dialog, QTreeWidget* list, QAbstractButton* remove, const QString& name)
{
    dialog->show();
    QTreeWidgetItem* row = ListInput::row(list, name);
    if (row) {
        ListInput::click(list, row);
        click(remove);
    }
    dialog->close();
    delete dialog;
    return row != nullptr;
}

// ---- The windows -------------------------------------------------------------------------------------

Walked moneyTab(const Ids&, int kind)
{
    auto* w = Windows::get<Frmcw>();
    const bool income = kind == Finance::Income;
    w->SSTab1->setCurrentIndex(income ? Frmcw::IncomeTab : Frmcw::ExpenseTab);
    Walked k;
    k.window = w;
    k.list = income ? w->ListView2 : w->ListView3;
    const auto accounts = [] { return valuesOf(QStringLiteral("select zhname from zhanghao")); };
    const auto categories = [kind] {
        return valuesOf(QStringLiteral("select typename from shouzhitype where shouzhi = ?"), {kind});
    };
    View v;
    v.table = "shouzhi";
    v.held = [list = k.list] { return heldId(list); };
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
    k.views = {v};
    k.add = income ? w->Command4 : w->Command11;
    k.modify = income ? w->Command5 : w->Command12;
    k.remove = income ? w->Command6 : w->Command13;
    k.refill = [w, income] {
        w->SSTab1->setCurrentIndex(income ? Frmcw::ExpenseTab : Frmcw::IncomeTab);
        w->SSTab1->setCurrentIndex(income ? Frmcw::IncomeTab : Frmcw::ExpenseTab);
    };
    k.refs = {{"shouzhi", "zhanghao", "zhanghao", "zhname"},
              {"shouzhi", "leixing", "shouzhitype", "typename"}};
    k.invariant = balances;
    k.elsewhere = {
        {"帐户管理 删除 the record's account",
         [w, income](qint64 held) {
             const QString account = Seed::column("shouzhi", held, "zhanghao").toString();
             if (!held || !ListInput::row(w->ListView1, account))
                 return false;
             w->SSTab1->setCurrentIndex(Frmcw::AccountTab); // fills the account list again
             QTreeWidgetItem* row = ListInput::row(w->ListView1, account);
             if (!row) {
                 w->SSTab1->setCurrentIndex(income ? Frmcw::IncomeTab : Frmcw::ExpenseTab);
                 return true;
             }
             ListInput::click(w->ListView1, row);
             click(w->Command1);
             w->SSTab1->setCurrentIndex(income ? Frmcw::IncomeTab : Frmcw::ExpenseTab);
             return true;
         }},
        {"收支类别 删除 the record's category",
         [kind](qint64 held) {
             if (!held)
                 return false;
             auto* d = new Dlogszlb(kind);
             return deleteInManager(d, d->ListView1, d->Command3,
                                    Seed::column("shouzhi", held, "leixing").toString());
         }},
    };
    return k;
}

const QList<Entry>& entries()
{
    static const QList<Entry> all = {
        {"首页内容管理", -1,
         [](Ids&) {
             Db::exec(QStringLiteral("delete from xiangdao"));
             const QStringList kinds = GuideContentStore::kinds();
             for (int i = 1; i <= 4; ++i)
                 Seed::row("xiangdao", {{"title", QStringLiteral("g%1").arg(i)},
                                        {"content", QStringLiteral("c%1").arg(i)},
                                        {"ltype", kinds[i % kinds.size()]},
                                        {"paixu", 10 * i},
                                        {"imageurl", QStringLiteral("http://p/%1.png").arg(i)}});
         },
         [](const Ids&) {
             auto* w = Windows::get<FrmAddXiangdao>();
             w->show();
             Walked k;
             k.window = w;
             k.list = w->ListView1;
             View v;
             v.table = "xiangdao";
             v.held = [w] { return heldId(w->ListView1); };
             v.boxes = {lineBox("标题", w->Text1, "title"),
                        choiceBox("类型", w->Combo1, "ltype", [] { return GuideContentStore::kinds(); }),
                        textBox("内容", w->RichTextBox1, "content"), numberBox("排序", w->Text2, "paixu"),
                        lineBox("图片URL", w->Text3, "imageurl")};
             for (Box& b : v.boxes)
                 b.form = true;
             v.boxes[3].idle = [](const QString& t) { return t.isEmpty() || t == QLatin1String("0"); };
             k.views = {v};
             k.add = w->Command1, k.modify = w->Command2, k.remove = w->Command3;
             k.refill = [w] { w->FillGuideList(); };
             k.renumbered = {"paixu"}; // an entry's new order number moves its neighbours
             k.elsewhere = {
                 {"格言编辑 删除 an entry of its kind", [](qint64 held) {
                      const QString motto = GuideContentStore::kinds().value(1);
                      QString title = held && Seed::column("xiangdao", held, "ltype").toString() == motto
                                          ? Seed::column("xiangdao", held, "title").toString()
                                          : QString();
                      if (title.isEmpty())
                          title =
                              valuesOf(QStringLiteral("select title from xiangdao where ltype = ?"), {motto})
                                  .value(0);
                      auto* d = new DlogGeYan;
                      const DlogGeYan::Page& p = d->pages[0];
                      return deleteInManager(d, p.list, p.remove, title);
                  }}};
             return k;
         }},
        {"收入管理", 4, [](Ids& ids) { seedMoney(ids, Finance::Income); },
         [](const Ids& ids) { return moneyTab(ids, Finance::Income); }},
        {"支出管理", 4, [](Ids& ids) { seedMoney(ids, Finance::Expense); },
         [](const Ids& ids) { return moneyTab(ids, Finance::Expense); }},
        {"帐户管理", 4,
         [](Ids&) {
             for (int i = 0; i < 2; ++i)
                 ensureRow("zhanghaotype", {{"typename", accountTypeOf(i)}});
             for (int i = 1; i <= 4; ++i)
                 PostingStore::addAccount(Account{0, QStringLiteral("a%1").arg(i), accountTypeOf(i),
                                                  100 * i + 3, QDate(2026, 12, i),
                                                  QStringLiteral("62%1").arg(i),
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
             v.boxes = {
                 lineBox("帐户名称", w->Text1, "zhname"),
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
                 w->SSTab1->setCurrentIndex(Frmcw::IncomeTab);
                 w->SSTab1->setCurrentIndex(Frmcw::AccountTab);
             };
             k.refs = {{"zhanghao", "leixing", "zhanghaotype", "typename"}};
             k.elsewhere = {{"帐户类别 删除 the account's category", [](qint64 held) {
                                 if (!held)
                                     return false;
                                 auto* d = new Dlogzhlb;
                                 return deleteInManager(d, d->ListView1, d->Command3,
                                                        Seed::column("zhanghao", held, "leixing").toString());
                             }}};
             return k;
         }},
        {"格言编辑", -1,
         [](Ids&) {
             Db::exec(QStringLiteral("delete from xiangdao"));
             for (int i = 1; i <= 4; ++i)
                 GuideContentStore::addAsTyped(GuideKind::Motto, QStringLiteral("m%1").arg(i),
                                               QStringLiteral("c%1").arg(i), 10 * i);
         },
         [](const Ids&) {
             auto* w = new DlogGeYan;
             w->setAttribute(Qt::WA_DeleteOnClose);
             w->show();
             const DlogGeYan::Page& p = w->pages[0];
             Walked k;
             k.window = w;
             k.list = p.list;
             View v;
             v.table = "xiangdao";
             v.held = [list = p.list] { return heldId(list); };
             v.boxes = {lineBox("标题", p.title, "title"), numberBox("排序", p.order, "paixu"),
                        richBox("内容", p.content, "content")};
             for (Box& b : v.boxes)
                 b.form = true;
             k.views = {v};
             k.add = p.save, k.modify = p.modify, k.remove = p.remove;
             k.refill = [w] {
                 w->SSTab1->setCurrentIndex(1);
                 w->SSTab1->setCurrentIndex(0);
             };
             k.elsewhere = {{"首页内容管理 修改 the entry's title", [](qint64 held) {
                                 auto* f = Windows::get<FrmAddXiangdao>();
                                 f->show();
                                 QTreeWidgetItem* row = ReportRows::rowOf(f->ListView1, held);
                                 if (!row)
                                     return false;
                                 ListInput::click(f->ListView1, row);
                                 f->Text1->setText(QStringLiteral("首页%1").arg(held));
                                 click(f->Command2);
                                 return true;
                             }}};
             return k;
         }},
        {"修改行动主题", -1, seedGoals,
         [](const Ids& ids) {
             const qint64 role = ids.value("role1");
             auto* w = Dlogmodjs::open(role);
             w->SSTab1->setCurrentIndex(3);
             Walked k;
             k.window = w;
             k.list = w->ListView3;
             View notes;
             notes.table = "juesenote";
             notes.held = [w] { return heldId(w->ListView3); };
             notes.boxes = {textBox("执行记录", w->RichTextBox1, "content")};
             notes.boxes[0].form = true;
             notes.ownerTable = "juese";
             notes.owner = [role] { return role; };
             View theme;
             theme.table = "juese";
             theme.held = [role] { return role; };
             theme.boxes = {lineBox("主题名称", w->Text1, "name"), textBox("主题描述", w->Rtb1, "content")};
             k.views = {notes, theme};
             k.add = w->Command4, k.modify = w->Command5, k.remove = w->Command6;
             k.refill = [w] {
                 w->SSTab1->setCurrentIndex(0);
                 w->SSTab1->setCurrentIndex(3);
             };
             k.refs = {{"juesenote", "juese", "juese", "id"}};
             k.elsewhere = {{"角色目标 删除 the role", [role](qint64) { return deleteRoleInRoles(role); }}};
             return k;
         }},
        {"目标笔记", -1,
         [](Ids& ids) {
             seedGoals(ids);
             for (int i = 1; i <= 4; ++i)
                 Seed::row("remubiao", {{"content", QStringLiteral("n%1").arg(i)},
                                        {"mubiao", ids.value("goal1")},
                                        {"djdate", QStringLiteral("2026-12-0%1").arg(i)}});
         },
         [](const Ids& ids) {
             const qint64 goal = ids.value("goal1");
             auto* w = Dlogmodmb::open(goal);
             w->SSTab1->setCurrentIndex(2);
             Walked k;
             k.window = w;
             k.list = w->ListView2;
             View notes;
             notes.table = "remubiao";
             notes.held = [w] { return heldId(w->ListView2); };
             notes.boxes = {textBox("笔记", w->RichTextBox1, "content")};
             notes.boxes[0].form = true;
             notes.ownerTable = "mubiao";
             notes.owner = [goal] { return goal; };
             k.views = {notes, goalView(w, goal)};
             k.add = w->Command3, k.modify = w->Command4, k.remove = w->Command5;
             k.refill = [w] {
                 w->SSTab1->setCurrentIndex(0);
                 w->SSTab1->setCurrentIndex(2);
             };
             k.refs = {{"remubiao", "mubiao", "mubiao", "id"}};
             k.elsewhere = {{"角色目标 删除 the goal", [goal](qint64) { return deleteGoalInRoles(goal); }},
                            {"一周规划 保存 the goal's plan",
                             [goal](qint64) { return savePlanInWeek(goal, int(goal) * 100 + 1); }}};
             return k;
         }},
        {"编辑目标", -1, seedGoals,
         [](const Ids& ids) {
             const qint64 goal = ids.value("goal1");
             auto* w = Dlogmodmb::open(goal);
             w->SSTab1->setCurrentIndex(0);
             Walked k;
             k.window = w;
             View v = goalView(w, goal);
             k.views = {v};
             k.modify = w->Command1;
             k.refill = [w] {
                 w->SSTab1->setCurrentIndex(1);
                 w->SSTab1->setCurrentIndex(0);
             };
             k.refs = {{"mubiao", "juese", "juese", "id"}};
             k.elsewhere = {{"一周规划 保存 the goal's plan",
                             [goal](qint64) { return savePlanInWeek(goal, int(goal) * 100 + 2); }},
                            {"角色目标 删除 the goal", [goal](qint64) { return deleteGoalInRoles(goal); }},
                            {"角色目标 删除 the goal's role", [goal](qint64) {
                                 return deleteRoleInRoles(Seed::column("mubiao", goal, "juese").toLongLong());
                             }}};
             return k;
         }},
        {"关联知识", -1,
         [](Ids& ids) {
             seedGoals(ids);
             for (int i = 1; i <= 4; ++i) {
                 const qint64 note = Seed::row("fangfa", {{"title", QStringLiteral("K%1").arg(i)},
                                                          {"ltype", QStringLiteral("类%1").arg(i)},
                                                          {"addtime", QStringLiteral("2026-12-0%1").arg(i)}});
                 Seed::row("news2mubiao", {{"newsid", note}, {"mubiaoid", ids.value("goal1")}});
             }
         },
         [](const Ids& ids) {
             const qint64 goal = ids.value("goal1");
             auto* w = Dlogmodmb::open(goal);
             w->SSTab1->setCurrentIndex(3);
             Walked k;
             k.window = w;
             k.list = w->ListView3;
             View v;
             v.table = "fangfa";
             v.held = [w] { return heldId(w->ListView3); };
             v.boxes = {cellBox("知识标题", w->ListView3, 1, "title"),
                        cellBox("知识类别", w->ListView3, 2, "ltype")};
             k.views = {v};
             k.remove = w->Command8;
             k.writes = {"news2mubiao"};
             k.refill = [w] {
                 w->SSTab1->setCurrentIndex(0);
                 w->SSTab1->setCurrentIndex(3);
             };
             return k;
         }},
        {"关联文件", -1,
         [](Ids& ids) {
             seedGoals(ids);
             for (int i = 1; i <= 3; ++i) {
                 const QString path =
                     QDir(ProgramFolder::path()).filePath(QStringLiteral("file%1.txt").arg(i));
                 QFile file(path);
                 file.open(QIODevice::WriteOnly);
                 file.write("x");
                 Seed::row("file2mubiao", {{"fileurl", path}, {"mubiaoid", ids.value("goal1")}});
             }
         },
         [](const Ids& ids) {
             const qint64 goal = ids.value("goal1");
             auto* w = Dlogmodmb::open(goal);
             w->SSTab1->setCurrentIndex(4);
             Walked k;
             k.window = w;
             k.icons = w->ListView4;
             // A link deleted elsewhere still shows until the list is filled again.
             k.iconId = [goal](const QListWidgetItem* item) {
                 const QString path = item->data(Qt::UserRole).toString();
                 if (g_known && g_known->count("file2mubiao")) {
                     for (const auto& [id, row] : g_known->at("file2mubiao"))
                         if (row.value("fileurl").toString() == path &&
                             row.value("mubiaoid").toLongLong() == goal)
                             return id;
                 }
                 return Db::scalar(
                            QStringLiteral("select id from file2mubiao where fileurl = ? and mubiaoid = ?"),
                            {path, goal})
                     .toLongLong();
             };
             View v;
             v.table = "file2mubiao";
             v.held = [w, id = k.iconId] {
                 const QList<QListWidgetItem*> picked = w->ListView4->selectedItems();
                 return picked.isEmpty() ? qint64(0) : id(picked.first());
             };
             Box file;
             file.name = "关联文件";
             file.column = "fileurl";
             file.read = [w] {
                 const QList<QListWidgetItem*> picked = w->ListView4->selectedItems();
                 return picked.isEmpty() ? QString() : picked.first()->data(Qt::UserRole).toString();
             };
             v.boxes = {file};
             k.views = {v, goalView(w, goal)};
             k.remove = w->Command10;
             k.refill = [w] {
                 w->SSTab1->setCurrentIndex(0);
                 w->SSTab1->setCurrentIndex(4);
             };
             return k;
         }},
        {"一周规划", 2, seedGoals,
         [](const Ids&) {
             auto* w = Windows::get<Frmmb>();
             w->SSTab1->setCurrentIndex(0);
             Walked k;
             k.window = w;
             k.list = w->ListView1;
             View v;
             v.table = "mubiao";
             v.held = [w] { return heldId(w->ListView1); };
             // The task list belongs to the highlighted goal as the plan does.
             Box tasks;
             tasks.name = "目标任务";
             tasks.read = [w] { return idsListed(w->ListView2); };
             tasks.expect = [](qint64 held, const Row&) {
                 QList<qint64> ids;
                 for (const PlanTask& t : TaskPlanStore::tasksOfGoal(held))
                     ids << t.id;
                 std::sort(ids.begin(), ids.end());
                 QStringList out;
                 for (qint64 id : ids)
                     out << QString::number(id);
                 return out.join(QLatin1Char(','));
             };
             v.boxes = {textBox("计划", w->RichTextBox1, "content"), tasks};
             k.views = {v};
             k.modify = w->Command3;
             k.refill = [w] {
                 w->SSTab1->setCurrentIndex(1);
                 w->SSTab1->setCurrentIndex(0);
             };
             k.elsewhere = {
                 {"编辑目标 修改 the goal's name",
                  [](qint64 held) { return held && renameGoalInEditor(held, int(held) * 100 + 3); }},
                 {"角色目标 删除 the goal", [](qint64 held) { return held && deleteGoalInRoles(held); }}};
             return k;
         }},
        {"角色目标", 1, seedGoals,
         [](const Ids&) {
             auto* w = Windows::get<Frmjs>();
             w->SSTab1->setCurrentIndex(0);
             Walked k;
             k.window = w;
             k.list = w->ListView1;
             View v;
             v.table = "juese";
             v.held = [w] { return heldId(w->ListView1); };
             // The goals of the role listed (started ones, as the first tab lists them).
             Box goals;
             goals.name = "目标列表";
             goals.read = [w] { return idsListed(w->ListView3); };
             const auto goalsOf = [w](qint64 role) {
                 QStringList ids;
                 QList<qint64> sorted;
                 for (const Goal& g :
                      PlanStore::goals(GoalList::Started, role, w->DTP1->date(), w->DTP2->date()))
                     sorted << g.id;
                 std::sort(sorted.begin(), sorted.end());
                 for (qint64 id : sorted)
                     ids << QString::number(id);
                 return ids.join(QLatin1Char(','));
             };
             goals.expect = [goalsOf](qint64 held, const Row&) { return goalsOf(held); };
             goals.idle = [goalsOf](const QString& t) { return t.isEmpty() || t == goalsOf(0); };
             v.boxes = {goals};
             k.views = {v};
             k.remove = w->Command2;
             k.refill = [w] { w->FillRoles(); };
             return k;
         }},
        {"自测题目", -1,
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
        {"帐户类别", -1,
         [](Ids&) {
             for (int i = 1; i <= 4; ++i)
                 Seed::row("zhanghaotype", {{"typename", QStringLiteral("t%1").arg(i)}});
         },
         [](const Ids&) {
             auto* w = new Dlogzhlb;
             w->setAttribute(Qt::WA_DeleteOnClose);
             w->show();
             Walked k;
             k.window = w;
             k.list = w->ListView1;
             View v;
             v.table = "zhanghaotype";
             v.held = [w] { return heldId(w->ListView1); };
             v.boxes = {lineBox("帐户类别", w->Text1, "typename")};
             v.boxes[0].form = true;
             k.views = {v};
             k.add = w->Command1, k.modify = w->Command2, k.remove = w->Command3;
             return k;
         }},
        {"支出类别", -1,
         [](Ids&) {
             for (int i = 1; i <= 4; ++i)
                 Seed::row("shouzhitype",
                           {{"typename", QStringLiteral("k%1").arg(i)}, {"shouzhi", Finance::Expense}});
         },
         [](const Ids&) {
             auto* w = new Dlogszlb(Finance::Expense);
             w->setAttribute(Qt::WA_DeleteOnClose);
             w->show();
             Walked k;
             k.window = w;
             k.list = w->ListView1;
             View v;
             v.table = "shouzhitype";
             v.held = [w] { return heldId(w->ListView1); };
             v.boxes = {lineBox("类别", w->Text1, "typename")};
             v.boxes[0].form = true;
             k.views = {v};
             k.add = w->Command1, k.modify = w->Command2, k.remove = w->Command3;
             return k;
         }},
        {"关系类别", -1,
         [](Ids&) {
             for (int i = 1; i <= 4; ++i)
                 Seed::row("gxlb", {{"gxlb", QStringLiteral("x%1").arg(i)}});
         },
         [](const Ids&) {
             auto* w = new Dlogaddgxlb;
             w->setAttribute(Qt::WA_DeleteOnClose);
             w->show();
             Walked k;
             k.window = w;
             k.list = w->ListView1;
             View v;
             v.table = "gxlb";
             v.held = [w] { return heldId(w->ListView1); };
             v.boxes = {lineBox("关系类别", w->Text1, "gxlb")};
             v.boxes[0].form = true;
             k.views = {v};
             k.add = w->Command1, k.modify = w->Command2, k.remove = w->Command3;
             return k;
         }},
        {"每日日志向导", -1,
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
        {"知识管理", 6,
         [](Ids&) {
             Db::exec(QStringLiteral("delete from fangfa"));
             Db::exec(QStringLiteral("delete from fftype"));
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
             notes.read = [w] { return idsListed(w->ListView2); };
             notes.expect = [](qint64, const Row& row) {
                 return idsOf(QStringLiteral("select id from fangfa where ltype = ?"), {row.value("fftype")});
             };
             v.boxes = {notes};
             k.views = {v};
             k.refill = [w] { w->FillCategories(); };
             return k;
         }},
        {"预算", -1,
         [](Ids&) {
             for (int i = 1; i <= 4; ++i) {
                 const QString name = QStringLiteral("b%1").arg(i);
                 BudgetStore::setBudget(
                     2026, 12, Seed::row("shouzhitype", {{"typename", name}, {"shouzhi", Finance::Income}}),
                     1000 * i + 11);
             }
         },
         [](const Ids&) {
             auto* w = new DlogAddYS;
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
             current.expect = [](qint64, const Row& row) {
                 return QStringLiteral("当前项：") + row.value("typename").toString();
             };
             current.idle = [](const QString& t) { return t == QStringLiteral("当前更新：未选择"); };
             Box budget;
             budget.name = "本月预算";
             budget.read = [w] {
                 const QTreeWidgetItem* row = ReportRows::rowOf(w->ListView1, heldId(w->ListView1));
                 return row ? row->text(4) : QString();
             };
             budget.expect = [w](qint64, const Row& row) {
                 return Money::text(
                     BudgetStore::monthBudget(w->ShowYear, w->ShowMonth, row.value("typename").toString()));
             };
             budget.idle = [](const QString&) { return true; };
             // The value box belongs to no category: what is typed stays while the highlight moves.
             Box value = amountBox("数值", w->Text1, QString());
             value.other = nullptr;
             value.expect = [w](qint64, const Row&) { return w->Text1->text(); };
             value.idle = [](const QString&) { return true; };
             v.boxes = {current, budget, value};
             k.views = {v};
             k.modify = w->Command1;
             k.writes = {"yusuan"};
             k.refs = {{"yusuan", "y_type", "shouzhitype", "typename"}};
             k.refill = [w] {
                 if (w->ShowMonth == 12)
                     click(w->Command3);
                 else
                     click(w->Command2);
             };
             k.elsewhere = {{"收支类别 删除 the category", [](qint64 held) {
                                 if (!held)
                                     return false;
                                 auto* d = new Dlogszlb(Finance::Income);
                                 return deleteInManager(
                                     d, d->ListView1, d->Command3,
                                     Seed::column("shouzhitype", held, "typename").toString());
                             }}};
             return k;
         }},
        {"人际关系", 5,
         [](Ids&) {
             for (int i = 1; i <= 2; ++i)
                 Seed::row("gxlb", {{"gxlb", QStringLiteral("圈%1").arg(i)}});
             const QStringList groups =
                 valuesOf(QStringLiteral("select id from gxlb order by id desc limit 2"));
             for (int i = 1; i <= 4; ++i)
                 Seed::row("renji", {{"name", QStringLiteral("p%1").arg(i)},
                                     {"title", QStringLiteral("t%1").arg(i)},
                                     {"sex", i % 2},
                                     {"tel", QStringLiteral("tel%1").arg(i)},
                                     {"mob", QStringLiteral("mob%1").arg(i)},
                                     {"\"add\"", QStringLiteral("add%1").arg(i)},
                                     {"zip", QStringLiteral("zip%1").arg(i)},
                                     {"email", QStringLiteral("e%1@x").arg(i)},
                                     {"msn", QStringLiteral("msn%1").arg(i)},
                                     {"birthday", QStringLiteral("1990-01-0%1").arg(i)},
                                     {"nongli", QStringLiteral("农%1").arg(i)},
                                     {"leibie", groups.value(i % 2).toLongLong()}});
         },
         [](const Ids&) {
             auto* w = Windows::get<Frmrj>();
             Walked k;
             k.window = w;
             k.list = w->ListView1;
             View v;
             v.table = "renji";
             v.held = [w] { return heldId(w->ListView1); };
             Box sex;
             sex.name = "性别";
             sex.column = "sex";
             sex.read = [w] {
                 return w->Option1->isChecked()   ? QStringLiteral("0")
                        : w->Option2->isChecked() ? QStringLiteral("1")
                                                  : QString();
             };
             Box birthday = lineBox("生日", w->Text11, "birthday");
             birthday.type = [w](int n) {
                 w->Text11->setText(QStringLiteral("1980-02-%1").arg(1 + n % 28, 2, 10, QLatin1Char('0')));
             };
             birthday.other = [](int n, const Row&) {
                 return QVariant(QStringLiteral("1970-03-%1").arg(1 + n % 28, 2, 10, QLatin1Char('0')));
             };
             Box group = idChoiceBox("类别", w->Combo3, "leibie", "gxlb", "gxlb", QStringLiteral("未选择"),
                                     QString());
             group.idle = [](const QString&) { return true; };
             v.boxes = {lineBox("称呼", w->Text7, "title"),
                        lineBox("姓名", w->Text2, "name"),
                        sex,
                        lineBox("电话", w->Text3, "tel"),
                        lineBox("手机", w->Text4, "mob"),
                        lineBox("地址", w->Text5, "add"),
                        lineBox("邮编", w->Text6, "zip"),
                        lineBox("邮件", w->Text8, "email"),
                        lineBox("MSN", w->Text9, "msn"),
                        birthday,
                        lineBox("农历", w->Text12, "nongli"),
                        group};
             for (Box& b : v.boxes)
                 b.form = true; // the panel takes typing with no contact shown; 修改资料 then does nothing
             k.views = {v};
             k.modify = w->Command11;
             k.remove = w->Command3;
             k.refill = [w] { w->RjList(); };
             k.refs = {{"renji", "leibie", "gxlb", "id"}};
             k.elsewhere = {{"关系类别 删除 the contact's category", [](qint64 held) {
                                 const QVariant group =
                                     held ? Seed::column("renji", held, "leibie") : QVariant();
                                 const QString name =
                                     Seed::column("gxlb", group.toLongLong(), "gxlb").toString();
                                 if (name.isEmpty())
                                     return false;
                                 auto* d = new Dlogaddgxlb;
                                 return deleteInManager(d, d->ListView1, d->Command3, name);
                             }}};
             return k;
         }},
        {"任务备忘", -1,
         [](Ids& ids) {
             const qint64 task = Seed::row("renwu", {{"title", "T"}, {"content", "task text"}, {"grop", 5}});
             ids.insert("task", task);
             for (int i = 1; i <= 4; ++i)
                 MemoStore::addMemo(task, QStringLiteral("m%1").arg(i));
         },
         [](const Ids& ids) {
             const qint64 task = ids.value("task");
             auto* w = Dlogmodrw::open(task);
             w->SSTab1->setCurrentIndex(2);
             Walked k;
             k.window = w;
             k.list = w->ListView1;
             View memo;
             memo.table = "rerenwu";
             memo.held = [w] { return heldId(w->ListView1); };
             memo.boxes = {textBox("备忘", w->RichTextBox2, "content")};
             memo.boxes[0].form = true;
             memo.ownerTable = "renwu";
             memo.owner = [task] { return task; };
             View shown;
             shown.table = "renwu";
             shown.held = [task] { return task; };
             shown.boxes = {lineBox("任务名称", w->Text1, "title"),
                            textBox("任务描述", w->RichTextBox1, "content")};
             k.views = {memo, shown};
             k.add = w->Command5, k.modify = w->Command6, k.remove = w->Command7;
             k.refill = [w] { w->timingMemo().FillMemoList(); };
             k.refs = {{"rerenwu", "renwuid", "renwu", "id"}};
             return k;
         }},
        {"晨间日志", -1,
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
        {"软件图文使用教程", -1, [](Ids&) {},
         [](const Ids&) {
             auto* w = Windows::get<FrmAD>();
             w->show();
             Walked k;
             k.window = w;
             k.list = w->ListView1;
             View v;
             v.held = [w] { return heldId(w->ListView1); };
             Box topic;
             topic.name = "图文";
             topic.read = [w] { return QString::number(w->shownTopic()); };
             topic.expect = [](qint64 held, const Row&) { return QString::number(held); };
             // Letting go of a topic leaves its picture on screen: there is nothing to act on.
             topic.idle = [](const QString&) { return true; };
             v.boxes = {topic};
             k.views = {v};
             return k;
         }},
    };
    return all;
}

// ---- The walk ----------------------------------------------------------------------------------------

enum Action {
    Click,
    EmptyClick,
    CtrlClick,
    Up,
    Down,
    Add,
    Remove,
    Modify,
    DoubleAdd,
    DoubleRemove,
    Refill,
    OtherChange,  // the other program changes a field of the held record
    OtherDelete,  // the other program deletes the held record (or another listed one)
    OtherParent,  // the other program deletes the record's parent
    ElsewhereAct, // another window of this program changes or deletes the record or its parent
    ModuleSwitch, // another module of the main frame and back
    Count
};
const int weights[Count] = {4, 1, 1, 1, 1, 2, 2, 4, 1, 1, 1, 2, 1, 1, 2, 1};

bool byUser(Action a)
{
    return a != OtherChange && a != OtherDelete && a != OtherParent && a != ElsewhereAct;
}

using Typed = QMap<int, QString>; // box index -> the text the user typed

class Walker
{
public:
    Walker(const Entry& entry, quint32 seed, quint32 base, ShellHarness& h)
        : m_entry(entry), m_random(seed), m_seed(seed), m_base(base), m_h(h),
          m_other(h.fixture.file(QStringLiteral("mylive.jxq")))
    {
    }

    // Empty when every step held; else the seed, the steps and what broke.
    QString run()
    {
        g_known = &m_known;
        m_entry.seed(m_ids);
        if (m_entry.page >= 0) {
            m_frame = MDIfrm::open();
            ShellHarness::settle();
            navigate(m_entry.page);
        }
        m_w = m_entry.open(m_ids);
        m_state = QList<State>(m_w.views.size());
        for (int i = 0; i < m_w.views.size(); ++i)
            m_state[i].held = m_w.views[i].held();
        for (const View& v : m_w.views) {
            m_tables.insert(v.table);
            m_tables.insert(v.ownerTable);
        }
        if (m_w.writes.isEmpty() && !m_w.views.isEmpty() && !m_w.views[0].table.isEmpty())
            m_w.writes = QStringList{m_w.views[0].table};
        for (const QString& t : m_w.writes)
            m_tables.insert(t);
        for (const Ref& r : m_w.refs)
            m_tables.insert(r.target);
        m_tables.erase(QString());
        if (m_w.invariant)
            m_invariant = m_w.invariant();
        for (const QString& t : m_tables)
            m_known[t] = rowsOf(t);
        if (const QString broken = check(Refill, capture()); !broken.isEmpty())
            return failure(QStringLiteral("as opened: ") + broken);

        int steps = 0;
        for (int tries = 0; steps < 40 && tries < 400; ++tries) {
            const Action action = pick();
            const Before before = capture();
            m_typedNow = QList<Typed>(m_w.views.size());
            m_atClick = QList<Typed>(m_w.views.size());
            QString said;
            const int outcome = perform(action, said);
            if (outcome == Skipped)
                continue;
            ++steps;
            m_steps << said;
            if (m_trace) // a crash prints nothing else
                std::fprintf(stderr, "walk %s seed %u step %d: %s\n", m_entry.name, m_seed, steps,
                             qPrintable(said));
            if (outcome == Missed)
                return failure(QStringLiteral("the click missed its row"));
            if (const QString broken = check(action, before); !broken.isEmpty()) {
                const QString fault = knownFault(broken);
                if (fault.isEmpty())
                    return failure(broken);
                if (!m_faults.contains(fault))
                    m_faults << fault;
                if (m_firstKnown.isEmpty())
                    m_firstKnown = failure(broken);
            }
        }
        return {};
    }

    // The known faults met, with the first as the walk met it; empty when none.
    QString knownFaults() const
    {
        return m_faults.isEmpty() ? QString()
                                  : QStringLiteral("known faults: %1\nfirst met at %2")
                                        .arg(m_faults.join(QStringLiteral("; ")), m_firstKnown);
    }

private:
    enum { Done, Skipped, Missed };

    struct State
    {
        qint64 held = 0;
        Typed typed; // what the user typed since this record was held (or, holding none, for a new one)
    };
    struct Before
    {
        std::map<QString, Rows> rows;
        int messages = 0;
        QList<qint64> held;
        qint64 highlighted = 0;
    };

    QString knownFault(const QString& broken) const
    {
        for (const Known& k : m_w.known) {
            if (QRegularExpression(k.pattern).match(broken).hasMatch())
                return k.fault;
        }
        return {};
    }

    QString failure(const QString& broken) const
    {
        return QStringLiteral("seed %1 (QUORVEL_WALK_SEED=%2), steps: %3\n%4")
            .arg(m_seed)
            .arg(m_base)
            .arg(m_steps.join(QStringLiteral(", ")), broken);
    }

    Action pick()
    {
        int total = 0;
        for (int w : weights)
            total += w;
        int r = m_random.bounded(total);
        for (int a = 0; a < Count; ++a) {
            if (r < weights[a])
                return Action(a);
            r -= weights[a];
        }
        return Click;
    }

    Before capture() const
    {
        Before b;
        for (const QString& t : m_tables)
            b.rows[t] = rowsOf(t);
        b.messages = m_h.fixture.messages().shown.size();
        for (const View& v : m_w.views)
            b.held << v.held();
        b.highlighted = highlighted();
        return b;
    }

    // ---- The list ----------------------------------------------------------------------------------

    int rowCount() const
    {
        return m_w.list ? m_w.list->topLevelItemCount() : m_w.icons ? m_w.icons->count() : 0;
    }

    qint64 highlighted() const
    {
        if (m_w.list)
            return ReportRows::selectedId(m_w.list);
        if (m_w.icons) {
            const QList<QListWidgetItem*> picked = m_w.icons->selectedItems();
            return picked.isEmpty() ? 0 : m_w.iconId(picked.first());
        }
        return 0;
    }

    qint64 idAt(int i) const
    {
        return m_w.list ? ReportRows::id(m_w.list->topLevelItem(i)) : m_w.iconId(m_w.icons->item(i));
    }

    void clickAt(int i, Qt::KeyboardModifiers modifiers)
    {
        if (m_w.list) {
            ListInput::click(m_w.list, m_w.list->topLevelItem(i), modifiers);
            return;
        }
        QListWidgetItem* item = m_w.icons->item(i);
        m_w.icons->scrollToItem(item);
        QTest::mouseClick(m_w.icons->viewport(), Qt::LeftButton, modifiers,
                          m_w.icons->visualItemRect(item).center());
    }

    QAbstractItemView* view() const
    {
        return m_w.list ? static_cast<QAbstractItemView*>(m_w.list) : m_w.icons;
    }

    // ---- Steps ---------------------------------------------------------------------------------------

    // Types into the boxes of the list's record: all of them, or a random few.
    void typeInto(bool all)
    {
        if (m_w.views.isEmpty())
            return;
        const View& v = m_w.views[0];
        QList<int> typable;
        for (int i = 0; i < v.boxes.size(); ++i) {
            if (v.boxes[i].type)
                typable << i;
        }
        QList<int> chosen;
        for (int i : typable) {
            if (all || m_random.bounded(2) == 0)
                chosen << i;
        }
        if (chosen.isEmpty() && !typable.isEmpty())
            chosen << typable[m_random.bounded(typable.size())];
        ++m_typed;
        for (int i : chosen) {
            const QString was = v.boxes[i].read();
            v.boxes[i].type(m_typed);
            if (v.boxes[i].read() != was)
                m_typedNow[0][i] = v.boxes[i].read();
        }
        // At least one stored field changes, so that a save has something to write.
        bool stored = false;
        for (auto it = m_typedNow[0].begin(); it != m_typedNow[0].end(); ++it)
            stored = stored || !v.boxes[it.key()].column.isEmpty();
        for (int k = 0; !stored && k < typable.size(); ++k) {
            const int i = typable[(k + m_typed) % typable.size()];
            const QString was = v.boxes[i].read();
            if (v.boxes[i].column.isEmpty() || m_typedNow[0].contains(i))
                continue;
            v.boxes[i].type(m_typed);
            if (v.boxes[i].read() != was) {
                m_typedNow[0][i] = v.boxes[i].read();
                stored = true;
            }
        }
        for (int i = 0; i < v.boxes.size(); ++i)
            m_atClick[0][i] = v.boxes[i].read();
    }

    QString typedNames() const
    {
        QStringList names;
        for (auto it = m_typedNow[0].begin(); it != m_typedNow[0].end(); ++it)
            names << m_w.views[0].boxes[it.key()].name + QStringLiteral("=") + it.value();
        return names.join(QLatin1Char(' '));
    }

    void navigate(int page)
    {
        QTest::mouseClick(m_frame->Image1[page], Qt::LeftButton);
        ShellHarness::settle();
    }

    int perform(Action action, QString& said)
    {
        static const char* const names[Count] = {"click row",
                                                 "click empty space",
                                                 "Ctrl+click",
                                                 "Up",
                                                 "Down",
                                                 "add",
                                                 "delete",
                                                 "modify",
                                                 "double-click add",
                                                 "double-click delete",
                                                 "refill",
                                                 "other program",
                                                 "other program",
                                                 "other program",
                                                 "another window",
                                                 "module switch"};
        said = QString::fromUtf8(names[action]);
        const int rows = rowCount();
        QAbstractButton* button = nullptr;
        switch (action) {
        case Click:
        case CtrlClick: {
            if (rows == 0)
                return Skipped;
            int i = m_random.bounded(rows);
            if (action == CtrlClick) {
                const qint64 selected = highlighted();
                if (selected == 0)
                    return Skipped;
                for (i = 0; i < rows && idAt(i) != selected; ++i) {
                }
                if (i == rows)
                    return Skipped;
            }
            const qint64 id = idAt(i);
            said += QLatin1Char(' ') + QString::number(id);
            clickAt(i, action == CtrlClick ? Qt::ControlModifier : Qt::NoModifier);
            // A click reaches the row: the walk would prove nothing otherwise.
            const bool goneElsewhere = !m_w.views.isEmpty() && m_gone[m_w.views[0].table].count(id);
            if (highlighted() != (action == Click ? id : 0) && !goneElsewhere)
                return Missed;
            return Done;
        }
        case EmptyClick: {
            QAbstractItemView* v = view();
            if (!v)
                return Skipped;
            v->doItemsLayout();
            const QPoint below(v->viewport()->width() - 3, v->viewport()->height() - 3);
            if (v->indexAt(below).isValid())
                return Skipped;
            QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, below);
            return Done;
        }
        case Up:
        case Down: {
            QAbstractItemView* v = view();
            if (!v)
                return Skipped;
            v->setFocus();
            QTest::keyClick(v, action == Up ? Qt::Key_Up : Qt::Key_Down);
            return Done;
        }
        case Add:
        case DoubleAdd:
            if (!m_w.add)
                return Skipped;
            typeInto(true);
            said += QLatin1Char(' ') + typedNames();
            button = m_w.add;
            break;
        case Modify:
            if (!m_w.modify)
                return Skipped;
            typeInto(false);
            said += QStringLiteral(" %1 typing %2").arg(m_state.value(0).held).arg(typedNames());
            button = m_w.modify;
            break;
        case Remove:
        case DoubleRemove:
            if (!m_w.remove)
                return Skipped;
            said += QLatin1Char(' ') + QString::number(highlighted());
            button = m_w.remove;
            break;
        case Refill:
            if (!m_w.refill)
                return Skipped;
            m_w.refill();
            return Done;
        case OtherChange:
            return otherChange(said);
        case OtherDelete:
            return otherDelete(said);
        case OtherParent:
            return otherParent(said);
        case ElsewhereAct: {
            if (m_w.elsewhere.isEmpty())
                return Skipped;
            const Elsewhere& e = m_w.elsewhere[m_random.bounded(m_w.elsewhere.size())];
            const qint64 held = m_w.views.isEmpty() ? 0 : m_w.views[0].held();
            if (!e.act(held))
                return Skipped;
            said += QStringLiteral(": %1 (held %2)").arg(e.name).arg(held);
            back();
            return Done;
        }
        case ModuleSwitch:
            if (!m_frame)
                return Skipped;
            navigate(m_entry.page == 0 ? 6 : 0);
            navigate(m_entry.page);
            m_w = reopened();
            return Done;
        case Count:
            break;
        }
        if (m_trace)
            std::fprintf(stderr, "walk %s seed %u: %s ...\n", m_entry.name, m_seed, qPrintable(said));
        if (action == DoubleAdd || action == DoubleRemove)
            ListInput::doubleClick(button);
        else
            click(button);
        return Done;
    }

    // The window after a module switch: the same entry, its controls found again.
    Walked reopened()
    {
        Walked w = m_entry.open(m_ids);
        if (w.writes.isEmpty() && !w.views.isEmpty() && !w.views[0].table.isEmpty())
            w.writes = QStringList{w.views[0].table};
        return w;
    }

    void back() { m_w.window->window()->activateWindow(); }

    // A view whose held record is stored and has a field the other program may change; -1 for none.
    int changeableView()
    {
        QList<int> candidates;
        for (int i = 0; i < m_w.views.size(); ++i) {
            const View& v = m_w.views[i];
            const qint64 held = v.held();
            if (v.table.isEmpty() || held == 0 || storedRow(v.table, held).isEmpty())
                continue;
            bool changeable = false;
            for (const Box& b : v.boxes)
                changeable = changeable || (b.other && !b.column.isEmpty());
            if (changeable)
                candidates << i;
        }
        return candidates.isEmpty() ? -1 : candidates[int(m_random.bounded(candidates.size()))];
    }

    int otherChange(QString& said)
    {
        const int i = changeableView();
        if (i < 0)
            return Skipped;
        const View& v = m_w.views[i];
        const qint64 held = v.held();
        QList<const Box*> boxes;
        for (const Box& b : v.boxes) {
            if (b.other && !b.column.isEmpty())
                boxes << &b;
        }
        const Box& b = *boxes[m_random.bounded(boxes.size())];
        const QVariant value = b.other(++m_typed, storedRow(v.table, held));
        if (!value.isValid())
            return Skipped;
        if (const QString error = m_other.exec(
                QStringLiteral("update %1 set \"%2\" = ? where rowid = ?").arg(v.table, b.column),
                {value, held});
            !error.isEmpty())
            qWarning("other program: %s", qPrintable(error));
        said += QStringLiteral(": %1 of %2 %3 := %4").arg(b.name, v.table).arg(held).arg(value.toString());
        return Done;
    }

    int otherDelete(QString& said)
    {
        if (m_w.views.isEmpty() || m_w.views[0].table.isEmpty())
            return Skipped;
        const View& v = m_w.views[0];
        qint64 id = v.held();
        if (id == 0 || storedRow(v.table, id).isEmpty()) {
            if (rowCount() == 0)
                return Skipped;
            id = idAt(m_random.bounded(rowCount()));
        }
        if (id == 0 || storedRow(v.table, id).isEmpty())
            return Skipped;
        m_other.exec(QStringLiteral("delete from %1 where rowid = ?").arg(v.table), {id});
        said += QStringLiteral(": deletes %1 %2").arg(v.table).arg(id);
        return Done;
    }

    int otherParent(QString& said)
    {
        for (const View& v : m_w.views) {
            if (!v.ownerTable.isEmpty() && storedRow(v.ownerTable, v.owner()).size()) {
                m_other.exec(QStringLiteral("delete from %1 where id = ?").arg(v.ownerTable), {v.owner()});
                said += QStringLiteral(": deletes %1 %2").arg(v.ownerTable).arg(v.owner());
                return Done;
            }
        }
        if (m_w.views.isEmpty())
            return Skipped;
        const View& v = m_w.views[0];
        const qint64 held = v.held();
        const Row row = held && !v.table.isEmpty() ? storedRow(v.table, held) : Row();
        for (const Ref& r : m_w.refs) {
            if (r.table != v.table || row.value(r.column).toString().isEmpty())
                continue;
            m_other.exec(QStringLiteral("delete from %1 where %2 = ?").arg(r.target, r.key),
                         {row.value(r.column)});
            said += QStringLiteral(": deletes %1 %2").arg(r.target, row.value(r.column).toString());
            return Done;
        }
        return Skipped;
    }

    // ---- Checks --------------------------------------------------------------------------------------

    // The first thing wrong after a step (empty when nothing is). Every part runs, so that the walk
    // can go on after a fault the entry knows.
    QString check(Action action, const Before& b)
    {
        std::map<QString, Rows> after;
        for (const QString& t : m_tables)
            after[t] = rowsOf(t);
        if (!byUser(action))
            learn(b, after);
        QString broken;
        const auto note = [&broken](const QString& found) {
            if (broken.isEmpty())
                broken = found;
        };
        const qint64 held = m_w.views.isEmpty() ? 0 : m_w.views[0].held();
        if ((m_w.list || m_w.icons) && highlighted() != held)
            note(QStringLiteral("highlighted %1, held %2").arg(highlighted()).arg(held));
        // What the user typed into the list record's boxes while it was held, this step included.
        Typed typed;
        if (!m_state.isEmpty() && m_state[0].held == b.held.value(0))
            typed = m_state[0].typed;
        if (!m_typedNow.isEmpty())
            for (auto it = m_typedNow[0].begin(); it != m_typedNow[0].end(); ++it)
                typed[it.key()] = it.value();
        for (int i = 0; i < m_w.views.size(); ++i)
            note(checkBoxes(i, action));
        if (byUser(action)) {
            note(checkWrites(action, b, after, typed));
            // Saved: the boxes show the stored record now; what was typed is no longer a change.
            const QString table = m_w.views.isEmpty() ? QString() : m_w.views[0].table;
            const qint64 was = b.held.value(0);
            if (action == Modify && !table.isEmpty() && was && b.rows.at(table).count(was) &&
                after.at(table).count(was) && b.rows.at(table).at(was) != after.at(table).at(was))
                m_state[0].typed.clear();
            if ((action == Add || action == DoubleAdd) && !table.isEmpty() && !m_state.isEmpty() &&
                m_state[0].held != 0 && !b.rows.at(table).count(m_state[0].held) &&
                after.at(table).count(m_state[0].held))
                m_state[0].typed.clear(); // the new record is held
        }
        if (m_w.invariant) {
            const QString now = m_w.invariant();
            if (byUser(action) && now != m_invariant)
                note(QStringLiteral("balances moved without a posting: before %1, after %2")
                         .arg(m_invariant, now));
            m_invariant = now;
        }
        for (const auto& [t, rows] : after) {
            for (const auto& [id, row] : rows)
                m_known[t][id] = row;
        }
        return broken;
    }

    // What another window or program did: rows changed keep their earlier versions, rows deleted are
    // known to be gone.
    void learn(const Before& b, const std::map<QString, Rows>& after)
    {
        for (const auto& [t, rows] : b.rows) {
            const Rows& now = after.at(t);
            for (const auto& [id, row] : rows) {
                const auto it = now.find(id);
                if (it == now.end())
                    m_gone[t].insert(id);
                else if (it->second != row)
                    m_stale[t][id] << row;
            }
        }
    }

    static QString describe(const QString& text)
    {
        return QLatin1Char('"') + QString(text).replace(QLatin1Char('\n'), QStringLiteral("\\n")) +
               QLatin1Char('"');
    }

    QString checkBoxes(int i, Action action)
    {
        const View& v = m_w.views[i];
        State& s = m_state[i];
        const qint64 held = v.held();
        if (held != s.held) {
            s.typed.clear();
            if (action == Add || action == DoubleAdd)
                s.typed = m_typedNow.value(i);
            s.held = held;
        } else {
            const Typed now = m_typedNow.value(i);
            for (auto it = now.begin(); it != now.end(); ++it)
                s.typed[it.key()] = it.value();
        }
        // A box the window filled again (a refused save showing what is stored) holds no typing any more.
        for (auto it = s.typed.begin(); it != s.typed.end();) {
            if (v.boxes[it.key()].read() != it.value())
                it = s.typed.erase(it);
            else
                ++it;
        }
        if (held == 0) {
            for (int j = 0; j < v.boxes.size(); ++j) {
                const Box& box = v.boxes[j];
                const QString shows = box.read();
                if (box.keeps || box.idle(shows) || (box.form && s.typed.contains(j) && s.typed[j] == shows))
                    continue;
                return QStringLiteral("no record is held, yet %1 shows %2").arg(box.name, describe(shows));
            }
            return {};
        }
        Row row;
        bool goneElsewhere = false;
        if (!v.table.isEmpty()) {
            row = storedRow(v.table, held);
            if (row.isEmpty()) {
                if (!m_gone[v.table].count(held))
                    return QStringLiteral("the window holds %1 %2, which is not stored")
                        .arg(v.table)
                        .arg(held);
                row = m_known[v.table][held];
                goneElsewhere = true;
            }
        }
        for (int j = 0; j < v.boxes.size(); ++j) {
            const Box& box = v.boxes[j];
            const QString shows = box.read();
            QStringList fits;
            QList<Row> versions{row};
            versions << m_stale[v.table][held];
            for (const Row& version : versions) {
                fits << box.expected(held, version);
                if (box.alsoFits)
                    fits << box.alsoFits(version);
            }
            if (s.typed.contains(j))
                fits << s.typed[j];
            if (box.loose)
                fits << QString();
            if (!fits.contains(shows))
                return QStringLiteral("%1 shows %2, but the held %3 %4 holds %5%6")
                    .arg(box.name, describe(shows), v.table)
                    .arg(held)
                    .arg(describe(fits.first()),
                         goneElsewhere ? QStringLiteral(" (deleted elsewhere)") : QString());
        }
        return {};
    }

    QString checkWrites(Action action, const Before& b, const std::map<QString, Rows>& after,
                        const Typed& typed)
    {
        const QString table = m_w.views.isEmpty() ? QString() : m_w.views[0].table;
        const qint64 heldBefore = b.held.value(0);
        QStringList said;
        const auto& shown = m_h.fixture.messages().shown;
        for (int i = b.messages; i < shown.size(); ++i)
            said << shown[i].text;
        bool wrote = false;
        for (const QString& t : m_w.writes)
            wrote = wrote || b.rows.at(t) != after.at(t);
        if (!wrote) {
            for (const QString& text : said) {
                if (text.contains(QStringLiteral("成功")))
                    return QStringLiteral("nothing was written, yet the window says %1").arg(describe(text));
            }
        }
        const bool saving = action == Add || action == DoubleAdd || action == Modify || action == Remove ||
                            action == DoubleRemove;
        if (!saving && wrote)
            return QStringLiteral("a step that saves nothing wrote to %1")
                .arg(m_w.writes.join(QLatin1Char('/')));
        for (const QString& t : m_w.writes) {
            const Rows& was = b.rows.at(t);
            const Rows& now = after.at(t);
            QList<qint64> gone, added, changed;
            for (const auto& [id, row] : was) {
                const auto it = now.find(id);
                if (it == now.end())
                    gone << id;
                else if (it->second != row)
                    changed << id;
            }
            for (const auto& [id, row] : now)
                if (!was.count(id))
                    added << id;
            if (gone.size() > 1 || added.size() > 1)
                return QStringLiteral("%1 records deleted, %2 added by one action")
                    .arg(gone.size())
                    .arg(added.size());
            if (t == table && (action == Remove || action == DoubleRemove)) {
                for (qint64 id : gone) {
                    if (id != b.highlighted)
                        return QStringLiteral("删除 with %1 highlighted deleted %2 %3")
                            .arg(b.highlighted)
                            .arg(t)
                            .arg(id);
                }
            }
            if (t == table && action == Modify) {
                for (qint64 id : changed) {
                    Row other = now.at(id), was_ = was.at(id);
                    for (const QString& c : m_w.renumbered) {
                        other.remove(c);
                        was_.remove(c);
                    }
                    if (id != heldBefore && other != was_)
                        return QStringLiteral("修改 changed record %1, the held one was %2")
                            .arg(id)
                            .arg(heldBefore);
                }
            }
            if (t == table && (action == Add || action == DoubleAdd) && m_w.addHoldsNew && !added.isEmpty() &&
                m_w.views[0].held() != added.first())
                return QStringLiteral("added %1, but the window holds %2")
                    .arg(added.first())
                    .arg(m_w.views[0].held());
            // Every row written names records that exist (a record keeps a name it already had).
            for (const Ref& r : m_w.refs) {
                if (r.table != t)
                    continue;
                QList<qint64> written = added;
                written << changed;
                for (qint64 id : written) {
                    const QVariant value = now.at(id).value(r.column);
                    if (value.toString().isEmpty() || value.toString() == QLatin1String("0"))
                        continue;
                    if (was.count(id) && was.at(id).value(r.column) == value)
                        continue;
                    bool exists = false;
                    for (const auto& [key, target] : after.at(r.target))
                        exists = exists || target.value(r.key).toString().compare(value.toString(),
                                                                                  Qt::CaseInsensitive) == 0;
                    if (!exists)
                        return QStringLiteral("%1 %2 was written with %3 = %4, which names no %5")
                            .arg(t)
                            .arg(id)
                            .arg(r.column, describe(value.toString()), r.target);
                }
            }
        }
        const View* v = m_w.views.isEmpty() ? nullptr : &m_w.views[0];
        const bool ownerGone = v && v->owner && !b.rows.at(v->ownerTable).count(v->owner());
        if ((action == Add || action == DoubleAdd) && ownerGone) {
            if (wrote)
                return QStringLiteral("添加 wrote for %1 %2, which is gone")
                    .arg(v->ownerTable)
                    .arg(v->owner());
            if (said.isEmpty())
                return QStringLiteral("添加 for %1 %2, which is gone, said nothing")
                    .arg(v->ownerTable)
                    .arg(v->owner());
        }
        if (action != Modify || !v)
            return {};
        if (heldBefore == 0) {
            if (wrote)
                return QStringLiteral("修改 with no record held wrote to %1")
                    .arg(m_w.writes.join(QLatin1Char('/')));
            return {};
        }
        const bool gone = !table.isEmpty() && !b.rows.at(table).count(heldBefore);
        if (gone || ownerGone) {
            const QString what = gone ? QStringLiteral("%1 %2").arg(table).arg(heldBefore)
                                      : QStringLiteral("%1 %2").arg(v->ownerTable).arg(v->owner());
            if (wrote)
                return QStringLiteral("修改 wrote although %1 is gone").arg(what);
            if (said.isEmpty())
                return QStringLiteral("修改 for %1, which is gone, said nothing").arg(what);
            return {};
        }
        if (m_w.writes.contains(table) && after.at(table).count(heldBefore) &&
            after.at(table).at(heldBefore) != b.rows.at(table).at(heldBefore)) {
            const Row& now = after.at(table).at(heldBefore);
            const Row& was = b.rows.at(table).at(heldBefore);
            for (int j = 0; j < v->boxes.size(); ++j) {
                const Box& box = v->boxes[j];
                if (box.column.isEmpty())
                    continue;
                if (typed.contains(j)) {
                    QStringList fits{box.expected(heldBefore, now)};
                    if (box.alsoFits)
                        fits << box.alsoFits(now);
                    if (!fits.contains(m_atClick[0].value(j)))
                        return QStringLiteral("修改 stored %1 = %2, but %3 said %4")
                            .arg(box.column, describe(box.show(now.value(box.column))), box.name,
                                 describe(m_atClick[0].value(j)));
                } else if (now.value(box.column) != was.value(box.column)) {
                    return QStringLiteral("修改 wrote %1 = %2 over %3, which the user left alone")
                        .arg(box.column, describe(plain(now.value(box.column))),
                             describe(plain(was.value(box.column))));
                }
            }
        } else if (!wrote && said.isEmpty()) {
            return QStringLiteral("修改 wrote nothing and said nothing");
        }
        return {};
    }

public:
    ~Walker() { g_known = nullptr; }

private:
    const Entry& m_entry;
    QRandomGenerator m_random;
    quint32 m_seed;
    quint32 m_base; // what QUORVEL_WALK_SEED gives this row's seed
    ShellHarness& m_h;
    OtherProgram m_other;
    MDIfrm* m_frame = nullptr;
    Ids m_ids;
    Walked m_w;
    QList<State> m_state;
    QList<Typed> m_typedNow; // typed this step, by view
    QList<Typed> m_atClick;  // every box of the list's record as the button was clicked
    std::set<QString> m_tables;
    std::map<QString, Rows> m_known;                         // every row seen, as last seen
    std::map<QString, std::map<qint64, QList<Row>>> m_stale; // earlier versions of rows changed elsewhere
    std::map<QString, std::set<qint64>> m_gone;              // rows deleted elsewhere
    QString m_invariant;
    QStringList m_steps;
    QStringList m_faults; // known faults met
    QString m_firstKnown;
    int m_typed = 0;
    const bool m_trace = qEnvironmentVariableIsSet("QUORVEL_WALK_TRACE");
};

} // namespace

class TestListWalk : public QObject
{
    Q_OBJECT
    std::unique_ptr<ShellHarness> h;

private slots:
    void init() { h = std::make_unique<ShellHarness>(); }
    void cleanup() { h.reset(); }

    void walk_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<quint32>("base");
        const quint32 base = qEnvironmentVariableIsSet("QUORVEL_WALK_SEED")
                                 ? quint32(qEnvironmentVariableIntValue("QUORVEL_WALK_SEED"))
                                 : quint32(20261214);
        for (int i = 0; i < entries().size(); ++i) {
            for (quint32 s = 0; s < 3; ++s)
                QTest::newRow(
                    QStringLiteral("%1 #%2").arg(QString::fromUtf8(entries()[i].name)).arg(s).toUtf8())
                    << i << base + s * 7919 + quint32(i) << base;
        }
    }

    void walk()
    {
        QFETCH(int, entry);
        QFETCH(quint32, seed);
        QFETCH(quint32, base);
        Walker walker(entries()[entry], seed, base, *h);
        const QString broken = walker.run();
        if (!broken.isEmpty())
            QFAIL(qPrintable(broken));
        if (const QByteArray known = walker.knownFaults().toUtf8(); !known.isEmpty()) {
            QEXPECT_FAIL("", known.constData(), Continue);
            QVERIFY(known.isEmpty());
        }
    }
};

QUORVEL_TEST(TestListWalk)
#include "tst_listwalk.moc"
