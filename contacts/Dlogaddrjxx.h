#pragma once
// Adding an information item to one contact, of the kind of the tab it was opened on. For
// supplementary information a list of profile topics helps with the title; topics the contact
// already holds are drawn green.

#include <QDialog>
#include <functional>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

class Dlogaddrjxx : public QDialog
{
    Q_OBJECT
public:
    explicit Dlogaddrjxx(QWidget* parent = nullptr);

    // Shows the one instance; a new one is loaded for `contactId` and the kind `caption`, one that is
    // open already only comes forward. `onSaved` runs after each save of a newly loaded instance.
    static Dlogaddrjxx* open(qint64 contactId, const QString& caption, QObject* receiver,
                             std::function<void()> onSaved = {});
    void load(qint64 contactId, const QString& caption);

    void Command1_Click(); // 添加
    void Command2_Click(); // 辅助登记>> / <<取消辅助
    void topicClicked(int row);

    qint64 contactId() const { return m_contact; }

    QLineEdit* Text1;
    QPlainTextEdit* RichTextBox1;
    QComboBox* Combo1;
    QPushButton* Command1;
    QPushButton* Command2;
    QTreeWidget* ListView1;

    static constexpr int NarrowWidth = 6675;
    static constexpr int WideWidth = 10515;

signals:
    void saved();

private:
    void showNarrow(bool narrow = true);

    qint64 m_contact = 0;
};
