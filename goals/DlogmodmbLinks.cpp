// The goal editor's knowledge and file tabs: linked knowledge notes and linked files.
#include "goals/Dlogmodmb.h"

#include "goals/DlogNews2Mubiao.h"
#include "goals/GoalUi.h"
#include "goals/PlanStore.h"
#include "knowledge/NoteStore.h"
#include "platform/Guarded.h"
#include "platform/NameIcons.h"
#include "platform/Seams.h"
#include "ui/Controls.h"
#include "ui/ReportRows.h"
#include "ui/Routes.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTreeWidget>

using GoalUi::button;
using Ui::placed;

namespace {

// Holds the full path of each ListView4 item. The visible text is just the file name, which files
// in different folders can share.
constexpr int PathRole = Qt::UserRole;

// A file's name: the text after the last "/".
QString fileName(const QString& path)
{
    // For "/a/b/report.pdf" the last slash is at 4, so the text from 5 on is "report.pdf". Without
    // a slash lastIndexOf gives -1 and the whole path is returned.
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

// Whether a linked path still names an ordinary file (not a folder, not a dot-file).
bool linkWorks(const QString& path)
{
    // isFile() is false for a missing path as well as for a folder, so FillFileList() puts both
    // among the broken links. An existing "/a/.cfg" goes there too, because its name starts with a
    // dot.
    const QFileInfo info(path);
    return info.isFile() && !info.fileName().startsWith(QLatin1Char('.'));
}

// Hands the local files dropped on the file list to the editor.
class FileDrop : public QObject
{
public:
    // The editor is also the parent, so Qt deletes the filter along with it and m_editor does not
    // outlive its target.
    explicit FileDrop(Dlogmodmb* editor) : QObject(editor), m_editor(editor) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // Drag-enter and drag-move events both derive from QDropEvent in Qt, so one cast
            // serves the two cases.
            auto* e = static_cast<QDropEvent*>(event);
            if (e->mimeData()->hasUrls())
                e->acceptProposedAction();
            // Consumed even when not accepted: the list view's own drag handling must not run, as
            // it would judge the data by its own item formats.
            return true;
        }
        case QEvent::Drop: {
            auto* e = static_cast<QDropEvent*>(event);
            // Web addresses and other non-local URLs are left out, so the list may end up empty;
            // filesDropped() then does nothing.
            QStringList paths;
            for (const QUrl& url : e->mimeData()->urls())
                if (url.isLocalFile())
                    paths << url.toLocalFile();
            e->acceptProposedAction();
            m_editor->filesDropped(paths);
            return true;
        }
        default:
            return QObject::eventFilter(watched, event);
        }
    }

private:
    Dlogmodmb* m_editor;
};

} // namespace

// Needs knowledgeTab and fileTab to exist already, as the controls are created as their children.
void Dlogmodmb::buildLinkTabs()
{
    ListView3 = GoalUi::tickList(knowledgeTab, "ListView3", {"知识标题", "知识类别"}, {4200, 1700});
    ListView3->setGeometry(Ui::twipsRect(120, 120, 6600, 4000));
    Command7 = button(QStringLiteral("关联已有知识"), knowledgeTab, "Command7", 120, 4300, 1800);
    Command8 = button(QStringLiteral("取消选择项关联"), knowledgeTab, "Command8", 2040, 4300, 1800);
    Command9 = button(QStringLiteral("添加新知识"), knowledgeTab, "Command9", 3960, 4300, 1500);

    ListView4 = placed(new QListWidget(fileTab), "ListView4", 120, 120, 6600, 2640);
    ListView4->setViewMode(QListView::IconMode);
    ListView4->setIconSize(QSize(32, 32));
    ListView4->setResizeMode(QListView::Adjust);
    ListView4->setMovement(QListView::Static);
    ListView4->setWordWrap(true);
    // Must come after setMovement(Static), which turns drops off on the viewport.
    ListView4->setAcceptDrops(true);
    ListView4->viewport()->setAcceptDrops(true);
    // Installed on the viewport rather than the list, because that is the widget that receives
    // drag and drop events in a scroll area.
    ListView4->viewport()->installEventFilter(new FileDrop(this));
    Command10 = button(QStringLiteral("去除关联"), fileTab, "Command10", 5520, 2860, 1200);
    Frame2 =
        placed(new QGroupBox(QStringLiteral("链接出错的文件"), fileTab), "Frame2", 120, 3340, 6600, 1440);
    ListView5 = GoalUi::tickList(Frame2, "ListView5", {"错误链接的关联文件"}, {4200}, false);
    ListView5->setGeometry(Ui::twipsRect(120, 300, 4920, 1020));
    Command11 = button(QStringLiteral("删除选择项目"), Frame2, "Command11", 5160, 300, 1320);

    connect(Command7, &QPushButton::clicked, this, &Dlogmodmb::Command7_Click);
    connect(Command8, &QPushButton::clicked, this, &Dlogmodmb::Command8_Click);
    connect(Command9, &QPushButton::clicked, this, &Dlogmodmb::Command9_Click);
    connect(ListView3, &QTreeWidget::itemDoubleClicked, this, &Dlogmodmb::ListView3_DblClick);
    connect(ListView4, &QListWidget::itemDoubleClicked, this, &Dlogmodmb::ListView4_DblClick);
    connect(Command10, &QPushButton::clicked, this, &Dlogmodmb::Command10_Click);
    connect(Command11, &QPushButton::clicked, this, &Dlogmodmb::Command11_Click);
}

// ---- Knowledge tab ---------------------------------------------------------------------------------

void Dlogmodmb::Fill2Renwu()
{
    QList<LinkedNote> notes;
    if (!guarded([&] { notes = PlanStore::linkedNotes(goalId()); }, this))
        return;
    // Reached only after a successful read, so a failed one leaves the old rows and their ticks in
    // place.
    GoalUi::fillKeepingChoice(ListView3, m_linkedNotesFilled, [&] {
        ListView3->clear();
        for (const LinkedNote& n : notes)
            GoalUi::addTickRow(ListView3, n.id, {n.title, n.ltype});
    });
}

void Dlogmodmb::Command7_Click()
{
    // Nothing is refilled here: once notes are linked, the LinkedNotes change brings Fill2Renwu()
    // back.
    DlogNews2Mubiao::open(goalId());
}

void Dlogmodmb::Command8_Click()
{
    const QList<qint64> ticked = GoalUi::tickedIds(ListView3);
    bool unlinked = false;
    if (!guarded([&] { unlinked = NoteStore::unlinkNotes(goalId(), ticked); }, this))
        return;
    if (!unlinked)
        msgInfo(GoalUi::goalGoneText(), this);
    // Runs after a refusal too, so the list shows what is stored in either case.
    Fill2Renwu();
}

void Dlogmodmb::Command9_Click()
{
    Routes::addNoteForGoal(goalId());
}

void Dlogmodmb::ListView3_DblClick()
{
    // selectedId() gives 0 when no row is highlighted, and then no note is opened.
    if (const qint64 id = ReportRows::selectedId(ListView3))
        Routes::editNote(id, goalId());
}

// ---- File tab --------------------------------------------------------------------------------------

void Dlogmodmb::FillFileList()
{
    // Both lists are emptied before the read, so they stay empty if it fails.
    ListView4->clear();
    ListView5->clear();
    QList<FileLink> links;
    guarded([&] { links = PlanStore::fileLinks(goalId()); }, this);
    for (const FileLink& link : links) {
        // Each link goes to exactly one list. A working one is kept by path, a broken one by link
        // id, which is why Command10_Click() unlinks by path and Command11_Click() deletes by id.
        if (linkWorks(link.fileurl))
            AddFileItem(link.fileurl);
        else
            GoalUi::addTickRow(ListView5, link.id, {fileName(link.fileurl)});
    }
}

void Dlogmodmb::AddFileItem(const QString& path)
{
    // Passing ListView4 to the constructor adds the item at once and makes the list its owner.
    auto* item =
        new QListWidgetItem(NameIconProvider::shared()->icon(QFileInfo(path)), fileName(path), ListView4);
    item->setData(PathRole, path);
    item->setToolTip(path);
}

void Dlogmodmb::filesDropped(const QStringList& paths)
{
    if (paths.isEmpty())
        return;
    const QString path = paths.first();
    // Paths are compared as exact text, and only with the working links shown here, not with the
    // broken ones in ListView5.
    for (int i = 0; i < ListView4->count(); ++i) {
        if (ListView4->item(i)->data(PathRole).toString() == path) {
            msgInfo(QStringLiteral("该文件已经在列表中！"), this);
            return;
        }
    }
    qint64 id = 0;
    if (!guarded([&] { id = PlanStore::linkFile(goalId(), path); }, this))
        return;
    // The item is added only after the store has accepted the link, so the list does not show a
    // file that was not linked.
    if (id == 0)
        msgInfo(GoalUi::goalGoneText(), this);
    else
        AddFileItem(path);
}

QListWidgetItem* Dlogmodmb::pickedFile() const
{
    // Asks for the selection, not the current item: after an unlink, Command10_Click() leaves an
    // item current but not highlighted, and that one must not count as picked.
    const QList<QListWidgetItem*> picked = ListView4->selectedItems();
    return picked.isEmpty() ? nullptr : picked.first();
}

void Dlogmodmb::ListView4_DblClick()
{
    if (QListWidgetItem* item = pickedFile())
        Desktop::openFile(item->data(PathRole).toString());
}

void Dlogmodmb::Command10_Click()
{
    if (ListView4->count() == 0)
        return;
    QListWidgetItem* item = pickedFile();
    if (!item) {
        msgInfo(QStringLiteral("请选择要去除关联的文件！"), this);
        return;
    }
    const QString path = item->data(PathRole).toString();
    PlanWrite result = PlanWrite::Gone;
    if (!guarded([&] { result = PlanStore::unlinkFile(goalId(), path); }, this))
        return;
    if (result == PlanWrite::Done) {
        // No question was asked, so nothing is highlighted after it (left to itself the list
        // highlights the next file, which a second click would unlink); the keyboard's place stays
        // on the file before the gap.
        const int row = ListView4->row(item);
        // Deleting the item also takes it out of the list, which is why its row was read first.
        // With row 2 removed the current row becomes 1; with row 0 removed, -1 is passed, which
        // names no item.
        delete item;
        ListView4->clearSelection();
        ListView4->setCurrentRow(row - 1, QItemSelectionModel::NoUpdate);
        return;
    }
    // A link taken away meanwhile leaves the list as well; the goal gone takes all of them.
    if (result == PlanWrite::ParentGone)
        msgInfo(GoalUi::goalGoneText(), this);
    FillFileList();
}

void Dlogmodmb::Command11_Click()
{
    // The ids are collected once, so the rows removed below are the same ones the store was asked
    // to delete.
    const QList<qint64> ticked = GoalUi::tickedIds(ListView5);
    PlanWrite result = PlanWrite::Gone;
    if (!guarded([&] { result = PlanStore::deleteFileLinks(goalId(), ticked); }, this))
        return;
    if (result != PlanWrite::Done) {
        msgInfo(GoalUi::goalGoneText(), this);
        FillFileList();
        return;
    }
    // Goes from the last row to the first because a deletion shifts the rows after it. With rows 1
    // and 2 of three ticked, 2 goes, then 1, and 0 stays; counting upwards would skip the old row
    // 2.
    for (int i = ListView5->topLevelItemCount() - 1; i >= 0; --i) {
        if (ticked.contains(ReportRows::id(ListView5->topLevelItem(i))))
            delete ListView5->topLevelItem(i);
    }
}
