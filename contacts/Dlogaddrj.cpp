/*
 * Collects the fields of a new contact in an application-modal form and saves them through
 * ContactStore. The constructor lays out two columns of labels and boxes and loads the categories
 * into Combo1. Command1_Click gathers the input into a Contact and stores it, then tells the
 * opener through added and other windows through the hub, and closes. If the save fails or the
 * title is refused, the form stays open with the input intact.
 */
#include "contacts/Dlogaddrj.h"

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
#include <QPushButton>
#include <QRadioButton>

using Ui::placed;

Dlogaddrj::Dlogaddrj(QWidget* parent) : QDialog(parent)
{
    Ui::setUpDialog(this, "Dlogaddrj", QStringLiteral("添加人际关系联系人"), 7200, 4560);
    setWindowModality(Qt::ApplicationModal);
    const int label1 = 240, box1 = 1260, label2 = 3720, box2 = 4740;
    // Positions are in twips, with rows 480 apart: row(3) is 240 + 3 * 480 = 1680.
    auto row = [](int n) { return 240 + n * 480; };
    // The labels are kept in no member; the dialog owns them as their parent and deletes them with
    // itself.
    auto label = [this](const char* text, int left, int top) {
        (new QLabel(QString::fromUtf8(text), this))->setGeometry(Ui::twipsRect(left, top, 1020, 330));
    };
    label("关系名称：", label1, row(0));
    Text7 = placed(new QLineEdit(this), "Text7", box1, row(0), 2280, 330);
    label("姓    名：", label2, row(0));
    Text2 = placed(new QLineEdit(this), "Text2", box2, row(0), 2220, 330);
    label("性    别：", label1, row(1));
    Option1 = placed(new QRadioButton(QStringLiteral("男"), this), "Option1", box1, row(1), 900, 330);
    Option2 = placed(new QRadioButton(QStringLiteral("女"), this), "Option2", box1 + 960, row(1), 900, 330);
    // Radio buttons with the same parent exclude each other, so with one checked from the start a
    // choice is always present.
    Option1->setChecked(true);
    label("关系类别：", label2, row(1));
    Combo1 = placed(new QComboBox(this), "Combo1", box2, row(1), 2220, 330);
    label("联系电话：", label1, row(2));
    Text3 = placed(new QLineEdit(this), "Text3", box1, row(2), 2280, 330);
    label("手    机：", label2, row(2));
    Text4 = placed(new QLineEdit(this), "Text4", box2, row(2), 2220, 330);
    label("联系地址：", label1, row(3));
    Text5 = placed(new QLineEdit(this), "Text5", box1, row(3), 5700, 330);
    label("邮政编码：", label1, row(4));
    Text6 = placed(new QLineEdit(this), "Text6", box1, row(4), 2280, 330);
    label("EMAIL：", label2, row(4));
    Text8 = placed(new QLineEdit(this), "Text8", box2, row(4), 2220, 330);
    label("聊天工具：", label1, row(5));
    Text9 = placed(new QLineEdit(this), "Text9", box1, row(5), 2280, 330);
    Command1 =
        placed(new QPushButton(QStringLiteral("添加"), this), "Command1", 5760, row(6) + 60, 1200, 420);
    Command1->setAutoDefault(false);
    connect(Command1, &QPushButton::clicked, this, &Dlogaddrj::Command1_Click);

    move(DialogPlace::dialogPosition());
    QList<ContactStore::Named> categories;
    guarded([&] { categories = ContactStore::relationCategories(); }, this);
    // The entry for no category carries 0 and is added even if the categories could not be read,
    // so a contact can still be saved.
    Combo1->addItem(QStringLiteral("无类别"), qint64(0));
    for (const ContactStore::Named& c : categories)
        Combo1->addItem(c.name, c.id);
    Combo1->setCurrentIndex(0);
}

void Dlogaddrj::Command1_Click()
{
    Contact c;
    // The order must match the fields of ContactBoxes: title, name, female, tel, mob, add, zip,
    // email, msn. All but one are line edits, so a swapped pair would compile and save into the
    // wrong field.
    ContactsUi::readContactBoxes({Text7, Text2, Option2, Text3, Text4, Text5, Text6, Text8, Text9}, c);
    // readContactBoxes does not set the category. It is taken from the entry's data, as the
    // contact keeps the id and not the name.
    c.leibie = Combo1->currentData().toLongLong();
    ContactSave result = ContactSave::Done;
    if (!guarded([&] { result = ContactStore::addContact(c); }, this))
        return;
    // The store decides whether the title is acceptable; the form only explains the refusal and
    // puts the cursor in the title box.
    if (result == ContactSave::EmptyTitle) {
        msgInfo(QStringLiteral("请输入关系名称，比如‘同事’‘Corvane贸易’等等，以便您日后查找！"), this);
        Text7->setFocus();
        return;
    }
    emit added();
    emit hub().contactsChanged();
    close();
}
