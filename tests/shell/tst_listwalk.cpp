#include "support/Fixture.h"
#include "support/ListInput.h"
#include "support/Seed.h"
#include "support/TestRegistry.h"

#include "finance/Frmcw.h"
#include "finance/PostingStore.h"
#include "goals/Frmmb.h"
#include "platform/Db.h"
#include "today/FrmAddXiangdao.h"
#include "ui/ReportRows.h"
#include "ui/Windows.h"

#include <QAbstractButton>
#include <QApplication>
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
        Windows::closeAll();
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
                    said += QLatin1Char(' ') + QString::number(ReportRows::id(row));
                    ListInput::click(w.list, row, action == CtrlClick ? Qt::ControlModifier : Qt::NoModifier);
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
                if (!w.add)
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
                w.type(QStringLiteral("w%1").arg(++typed));
                said += QStringLiteral(" as w%1").arg(typed);
                button = w.modify;
                break;
            case Refill:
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
