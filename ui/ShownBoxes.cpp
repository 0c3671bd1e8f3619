#include "ui/ShownBoxes.h"

#include "ui/Controls.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace Ui {

void ShownBoxes::add(const QWidget* box, std::function<QString()> read)
{
    m_boxes << Box{box, std::move(read), QString()};
    m_boxes.last().atShow = m_boxes.last().read();
}

void ShownBoxes::add(QLineEdit* box)
{
    add(box, [box] { return box->text(); });
}

void ShownBoxes::add(QPlainTextEdit* box)
{
    add(box, [box] { return box->toPlainText(); });
}

void ShownBoxes::add(QTextEdit* box)
{
    add(box, [box] { return box->toPlainText(); });
}

void ShownBoxes::add(QComboBox* box)
{
    add(box, [box] { return choiceText(box); });
}

void ShownBoxes::add(QDateEdit* box)
{
    add(box, [box] { return box->date().toString(Qt::ISODate); });
}

void ShownBoxes::shown()
{
    for (Box& b : m_boxes)
        b.atShow = b.read();
}

void ShownBoxes::shown(const QWidget* box)
{
    for (Box& b : m_boxes) {
        if (b.box == box)
            b.atShow = b.read();
    }
}

bool ShownBoxes::changed(const QWidget* box) const
{
    for (const Box& b : m_boxes) {
        if (b.box == box)
            return b.read() != b.atShow;
    }
    return false;
}

QString changedSinceShownText(const QString& what)
{
    return QStringLiteral("该%1在显示之后已经被修改，这次修改没有保存，请核对后再修改！").arg(what);
}

} // namespace Ui
