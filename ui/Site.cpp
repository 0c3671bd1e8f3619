#include "ui/Site.h"

#include "platform/Ini.h"
#include "platform/Seams.h"

#include <QDir>

namespace {
const char* const kDefaultSite = "site";
}

namespace Site {

QString address()
{
    QString site = ReadIni(QStringLiteral("option"), QStringLiteral("site"),
                           ProgramFolder::file(QStringLiteral("comm.ini")))
                       .trimmed();
    if (site.isEmpty())
        site = QLatin1String(kDefaultSite);
    const QUrl url(site);
    // "http://host", "file:///folder": used as written. Anything else is a folder, relative to
    // the program folder unless it is an absolute path.
    QString base;
    if (url.isValid() && url.scheme().size() > 1)
        base = url.toString();
    else
        base = QUrl::fromLocalFile(QDir(ProgramFolder::path()).absoluteFilePath(site)).toString();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base;
}

QUrl pageUrl(const QString& path)
{
    QString page = path;
    if (!page.isEmpty() && !page.startsWith(QLatin1Char('/')))
        page.prepend(QLatin1Char('/'));
    const QString base = address();
    QUrl url(base + page);
    if (url.isLocalFile()) {
        // The offline copy keeps each page as a file that a browser shows as HTML: the page's own
        // name with ".html" added ("/shuoming/7.asp" -> shuoming/7.asp.html), and index.html for
        // the home page or a folder.
        if (page.isEmpty())
            page = QStringLiteral("/index.html");
        else if (page.endsWith(QLatin1Char('/')))
            page += QStringLiteral("index.html");
        else if (!page.endsWith(QLatin1String(".html")))
            page += QStringLiteral(".html");
        url = QUrl(base + page);
    }
    return url;
}

} // namespace Site

void openSitePage(const QString& path)
{
    Desktop::open(Site::pageUrl(path));
}
