/*
 * Adds a titled entry to a contact, with a list of topics that can fill in the title. Callers go
 * through open, which brings an open dialog forward or creates one and runs load on it; load sets
 * the contact, the single caption in Combo1 and the topics. Command2 switches between the narrow
 * width and the wide one that reveals the list. Command1_Click checks the title, makes sure the
 * contact still exists, stores the entry, emits saved and closes.
 */
#include "contacts/Dlogaddrjxx.h"

#include "contacts/ContactStore.h"
#include "contacts/ContactsUi.h"
#include "contacts/ProfileTopics.h"
#include "platform/Guarded.h"
#include "platform/Seams.h"
#include "platform/WindowEffects.h"
#include "ui/Controls.h"
#include "ui/DialogPlace.h"
#include "ui/Helpers.h"
#include "ui/ReportRows.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

using Ui::placed;

Dlogaddrjxx::Dlogaddrjxx(QWidget* parent) : QDialog(parent)
{
    Ui::setUpDialog(this, "Dlogaddrjxx", QStringLiteral("添加人际关系信息"), NarrowWidth, 4680);
    (new QLabel(QStringLiteral("标    题："), this))->setGeometry(Ui::twipsRect(240, 255, 1020, 330));
    Text1 = placed(new QLineEdit(this), "Text1", 1260, 240, 5100, 330);
    (new QLabel(QStringLiteral("详细说明："), this))->setGeometry(Ui::twipsRect(240, 735, 1020, 330));
    RichTextBox1 = placed(new QPlainTextEdit(this), "RichTextBox1", 1260, 720, 5100, 2760);
    (new QLabel(QStringLiteral("信息类别："), this))->setGeometry(Ui::twipsRect(240, 3675, 1020, 330));
    Combo1 = placed(new QComboBox(this), "Combo1", 1260, 3660, 1800, 330);
    Command2 = placed(new QPushButton(QStringLiteral("辅助登记>>"), this), "Command2", 3180, 3630, 1500, 390);
    Command1 = placed(new QPushButton(QStringLiteral("添加"), this), "Command1", 4860, 3630, 1500, 390);
    ListView1 =
        placed(new QTreeWidget(this), "ListView1", NarrowWidth, 240, WideWidth - NarrowWidth - 240, 3780);
    Ui::makeReportList(ListView1, {QStringLiteral("人际关系信息登记辅助")}, {3400});
    Ui::stretchColumn(ListView1, 1);
    // Some topics are longer than the list is wide: resting the mouse on one shows it whole.
    Ui::showCutCellsWhole(ListView1);
    showNarrow();
    Command1->setAutoDefault(false);
    Command2->setAutoDefault(false);

    connect(Command1, &QPushButton::clicked, this, &Dlogaddrjxx::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Dlogaddrjxx::Command2_Click);
    // A topic picked by a click or a key is copied into the title box; the list holds no record.
    const auto pick = [this] {
        if (QTreeWidgetItem* item = ReportRows::selected(ListView1))
            topicClicked(ListView1->indexOfTopLevelItem(item));
    };
    // Both signals are needed: the selection signal covers moves by key, while a click on the row
    // already selected changes no selection yet should copy the topic again, for instance after
    // the title was edited.
    connect(ListView1, &QTreeWidget::itemSelectionChanged, this, pick);
    connect(ListView1, &QTreeWidget::itemClicked, this, pick);
    WindowEffects::stayOnTop(this);
}

Dlogaddrjxx* Dlogaddrjxx::open(qint64 contactId, const QString& caption, QObject* receiver,
                               std::function<void()> onSaved)
{
    // load runs only for a newly created dialog. While one is open, a call with another contact or
    // caption leaves its contact, caption and typed text as they are.
    return ContactsUi::openOnce<Dlogaddrjxx>([&](Dlogaddrjxx* d) { d->load(contactId, caption); }, receiver,
                                             std::move(onSaved));
}

void Dlogaddrjxx::load(qint64 contactId, const QString& caption)
{
    m_contact = contactId;
    move(DialogPlace::dialogPosition());
    showNarrow();
    // The topics are offered for this one caption. For others the button is disabled, and as the
    // dialog has just been made narrow, the list stays out of reach.
    Command2->setEnabled(caption == QStringLiteral("补充资料"));
    Combo1->clear();
    // The caption is the only entry, and Command1_Click stores it as the category of the new
    // entry.
    Combo1->addItem(caption);
    Combo1->setCurrentIndex(0);

    // Topics the contact already has as titles are shown in green. If the read fails the set is
    // empty, so the topics are still listed but none is marked.
    QSet<QString> held;
    guarded([&] { held = ContactStore::itemTitles(contactId); }, this);
    ListView1->clear();
    for (const QString& topic : profileTopics()) {
        auto* item = new QTreeWidgetItem(ListView1, {QString(), topic});
        if (held.contains(topic))
            item->setForeground(1, QColor(0, 255, 0));
    }
}

// The topic list lies beyond the narrow dialog, so it shows with the wide one only.
void Dlogaddrjxx::showNarrow(bool narrow)
{
    setFixedWidth(twips(narrow ? NarrowWidth : WideWidth));
    ListView1->setVisible(!narrow);
    Command2->setText(narrow ? QStringLiteral("辅助登记>>") : QStringLiteral("<<取消辅助"));
}

void Dlogaddrjxx::Command2_Click()
{
    // The width itself is the state, with no separate flag: at the narrow width the comparison is
    // false, which widens the dialog, and at the wide one it is true, which narrows it. This
    // relies on showNarrow fixing the width.
    showNarrow(width() != twips(NarrowWidth));
}

void Dlogaddrjxx::topicClicked(int row)
{
    // topLevelItem gives null for a row out of range, and the title then stays as it is.
    if (QTreeWidgetItem* item = ListView1->topLevelItem(row))
        Text1->setText(item->text(1));
}

void Dlogaddrjxx::Command1_Click()
{
    // Trimming serves the check only: a title of spaces is refused, but an accepted one is stored
    // as typed.
    if (vbTrim(Text1->text()).isEmpty()) {
        msgInfo(QStringLiteral("必须输入标题！"), this);
        Text1->setFocus();
        return;
    }
    // The filler goes into the box itself, so it is what gets stored and what the user sees if the
    // save fails. Text made only of spaces is not replaced.
    if (RichTextBox1->toPlainText().isEmpty())
        RichTextBox1->setPlainText(QStringLiteral("暂无内容"));
    // Two outcomes are kept apart: done says whether the store calls ran through, contactThere
    // whether the contact was found. Looking first keeps an entry from being added to a contact
    // deleted while the dialog was open.
    bool contactThere = false;
    const bool done = guarded(
        [&] {
            contactThere = ContactStore::loadContact(m_contact).has_value();
            if (contactThere)
                ContactStore::addItem(m_contact, Text1->text(), RichTextBox1->toPlainText(),
                                      Combo1->currentText());
        },
        this);
    if (!done)
        return;
    if (!contactThere) {
        msgInfo(ContactsUi::contactGoneText(), this);
        return;
    }
    emit saved();
    close();
}
