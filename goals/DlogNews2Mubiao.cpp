/*
 * Lists the notes not yet linked to one goal and links those the user ticks. FillList copies the
 * category and title boxes into m_category and m_titlePart, and readList works from these copies
 * alone, so a refresh repeats the last search even when the boxes have been edited since. Changes
 * announced by the hub go through followNotes, which reads the same search again and puts the
 * ticks back by note id. Command2_Click writes the links, announces them and closes.
 */
#include "goals/DlogNews2Mubiao.h"

#include "goals/GoalUi.h"
#include "goals/PlanStore.h"
#include "knowledge/NoteStore.h"
#include "platform/Guarded.h"
#include "platform/Seams.h"
#include "ui/Controls.h"
#include "ui/Helpers.h"
#include "ui/PagedList.h"
#include "ui/RefreshHub.h"
#include "ui/ReportRows.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using Ui::placed;

namespace {

constexpr int ShownWithinCategory = 150;

// Both the first entry of the category box and the value readList compares with to leave the
// category out of the query.
QString allCategories()
{
    return QStringLiteral("全部类别");
}

} // namespace

// Defined here because the header only declares PagedList, and unique_ptr needs the whole type to
// delete it.
DlogNews2Mubiao::~DlogNews2Mubiao() = default;

DlogNews2Mubiao::DlogNews2Mubiao(QWidget* parent) : QDialog(parent)
{
    Ui::setUpDialog(this, "DlogNews2Mubiao", QStringLiteral("目标和知识关联"), 7200, 6000);
    Combo1 = placed(new QComboBox(this), "Combo1", 240, 240, 2160, 360);
    Text1 = placed(new QLineEdit(this), "Text1", 2520, 240, 3000, 360);
    Command1 = GoalUi::button(QStringLiteral("搜索"), this, "Command1", 5640, 210, 1320, 420);
    ListView1 = GoalUi::tickList(this, "ListView1", {QString(), QString()}, {4200, 1800});
    ListView1->setGeometry(Ui::twipsRect(240, 780, 6720, 4380));
    ListView1->setHeaderHidden(true);
    Command2 = GoalUi::button(QStringLiteral("将选种项添加到关联"), this, "Command2", 4560, 5340, 2400, 420);
    m_pages = std::make_unique<PagedList>(ListView1);
    connect(Command1, &QPushButton::clicked, this, &DlogNews2Mubiao::FillList);
    connect(Command2, &QPushButton::clicked, this, &DlogNews2Mubiao::Command2_Click);
    // Notes written, deleted or linked elsewhere: the list follows, keeping the user's ticks.
    connect(&hub(), &RefreshHub::notesChanged, this, [this] { followNotes(); });
    connect(&hub(), &RefreshHub::goalsChanged, this, [this] { followNotes(); });
}

DlogNews2Mubiao* DlogNews2Mubiao::open(qint64 goalId)
{
    auto* dialog = new DlogNews2Mubiao;
    // Must be set before load(), whose query leaves out the notes linked to this goal.
    dialog->GoalId = goalId;
    dialog->load();
    dialog->show();
    return dialog;
}

void DlogNews2Mubiao::load()
{
    Combo1->clear();
    Combo1->addItem(allCategories());
    // If the categories cannot be read, the box keeps its first entry and the list is still
    // filled.
    guarded([this] { Combo1->addItems(NoteStore::categories()); }, this);
    Combo1->setCurrentIndex(0);
    FillList();
}

void DlogNews2Mubiao::FillList()
{
    m_category = Ui::choiceText(Combo1);
    m_titlePart = vbTrim(Text1->text());
    readList(true);
}

void DlogNews2Mubiao::followNotes()
{
    QStringList categories;
    // If this read fails the box stays as it was, and the list is still read again.
    if (guarded([&] { categories = NoteStore::categories(); }, this))
        Ui::refillChoices(Combo1, QStringList{allCategories()} + categories);
    // The search shown is read again: a note deleted leaves, ticked or not.
    const QList<qint64> ticked = GoalUi::tickedIds(ListView1);
    ReportRows::refillKeepingView(ListView1, [&] {
        readList(false);
        for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
            QTreeWidgetItem* row = ListView1->topLevelItem(i);
            if (ticked.contains(ReportRows::id(row)))
                row->setCheckState(0, Qt::Checked);
        }
    });
}

void DlogNews2Mubiao::readList(bool asked)
{
    const QString titlePart = m_titlePart;
    const auto addRow = [this](const NoteRow& r) { GoalUi::addTickRow(ListView1, r.id, {r.title, r.ltype}); };
    if (m_category == allCategories()) {
        // Goal and title part are captured by value because the function runs again for later
        // pages, when the user may have started another search.
        const qint64 goal = GoalId;
        // The last argument is 0 for a new search; a refresh passes the number of rows listed, 80
        // when 80 are there.
        m_pages->fill(
            [goal, titlePart](const PageKey& after, int limit) {
                return NoteStore::unlinkedNotes(goal, std::nullopt, titlePart, limit, after);
            },
            addRow, asked ? 0 : ListView1->topLevelItemCount());
        return;
    }
    // Within a category the newest 150, and a word when there are more.
    QList<NoteRow> rows;
    // One row more than is shown is asked for: 151 rows back mean there are more than 150, without
    // a separate count. When the read fails the list stays as it is.
    if (!guarded(
            [&] { rows = NoteStore::unlinkedNotes(GoalId, m_category, titlePart, ShownWithinCategory + 1); },
            this))
        return;
    if (rows.size() > ShownWithinCategory) {
        if (asked)
            msgInfo(
                QStringLiteral(
                    "您的知识记录太多，这里只显示最近的150条，如果没有您需要的，请进行搜索后再进行关联！"),
                this);
        // The 151st row only served as the sign. A refresh drops it too, but without the message.
        rows.removeLast();
    }
    // The rows are all in memory already; the function keeps its own copy and cuts the pages from
    // it.
    m_pages->fill([rows](const PageKey& after, int limit) { return pageOf(rows, after, limit); }, addRow);
}

void DlogNews2Mubiao::Command2_Click()
{
    const QList<qint64> ticked = GoalUi::tickedIds(ListView1);
    PlanWrite result = PlanWrite::Gone;
    if (!guarded([&] { result = PlanStore::linkNotes(GoalId, ticked); }, this))
        return;
    if (result == PlanWrite::ParentGone) {
        msgInfo(GoalUi::goalGoneText(), this);
        return;
    }
    if (result == PlanWrite::Gone) { // a ticked note was deleted meanwhile: nothing is linked
        msgInfo(QStringLiteral("这条知识已经不存在，可能已被删除！"), this);
        // The deleted note leaves the list and the other ticks stay, so the button can be pressed
        // again at once.
        followNotes();
        return;
    }
    // The goal's editor lists them, when it is still open; the links stand either way.
    emit hub().goalsChanged({GoalChange::LinkedNotes, GoalId});
    msgInfo(QStringLiteral("添加成功！"), this);
    close();
}
