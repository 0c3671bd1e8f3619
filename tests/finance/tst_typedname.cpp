// The category managers follow what is written elsewhere through one path: the list comes up to date
// keeping the highlight, the name box follows where nothing was typed, and a name typed over an entry
// deleted elsewhere stays in the box, for 修改 to say the entry is gone (once) and write nothing.
#include "FinanceSeed.h"
#include "support/OtherProgram.h"
#include "support/OtherProgramFixture.h"
#include "support/TestRegistry.h"

#include "contacts/Dlogaddgxlb.h"
#include "finance/Dlogszlb.h"
#include "finance/Dlogzhlb.h"
#include "platform/Db.h"
#include "support/ListInput.h"
#include "ui/OtherWrites.h"
#include "ui/ReportRows.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

struct Manager
{
    QWidget* dialog;
    QTreeWidget* list;
    QLineEdit* name;
    QPushButton* modify;
};

struct Case
{
    const char* title;
    const char* table;
    const char* column;
    const char* insert; // one entry named by the bound value
    std::function<Manager()> open;
    const char* gone;            // what 修改 says of the entry deleted elsewhere
    const char* noneHighlighted; // what a 修改 says next; empty for nothing
};

const QList<Case>& cases()
{
    static const QList<Case> all = {
        {"收入类别管理", "shouzhitype", "typename",
         "insert into shouzhitype (typename, shouzhi) values (?, 0)",
         [] {
             auto* d = new Dlogszlb(Finance::Income);
             return Manager{d, d->ListView1, d->Text1, d->Command2};
         },
         "收入类别“甲类”已经不存在，修改没有保存！", "请选择要修改的类别！"},
        {"管理帐号类别", "zhanghaotype", "typename", "insert into zhanghaotype (typename) values (?)",
         [] {
             auto* d = new Dlogzhlb;
             return Manager{d, d->ListView1, d->Text1, d->Command2};
         },
         "帐户类别“甲类”已经不存在，修改没有保存！", "请选择要修改的帐户类别！"},
        {"关系类别", "gxlb", "gxlb", "insert into gxlb (gxlb) values (?)",
         [] {
             auto* d = new Dlogaddgxlb;
             return Manager{d, d->ListView1, d->Text1, d->Command2};
         },
         "该关系类别已经不存在！", ""},
    };
    return all;
}

qint64 idOf(const QString& table, const QString& column, const QString& name)
{
    QSqlQuery q = Db::exec(QStringLiteral("select id from %1 where %2 = ?").arg(table, column), {name});
    return Db::next(q) ? Db::integer(q.value(0)) : 0;
}

void retype(QLineEdit* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    for (const QChar c : text) // keyClicks takes ASCII only
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

} // namespace

class TestTypedName : public QObject
{
    Q_OBJECT
    std::unique_ptr<OtherProgramFixture> f;

    // 甲类 and 乙类 written by the other program and noticed, the manager of `c` open with 甲类
    // highlighted; not `ready` when the other program's writes failed or went unnoticed.
    struct Opened
    {
        Manager m;
        qint64 first = 0;
        qint64 second = 0;
        bool ready = false;
    };
    Opened openOnFirst(const Case& c)
    {
        Opened o;
        for (const char* name : {"甲类", "乙类"}) {
            if (!f->other().exec(QLatin1String(c.insert), {QString::fromUtf8(name)}).isEmpty())
                return o;
        }
        o.first = idOf(c.table, c.column, QStringLiteral("甲类"));
        o.second = idOf(c.table, c.column, QStringLiteral("乙类"));
        if (!OtherWrites::check())
            return o;
        o.m = c.open();
        o.m.dialog->setAttribute(Qt::WA_DeleteOnClose);
        o.m.dialog->show();
        ListInput::click(o.m.list, ReportRows::rowOf(o.m.list, o.first));
        o.ready = true;
        return o;
    }

private slots:
    void init() { f = std::make_unique<OtherProgramFixture>(); }
    void cleanup() { f.reset(); }

    // Highlight 甲类 and type a new name (or leave it); elsewhere 甲类 is deleted and 乙类 renamed.
    void entryGoneElsewhere_data()
    {
        QTest::addColumn<int>("manager");
        QTest::addColumn<bool>("typed");
        for (int i = 0; i < cases().size(); ++i) {
            QTest::addRow("%s typed", cases()[i].title) << i << true;
            QTest::addRow("%s untouched", cases()[i].title) << i << false;
        }
    }
    void entryGoneElsewhere()
    {
        QFETCH(int, manager);
        QFETCH(bool, typed);
        const Case& c = cases()[manager];
        OtherProgram& other = f->other();
        const Opened o = openOnFirst(c);
        QVERIFY(o.ready);
        const Manager& m = o.m;
        const qint64 first = o.first, second = o.second;
        QCOMPARE(m.name->text(), QStringLiteral("甲类"));
        if (typed)
            retype(m.name, QStringLiteral("丙类"));

        const QString table = QLatin1String(c.table);
        QCOMPARE(other.exec(QStringLiteral("delete from %1 where id = ?").arg(table), {first}), QString());
        QCOMPARE(
            other.exec(
                QStringLiteral("update %1 set %2 = '丁类' where id = ?").arg(table, QLatin1String(c.column)),
                {second}),
            QString());
        QVERIFY(OtherWrites::check());
        QCOMPARE(ReportRows::rowOf(m.list, first), nullptr);
        QCOMPARE(ReportRows::rowOf(m.list, second)->text(1), QStringLiteral("丁类"));
        QCOMPARE(ReportRows::selectedId(m.list), qint64(0));
        QCOMPARE(m.name->text(), typed ? QStringLiteral("丙类") : QString());
        QVERIFY(f->messages().texts().isEmpty());

        if (typed) {
            QTest::mouseClick(m.modify, Qt::LeftButton);
            const QStringList gone{QString::fromUtf8(c.gone)};
            QCOMPARE(f->messages().texts(), gone);
            QCOMPARE(m.name->text(), QStringLiteral("丙类"));
            // Said once: the box holds a name of no entry now, as with nothing highlighted.
            QTest::qWait(QApplication::doubleClickInterval() + 50); // a second click, not a burst
            QTest::mouseClick(m.modify, Qt::LeftButton);
            QCOMPARE(f->messages().texts(),
                     gone + (*c.noneHighlighted ? QStringList{QString::fromUtf8(c.noneHighlighted)}
                                                : QStringList()));
            QCOMPARE(m.name->text(), QStringLiteral("丙类"));
        }
        QCOMPARE(idOf(c.table, c.column, QStringLiteral("丙类")), qint64(0));
        QCOMPARE(idOf(c.table, c.column, QStringLiteral("丁类")), second);
        m.dialog->close();
    }

    // Highlight 甲类, type 丙类, 修改; elsewhere 乙类 is renamed and an entry added. The saved entry stays
    // highlighted with its name in the box, through the refill too.
    void renamedEntryStaysHighlighted_data()
    {
        QTest::addColumn<int>("manager");
        for (int i = 0; i < cases().size(); ++i)
            QTest::addRow("%s", cases()[i].title) << i;
    }
    void renamedEntryStaysHighlighted()
    {
        QFETCH(int, manager);
        const Case& c = cases()[manager];
        OtherProgram& other = f->other();
        const Opened o = openOnFirst(c);
        QVERIFY(o.ready);
        const Manager& m = o.m;
        const qint64 first = o.first, second = o.second;
        retype(m.name, QStringLiteral("丙类"));
        QTest::mouseClick(m.modify, Qt::LeftButton);
        QVERIFY(f->messages().texts().isEmpty());
        QCOMPARE(idOf(c.table, c.column, QStringLiteral("丙类")), first);
        QCOMPARE(ReportRows::selectedId(m.list), first);
        QCOMPARE(ListInput::highlighted(m.list), QStringList{"丙类"});
        QCOMPARE(m.name->text(), QStringLiteral("丙类"));

        const QString table = QLatin1String(c.table);
        QCOMPARE(
            other.exec(
                QStringLiteral("update %1 set %2 = '丁类' where id = ?").arg(table, QLatin1String(c.column)),
                {second}),
            QString());
        QCOMPARE(other.exec(QLatin1String(c.insert), {QStringLiteral("戊类")}), QString());
        QVERIFY(OtherWrites::check());
        QCOMPARE(ReportRows::selectedId(m.list), first);
        QCOMPARE(m.name->text(), QStringLiteral("丙类"));
        QCOMPARE(idOf(c.table, c.column, QStringLiteral("丁类")), second);
        m.dialog->close();
    }
};

QUORVEL_TEST(TestTypedName)
#include "tst_typedname.moc"
