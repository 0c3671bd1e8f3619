#pragma once
// The window gallery: every window and dialog of both programs, opened on a seeded database and
// saved as a picture (scripts/gallery DIR), and a check that no window class is left out of it
// (CTest entry gallery.coverage).
//
// Adding a gallery entry
// - Each source folder has its own file here, tests/gallery/<folder>.cpp (windows of shell/ go to
//   shell.cpp, of tasks/ to tasks.cpp, ...); edit only your folder's file. A new folder: add
//   <folder>.cpp, it is picked up by the build.
// - One entry per window or dialog class, more when a class has states worth seeing:
//       GALLERY_ENTRY(Frmrw, "Frmrw", [] { return showPage<Frmrw>(); });
//   The function opens the window as the program would (show(), never exec()) and returns it. The
//   name is the picture's file name within the folder and must be unique there.
// - Rows the folder's windows need go into a seed of the same file, run before every entry:
//       GALLERY_SEED([] { Seed::row("renji", {{"name", "王小明"}}); });
//   Seeds of all folders run for every entry, so a window sees the rows of other folders too.
// - A widget class that only ever shows inside another window (a custom control) is named once:
//       GALLERY_PART(DateStrip, "shown inside Frmrili");
// - A class with subclasses (a shared dialog base) needs no entry of its own; its subclasses do.
// - The coverage check reads the class declarations in the headers of the feature folders, shell/
//   and ui/; classes local to a .cpp file belong to that file's window.

#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class QTabWidget;

namespace Gallery {

struct Entry
{
    QString folder;    // from the registering file's name
    QString className; // as written in the sources
    QString name;      // the picture's name, unique within the folder
    std::function<QWidget*()> open;
};

struct Part
{
    QString className;
    QString shownIn;
};

std::vector<Entry>& entries();
std::vector<Part>& parts();
std::vector<std::function<void()>>& seeds();

bool addEntry(const char* file, const char* className, const char* name, std::function<QWidget*()> open);
bool addPart(const char* className, const char* shownIn);
bool addSeed(std::function<void()> rows);

// Waits until `window` and every widget in it keep their places and sizes (its layouts and the rules
// that run once the program is idle are done).
void settle(QWidget* window);

// Shows tab `index` of `tabs` as the user does: a press of the left button on the tab, the button
// held until the tab's page is laid out (it refills then), and the release.
void clickTab(QTabWidget* tabs, int index);

// A page of the main frame: the frame is opened and `T` shown in it as its navigation button would.
// Returns the frame, so the picture shows the page where the user sees it.
QWidget* framePage(int page);

} // namespace Gallery

#define GALLERY_JOIN2(a, b) a##b
#define GALLERY_JOIN(a, b) GALLERY_JOIN2(a, b)
#define GALLERY_ENTRY(Class, name, ...)                                                                      \
    static const bool GALLERY_JOIN(gallery_entry_, __LINE__) =                                               \
        Gallery::addEntry(__FILE__, #Class, name, __VA_ARGS__);
#define GALLERY_PART(Class, shownIn)                                                                         \
    static const bool GALLERY_JOIN(gallery_part_, __LINE__) = Gallery::addPart(#Class, shownIn);
#define GALLERY_SEED(...)                                                                                    \
    static const bool GALLERY_JOIN(gallery_seed_, __LINE__) = Gallery::addSeed(__VA_ARGS__);
