#include "today/FrmAddXiangdao.h"

#include "platform/Guarded.h"
#include "platform/Seams.h"
#include "today/GuideContentStore.h"
#include "ui/Controls.h"
#include "ui/Helpers.h"
#include "ui/ReportRows.h"
#include "ui/SaveTail.h"
#include "ui/ShownBoxes.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

using Ui::placed;

FrmAddXiangdao::FrmAddXiangdao(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmAddXiangdao"));
    setWindowTitle(QStringLiteral("首页内容管理"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(twips(5685), twips(6615));

    Label1 = placed(new QLabel(QStringLiteral("标题："), this), "Label1", 120, 160, 960, 300);
    Text1 = placed(new QLineEdit(this), "Text1", 1080, 120, 4485, 345);
    Label2 = placed(new QLabel(QStringLiteral("类型："), this), "Label2", 120, 580, 960, 300);
    Combo1 = placed(new QComboBox(this), "Combo1", 1080, 540, 1920, 345);
    Combo1->addItems(GuideContentStore::kinds());
    Combo1->setCurrentIndex(0);
    Label4 = placed(new QLabel(QStringLiteral("排序："), this), "Label4", 3120, 580, 720, 300);
    Text2 = placed(new QLineEdit(QStringLiteral("0"), this), "Text2", 3840, 540, 1725, 345);
    Label3 = placed(new QLabel(QStringLiteral("内容："), this), "Label3", 120, 1000, 960, 300);
    RichTextBox1 = placed(new QPlainTextEdit(this), "RichTextBox1", 1080, 960, 4485, 1500);
    Label5 = placed(new QLabel(QStringLiteral("图片URL："), this), "Label5", 120, 2620, 960, 300);
    Text3 = placed(new QLineEdit(this), "Text3", 1080, 2580, 4485, 345);
    Command1 = placed(new QPushButton(QStringLiteral("添加"), this), "Command1", 1080, 3060, 1320, 400);
    Command2 = placed(new QPushButton(QStringLiteral("修改"), this), "Command2", 2662, 3060, 1320, 400);
    Command3 = placed(new QPushButton(QStringLiteral("删除"), this), "Command3", 4245, 3060, 1320, 400);
    ListView1 = Ui::reportList(this, "ListView1", 120, 3600, 5445, 2895,
                               {QString(), QString(), QString(), QString()}, {2400, 1200, 600, 1200});
    ListView1->setHeaderHidden(true);

    m_shown.add({Text1}, &GuideEntry::title, [this](const GuideEntry& e) { Text1->setText(e.title); });
    m_shown.add({Combo1}, &GuideEntry::ltype,
                [this](const GuideEntry& e) { Combo1->setCurrentText(e.ltype); });
    m_shown.add({RichTextBox1}, &GuideEntry::content,
                [this](const GuideEntry& e) { RichTextBox1->setPlainText(e.content); });
    m_shown.add({Text2}, &GuideEntry::paixu,
                [this](const GuideEntry& e) { Text2->setText(QString::number(e.paixu)); });
    m_shown.add({Text3}, &GuideEntry::imageurl, [this](const GuideEntry& e) { Text3->setText(e.imageurl); });
    m_held = new ReportRows::Held(ListView1, [this](QTreeWidgetItem*) { ListView1_Click(); });
    connect(Command1, &QPushButton::clicked, this, &FrmAddXiangdao::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &FrmAddXiangdao::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &FrmAddXiangdao::Command3_Click);

    FillGuideList();
}

void FrmAddXiangdao::FillGuideList()
{
    QList<GuideEntry> entries;
    if (!guarded([&] { entries = GuideContentStore::entries(); }, this))
        return;
    // The entry in the boxes stays highlighted (where its new number put it); with none loaded no
    // row is: modify and delete act only on a row the user picked.
    m_held->refill([&] {
        ListView1->clear();
        for (const GuideEntry& e : entries)
            ReportRows::add(ListView1, e.id, {e.title, e.ltype, QString::number(e.paixu), e.imageurl});
    });
}

void FrmAddXiangdao::ListView1_Click()
{
    const qint64 id = ReportRows::selectedId(ListView1);
    std::optional<GuideEntry> e;
    if (id != 0 && !guarded([&] { e = GuideContentStore::entry(id); }, this)) {
        m_held->hold(m_held->id()); // the boxes keep the entry they hold
        return;
    }
    if (!e) { // an entry let go leaves the boxes; typed text for a new one stays
        if (m_held->id() != 0)
            emptyBoxes();
        m_held->hold(0);
        if (id != 0) {
            msgInfo(QStringLiteral("该条目已经不存在！"), this);
            FillGuideList();
        }
        return;
    }
    m_shown.show(*e, Ui::Follow::All);
}

std::optional<GuideEntry> FrmAddXiangdao::typed()
{
    bool whole = false;
    const qint64 paixu = vbTrim(Text2->text()).toLongLong(&whole);
    if (!whole) {
        msgInfo(QStringLiteral("排序只能填写整数！"), this);
        Text2->setFocus();
        return std::nullopt;
    }
    GuideEntry e;
    e.title = vbTrim(Text1->text());
    e.content = RichTextBox1->toPlainText();
    e.ltype = Combo1->currentText();
    e.paixu = paixu;
    return e;
}

void FrmAddXiangdao::Command1_Click()
{
    std::optional<GuideEntry> e = typed();
    if (!e)
        return;
    e->imageurl = vbTrim(Text3->text());
    if (!guarded([&] { GuideContentStore::addEntry(*e); }, this))
        return;
    // The boxes hold no stored entry now.
    clearBoxes();
    FillGuideList();
}

void FrmAddXiangdao::clearBoxes()
{
    m_held->hold(0);
    Text1->clear(); // kind, order number and picture keep theirs for the next entry
    RichTextBox1->clear();
}

void FrmAddXiangdao::emptyBoxes()
{
    // As the window opens: nothing of the entry let go stays behind to be added or saved again.
    m_held->hold(0);
    Text1->clear();
    Combo1->setCurrentIndex(0);
    RichTextBox1->clear();
    Text2->setText(QStringLiteral("0"));
    Text3->clear();
}

void FrmAddXiangdao::Command2_Click()
{
    const qint64 id = m_held->id();
    if (id == 0) {
        msgInfo(QStringLiteral("请选择要修改的条目！"), this);
        return;
    }
    std::optional<GuideEntry> e = typed();
    if (!e)
        return;
    e->imageurl = Text3->text();
    // Only the boxes changed here are written, so what another window saved since stays.
    const Ui::Edits<GuideEntry> sent = m_shown.edits(*e);
    RecordEdits::Result result = RecordEdits::Result::Gone;
    std::optional<GuideEntry> stored;
    if (!guarded(
            [&] {
                result = GuideContentStore::updateEntry(id, m_shown.shown(), sent.record);
                stored = GuideContentStore::entry(id);
            },
            this))
        return;
    // The row shows the entry as stored; one that went leaves the list, and the boxes with it.
    Ui::answerThenRefill(m_shown, *m_held, id, sent, result, stored, QStringLiteral("条目"), this,
                         [this] { FillGuideList(); });
}

void FrmAddXiangdao::Command3_Click()
{
    QTreeWidgetItem* row = ListView1->selectedItems().value(0);
    if (!row)
        return; // nothing selected
    const qint64 id = ReportRows::id(row);
    bool deleted = false;
    if (!guarded([&] { deleted = GuideContentStore::deleteEntry(id); }, this))
        return;
    if (!deleted) // deleted elsewhere meanwhile
        msgInfo(Ui::goneText(QStringLiteral("条目")), this);
    ReportRows::remove(row, ReportRows::NothingHighlighted);
}
