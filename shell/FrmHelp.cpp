/*
 * Builds a two-level tree from a fixed table and shows the picture of the clicked page. The
 * constructor numbers the pages straight through the chapters and stores a key in each node. A
 * click turns the key back into a number, which picks a pixmap loaded beforehand, so the order of
 * the table decides which picture a page gets.
 */
#include "shell/FrmHelp.h"
#include "ui/Controls.h"

#include "ui/Helpers.h"

#include <QLabel>
#include <QTreeWidget>

namespace {

struct Chapter
{
    const char* title;
    QList<const char*> pages; // page titles, numbered on from the previous chapter
};

const QList<Chapter>& chapters()
{
    // The pages add up to 3 + 9 + 3 + 3 + 1 + 7 + 3 + 2 + 0 = 31 and must match PageCount:
    // clicking a page beyond it would change nothing. A page inserted here shifts the number, and
    // so the picture, of those after it.
    static const QList<Chapter> all = {
        {"让每个成员都精通时间管理",
         {"软件中的任务篮分配", "每天，用软件做什么？", "每个周末，用软件来规划管理事务"}},
        {"今日安排",
         {"在今日安排中增加任务", "今日安排中的任务管理", "今日安排中任务互转", "每天的任务安排",
          "设置时间提醒", "任务完成处理", "激励体系-每日格言", "激励体系-挑战任务", "激励体系-使命宣言"}},
        {"角色目标", {"三层事务规划", "角色目标的建立和管理", "整合完成目标的资源"}},
        {"一周规划", {"一周规划操作", "按事务查看规划", "按时间查看规划"}},
        {"任务管理", {"任务安排规划管理流程"}},
        {"财务管理",
         {"财务管理流程", "建立和管理帐户", "收入和支出类别", "建立和管理预算", "制作预算", "记录收入和支出",
          "统计分析"}},
        {"人际关系", {"人际关系管理基本介绍", "添加联系人信息", "利用Dravik66辅助功能添加补充信息"}},
        {"知识管理", {"知识管理基本操作", "逻辑树笔记的运用"}},
        {"软件设置", {}},
    };
    return all;
}

constexpr int KeyRole = Qt::UserRole;

} // namespace

FrmHelp::FrmHelp(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmHelp"));
    setWindowFlags(Qt::Window);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Quorvel时间管理软件使用教程"));
    setFixedSize(twips(12585), twips(6090));

    TreeView1 = Ui::placed(new QTreeWidget(this), "TreeView1", 60, 60, 3405, 5985);
    TreeView1->setHeaderHidden(true);
    TreeView1->setColumnCount(1);

    Image1 = Ui::placed(new QLabel(this), "Image1", 3540, 60, 8985, 5985);
    Image1->setScaledContents(true);

    // A picture that fails to load still adds a null pixmap, so page n stays at index n - 1.
    for (int n = 1; n <= PageCount; ++n)
        ImageList1 << QPixmap(QStringLiteral(":/data/images/help/%1.png").arg(n));

    // Runs on across chapters: the second chapter starts at "a4", the third at "a13".
    int page = 0;
    for (const Chapter& chapter : chapters()) {
        const QString title = QString::fromUtf8(chapter.title);
        auto* top = new QTreeWidgetItem(TreeView1, QStringList(title));
        top->setData(0, KeyRole, title);
        for (const char* pageTitle : chapter.pages) {
            ++page;
            auto* child = new QTreeWidgetItem(top, QStringList(QString::fromUtf8(pageTitle)));
            child->setData(0, KeyRole, QStringLiteral("a%1").arg(page));
        }
    }

    connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* node) { nodeClick(node); });
    showPicture(1);
}

void FrmHelp::nodeClick(QTreeWidgetItem* node)
{
    if (!node)
        return;
    QString key = node->data(0, KeyRole).toString();
    key.remove(QLatin1Char('a'));
    bool ok = false;
    const int page = key.toInt(&ok);
    if (ok)
        showPicture(page); // a chapter's title is no number: the picture stays
}

QTreeWidgetItem* FrmHelp::node(const QString& key) const
{
    // Visits a chapter before its pages and compares whole keys: "a5" finds a page, "5" does not.
    for (QTreeWidgetItemIterator it(TreeView1); *it; ++it) {
        if ((*it)->data(0, KeyRole).toString() == key)
            return *it;
    }
    return nullptr;
}

void FrmHelp::showPicture(int page)
{
    if (page < 1 || page > ImageList1.size())
        return;
    m_shown = page;
    Image1->setPixmap(ImageList1.at(page - 1));
}
