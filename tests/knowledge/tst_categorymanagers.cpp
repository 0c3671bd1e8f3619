// The note and task category managers act on the category the user chose, by its id: a delete whose
// question waits while another window renames, swaps or deletes categories deletes the chosen one or
// says it changed or is gone, never another; a rename typed while the category was renamed elsewhere
// is refused rather than written over that rename.
#include "KnowledgeSupport.h"
#include "support/Fixture.h"
#include "support/ListInput.h"
#include "support/Seed.h"
#include "support/TestRegistry.h"

#include "knowledge/Dlogfflb.h"
#include "platform/Db.h"
#include "tasks/DlogRwlb.h"
#include "ui/RefreshHub.h"
#include "ui/ReportRows.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using namespace KnowledgeTest;

namespace {

// One manager under test, seen through what both have: pick a category by name, press a button, and
// the categories and their records (notes or tasks) as stored.
struct Manager
{
    QWidget* dialog = nullptr;
    QLineEdit* name = nullptr;
    QPushButton* rename = nullptr;
    QPushButton* add = nullptr;
    QPushButton* remove = nullptr;
    std::function<void(const QString&)> pick;
    QString table;  // the categories
    QString column; // their name
    QString records;
    QString recordColumn;

    // "id:name" of every category, in id order.
    QString categories() const
    {
        return Db::scalar(QStringLiteral("select group_concat(id || ':' || %2, ',') from (select id, %2 from "
                                         "%1 order by id)")
                              .arg(table, column))
            .toString();
    }
    // The category of every record, in id order.
    QString filed() const
    {
        return Db::scalar(QStringLiteral("select group_concat(%2, ',') from (select %2 from %1 order by id)")
                              .arg(records, recordColumn))
            .toString();
    }
    // What another window writes: the category `id` takes `to`, its records too.
    void renameElsewhere(qint64 id, const QString& to) const
    {
        const QString from =
            Db::scalar(QStringLiteral("select %2 from %1 where id = ?").arg(table, column), {id}).toString();
        Db::exec(QStringLiteral("update %1 set %2 = ? where id = ?").arg(table, column), {to, id});
        Db::exec(QStringLiteral("update %1 set %2 = ? where %2 = ?").arg(records, recordColumn), {to, from});
    }
    void deleteElsewhere(qint64 id) const
    {
        Db::exec(QStringLiteral("delete from %1 where id = ?").arg(table), {id});
    }
};

Manager notes()
{
    auto* d = new Dlogfflb;
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->show();
    Manager m{d,       d->Text1, d->Command2, d->Command1, d->Command3,
              nullptr, "fftype", "fftype",    "fangfa",    "ltype"};
    m.pick = [d](const QString& name) { ListInput::click(d->ListView1, name); };
    return m;
}

Manager tasks()
{
    auto* d = new DlogRwlb;
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->show();
    Manager m{d,       d->Text1, d->Command2, d->Command1, d->Command3,
              nullptr, "rwtype", "rwtype",    "renwu",     "rwtype"};
    m.pick = [d](const QString& name) { ListInput::click(d->List1, name); };
    return m;
}

// What the other windows hear after a change of categories.
void announce(bool notesManager)
{
    if (notesManager)
        emit hub().notesChanged({NoteChange::Categories});
    else
        emit hub().categoriesChanged();
}

qint64 categoryId(const Manager& m, const QString& name)
{
    return Db::scalar(QStringLiteral("select id from %1 where %2 = ?").arg(m.table, m.column), {name})
        .toLongLong();
}

} // namespace

class TestCategoryManagers : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;

    // 历史X and 历史W, each with one note or task.
    Manager open(bool notesManager)
    {
        for (const char* name : {"历史X", "历史W"}) {
            const QString n = QString::fromUtf8(name);
            if (notesManager) {
                category(n);
                note(QStringLiteral("一篇"), n);
            } else {
                Seed::row(QStringLiteral("rwtype"), {{"rwtype", n}});
                Seed::row(QStringLiteral("renwu"), {{"title", QStringLiteral("一件")}, {"rwtype", n}});
            }
        }
        return notesManager ? notes() : tasks();
    }

private slots:
    void init() { f = std::make_unique<Fixture>(); }
    void cleanup()
    {
        closeEverything();
        f.reset();
    }

    void deleteActsOnTheChosenId_data()
    {
        QTest::addColumn<bool>("notesManager");
        QTest::addColumn<QString>("meanwhile"); // what another window does while the question waits
        QTest::addColumn<bool>("refused");      // else the chosen category goes
        for (bool notesManager : {true, false}) {
            const char* m = notesManager ? "知识类别" : "任务类别";
            QTest::addRow("%s, nothing", m) << notesManager << "" << false;
            QTest::addRow("%s, renamed and its name given to another", m) << notesManager << "swap" << true;
            QTest::addRow("%s, deleted", m) << notesManager << "delete" << true;
            QTest::addRow("%s, another renamed", m) << notesManager << "other" << false;
        }
    }
    // 历史X highlighted, 删除; while the question waits another window changes the categories (and the
    // manager follows); then 是.
    void deleteActsOnTheChosenId()
    {
        QFETCH(bool, notesManager);
        QFETCH(QString, meanwhile);
        QFETCH(bool, refused);
        const Manager m = open(notesManager);
        const qint64 x = categoryId(m, QStringLiteral("历史X"));
        const qint64 w = categoryId(m, QStringLiteral("历史W"));
        m.pick(QStringLiteral("历史X"));
        f->messages().whileAsked = [&] {
            if (meanwhile == QLatin1String("swap")) {
                m.renameElsewhere(x, QStringLiteral("历史Y"));
                m.renameElsewhere(w, QStringLiteral("历史X"));
            } else if (meanwhile == QLatin1String("delete")) {
                m.deleteElsewhere(x);
            } else if (meanwhile == QLatin1String("other")) {
                m.renameElsewhere(w, QStringLiteral("历史V"));
            }
            announce(notesManager);
        };
        const int filedBefore = m.filed().split(QLatin1Char(',')).size();
        f->messages().answers << MessageBox::Yes;
        QTest::mouseClick(m.remove, Qt::LeftButton);

        const QString what = notesManager ? QStringLiteral("知识类别") : QStringLiteral("类别");
        const QString wName = meanwhile == QLatin1String("swap")    ? QStringLiteral("历史X")
                              : meanwhile == QLatin1String("other") ? QStringLiteral("历史V")
                                                                    : QStringLiteral("历史W");
        // The other category and its record stay whatever happened to the chosen one.
        QVERIFY2(m.categories().contains(QStringLiteral("%1:%2").arg(w).arg(wName)),
                 qPrintable(m.categories()));
        QVERIFY(m.filed().contains(wName));
        if (!refused) {
            QCOMPARE(f->messages().texts().size(), 1); // the question alone
            QVERIFY(!m.categories().contains(QStringLiteral("%1:").arg(x)));
            // Its note goes with it; its task falls back to 其他.
            QCOMPARE(m.filed().split(QLatin1Char(',')).size(), notesManager ? 1 : 2);
            QVERIFY(!m.filed().contains(QStringLiteral("历史X")));
            return;
        }
        QCOMPARE(
            f->messages().last(),
            meanwhile == QLatin1String("delete")
                ? QStringLiteral("该%1已经不存在！").arg(what)
                : QStringLiteral("该%1在显示之后已经被修改，这次修改没有保存，请核对后再修改！").arg(what));
        if (meanwhile == QLatin1String("swap")) {
            QVERIFY(m.categories().contains(QStringLiteral("%1:历史Y").arg(x)));
            QCOMPARE(m.filed().split(QLatin1Char(',')).size(), filedBefore);
        }
    }

    void renameTypedWhileChangedElsewhere_data()
    {
        QTest::addColumn<bool>("notesManager");
        // "typed, renamed", "renamed, typed", "typed, renamed, typed on", "added, renamed, typed",
        // "refused, renamed, typed" or "typed, deleted"
        QTest::addColumn<QString>("meanwhile");
        for (bool notesManager : {true, false}) {
            const char* m = notesManager ? "知识类别" : "任务类别";
            for (const char* meanwhile :
                 {"typed, renamed", "renamed, typed", "typed, renamed, typed on", "added, renamed, typed",
                  "refused, renamed, typed", "typed, deleted"})
                QTest::addRow("%s: %s", m, meanwhile) << notesManager << QString::fromLatin1(meanwhile);
        }
    }
    // 饮料 highlighted; its new name typed before or after another window renames it 饮品 (the list
    // follows, 饮品 highlighted), or deletes it; 修改. Typed first, the rename elsewhere is not written
    // over (typed on after it as well, the name being the one seen as the typing started): refused,
    // the typed name kept, and a second 修改 renames. Typed after it (also after a name typed was
    // added as a category of its own, or refused as taken), the user saw 饮品: it renames. Deleted, it
    // is said gone and the typing stays.
    void renameTypedWhileChangedElsewhere()
    {
        QFETCH(bool, notesManager);
        QFETCH(QString, meanwhile);
        if (notesManager) {
            category(QStringLiteral("饮料"));
            note(QStringLiteral("一篇"), QStringLiteral("饮料"));
        } else {
            Seed::row(QStringLiteral("rwtype"), {{"rwtype", QStringLiteral("饮料")}});
            Seed::row(QStringLiteral("renwu"),
                      {{"title", QStringLiteral("一件")}, {"rwtype", QStringLiteral("饮料")}});
        }
        const Manager m = notesManager ? notes() : tasks();
        QTreeWidget* list = m.dialog->findChild<QTreeWidget*>(notesManager ? "ListView1" : "List1");
        QVERIFY(list);
        const QString what = notesManager ? QStringLiteral("知识类别") : QStringLiteral("类别");
        const QString fixed = notesManager ? QStringLiteral("1:日志") : QStringLiteral("1:其他");
        const qint64 drinks = categoryId(m, QStringLiteral("饮料"));
        const bool typedFirst = meanwhile.startsWith(QLatin1String("typed"));
        const bool typedOn = meanwhile.endsWith(QLatin1String("typed on"));
        const bool added = meanwhile.startsWith(QLatin1String("added"));
        const bool refused = meanwhile.startsWith(QLatin1String("refused"));
        m.pick(QStringLiteral("饮料"));
        const auto type = [&m](const QString& text) { // as keys, each telling the box it was typed
            for (const QChar c : text)
                QTest::sendKeyEvent(QTest::Click, m.name, Qt::Key_unknown, QString(c), Qt::NoModifier);
        };
        if (typedOn || added)
            type(QStringLiteral("汽"));
        if (added) {
            QTest::mouseClick(m.add, Qt::LeftButton);
            QCOMPARE(f->messages().texts(), QStringList());
        } else if (refused) {
            type(fixed.mid(2)); // the name of the fixed category: taken
            QTest::mouseClick(m.rename, Qt::LeftButton);
            QCOMPARE(f->messages().texts().size(), 1);
            f->messages().clear();
            m.name->setText(QStringLiteral("汽"));
        } else if (typedFirst && !typedOn)
            m.name->setText(QStringLiteral("汽水"));
        if (meanwhile.endsWith(QLatin1String("deleted"))) {
            m.deleteElsewhere(drinks);
            announce(notesManager);
            QTest::mouseClick(m.rename, Qt::LeftButton);
            QCOMPARE(f->messages().texts(), QStringList{QStringLiteral("该%1已经不存在！").arg(what)});
            QCOMPARE(m.categories(), fixed);
            QCOMPARE(m.name->text(), QStringLiteral("汽水"));
            QCOMPARE(ListInput::highlighted(list), QStringList());
            return;
        }
        m.renameElsewhere(drinks, QStringLiteral("饮品"));
        announce(notesManager);
        QCOMPARE(ListInput::highlighted(list), QStringList{"饮品"});
        if (typedOn || added || refused)
            type(QStringLiteral("水"));
        else if (!typedFirst)
            m.name->setText(QStringLiteral("汽水"));

        QTest::mouseClick(m.rename, Qt::LeftButton);
        if (typedFirst) {
            QCOMPARE(
                f->messages().texts(),
                QStringList{QStringLiteral("该%1在显示之后已经被修改，这次修改没有保存，请核对后再修改！")
                                .arg(what)});
            QCOMPARE(m.categories(), QStringLiteral("%1,%2:饮品").arg(fixed).arg(drinks));
            QCOMPARE(m.filed(), QStringLiteral("饮品"));
            QCOMPARE(m.name->text(), QStringLiteral("汽水"));
            QCOMPARE(ListInput::highlighted(list), QStringList{"饮品"});
            QTest::mouseClick(m.rename, Qt::LeftButton); // the user saw 饮品 now
        }
        QCOMPARE(f->messages().texts().size(), typedFirst ? 1 : 0);
        const QString addedToo =
            added ? QStringLiteral(",%1:汽").arg(categoryId(m, QStringLiteral("汽"))) : "";
        QCOMPARE(m.categories(), QStringLiteral("%1,%2:汽水%3").arg(fixed).arg(drinks).arg(addedToo));
        QCOMPARE(m.filed(), QStringLiteral("汽水"));
        QCOMPARE(ListInput::highlighted(list), QStringList{"汽水"});
    }
};

QUORVEL_TEST(TestCategoryManagers)
#include "tst_categorymanagers.moc"
