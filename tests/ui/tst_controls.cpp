#include "support/TestRegistry.h"

#include "ui/Controls.h"
#include "ui/EscapeRule.h"
#include "ui/WhenShown.h"

#include <QComboBox>
#include <QHelpEvent>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QToolTip>
#include <QTreeWidget>

// The control kit's lists.
class TestControls : public QObject
{
    Q_OBJECT

private slots:
    // Resting the mouse on a cell cut with "…" shows its whole text; a cell shown whole shows none.
    void cutCellsShowWholeInATooltip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("tip");
        const QString longText = QStringLiteral("每天开始工作之前，先写下当天的计划，再去做计划里的第一件事");
        QTest::newRow("cut") << longText << longText;
        QTest::newRow("whole") << QStringLiteral("早起") << QString();
    }
    void cutCellsShowWholeInATooltip()
    {
        QFETCH(QString, text);
        QFETCH(QString, tip);
        QTreeWidget list;
        Ui::makeReportList(&list, {QStringLiteral("项目标题"), QStringLiteral("日期")}, {1500, 1200});
        Ui::showCutCellsWhole(&list);
        auto* item = new QTreeWidgetItem(&list, {QString(), text, QStringLiteral("2026-12-13")});
        list.resize(300, 200);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        const QPoint at = list.visualItemRect(item).topLeft() + QPoint(10, 5);
        QHelpEvent help(QEvent::ToolTip, at, list.viewport()->mapToGlobal(at));
        QApplication::sendEvent(list.viewport(), &help);
        QCOMPARE(QToolTip::isVisible() ? QToolTip::text() : QString(), tip);
        QToolTip::hideText();
    }

    // A stored value shows in its choice box whether listed or not; an unlisted one lasts only while
    // it is shown, one that no longer exists is marked so, and the box's rules do not run for it.
    void choiceBoxShowsTheStoredValue()
    {
        QComboBox box;
        box.addItems({QStringLiteral("Salary"), QStringLiteral("餐饮")});
        int changes = 0;
        QObject::connect(&box, &QComboBox::currentIndexChanged, [&] { ++changes; });
        const auto entries = [&box] {
            QStringList out;
            for (int i = 0; i < box.count(); ++i)
                out << box.itemText(i);
            return out;
        };
        Ui::showChoice(&box, QStringLiteral("餐饮"));
        QCOMPARE(box.currentText(), QStringLiteral("餐饮"));
        Ui::showChoice(&box, QStringLiteral("采购支出"));
        QCOMPARE(box.currentText(), QStringLiteral("采购支出"));
        Ui::showChoice(&box, QStringLiteral("其他"));
        QCOMPARE(entries(), QStringList({"Salary", "餐饮", "其他"}));
        Ui::showChoice(&box, QString());
        QCOMPARE(box.currentIndex(), -1);
        QCOMPARE(entries(), QStringList({"Salary", "餐饮"}));

        // A value that no longer exists shows marked, and is offered no more once let go.
        Ui::showChoice(&box, QStringLiteral("餐饮"), true);
        QCOMPARE(entries(), QStringList({"Salary", "餐饮（已不存在）"}));
        QCOMPARE(Ui::choiceText(&box), QStringLiteral("餐饮"));
        QVERIFY(Ui::showsGone(&box));
        Ui::releaseChoice(&box);
        QCOMPARE(box.currentIndex(), -1);
        QCOMPARE(entries(), QStringList({"Salary"}));
        // A listed value stays when let go; a value made elsewhere stays until another is shown.
        Ui::showChoice(&box, QStringLiteral("Salary"));
        Ui::releaseChoice(&box);
        QCOMPARE(box.currentText(), QStringLiteral("Salary"));
        Ui::showChoice(&box, QStringLiteral("采购支出"));
        Ui::releaseChoice(&box);
        QCOMPARE(Ui::choiceText(&box), QStringLiteral("采购支出"));
        QVERIFY(!Ui::showsGone(&box));
        QCOMPARE(changes, 0);
    }
    // A choice box read again for a change made elsewhere keeps the entry it shows; one that left the
    // entries stays, marked as gone, when the user picked it (a pick counts as typed) or a held record
    // shows it, and otherwise gives way to the first entry, as a fill does.
    void refilledChoiceKeepsWhatItShows_data()
    {
        QTest::addColumn<bool>("userPicks");
        QTest::addColumn<bool>("holding");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("gone");
        const QStringList moved{"工资", "奖金", "其他收入", "销售收入"};
        const QStringList without{"工资", "奖金", "销售收入"};
        QTest::newRow("picked, still listed") << true << false << moved << "其他收入" << false;
        QTest::newRow("picked, gone") << true << false << without << "其他收入" << true;
        QTest::newRow("held, gone") << false << true << without << "其他收入" << true;
        QTest::newRow("shown by the window, still listed") << false << false << moved << "其他收入" << false;
        QTest::newRow("shown by the window, gone") << false << false << without << "工资" << false;
    }
    void refilledChoiceKeepsWhatItShows()
    {
        QFETCH(bool, userPicks);
        QFETCH(bool, holding);
        QFETCH(QStringList, entries);
        QFETCH(QString, shown);
        QFETCH(bool, gone);
        QWidget window;
        auto* box = new QComboBox(&window);
        box->addItems({"工资", "其他收入", "奖金"});
        window.show();
        if (userPicks) {
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Down); // 其他收入
            QVERIFY(Ui::pickedByUser(box));
        } else {
            box->setCurrentIndex(1);
        }
        int changes = 0;
        QObject::connect(box, &QComboBox::currentIndexChanged, [&] { ++changes; });
        Ui::refillChoices(box, entries, holding);
        QCOMPARE(Ui::choiceText(box), shown);
        QCOMPARE(Ui::showsGone(box), gone);
        QCOMPARE(changes, 0);
        QCOMPARE(Ui::pickedByUser(box), userPicks); // still the user's, through any later refill
    }

    // A name is found again only as itself: "ABC" added where "abc" was deleted is another entry, so a
    // held record's "abc" stays shown, marked as gone, in a box by name as in one by id.
    void refilledChoiceFindsANameOnlyAsItself_data()
    {
        QTest::addColumn<bool>("byId");
        QTest::newRow("by name") << false;
        QTest::newRow("by id") << true;
    }
    void refilledChoiceFindsANameOnlyAsItself()
    {
        QFETCH(bool, byId);
        QComboBox box;
        if (byId) {
            Ui::refillIdChoices(&box, {{"xyz", 1}, {"abc", 2}}, true);
            Ui::showNamedChoice(&box, QStringLiteral("abc"), 2);
            Ui::refillIdChoices(&box, {{"xyz", 1}, {"ABC", 3}}, true);
            Ui::showNamedChoice(&box, QStringLiteral("abc"), 0); // the held record's stored name again
        } else {
            box.addItems({"xyz", "abc"});
            box.setCurrentIndex(1);
            Ui::refillChoices(&box, {"xyz", "ABC"}, true);
        }
        QCOMPARE(box.currentText(), QStringLiteral("abc") + Ui::goneMark());
        QVERIFY(Ui::showsGone(&box));
        QCOMPARE(box.count(), 3);
    }

    // The gone entry a box shows leaves once the user picks another: a box never offers more than
    // the one gone value it shows, whether named (refillChoices) or by id (refillIdChoices).
    void aGoneEntryLeavesWhenAnotherIsPicked_data()
    {
        QTest::addColumn<bool>("byId");
        QTest::newRow("by name") << false;
        QTest::newRow("by id") << true;
    }
    void aGoneEntryLeavesWhenAnotherIsPicked()
    {
        QFETCH(bool, byId);
        QWidget window;
        auto* box = new QComboBox(&window);
        const auto fill = [&](const QStringList& names) {
            if (!byId)
                return Ui::refillChoices(box, names, true);
            QList<Ui::IdChoice> entries;
            for (const QString& n : names)
                entries.append({n, n == QStringLiteral("现金") ? 1 : n == QStringLiteral("银行") ? 2 : 3});
            Ui::refillIdChoices(box, entries, true);
        };
        fill({"现金", "银行", "信用卡"});
        box->setCurrentIndex(0);
        window.show();
        fill({"银行", "信用卡"}); // 现金 deleted elsewhere: shown, marked
        QVERIFY(Ui::showsGone(box));
        QCOMPARE(box->count(), 3);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Up); // the user picks 信用卡
        QCOMPARE(Ui::choiceText(box), QStringLiteral("信用卡"));
        QVERIFY(Ui::pickedByUser(box));
        QCOMPARE(box->count(), 2);
        QVERIFY(!Ui::showsGone(box));
        // Another value gone later is the only gone entry offered.
        fill({"银行"});
        QVERIFY(Ui::showsGone(box));
        QCOMPARE(box->count(), 2);
    }

    // A held record's choice deleted before the box ever listed it shows marked gone by its id alone,
    // and stays so, with that id, through later refills (another entry added), until the user picks.
    void aChoiceGoneUnnamedStaysThroughRefills()
    {
        QComboBox box;
        Ui::refillIdChoices(&box, {{"无", 0}, {"工作", 2}}, true);
        Ui::showIdChoice(&box, 1); // its role deleted before the dialog opened
        QVERIFY(Ui::showsGone(&box));
        Ui::refillIdChoices(&box, {{"无", 0}, {"工作", 2}, {"家庭", 3}}, true);
        QVERIFY(Ui::showsGone(&box));
        QCOMPARE(box.currentData().toLongLong(), 1);
        QCOMPARE(box.count(), 4);
    }

    // A box that also takes typed text: a pick follows its entry by id (renamed; deleted with a
    // namesake in other case put in its place, marked gone, never that namesake, not even when the
    // user leaves the box); typed text stays typed through refills and is a name, never an entry.
    void typedIdBoxFollowsItsPickAndKeepsTyping_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QList<Ui::IdChoice>>("after");
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("gone");
        using L = QList<Ui::IdChoice>;
        QTest::newRow("pick renamed")
            << "pick" << L{{"未选择", 0}, {"xyz", 2}} << qint64(2) << "xyz" << false;
        QTest::newRow("pick replaced by a namesake")
            << "pick" << L{{"未选择", 0}, {"ABC", 3}} << qint64(2) << "abc" << true;
        QTest::newRow("typed, entry renamed")
            << "type" << L{{"未选择", 0}, {"xyz", 2}} << qint64(0) << "abcd" << false;
        QTest::newRow("typed back to a namesake")
            << "retype" << L{{"未选择", 0}, {"ABC", 3}} << qint64(0) << "abc" << false;
    }
    void typedIdBoxFollowsItsPickAndKeepsTyping()
    {
        QFETCH(QString, step);
        QFETCH(QList<Ui::IdChoice>, after);
        QFETCH(qint64, id);
        QFETCH(QString, name);
        QFETCH(bool, gone);
        QWidget window;
        auto* box = new QComboBox(&window);
        auto* other = new QComboBox(&window);
        other->move(0, 40);
        Ui::makeTypedIdChoice(box);
        Ui::refillTypedIdChoices(box, {{"未选择", 0}, {"abc", 2}});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Down); // the user picks abc
        QCOMPARE(Ui::typedChoice(box).id, qint64(2));
        if (step == QLatin1String("type"))
            QTest::keyClick(box, Qt::Key_D);
        if (step == QLatin1String("retype")) {
            QTest::keyClick(box, Qt::Key_D);
            QTest::keyClick(box, Qt::Key_Backspace);
        }
        Ui::refillTypedIdChoices(box, after);
        other->setFocus(); // leaving the box: Qt's own match must not take another entry
        const Ui::TypedChoice chosen = Ui::typedChoice(box);
        QCOMPARE(chosen.id, id);
        QCOMPARE(chosen.name, name);
        QCOMPARE(chosen.gone, gone);
        QCOMPARE(Ui::typedByUser(box), step != QLatin1String("pick"));
        if (gone) // a narrow box shows the name's start, not only the mark
            QCOMPARE(box->lineEdit()->cursorPosition(), 0);
    }

    // A name the program shows is the entry of that very name, or plain text when none bears it.
    void typedIdBoxShowsANameOnlyAsItself()
    {
        QComboBox box;
        Ui::makeTypedIdChoice(&box);
        Ui::refillTypedIdChoices(&box, {{"其他", 1}, {"ABC", 3}});
        Ui::showTypedName(&box, QStringLiteral("ABC"));
        QCOMPARE(Ui::typedChoice(&box).id, qint64(3));
        Ui::showTypedName(&box, QStringLiteral("abc"));
        QCOMPARE(Ui::typedChoice(&box).id, qint64(0));
        QCOMPARE(Ui::typedChoice(&box).name, QStringLiteral("abc"));
        Ui::refillTypedIdChoices(&box, {{"其他", 1}, {"ABC", 3}, {"工作", 4}});
        QCOMPARE(box.currentText(), QStringLiteral("abc"));
        QVERIFY(!Ui::typedByUser(&box));
    }

    // A box showing none for a held record (a record with no category) keeps none through a refill;
    // one the window filled and nobody holds shows the first entry, as a fill does.
    void refilledChoiceKeepsNone()
    {
        QComboBox box;
        box.addItems({"工资", "奖金"});
        box.setCurrentIndex(-1);
        Ui::refillChoices(&box, {"工资", "奖金", "利息"}, true);
        QCOMPARE(box.currentIndex(), -1);
        Ui::refillChoices(&box, {"工资", "利息"}, false);
        QCOMPARE(box.currentText(), QStringLiteral("工资"));
    }

    // A refill owed to a widget that is not on screen (a hidden tab, a minimised window) waits until
    // it is shown again, and runs once however often it was asked for.
    void refillWaitsUntilShown()
    {
        QTabWidget tabs;
        auto* first = new QWidget;
        auto* second = new QWidget;
        tabs.addTab(first, QStringLiteral("一"));
        tabs.addTab(second, QStringLiteral("二"));
        tabs.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tabs));
        int runs = 0;
        Ui::whenShown(first, "list", [&] { ++runs; });
        QCOMPARE(runs, 1); // on screen: at once
        Ui::whenShown(second, "list", [&] { runs += 10; });
        Ui::whenShown(second, "list", [&] { runs += 100; });
        QCOMPARE(runs, 1);
        tabs.setCurrentIndex(1);
        QCOMPARE(runs, 101);
        tabs.setCurrentIndex(0);
        tabs.setCurrentIndex(1);
        QCOMPARE(runs, 101);

        tabs.showMinimized();
        QTRY_VERIFY(tabs.isMinimized());
        Ui::whenShown(second, "list", [&] { runs += 1000; });
        QCOMPARE(runs, 101);
        tabs.showNormal();
        QTRY_COMPARE(runs, 1101);
    }
};

QUORVEL_TEST(TestControls)
#include "tst_controls.moc"
