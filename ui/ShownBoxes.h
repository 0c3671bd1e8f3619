#pragma once
// What each box of an edit area read right after a stored record was shown in it. A save writes
// only the boxes the user changed since (platform/RecordEdits), so a field left alone never goes
// back over what another window or the other program wrote since.

#include <QList>
#include <QString>
#include <functional>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QTextEdit;
class QWidget;

namespace Ui {

class ShownBoxes
{
public:
    void add(QLineEdit* box);
    void add(QPlainTextEdit* box);
    void add(QTextEdit* box);
    void add(QComboBox* box); // read as Ui::choiceText
    void add(QDateEdit* box);

    // Every box (or `box`) was just filled from the stored record: what it reads now counts as shown.
    void shown();
    void shown(const QWidget* box);
    // True when `box` reads otherwise than right after it was shown.
    bool changed(const QWidget* box) const;

private:
    struct Box
    {
        const QWidget* box;
        std::function<QString()> read;
        QString atShow;
    };
    void add(const QWidget* box, std::function<QString()> read);
    QList<Box> m_boxes;
};

// A save refused because a field typed in was changed elsewhere since it was shown; `what` names
// the record ("目标", "条目").
QString changedSinceShownText(const QString& what);

} // namespace Ui
