// quorvel_gallery --check SOURCE_DIR   fails when a window class of the sources has no entry
// quorvel_gallery --out DIR [NAME...]  writes a picture of every entry (or of the named ones) and index.html
// The pictures need a real X server (scripts/gallery runs this under xvfb-run).

#include "Gallery.h"

#include "shell/MDIfrm.h"
#include "shell/ShellHarness.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionToolButton>
#include <QTest>
#include <QTextStream>
#include <QToolButton>
#include <algorithm>
#include <cstdio>
#include <map>

namespace Gallery {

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

bool addSeed(std::function<void()> rows)
{
    seeds().push_back(std::move(rows));
    return true;
}

QWidget* framePage(int page)
{
    MDIfrm* frame = MDIfrm::open();
    frame->Image1_Click(page);
    return frame;
}

} // namespace Gallery

namespace {

QTextStream& out()
{
    static QTextStream stream(stdout);
    return stream;
}

// ---- coverage ---------------------------------------------------------------------------------

// Qt classes whose subclasses are windows or controls.
bool isQtWidgetClass(const QString& name)
{
    static const QRegularExpression widget(QStringLiteral(
        "^Q(Widget|Dialog|MainWindow|Frame|Label|\\w*Button|\\w*Edit|\\w*Box|\\w*View|\\w*Widget|\\w*Area|"
        "Menu|MenuBar|ToolBar|StatusBar|Splitter|Wizard|WizardPage|MdiSubWindow|ProgressBar|Slider|"
        "TextBrowser|DockWidget)$"));
    return widget.match(name).hasMatch();
}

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
    static const QRegularExpression declaration(
        QStringLiteral("\\bclass\\s+(\\w+)\\s*(?:final\\s*)?:\\s*([^{;]+)\\{"));
    static const QRegularExpression access(QStringLiteral("\\b(public|protected|private|virtual)\\b"));
    std::map<QString, Declared> found;
    const QDir root(sourceDir);
    for (const QFileInfo& folder : root.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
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
    if (declared.empty()) {
        out() << "no class declarations found under " << sourceDir << Qt::endl;
        return 1;
    }
    // Window classes: a Qt widget base, directly or through other classes of the sources.
    std::map<QString, bool> memo;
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
        if (!isWindow(name, 0) || bases.contains(name))
            continue;
        ++windows;
        if (covered.contains(name))
            continue;
        ++missing;
        out() << "no gallery entry for " << name << " (" << d.file << "): add GALLERY_ENTRY(" << name
              << ", ...) to tests/gallery/" << d.file.section(QLatin1Char('/'), 0, 0) << ".cpp" << Qt::endl;
    }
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

// The width a button's style leaves for its caption: a push button's inside of its frame, a check
// box's or radio button's room beside the indicator, a tool button's inside of its margins.
int captionRoom(QAbstractButton* button)
{
    QStyle* style = button->style();
    if (auto* tool = qobject_cast<QToolButton*>(button)) {
        QStyleOptionToolButton option;
        option.initFrom(tool);
        option.toolButtonStyle = tool->toolButtonStyle();
        return tool->width() -
               style->sizeFromContents(QStyle::CT_ToolButton, &option, QSize(0, 0), tool).width();
    }
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QStyle::SubElement contents = qobject_cast<QCheckBox*>(button)      ? QStyle::SE_CheckBoxContents
                                        : qobject_cast<QRadioButton*>(button) ? QStyle::SE_RadioButtonContents
                                                                              : QStyle::SE_PushButtonContents;
    int room = style->subElementRect(contents, &option, button).width();
    if (!button->icon().isNull())
        room -= button->iconSize().width() + 4;
    return room;
}

// What a user would call broken and a program can see: captions wider than their control, and
// controls reaching out of the window or group that holds them.
QStringList layoutFindings(QWidget* window)
{
    QStringList findings;
    const auto nameOf = [](QWidget* w) {
        return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                         : w->objectName();
    };
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || w->isWindow())
            continue;
        QWidget* parent = w->parentWidget();
        if (parent && !parent->inherits("QAbstractScrollArea") && !parent->inherits("QStackedWidget") &&
            parent->rect().width() > 0 && !parent->rect().contains(w->geometry()) &&
            parent->objectName() != QLatin1String("qt_scrollarea_viewport"))
            findings << QStringLiteral("%1 reaches out of %2").arg(nameOf(w), nameOf(parent));
        if (auto* label = qobject_cast<QLabel*>(w)) {
            if (!label->wordWrap() && label->pixmap().isNull() && !label->text().contains(QLatin1Char('<')) &&
                label->fontMetrics().horizontalAdvance(label->text()) > label->contentsRect().width())
                findings << QStringLiteral("%1 clips \"%2\"").arg(nameOf(w), label->text());
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            if (!button->text().isEmpty() &&
                button->fontMetrics().horizontalAdvance(QString(button->text()).remove(QLatin1Char('&'))) >
                    captionRoom(button))
                findings << QStringLiteral("%1 clips \"%2\"").arg(nameOf(w), button->text());
        }
    }
    return findings;
}

// The window's picture under a plain title strip (Xvfb runs no window manager, so no title bar).
QImage picture(QWidget* window)
{
    const QPixmap body = window->grab();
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
    return text.toHtmlEscaped();
}

int writePictures(const QString& outDir, const QStringList& only)
{
    QDir().mkpath(outDir);
    auto sorted = Gallery::entries();
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        return std::make_pair(a.folder, a.name) < std::make_pair(b.folder, b.name);
    });
    QString html;
    QTextStream page(&html);
    page << "<!doctype html><meta charset=utf-8><title>quorvel gallery</title>\n"
            "<style>body{font-family:sans-serif;background:#eee}figure{display:inline-block;vertical-align:"
            "top;"
            "margin:12px;background:#fff;padding:8px}img{display:block;border:1px solid #999}"
            ".f{color:#a00;font-size:90%}</style>\n<h1>quorvel gallery</h1>\n";
    int failures = 0;
    int findingsTotal = 0;
    QString folder;
    for (const Gallery::Entry& e : sorted) {
        const QString id = e.folder + QLatin1Char('-') + e.name;
        if (!only.isEmpty() && !only.contains(id) && !only.contains(e.folder))
            continue;
        if (e.folder != folder) {
            folder = e.folder;
            page << "<h2>" << escaped(folder) << "</h2>\n";
        }
        ShellHarness harness;
        for (const auto& seed : Gallery::seeds())
            seed();
        QWidget* window = e.open();
        if (!window) {
            out() << id << ": the entry opened no window" << Qt::endl;
            ++failures;
            continue;
        }
        window = window->window();
        if (!window->isVisible())
            window->show();
        if (!QTest::qWaitForWindowExposed(window))
            out() << id << ": the window was not exposed" << Qt::endl;
        QTest::qWait(150);
        const QStringList findings = layoutFindings(window);
        const QString file = id + QStringLiteral(".png");
        if (!picture(window).save(QDir(outDir).filePath(file))) {
            out() << id << ": cannot write " << file << Qt::endl;
            ++failures;
        }
        page << "<figure><img src=\"" << escaped(file) << "\"><figcaption><b>" << escaped(e.name) << "</b> ("
             << escaped(e.className) << ") " << window->width() << "x" << window->height();
        for (const QString& f : findings) {
            out() << id << ": " << f << Qt::endl;
            page << "<div class=f>" << escaped(f) << "</div>";
        }
        findingsTotal += findings.size();
        page << "</figcaption></figure>\n";
        out() << id << Qt::endl;
    }
    page.flush();
    QFile index(QDir(outDir).filePath(QStringLiteral("index.html")));
    if (!index.open(QIODevice::WriteOnly) || index.write(html.toUtf8()) < 0) {
        out() << "cannot write index.html" << Qt::endl;
        return 1;
    }
    out() << "pictures in " << QDir(outDir).absolutePath() << ", " << findingsTotal << " layout findings"
          << Qt::endl;
    return failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.size() >= 2 && args.first() == QLatin1String("--check"))
        return checkCoverage(args.at(1));
    if (args.size() >= 2 && args.first() == QLatin1String("--out"))
        return writePictures(args.at(1), args.mid(2));
    std::fprintf(stderr,
                 "usage: quorvel_gallery --check SOURCE_DIR | --out DIR [folder or folder-name ...]\n");
    return 2;
}
