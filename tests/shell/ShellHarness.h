#pragma once
// A fresh program folder plus what the login, the main frame and the tray need around them: a tray
// double, recorders in place of the task card, the journal and the end of the process, and a clean
// slate of windows, reminder state and start values afterwards.

#include "support/Fixture.h"
#include "support/TrayDouble.h"

#include "platform/Ini.h"
#include "shell/AppState.h"
#include "shell/MDIfrm.h"
#include "shell/ReminderService.h"
#include "shell/Windows.h"
#include "shell/myicon.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

class ShellHarness
{
public:
    explicit ShellHarness(const QDateTime& now = QDateTime(QDate(2026, 12, 13), QTime(9, 0)))
        : fixture(now), m_pages(MDIfrm::pages()), m_entries(myicon::entries()), m_end(myicon::endProgram())
    {
        auto trayDouble = std::make_unique<TrayDouble>(true);
        tray = trayDouble.get();
        Tray::install(std::move(trayDouble));
        resetAppState(fixture.folder());
        ReminderService& service = ReminderService::instance();
        service.forget();
        m_card = service.showTaskCard;
        m_journalVisible = service.journalVisible;
        m_journal = service.showJournal;
        service.showTaskCard = [this] { ++cards; };
        service.journalVisible = [this] { return journalShown; };
        service.showJournal = [this] { ++journals; };
        myicon::endProgram() = [this] { ++ended; };
        // The tour is tested on its own; elsewhere it would only stand in the way.
        setIni(QStringLiteral("presentation"), QStringLiteral("1"));
    }

    ~ShellHarness()
    {
        closeEverything();
        ReminderService& service = ReminderService::instance();
        service.forget();
        service.showTaskCard = m_card;
        service.journalVisible = m_journalVisible;
        service.showJournal = m_journal;
        MDIfrm::pages() = m_pages;
        myicon::entries() = m_entries;
        myicon::endProgram() = m_end;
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
        for (QWidget* w : QApplication::topLevelWidgets())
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

private:
    std::array<MDIfrm::Page, 9> m_pages;
    myicon::Entries m_entries;
    std::function<void()> m_end;
    std::function<void()> m_card;
    std::function<bool()> m_journalVisible;
    std::function<void()> m_journal;
};
