#pragma once
// The program's web links. The address of the site is the setting "site" of section "option" in
// comm.ini; it is delivered pointing at the offline help folder "site" in the program folder.

#include <QString>
#include <QUrl>

namespace Site {
// The site's address without a trailing "/", e.g. "file:///opt/quorvel/site" or "https://host".
QString address();
// Where a page path such as "/shuoming/7.asp" (or "" / "/" for the home page) is found.
QUrl pageUrl(const QString& path);
} // namespace Site

// Opens a page of the site with the desktop's browser; the result is not looked at.
void openSitePage(const QString& path);
