#include "support/Fixture.h"
#include "support/ListInput.h"
#include "support/Seed.h"
#include "support/TestRegistry.h"

#include "contacts/Dlogaddgxlb.h"
#include "contacts/Frmrj.h"
#include "finance/DlogAddYS.h"
#include "finance/Dlogszlb.h"
#include "finance/Dlogzhlb.h"
#include "finance/Frmcw.h"
#include "finance/PostingStore.h"
#include "goals/Dlogmodjs.h"
#include "goals/Dlogmodmb.h"
#include "goals/Frmjs.h"
#include "goals/Frmmb.h"
#include "journal/DlogJRZ.h"
#include "journal/FrmAddCeshi.h"
#include "journal/FrmToday.h"
#include "journal/JournalStore.h"
#include "knowledge/Frmff.h"
#include "platform/Db.h"
#include "shell/FrmAD.h"
#include "taskedit/Dlogmodrw.h"
#include "taskedit/MemoStore.h"
#include "taskedit/TimingMemo.h"
#include "today/DlogGeYan.h"
#include "today/FrmAddXiangdao.h"
#include "today/GuideContentStore.h"
#include "ui/ReportRows.h"
#include "ui/Windows.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <map>

// Every window that binds a list to boxes, walked through random user actions. After each step the
// highlighted row, the record the window holds and the record its boxes show are one record or none;
// a 修改/保存 writes the held record only; a double-click on a button acts once.
namespace {

// One list window opened on a small fixture.
struct Walked
{
    QWidget* window = nullptr;
    QTreeWidget* list = nullptr;
    // The listed record the boxes show: 0 when they are empty, -1 when they match no listed record.
    std::function<qint64()> shown;
    // Puts a text in the boxes as the user would type it, so that shown() reads the record saved from it.
    std::function<void(const QString&)> type;
    QAbstractButton* add = nullptr;
    QAbstractButton* modify = nullptr;
    QAbstractButton* remove = nullptr;
    std::function<void()> refill; // a tab switch and back, or whatever refills the list
    QString table;                // what 修改 writes
    // With no record held the boxes may keep their text (they are also the form for 添加); 修改 then
    // says what to select and writes nothing.
    bool keepsText = false;
};

struct Entry
{
    const char* name;
    std::function<Walked()> open;
};

// The id of the listed record whose `column` in `table` reads `text`; 0 for an empty text.
std::function<qint64()> shownBy(QTreeWidget* list, const QString& table, const QString& column,
                                std::function<QString()> text)
{
    return [=] {
        const QString t = text();
        if (t.isEmpty())
            return qint64(0);
        QSqlQuery q = Db::exec(QStringLiteral("select id from %1 where %2 = ?").arg(table, column), {t});
        while (q.next()) {
            if (ReportRows::rowOf(list, q.value(0).toLongLong()))
                return q.value(0).toLongLong();
        }
        return qint64(-1);
    };
}

// Each row of `table` as text, by id.
std::map<qint64, QString> rowsOf(const QString& table)
{
    std::map<qint64, QString> out;
    if (table.isEmpty())
        return out; // a list of no stored records
    QSqlQuery q = Db::exec(QStringLiteral("select * from %1").arg(table));
    while (q.next()) {
        QString line;
        for (int i = 0; i < q.record().count(); ++i)
            line += q.value(i).toString() + QLatin1Char('|');
        out[q.value(0).toLongLong()] = line;
    }
    return out;
}

qint64 heldId(QTreeWidget* list)
{
    for (QObject* child : list->children()) {
        if (auto* held = dynamic_cast<ReportRows::Held*>(child))
            return held->id();
    }
    return ReportRows::selectedId(list);
}

// `count` rows of `table`, `column` reading prefix1, prefix2, ...; `more` for the other columns.
void seed(const char* table, const char* column, const QString& prefix, const QVariantMap& more = {})
{
    for (int i = 1; i <= 4; ++i) {
        QVariantMap row = more;
        row.insert(QLatin1String(column), prefix + QString::number(i));
        Seed::row(table, row);
    }
}

// A list whose boxes show one column of its records through one line box.
Walked lineBox(QWidget* w, QTreeWidget* list, const QString& table, const QString& column, QLineEdit* box)
{
    w->show();
    Walked k;
    k.window = w;
    k.list = list;
    k.shown = shownBy(list, table, column, [box] { return box->text(); });
    k.type = [box](const QString& t) { box->setText(t); };
    k.table = table;
    return k;
}

// The same through a text box.
Walked textBox(QWidget* w, QTreeWidget* list, const QString& table, const QString& column,
               QPlainTextEdit* box)
{
    w->show();
    Walked k;
    k.window = w;
    k.list = list;
    k.shown = shownBy(list, table, column, [box] { return box->toPlainText(); });
    k.type = [box](const QString& t) {
        if (!box->isReadOnly())
            box->setPlainText(t);
    };
    k.table = table;
    return k;
}

const QList<Entry>& entries()
{
    static const QList<Entry> all = {
        {"首页内容管理",
         [] {
             Db::exec(QStringLiteral("delete from xiangdao"));
             for (int i = 1; i <= 4; ++i)
                 Seed::row("xiangdao", {{"title", QStringLiteral("g%1").arg(i)},
                                        {"content", QStringLiteral("c%1").arg(i)},
                                        {"ltype", QStringLiteral("首页导读")},
                                        {"paixu", i}});
             auto* w = Windows::get<FrmAddXiangdao>();
             w->show();
             Walked k;
             k.window = w;
             k.list = w->ListView1;
             k.shown = shownBy(w->ListView1, "xiangdao", "title", [w] { return w->Text1->text(); });
             k.type = [w](const QString& t) { w->Text1->setText(t); };
             k.add = w->Command1, k.modify = w->Command2, k.remove = w->Command3;
             k.refill = [w] { w->FillGuideList(); };
             k.table = "xiangdao";
             k.keepsText = true;
             return k;
         }},
        {"收入管理",
         [] {
             PostingStore::addAccount(Account{0, "cash", "现金", 100000, QDate(2026, 12, 1), {}, {}},
                                      nullptr);
             for (int i = 1; i <= 4; ++i)
                 PostingStore::addRecord(MoneyRecord{
                     0, QStringLiteral("r%1").arg(i), 1, "cash", "工资", 100 * i, QDate(2026, 12, 13), {}});
             auto* w = Windows::get<Frmcw>();
             w->show();
             w->SSTab1->setCurrentIndex(2);
             Walked k;
             k.window = w;
             k.list = w->ListView2;
             k.shown = shownBy(w->ListView2, "shouzhi", "yuanyin", [w] { return w->Text5->text(); });
             k.type = [w](const QString& t) {
                 w->Text5->setText(t);
                 if (w->Text6->text().isEmpty())
                     w->Text6->setText(QStringLiteral("5"));
             };
             k.add = w->Command4, k.modify = w->Command5, k.remove = w->Command6;
             k.refill = [w] {
                 w->SSTab1->setCurrentIndex(1);
                 w->SSTab1->setCurrentIndex(2);
             };
             k.table = "shouzhi";
             k.keepsText = true;
             return k;
         }},
        {"一周规划",
         [] {
             const qint64 role = Seed::row("juese", {{"name", "work"}});
             for (int i = 1; i <= 4; ++i)
                 Seed::row("mubiao", {{"title", QStringLiteral("G%1").arg(i)},
                                      {"content", QStringLiteral("plan%1").arg(i)},
                                      {"juese", role},
                                      {"ksdate", "2026-12-01"},
                                      {"jsdate", QStringLiteral("2026-12-2%1").arg(i)},
                                      {"zhuangtai", 0}});
             auto* w = Windows::get<Frmmb>();
             w->show();
             Walked k;
             k.window = w;
             k.list = w->ListView1;
             k.shown =
                 shownBy(w->ListView1, "mubiao", "content", [w] { return w->RichTextBox1->toPlainText(); });
             k.type = [w](const QString& t) {
                 if (!w->RichTextBox1->isReadOnly())
                     w->RichTextBox1->setPlainText(t);
             };
             k.modify = w->Command3;
             k.refill = [w] {
                 w->SSTab1->setCurrentIndex(1);
                 w->SSTab1->setCurrentIndex(0);
             };
             k.table = "mubiao";
             return k;
         }},
        {"支出管理",
         [] {
             PostingStore::addAccount(Account{0, "cash", "现金", 100000, QDate(2026, 12, 1), {}, {}},
                                      nullptr);
             for (int i = 1; i <= 4; ++i)
                 PostingStore::addRecord(MoneyRecord{0,
                                                     QStringLiteral("e%1").arg(i),
                                                     Finance::Expense,
                                                     "cash",
                                                     "餐饮",
                                                     100 * i,
                                                     QDate(2026, 12, 13),
                                                     {}});
             auto* w = Windows::get<Frmcw>();
             w->SSTab1->setCurrentIndex(Frmcw::ExpenseTab);
             Walked k = lineBox(w, w->ListView3, "shouzhi", "yuanyin", w->Text7);
             k.type = [w](const QString& t) {
                 w->Text7->setText(t);
                 if (w->Text8->text().isEmpty())
                     w->Text8->setText(QStringLiteral("5"));
             };
             k.add = w->Command11, k.modify = w->Command12, k.remove = w->Command13;
             k.refill = [w] {
                 w->SSTab1->setCurrentIndex(Frmcw::IncomeTab);
                 w->SSTab1->setCurrentIndex(Frmcw::ExpenseTab);
             };
             k.keepsText = true;
             return k;
         }},
        {"帐户管理",
         [] {
             for (int i = 1; i <= 4; ++i)
                 PostingStore::addAccount(
                     Account{0, QStringLiteral("a%1").arg(i), "现金", 100 * i, QDate(2026, 12, 1), {}, {}},
                     nullptr);
             auto* w = Windows::get<Frmcw>();
             w->SSTab1->setCurrentIndex(Frmcw::AccountTab);
             Walked k = lineBox(w, w->ListView1, "zhanghao", "zhname", w->Text1);
             k.type = [w](const QString& t) {
                 w->Text1->setText(t);
                 if (w->Text4->text().isEmpty())
                     w->Text4->setText(QStringLiteral("5"));
             };
             k.add = w->Command3, k.modify = w->Command2, k.remove = w->Command1;
             k.refill = [w] {
                 w->SSTab1->setCurrentIndex(Frmcw::IncomeTab);
                 w->SSTab1->setCurrentIndex(Frmcw::AccountTab);
             };
             k.keepsText = true;
             return k;
         }},
        {"格言编辑",
         [] {
             Db::exec(QStringLiteral("delete from xiangdao"));
             for (int i = 1; i <= 4; ++i)
                 GuideContentStore::addAsTyped(GuideKind::Motto, QStringLiteral("m%1").arg(i), "c", i);
             auto* w = new DlogGeYan;
             w->setAttribute(Qt::WA_DeleteOnClose);
             const DlogGeYan::Page& p = w->pages[0];
             Walked k = lineBox(w, p.list, "xiangdao", "title", p.title);
             k.type = [p](const QString& t) {
                 p.title->setText(t);
                 p.content->setPlainText(QStringLiteral("c"));
                 p.order->setText(QStringLiteral("1"));
             };
             k.add = p.save, k.modify = p.modify, k.remove = p.remove;
             k.refill = [w] {
                 w->SSTab1->setCurrentIndex(1);
                 w->SSTab1->setCurrentIndex(0);
             };
             k.keepsText = true;
             return k;
         }},
        {"角色执行记录",
         [] {
             const qint64 role = Seed::row("juese", {{"name", "r"}});
             auto* w = Dlogmodjs::open(role);
             w->SSTab1->setCurrentIndex(2);
             Walked k = textBox(w, w->ListView3, "juesenote", "content", w->RichTextBox1);
             k.add = w->Command4, k.modify = w->Command5, k.remove = w->Command6;
             k.refill = [w] {
                 w->SSTab1->setCurrentIndex(0);
                 w->SSTab1->setCurrentIndex(2);
             };
             k.keepsText = true;
             return k;
         }},
        {"目标笔记",
         [] {
             const qint64 goal = Seed::row("mubiao", {{"title", "G"}, {"zhuangtai", 0}});
             seed("remubiao", "content", "n", {{"mubiao", goal}, {"djdate", "2026-12-01"}});
             auto* w = Dlogmodmb::open(goal);
             w->SSTab1->setCurrentIndex(2);
             Walked k = textBox(w, w->ListView2, "remubiao", "content", w->RichTextBox1);
             k.add = w->Command3, k.modify = w->Command4, k.remove = w->Command5;
             k.refill = [w] {
                 w->SSTab1->setCurrentIndex(0);
                 w->SSTab1->setCurrentIndex(2);
             };
             k.keepsText = true;
             return k;
         }},
        {"角色目标",
         [] {
             for (int i = 1; i <= 4; ++i) {
                 const qint64 role = Seed::row("juese", {{"name", QStringLiteral("R%1").arg(i)}});
                 Seed::row("mubiao", {{"title", QStringLiteral("G%1").arg(i)},
                                      {"juese", role},
                                      {"ksdate", "2026-12-01"},
                                      {"jsdate", "2026-12-20"},
                                      {"zhuangtai", 0}});
             }
             auto* w = Windows::get<Frmjs>();
             w->show();
             Walked k;
             k.window = w;
             k.list = w->ListView1;
             // The role whose goals the first goal list shows (0: every role's), the held one first
             // when several would list the same goals.
             k.shown = [w] {
                 QSet<qint64> listed;
                 for (int i = 0; i < w->ListView3->topLevelItemCount(); ++i)
                     listed << ReportRows::id(w->ListView3->topLevelItem(i));
                 const auto goalsOf = [](qint64 role) {
                     QSet<qint64> ids;
                     QSqlQuery q = Db::exec(QStringLiteral("select id from mubiao where ? = 0 or juese = ?"),
                                            {role, role});
                     while (q.next())
                         ids << q.value(0).toLongLong();
                     return ids;
                 };
                 QList<qint64> roles{heldId(w->ListView1), 0};
                 QSqlQuery q = Db::exec(QStringLiteral("select id from juese"));
                 while (q.next())
                     roles << q.value(0).toLongLong();
                 for (qint64 role : roles) {
                     if (goalsOf(role) == listed)
                         return role;
                 }
                 return qint64(-1);
             };
             k.remove = w->Command2;
             k.refill = [w] { w->FillRoles(); };
             k.table = "juese";
             return k;
         }},
        {"自测题目",
         [] {
             seed("ceping", "title", "q", {{"ltype", "自定"}});
             auto* w = Windows::get<FrmAddCeshi>();
             Walked k = lineBox(w, w->ListView1, "ceping", "title", w->Text1);
             k.add = w->Command1, k.modify = w->Command2, k.remove = w->Command3;
             k.refill = [w] { w->Fillceshi(); };
             k.keepsText = true;
             return k;
         }},
        {"帐户类别",
         [] {
             seed("zhanghaotype", "typename", "t");
             auto* w = new Dlogzhlb;
             w->setAttribute(Qt::WA_DeleteOnClose);
             Walked k = lineBox(w, w->ListView1, "zhanghaotype", "typename", w->Text1);
             k.add = w->Command1, k.modify = w->Command2, k.remove = w->Command3;
             k.keepsText = true;
             return k;
         }},
        {"支出类别",
         [] {
             seed("shouzhitype", "typename", "k", {{"shouzhi", Finance::Expense}});
             auto* w = new Dlogszlb(Finance::Expense);
             w->setAttribute(Qt::WA_DeleteOnClose);
             Walked k = lineBox(w, w->ListView1, "shouzhitype", "typename", w->Text1);
             k.add = w->Command1, k.modify = w->Command2, k.remove = w->Command3;
             k.keepsText = true;
             return k;
         }},
        {"关系类别",
         [] {
             seed("gxlb", "gxlb", "x");
             auto* w = new Dlogaddgxlb;
             w->setAttribute(Qt::WA_DeleteOnClose);
             Walked k = lineBox(w, w->ListView1, "gxlb", "gxlb", w->Text1);
             k.add = w->Command1, k.modify = w->Command2, k.remove = w->Command3;
             k.keepsText = true;
             return k;
         }},
        {"每日日志向导",
         [] {
             Db::exec(QStringLiteral("delete from tiwen"));
             for (int i = 1; i <= 4; ++i)
                 JournalStore::addHeading(QStringLiteral("h%1").arg(i));
             auto* w = new DlogJRZ;
             w->setAttribute(Qt::WA_DeleteOnClose);
             w->show();
             Walked k;
             k.window = w;
             k.list = w->ListView1;
             // The paragraph box belongs to the highlighted heading: it mirrors that row, and with
             // none highlighted nothing can be typed in it.
             k.shown = [w] {
                 if (w->RichTextBox1->isReadOnly())
                     return w->RichTextBox1->toPlainText().isEmpty() ? qint64(0) : qint64(-1);
                 const QTreeWidgetItem* row = ReportRows::selected(w->ListView1);
                 return row && row->text(2) == w->RichTextBox1->toPlainText() ? ReportRows::id(row)
                                                                              : qint64(-1);
             };
             k.type = [w](const QString& t) {
                 w->Text1->setText(t);
                 if (!w->RichTextBox1->isReadOnly())
                     w->RichTextBox1->setPlainText(t);
             };
             k.add = w->Command2, k.modify = w->Command3, k.remove = w->Command4;
             k.refill = [w] { w->FillHeadings(); };
             k.table = "tiwen";
             return k;
         }},
        {"知识管理",
         [] {
             Db::exec(QStringLiteral("delete from fangfa"));
             Db::exec(QStringLiteral("delete from fftype"));
             for (int i = 1; i <= 4; ++i) {
                 Seed::row("fftype", {{"fftype", QStringLiteral("C%1").arg(i)}});
                 Seed::row("fangfa", {{"title", QStringLiteral("N%1").arg(i)},
                                      {"ltype", QStringLiteral("C%1").arg(i)},
                                      {"addtime", "2026-12-01"}});
             }
             auto* w = Windows::get<Frmff>();
             w->show();
             Walked k;
             k.window = w;
             k.list = w->ListView1;
             // The category whose notes are listed (each has one).
             k.shown = [w] {
                 if (w->ListView2->topLevelItemCount() == 0)
                     return qint64(0);
                 const QString category =
                     Seed::column("fangfa", ReportRows::id(w->ListView2->topLevelItem(0)), "ltype")
                         .toString();
                 return Db::scalar(QStringLiteral("select id from fftype where fftype = ?"), {category})
                     .toLongLong();
             };
             k.refill = [w] { w->FillCategories(); };
             k.table = "fftype";
             return k;
         }},
        {"预算",
         [] {
             seed("shouzhitype", "typename", "b", {{"shouzhi", Finance::Income}});
             auto* w = new DlogAddYS;
             w->setAttribute(Qt::WA_DeleteOnClose);
             w->show();
             Walked k;
             k.window = w;
             k.list = w->ListView1;
             k.shown = [w] {
                 const QString text = w->Label2->text();
                 const QString prefix = QStringLiteral("当前项：");
                 if (!text.startsWith(prefix))
                     return qint64(0);
                 return Db::scalar(QStringLiteral("select id from shouzhitype where typename = ?"),
                                   {text.mid(prefix.size())})
                     .toLongLong();
             };
             k.refill = [w] { w->Command3_Click(); };
             k.table = "shouzhitype";
             return k;
         }},
        {"人际关系",
         [] {
             seed("renji", "name", "p", {{"leibie", 1}});
             auto* w = Windows::get<Frmrj>();
             Walked k = lineBox(w, w->ListView1, "renji", "name", w->Text2);
             k.type = nullptr;
             k.remove = w->Command3;
             k.refill = [w] { w->RjList(); };
             return k;
         }},
        {"任务备忘",
         [] {
             const qint64 task = Seed::row("renwu", {{"title", "T"}, {"grop", 5}});
             for (int i = 1; i <= 4; ++i)
                 MemoStore::addMemo(task, QStringLiteral("m%1").arg(i));
             auto* w = Dlogmodrw::open(task);
             w->SSTab1->setCurrentIndex(2);
             Walked k = textBox(w, w->ListView1, "rerenwu", "content", w->RichTextBox2);
             k.add = w->Command5, k.modify = w->Command6, k.remove = w->Command7;
             k.refill = [w] { w->timingMemo().FillMemoList(); };
             k.keepsText = true;
             return k;
         }},
        {"晨间日志",
         [] {
             Db::exec(QStringLiteral("delete from tiwen"));
             for (int i = 1; i <= 4; ++i)
                 JournalStore::addGuide(QStringLiteral("q%1").arg(i), QStringLiteral("how"));
             auto* w = FrmToday::showDefault();
             Walked k;
             k.window = w;
             k.list = w->ListView1;
             // The question box names the guide shown.
             k.shown = [w] {
                 const QString text = w->RichTextBox1->toPlainText();
                 if (text.isEmpty())
                     return qint64(0);
                 const QString title = text.section(QLatin1Char('\n'), 0, 0).mid(1);
                 return Db::scalar(QStringLiteral("select id from tiwen where title = ?"), {title})
                     .toLongLong();
             };
             k.remove = w->Command3;
             k.refill = [w] { w->FillLv1(); };
             k.table = "tiwen";
             return k;
         }},
        {"软件图文使用教程",
         [] {
             auto* w = Windows::get<FrmAD>();
             w->show();
             Walked k;
             k.window = w;
             k.list = w->ListView1;
             k.shown = [w] { return qint64(w->shownTopic()); };
             // Letting go of a topic leaves its picture on screen: there is nothing to act on.
             k.keepsText = true;
             return k;
         }},
    };
    return all;
}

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
    Count
};
const char* const actionNames[Count] = {
    "click row", "click empty space", "Ctrl+click",          "Up",    "Down", "add", "delete",
    "modify",    "double-click add",  "double-click delete", "refill"};

} // namespace

class TestListWalk : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;

private slots:
    void init() { f = std::make_unique<Fixture>(); }
    void cleanup()
    {
        closeEverything();
        f.reset();
    }

    void walk_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<quint32>("seed");
        const quint32 base = qEnvironmentVariableIsSet("QUORVEL_WALK_SEED")
                                 ? quint32(qEnvironmentVariableIntValue("QUORVEL_WALK_SEED"))
                                 : quint32(20261214);
        for (int i = 0; i < entries().size(); ++i) {
            for (quint32 s = 0; s < 3; ++s)
                QTest::newRow(
                    QStringLiteral("%1 #%2").arg(QString::fromUtf8(entries()[i].name)).arg(s).toUtf8())
                    << i << base + s * 7919 + quint32(i);
        }
    }

    void walk()
    {
        QFETCH(int, entry);
        QFETCH(quint32, seed);
        Walked w = entries()[entry].open();
        QRandomGenerator random(seed);
        QStringList steps;
        int typed = 0;
        for (int step = 0; step < 40; ++step) {
            const auto before = rowsOf(w.table);
            const qint64 heldBefore = heldId(w.list);
            const Action action = Action(random.bounded(int(Count)));
            QAbstractButton* button = nullptr;
            const int rows = w.list->topLevelItemCount();
            QString said = QString::fromUtf8(actionNames[action]);
            switch (action) {
            case Click:
            case CtrlClick:
                if (rows == 0)
                    continue;
                {
                    QTreeWidgetItem* row = action == Click ? w.list->topLevelItem(random.bounded(rows))
                                                           : ReportRows::selected(w.list);
                    if (!row)
                        continue;
                    const qint64 id = ReportRows::id(row);
                    said += QLatin1Char(' ') + QString::number(id);
                    ListInput::click(w.list, row, action == CtrlClick ? Qt::ControlModifier : Qt::NoModifier);
                    // A click reaches the row: the walk would prove nothing otherwise.
                    if (ReportRows::selectedId(w.list) != (action == Click ? id : 0))
                        QFAIL(qPrintable(QStringLiteral("seed %1, steps: %2\nthe click missed its row")
                                             .arg(seed)
                                             .arg((steps + QStringList{said}).join(", "))));
                }
                break;
            case EmptyClick: {
                w.list->doItemsLayout();
                const QPoint below(20, w.list->viewport()->height() - 3);
                if (w.list->itemAt(below))
                    continue;
                QTest::mouseClick(w.list->viewport(), Qt::LeftButton, {}, below);
                break;
            }
            case Up:
            case Down:
                ListInput::key(w.list, action == Up ? Qt::Key_Up : Qt::Key_Down);
                break;
            case Add:
            case DoubleAdd:
                if (!w.add || !w.type)
                    continue;
                w.type(QStringLiteral("w%1").arg(++typed));
                button = w.add;
                break;
            case Remove:
            case DoubleRemove:
                if (!w.remove)
                    continue;
                button = w.remove;
                break;
            case Modify:
                if (!w.modify || !w.type)
                    continue;
                w.type(QStringLiteral("w%1").arg(++typed));
                said += QStringLiteral(" as w%1").arg(typed);
                button = w.modify;
                break;
            case Refill:
                if (!w.refill)
                    continue;
                w.refill();
                break;
            case Count:
                break;
            }
            if (button) {
                if (action == DoubleAdd || action == DoubleRemove)
                    ListInput::doubleClick(button);
                else
                    QTest::mouseClick(button, Qt::LeftButton);
            }
            steps << said;

            const QString broken = check(w, action, heldBefore, before);
            if (!broken.isEmpty())
                QFAIL(qPrintable(
                    QStringLiteral("seed %1, steps: %2\n%3").arg(seed).arg(steps.join(", "), broken)));
        }
    }

private:
    // What is wrong after a step; empty when nothing is.
    static QString check(const Walked& w, Action action, qint64 heldBefore,
                         const std::map<qint64, QString>& before)
    {
        const qint64 highlighted = ReportRows::selectedId(w.list);
        const qint64 held = heldId(w.list);
        const qint64 shown = w.shown();
        if (highlighted != held || (held != 0 && shown != held) || (held == 0 && !w.keepsText && shown != 0))
            return QStringLiteral("highlighted %1, held %2, boxes show %3")
                .arg(highlighted)
                .arg(held)
                .arg(shown);
        const auto after = rowsOf(w.table);
        int gone = 0, added = 0;
        for (const auto& [id, line] : before) {
            const auto now = after.find(id);
            if (now == after.end())
                ++gone;
            else if (action == Modify && now->second != line && id != heldBefore)
                return QStringLiteral("修改 changed record %1, the held one was %2").arg(id).arg(heldBefore);
        }
        for (const auto& [id, line] : after)
            added += before.count(id) == 0;
        if (gone > 1 || added > 1)
            return QStringLiteral("%1 records deleted, %2 added by one action").arg(gone).arg(added);
        return {};
    }
};

QUORVEL_TEST(TestListWalk)
#include "tst_listwalk.moc"
