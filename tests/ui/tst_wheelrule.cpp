#include "support/Fixture.h"
#include "support/Seed.h"
#include "support/TestRegistry.h"
#include "support/WheelInput.h"

#include "finance/Dlogzhuanzhang.h"
#include "finance/PostingStore.h"
#include "journal/DlogDayInfo.h"
#include "journal/renwu_tongji.h"
#include "platform/Db.h"
#include "stock/Dlgcgtd.h"
#include "stock/Dlogtjxsd.h"
#include "stock/GoodsStore.h"
#include "taskedit/Dlogmodrw.h"
#include "ui/EscapeRule.h"
#include "ui/Windows.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <functional>

using namespace WheelInput;

namespace {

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
    static qint64 taskWithGoal(int grop = 0, const QString& time = QString())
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
                                                   {"mubiao", goal},
                                                   {"intime", time}});
    }

    static void addGoodsCategories()
    {
        for (const char* name : {"文具", "水果"})
            GoodsStore::addCategory(QString::fromUtf8(name));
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
        const OpenDialog taskTime = [] {
            Dlogmodrw* d = Dlogmodrw::open(taskWithGoal(5, QStringLiteral("09:01:00")));
            return Opened{d, d->Slider1, d->Text1, nullptr};
        };
        QTest::newRow("修改任务 关联主题") << modifyTask;
        QTest::newRow("修改任务 date") << taskDay;
        QTest::newRow("修改任务 time slider") << taskTime;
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

        // A value changed so is the user's: Esc keeps the dialog and what was chosen.
        const QString chosen = shown(o.box);
        QTest::keyClick(o.box, Qt::Key_Escape);
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(shown(o.box), chosen);
        QCOMPARE(f->messages().texts(), QStringList());

        // Turned back to what the dialog showed, nothing is lost: Esc closes it.
        if (!qobject_cast<QComboBox*>(o.box)) {
            turnWheel(o.box, 120);
            QCOMPARE(shown(o.box), before);
            QVERIFY(!Ui::holdsTypedText(dialog));
        }
    }

    // The box a window gives the focus as it opens is not in hand: the wheel leaves it as it is, and
    // the window's lists with it. Reached with Tab, it steps.
    void focusAtOpeningIsNotTheUsers_data()
    {
        QTest::addColumn<OpenDialog>("open");
        const auto trade = [](QWidget* form) {
            auto* d = static_cast<TradeForm*>(form);
            d->setAttribute(Qt::WA_DeleteOnClose);
            return Opened{d, d->Combo1, nullptr, nullptr};
        };
        QTest::newRow("采购填单 商品类别") << OpenDialog([trade] {
            addGoodsCategories();
            return trade(new Dlgcgtd);
        });
        QTest::newRow("添加销售单 商品类别") << OpenDialog([trade] {
            addGoodsCategories();
            return trade(new Dlogtjxsd);
        });
        QTest::newRow("回顾 date") << OpenDialog([] {
            DlogDayInfo* w = DlogDayInfo::showDay(QDate(2026, 12, 16));
            return Opened{w, w->DTPicker1, nullptr, nullptr};
        });
        QTest::newRow("一周任务统计 start date") << OpenDialog([] {
            auto* w = Windows::get<renwu_tongji>();
            Windows::bringUp(w);
            return Opened{w, w->DTP1, nullptr, nullptr};
        });
    }
    void focusAtOpeningIsNotTheUsers()
    {
        QFETCH(OpenDialog, open);
        const Opened o = open();
        o.dialog->show();
        o.dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(o.dialog));
        QTRY_VERIFY(o.box->hasFocus());
        const QString before = shown(o.box);
        const QString title = o.dialog->windowTitle();
        turnWheel(o.box);
        QCOMPARE(shown(o.box), before);
        QCOMPARE(o.dialog->windowTitle(), title);

        tabInto(o.box);
        turnWheel(o.box);
        QVERIFY2(shown(o.box) != before, qPrintable(before));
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
