/*
 * Edits two kinds of guide entries on two tabs built by one loop, so the methods take a tab index
 * and work on that tab's Page. Choosing a row reads the entry from the store again and shows it in
 * the boxes; held keeps the id the boxes belong to, and shown keeps the values they displayed.
 * Save adds a new entry, modify writes to the held id, and remove acts on the selected row. Store
 * calls run inside guarded; when it returns false, save, modify and remove stop before touching
 * the list.
 */
#include "today/DlogGeYan.h"

#include "platform/Guarded.h"
#include "platform/Seams.h"
#include "today/GuideContentStore.h"
#include "ui/Controls.h"
#include "ui/Helpers.h"
#include "ui/ReportRows.h"
#include "ui/SaveTail.h"
#include "ui/ShownBoxes.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QTreeWidget>

namespace {

// What differs between the tabs besides their controls: the kind of entry and the message texts.
// The methods read these by tab index instead of branching.
struct TabTexts
{
    GuideKind kind;
    QString emptyTitle;
    QString emptyContent;
    QString deleteQuestion;
};

const TabTexts& texts(int tab)
{
    // The order must match the tab order built in the constructor. The index is not checked, so it
    // has to be 0 or 1.
    static const TabTexts all[2] = {
        {GuideKind::Motto, QStringLiteral("请输入格言标题！"), QStringLiteral("请输入格言内容！"),
         QStringLiteral("您真的要删除这篇格言吗？")},
        {GuideKind::Challenge, QStringLiteral("请输入挑战标题！"), QStringLiteral("请输入挑战内容！"),
         QStringLiteral("您真的要删除这篇挑战任务吗？")}};
    return all[tab];
}

// Controls of arrays and of the two alike tabs are named at run time.
template <typename T> T* at(T* w, const QString& name, int left, int top, int width, int height)
{
    Ui::place(Ui::named(w, name), left, top, width, height);
    return w;
}

// Tops are given from the tab control's upper edge, while a page begins below the tab bar. The
// constructor's y() subtracts this height, so 390 becomes 90 on the page.
constexpr int kTabBar = 300;

} // namespace

DlogGeYan::DlogGeYan(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DlogGeYan"));
    setWindowTitle(QStringLiteral("格言编辑"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(twips(6960), twips(6720));
    SSTab1 = at(new QTabWidget(this), QStringLiteral("SSTab1"), 90, 120, 6825, 6525);

    // Object names per tab, in tab order. They are listed because the second tab does not number
    // its controls the way the first does: its save, modify and remove are Command6, Command5 and
    // Command4.
    struct Names
    {
        const char* list;
        const char* title;
        const char* order;
        const char* content;
        const char* save;
        const char* modify;
        const char* remove;
        const char* labels[3];
    };
    const Names names[2] = {{"ListView1",
                             "Text1",
                             "Text2",
                             "RichTextBox1",
                             "Command1",
                             "Command2",
                             "Command3",
                             {"Label1", "Label3", "Label2"}},
                            {"ListView2",
                             "Text4",
                             "Text3",
                             "RichTextBox2",
                             "Command6",
                             "Command5",
                             "Command4",
                             {"Label4", "Label5", "Label6"}}};
    const QString captions[2] = {QStringLiteral("每日格言"), QStringLiteral("挑战任务")};
    auto y = [](int top) { return top - kTabBar; };
    for (int tab = 0; tab < 2; ++tab) {
        auto* w = new QWidget;
        SSTab1->addTab(w, captions[tab]);
        const Names& n = names[tab];
        Page& p = pages[size_t(tab)];
        p.list = at(new QTreeWidget(w), QLatin1String(n.list), 90, y(390), 6645, 3075);
        p.list->setRootIsDecorated(false);
        p.list->setColumnCount(4);
        p.list->setHeaderLabels(
            {QString(), QStringLiteral("标题"), QStringLiteral("内容"), QStringLiteral("排序")});
        p.list->setColumnHidden(0, true);
        p.list->setColumnWidth(1, twips(2500));
        p.list->setColumnWidth(2, twips(3001));
        p.list->setColumnWidth(3, twips(500));
        Ui::fitColumnsToValues(p.list); // as wide as the maxims allow; longer ones read whole in a tooltip
        at(new QLabel(QStringLiteral("标题："), w), QLatin1String(n.labels[0]), 150, y(3600), 600, 240);
        p.title = at(new QLineEdit(w), QLatin1String(n.title), 750, y(3540), 3735, 315);
        at(new QLabel(QStringLiteral("排序："), w), QLatin1String(n.labels[1]), 4560, y(3600), 600, 240);
        p.order = at(new QLineEdit(w), QLatin1String(n.order), 5130, y(3540), 615, 300);
        at(new QLabel(QStringLiteral("内容："), w), QLatin1String(n.labels[2]), 150, y(4020), 600, 240);
        p.content = at(new QTextEdit(w), QLatin1String(n.content), 750, y(3960), 5055, 2385);
        p.content->setAcceptRichText(false);
        p.save =
            at(new QPushButton(QStringLiteral("保存"), w), QLatin1String(n.save), 5880, y(3960), 735, 315);
        p.modify =
            at(new QPushButton(QStringLiteral("修改"), w), QLatin1String(n.modify), 5880, y(4380), 765, 315);
        p.remove =
            at(new QPushButton(QStringLiteral("删除"), w), QLatin1String(n.remove), 5880, y(4830), 765, 285);
        // These setters keep a reference to p. It stays valid because pages is a fixed-size array
        // member of the dialog and its elements do not move.
        p.shown.add({p.title}, &GuideEntry::title, [&p](const GuideEntry& e) { p.title->setText(e.title); });
        p.shown.add({p.order}, &GuideEntry::paixu,
                    [&p](const GuideEntry& e) { p.order->setText(QString::number(e.paixu)); });
        p.shown.add({p.content}, &GuideEntry::content,
                    [&p](const GuideEntry& e) { p.content->setPlainText(e.content); });
        p.held = new ReportRows::Held(p.list, [this, tab](QTreeWidgetItem*) { listClick(tab); });
        connect(p.save, &QPushButton::clicked, this, [this, tab] { save(tab); });
        connect(p.modify, &QPushButton::clicked, this, [this, tab] { modify(tab); });
        connect(p.remove, &QPushButton::clicked, this, [this, tab] { remove(tab); });
    }
    // Connected after both tabs are added, because adding the first page to a tab widget already
    // emits currentChanged and would call fill before the controls exist. The first tab is
    // therefore filled by hand below.
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int tab) { fill(tab); });
    fill(0);
}

void DlogGeYan::fill(int tab)
{
    QTreeWidget* list = pages[size_t(tab)].list;
    // Clearing and adding run inside the held object's refill, so it can treat the row changes as
    // one refill and not as choices by the user.
    pages[size_t(tab)].held->refill([&] {
        list->clear();
        guarded(
            [&] {
                for (const GuideEntry& row : GuideContentStore::entries(texts(tab).kind))
                    ReportRows::add(list, row.id, {row.title, row.content, QString::number(row.paixu)});
            },
            this);
    });
}

void DlogGeYan::listClick(int tab)
{
    const Page& p = pages[size_t(tab)];
    const QTreeWidgetItem* row = ReportRows::selected(p.list);
    if (!row) {
        clearBoxes(tab);
        return;
    }
    // The boxes show the entry as stored now; one deleted elsewhere is said to be gone and leaves.
    const qint64 id = ReportRows::id(row);
    std::optional<GuideEntry> e;
    // A failed read and a missing entry are kept apart. A failure returns false here and leaves
    // the boxes alone; a read that succeeds without finding the entry leaves e empty and is
    // handled next.
    if (!guarded([&] { e = GuideContentStore::entry(id); }, this)) {
        p.held->hold(p.held->id()); // the boxes keep the entry they hold
        return;
    }
    if (!e) {
        clearBoxes(tab);
        p.held->hold(0);
        msgInfo(QStringLiteral("该条目已经不存在！"), this);
        fill(tab);
        return;
    }
    pages[size_t(tab)].shown.show(*e, Ui::Follow::All);
}

// Stops at the first problem with one message, testing title, content and order in that turn.
// *order is written only when the result is true.
bool DlogGeYan::check(int tab, qint64* order)
{
    const Page& p = pages[size_t(tab)];
    if (vbTrim(p.title->text()).isEmpty()) {
        msgInfo(texts(tab).emptyTitle, this);
        return false;
    }
    if (vbTrim(p.content->toPlainText()).isEmpty()) {
        msgInfo(texts(tab).emptyContent, this);
        return false;
    }
    const QString text = vbTrim(p.order->text());
    if (text.isEmpty()) {
        msgInfo(QStringLiteral("请输入排序！"), this);
        return false;
    }
    bool ok = false;
    // " 7 " gives 7, while "2.5" and "3000000000" are refused, the latter for lying outside the
    // int range.
    const int value = text.toInt(&ok); // whole numbers of the integer range only
    if (!ok) {
        msgInfo(QStringLiteral("排序一定要是一个数字！"), this);
        return false;
    }
    *order = value;
    return true;
}

void DlogGeYan::save(int tab)
{
    qint64 order = 0;
    if (!check(tab, &order))
        return;
    const Page& p = pages[size_t(tab)];
    if (!guarded(
            [&] {
                // The title is stored trimmed, but the content goes in as typed; trimming served
                // check only to detect an empty box.
                GuideContentStore::addAsTyped(texts(tab).kind, vbTrim(p.title->text()),
                                              p.content->toPlainText(), order);
            },
            this))
        return;
    msgInfo(QStringLiteral("保存成功！"), this);
    clearBoxes(tab);
    fill(tab);
}

void DlogGeYan::clearBoxes(int tab)
{
    const Page& p = pages[size_t(tab)];
    // Id 0 marks the boxes as holding no stored entry. After this, modify asks for a row to be
    // chosen instead of writing to the previous entry.
    p.held->hold(0);
    p.title->clear();
    p.order->clear();
    p.content->clear();
}

void DlogGeYan::modify(int tab)
{
    Page& p = pages[size_t(tab)];
    // The target is the entry the boxes were loaded from, not whatever row is highlighted.
    const qint64 id = p.held->id();
    if (id == 0) {
        msgInfo(QStringLiteral("请选择要修改的条目！"), this);
        return;
    }
    qint64 order = 0;
    if (!check(tab, &order))
        return;
    // Only the boxes changed here are written, so what another window saved since stays.
    GuideEntry typed;
    typed.title = vbTrim(p.title->text());
    typed.content = p.content->toPlainText();
    typed.paixu = order;
    // The typed values are compared with what the boxes showed, so shown must still describe the
    // entry as it was loaded.
    const Ui::Edits<GuideEntry> sent = p.shown.edits(typed);
    RecordEdits::Result result = RecordEdits::Result::Gone;
    std::optional<GuideEntry> stored;
    if (!guarded(
            [&] {
                // The entry is read back in the same guarded call, so the answer below can show
                // what the store holds after the update; stored is empty if the entry is gone.
                result = GuideContentStore::updateAsTyped(id, p.shown.shown(), sent.record);
                stored = GuideContentStore::entry(id);
            },
            this))
        return;
    // The row shows the entry as stored; one that went leaves the list, and the boxes with it.
    if (Ui::answerThenRefill(p.shown, *p.held, id, sent, result, stored, QStringLiteral("条目"), this,
                             [this, tab] { fill(tab); }))
        msgInfo(QStringLiteral("修改成功！"), this);
}

void DlogGeYan::remove(int tab)
{
    const Page& p = pages[size_t(tab)];
    QTreeWidgetItem* row = ReportRows::selected(p.list);
    if (p.list->topLevelItemCount() == 0 || !row)
        return;
    if (!msgYesNo(texts(tab).deleteQuestion, this))
        return;
    const qint64 id = ReportRows::id(row);
    // Stays false when the store finds no such entry, which is a different outcome from a failed
    // call.
    bool deleted = false;
    if (!guarded([&] { deleted = GuideContentStore::deleteEntry(id); }, this))
        return;
    if (!deleted) // deleted elsewhere while the question was up
        msgInfo(Ui::goneText(QStringLiteral("条目")), this);
    // The row goes in both cases, since either way the entry no longer exists. A failed call has
    // returned above and keeps its row.
    ReportRows::remove(row, ReportRows::NothingHighlighted); // the boxes are emptied
}
