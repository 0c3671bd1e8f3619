#include "support/Fixture.h"
#include "support/TestRegistry.h"

#include "platform/Db.h"
#include "tasks/FrmGTD.h"
#include "tasks/TaskCodes.h"
#include "ui/RefreshHub.h"

#include <QDateEdit>
#include <QFrame>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>

namespace {

const QString Original = QStringLiteral("原来的描述");
const QString Edited = QStringLiteral("写清结果: 老板's 满意");

qint64 addInboxTask(const QString& title)
{
    return Db::insert(QStringLiteral("insert into renwu (title, content, grop, zhuangtai, weipai, rwtype) "
                                     "values (?, ?, 0, 0, 'I', '其他')"),
                      {title, Original});
}

// grop, today, weipai and content of a row; empty when the row is gone.
QVariantMap rowOf(qint64 id)
{
    QSqlQuery q =
        Db::exec(QStringLiteral("select grop, today, weipai, content from renwu where id = ?"), {id});
    if (!q.next())
        return {};
    return {{"grop", q.value(0).toInt()},
            {"today", Db::text(q.value(1))},
            {"weipai", Db::text(q.value(2))},
            {"content", Db::text(q.value(3))}};
}

QVariantMap untouched()
{
    return {{"grop", 0}, {"today", QString()}, {"weipai", "I"}, {"content", Original}};
}

QVariantMap with(QVariantMap row, const QVariantMap& changes)
{
    for (auto it = changes.begin(); it != changes.end(); ++it)
        row[it.key()] = it.value();
    return row;
}

} // namespace

class TestGtd : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;

    // One step "page:answer": the answer is the option index, "-" for none; page 2 takes
    // "edit" (修改一下 after typing) or "keep" (是的，已经包含).
    static void step(FrmGTD* w, const QString& s)
    {
        const int page = s.section(':', 0, 0).toInt();
        const QString answer = s.section(':', 1);
        auto choose = [&](auto& options) {
            if (answer != QLatin1String("-"))
                options[answer.toInt()]->setChecked(true);
        };
        switch (page) {
        case 1:
            choose(w->Option1);
            QTest::mouseClick(w->Command1, Qt::LeftButton);
            break;
        case 2:
            QCOMPARE(w->RichTextBox1->toPlainText(), Original); // page 1 loaded the description
            if (answer == QLatin1String("edit")) {
                w->RichTextBox1->setPlainText(Edited);
                QTest::mouseClick(w->Command2, Qt::LeftButton);
            } else {
                QTest::mouseClick(w->Command3, Qt::LeftButton);
            }
            break;
        case 3:
            choose(w->Option2);
            QTest::mouseClick(w->Command4, Qt::LeftButton);
            break;
        case 4:
            choose(w->Option3);
            QTest::mouseClick(w->Command5, Qt::LeftButton);
            break;
        case 5:
            choose(w->Option4);
            QTest::mouseClick(w->Command6, Qt::LeftButton);
            break;
        }
    }

private slots:
    void init() { f = std::make_unique<Fixture>(); }
    void cleanup() { f.reset(); }

    // Every way through the wizard: its message, its effect on the row, where it stops and what the
    // task window is told. Another inbox task stays as it was in every case.
    void paths_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("delegate"); // typed into Text1
        QTest::addColumn<QString>("message");  // the one message, or none
        QTest::addColumn<QVariantMap>("row");  // expected row, empty = deleted
        QTest::addColumn<int>("page");         // page left open, 0 = closed
        QTest::addColumn<int>("bucket");       // list the task window refills, -1 = none

        const QVariantMap same = untouched();
        const QString p3 = QStringLiteral("1:0|2:keep|3:1");
        auto path = [](const QString& s) { return s.split('|'); };

        QTest::newRow("junk is deleted")
            << path("1:1") << ""
            << "这个工作将从您的工作任务清单中清除！" << QVariantMap() << 0 << -1;
        QTest::newRow("later: reference") << path("1:2") << ""
                                          << "这个任务已经被放到参考标签任务中！" << with(same, {{"grop", 3}})
                                          << 0 << int(TaskCodes::Reference);
        QTest::newRow("potential use: reference")
            << path("1:3") << ""
            << "这个任务已经被放到参考标签任务中！" << with(same, {{"grop", 3}}) << 0
            << int(TaskCodes::Reference);
        QTest::newRow("page 1 without choice") << path("1:-") << ""
                                               << "" << same << 1 << -1;
        QTest::newRow("two minutes: today")
            << path("1:0|2:keep|3:0") << ""
            << "任务转到今日日程表，请立刻做掉它！" << with(same, {{"grop", 5}, {"today", "2026-12-13"}}) << 0
            << int(TaskCodes::Schedule);
        QTest::newRow("edited, then two minutes")
            << path("1:0|2:edit|3:0") << ""
            << "任务转到今日日程表，请立刻做掉它！"
            << with(same, {{"grop", 5}, {"today", "2026-12-13"}, {"content", Edited}}) << 0
            << int(TaskCodes::Schedule);
        QTest::newRow("edited, left on page 3") << path("1:0|2:edit") << ""
                                                << "" << with(same, {{"content", Edited}}) << 3 << -1;
        QTest::newRow("page 3 without choice") << path("1:0|2:keep|3:-") << ""
                                               << "" << same << 3 << -1;
        QTest::newRow("delegated as typed")
            << path(p3 + "|4:1") << "  张三 "
            << "该任务已经归到委派任务栏下！" << with(same, {{"grop", 4}, {"weipai", "  张三 "}}) << 0
            << int(TaskCodes::Delegated);
        QTest::newRow("blank delegate refused") << path(p3 + "|4:1") << "   "
                                                << "请输入委托人！" << same << 4 << -1;
        QTest::newRow("page 4 without choice") << path(p3 + "|4:-") << "张三"
                                               << "" << same << 4 << -1;
        QTest::newRow("no date: to-do")
            << path(p3 + "|4:0|5:0") << ""
            << "该任务已经归到待办任务栏下！" << with(same, {{"grop", 6}}) << 0 << int(TaskCodes::Todo);
        QTest::newRow("picked date: schedule")
            << path(p3 + "|4:0|5:1") << ""
            << "该任务已经归到日程表任务栏下！" << with(same, {{"grop", 5}, {"today", "2026-12-24"}}) << 0
            << int(TaskCodes::Schedule);
        QTest::newRow("page 5 without choice") << path(p3 + "|4:0|5:-") << ""
                                               << "" << same << 5 << -1;
    }
    void paths()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, delegate);
        QFETCH(QString, message);
        QFETCH(QVariantMap, row);
        QFETCH(int, page);
        QFETCH(int, bucket);

        const qint64 id = addInboxTask(QStringLiteral("整理书架"));
        const qint64 other = addInboxTask(QStringLiteral("别的任务"));
        QPointer<FrmGTD> w = new FrmGTD;
        w->setTaskId(id);
        w->show();
        w->Text1->setText(delegate);
        w->DTP1->setDate(QDate(2026, 12, 24));

        // The inbox row goes before the message, the list refill comes after it.
        int messagesAtRemoval = -1;
        QList<int> refilled;
        connect(w, &FrmGTD::taskRemoved, this, [&](qint64 removed) {
            QCOMPARE(removed, id);
            messagesAtRemoval = int(f->messages().shown.size());
        });
        connect(w, &FrmGTD::bucketChanged, this, [&](int b) {
            QCOMPARE(f->messages().shown.size(), 1);
            refilled << b;
        });
        QSignalSpy hubSpy(&hub(), &RefreshHub::tasksChanged);

        for (const QString& s : steps)
            step(w, s);

        QCOMPARE(f->messages().texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(rowOf(id), row);
        QCOMPARE(rowOf(other), untouched());
        QCOMPARE(refilled, bucket < 0 ? QList<int>() : QList<int>{bucket});
        if (page == 0) {
            QVERIFY(w.isNull() || !w->isVisible());
            QCOMPARE(messagesAtRemoval, 0);
            QVERIFY(hubSpy.count() >= 1);
        } else {
            QVERIFY(w && w->isVisible());
            QCOMPARE(w->currentPage(), page);
            QCOMPARE(messagesAtRemoval, -1);
            // The visible page always sits at the same place.
            QCOMPARE(w->Picture[page - 1]->geometry().topLeft(), QPoint(6, 9));
            delete w;
        }
    }

    // Opened with nothing chosen; without a task every button leaves everything as it is.
    void withoutTask()
    {
        const qint64 id = addInboxTask(QStringLiteral("整理书架"));
        FrmGTD w;
        QCOMPARE(w.windowTitle(), QStringLiteral("GTD任务管理向导"));
        QCOMPARE(w.currentPage(), 1);
        for (QRadioButton* o : w.findChildren<QRadioButton*>())
            QVERIFY(!o->isChecked());
        w.Option1[1]->setChecked(true);
        w.Command1_Click();
        QCOMPARE(rowOf(id), untouched());
        QVERIFY(f->messages().shown.isEmpty());
    }
};

QUORVEL_TEST(TestGtd)
#include "tst_gtd.moc"
