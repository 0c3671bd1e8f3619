#pragma once
// Editing one information item: its title, text and (as the tab it was opened on) its kind. A save
// writes only the boxes changed here; nothing is written for an item or contact deleted meanwhile.

#include "contacts/ContactStore.h"
#include "ui/ShownBoxes.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class Dlogmodrjxx : public QDialog
{
    Q_OBJECT
public:
    explicit Dlogmodrjxx(QWidget* parent = nullptr);

    // Shows the one instance; a new one loads item `itemId`, one that is open already keeps the item
    // it loaded and only comes forward.
    static Dlogmodrjxx* open(qint64 itemId, const QString& caption, QObject* receiver,
                             std::function<void()> onSaved = {});
    void load(qint64 itemId, const QString& caption);

    void Command1_Click(); // 修改

    qint64 itemId() const { return m_item; }

    QLineEdit* Text1;
    QPlainTextEdit* RichTextBox1;
    QComboBox* Combo1;
    QPushButton* Command1;

signals:
    // The item was written, or found deleted: the item lists are read again.
    void saved();

private:
    qint64 m_item = 0;
    Ui::ShownRecord<InfoItem> m_shown;
};
