/*
 * Lists the self-test items beside six boxes that show one of them, and adds, changes or deletes
 * items through SelfTestStore. m_held carries the id of the item the boxes belong to, 0 for none,
 * and m_shown what they were given, so that a save can tell typed changes from loaded values.
 * Picking a row reads the item from the store again, because the row carries only its id, title
 * and type. Adding and changing end in a refill of the list, while deleting takes out just the one
 * row.
 */
#include "journal/FrmAddCeshi.h"

#include "journal/SelfTestStore.h"
#include "platform/Guarded.h"
#include "platform/Seams.h"
#include "ui/Controls.h"
#include "ui/Helpers.h"
#include "ui/ReportRows.h"
#include "ui/SaveTail.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

using Ui::placed;

FrmAddCeshi::FrmAddCeshi(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmAddCeshi"));
    setWindowTitle(QStringLiteral("时间管理自测项目管理"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(twips(10320), twips(6600));

    Label1 = placed(new QLabel(QStringLiteral("标题："), this), "Label1", 240, 280, 840, 300);
    Text1 = placed(new QLineEdit(this), "Text1", 1080, 240, 4080, 360);
    Label2 = placed(new QLabel(QStringLiteral("类型："), this), "Label2", 240, 760, 840, 300);
    Combo1 = placed(new QComboBox(this), "Combo1", 1080, 720, 4080, 360);
    // An editable combo box takes any text from setCurrentText, so an item whose type is not in
    // the drop-down still shows it; a fixed one would ignore such a text.
    Combo1->setEditable(true);
    Combo1->addItem(SelfTestStore::testType());
    Combo1->setCurrentText(SelfTestStore::testType());
    Label3 = placed(new QLabel(QStringLiteral("内容："), this), "Label3", 240, 1240, 840, 300);
    RichTextBox1 = placed(new QPlainTextEdit(this), "RichTextBox1", 1080, 1200, 4080, 2760);
    Label4 = placed(new QLabel(QStringLiteral("零分："), this), "Label4", 240, 4120, 840, 300);
    Text2 = placed(new QLineEdit(this), "Text2", 1080, 4080, 4080, 360);
    Label5 = placed(new QLabel(QStringLiteral("一分："), this), "Label5", 240, 4600, 840, 300);
    Text3 = placed(new QLineEdit(this), "Text3", 1080, 4560, 4080, 360);
    Label6 = placed(new QLabel(QStringLiteral("三分："), this), "Label6", 240, 5080, 840, 300);
    Text4 = placed(new QLineEdit(this), "Text4", 1080, 5040, 4080, 360);
    ListView1 =
        Ui::reportList(this, "ListView1", 5400, 240, 4680, 5160, {QString(), QString()}, {3440, 1440});
    ListView1->setHeaderHidden(true);
    Ui::showCutCellsWhole(ListView1); // long self-test items read whole in a tooltip
    Command1 = placed(new QPushButton(QStringLiteral("添加"), this), "Command1", 1080, 5760, 1200, 420);
    Command2 = placed(new QPushButton(QStringLiteral("修改"), this), "Command2", 2520, 5760, 1200, 420);
    Command3 = placed(new QPushButton(QStringLiteral("删除"), this), "Command3", 3960, 5760, 1200, 420);

    connect(Command1, &QPushButton::clicked, this, &FrmAddCeshi::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &FrmAddCeshi::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &FrmAddCeshi::Command3_Click);
    // Each box is tied to the one field it edits and to the code that fills it. A new field needs
    // an entry here as well as a line in typed() and in emptyBoxes().
    m_shown.add({Text1}, &SelfTestItem::title, [this](const SelfTestItem& i) { Text1->setText(i.title); });
    m_shown.add({Combo1}, &SelfTestItem::ltype,
                [this](const SelfTestItem& i) { Combo1->setCurrentText(i.ltype); });
    m_shown.add({RichTextBox1}, &SelfTestItem::content,
                [this](const SelfTestItem& i) { RichTextBox1->setPlainText(i.content); });
    m_shown.add({Text2}, &SelfTestItem::lingfen,
                [this](const SelfTestItem& i) { Text2->setText(i.lingfen); });
    m_shown.add({Text3}, &SelfTestItem::yifen, [this](const SelfTestItem& i) { Text3->setText(i.yifen); });
    m_shown.add({Text4}, &SelfTestItem::sanfen, [this](const SelfTestItem& i) { Text4->setText(i.sanfen); });
    m_held = new ReportRows::Held(ListView1, [this](QTreeWidgetItem*) { ListView1_Click(); });

    // Comes last because the fill goes through m_held, which has to exist by then.
    Fillceshi();
}

void FrmAddCeshi::Fillceshi()
{
    QList<SelfTestItem> items;
    // The items are read before the list is cleared, so a failed read leaves the old rows
    // standing.
    if (!guarded([&] { items = SelfTestStore::items(); }, this))
        return;
    // Clearing the list drops its selection, so the rows are rebuilt inside m_held's refill and
    // not directly.
    m_held->refill([&] {
        ListView1->clear();
        for (const SelfTestItem& item : items)
            ReportRows::add(ListView1, item.id, {item.title, item.ltype});
    });
}

// Collects the six boxes as they stand, without trimming or checking them. The id is not filled
// in: adding gets one from the store, and changing passes the held id separately.
SelfTestItem FrmAddCeshi::typed() const
{
    SelfTestItem item;
    item.title = Text1->text();
    item.ltype = Combo1->currentText();
    item.content = RichTextBox1->toPlainText();
    item.lingfen = Text2->text();
    item.yifen = Text3->text();
    item.sanfen = Text4->text();
    return item;
}

void FrmAddCeshi::Command1_Click()
{
    const SelfTestItem item = typed();
    qint64 id = 0;
    std::optional<SelfTestItem> stored;
    if (!guarded(
            [&] {
                id = SelfTestStore::addItem(item);
                stored = SelfTestStore::item(id);
            },
            this))
        return;
    if (stored)
        m_shown.show(*stored, Ui::Follow::All); // the boxes hold the new item now, as stored
    // The new id is held before the refill, while the list still has no row for it; Fillceshi then
    // adds that row.
    m_held->hold(id);
    Fillceshi();
}

void FrmAddCeshi::Command2_Click()
{
    // The target is the item the boxes were loaded with, not whatever row is highlighted, so the
    // text cannot be written to another item. With 0 there is nothing to change.
    const qint64 id = m_held->id();
    if (id == 0)
        return;
    // Only the boxes changed here are written, so what another window saved since stays.
    const Ui::Edits<SelfTestItem> sent = m_shown.edits(typed());
    RecordEdits::Result result = RecordEdits::Result::Gone;
    std::optional<SelfTestItem> stored;
    if (!guarded(
            [&] {
                // The store gets both the values the boxes were loaded with and the edited record.
                // Reading the item back right after gives the refill its stored state, or nothing
                // if it no longer exists.
                result = SelfTestStore::updateItem(id, m_shown.shown(), sent.record);
                stored = SelfTestStore::item(id);
            },
            this))
        return;
    // The row shows the item as stored; one that went leaves the list, and the boxes with it.
    Ui::answerThenRefill(m_shown, *m_held, id, sent, result, stored, QStringLiteral("条目"), this,
                         [this] { Fillceshi(); });
}

void FrmAddCeshi::Command3_Click()
{
    // Deleting goes by the highlighted row, unlike changing, which goes by the held id.
    QTreeWidgetItem* row = ReportRows::selected(ListView1);
    if (!row)
        return;
    const qint64 id = ReportRows::id(row);
    // The store comes first: if the delete fails, the row stays in the list.
    if (!guarded([&] { SelfTestStore::deleteItem(id); }, this))
        return;
    ReportRows::remove(row, ReportRows::NothingHighlighted); // the boxes are emptied
}

void FrmAddCeshi::emptyBoxes()
{
    // As the window opens: nothing of the item let go stays behind to be added or saved again.
    for (QLineEdit* box : {Text1, Text2, Text3, Text4})
        box->clear();
    // The type goes back to the default set in the constructor instead of to an empty text.
    Combo1->setCurrentText(SelfTestStore::testType());
    RichTextBox1->clear();
}

void FrmAddCeshi::ListView1_Click()
{
    const qint64 id = ReportRows::selectedId(ListView1);
    std::optional<SelfTestItem> item;
    // With no row selected the read is skipped and item stays empty, so this case joins that of a
    // row whose item is gone from the store. Only a failed read returns here.
    if (id != 0 && !guarded([&] { item = SelfTestStore::item(id); }, this)) {
        m_held->hold(m_held->id()); // the boxes keep the item they hold
        return;
    }
    if (!item) { // an item let go leaves the boxes; typed text for a new one stays
        if (m_held->id() != 0)
            emptyBoxes();
        // The held id is cleared after the test above, which needs the old one to know whether the
        // boxes belong to an item.
        m_held->hold(0);
        return;
    }
    m_shown.show(*item, Ui::Follow::All);
}
