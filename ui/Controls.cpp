#include "ui/Controls.h"

#include "ui/EscapeRule.h"
#include "ui/Helpers.h"
#include "ui/ReportRows.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QDialog>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QWidget>
#include <algorithm>

namespace Ui {

namespace {

// An item view gives each cell's text, icon and check box this margin on both sides.
int cellMargin(const QAbstractItemView* view)
{
    return view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
}

// Equal tabs in one row of a fixed height; captions wrap rather than elide.
class RowTabBar : public QTabBar
{
public:
    RowTabBar(int tabsPerRow, int height) : m_tabsPerRow(tabsPerRow), m_height(height)
    {
        setExpanding(false);
        setUsesScrollButtons(false);
        setElideMode(Qt::ElideNone);
    }

protected:
    QSize tabSizeHint(int) const override
    {
        const int row = parentWidget() ? parentWidget()->width() : width();
        return QSize(row / std::max(1, m_tabsPerRow), m_height);
    }
    QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        for (int i = 0; i < count(); ++i) {
            QStyleOptionTab option;
            initStyleOption(&option, i);
            const QString caption = option.text;
            option.text.clear();
            painter.drawControl(QStyle::CE_TabBarTab, option);
            painter.setPen(option.palette.color(QPalette::WindowText));
            painter.drawText(option.rect.adjusted(2, 2, -2, -2), Qt::AlignCenter | Qt::TextWordWrap, caption);
        }
    }

private:
    int m_tabsPerRow;
    int m_height;
};

class RowTabWidget : public QTabWidget
{
public:
    RowTabWidget(QWidget* parent, int tabsPerRow, int height) : QTabWidget(parent)
    {
        setTabBar(new RowTabBar(tabsPerRow, height));
    }
};

// The press and release of a left click on a label that acts as a button.
class LabelClick : public QObject
{
public:
    LabelClick(QLabel* label, std::function<void()> clicked) : QObject(label), m_clicked(std::move(clicked))
    {
        label->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
            type != QEvent::MouseButtonRelease)
            return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        // Kept here: passed on, the press would reach the window below and start dragging it.
        if (type == QEvent::MouseButtonRelease &&
            static_cast<QWidget*>(watched)->rect().contains(mouse->position().toPoint()))
            m_clicked();
        return true;
    }

private:
    std::function<void()> m_clicked;
};

} // namespace

QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(twips(left), twips(top), twips(width), twips(height));
}

void place(QWidget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(twipsRect(left, top, width, height));
}

QTreeWidget* makeReportList(QTreeWidget* list, const QStringList& headers, const QList<int>& widthsInTwips)
{
    list->setRootIsDecorated(false);
    list->setItemsExpandable(false);
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setColumnCount(headers.size() + 1);
    list->setHeaderLabels(QStringList{QString()} + headers);
    list->header()->setStretchLastSection(false);
    list->header()->setSectionsMovable(false);
    list->header()->setMinimumSectionSize(0);
    list->setColumnWidth(0, 0);
    list->setColumnHidden(0, true);
    for (int i = 0; i < widthsInTwips.size(); ++i)
        list->setColumnWidth(i + 1, twips(widthsInTwips[i]));
    fitColumnsToValues(list);
    ReportRows::keepScrollThroughRelayout(list);
    return list;
}

QTreeWidget* reportList(QWidget* parent, const char* name, int left, int top, int width, int height,
                        const QStringList& headings, const QList<int>& widths)
{
    auto* list =
        makeReportList(placed(new QTreeWidget(parent), name, left, top, width, height), headings, widths);
    for (int i = 0; i < widths.size(); ++i)
        list->setColumnHidden(i + 1, widths[i] == 0);
    // The first column takes what the others leave, so a list whose columns fit never scrolls
    // sideways for the width its vertical scroll bar takes.
    stretchColumn(list, 1);
    return list;
}

void fitColumn(QTreeWidget* list, int column, const QString& widest, CellMark mark)
{
    const QStyle* style = list->style();
    const int margin = cellMargin(list);
    int width = list->fontMetrics().horizontalAdvance(widest) + 2 * margin + 1;
    if (mark == CellMark::Icon)
        width += list->iconSize().width() + 2 * margin;
    else if (mark == CellMark::CheckBox)
        width += style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, list) + 2 * margin;
    list->setColumnWidth(column, std::max(width, list->header()->sectionSizeHint(column)));
}

void fitColumnToRows(QTreeWidget* list, int column, int widthInTwips)
{
    const int margin = cellMargin(list);
    TextWidths measured(list); // a refill keeps most texts: each is measured once
    int widest = 0;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        widest = std::max(widest, measured.of(list->topLevelItem(i)->text(column)));
    const int width =
        std::max({twips(widthInTwips), widest + 2 * margin + 1, list->header()->sectionSizeHint(column)});
    list->setColumnWidth(column, width);
}

void stretchColumn(QTreeWidget* list, int column)
{
    list->header()->setSectionResizeMode(column, QHeaderView::Stretch);
}

namespace {

QFont fontFitting(QFont font, const QString& text, int width)
{
    while (font.pointSizeF() > 7 && QFontMetrics(font).horizontalAdvance(text) > width)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    return font;
}

} // namespace

void fitFont(QLabel* label)
{
    label->setFont(fontFitting(label->font(), label->text(), label->contentsRect().width()));
}

void fitTitle(QGroupBox* box)
{
    const QFont inside = box->font();
    // The title is inset by about a character at its left end.
    const int room = box->width() - 2 * box->fontMetrics().averageCharWidth();
    box->setFont(fontFitting(box->font(), box->title(), room));
    for (QWidget* child : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->setFont(inside);
}

QWidget* clientArea(QFrame* frame)
{
    auto* inside = new QWidget(frame);
    inside->setGeometry(frame->contentsRect());
    return inside;
}

QTabWidget* makeTabBox(QWidget* parent, int tabsPerRow, int tabHeight)
{
    return new RowTabWidget(parent, tabsPerRow, twips(tabHeight));
}

QIcon quadrantIcon(int quadrant)
{
    static const QIcon icons[4] = {QIcon(QStringLiteral(":/data/images/tasks/quadrant1.png")),
                                   QIcon(QStringLiteral(":/data/images/tasks/quadrant2.png")),
                                   QIcon(QStringLiteral(":/data/images/tasks/quadrant3.png")),
                                   QIcon(QStringLiteral(":/data/images/tasks/quadrant4.png"))};
    return quadrant >= 1 && quadrant <= 4 ? icons[quadrant - 1] : QIcon();
}

void setUpDialog(QDialog* dialog, const char* name, const QString& title, int width, int height)
{
    named(dialog, name);
    dialog->setWindowTitle(title);
    dialog->setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFixedSize(twips(width), twips(height));
}

void makeSizable(QDialog* dialog)
{
    const QSize design = dialog->size();
    dialog->setMinimumSize(design);
    dialog->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    dialog->setWindowFlag(Qt::WindowMinMaxButtonsHint, true);
}

void noEnterButton(QWidget* window)
{
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
}

void onClick(QLabel* label, std::function<void()> clicked)
{
    new LabelClick(label, std::move(clicked));
}

void setUpDateBox(QDateEdit* box)
{
    box->setCalendarPopup(true);
    box->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
}

} // namespace Ui

namespace {
// The value of an entry showChoice added for a value the box does not list.
constexpr int kUnlistedRole = Qt::UserRole + 77;
// Set on such an entry when its value no longer exists.
constexpr int kGoneRole = Qt::UserRole + 78;
// The name each id had when an id box last listed it (a box property): a record deleted since still
// shows by its name.
constexpr const char* kListedNames = "quorvelListedNames";

// Takes out the entries showChoice added (only those of gone values with `goneOnly`); the listed
// entry shown stays selected.
void dropAdded(QComboBox* box, bool goneOnly)
{
    for (int i = box->count() - 1; i >= 0; --i) {
        const bool added = box->itemData(i, kUnlistedRole).isValid();
        if (added && (!goneOnly || box->itemData(i, kGoneRole).toBool()))
            box->removeItem(i);
    }
}
} // namespace

QString Ui::goneMark()
{
    return QStringLiteral("（已不存在）");
}

namespace {
// Set on a box once it lets its gone entry go when the user picks another.
constexpr const char* kDropsGone = "quorvelDropsGone";

// A gone entry stays only while the box shows it: once the user picks another entry it leaves, so
// the box never offers more than the one gone value it shows.
void dropGoneOnPick(QComboBox* box)
{
    if (box->property(kDropsGone).toBool())
        return;
    box->setProperty(kDropsGone, true);
    QObject::connect(box, &QComboBox::activated, box, [box] {
        const QSignalBlocker block(box);
        for (int i = box->count() - 1; i >= 0; --i) {
            if (i != box->currentIndex() && box->itemData(i, kGoneRole).toBool())
                box->removeItem(i);
        }
    });
}

// Adds an entry for `value`, a value the box does not list, and shows it; marked when it is `gone`.
// The entry's id, when it has one, goes with it: a later refill finds it by that id.
void addUnlisted(QComboBox* box, const QString& value, bool gone, const QVariant& id = {})
{
    box->addItem(gone ? value + Ui::goneMark() : value, id);
    const int index = box->count() - 1;
    box->setItemData(index, value, kUnlistedRole);
    if (gone) {
        box->setItemData(index, true, kGoneRole);
        // Shown greyed in the open list, where it cannot be picked.
        if (auto* model = qobject_cast<QStandardItemModel*>(box->model()))
            model->item(index)->setFlags(Qt::NoItemFlags);
        dropGoneOnPick(box);
    }
    box->setCurrentIndex(index);
    // A narrow editable box shows the name's start, as a plain box does, not only the mark.
    if (QLineEdit* edit = box->lineEdit())
        edit->setCursorPosition(0);
}
} // namespace

namespace {
// Whatever way a fill ends, an open list goes on from the entry shown.
struct OpenListFollows
{
    QComboBox* box;
    ~OpenListFollows() { Ui::markShownInOpenList(box); }
};
} // namespace

void Ui::markShownInOpenList(QComboBox* box)
{
    // Looked for, not asked for: QComboBox::view() would build a list for every box refilled.
    auto* list = box->findChild<QAbstractItemView*>();
    if (!list || !list->isVisible() || !list->selectionModel())
        return;
    list->selectionModel()->setCurrentIndex(box->model()->index(box->currentIndex(), box->modelColumn()),
                                            QItemSelectionModel::ClearAndSelect);
}

void Ui::showChoice(QComboBox* box, const QString& value, bool gone)
{
    const OpenListFollows follows{box};
    const QSignalBlocker block(box);
    dropAdded(box, false);
    if (value.isEmpty()) {
        box->setCurrentIndex(-1);
        return;
    }
    int index = box->findText(value, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (gone && index >= 0) { // listed when the box was filled, deleted since
        box->removeItem(index);
        index = -1;
    }
    if (index < 0)
        addUnlisted(box, value, gone);
    else
        box->setCurrentIndex(index);
}

QString Ui::choiceText(const QComboBox* box)
{
    const QVariant value = box->currentData(kUnlistedRole);
    return value.isValid() ? value.toString() : box->currentText();
}

bool Ui::showsGone(const QComboBox* box)
{
    return box->currentData(kGoneRole).toBool();
}

void Ui::refillChoices(QComboBox* box, const QStringList& entries, bool holding)
{
    QStringList listed;
    for (int i = 0; i < box->count(); ++i) {
        if (!box->itemData(i, kUnlistedRole).isValid())
            listed << box->itemText(i);
    }
    if (listed == entries)
        return;
    const OpenListFollows follows{box};
    const QString shown = choiceText(box);
    const bool showedNone = box->currentIndex() < 0;
    const bool keep = holding || pickedByUser(box);
    const QSignalBlocker block(box);
    box->clear();
    box->addItems(entries);
    // Found again only as itself: "ABC" added where "abc" was deleted is another entry.
    const int index = shown.isEmpty() ? -1 : box->findText(shown, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        box->setCurrentIndex(index);
    else if (keep && !shown.isEmpty())
        showChoice(box, shown, true);
    else if (keep && showedNone)
        box->setCurrentIndex(-1); // a held record with none, or a box the user left empty, stays so
    else
        box->setCurrentIndex(entries.isEmpty() ? -1 : 0);
}

namespace {
// Set on a typed id box while it holds text the user typed.
constexpr const char* kTyped = "quorvelTyped";

// True when an id box lists `entries` already, names and ids alike.
bool listsIds(const QComboBox* box, const QList<Ui::IdChoice>& entries)
{
    QList<Ui::IdChoice> listed;
    for (int i = 0; i < box->count(); ++i) {
        if (!box->itemData(i, kUnlistedRole).isValid())
            listed.append({box->itemText(i), box->itemData(i).toLongLong()});
    }
    const auto same = [](const Ui::IdChoice& a, const Ui::IdChoice& b) {
        return a.id == b.id && a.text == b.text;
    };
    return std::equal(listed.begin(), listed.end(), entries.begin(), entries.end(), same);
}

// Lists `entries` in an id box, remembering the name each id had.
void relistIds(QComboBox* box, const QList<Ui::IdChoice>& entries)
{
    box->clear();
    QVariantMap names = box->property(kListedNames).toMap();
    for (const Ui::IdChoice& e : entries) {
        box->addItem(e.text, e.id);
        names.insert(QString::number(e.id), e.text);
    }
    box->setProperty(kListedNames, names);
}
} // namespace

void Ui::refillIdChoices(QComboBox* box, const QList<IdChoice>& entries, bool holding)
{
    if (listsIds(box, entries))
        return;
    const OpenListFollows follows{box};
    // Found again by its id only: another entry of the same name is another record.
    const bool showedNone = box->currentIndex() < 0;
    const QVariant shownId = box->currentData(); // none for a stored name no entry bears
    const qint64 shown = shownId.isValid() ? shownId.toLongLong() : -1;
    const QString shownText = choiceText(box);
    const bool keep = holding || pickedByUser(box);
    const QSignalBlocker block(box);
    relistIds(box, entries);
    const int index = showedNone ? -1 : box->findData(shown);
    if (index >= 0) {
        box->setCurrentIndex(index);
    } else if (keep && !showedNone && (shownId.isValid() || !shownText.isEmpty())) {
        // Gone: it stays shown by its id, even one whose name was never listed here.
        addUnlisted(box, shownText, true, shownId);
    } else if (keep) {
        box->setCurrentIndex(-1);
    } else {
        box->setCurrentIndex(entries.isEmpty() ? -1 : 0);
    }
}

namespace {
// Text typed over a gone entry is no longer that entry: the entry leaves, as it does when another is
// picked, and the box holds only the text typed.
void dropGoneUnderTyping(QComboBox* box)
{
    bool gone = false;
    for (int i = 0; i < box->count() && !gone; ++i)
        gone = box->itemData(i, kGoneRole).toBool();
    if (!gone)
        return;
    QLineEdit* edit = box->lineEdit();
    const QString text = edit->text();
    const int cursor = edit->cursorPosition();
    const QSignalBlocker block(box);
    dropAdded(box, true);
    box->setCurrentIndex(-1);
    edit->setText(text);
    edit->setCursorPosition(cursor);
    edit->setModified(true);
}
} // namespace

void Ui::makeTypedIdChoice(QComboBox* box)
{
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    // Qt matches typed text to an entry ignoring case (completing "abc" to "ABC"); here only the
    // entry of that very name is the one meant.
    if (QCompleter* completer = box->completer())
        completer->setCaseSensitivity(Qt::CaseSensitive);
    QObject::connect(box->lineEdit(), &QLineEdit::textEdited, box, [box] {
        box->setProperty(kTyped, true);
        dropGoneUnderTyping(box);
    });
    QObject::connect(box, qOverload<int>(&QComboBox::activated), box,
                     [box] { box->setProperty(kTyped, false); });
}

bool Ui::typedByUser(const QComboBox* box)
{
    return box->property(kTyped).toBool();
}

void Ui::refillTypedIdChoices(QComboBox* box, const QList<IdChoice>& entries, bool holding)
{
    const bool named = box->currentIndex() < 0 && !box->currentText().isEmpty();
    if (!typedByUser(box) && !named) {
        refillIdChoices(box, entries, holding);
        return;
    }
    if (listsIds(box, entries))
        return;
    // Text, typed or a name no entry bore, is no entry's: it stays as it stands.
    const OpenListFollows follows{box};
    QLineEdit* edit = box->lineEdit();
    const QString text = edit->text();
    const int cursor = edit->cursorPosition();
    const bool modified = edit->isModified();
    const QSignalBlocker block(box);
    relistIds(box, entries);
    box->setCurrentIndex(typedByUser(box) ? -1
                                          : box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
    box->setEditText(text);
    edit->setCursorPosition(cursor);
    edit->setModified(modified);
}

void Ui::showTypedName(QComboBox* box, const QString& name)
{
    const OpenListFollows follows{box};
    const QSignalBlocker block(box);
    dropAdded(box, false);
    box->setProperty(kTyped, false);
    const int index = name.isEmpty() ? -1 : box->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    box->setCurrentIndex(index);
    if (index < 0)
        box->setEditText(name);
}

Ui::TypedChoice Ui::typedChoice(const QComboBox* box)
{
    const int index = box->currentIndex();
    const bool picked = !typedByUser(box) && index >= 0 && box->itemData(index).isValid() &&
                        box->currentText() == box->itemText(index);
    if (picked)
        return {box->currentData().toLongLong(), choiceText(box), showsGone(box)};
    return {0, vbTrim(box->currentText()), false};
}

void Ui::showIdChoice(QComboBox* box, qint64 id, const QString& goneName)
{
    const OpenListFollows follows{box};
    const QSignalBlocker block(box);
    dropAdded(box, false);
    const int index = box->findData(id);
    if (index >= 0) {
        box->setCurrentIndex(index);
    } else if (id == 0) {
        box->setCurrentIndex(-1);
    } else {
        const QString listed = box->property(kListedNames).toMap().value(QString::number(id)).toString();
        addUnlisted(box, listed.isEmpty() ? goneName : listed, true, id);
    }
}

void Ui::showNamedChoice(QComboBox* box, const QString& name, qint64 storedId)
{
    const OpenListFollows follows{box};
    const QSignalBlocker block(box);
    dropAdded(box, false);
    const int index = name.isEmpty() ? -1 : box->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0 || name.isEmpty()) {
        box->setCurrentIndex(index);
        return;
    }
    // A stored id: the next refill lists it, found by this id it is the same entry.
    addUnlisted(box, name, storedId == 0, storedId != 0 ? QVariant(storedId) : QVariant());
}

void Ui::markChoiceGone(QComboBox* box)
{
    if (box->currentIndex() < 0 || showsGone(box))
        return;
    const QSignalBlocker block(box);
    const QString name = choiceText(box);
    const QVariant id = box->currentData();
    box->removeItem(box->currentIndex());
    addUnlisted(box, name, true, id);
}

void Ui::releaseChoice(QComboBox* box)
{
    const QSignalBlocker block(box);
    const bool gone = showsGone(box);
    dropAdded(box, true);
    if (gone)
        box->setCurrentIndex(-1);
}
