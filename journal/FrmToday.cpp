#include "journal/FrmToday.h"

#include "journal/DlgTiwen.h"
#include "journal/Dlgphoto.h"
#include "journal/DlogShowRZ.h"
#include "journal/JournalStore.h"
#include "platform/Guarded.h"
#include "platform/Seams.h"
#include "ui/Controls.h"
#include "ui/Helpers.h"
#include "ui/RefreshHub.h"
#include "ui/ReportRows.h"
#include "ui/ShownBoxes.h"
#include "ui/WhenShown.h"
#include "ui/Windows.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>

using ReportRows::rowOf;
using Ui::placed;

namespace {

// Columns of the guide list: 1 question, 2 guidance, 3 today's answer.
enum { Title = 1, Guidance = 2, Answer = 3 };
// Columns of the dream list: 1 title, 2 picture path.
enum { DreamTitle = 1, DreamPath = 2 };

bool blank(const QString& text)
{
    return vbTrim(text).isEmpty();
}

} // namespace

FrmToday::FrmToday(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmToday"));
    setWindowTitle(QStringLiteral("每日晨间日志"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(twips(9720), twips(7680));
    buildControls();

    connect(&hub(), &RefreshHub::journalChanged, this,
            [this] { Ui::whenShown(this, "journal", [this] { followGuides(); }); });

    // Load: both boxes start empty, no guide is current.
    AnswerChanged = false;
    CurrentGuideId.clear();
    FillDreams();
    FillLv1();
}

FrmToday* FrmToday::showDefault()
{
    FrmToday* w = Windows::get<FrmToday>();
    Windows::bringUp(w);
    return w;
}

void FrmToday::buildControls()
{
    Label1 = placed(new QLabel(QStringLiteral("晨间日志：建立今日成功的法则！"), this), "Label1", 240, 120,
                    9240, 360);
    QFont big = Label1->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.3);
    Label1->setFont(big);

    Frame1 = placed(new QGroupBox(QStringLiteral("晨间日志引导"), this), "Frame1", 120, 600, 4560, 4320);
    ListView1 = Ui::reportList(Frame1, "ListView1", 120, 300, 4320, 2280, {QString(), QString(), QString()},
                               {4200, 0, 0});
    ListView1->setHeaderHidden(true);
    RichTextBox1 = placed(new QPlainTextEdit(Frame1), "RichTextBox1", 120, 2640, 4320, 1080);
    RichTextBox1->setReadOnly(true);
    Command1 = placed(new QPushButton(QStringLiteral("添加问题"), Frame1), "Command1", 120, 3800, 1380, 400);
    Command2 = placed(new QPushButton(QStringLiteral("编辑问题"), Frame1), "Command2", 1590, 3800, 1380, 400);
    Command3 = placed(new QPushButton(QStringLiteral("删除引导"), Frame1), "Command3", 3060, 3800, 1380, 400);

    Frame2 = placed(
        new QGroupBox(QStringLiteral("晨间日志您的记录（晨间日志只做今日整理工作思路用，不做保存）"), this),
        "Frame2", 4800, 600, 4800, 4320);
    RichTextBox2 = placed(new QPlainTextEdit(Frame2), "RichTextBox2", 120, 300, 4560, 3420);
    Command4 = placed(new QPushButton(QStringLiteral("显示全部填写的信息"), Frame2), "Command4", 2640, 3800,
                      2040, 400);
    Ui::fitTitle(Frame2);

    Frame3 = placed(new QGroupBox(QStringLiteral("梦想板"), this), "Frame3", 120, 5040, 4560, 2520);
    ListView5 = Ui::reportList(Frame3, "ListView5", 120, 300, 4320, 1620, {QString(), QString()}, {4200, 0});
    ListView5->setHeaderHidden(true);
    Command5 = placed(new QPushButton(QStringLiteral("增加"), Frame3), "Command5", 2040, 2000, 1140, 400);
    Command6 = placed(new QPushButton(QStringLiteral("删除"), Frame3), "Command6", 3300, 2000, 1140, 400);

    Image1 = placed(new QLabel(this), "Image1", 4800, 5100, 4800, 2460);
    Image1->setScaledContents(true);
    Image1->setFrameShape(QFrame::StyledPanel);

    connect(Command1, &QPushButton::clicked, this, &FrmToday::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &FrmToday::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &FrmToday::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &FrmToday::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &FrmToday::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &FrmToday::Command6_Click);
    m_guide = new ReportRows::Held(ListView1, [this](QTreeWidgetItem*) { ListView1_ItemClick(); });
    connect(ListView5, &QTreeWidget::itemClicked, this, &FrmToday::ListView5_ItemClick);
    connect(RichTextBox2, &QPlainTextEdit::textChanged, this, &FrmToday::RichTextBox2_Change);
}

void FrmToday::FillLv1()
{
    QList<Guide> guides;
    if (!guarded([&] { guides = JournalStore::guides(Clock::today()); }, this))
        return;
    {
        const QSignalBlocker block(ListView1);
        addGuideRows(guides);
    }
    // The answered guide stays highlighted, so the list and the boxes tell the same story.
    if (m_firstGuide && ListView1->topLevelItemCount() > 0)
        showFirstGuide();
    else
        m_guide->restore();
}

void FrmToday::followGuides()
{
    // Guides changed elsewhere: the guide shown (or none) and the scroll stay, one gone is let go; an
    // answer left alone shows the stored one.
    QList<Guide> guides;
    if (!guarded([&] { guides = JournalStore::guides(Clock::today()); }, this))
        return;
    ReportRows::refillKeepingView(ListView1, [&] { addGuideRows(guides); });
    if (AnswerChanged || answerGuideId() == 0)
        return;
    for (const Guide& g : guides)
        if (g.id == answerGuideId())
            showAnswer(g.answer);
}

void FrmToday::addGuideRows(const QList<Guide>& guides)
{
    ListView1->clear();
    for (const Guide& g : guides)
        ReportRows::add(ListView1, g.id, {g.title, g.content, g.answer});
    // The row of an answer being typed shows it, not the stored one.
    if (AnswerChanged) {
        if (QTreeWidgetItem* answered = rowOf(ListView1, answerGuideId()))
            answered->setText(Answer, RichTextBox2->toPlainText());
    }
}

void FrmToday::showFirstGuide()
{
    // The highlighted guide shows its question and today's answer, as a click shows them: typing
    // then goes on from the stored answer instead of replacing it unseen. Only showing it writes
    // nothing, so the answer is not counted as changed.
    m_guide->hold(ReportRows::id(ListView1->topLevelItem(0)));
    ListView1_ItemClick();
    AnswerChanged = false;
}

void FrmToday::FillDreams()
{
    QList<Dream> dreams;
    if (!guarded([&] { dreams = JournalStore::dreams(); }, this))
        return;
    ListView5->clear();
    if (dreams.isEmpty())
        return; // the picture keeps what it showed
    const QString folder = DreamFiles::folder() + QLatin1Char('/');
    if (QFileInfo::exists(folder + dreams.first().file))
        showPicture(folder + dreams.first().file);
    for (const Dream& d : dreams)
        ReportRows::add(ListView5, d.id, {d.title, folder + d.file});
    ReportRows::selectFirst(ListView5);
}

qint64 FrmToday::answerGuideId() const
{
    return m_guide->id();
}

void FrmToday::SaveOpenAnswer()
{
    const qint64 guideId = answerGuideId();
    if (guideId == 0)
        return;
    CurrentGuideId = QString::number(guideId);
    const QString text = RichTextBox2->toPlainText();
    RecordEdits::Result saved = RecordEdits::Result::Done;
    if (!guarded([&] { saved = JournalStore::saveTypedAnswer(guideId, m_answerDay, m_shownAnswer, text); },
                 this))
        return;
    AnswerChanged = false;
    if (saved == RecordEdits::Result::Done) {
        m_shownAnswer = text;
        return;
    }
    // Nothing was written: what the user typed goes to the clipboard.
    msgInfo(saved == RecordEdits::Result::Gone ? Ui::goneText(QStringLiteral("晨间日志引导"))
                                               : Ui::changedSinceShownText(QStringLiteral("晨间日志回答")),
            this);
    Ui::keepTypedTexts({text}, this);
    QString stored;
    if (saved == RecordEdits::Result::ChangedSinceShown && m_answerDay == Clock::today() &&
        guarded([&] { stored = JournalStore::answer(guideId, m_answerDay); }, this))
        showAnswer(stored);
}

void FrmToday::saveWhenChanged()
{
    if (AnswerChanged && !blank(RichTextBox2->toPlainText()))
        SaveOpenAnswer();
}

void FrmToday::showAnswer(const QString& stored)
{
    m_shownAnswer = stored;
    m_answerDay = Clock::today();
    AnswerChanged = false;
    {
        const QSignalBlocker block(RichTextBox2);
        RichTextBox2->setPlainText(vbTrim(stored));
    }
    if (QTreeWidgetItem* row = rowOf(ListView1, answerGuideId()))
        row->setText(Answer, RichTextBox2->toPlainText()); // the row and the box tell one story
}

void FrmToday::ListView1_ItemClick()
{
    saveWhenChanged();
    AnswerChanged = false;
    m_firstGuide = false;
    QTreeWidgetItem* row = ReportRows::selected(ListView1);
    if (!row) { // the user took the highlight away: no guide is shown
        clearAnswerBoxes();
        return;
    }
    const qint64 id = ReportRows::id(row);
    m_guide->hold(id);
    CurrentGuideId = QString::number(id);
    RichTextBox1->setPlainText(QStringLiteral("·") + row->text(Title) + QLatin1Char('\n') +
                               QStringLiteral("    ") + row->text(Guidance));
    // The answer as stored now: the one a save checks it still is.
    QString stored = row->text(Answer);
    guarded([&] { stored = JournalStore::answer(id, Clock::today()); }, this);
    showAnswer(stored);
}

void FrmToday::RichTextBox2_Change()
{
    if (ListView1->topLevelItemCount() == 0)
        return;
    const QString text = RichTextBox2->toPlainText();
    if (QTreeWidgetItem* row = rowOf(ListView1, answerGuideId()))
        row->setText(Answer, text);
    if (!blank(text))
        AnswerChanged = true;
}

void FrmToday::Command1_Click()
{
    Windows::bringUp(Windows::get<DlogAddTiwen>());
}

void FrmToday::Command2_Click()
{
    if (ListView1->topLevelItemCount() == 0) {
        msgInfo(QStringLiteral("没有可供编辑的引导问题！"), this);
        return;
    }
    QTreeWidgetItem* row = ReportRows::selected(ListView1);
    if (!row)
        return;
    bool created = false;
    DlogModTiwen* dialog = Windows::get<DlogModTiwen>(&created);
    if (created)
        dialog->loadGuide(ReportRows::id(row)); // an open dialog keeps the guide it loaded
    Windows::bringUp(dialog);
}

void FrmToday::Command3_Click()
{
    if (ListView1->topLevelItemCount() == 0) {
        msgInfo(QStringLiteral("没有可删除的晨间日志引导！"), this);
        return;
    }
    QTreeWidgetItem* row = ReportRows::selected(ListView1);
    if (!row)
        return;
    if (!msgYesNo(QStringLiteral("您真的要删除") + row->text(Title) + QStringLiteral("吗？"), this))
        return;
    const qint64 id = ReportRows::id(row);
    bool deleted = false;
    if (!guarded([&] { deleted = JournalStore::deletePrompt(id); }, this))
        return;
    if (!deleted) // deleted elsewhere while the question was up
        msgInfo(Ui::goneText(QStringLiteral("晨间日志引导")), this);
    if (id == answerGuideId())
        AnswerChanged = false; // its answer goes with it
    // No guide is shown after it, and nothing is written to it: it is out of the list before the
    // answer boxes are let go, so its answer goes with it.
    m_firstGuide = false;
    ReportRows::remove(row, ReportRows::NothingHighlighted);
}

void FrmToday::clearAnswerBoxes()
{
    m_guide->hold(0);
    const QSignalBlocker block(RichTextBox2);
    RichTextBox2->clear();
    RichTextBox1->clear();
    CurrentGuideId.clear();
    AnswerChanged = false;
    m_shownAnswer.clear();
}

void FrmToday::Command4_Click()
{
    saveWhenChanged();
    QString all;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = ListView1->topLevelItem(i);
        if (row->text(Answer).isEmpty())
            continue;
        all +=
            row->text(Title) + QLatin1Char('\n') + row->text(Answer) + QLatin1Char('\n') + QLatin1Char('\n');
    }
    DlogShowRZ* viewer = Windows::get<DlogShowRZ>();
    Windows::bringUp(viewer);
    viewer->RichTextBox1->setPlainText(all);
    AnswerChanged = false;
}

void FrmToday::Command5_Click()
{
    Dlgphoto dialog(this);
    dialog.exec();
    FillDreams();
}

void FrmToday::Command6_Click()
{
    if (ListView5->topLevelItemCount() == 0) {
        msgInfo(QStringLiteral("没有可删除的梦想！"), this);
        return;
    }
    const qint64 id = ReportRows::selectedId(ListView5);
    if (id == 0)
        return;
    if (!guarded([&] { JournalStore::deleteDream(id); }, this))
        return;
    FillDreams();
    ReportRows::highlight(ListView5,
                          0); // read again, with nothing highlighted: a second 删除 deletes nothing
}

void FrmToday::ListView5_ItemClick()
{
    QTreeWidgetItem* row = ReportRows::selected(ListView5);
    if (!row)
        return;
    if (QFileInfo::exists(row->text(DreamPath)))
        showPicture(row->text(DreamPath));
    else
        msgInfo(QStringLiteral("没有对应的图片！"), this);
}

void FrmToday::showPicture(const QString& path)
{
    Image1->setPixmap(QPixmap(path));
}

void FrmToday::closeEvent(QCloseEvent* event)
{
    saveWhenChanged();
    event->accept();
}
