/*
 * Edits one stored information item. load() reads the item and has m_shown fill the boxes and
 * remember what they show; Command1_Click() has it work out the edits, saves them through
 * ContactStore and reads the item back, so that m_shown can answer with what is stored now. The
 * saved() signal goes out after an accepted write and also when the item turns out to be deleted,
 * but only the accepted write closes the dialog.
 */
#include "contacts/Dlogmodrjxx.h"

#include "contacts/ContactStore.h"
#include "contacts/ContactsUi.h"
#include "platform/Guarded.h"
#include "platform/Seams.h"
#include "ui/Controls.h"
#include "ui/DialogPlace.h"
#include "ui/Helpers.h"
#include "ui/RefreshHub.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using Ui::placed;

Dlogmodrjxx::Dlogmodrjxx(QWidget* parent) : QDialog(parent)
{
    Ui::setUpDialog(this, "Dlogmodrjxx", QStringLiteral("修改人际关系信息"), 6675, 4680);
    (new QLabel(QStringLiteral("标    题："), this))->setGeometry(Ui::twipsRect(240, 255, 1020, 330));
    Text1 = placed(new QLineEdit(this), "Text1", 1260, 240, 5100, 330);
    (new QLabel(QStringLiteral("详细说明："), this))->setGeometry(Ui::twipsRect(240, 735, 1020, 330));
    RichTextBox1 = placed(new QPlainTextEdit(this), "RichTextBox1", 1260, 720, 5100, 2760);
    (new QLabel(QStringLiteral("选择类别："), this))->setGeometry(Ui::twipsRect(240, 3675, 1020, 330));
    Combo1 = placed(new QComboBox(this), "Combo1", 1260, 3660, 1800, 330);
    Command1 = placed(new QPushButton(QStringLiteral("修改"), this), "Command1", 4860, 3630, 1500, 390);
    Command1->setAutoDefault(false);
    connect(Command1, &QPushButton::clicked, this, &Dlogmodrjxx::Command1_Click);
    m_shown.add({Text1}, &InfoItem::title, [this](const InfoItem& i) { Text1->setText(i.title); });
    m_shown.add({RichTextBox1}, &InfoItem::content,
                [this](const InfoItem& i) { RichTextBox1->setPlainText(i.content); });
}

Dlogmodrjxx* Dlogmodrjxx::open(qint64 itemId, const QString& caption, QObject* receiver,
                               std::function<void()> onSaved)
{
    return ContactsUi::openOnce<Dlogmodrjxx>([&](Dlogmodrjxx* d) { d->load(itemId, caption); }, receiver,
                                             std::move(onSaved));
}

void Dlogmodrjxx::load(qint64 itemId, const QString& caption)
{
    m_item = itemId;
    move(DialogPlace::dialogPosition());
    Combo1->clear();
    // The caption is the only entry, so the user has no kind to choose from and Command1_Click()
    // reads this same text back with currentText().
    Combo1->addItem(caption);
    Combo1->setCurrentIndex(0);
    std::optional<InfoItem> item;
    guarded([&] { item = ContactStore::loadItem(itemId); }, this);
    if (item)
        m_shown.show(*item, Ui::Follow::All);
}

void Dlogmodrjxx::Command1_Click()
{
    if (Text1->text().isEmpty()) {
        msgInfo(QStringLiteral("必须输入标题！"), this);
        Text1->setFocus();
        return;
    }
    // The placeholder goes into the box itself before the text is read, so the box and
    // typed.content agree.
    if (RichTextBox1->toPlainText().isEmpty())
        RichTextBox1->setPlainText(QStringLiteral("暂无内容"));
    InfoItem typed;
    typed.title = Text1->text();
    typed.content = RichTextBox1->toPlainText();
    // `sent` is kept whole for answer(), while the kind goes into a copy: m_shown watches the
    // title and the content only.
    const Ui::Edits<InfoItem> sent = m_shown.edits(typed);
    InfoItem edits = sent.record;
    edits.type1 = Combo1->currentText(); // the kind of the tab it was opened on
    const InfoItem shown = m_shown.shown();
    ItemSave result = ItemSave::Gone;
    std::optional<InfoItem> stored;
    // The save and the second read share one guarded call. `stored` is read after a refused save
    // too, because answer() needs the current values in both cases.
    const bool ran = guarded(
        [&] {
            result = ContactStore::saveItem(m_item, shown, edits);
            stored = ContactStore::loadItem(m_item);
        },
        this);
    // After a failure the dialog stays open with what was typed, and no signal is sent.
    if (!ran)
        return;
    switch (result) {
    case ItemSave::ContactGone:
        msgInfo(ContactsUi::contactGoneText(), this);
        emit hub().contactsChanged(); // the contacts page lets it go
        return;
    case ItemSave::Gone:
        msgInfo(QStringLiteral("该信息已经被删除，无法保存！"), this);
        emit saved(); // the item lists are read again, without it
        return;
    case ItemSave::ChangedSinceShown:
        m_shown.answer(sent, RecordEdits::Result::ChangedSinceShown, stored, QStringLiteral("信息"), this);
        return;
    case ItemSave::Done:
        break;
    }
    // A false answer keeps the dialog open and sends no saved(), so the user can go on from the
    // boxes.
    if (!m_shown.answer(sent, RecordEdits::Result::Done, stored, QStringLiteral("信息"), this))
        return;
    emit saved();
    close();
}
