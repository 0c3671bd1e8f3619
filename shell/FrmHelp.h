#pragma once
// The picture tutorial: a tree of chapters and pages, one picture per page.

#include <QList>
#include <QPixmap>
#include <QWidget>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

class FrmHelp : public QWidget
{
    Q_OBJECT
public:
    explicit FrmHelp(QWidget* parent = nullptr);

    static constexpr int PageCount = 31;

    // A click on a node: a page node ("a" and its number) shows its picture; chapters change nothing.
    void nodeClick(QTreeWidgetItem* node);
    // Number of the page whose picture is shown.
    int shownPage() const { return m_shown; }
    // The node with that key ("a5", or a chapter title), or null.
    QTreeWidgetItem* node(const QString& key) const;

    QTreeWidget* TreeView1;
    QLabel* Image1;
    QList<QPixmap> ImageList1; // page n uses ImageList1[n - 1]

private:
    void showPicture(int page);
    int m_shown = 0;
};
