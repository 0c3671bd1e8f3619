#include "TodaySeed.h"
#include "support/Fixture.h"
#include "support/ListInput.h"
#include "support/TestRegistry.h"

#include "platform/Db.h"
#include "shell/ReminderService.h"
#include "today/DlogGeYan.h"
#include "today/Frmmain.h"
#include "today/GuideContentStore.h"
#include "ui/ReportRows.h"
#include "ui/Windows.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

using namespace ListInput;

// The home page and the motto editor act on the row the user sees highlighted.
class TestHighlightedRow : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;

private slots:
    void init() { f = std::make_unique<Fixture>(); }
    void cleanup()
    {
        Windows::closeAll();
        ReminderService::instance().forget();
        f.reset();
    }

    // Ctrl+click takes the highlight off the schedule's first row: 删除任务 and 修改任务 find no task.
    void homeButtonsNeedAHighlightedRow()
    {
        const qint64 first = TodaySeed::task({{"title", "甲"}});
        TodaySeed::task({{"title", "乙"}});
        auto* w = Windows::get<Frmmain>();
        w->show();
        QTreeWidget* list = w->ListView1;
        QCOMPARE(highlighted(list), QStringList{"甲"});
        click(list, list->topLevelItem(0), Qt::ControlModifier);
        QCOMPARE(highlighted(list), QStringList());
        QCOMPARE(w->selectedTask(), 0); // what 修改任务 and 桌面显示 act on
        w->Command2->click();
        QVERIFY(TodaySeed::column(first, "id").isValid());
        QCOMPARE(list->topLevelItemCount(), 2);

        click(list, "乙");
        w->Command2->click();
        QCOMPARE(titles(list), QStringList{"甲"});
    }

    // The boxes hold a copy of the highlighted motto: a 修改 refill keeps the highlight on it, a key
    // move loads the next one, a deselect empties the boxes.
    void mottoEditorKeepsTheEditedMotto()
    {
        Db::exec(QStringLiteral("delete from xiangdao"));
        QList<qint64> ids;
        for (int i = 1; i <= 4; ++i)
            ids << GuideContentStore::addAsTyped(GuideKind::Motto, QStringLiteral("格言%1").arg(i), "内容",
                                                 i);
        auto* editor = new DlogGeYan;
        editor->show();
        const DlogGeYan::Page& p = editor->pages[0];
        QCOMPARE(highlighted(p.list), QStringList()); // the boxes are empty
        click(p.list, "格言3");
        QCOMPARE(p.title->text(), QStringLiteral("格言3"));
        p.title->setText(QStringLiteral("新三"));
        p.modify->click();
        QCOMPARE(highlighted(p.list), QStringList{"新三"});
        p.title->setText(QStringLiteral("又三"));
        p.modify->click();
        QCOMPARE(GuideContentStore::entries(GuideKind::Motto).at(2).title, QStringLiteral("又三"));
        QCOMPARE(GuideContentStore::entries(GuideKind::Motto).at(0).title, QStringLiteral("格言1"));

        QCOMPARE(highlighted(p.list), QStringList{"又三"});
        key(p.list, Qt::Key_Up);
        QCOMPARE(highlighted(p.list), QStringList{"格言2"});
        QCOMPARE(p.title->text(), QStringLiteral("格言2"));
        QCOMPARE(p.order->text(), QStringLiteral("2"));

        click(p.list, p.list->topLevelItem(1), Qt::ControlModifier);
        QCOMPARE(highlighted(p.list), QStringList());
        QVERIFY(p.title->text().isEmpty());
        p.title->setText(QStringLiteral("x"));
        p.content->setPlainText(QStringLiteral("y"));
        p.order->setText(QStringLiteral("9"));
        p.modify->click(); // no motto highlighted: nothing to modify
        QCOMPARE(GuideContentStore::entries(GuideKind::Motto).size(), 4);
        QVERIFY(f->messages().texts().count(QStringLiteral("修改成功！")) == 2);
        delete editor;
    }

    // A motto deleted elsewhere (首页内容管理, the other program) while the editor lists it: a click
    // says so, loads nothing and the row leaves; the edited motto shows as stored, not as listed.
    void mottoEditorClickReadsTheStoredEntry()
    {
        const qint64 gone = GuideContentStore::addAsTyped(GuideKind::Motto, QStringLiteral("旧格言"), "c", 1);
        const qint64 kept =
            GuideContentStore::addAsTyped(GuideKind::Motto, QStringLiteral("留下的格言"), "c", 2);
        auto* editor = new DlogGeYan;
        editor->show();
        const DlogGeYan::Page& p = editor->pages[0];
        Db::exec(QStringLiteral("delete from xiangdao where id = ?"), {gone});
        Db::exec(QStringLiteral("update xiangdao set content = 'changed' where id = ?"), {kept});
        click(p.list, "旧格言");
        QCOMPARE(f->messages().last(), QStringLiteral("该条目已经不存在！"));
        QCOMPARE(highlighted(p.list), QStringList());
        QVERIFY(!ReportRows::rowOf(p.list, gone));
        QVERIFY(p.title->text().isEmpty());
        QCOMPARE(p.held->id(), qint64(0));
        click(p.list, "留下的格言");
        QCOMPARE(p.held->id(), kept);
        QCOMPARE(p.content->toPlainText(), QStringLiteral("changed"));
        delete editor;
    }

private:
    static QStringList titles(QTreeWidget* list)
    {
        QStringList t;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            t << list->topLevelItem(i)->text(1);
        return t;
    }
};

QUORVEL_TEST(TestHighlightedRow)
#include "tst_highlightedrow.moc"
