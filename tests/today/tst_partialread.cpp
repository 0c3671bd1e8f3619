#include "support/Fixture.h"
#include "support/TestRegistry.h"

#include "platform/Db.h"
#include "tasks/Frmrw.h"
#include "tasks/TaskListStore.h"
#include "today/Frmmain.h"
#include "today/HomeStore.h"
#include "ui/Windows.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

// A long list reads its rows a page at a time. What acts on the whole list (an export, moving every
// row) reads the rest first; when that read fails part way, the message shows and nothing is done
// with the part that was read.
class TestPartialRead : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;

    // From here on reads of the task table fail: every one at its first step (`at` empty), or only
    // on reaching task `at`, after the rows before it came.
    static void breakTaskReads(const QString& at = {})
    {
        if (at.isEmpty()) {
            Db::exec(QStringLiteral(
                "create temp view renwu as select * from main.renwu where json('{') is not null"));
            return;
        }
        // abs() of the smallest integer overflows, and only for that row.
        Db::exec(QStringLiteral("create temp view renwu as select * from main.renwu where abs(case when "
                                "title = '%1' then -9223372036854775807 - 1 else 0 end) >= 0")
                     .arg(at));
    }

    static void failures_data()
    {
        QTest::addColumn<QString>("at");
        QTest::addColumn<QString>("error");
        QTest::newRow("every read") << QString() << "JSON";
        QTest::newRow("a row of the second page") << "T300"
                                                  << "integer overflow";
    }

    static int todoTasks()
    {
        return Db::scalar(QStringLiteral("select count(*) from main.renwu where grop=6")).toInt();
    }

private slots:
    void init()
    {
        f = std::make_unique<Fixture>();
        Db::exec(QStringLiteral("with recursive n(i) as (select 1 union all select i+1 from n where i<450) "
                                "insert into renwu (title, grop, weipai) select 'T'||i, 6, 'i' from n"));
    }
    void cleanup()
    {
        Windows::closeAll();
        Db::exec(QStringLiteral("drop view if exists temp.renwu"));
        f.reset();
    }

    void todoExportWritesNoPartialFile_data() { failures_data(); }
    void todoExportWritesNoPartialFile()
    {
        QFETCH(QString, at);
        QFETCH(QString, error);
        auto* w = Windows::get<Frmmain>();
        w->show();
        w->SSTab1->setCurrentIndex(Frmmain::TodoTab);
        QCOMPARE(w->ListView4->topLevelItemCount(), 200);
        breakTaskReads(at);
        f->fileDialogs().paths << f->file(QStringLiteral("todo.txt"));
        QTest::mouseClick(w->Command11, Qt::LeftButton);
        QVERIFY(!QFile::exists(f->file(QStringLiteral("todo.txt"))));
        QCOMPARE(f->messages().texts().size(), 1);
        QVERIFY2(f->messages().last().contains(error), qPrintable(f->messages().last()));
    }

    void allToInboxMovesNothing_data() { failures_data(); }
    void allToInboxMovesNothing()
    {
        QFETCH(QString, at);
        QFETCH(QString, error);
        auto* w = Windows::get<Frmrw>();
        w->show();
        w->SSTab1->setCurrentIndex(3);
        QTreeWidget* list = w->ListView5;
        list->doItemsLayout();
        QCOMPARE(list->topLevelItemCount(), 200);
        QVERIFY(w->openTaskMenu(list, list->visualItemRect(list->topLevelItem(0)).center()));
        breakTaskReads(at);
        w->zhenglicaidan->hide();
        w->AllDaizhengli->trigger();
        QCOMPARE(f->messages().texts().size(), 1); // the failed read, and no attempt to move
        QVERIFY2(f->messages().last().contains(error), qPrintable(f->messages().last()));
        QCOMPARE(todoTasks(), 450);
        QCOMPARE(list->topLevelItemCount(), 200);
    }

    // The reads behind both lists, asked for every row: a failure after the first rows throws
    // instead of ending the list there.
    void storeReadsFailingAfterTheirFirstRowsThrow()
    {
        breakTaskReads(QStringLiteral("T300"));
        QVERIFY_THROWS_EXCEPTION(DbError, HomeStore::todo({}));
        QVERIFY_THROWS_EXCEPTION(DbError, TaskListStore::rows(TaskListKind::Todo));
        // The rows before it come as ever.
        QCOMPARE(HomeStore::todo({}, 200).size(), 200);
        QCOMPARE(TaskListStore::rows(TaskListKind::Todo, std::nullopt, {}, {}, 200).size(), 200);
    }
};

QUORVEL_TEST(TestPartialRead)
#include "tst_partialread.moc"
