#pragma once
// The knowledge window: the note categories, the notes of a category newest first, a keyword search
// within one category or all of them, and the buttons that add, edit and delete notes and manage
// the categories. It follows the notes and categories the dialogs announce (once shown again, when
// it is hidden): the list shows what its category or the search last run selects, in its order.

#include <QList>
#include <QPointer>
#include <QWidget>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
struct NoteChange;
namespace ReportRows {
class Held;
}
struct NoteCategory;
struct NoteRow;

class Frmff : public QWidget
{
    Q_OBJECT
public:
    explicit Frmff(QWidget* parent = nullptr);

    // The window when it is loaded and shown, else null: the dialogs touch its lists only then.
    static Frmff* shown();

    // The category selected in ListView1 (the first row when none is), nullopt when there is none;
    // the add-note dialogs preset theirs from it.
    std::optional<NoteCategory> selectedCategory() const;
    // Refills ListView1 and Combo1 from the categories; Combo1 reads "全部类别" again.
    void FillCategories();
    // An announced note change. The list is read again within its category or the search last run,
    // keeping the highlighted note (none when it left) and the scroll; the category list and box
    // keep theirs. A note added through this window's 新增 is shown: its category, it highlighted.
    void noteChanged(const NoteChange& change);

    // ---- Rules of the controls ------------------------------------------------------------------
    void FillNotes(const QString& category); // a click on a category
    void Command4_Click();                   // "开始搜索"
    void Command3_Click();                   // "删除"
    void Command2_Click();                   // "编辑" and a double-click on ListView2
    void Command1_Click();                   // "新增"
    void Command5_Click();                   // "管理知识类别"
    void Label2_Click();                     // the help page

    QGroupBox* Frame1;
    QTreeWidget* ListView1; // categories
    QPushButton* Command5;
    QTreeWidget* ListView2; // notes: hidden id, 文章标题, 记录日期
    QGroupBox* Frame2;
    QLabel* Label4;
    QLineEdit* Text1; // keyword
    QLabel* Label1;
    QComboBox* Combo1; // category of the search: a pick (by id) or a typed name; "全部类别" for all
    QCheckBox* Check1; // 包括内容搜索
    QPushButton* Command4;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QLabel* Label2;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Search
    {
        QString keyword;
        std::optional<QString> ltype; // typed; none for all categories or a pick
        qint64 categoryId = 0;        // picked: searched under its present name
        QString pickedName;           // its name when picked, searched should it be gone
        bool inContent = false;
    };
    QList<NoteRow> runSearch(const Search& search);
    void showRows(const QList<NoteRow>& rows);
    void followCategories();
    void refillNotes();
    bool addedHere();
    void showAdded(qint64 id);

    ReportRows::Held* m_categories;  // the category whose notes were listed last
    qint64 m_shownCategory = 0;      // the category ListView2 lists; 0 for search results or nothing
    std::optional<Search> m_search;  // the search ListView2 lists
    QList<QPointer<QWidget>> m_adds; // the add dialogs 新增 opened
};
