/*
 * Searches the magazine articles and lists the hits, from which a double click opens one in the
 * reader window. The constructor opens the database and, if that works, runs a first search with
 * the untouched controls. SearchNews reads the field and keyword from the controls and rebuilds
 * the list, keeping each article's id in its row. openSelected later needs nothing but that id.
 */
#include "shell/FrmZazhi.h"
#include "ui/Controls.h"
#include "ui/ReportRows.h"

#include "platform/Guarded.h"
#include "platform/Seams.h"
#include "shell/DlogReadnews.h"
#include "shell/ReaderStore.h"
#include "ui/Helpers.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTreeWidget>

const char* const FrmZazhi::NoKeyword = "请输入要搜索的关键字！";

namespace {

// The row mark of the article list: a small page with lines of text.
QIcon articleIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QColor(70, 90, 140));
    p.setBrush(QColor(245, 248, 255));
    // The one-pixel outline reaches from x 3 to 13 and y 1 to 14, so the lines drawn below at y 4,
    // 6, 8 and 10 stay inside the page.
    p.drawRect(3, 1, 10, 13);
    p.setPen(QColor(120, 140, 190));
    for (int y = 4; y <= 11; y += 2)
        p.drawLine(5, y, 11, y);
    return QIcon(pixmap);
}

} // namespace

FrmZazhi::FrmZazhi(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmZazhi"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(twips(10395), twips(6255));

    ImageList1 << articleIcon();

    Label1 = Ui::placed(new QLabel(QStringLiteral("杂志搜索："), this), "Label1", 135, 195, 1095, 315);
    Combo1 = Ui::placed(new QComboBox(this), "Combo1", 1260, 150, 1575, 375);
    Combo1->setEditable(false);
    Text1 = Ui::placed(new QLineEdit(this), "Text1", 2940, 150, 2895, 375);
    Command1 = Ui::placed(new QPushButton(QStringLiteral("搜索"), this), "Command1", 5940, 135, 1095, 405);
    Command2 = Ui::placed(new QPushButton(QStringLiteral("下载最新商业杂志"), this), "Command2", 8175, 135,
                          2100, 405);

    ListView1 = Ui::makeReportList(
        Ui::placed(new QTreeWidget(this), "ListView1", 135, 675, 10140, 5415),
        {QStringLiteral("文章标题"), QStringLiteral("作者"), QStringLiteral("相关杂志")}, {6440, 2000, 1440});

    connect(Command1, &QPushButton::clicked, this, &FrmZazhi::SearchNews);
    connect(Command2, &QPushButton::clicked, this, &FrmZazhi::downloadMessage);
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, [this] { openSelected(); });

    // Qt::Window is not set here, so under a parent this is a child widget and 0,0 is the parent's
    // top-left corner.
    move(0, 0);
    const bool opened = guarded([this] { m_db = std::make_unique<MagazineConnection>(); }, this);
    {
        // Adding to an empty box already selects its first entry; the blocker keeps that change
        // from being signalled.
        const QSignalBlocker block(Combo1);
        Combo1->addItems({QStringLiteral("搜索方向"), QStringLiteral("文章标题"), QStringLiteral("文章作者"),
                          QStringLiteral("杂志名称"), QStringLiteral("文章内容")});
        Combo1->setCurrentIndex(0);
    }
    if (opened) // a file that cannot be opened was reported once; "搜索" tries again
        SearchNews();
}

// Defined here because the unique_ptr in m_db needs the complete MagazineConnection type to delete
// it.
FrmZazhi::~FrmZazhi() = default;

void FrmZazhi::SearchNews()
{
    // Cleared before the keyword check, so a refused search leaves an empty list instead of the
    // former hits.
    ListView1->clear();
    // The entries of Combo1 are in the order of the fields.
    const auto field = ReaderStore::NewsField(qBound(0, Combo1->currentIndex(), 4));
    const QString keyword = Text1->text(); // as typed: blanks are a keyword too
    if (field != ReaderStore::NewsField::All && keyword.isEmpty()) {
        msgInfo(QString::fromUtf8(NoKeyword), this);
        return;
    }
    guarded(
        [&] {
            // Null when the constructor could not open the file. Once made, the connection is kept
            // for later searches.
            if (!m_db)
                m_db = std::make_unique<MagazineConnection>();
            const QList<ReaderStore::NewsRow> rows = ReaderStore::searchNews(*m_db, field, keyword);
            QList<QTreeWidgetItem*> items;
            items.reserve(rows.size());
            for (const ReaderStore::NewsRow& r : rows) {
                // Column 0 takes the id, which puts the title and its icon in column 1. The items
                // have no parent until addTopLevelItems hands them to the list together.
                auto* item =
                    new QTreeWidgetItem(QStringList{QString::number(r.id), r.title, r.author, r.magazine});
                item->setData(0, Qt::UserRole, r.id);
                item->setIcon(1, ImageList1.at(0));
                items << item;
            }
            ListView1->addTopLevelItems(items);
        },
        this);
}

void FrmZazhi::downloadMessage()
{
    msgInfo(QStringLiteral("这个功能已经移到网站上，请登录我们的网站后在线阅读最新的商业杂志。谢谢！"), this);
}

void FrmZazhi::openSelected()
{
    QTreeWidgetItem* row = ReportRows::selected(ListView1);
    if (!row)
        return;
    // A reader that is already open keeps its article, so opening another row then only brings
    // that window forward.
    DlogReadnews::showArticle(row->data(0, Qt::UserRole).toLongLong());
}
