#include "contacts/Dlogmodrjxx.h"

#include "contacts/ContactStore.h"
#include "contacts/ContactsUi.h"
#include "platform/Guarded.h"
#include "platform/Seams.h"
#include "ui/Controls.h"
#include "ui/DialogPlace.h"
#include "ui/Helpers.h"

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
    Combo1->addItem(caption);
    Combo1->setCurrentIndex(0);
    std::optional<InfoItem> item;
    guarded([&] { item = ContactStore::loadItem(itemId); }, this);
    if (item) {
        Text1->setText(item->title);
        RichTextBox1->setPlainText(item->content);
    }
}

void Dlogmodrjxx::Command1_Click()
{
    if (Text1->text().isEmpty()) {
        msgInfo(QStringLiteral("必须输入标题！"), this);
        Text1->setFocus();
        return;
    }
    if (RichTextBox1->toPlainText().isEmpty())
        RichTextBox1->setPlainText(QStringLiteral("暂无内容"));
    bool stored = false;
    if (!guarded(
            [&] {
                stored = ContactStore::updateItem(m_item, Text1->text(), RichTextBox1->toPlainText(),
                                                  Combo1->currentText());
            },
            this))
        return;
    if (!stored) {
        msgInfo(QStringLiteral("该信息已经被删除，无法保存！"), this);
        return;
    }
    emit saved();
    close();
}
