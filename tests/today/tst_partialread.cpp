#include "support/Fixture.h"
#include "support/TestRegistry.h"

#include "platform/Db.h"
#include "tasks/Frmrw.h"
#include "today/Frmmain.h"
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

    // From here on every read of the task table fails; its rows stay as they are.
    static void breakTaskReads()
    {
        Db::exec(
            QStringLiteral("create temp view renwu as select * from main.renwu where json('{') is not null"));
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

    void todoExportWritesNoPartialFile()
    {
        auto* w = Windows::get<Frmmain>();
        w->show();
        w->SSTab1->setCurrentIndex(Frmmain::TodoTab);
        QCOMPARE(w->ListView4->topLevelItemCount(), 200);
        breakTaskReads();
        f->fileDialogs().paths << f->file(QStringLiteral("todo.txt"));
        w->Command11_Click();
        QVERIFY(!QFile::exists(f->file(QStringLiteral("todo.txt"))));
        QVERIFY(!f->messages().texts().contains(QStringLiteral("保存完毕！")));
        QVERIFY(f->messages().last().contains(QStringLiteral("JSON")));
    }

    void allToInboxMovesNothing()
    {
        auto* w = Windows::get<Frmrw>();
        w->show();
        w->SSTab1->setCurrentIndex(3);
        QTreeWidget* list = w->ListView5;
        list->doItemsLayout();
        QCOMPARE(list->topLevelItemCount(), 200);
        QVERIFY(w->openTaskMenu(list, list->visualItemRect(list->topLevelItem(0)).center()));
        breakTaskReads();
        w->zhenglicaidan->hide();
        w->AllDaizhengli->trigger();
        QCOMPARE(f->messages().texts().size(), 1); // the failed read, and no attempt to move
        QVERIFY(f->messages().last().contains(QStringLiteral("JSON")));
        QCOMPARE(todoTasks(), 450);
        QCOMPARE(list->topLevelItemCount(), 200);
    }
};

QUORVEL_TEST(TestPartialRead)
#include "tst_partialread.moc"
