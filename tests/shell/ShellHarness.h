#pragma once
// A fresh program folder plus what the login, the main frame and the tray need around them: a tray
// double, recorders in place of the task card, the journal and the end of the process, and a clean
// slate of windows, reminder state and start values afterwards.

#include "support/Fixture.h"
#include "support/TrayDouble.h"

#include "platform/Ini.h"
#include "shell/MDIfrm.h"
#include "shell/ReminderService.h"
#include "shell/Wiring.h"
#include "shell/myicon.h"
#include "ui/AppState.h"
#include "ui/Routes.h"
#include "ui/Windows.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

class ShellHarness
{
public:
    explicit ShellHarness(const QDateTime& now = QDateTime(QDate(2026, 12, 13), QTime(9, 0))) : fixture(now)
    {
        auto trayDouble = std::make_unique<TrayDouble>(true);
        tray = trayDouble.get();
        Tray::install(std::move(trayDouble));
        resetAppState(fixture.folder());
        ReminderService& service = ReminderService::instance();
        service.forget();
        Routes::reminderCard = [this](QList<qint64>) -> QWidget* {
            ++cards;
            return nullptr;
        };
        Routes::journalVisible = [this] { return journalShown; };
        Routes::journalWindow = [this]() -> QWidget* {
            ++journals;
            return nullptr;
        };
        Routes::endProgram = [this] { ++ended; };
        // The tour is tested on its own; elsewhere it would only stand in the way.
        setIni(QStringLiteral("presentation"), QStringLiteral("1"));
    }

    ~ShellHarness()
    {
        closeEverything();
        ReminderService& service = ReminderService::instance();
        service.forget();
        // The routes and pages this harness or a test replaced are bound afresh by the next fixture.
        Wiring::bindAll();
        Tray::install(nullptr);
    }

    void setIni(const QString& key, const QString& value)
    {
        WriteIni(QStringLiteral("option"), key, fixture.file(QStringLiteral("comm.ini")), value);
    }

    // Runs pending deletions (windows unloaded with deleteLater).
    static void settle()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    static void closeEverything()
    {
        QList<QPointer<QWidget>> all;
        // A window with a parent (a combo box's list, a dialog) goes with its parent: deleted first,
        // it would leave its parent pointing at it.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!w->parentWidget())
                all << w;
        for (const QPointer<QWidget>& w : all)
            delete w.data();
        settle();
        Windows::detail::instances().clear();
    }

    Fixture fixture;
    TrayDouble* tray = nullptr;
    int cards = 0;
    int journals = 0;
    bool journalShown = false;
    int ended = 0;
};
