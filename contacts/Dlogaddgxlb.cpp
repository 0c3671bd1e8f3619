#include "contacts/Dlogaddgxlb.h"

#include "contacts/ContactStore.h"
#include "contacts/ContactsUi.h"
#include "platform/Guarded.h"
#include "platform/Seams.h"
#include "platform/WindowEffects.h"
#include "ui/Controls.h"
#include "ui/DialogPlace.h"
#include "ui/Helpers.h"
#include "ui/RefreshHub.h"
#include "ui/ReportRows.h"
#include "ui/WhenShown.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using Ui::placed;

Dlogaddgxlb::Dlogaddgxlb(QWidget* parent) : QDialog(parent)
{
    Ui::setUpDialog(this, "Dlogaddgxlb", QStringLiteral("增加关系类别"), 4920, 4200);
    Label1 = placed(new QLabel(QStringLiteral("关系类别："), this), "Label1", 240, 255, 1020, 330);
    Text1 = placed(new QLineEdit(this), "Text1", 1260, 240, 3360, 330);
    Command1 = placed(new QPushButton(QStringLiteral("增加"), this), "Command1", 1260, 720, 1020, 390);
    Command2 = placed(new QPushButton(QStringLiteral("修改"), this), "Command2", 2430, 720, 1020, 390);
    Command3 = placed(new QPushButton(QStringLiteral("删除"), this), "Command3", 3600, 720, 1020, 390);
    ListView1 = placed(new QTreeWidget(this), "ListView1", 240, 1260, 4380, 2700);
    Ui::makeReportList(ListView1, {QStringLiteral("类别名称")}, {4000});
    for (QPushButton* b : {Command1, Command2, Command3})
        b->setAutoDefault(false);

    connect(Command1, &QPushButton::clicked, this, &Dlogaddgxlb::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Dlogaddgxlb::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Dlogaddgxlb::Command3_Click);
    // A keyboard move copies the name as a click does.
    m_entries = std::make_unique<Ui::EntryList<ContactStore::Named>>(
        ListView1, m_shown, [this](QTreeWidgetItem* row) { showName(row); });
    m_shown.add({Text1}, &ContactStore::Named::name,
                [this](const ContactStore::Named& c) { Text1->setText(c.name); });

    // Whichever contacts page is shown when the manager goes reads the categories again (the page
    // that opened it may have been reloaded since).
    connect(this, &QObject::destroyed, &hub(), &RefreshHub::contactsChanged);
    WindowEffects::stayOnTop(this);
    move(DialogPlace::dialogPosition());
    GxlbList();
    // Categories changed elsewhere: the list follows, keeping the category held (or none).
    connect(&hub(), &RefreshHub::contactsChanged, this,
            [this] { Ui::whenShown(this, "categories", [this] { GxlbList(); }); });
}

void Dlogaddgxlb::GxlbList()
{
    QList<ContactStore::Named> rows;
    if (!guarded([&] { rows = ContactStore::relationCategories(); }, this))
        return;
    // The category in the box stays highlighted; with none held no row is, as the box is empty. A
    // rename elsewhere shows in the box where the user typed nothing.
    m_entries->follow(rows, [](const ContactStore::Named& c) { return QStringList{c.name}; });
}

void Dlogaddgxlb::Command1_Click()
{
    if (Text1->text().isEmpty()) {
        msgInfo(QStringLiteral("请输入关系类别名称！"), this);
        Text1->setFocus();
        return;
    }
    const QString name = Text1->text();
    if (!guarded([&] { ContactStore::addCategory(name); }, this))
        return;
    m_entries->holdNone();
    Text1->clear();
    m_shown.reset();
    GxlbList();
}

void Dlogaddgxlb::showName(QTreeWidgetItem* row)
{
    if (!row) {
        Text1->clear();
        m_shown.reset();
        return;
    }
    m_shown.show({ReportRows::id(row), row->text(1)}, Ui::Follow::All);
}

void Dlogaddgxlb::Command2_Click()
{
    // The box is emptied after every add: renaming to nothing is no rename.
    if (Text1->text().isEmpty()) {
        msgInfo(QStringLiteral("请输入关系类别名称！"), this);
        Text1->setFocus();
        return;
    }
    const qint64 id = m_entries->target();
    if (id == 0)
        return;
    const QString shown = m_shown.shown().name;
    const Ui::Edits<ContactStore::Named> sent = m_shown.edits({id, Text1->text()});
    const QString name = sent.record.name;
    RecordEdits::Result result = RecordEdits::Result::Gone;
    std::optional<ContactStore::Named> stored;
    const bool ran = guarded(
        [&] {
            result = ContactStore::renameCategory(id, shown, name);
            stored = ContactStore::relationCategory(id);
        },
        this);
    if (!ran)
        return;
    if (result == RecordEdits::Result::Gone) {
        msgInfo(QStringLiteral("该关系类别已经不存在！"), this);
        m_entries->letGoKeepingTyping(); // what was typed stays
        return;
    }
    if (!m_shown.answer(sent, result, stored, QStringLiteral("关系类别"), this)) {
        GxlbList(); // its row shows the stored name
        return;
    }
    // The category stays highlighted and its box shows it as saved.
    if (QTreeWidgetItem* item = ReportRows::rowOf(ListView1, id))
        item->setText(1, stored->name);
}

void Dlogaddgxlb::Command3_Click()
{
    const QTreeWidgetItem* row = ReportRows::selected(ListView1);
    if (!row)
        return;
    RecordEdits::Result result = RecordEdits::Result::Gone;
    if (!guarded([&] { result = ContactStore::deleteCategory(ReportRows::id(row), row->text(1)); }, this))
        return;
    if (result != RecordEdits::Result::Done) {
        // Deleted or renamed elsewhere since it was listed: nothing deleted, the list shows it as it is.
        msgInfo(result == RecordEdits::Result::Gone ? QStringLiteral("该关系类别已经不存在！")
                                                    : Ui::changedSinceShownText(QStringLiteral("关系类别")),
                this);
        GxlbList();
        return;
    }
    // Nothing is highlighted and the box is emptied: a second 删除 deletes nothing.
    ReportRows::removeSelected(ListView1, ReportRows::NothingHighlighted);
}
