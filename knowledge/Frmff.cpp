/*
 * Lists note categories beside either the notes of one category or the hits of a keyword search,
 * and starts adding, editing and deleting from there. What ListView2 shows is remembered in
 * m_shownCategory or m_search, so an announced change can repeat the same reading later. FillNotes
 * and Command4_Click switch between the two, and touch that state only once their read has
 * succeeded. Changes arrive through the hub and are handed to Ui::whenShown, except a note added
 * from this window's own dialog, which is brought into view at once.
 */
#include "knowledge/Frmff.h"

#include "knowledge/Dlogaddff.h"
#include "knowledge/Dlogfflb.h"
#include "knowledge/Dlogmodff.h"
#include "knowledge/KnowledgeUi.h"
#include "knowledge/NoteStore.h"
#include "platform/Guarded.h"
#include "platform/Seams.h"
#include "ui/Controls.h"
#include "ui/Helpers.h"
#include "ui/RefreshHub.h"
#include "ui/ReportRows.h"
#include "ui/Site.h"
#include "ui/WhenShown.h"
#include "ui/Windows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>

using namespace KnowledgeUi;
using Ui::placed;

Frmff::Frmff(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Frmff"));
    setWindowFlag(Qt::FramelessWindowHint);
    setFixedSize(twips(10425), twips(6285));

    Frame1 = placed(new QGroupBox(QStringLiteral("知识类别"), this), "Frame1", 90, 60, 2580, 6120);
    ListView1 = placed(Ui::makeReportList(new QTreeWidget(Frame1), {QStringLiteral("知识类别")}, {2190}),
                       "ListView1", 120, 300, 2340, 5160);
    Command5 =
        placed(new QPushButton(QStringLiteral("管理知识类别"), Frame1), "Command5", 120, 5580, 2340, 420);

    Frame2 = placed(new QGroupBox(QStringLiteral("知识库搜索"), this), "Frame2", 2790, 60, 7545, 1260);
    Label4 = placed(new QLabel(QStringLiteral("关 键 字："), Frame2), "Label4", 150, 345, 1000, 300);
    Text1 = placed(new QLineEdit(Frame2), "Text1", 1150, 300, 2400, 360);
    Label1 = placed(new QLabel(QStringLiteral("相关类别："), Frame2), "Label1", 3750, 345, 1000, 300);
    Combo1 = placed(new QComboBox(Frame2), "Combo1", 4750, 300, 1620, 360);
    Ui::makeTypedIdChoice(Combo1);
    Check1 = placed(new QCheckBox(QStringLiteral("包括内容搜索"), Frame2), "Check1", 1150, 780, 2400, 330);
    // Wide enough for its caption with the box beside it a little narrower.
    Command4 = placed(new QPushButton(QStringLiteral("开始搜索"), Frame2), "Command4", 6465, 270, 960, 420);

    ListView2 =
        placed(Ui::makeReportList(new QTreeWidget(this),
                                  {QStringLiteral("文章标题"), QStringLiteral("记录日期")}, {5200, 2000}),
               "ListView2", 2790, 1440, 7545, 4170);
    Command1 = placed(new QPushButton(QStringLiteral("新增"), this), "Command1", 2790, 5730, 1100, 420);
    Command2 = placed(new QPushButton(QStringLiteral("编辑"), this), "Command2", 4010, 5730, 1100, 420);
    Command3 = placed(new QPushButton(QStringLiteral("删除"), this), "Command3", 5230, 5730, 1100, 420);
    Label2 = placed(new QLabel(QStringLiteral("知识管理的目的？如何使用我们的软件进行知识管理？"), this),
                    "Label2", 6450, 5700, 3900, 540);
    Label2->setWordWrap(true); // two lines: one is too short for the whole question
    Label2->setStyleSheet(QStringLiteral("color: #0000ff; text-decoration: underline;"));
    Label2->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so eventFilter catches the mouse release on it.
    Label2->installEventFilter(this);

    // A keyboard move to another category lists its notes as a click does.
    m_categories = new ReportRows::Held(ListView1, [this](QTreeWidgetItem* item) {
        // Column 1 holds the category's name, the key notes are filed under; the row's id is read
        // through ReportRows::id.
        if (item) {
            FillNotes(item->text(1));
        } else { // no category highlighted: none of its notes listed
            m_shownCategory = 0;
            m_search.reset();
            showRows({});
        }
    });
    connect(ListView2, &QTreeWidget::itemDoubleClicked, this, [this] { Command2_Click(); });
    connect(Command4, &QPushButton::clicked, this, &Frmff::Command4_Click);
    connect(Command3, &QPushButton::clicked, this, &Frmff::Command3_Click);
    connect(Command2, &QPushButton::clicked, this, &Frmff::Command2_Click);
    connect(Command1, &QPushButton::clicked, this, &Frmff::Command1_Click);
    connect(Command5, &QPushButton::clicked, this, &Frmff::Command5_Click);

    // Goes through m_categories, so the Held above must be made first.
    FillCategories();

    // With this window as context, Qt drops the connection when the window is destroyed.
    connect(&hub(), &RefreshHub::notesChanged, this, [this](const NoteChange& change) {
        // Shown at once when added here, while the dialog that added it is still up.
        if (change.kind == NoteChange::Added && change.goal == 0 && addedHere() && Ui::onScreen(this))
            showAdded(change.note);
        else
            noteChanged(change);
    });
}

// Every kind of change has the notes read again; only two kinds also touch the categories. Those
// are asked for first, because refillNotes takes the name to read from the category's row: after a
// rename from A to B, a row still reading A would find no notes.
void Frmff::noteChanged(const NoteChange& change)
{
    if (change.kind == NoteChange::Categories || change.kind == NoteChange::Elsewhere)
        Ui::whenShown(this, "noteCategories", [this] { followCategories(); });
    Ui::whenShown(this, "notes", [this] { refillNotes(); });
}

// A note added with no goal while an add dialog of 新增 is open came from there.
bool Frmff::addedHere()
{
    // A QPointer turns null when its dialog is destroyed; clearing those out keeps the list from
    // growing with each 新增.
    m_adds.removeAll(nullptr);
    for (const QPointer<QWidget>& dialog : m_adds) {
        if (dialog->isVisible())
            return true;
    }
    return false;
}

void Frmff::showAdded(qint64 id)
{
    std::optional<Note> note;
    // A failed read leaves both lists as they are.
    if (!guarded([&] { note = NoteStore::loadNote(id); }, this))
        return;
    QTreeWidgetItem* category = nullptr;
    // A note that is gone again skips the loop, so category stays null and the list is merely read
    // again.
    for (int i = 0; note && i < ListView1->topLevelItemCount() && !category; ++i) {
        if (ListView1->topLevelItem(i)->text(1) == note->ltype)
            category = ListView1->topLevelItem(i);
    }
    if (!category) { // gone meanwhile, or in a category not listed yet
        refillNotes();
        return;
    }
    // A category already highlighted has its notes read directly; another one is made current, and
    // the callback given to m_categories does the reading.
    if (ReportRows::selected(ListView1) == category)
        FillNotes(category->text(1));
    else
        ReportRows::makeCurrent(ListView1, category); // its notes are listed as after a click
    ReportRows::highlight(ListView2, id);
}

void Frmff::followCategories()
{
    QList<NoteCategory> rows;
    bool read = false;
    ReportRows::refillKeepingView(ListView1, [&] {
        ListView1->clear();
        // The result is kept for the search box below: after a failed read rows is empty, and
        // refilling from it would take the box's entries away.
        read = guarded(
            [&] {
                rows = NoteStore::categoryRows();
                for (const NoteCategory& c : rows)
                    ReportRows::add(ListView1, c.id, {c.name});
            },
            this);
    });
    // What is typed in the search's category box stays; a pick follows its category by id.
    if (read)
        Ui::refillTypedIdChoices(Combo1, Ui::idChoices(rows, &NoteCategory::name));
}

void Frmff::refillNotes()
{
    QList<NoteRow> rows;
    // Looked up by id, so a renamed category is still found and read under the name its row has
    // now. A deleted one has no row, and the note list then becomes empty.
    const QTreeWidgetItem* category = ReportRows::rowOf(ListView1, m_shownCategory);
    const bool read = guarded(
        [&] {
            if (m_search)
                rows = runSearch(*m_search);
            else if (category)
                rows = NoteStore::notesOfCategory(category->text(1));
        },
        this);
    // Keeps the notes on view when the database could not be read.
    if (!read)
        return;
    ReportRows::refillKeepingView(ListView2, [&] { showRows(rows); });
}

Frmff* Frmff::shown()
{
    Frmff* w = Windows::find<Frmff>();
    return w && w->isVisible() ? w : nullptr;
}

std::optional<NoteCategory> Frmff::selectedCategory() const
{
    const QTreeWidgetItem* row = selectedRow(ListView1);
    return row ? std::optional(NoteCategory{ReportRows::id(row), row->text(1)}) : std::nullopt;
}

void Frmff::FillCategories()
{
    QList<NoteCategory> rows;
    // The category whose notes are listed stays highlighted (renamed or not); before the user has
    // picked one, none is, as no notes are listed.
    m_categories->refill([&] {
        ListView1->clear();
        guarded(
            [&] {
                rows = NoteStore::categoryRows();
                for (const NoteCategory& c : rows)
                    ReportRows::add(ListView1, c.id, {c.name});
            },
            this);
    });
    Combo1->clear();
    Ui::refillTypedIdChoices(Combo1, Ui::idChoices(rows, &NoteCategory::name));
    // "全部类别" is text, never an entry: not even a category of that name is picked by it.
    Ui::showTypedName(Combo1, QString());
    Combo1->setEditText(allCategories());
}

QList<NoteRow> Frmff::runSearch(const Search& search)
{
    // No id means typed text or all categories. Only a missing ltype stands for all; an empty one
    // is still a name to match.
    if (search.categoryId == 0)
        return NoteStore::search(search.keyword, search.ltype, search.inContent);
    // The name is read at each run: a pick made as A and since renamed B is searched as B. The
    // final true asks for that very name, so a category differing only in case is not mixed in.
    const std::optional<QString> name = NoteStore::categoryName(search.categoryId);
    return NoteStore::search(search.keyword, name.value_or(search.pickedName), search.inContent, true);
}

void Frmff::showRows(const QList<NoteRow>& rows)
{
    ListView2->clear();
    for (const NoteRow& r : rows)
        ReportRows::add(ListView2, r.id,
                        {r.title.isEmpty() ? QStringLiteral("无") : r.title, displayDate(r.addtime)});
    // The first row is selected on each fill, so a caller that wants another one highlighted must
    // do so afterwards, as showAdded does. 无 stands for an empty title in the list only; the note
    // keeps its empty title.
    ReportRows::selectFirst(ListView2);
}

void Frmff::FillNotes(const QString& category)
{
    QList<NoteRow> rows;
    // Read before any state changes: on failure the old list and the record of what it shows still
    // agree.
    if (!guarded([&] { rows = NoteStore::notesOfCategory(category); }, this))
        return;
    m_shownCategory = 0;
    m_search.reset();
    // The id is kept rather than the name, so that a later refill survives a rename. A name with
    // no row leaves 0, and the next refill then lists nothing.
    for (int i = 0; i < ListView1->topLevelItemCount() && m_shownCategory == 0; ++i) {
        if (ListView1->topLevelItem(i)->text(1) == category)
            m_shownCategory = ReportRows::id(ListView1->topLevelItem(i));
    }
    showRows(rows);
}

void Frmff::Command4_Click()
{
    // Taken untrimmed: only an empty box is refused, a lone space is searched for.
    const QString keyword = Text1->text();
    if (keyword.isEmpty()) {
        msgInfo(QStringLiteral("请输入要搜索的关键字"), this);
        return;
    }
    // Starts out as a search of all categories; the box below may narrow it.
    Search search{keyword, std::nullopt, 0, QString(), Check1->isChecked()};
    // Three cases: a picked entry with id 7 sets categoryId to 7, other text goes to ltype, and
    // 全部类别 changes nothing. The id is tested first, so a pick never counts as typed text.
    const Ui::TypedChoice choice = Ui::typedChoice(Combo1);
    if (choice.id != 0) {
        search.categoryId = choice.id;
        search.pickedName = choice.name;
    } else if (Combo1->currentText() != allCategories()) {
        search.ltype = Combo1->currentText(); // as typed
    }
    QList<NoteRow> rows;
    // Until the search has succeeded, the earlier list, its highlight and its state all stay.
    if (!guarded([&] { rows = runSearch(search); }, this))
        return;
    // Search results belong to no category: none stays highlighted.
    m_categories->hold(0);
    m_shownCategory = 0;
    // Stored and shown after the highlight is given up, since the callback of m_categories resets
    // m_search and empties the list when no category is highlighted.
    m_search = search;
    showRows(rows);
}

void Frmff::Command3_Click()
{
    if (ListView2->topLevelItemCount() == 0) {
        msgInfo(QStringLiteral("没有可删除的知识！"), this);
        return;
    }
    // Only the note the user sees highlighted: after a delete none is, and a second 删除 deletes nothing.
    QTreeWidgetItem* row = ReportRows::selected(ListView2);
    if (!row)
        return;
    // Copied out first, as the row is removed below; the row goes only once the note is deleted
    // from the database.
    const qint64 id = ReportRows::id(row);
    if (!guarded([id] { NoteStore::deleteNote(id); }, this))
        return;
    ReportRows::remove(row, ReportRows::NothingHighlighted);
}

void Frmff::Command2_Click()
{
    // Unlike 删除, this falls back to the first row when none is highlighted; id 0 means an empty
    // list, and nothing opens.
    if (const qint64 id = selectedId(ListView2))
        Dlogmodff::open(id);
}

void Frmff::Command1_Click()
{
    // Remembered so that addedHere can tell a note from this dialog from one added elsewhere; 0
    // means no goal.
    m_adds << Dlogaddff::open(0);
}

void Frmff::Command5_Click()
{
    auto* dialog = new Dlogfflb(window());
    dialog->setWindowModality(Qt::ApplicationModal);
    // show() returns at once, so nothing can be read from the dialog here; category changes come
    // back through the hub.
    dialog->show();
}

void Frmff::Label2_Click()
{
    openSitePage(QStringLiteral("/shuoming/zhishi.asp"));
}

bool Frmff::eventFilter(QObject* watched, QEvent* event)
{
    // The release of any mouse button counts. Returning true keeps the event from the label
    // itself.
    if (watched == Label2 && event->type() == QEvent::MouseButtonRelease) {
        Label2_Click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
