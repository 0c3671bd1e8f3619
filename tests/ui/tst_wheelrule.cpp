#include "support/Fixture.h"
#include "support/Seed.h"
#include "support/TestRegistry.h"

#include "finance/Dlogzhuanzhang.h"
#include "finance/PostingStore.h"
#include "platform/Db.h"
#include "taskedit/Dlogmodrw.h"
#include "ui/Windows.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>
#include <functional>

namespace {

// One notch of the mouse wheel, down, over the middle of `box`, delivered as the window system
// delivers it to the widget under the cursor: Qt gives the focus by the focus policies and hands
// the event up to what holds the widget when the widget leaves it alone.
void turnWheel(QWidget* box)
{
    QWidget* window = box->window();
    const QPoint inWindow = box->mapTo(window, box->rect().center());
    QWidget* under = window->childAt(inWindow);
    QVERIFY(under == box || box->isAncestorOf(under));
    const QPointF at = under->mapFrom(window, inWindow);
    QWheelEvent wheel(at, under->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    QApplication::instance()->notify(under, &wheel);
}

// The user gives `box` the focus with a click on its text, which lands on the widget under the
// mouse (a date box's text field); a combo box's list that drops down is closed again.
void clickInto(QWidget* box)
{
    const QPoint at(box->width() / 4, box->height() / 2);
    QWidget* under = box->childAt(at) ? box->childAt(at) : box;
    QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(box, at));
    if (QWidget* list = QApplication::activePopupWidget()) {
        QTest::keyClick(list, Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());
    }
    QTRY_VERIFY(box->hasFocus());
}

QString shown(const QWidget* box)
{
    if (auto* combo = qobject_cast<const QComboBox*>(box))
        return combo->currentText();
    return static_cast<const QDateEdit*>(box)->date().toString(Qt::ISODate);
}

struct Opened
{
    QWidget* dialog = nullptr;
    QWidget* box = nullptr;       // the box the wheel turns over
    QWidget* elsewhere = nullptr; // a box the user works in meanwhile
    QWidget* follower = nullptr;  // a box the program changes when `box` changes, or null
};

using OpenDialog = std::function<Opened()>;

} // namespace

Q_DECLARE_METATYPE(OpenDialog)

// The mouse wheel changes a choice box only once the user gave it the focus.
class TestWheelRule : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;

    // A task of the role 工作 and its goal 学英语, with a second role to change to.
    static qint64 taskWithGoal(int grop = 0)
    {
        const qint64 role = Db::insert(QStringLiteral("insert into juese (name) values (?)"), {"工作"});
        Db::insert(QStringLiteral("insert into juese (name) values (?)"), {"家庭"});
        const qint64 goal =
            Db::insert(QStringLiteral("insert into mubiao (title, juese, zhuangtai) values (?, ?, 0)"),
                       {"学英语", role});
        return Seed::row(QStringLiteral("renwu"), {{"title", QStringLiteral("背单词")},
                                                   {"grop", grop},
                                                   {"today", "2026-12-16"},
                                                   {"juese", role},
                                                   {"mubiao", goal}});
    }

private slots:
    void init() { f = std::make_unique<Fixture>(); }
    void cleanup()
    {
        closeEverything();
        Windows::closeAll();
        f.reset();
    }

    void theWheelStepsOnlyABoxInHand_data()
    {
        QTest::addColumn<OpenDialog>("open");
        const OpenDialog modifyTask = [] {
            Dlogmodrw* d = Dlogmodrw::open(taskWithGoal());
            return Opened{d, d->Combo5, d->Text1, d->Combo4};
        };
        const OpenDialog taskDay = [] {
            Dlogmodrw* d = Dlogmodrw::open(taskWithGoal(5)); // planned for a day
            return Opened{d, d->DTPicker1, d->Text1, nullptr};
        };
        const OpenDialog transfer = [] {
            for (const char* name : {"A", "B", "C"})
                PostingStore::addAccount(
                    Account{
                        0, QLatin1String(name), QStringLiteral("现金"), 10000, QDate(2026, 12, 1), {}, {}},
                    nullptr);
            auto* d = new Dlogzhuanzhang;
            d->setAttribute(Qt::WA_DeleteOnClose);
            return Opened{d, d->Combo2, d->Text1, nullptr};
        };
        QTest::newRow("修改任务 关联主题") << modifyTask;
        QTest::newRow("修改任务 date") << taskDay;
        QTest::newRow("转帐 转入帐户") << transfer;
    }
    void theWheelStepsOnlyABoxInHand()
    {
        QFETCH(OpenDialog, open);
        const Opened o = open();
        QPointer<QWidget> dialog = o.dialog;
        dialog->show();
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        clickInto(o.elsewhere);
        const QString before = shown(o.box);
        const QString followerBefore = o.follower ? shown(o.follower) : QString();

        // Scrolling over the form: the box keeps its value and the focus stays where the user works.
        turnWheel(o.box);
        QCOMPARE(shown(o.box), before);
        if (o.follower)
            QCOMPARE(shown(o.follower), followerBefore);
        QVERIFY(o.elsewhere->hasFocus());

        // Taken in hand, the box steps with the wheel.
        clickInto(o.box);
        QCOMPARE(shown(o.box), before);
        turnWheel(o.box);
        QVERIFY2(shown(o.box) != before, qPrintable(before));

        // A choice changed so is the user's: Esc keeps the dialog and what was chosen.
        if (qobject_cast<QComboBox*>(o.box)) {
            const QString chosen = shown(o.box);
            QTest::keyClick(o.box, Qt::Key_Escape);
            QVERIFY(dialog && dialog->isVisible());
            QCOMPARE(shown(o.box), chosen);
            QCOMPARE(f->messages().texts(), QStringList());
        }
    }

    // Over a box not in hand the wheel scrolls what holds the box.
    void theWheelScrollsWhatHoldsTheBox()
    {
        QScrollArea area;
        auto* form = new QWidget;
        auto* rows = new QVBoxLayout(form);
        QComboBox* box = nullptr;
        for (int i = 0; i < 30; ++i) {
            auto* combo = new QComboBox;
            combo->addItems({QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")});
            rows->addWidget(combo);
            if (i == 2)
                box = combo;
        }
        area.setWidget(form);
        area.resize(200, 150);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        QScrollBar* bar = area.verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        QCOMPARE(bar->value(), 0);
        turnWheel(box);
        QCOMPARE(box->currentIndex(), 0);
        QVERIFY(bar->value() > 0);
    }
};

QUORVEL_TEST(TestWheelRule)
#include "tst_wheelrule.moc"
