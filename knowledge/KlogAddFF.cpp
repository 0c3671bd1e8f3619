#include "knowledge/KlogAddFF.h"

#include "knowledge/KnowledgeUi.h"
#include "platform/Guarded.h"
#include "platform/Seams.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

KlogAddFF::KlogAddFF(QWidget* parent) : AddNoteForm(parent, "KlogAddFF", QStringLiteral("添加方法"))
{
    connect(Command1, &QPushButton::clicked, this, &KlogAddFF::Command1_Click);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect place = rect();
        place.moveCenter(screen->availableGeometry().center());
        move(place.topLeft());
    }
    guarded([this] { KnowledgeUi::fillCategoryBox(Combo3); }, this);
}

void KlogAddFF::Command1_Click()
{
    if (!inputComplete() || !addNote(0))
        return;
    msgInfo(QStringLiteral("添加成功！"), this);
    close();
}
