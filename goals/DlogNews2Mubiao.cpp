#include "goals/DlogNews2Mubiao.h"

#include "goals/GoalUi.h"
#include "knowledge/NoteStore.h"
#include "platform/Guarded.h"
#include "platform/Seams.h"
#include "ui/Controls.h"
#include "ui/Helpers.h"
#include "ui/PagedList.h"
#include "ui/RefreshHub.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using Ui::placed;

namespace {

constexpr int ShownWithinCategory = 150;

QString allCategories()
{
    return QStringLiteral("全部类别");
}

} // namespace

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
}

DlogNews2Mubiao* DlogNews2Mubiao::open(qint64 goalId)
{
    auto* dialog = new DlogNews2Mubiao;
    dialog->GoalId = goalId;
    dialog->load();
    dialog->show();
    return dialog;
}

void DlogNews2Mubiao::load()
{
    Combo1->clear();
    Combo1->addItem(allCategories());
    guarded([this] { Combo1->addItems(NoteStore::categories()); }, this);
    Combo1->setCurrentIndex(0);
    FillList();
}

void DlogNews2Mubiao::FillList()
{
    const QString category = Combo1->currentText();
    const QString titlePart = vbTrim(Text1->text());
    const auto addRow = [this](const NoteRow& r) { GoalUi::addTickRow(ListView1, r.id, {r.title, r.ltype}); };
    if (category == allCategories()) {
        const qint64 goal = GoalId;
        m_pages->fill(
            [goal, titlePart](const PageKey& after, int limit) {
                return NoteStore::unlinkedNotes(goal, std::nullopt, titlePart, limit, after);
            },
            addRow);
        return;
    }
    // Within a category the newest 150, and a word when there are more.
    QList<NoteRow> rows;
    if (!guarded(
            [&] { rows = NoteStore::unlinkedNotes(GoalId, category, titlePart, ShownWithinCategory + 1); },
            this))
        return;
    if (rows.size() > ShownWithinCategory) {
        msgInfo(QStringLiteral(
                    "您的知识记录太多，这里只显示最近的150条，如果没有您需要的，请进行搜索后再进行关联！"),
                this);
        rows.removeLast();
    }
    m_pages->fill([rows](const PageKey& after, int limit) { return pageOf(rows, after, limit); }, addRow);
}

void DlogNews2Mubiao::Command2_Click()
{
    const QList<qint64> ticked = GoalUi::tickedIds(ListView1);
    bool linked = false;
    if (!guarded([&] { linked = NoteStore::linkNotes(GoalId, ticked); }, this))
        return;
    if (!linked) {
        msgInfo(GoalUi::goalGoneText(), this);
        return;
    }
    // The goal's editor lists them, when it is still open; the links stand either way.
    emit hub().goalsChanged({GoalChange::LinkedNotes, GoalId});
    msgInfo(QStringLiteral("添加成功！"), this);
    close();
}
