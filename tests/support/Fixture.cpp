#include "Fixture.h"

#include "platform/ChangeBoard.h"
#include "platform/Db.h"
#include "platform/DeliveredFiles.h"
#include "platform/Ini.h"
#include "shell/Wiring.h"
#include "ui/Windows.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPointer>
#include <QStandardPaths>

namespace {
// The delivered files are built once per test process and copied into each test's folder,
// which keeps every test independent without hashing a password for each one.
QString templateFolder()
{
    static QTemporaryDir dir;
    static bool built = false;
    if (!built) {
        DeliveredFiles::install(dir.path());
        built = true;
    }
    return dir.path();
}

void copyTree(const QString& from, const QString& to)
{
    QDir source(from);
    QDir().mkpath(to);
    for (const QFileInfo& info : source.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString target = QDir(to).filePath(info.fileName());
        if (info.isDir())
            copyTree(info.filePath(), target);
        else
            QFile::copy(info.filePath(), target);
    }
}
} // namespace

Fixture::Fixture(const QDateTime& now)
{
    QStandardPaths::setTestModeEnabled(true);
    copyTree(templateFolder(), m_dir.path());
    ProgramFolder::setPath(m_dir.path());
    Db::open(file(QStringLiteral("mylive.jxq")));

    auto messages = std::make_unique<RecordingMessageBox>();
    m_messages = messages.get();
    MessageBox::install(std::move(messages));
    auto clock = std::make_unique<FixedClock>(now);
    m_clock = clock.get();
    Clock::install(std::move(clock));
    auto desktop = std::make_unique<RecordingDesktop>();
    m_desktop = desktop.get();
    Desktop::install(std::move(desktop));
    auto sound = std::make_unique<RecordingSound>();
    m_sound = sound.get();
    Sound::install(std::move(sound));
    auto files = std::make_unique<QueuedFileDialogs>();
    m_files = files.get();
    FileDialogs::install(std::move(files));
    auto inputs = std::make_unique<QueuedInputBox>();
    m_inputs = inputs.get();
    InputBox::install(std::move(inputs));
    // No test may reach the desktop's real keychain or tray.
    auto secrets = std::make_unique<MemorySecretStore>();
    m_secrets = secrets.get();
    SecretStore::install(std::move(secrets));
    auto tray = std::make_unique<TrayDouble>();
    m_tray = tray.get();
    Tray::install(std::move(tray));
    Wiring::bindAll();
}

Fixture::~Fixture()
{
    Db::close();
    // Every database file a test made in the folder (a second program folder among them) leaves
    // its change board behind unless taken; the program's own file too when a test removed it.
    ChangeBoard::discard(file(QStringLiteral("mylive.jxq")));
    QDirIterator files(m_dir.path(), {QStringLiteral("*.jxq")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext())
        ChangeBoard::discard(files.next());
    ProgramFolder::setPath(QString());
}

QString Fixture::file(const QString& name) const
{
    return QDir(m_dir.path()).filePath(name);
}

void Fixture::setNow(const QDateTime& now)
{
    m_clock->at = now;
}

QString Fixture::defaultPassword()
{
    return ReadIni(QStringLiteral("option"), QStringLiteral("defaultpassword"),
                   QDir(templateFolder()).filePath(QStringLiteral("comm.ini")));
}

void closeEverything()
{
    Windows::closeAll();
    QList<QPointer<QWidget>> tops;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!w->parentWidget())
            tops << w;
    for (const QPointer<QWidget>& w : tops)
        delete w.data();
}
