#include "ShellHarness.h"
#include "support/Seed.h"
#include "support/TestRegistry.h"

#include "shell/FrmAD.h"
#include "shell/Frmzc.h"
#include "tasks/DlogRwlb.h"
#include "tasks/FrmGTD.h"
#include "tasks/Frmrw.h"
#include "ui/DialogPlace.h"

#include <QAction>
#include <QPushButton>
#include <QTreeWidget>

// Windows of their own opened from the main frame open over it, wherever the frame stands, not in
// the screen's corner where the desktop would put a window that gives no place.
class TestPlacement : public QObject
{
    Q_OBJECT
    std::unique_ptr<ShellHarness> h;

    MDIfrm* frameAt(const QPoint& where)
    {
        MDIfrm* frame = MDIfrm::open();
        frame->move(where);
        return frame;
    }

private slots:
    void init() { h = std::make_unique<ShellHarness>(); }
    void cleanup() { h.reset(); }

    void windowsOpenOverTheFrame()
    {
        Seed::row(QStringLiteral("renwu"),
                  {{QStringLiteral("title"), QStringLiteral("整理书架")}, {QStringLiteral("grop"), 0}});
        const std::pair<const char*, std::function<QWidget*(MDIfrm*)>> cases[] = {
            {"GTD wizard",
             [](MDIfrm* frame) -> QWidget* {
                 frame->Image1_Click(3);
                 Frmrw* page = Windows::find<Frmrw>();
                 QTreeWidget* inbox = page->ListView2;
                 page->openTaskMenu(inbox, inbox->visualItemRect(inbox->topLevelItem(0)).center());
                 page->xiangdao->trigger();
                 return Windows::find<FrmGTD>();
             }},
            {"categories",
             [](MDIfrm* frame) -> QWidget* {
                 frame->Image1_Click(3);
                 Windows::find<Frmrw>()->Command5->click();
                 return Windows::find<DlogRwlb>();
             }},
            {"tour",
             [](MDIfrm* frame) -> QWidget* {
                 frame->Image1_Click(7);
                 Windows::find<Frmzc>()->openTour();
                 return Windows::find<FrmAD>();
             }},
        };
        for (const QPoint& where : {QPoint(40, 30), QPoint(400, 260)}) {
            for (const auto& [name, open] : cases) {
                MDIfrm* frame = frameAt(where);
                QWidget* w = open(frame);
                QVERIFY2(w && w->isVisible(), name);
                const QRect f = frame->frameGeometry();
                const QPoint expected(f.left() + f.width() / 5, f.top() + f.height() / 5);
                QVERIFY2(w->pos() == expected,
                         qPrintable(
                             QStringLiteral("%1 at %2,%3").arg(QLatin1String(name)).arg(w->x()).arg(w->y())));
                delete w;
                ShellHarness::closeEverything();
            }
        }
    }
};

QUORVEL_TEST(TestPlacement)
#include "tst_placement.moc"
