#pragma once
// Stand-ins for desktop services. Each seam is an interface with the real implementation
// installed by default and a test double (tests/support) installed by the test fixture.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <memory>

class QMessageBox;
class QObject;
class QWidget;

// Message boxes: no icon, the program's caption as title, texts used exactly as given.
class MessageBox
{
public:
    enum Answer { Ok, Cancel, Yes, No };
    virtual ~MessageBox() = default;
    virtual void information(const QString& text, QWidget* parent) = 0;
    virtual Answer yesNo(const QString& text, QWidget* parent) = 0;
    virtual Answer okCancel(const QString& text, QWidget* parent) = 0;

    static MessageBox& instance();
    static void install(std::unique_ptr<MessageBox> box); // null restores the real one
    // Title of every box; each program sets its own caption at start.
    static void setCaption(const QString& caption);
    static QString caption();
};

// The program's main window; each program's frame registers itself when it loads. A box asked for by
// a window that is not on screen yet (one still loading) opens over it.
namespace MainWindow {
void set(QWidget* window);
QWidget* get(); // null when none is loaded
} // namespace MainWindow

// The box the real implementation shows, every button captioned in Chinese.
enum class MessageBoxKind { Information, YesNo, OkCancel };
std::unique_ptr<QMessageBox> buildMessageBox(MessageBoxKind kind, const QString& text, QWidget* parent);

// Short forms used by windows.
void msgInfo(const QString& text, QWidget* parent = nullptr);
bool msgYesNo(const QString& text, QWidget* parent = nullptr);    // true on Yes
bool msgOkCancel(const QString& text, QWidget* parent = nullptr); // true on OK

class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;

    static Clock& instance();
    static void install(std::unique_ptr<Clock> clock);
    static QDateTime current() { return instance().now(); }
    static QDate today() { return instance().now().date(); }
    static QTime timeOfDay() { return instance().now().time(); }
};

// Opening web pages and files with the desktop's own programs.
class Desktop
{
public:
    virtual ~Desktop() = default;
    virtual bool openUrl(const QUrl& url) = 0;

    static Desktop& instance();
    static void install(std::unique_ptr<Desktop> desktop);
    static bool open(const QUrl& url) { return instance().openUrl(url); }
    static bool openFile(const QString& path) { return instance().openUrl(QUrl::fromLocalFile(path)); }
};

class Sound
{
public:
    virtual ~Sound() = default;
    virtual void play(const QString& file) = 0; // asynchronous

    static Sound& instance();
    static void install(std::unique_ptr<Sound> sound);
};

// Qt's own file dialog, never the desktop's: it decides file types by name and never opens a file
// it lists. It refuses the database files, which no code may open behind SQLite.
class FileDialogs
{
public:
    // What the caller does with the file chosen in a save dialog.
    enum class Save {
        Replace, // writes the whole file: the dialog asks before an existing one is replaced
        Append,  // adds to its end: an existing file is no cause for a question
    };
    virtual ~FileDialogs() = default;
    // Empty text when the user cancels.
    virtual QString openFile(QWidget* parent, const QString& caption, const QString& dir,
                             const QString& filter) = 0;
    // `suffix` (".csv"), when given, ends the name returned: it is added to a typed name that lacks
    // it before the dialog asks about an existing file of that name.
    virtual QString saveFile(QWidget* parent, const QString& caption, const QString& dir,
                             const QString& filter, Save use, const QString& suffix = QString()) = 0;

    static FileDialogs& instance();
    static void install(std::unique_ptr<FileDialogs> dialogs);
    // `path` ending in `suffix` (compared case-blind); unchanged when it does already or is empty.
    static QString withSuffix(const QString& path, const QString& suffix);
};

// Input boxes: a prompt, an optional title (the program's caption when empty) and a default text.
class InputBox
{
public:
    virtual ~InputBox() = default;
    // The text typed; empty when the user cancels.
    virtual QString ask(const QString& prompt, const QString& title, const QString& defaultText,
                        QWidget* parent) = 0;

    static InputBox& instance();
    static void install(std::unique_ptr<InputBox> box);
};

QString inputBox(const QString& prompt, const QString& title = QString(),
                 const QString& defaultText = QString(), QWidget* parent = nullptr);

// Qt objects that a real seam keeps for the life of the program end with the application: released
// when its event loop ends, at the latest with QApplication, never by the exit handlers of static data
// (after QApplication is gone, when tearing them down can crash).
void endWithApplication(QObject* object);

// The folder holding the executables and the delivered files (database, comm.ini, 5.wav, help/).
namespace ProgramFolder {
QString path();
void setPath(const QString& path); // tests point it at a temporary folder
QString file(const QString& name); // path() + "/" + name
// True when a file can be made in `folder`: the database needs its -wal and -shm files beside it.
bool writable(const QString& folder = path());
// What both programs say when they cannot run in `folder` because it cannot be written.
QString notWritableText(const QString& folder = path());
} // namespace ProgramFolder
