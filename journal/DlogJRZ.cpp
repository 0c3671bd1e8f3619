#include "journal/DlogJRZ.h"

#include "journal/JournalStore.h"
#include "platform/Guarded.h"
#include "platform/Seams.h"
#include "ui/Controls.h"
#include "ui/Helpers.h"
#include "ui/ReportRows.h"
#include "ui/Routes.h"
#include "ui/ShownBoxes.h"

#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>

using Ui::placed;

namespace {
// Columns of the heading list: 1 title, 2 the paragraph written for it.
enum { Title = 1, Paragraph = 2 };
} // namespace

DlogJRZ::DlogJRZ(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DlogJRZ"));
    setWindowTitle(QStringLiteral("每日日志向导"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(twips(7320), twips(5280));

    ListView1 = Ui::reportList(this, "ListView1", 120, 120, 2400, 5040, {QString(), QString()}, {2280, 0});
    ListView1->setHeaderHidden(true);
    Label1 = placed(new QLabel(QStringLiteral("标题："), this), "Label1", 2640, 160, 720, 300);
    Text1 = placed(new QLineEdit(this), "Text1", 3360, 120, 3840, 360);
    RichTextBox1 = placed(new QPlainTextEdit(this), "RichTextBox1", 2640, 600, 4560, 3960);
    Command2 = placed(new QPushButton(QStringLiteral("增加"), this), "Command2", 2640, 4740, 1020, 420);
    Command3 = placed(new QPushButton(QStringLiteral("编辑"), this), "Command3", 3780, 4740, 1020, 420);
    Command4 = placed(new QPushButton(QStringLiteral("删除"), this), "Command4", 4920, 4740, 1020, 420);
    Command1 = placed(new QPushButton(QStringLiteral("填写日志"), this), "Command1", 6060, 4740, 1140, 420);

    m_held = new ReportRows::Held(ListView1, [this](QTreeWidgetItem*) { ListView1_ItemClick(); });
    m_shown.add({Text1}, &Heading::title, [this](const Heading& h) { Text1->setText(h.title); });
    connect(RichTextBox1, &QPlainTextEdit::textChanged, this, &DlogJRZ::RichTextBox1_Change);
    connect(Command1, &QPushButton::clicked, this, &DlogJRZ::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &DlogJRZ::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &DlogJRZ::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &DlogJRZ::Command4_Click);

    FillHeadings();
}

void DlogJRZ::FillHeadings()
{
    QList<Heading> headings;
    if (!guarded([&] { headings = JournalStore::headings(); }, this))
        return;
    // Paragraphs written so far stay with their headings.
    QHash<qint64, QString> paragraphs;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i)
        paragraphs.insert(ReportRows::id(ListView1->topLevelItem(i)),
                          ListView1->topLevelItem(i)->text(Paragraph));
    // The heading held stays highlighted; with none held the first one is shown.
    m_held->refill([&] {
        ListView1->clear();
        for (const Heading& h : headings)
            ReportRows::add(ListView1, h.id, {h.title, paragraphs.value(h.id)});
        if (!ReportRows::rowOf(ListView1, m_held->id()))
            ReportRows::selectFirst(ListView1);
    });
    // A heading renamed elsewhere shows its title where the user has not typed.
    if (const QTreeWidgetItem* row = ReportRows::rowOf(ListView1, m_held->id()))
        m_shown.show({m_held->id(), row->text(Title)},
                     m_shown.shown().id == m_held->id() ? Ui::Follow::Untouched : Ui::Follow::All);
    showParagraph();
}

void DlogJRZ::showParagraph()
{
    const QTreeWidgetItem* row = ReportRows::selected(ListView1);
    const QSignalBlocker block(RichTextBox1);
    RichTextBox1->setPlainText(row ? row->text(Paragraph) : QString());
    // Text belongs to a heading: with none highlighted there is nowhere to type it.
    RichTextBox1->setReadOnly(!row);
}

void DlogJRZ::ListView1_ItemClick()
{
    // With no heading highlighted the title box shows none.
    const QTreeWidgetItem* row = ReportRows::selected(ListView1);
    if (row) {
        m_shown.show({ReportRows::id(row), row->text(Title)}, Ui::Follow::All);
    } else {
        Text1->clear();
        m_shown.reset();
    }
    showParagraph();
}

void DlogJRZ::RichTextBox1_Change()
{
    if (QTreeWidgetItem* row = ReportRows::selected(ListView1))
        row->setText(Paragraph, RichTextBox1->toPlainText());
}

void DlogJRZ::Command2_Click()
{
    const QString title = vbTrim(Text1->text());
    if (title.isEmpty()) {
        msgInfo(QStringLiteral("请输入标题！"), this);
        return;
    }
    qint64 id = 0;
    if (!guarded([&] { id = JournalStore::addHeading(title); }, this))
        return;
    // The added heading is highlighted: Text1 keeps its title, so 编辑 acts on what the box shows.
    m_held->hold(id);
    m_shown.reset({id, title});
    FillHeadings();
}

void DlogJRZ::Command3_Click()
{
    if (ListView1->topLevelItemCount() == 0) {
        msgInfo(QStringLiteral("没有可编辑的标题！"), this);
        return;
    }
    QTreeWidgetItem* row = ReportRows::rowOf(ListView1, m_held->id());
    if (!row)
        return;
    const qint64 id = ReportRows::id(row);
    const QString title = vbTrim(Text1->text());
    const Ui::Edits<Heading> sent = m_shown.edits({id, title});
    const Heading& typed = sent.record;
    // A title typed as it is stored writes nothing: there is no success to report then.
    const bool changes = typed.title != m_shown.shown().title;
    RecordEdits::Result result = RecordEdits::Result::Gone;
    std::optional<Heading> stored;
    const bool ran = guarded(
        [&] {
            // A heading deleted meanwhile is said to be gone, whatever the box holds.
            if (!title.isEmpty())
                result = JournalStore::saveHeading(id, m_shown.shown(), typed);
            stored = JournalStore::heading(id);
        },
        this);
    if (!ran)
        return;
    if (!stored) {
        // The paragraph written for it leaves with the heading: it goes to the clipboard.
        const QString paragraph = row->text(Paragraph);
        msgInfo(Ui::goneText(QStringLiteral("标题")), this);
        Ui::keepTypedTexts(paragraph.isEmpty() ? QStringList() : QStringList{paragraph}, this);
        FillHeadings();
        return;
    }
    if (title.isEmpty()) {
        msgInfo(QStringLiteral("标题不能为空！"), this);
        Text1->setFocus();
        return;
    }
    if (!m_shown.answer(sent, result, stored, QStringLiteral("标题"), this)) {
        row->setText(Title, stored->title); // the box shows the stored title, and so does its row
        return;
    }
    // Emptied for the next title; the heading stays highlighted, its paragraph with it.
    row->setText(Title, stored->title);
    Text1->clear();
    m_shown.reset(*stored);
    if (changes)
        msgInfo(QStringLiteral("修改成功！"), this);
}

void DlogJRZ::Command4_Click()
{
    if (ListView1->topLevelItemCount() == 0) {
        msgInfo(QStringLiteral("没有可删除的标题！"), this);
        return;
    }
    QTreeWidgetItem* row = ReportRows::selected(ListView1);
    if (!row)
        return;
    if (!msgYesNo(QStringLiteral("您真的要删除该标题吗？"), this))
        return;
    const qint64 id = ReportRows::id(row);
    bool deleted = false;
    if (!guarded([&] { deleted = JournalStore::deletePrompt(id); }, this))
        return;
    if (!deleted) // deleted elsewhere while the question was up
        msgInfo(Ui::goneText(QStringLiteral("标题")), this);
    ReportRows::remove(row, ReportRows::NextRowHighlighted); // the boxes show that heading
}

QString DlogJRZ::composed() const
{
    QString text;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = ListView1->topLevelItem(i);
        text += row->text(Title) + QLatin1Char('\n') + row->text(Paragraph) + QStringLiteral("\n\n");
    }
    return text;
}

void DlogJRZ::Command1_Click()
{
    if (!Routes::setHomeDayLog(composed())) {
        msgInfo(QStringLiteral("您关闭了今日安排的界面，内容无法保存到日志中！"), this);
        return;
    }
    msgInfo(QStringLiteral("内容已经成功保存到了今日安排中的今日日志栏中！"), this);
    close();
}
