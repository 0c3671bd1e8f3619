#include "shell/FrmAD.h"
#include "ui/Controls.h"
#include "ui/ReportRows.h"

#include "platform/Ini.h"
#include "platform/Seams.h"
#include "platform/WindowEffects.h"
#include "ui/Helpers.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QTreeWidget>

const char* const FrmAD::CloseQuestion = "您还有未了解的软件功能，确定不需要再了解了吗？";

namespace {

const char* const kTopics[FrmAD::TopicCount] = {
    "回答这些问题，看看你是否能成功？",
    "软件和《高效能人士的七个习惯》有什么关系？",
    "怎样才能快速学会和运用软件获取效果？",
    "GTD是什么？怎么用它来帮你管理任务？",
    "用性格分析重新认识你的客户、朋友和同事",
    "从人际关系大师Quennel身上学习",
    "让任务到时自动提醒你",
    "扔掉你贴在电脑上的便笺，使用桌面便笺",
    "将你的记账本变得更简单实用",
    "当你需要和你的团队分享工作进度表时",
    "用每日管理向导协助培养习惯",
    "用时间管理自测帮助你成功转变",
    "时间管理四象限",
    "好的软件是一本会互动的书",
    "成功自助餐：向Merrowind学习成功！",
};

// Which mark a topic row carries, kept beside its icon: 0 not read in this opening, 1 read.
constexpr int MarkRole = Qt::UserRole + 1;

QString settingsFile()
{
    return ProgramFolder::file(QStringLiteral("comm.ini"));
}

// The two marks: a small orange dot for a topic not read yet, a green tick for a read one.
QIcon markIcon(bool read)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    if (read) {
        QPen pen(QColor(34, 139, 34), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(pen);
        QPainterPath tick;
        tick.moveTo(3, 8.5);
        tick.lineTo(6.5, 12);
        tick.lineTo(13, 4);
        p.drawPath(tick);
    } else {
        p.setPen(QColor(200, 110, 0));
        p.setBrush(QColor(255, 160, 20));
        p.drawEllipse(QRectF(3.5, 3.5, 9, 9));
    }
    return QIcon(pixmap);
}

} // namespace

FrmAD::FrmAD(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmAD"));
    setWindowFlags(Qt::Window);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("快速了解软件功能"));
    setFixedSize(twips(8880), twips(6270));
    WindowEffects::stayOnTop(this);

    ImageList1 << markIcon(false) << markIcon(true);

    m_panel = Ui::placed(new QFrame(this), "panel", 45, 90, 8745, 5865);
    m_panel->setFrameShape(QFrame::StyledPanel);

    ListView1 = Ui::placed(new QTreeWidget(m_panel), "ListView1", 45, 45, 3165, 5685);
    ListView1->setColumnCount(2);
    ListView1->setHeaderHidden(true);
    ListView1->setRootIsDecorated(false);
    // The topic number is not seen: its column has no width.
    ListView1->header()->setMinimumSectionSize(0);
    ListView1->setColumnWidth(0, 0);
    ListView1->setColumnHidden(0, true);
    // Titles longer than the list is wide wrap onto a second line, so every title is read whole.
    ListView1->header()->setStretchLastSection(false);
    ListView1->setColumnWidth(1,
                              twips(3165) - 6 - ListView1->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    ListView1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListView1->setWordWrap(true);
    ListView1->setTextElideMode(Qt::ElideNone);
    ListView1->setUniformRowHeights(false);
    ListView1->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    const auto wrappedRowSize = [this](const QString& title) {
        // The text has the column less the icon and the item's margins; a row is as tall as its lines.
        const int iconRoom = ListView1->iconSize().width() + 12;
        const int width = ListView1->columnWidth(1);
        const QRect text = ListView1->fontMetrics().boundingRect(QRect(0, 0, width - iconRoom, 1000),
                                                                 Qt::TextWordWrap, title);
        return QSize(width, std::max(text.height(), ListView1->iconSize().height()) + 4);
    };

    Check1 = Ui::placed(new QCheckBox(QStringLiteral("下次登录不再弹出本窗口"), this), "Check1", 90, 6030,
                        3405, 240);

    for (int n = 1; n <= TopicCount; ++n) {
        auto* row = new QTreeWidgetItem(ListView1);
        row->setText(0, QString::number(n));
        row->setData(0, Qt::UserRole, n); // the topic is the row's record: keys show it as clicks do
        row->setText(1, QString::fromUtf8(kTopics[n - 1]));
        row->setToolTip(1, row->text(1));
        row->setIcon(1, ImageList1.at(0));
        row->setData(1, MarkRole, 0);
        row->setSizeHint(1, wrappedRowSize(row->text(1)));

        auto* picture = new QLabel(m_panel);
        picture->setObjectName(QStringLiteral("Image1_%1").arg(n - 1));
        picture->setGeometry(Ui::twipsRect(3390, 45, 5250, 5550));
        picture->setPixmap(QPixmap(QStringLiteral(":/data/images/tour/%1.png").arg(n)));
        picture->setAlignment(Qt::AlignCenter);
        picture->hide();
        Image1 << picture;
    }
    // Topic 1's picture is on screen from the start, but that does not count as reading it.
    showTopic(1);

    new ReportRows::Held(ListView1, [this](QTreeWidgetItem*) { showSelectedTopic(); });
    connect(Check1, &QCheckBox::clicked, this, [this] { storeStartChoice(); });

    // The box starts clear; anything but "0" ticks it, which runs its click handling as well.
    if (ReadIni(QStringLiteral("option"), QStringLiteral("presentation"), settingsFile()) !=
        QLatin1String("0")) {
        {
            const QSignalBlocker block(Check1);
            Check1->setChecked(true);
        }
        storeStartChoice();
    }
}

void FrmAD::showSelectedTopic()
{
    QTreeWidgetItem* row = ReportRows::selected(ListView1);
    if (!row)
        return;
    row->setIcon(1, ImageList1.at(1));
    row->setData(1, MarkRole, 1);
    bool ok = false;
    const int number = row->text(0).toInt(&ok);
    if (ok)
        showTopic(number);
}

void FrmAD::showTopic(int number)
{
    if (number < 1 || number > Image1.size())
        return;
    for (QLabel* picture : std::as_const(Image1))
        picture->hide();
    Image1.at(number - 1)->show();
}

int FrmAD::shownTopic() const
{
    for (int i = 0; i < Image1.size(); ++i) {
        if (!Image1.at(i)->isHidden())
            return i + 1;
    }
    return 0;
}

void FrmAD::storeStartChoice()
{
    if (Check1->isChecked()) {
        // The note promises what the file now says; a file that could not be written has said so.
        if (WriteIni(QStringLiteral("option"), QStringLiteral("presentation"), settingsFile(),
                     QStringLiteral("1")))
            msgInfo(
                QStringLiteral("本窗口不会再自动弹出，如果您还要浏览软件说明，请在“软件设置”页面中点击“软件说"
                               "明介绍”按钮再次打开。谢谢！"),
                this);
    } else {
        WriteIni(QStringLiteral("option"), QStringLiteral("presentation"), settingsFile(),
                 QStringLiteral("0"));
    }
}

bool FrmAD::queryUnload()
{
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        if (ListView1->topLevelItem(i)->data(1, MarkRole).toInt() == 0)
            return msgOkCancel(QString::fromUtf8(CloseQuestion), this);
    }
    return true;
}

void FrmAD::closeEvent(QCloseEvent* event)
{
    if (queryUnload())
        event->accept();
    else
        event->ignore();
}
