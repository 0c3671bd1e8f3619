// A task finished on a card and a new home picture reach the window that shows them through the
// refresh hub, and only so: with the hub silent the window keeps what it showed.

#include "TodaySeed.h"
#include "support/Fixture.h"
#include "support/TestRegistry.h"

#include "today/DlgPhotoDrm.h"
#include "today/Frmmain.h"
#include "today/Frmts2.h"
#include "today/PictureStore.h"
#include "today/ToolBar.h"
#include "ui/AppState.h"
#include "ui/RefreshHub.h"
#include "ui/Windows.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

enum class Change { TaskFinishedOnCard, HomePictureSaved };

// The two lambdas hold plain pointers to the widgets that prepare opened, so they may run only
// until cleanup deletes those widgets.
struct Steps
{
    std::function<void()> change;  // the user's change in the dialog or card
    std::function<QString()> what; // what the other window shows of it
};

} // namespace

// Lets a Change travel through the QVariant cells of the test's data table.
Q_DECLARE_METATYPE(Change)

class TestTodayHub : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;

    // Opens the window that shows the data first and then the card or dialog that changes it, so
    // the window already has something to keep when the hub is silent.
    static Steps prepare(Change change)
    {
        switch (change) {
        case Change::TaskFinishedOnCard: {
            const qint64 id = TodaySeed::task({{"title", "x"}});
            auto* bar = Windows::get<ToolBar>();
            bar->show();
            appState().TaskCardMode = 0;
            Frmts2* card = Frmts2::open(id, {});
            card->show();
            return {[card] { QTest::mouseClick(card->Command2, Qt::LeftButton); },
                    [bar] { return QString::number(bar->ListView1->topLevelItemCount()); }};
        }
        case Change::HomePictureSaved: {
            QDir().mkpath(PictureStore::folder());
            Frmmain* home = Windows::get<Frmmain>();
            home->show();
            auto* dialog = new DlgPhotoDrm;
            dialog->show();
            // The cache key identifies the pixmap's data, so a replaced picture shows up as
            // different text without comparing pixels.
            return {[dialog] { QTest::mouseClick(dialog->Command2, Qt::LeftButton); },
                    [home] { return QString::number(home->Image1->pixmap().cacheKey()); }};
        }
        }
        return {};
    }

private slots:
    void init() { f = std::make_unique<Fixture>(); }
    void cleanup()
    {
        // topLevelWidgets returns a list of its own, so deleting while looping does not disturb
        // the loop. The widgets go before the fixture they were opened under.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<Frmts2*>(w) || qobject_cast<DlgPhotoDrm*>(w))
                delete w;
        Windows::closeAll();
        f.reset();
    }

    void changeReachesTheWindow_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<bool>("heard");
        const QList<std::pair<const char*, Change>> changes{
            {"task finished on a card", Change::TaskFinishedOnCard},
            {"home picture saved", Change::HomePictureSaved},
        };
        // Two changes, each with the hub heard and silent, give four rows.
        for (const auto& [name, change] : changes) {
            QTest::addRow("%s", name) << change << true;
            QTest::addRow("%s, hub silent", name) << change << false;
        }
    }
    void changeReachesTheWindow()
    {
        QFETCH(Change, change);
        QFETCH(bool, heard);
        const Steps steps = prepare(change);
        const QString before = steps.what();
        {
            // A null pointer makes the blocker do nothing. Signals sent while the hub is blocked
            // are lost, not queued, so the end of this scope does not deliver them late.
            const QSignalBlocker silent(heard ? nullptr : &hub());
            steps.change();
        }
        // Heard, the shown text must differ; silent, it must be the same.
        QCOMPARE(steps.what() != before, heard);
    }
};

QUORVEL_TEST(TestTodayHub)
#include "tst_todayhub.moc"
