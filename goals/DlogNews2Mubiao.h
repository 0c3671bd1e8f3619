#pragma once
// Linking existing knowledge notes to a goal: the notes not yet linked to it, newest first,
// narrowed by category and a piece of the title (a page at a time as the list scrolls; the newest
// 150 within a category); the ticked ones are linked in one step and announced, so the goal's
// editor refreshes its list (when it is still open).

#include <QDialog>
#include <QString>
#include <memory>

class PagedList;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class DlogNews2Mubiao : public QDialog
{
    Q_OBJECT
public:
    explicit DlogNews2Mubiao(QWidget* parent = nullptr);
    ~DlogNews2Mubiao() override;

    // A new dialog for `goalId`, filled and shown.
    static DlogNews2Mubiao* open(qint64 goalId);

    qint64 GoalId = 0;

    QComboBox* Combo1;      // "全部类别" and every category
    QLineEdit* Text1;       // a piece of the title
    QPushButton* Command1;  // "搜索"
    QTreeWidget* ListView1; // ticked rows: id, title, category
    QPushButton* Command2;  // "将选种项添加到关联"

    void load();
    void FillList();       // at load and on "搜索"
    void Command2_Click(); // links the ticked notes, "添加成功！", closes

    // A change made elsewhere: the category box and the search shown read again, ticks kept.
    void followNotes();

private:
    // Reads the list of the search shown; `asked` when the user asked for it (its word on more).
    void readList(bool asked);

    std::unique_ptr<PagedList> m_pages;
    QString m_category; // of the search shown
    QString m_titlePart;
};
