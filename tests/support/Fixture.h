#pragma once
// A fresh program folder per test: the delivered database and settings, a fixed clock
// and the recording doubles installed process-wide. Create one in init(), drop it in cleanup().

#include "Doubles.h"
#include "SecretStoreDouble.h"
#include "TrayDouble.h"

#include <QTemporaryDir>
#include <memory>

class Fixture
{
public:
    // Default "now": 2026-12-13 09:00:00 local time.
    explicit Fixture(const QDateTime& now = QDateTime(QDate(2026, 12, 13), QTime(9, 0)));
    ~Fixture();

    QString folder() const { return m_dir.path(); }
    QString file(const QString& name) const;

    RecordingMessageBox& messages() { return *m_messages; }
    FixedClock& clock() { return *m_clock; }
    RecordingDesktop& desktop() { return *m_desktop; }
    RecordingSound& sound() { return *m_sound; }
    QueuedFileDialogs& fileDialogs() { return *m_files; }
    QueuedInputBox& inputs() { return *m_inputs; }
    MemorySecretStore& secrets() { return *m_secrets; }
    TrayDouble& tray() { return *m_tray; }

    void setNow(const QDateTime& now);

    // The delivered default login password.
    static QString defaultPassword();

private:
    QTemporaryDir m_dir;
    RecordingMessageBox* m_messages;
    FixedClock* m_clock;
    RecordingDesktop* m_desktop;
    RecordingSound* m_sound;
    QueuedFileDialogs* m_files;
    QueuedInputBox* m_inputs;
    MemorySecretStore* m_secrets;
    TrayDouble* m_tray;
};

// Every window a test left open, closed without questions and deleted.
void closeEverything();
