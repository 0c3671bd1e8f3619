#include "knowledge/Dlogfflb.h"

#include "knowledge/KnowledgeUi.h"
#include "knowledge/NoteStore.h"
#include "platform/Guarded.h"
#include "platform/Seams.h"
#include "ui/Controls.h"
#include "ui/EscapeRule.h"
#include "ui/Helpers.h"
#include "ui/RefreshHub.h"
#include "ui/ReportRows.h"
#include "ui/ShownBoxes.h"
#include "ui/WhenShown.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <algorithm>

using Ui::placed;

Dlogfflb::Dlogfflb(QWidget* parent) : QDialog(parent)
{
    Ui::setUpDialog(this, "Dlogfflb", QStringLiteral("管理知识类别"), 5760, 4200);
    ListView1 = placed(Ui::makeReportList(new QTreeWidget(this), {QStringLiteral("知识类别")}, {2600}),
                       "ListView1", 240, 240, 2880, 3600);
    Label1 = placed(new QLabel(QStringLiteral("类别名称："), this), "Label1", 3360, 240, 2160, 315);
    Text1 = placed(new QLineEdit(this), "Text1", 3360, 600, 2160, 360);
    Command1 = placed(new QPushButton(QStringLiteral("添加"), this), "Command1", 3360, 1260, 2160, 420);
    Command2 = placed(new QPushButton(QStringLiteral("修改"), this), "Command2", 3360, 1860, 2160, 420);
    Command3 = placed(new QPushButton(QStringLiteral("删除"), this), "Command3", 3360, 2460, 2160, 420);
    for (QPushButton* b : {Command1, Command2, Command3})
        b->setAutoDefault(false);
    connect(Command1, &QPushButton::clicked, this, &Dlogfflb::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Dlogfflb::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Dlogfflb::Command3_Click);
    m_entries = std::make_unique<Ui::EntryList<NoteCategory>>(ListView1, m_shown, Text1);
    FillList();
    // Categories changed elsewhere: the list follows, keeping the highlight (or none) and the box.
    connect(&hub(), &RefreshHub::notesChanged, this,
            [this] { Ui::whenShown(this, "categories", [this] { followList(); }); });
}

void Dlogfflb::FillList()
{
    followList();
    ReportRows::selectFirst(ListView1);
    // The knowledge window lists the categories as read here.
    emit hub().notesChanged({NoteChange::Categories});
}

void Dlogfflb::followList()
{
    QList<NoteCategory> rows;
    if (guarded([&] { rows = NoteStore::categoryRows(); }, this))
        m_entries->follow(rows, [](const NoteCategory& c) { return QStringList{c.name}; });
}

void Dlogfflb::changed()
{
    followList();
    emit hub().notesChanged({NoteChange::Categories});
}

qint64 Dlogfflb::chosenCategory()
{
    // Only the row the user sees highlighted: with none, 修改 and 删除 act on nothing.
    return ReportRows::chosenId(
        ListView1, KnowledgeUi::categoryGoneText(),
        [](qint64 id) {
            const QList<NoteCategory> rows = NoteStore::categoryRows();
            return std::any_of(rows.begin(), rows.end(), [id](const NoteCategory& c) { return c.id == id; });
        },
        this);
}

void Dlogfflb::refuse(const QString& text)
{
    msgInfo(text, this);
    Text1->setFocus();
}

void Dlogfflb::Command1_Click()
{
    const QString name = vbTrim(Text1->text());
    if (name.trimmed().isEmpty()) {
        refuse(QStringLiteral("请输入知识类别名称！"));
        return;
    }
    CategoryChange result = CategoryChange::Done;
    if (!guarded([&] { result = NoteStore::addCategory(name); }, this))
        return;
    if (result == CategoryChange::NameTaken)
        refuse(QStringLiteral("该知识类别已存在！"));
    else
        Ui::textSaved(this); // Text1 keeps the name just added: Esc may close the dialog again
    changed();
    if (result == CategoryChange::Done)
        m_entries->answered(); // a name typed to add renames nothing
}

void Dlogfflb::Command2_Click()
{
    const QString newName = Text1->text();
    // The highlighted category, or one deleted elsewhere under the typing; with neither, a row let go
    // while highlighted is said gone.
    const qint64 id = m_entries->target();
    if (id == 0) {
        chosenCategory();
        return;
    }
    if (newName.trimmed().isEmpty()) {
        refuse(QStringLiteral("请输入修改后的名称！"));
        return;
    }
    // The name the user saw while typing: a rename made elsewhere meanwhile is not written over.
    CategoryChange result = CategoryChange::Done;
    if (!guarded([&] { result = NoteStore::renameCategory(id, m_entries->renamedFrom(), newName); }, this))
        return;
    if (result != CategoryChange::Gone)
        m_entries->answered(); // the name listed now is the one the next rename replaces
    switch (result) {
    case CategoryChange::EmptyName:
        refuse(QStringLiteral("请输入修改后的名称！"));
        return;
    case CategoryChange::NameTaken:
        refuse(QStringLiteral("该知识类别已经存在！"));
        return;
    case CategoryChange::FixedCategory:
        msgInfo(QStringLiteral("日志是系统类别，不能更改！"), this);
        return;
    case CategoryChange::Gone:
        msgInfo(KnowledgeUi::categoryGoneText(), this);
        m_entries->letGoKeepingTyping(); // what was typed stays
        changed();
        return;
    case CategoryChange::ChangedSinceShown:
        // The list shows the name it bears now; the typed name stays for a second 修改.
        msgInfo(Ui::changedSinceShownText(QStringLiteral("知识类别")), this);
        changed();
        m_entries->answered();
        return;
    case CategoryChange::Done:
        break;
    }
    Ui::textSaved(this);
    changed();
    m_entries->answered(); // under its new name
}

void Dlogfflb::Command3_Click()
{
    // Taken before the question: the list may follow changes made elsewhere while it is open.
    const qint64 id = chosenCategory();
    if (id == 0)
        return;
    const QString name = ReportRows::selected(ListView1)->text(1);
    if (NoteStore::isDayLogCategory(name)) {
        msgInfo(QStringLiteral("日志是系统类别，不能删除！"), this);
        return;
    }
    CategoryChange result = CategoryChange::Done;
    if (msgYesNo(QStringLiteral("删除知识类别就会删除其下所有文章，您确定删除吗？"), this) &&
        guarded([&] { result = NoteStore::deleteCategory(id, name); }, this)) {
        if (result == CategoryChange::Gone)
            msgInfo(KnowledgeUi::categoryGoneText(), this);
        else if (result == CategoryChange::ChangedSinceShown)
            msgInfo(Ui::changedSinceShownText(QStringLiteral("知识类别")), this);
        else if (result == CategoryChange::FixedCategory)
            msgInfo(QStringLiteral("日志是系统类别，不能删除！"), this);
    }
    changed();
}
