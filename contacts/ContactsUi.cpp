/*
 * Reads a set of contact boxes into a Contact, supplies the message for a deleted contact, and
 * draws the category icons on first use, keeping them for later calls.
 */
#include "contacts/ContactsUi.h"

#include "contacts/ContactStore.h"

#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QRadioButton>
#include <QTreeWidget>

namespace ContactsUi {

void readContactBoxes(const ContactBoxes& boxes, Contact& c)
{
    c.title = boxes.title->text();
    c.name = boxes.name->text();
    // Only the female button is read, so anything else, including neither button being checked,
    // gives 0.
    c.sex = boxes.female->isChecked() ? 1 : 0;
    c.tel = boxes.tel->text();
    c.mob = boxes.mob->text();
    c.add = boxes.add->text();
    c.zip = boxes.zip->text();
    c.email = boxes.email->text();
    c.msn = boxes.msn->text();
}

QString contactGoneText()
{
    return QStringLiteral("该联系人已经被删除！");
}

QIcon categoryIcon(int number)
{
    static const QColor colours[6] = {QColor(220, 60, 60),  QColor(240, 150, 30), QColor(60, 160, 70),
                                      QColor(40, 120, 210), QColor(150, 80, 190), QColor(140, 140, 140)};
    static QIcon icons[6];
    // Numbers out of range are clamped, not refused: 0 uses slot 0 just as 1 does, and 9 uses slot
    // 5 just as 6 does.
    const int i = qBound(1, number, 6) - 1;
    if (icons[i].isNull()) {
        // A small person: a head over shoulders, one colour per category.
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(colours[i]);
        p.drawEllipse(QRectF(5, 1, 6, 6));
        p.drawRoundedRect(QRectF(2, 8, 12, 7), 3, 3);
        icons[i] = QIcon(pixmap);
    }
    return icons[i];
}

} // namespace ContactsUi
