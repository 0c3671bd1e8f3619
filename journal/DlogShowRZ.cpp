/*
 * Sets up a read-only text window of fixed size that opens empty: its opener fills RichTextBox1,
 * and closing it deletes the window.
 */
#include "journal/DlogShowRZ.h"

#include "ui/Controls.h"
#include "ui/Helpers.h"

#include <QPlainTextEdit>

DlogShowRZ::DlogShowRZ(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("DlogShowRZ"));
    setWindowTitle(QStringLiteral("您写的晨间日志"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(twips(6600), twips(5400));
    RichTextBox1 = Ui::placed(new QPlainTextEdit(this), "RichTextBox1", 0, 0, 6600, 5400);
    RichTextBox1->setReadOnly(true);
}
