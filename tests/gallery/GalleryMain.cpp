// quorvel_gallery --check SOURCE_DIR   fails when a window class of the sources has no entry
// quorvel_gallery --verify [NAME...]   opens every entry (or the named ones) and fails on a layout finding
//                                      outside the allowed list (Findings.cpp)
// quorvel_gallery --out DIR [NAME...]  writes a picture of every entry (or of the named ones) and index.html
// quorvel_gallery --place [NAME...]    checks where windows open under a window manager (Placement.cpp)
// The pictures need a real X server (scripts/gallery runs this under xvfb-run).

#include "Findings.h"
#include "Gallery.h"

#include "platform/QtChinese.h"
#include "shell/MDIfrm.h"
#include "shell/ShellHarness.h"
#include "ui/WindowRules.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <map>

namespace Gallery {

// The GALLERY_ macros call the add functions from static initialisers in other files, and C++
// leaves the order between files open. A list inside a function is built at its first use, so it
// exists before the first push_back whichever file starts first. The parts and seeds lists are
// held the same way for this reason.
std::vector<Entry>& entries()
{
    static std::vector<Entry> all;
    return all;
}

std::vector<Part>& parts()
{
    static std::vector<Part> all;
    return all;
}

std::vector<std::function<void()>>& seeds()
{
    static std::vector<std::function<void()>> all;
    return all;
}

// The folder comes from the registering file's own name: "tests/gallery/tasks.cpp" gives "tasks".
// The returned true carries no result; it lets the macro initialise a static const bool, and that
// makes the call run before main.
bool addEntry(const char* file, const char* className, const char* name, std::function<QWidget*()> open)
{
    entries().push_back({QFileInfo(QString::fromUtf8(file)).baseName(), QString::fromUtf8(className),
                         QString::fromUtf8(name), std::move(open)});
    return true;
}

bool addPart(const char* className, const char* shownIn)
{
    parts().push_back({QString::fromUtf8(className), QString::fromUtf8(shownIn)});
    return true;
}

// Seeds are kept in the order they register, which across files is not fixed, so a seed must not
// count on rows that another folder's seed puts in.
bool addSeed(std::function<void()> rows)
{
    seeds().push_back(std::move(rows));
    return true;
}

// Goes through the frame's own click handler, so the page is reached by the code a navigation
// button runs rather than being built on its own.
QWidget* framePage(int page)
{
    MDIfrm* frame = MDIfrm::open();
    frame->Image1_Click(page);
    return frame;
}

// Polls the geometries until they stop changing. qWaitFor handles events between two readings,
// which is what lets layouts and timers do their work. After 3 seconds it gives up without a
// message, so a window that never rests delays its caller but does not stop it.
void settle(QWidget* window)
{
    // Geometries of the window and of every widget in it.
    const auto layout = [window] {
        QList<QRect> all{window->geometry()};
        for (const QWidget* w : window->findChildren<QWidget*>())
            all << w->geometry();
        return all;
    };
    QList<QRect> last;
    int still = 0;
    (void)QTest::qWaitFor(
        [&] {
            const QList<QRect> now = layout();
            // Counts readings equal to the one before, and any change starts again from 0. The
            // readings A, B, B, B, B give 0, 0, 1, 2, 3, so four equal ones in a row end the wait.
            // A widget added or removed changes the list too and counts as movement.
            still = now == last ? still + 1 : 0;
            last = now;
            return still >= 3;
        },
        3000);
}

// Shows the window first when needed, because tab rectangles are only meaningful once the bar is
// laid out. The index must be that of an existing tab.
void clickTab(QTabWidget* tabs, int index)
{
    QWidget* window = tabs->window();
    if (!window->isVisible())
        window->show();
    (void)QTest::qWaitForWindowExposed(window);
    QTabBar* bar = tabs->tabBar();
    const QRect tab = bar->tabRect(index);
    // A bar too narrow for its tabs scrolls them, so a tab's rectangle can lie outside the bar.
    // The tab is then reported and the current page stays as it is, as it would for a user who
    // cannot reach the tab.
    if (!bar->rect().contains(tab.center())) {
        std::fprintf(stderr, "%s: tab %d (%s) is out of sight, no click reaches it\n",
                     qPrintable(window->objectName()), index, qPrintable(bar->tabText(index)));
        return;
    }
    QTest::mousePress(bar, Qt::LeftButton, {}, tab.center());
    settle(window); // the page is laid out while the button is held
    QTest::mouseRelease(bar, Qt::LeftButton, {}, tab.center());
    settle(window);
}

int placement(const QStringList& only); // Placement.cpp

} // namespace Gallery

namespace {

QTextStream& out()
{
    // One stream serves all reports, so their lines keep their order. They end with Qt::endl,
    // which flushes, so what was printed about earlier windows is already out if a later one
    // crashes.
    static QTextStream stream(stdout);
    return stream;
}

// ---- coverage ---------------------------------------------------------------------------------

// Qt classes whose subclasses are windows or controls.
bool isQtWidgetClass(const QString& name)
{
    // Anchored at both ends, so the whole name has to match: QPushButton fits through \w*Button
    // and QTableWidget through \w*Widget, while QObject fits nothing. A Qt base class missing here
    // makes its subclasses invisible to the coverage check.
    static const QRegularExpression widget(QStringLiteral(
        "^Q(Widget|Dialog|MainWindow|Frame|Label|\\w*Button|\\w*Edit|\\w*Box|\\w*View|\\w*Widget|\\w*Area|"
        "Menu|MenuBar|ToolBar|StatusBar|Splitter|Wizard|WizardPage|MdiSubWindow|ProgressBar|Slider|"
        "TextBrowser|DockWidget)$"));
    return widget.match(name).hasMatch();
}

// What the coverage check knows of a class: its header, relative to the source folder, and its
// base names without access words, namespaces or template arguments.
struct Declared
{
    QString file;
    QStringList bases;
};

// Every class declared with base classes in the headers of the window folders.
std::map<QString, Declared> declaredClasses(const QString& sourceDir)
{
    static const QSet<QString> skipped{QStringLiteral("platform"), QStringLiteral("tests"),
                                       QStringLiteral("data"),     QStringLiteral("scripts"),
                                       QStringLiteral("bench"),    QStringLiteral(".git")};
    // Needs both a colon and an opening brace, so forward declarations and classes without bases
    // do not match. The base list may not contain a semicolon, which keeps a match from running on
    // into the next declaration.
    static const QRegularExpression declaration(
        QStringLiteral("\\bclass\\s+(\\w+)\\s*(?:final\\s*)?:\\s*([^{;]+)\\{"));
    static const QRegularExpression access(QStringLiteral("\\b(public|protected|private|virtual)\\b"));
    std::map<QString, Declared> found;
    const QDir root(sourceDir);
    for (const QFileInfo& folder : root.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // Only folders with a CMakeLists.txt count as source folders, and any name starting with
        // "build", such as build-debug, is left out.
        if (skipped.contains(folder.fileName()) || folder.fileName().startsWith(QLatin1String("build")) ||
            !QFileInfo::exists(folder.filePath() + QStringLiteral("/CMakeLists.txt")))
            continue;
        QDirIterator it(folder.filePath(), {QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString text = QString::fromUtf8(file.readAll());
            auto matches = declaration.globalMatch(text);
            while (matches.hasNext()) {
                const auto m = matches.next();
                Declared d{root.relativeFilePath(path), {}};
                for (QString base : m.captured(2).split(QLatin1Char(','))) {
                    base.remove(access);
                    base = base.trimmed();
                    // Reduces a base to the bare name used as key in the map: " public
                    // Ui::Base<Row>" has lost "public" and its spaces above, loses "<Row>" here
                    // and ends as "Base". Without this, lookups by base name would miss.
                    base = base.section(QLatin1Char('<'), 0, 0).section(QStringLiteral("::"), -1).trimmed();
                    if (!base.isEmpty())
                        d.bases << base;
                }
                found[m.captured(1)] = d;
            }
        }
    }
    return found;
}

int checkCoverage(const QString& sourceDir)
{
    const auto declared = declaredClasses(sourceDir);
    // A wrong SOURCE_DIR would otherwise give zero window classes, and the check would pass
    // without having looked at anything.
    if (declared.empty()) {
        out() << "no class declarations found under " << sourceDir << Qt::endl;
        return 1;
    }
    // Window classes: a Qt widget base, directly or through other classes of the sources.
    std::map<QString, bool> memo;
    // Follows the bases upward until a Qt widget name turns up. With Child : Shared and Shared :
    // QDialog, Child asks Shared, Shared finds QDialog, and both are remembered as windows. A base
    // that is neither a known Qt widget nor declared in the sources ends its branch with false.
    // The depth limit stops the recursion should names refer to each other in a circle, since the
    // memo is filled only after the bases are done.
    std::function<bool(const QString&, int)> isWindow = [&](const QString& name, int depth) {
        if (isQtWidgetClass(name))
            return true;
        auto it = declared.find(name);
        if (it == declared.end() || depth > 20)
            return false;
        if (auto m = memo.find(name); m != memo.end())
            return m->second;
        bool window = false;
        for (const QString& base : it->second.bases)
            window = window || isWindow(base, depth + 1);
        memo[name] = window;
        return window;
    };
    // Every name used as a base, gathered before the main loop, because a class that has
    // subclasses needs no entry itself.
    QSet<QString> bases;
    for (const auto& [name, d] : declared) {
        for (const QString& base : d.bases)
            bases.insert(base);
    }
    QSet<QString> covered;
    for (const Gallery::Entry& e : Gallery::entries())
        covered.insert(e.className);
    for (const Gallery::Part& p : Gallery::parts())
        covered.insert(p.className);

    int missing = 0;
    int windows = 0;
    for (const auto& [name, d] : declared) {
        // A class leaves the check here if it is no widget or has a subclass; both cases stay out
        // of the window count as well.
        if (!isWindow(name, 0) || bases.contains(name))
            continue;
        ++windows;
        if (covered.contains(name))
            continue;
        ++missing;
        // The first part of the header's path names the gallery file to edit: a class in
        // shell/MDIfrm.h is sent to tests/gallery/shell.cpp.
        out() << "no gallery entry for " << name << " (" << d.file << "): add GALLERY_ENTRY(" << name
              << ", ...) to tests/gallery/" << d.file.section(QLatin1Char('/'), 0, 0) << ".cpp" << Qt::endl;
    }
    // Folder and name together make the picture's file name, so a second entry with the same pair
    // would overwrite the first one's picture. Each repeat adds one problem: three entries of one
    // name count as two.
    QSet<QString> names;
    for (const Gallery::Entry& e : Gallery::entries()) {
        const QString key = e.folder + QLatin1Char('/') + e.name;
        if (names.contains(key)) {
            out() << "two gallery entries are named " << key << Qt::endl;
            ++missing;
        }
        names.insert(key);
    }
    out() << windows << " window classes, " << Gallery::entries().size() << " entries, " << missing
          << " problems" << Qt::endl;
    return missing == 0 ? 0 : 1;
}

// ---- pictures ---------------------------------------------------------------------------------

// The window's picture under a plain title strip (Xvfb runs no window manager, so no title bar).
QImage picture(QWidget* window)
{
    const QPixmap body = window->grab();
    // The strip follows the window's font. With a font height of 17 it is 27 pixels high, the icon
    // is 21 pixels at a margin of 3, and the title starts at 6 + 27 = 33, or at 6 when there is no
    // icon.
    const int strip = window->fontMetrics().height() + 10;
    QImage image(body.width(), body.height() + strip, QImage::Format_RGB32);
    image.fill(QColor(60, 90, 150));
    QPainter p(&image);
    int left = 6;
    const QIcon icon = window->windowIcon();
    if (!icon.isNull()) {
        p.drawPixmap(left, 3, icon.pixmap(strip - 6, strip - 6));
        left += strip;
    }
    p.setPen(Qt::white);
    p.setFont(window->font());
    p.drawText(QRect(left, 0, image.width() - left, strip), Qt::AlignVCenter | Qt::AlignLeft,
               window->windowTitle());
    p.drawPixmap(0, strip, body);
    return image;
}

QString escaped(const QString& text)
{
    // Captions and findings may hold <, & or quotes, which would break the page's markup or end
    // the src attribute early.
    return text.toHtmlEscaped();
}

// Opens one entry on a fresh seeded database as the program would and waits until it is drawn.
QWidget* openEntry(const Gallery::Entry& e, const QString& id)
{
    // The rows have to be in place before the window opens, since a window may read them while
    // opening.
    for (const auto& seed : Gallery::seeds())
        seed();
    QWidget* window = e.open();
    if (!window) {
        out() << id << ": the entry opened no window" << Qt::endl;
        return nullptr;
    }
    // An entry may return a widget inside its window; the checks and the picture need the
    // top-level window around it.
    window = window->window();
    if (!window->isVisible())
        window->show();
    if (!QTest::qWaitForWindowExposed(window))
        out() << id << ": the window was not exposed" << Qt::endl;
    Gallery::settle(window);
    return window;
}

// The entries in folder and name order, only the named ones (folder or folder-name) when given.
std::vector<Gallery::Entry> chosenEntries(const QStringList& only)
{
    std::vector<Gallery::Entry> chosen;
    for (const Gallery::Entry& e : Gallery::entries()) {
        const QString id = e.folder + QLatin1Char('-') + e.name;
        if (only.isEmpty() || only.contains(id) || only.contains(e.folder))
            chosen.push_back(e);
    }
    // Registration order depends on how the files were linked, so sorting gives the same report
    // order in each build. It also puts the entries of a folder side by side, which the headings
    // in writePictures rely on.
    std::stable_sort(chosen.begin(), chosen.end(), [](const auto& a, const auto& b) {
        return std::make_pair(a.folder, a.name) < std::make_pair(b.folder, b.name);
    });
    return chosen;
}

// Totals of one run. Failures are entries that opened no window or pictures that could not be
// saved; findings and allowed split the layout findings by whether a reason exists for them.
struct Tally
{
    int failures = 0;
    int findings = 0;
    int allowed = 0;
};

// Prints the window's findings, each marked when the window's design fixes it, and counts them.
QStringList reportFindings(const Gallery::Entry& e, const QString& id, QWidget* window, Tally* tally)
{
    QStringList lines;
    for (const Gallery::Finding& f : Gallery::layoutFindings(window)) {
        // The class name comes from the entry, not from the window: for a page of the main frame
        // the window is the frame, while the reasons are kept under the class the entry names.
        const QString reason = Gallery::allowedReason(e.className, f);
        // The four values go in with a single arg call, so a "%1" inside a caption is printed as
        // it stands and not taken for a place to fill.
        QString line = QStringLiteral("%1 (%2): %3 %4").arg(id, e.className, f.control, f.text);
        if (reason.isEmpty())
            ++tally->findings;
        else {
            ++tally->allowed;
            line += QStringLiteral(" [allowed: %1]").arg(reason);
        }
        out() << line << Qt::endl;
        lines << line;
    }
    return lines;
}

QString screenSize()
{
    // Printed with the totals because size and off-screen findings only make sense next to the
    // screen they were measured on.
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? QStringLiteral("%1x%2").arg(screen->size().width()).arg(screen->size().height())
                  : QStringLiteral("no screen");
}

// Opens every chosen entry and fails on a finding outside the allowed list.
int verify(const QStringList& only)
{
    Tally tally;
    for (const Gallery::Entry& e : chosenEntries(only)) {
        const QString id = e.folder + QLatin1Char('-') + e.name;
        // Made anew for each entry, before its seeds run, and kept until the end of the pass, so
        // it outlives the checks on the window.
        ShellHarness harness;
        QWidget* window = openEntry(e, id);
        if (!window) {
            // An entry without a window has no findings to show, so it is counted separately to
            // make the run fail all the same.
            ++tally.failures;
            continue;
        }
        reportFindings(e, id, window, &tally);
    }
    out() << "screen " << screenSize() << ": " << tally.findings << " layout findings, " << tally.allowed
          << " allowed" << Qt::endl;
    return tally.failures == 0 && tally.findings == 0 ? 0 : 1;
}

int writePictures(const QString& outDir, const QStringList& only)
{
    QDir().mkpath(outDir);
    QString html;
    QTextStream page(&html);
    page << "<!doctype html><meta charset=utf-8><title>quorvel gallery</title>\n"
            "<style>body{font-family:sans-serif;background:#eee}figure{display:inline-block;vertical-align:"
            "top;"
            "margin:12px;background:#fff;padding:8px}img{display:block;border:1px solid #999}"
            ".f{color:#a00;font-size:90%}</style>\n<h1>quorvel gallery</h1>\n";
    Tally tally;
    QString folder;
    for (const Gallery::Entry& e : chosenEntries(only)) {
        const QString id = e.folder + QLatin1Char('-') + e.name;
        // The folder starts out empty and the entries arrive sorted, so each folder gets exactly
        // one heading, before its first picture.
        if (e.folder != folder) {
            folder = e.folder;
            page << "<h2>" << escaped(folder) << "</h2>\n";
        }
        ShellHarness harness;
        QWidget* window = openEntry(e, id);
        if (!window) {
            ++tally.failures;
            continue;
        }
        const QStringList findings = reportFindings(e, id, window, &tally);
        const QString file = id + QStringLiteral(".png");
        if (!picture(window).save(QDir(outDir).filePath(file))) {
            out() << id << ": cannot write " << file << Qt::endl;
            ++tally.failures;
        }
        page << "<figure><img src=\"" << escaped(file) << "\"><figcaption><b>" << escaped(e.name) << "</b> ("
             << escaped(e.className) << ") " << window->width() << "x" << window->height();
        for (const QString& f : findings)
            page << "<div class=f>" << escaped(f) << "</div>";
        page << "</figcaption></figure>\n";
        out() << id << Qt::endl;
    }
    // The stream buffers its text, so html may lack the end of the page until this flush; it has
    // to come before html is written out.
    page.flush();
    QFile index(QDir(outDir).filePath(QStringLiteral("index.html")));
    if (!index.open(QIODevice::WriteOnly) || index.write(html.toUtf8()) < 0) {
        out() << "cannot write index.html" << Qt::endl;
        return 1;
    }
    out() << "pictures in " << QDir(outDir).absolutePath() << ", screen " << screenSize() << ", "
          << tally.findings << " layout findings, " << tally.allowed << " allowed" << Qt::endl;
    // Layout findings are shown in the page but do not fail this mode; only --verify turns them
    // into an error.
    return tally.failures == 0 ? 0 : 1;
}

// The combo box check opens each box's list; the offscreen platform says at every opening that it
// cannot raise the list or grab the keyboard, which tells nothing about the windows.
QtMessageHandler previousHandler = nullptr;

// Drops only messages that begin with this text and hands the rest to the handler that was active
// before. With no such handler they go to stderr, so nothing else is lost.
void quietPopups(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("This plugin does not support")))
        return;
    if (previousHandler)
        previousHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

int main(int argc, char** argv)
{
    // QApplication picks its platform while it is constructed, so the variable must be set before
    // that. A platform chosen by the caller, or a DISPLAY to draw on, is left in charge.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    previousHandler = qInstallMessageHandler(quietPopups);
    QApplication app(argc, argv);
    // This and the window rules are installed before any entry opens, so the windows are checked
    // with the texts and rules users get.
    installQtChinese(); // as both programs do at start
    Ui::installWindowRules();
    // Read from the application rather than argv, because QApplication takes out the options it
    // handles itself, such as -platform. The program's own name is dropped.
    QStringList args = app.arguments().mid(1);
    // Reads only headers and the registered lists and opens no window. Without a directory the
    // call falls through to the usage text, as it does for --out.
    if (args.size() >= 2 && args.first() == QLatin1String("--check"))
        return checkCoverage(args.at(1));
    if (!args.isEmpty() && args.first() == QLatin1String("--verify"))
        return verify(args.mid(1));
    if (!args.isEmpty() && args.first() == QLatin1String("--place"))
        return Gallery::placement(args.mid(1));
    if (args.size() >= 2 && args.first() == QLatin1String("--out"))
        return writePictures(args.at(1), args.mid(2));
    std::fprintf(stderr,
                 "usage: quorvel_gallery --check SOURCE_DIR | --verify [folder or folder-name ...] |\n"
                 "       quorvel_gallery --out DIR [folder or folder-name ...] |\n"
                 "       quorvel_gallery --place [folder or folder-name ...]\n");
    // Differs from the 1 of a failed check, so a script can tell a wrong call from a real problem.
    return 2;
}
