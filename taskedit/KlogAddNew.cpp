/*
 * Runs the quick way to add a task. The constructor creates the shared task controls, rearranges
 * them for a narrower window and hands them to a TaskForm with the quick-add rules. The first
 * showing presets and fills the boxes, and save validates, writes through the form, announces the
 * change and closes.
 */
#include "taskedit/KlogAddNew.h"
#include "ui/Controls.h"
#include "ui/Routes.h"

#include "platform/Guarded.h"
#include "platform/Seams.h"
#include "taskedit/TaskEditStore.h"
#include "ui/AppState.h"
#include "ui/Helpers.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

namespace {
// The dialog's own icon: a note card with a red "new" corner.
QIcon quickAddIcon()
{
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(64, 64, 64), 2));
    p.setBrush(QColor(255, 255, 240));
    p.drawRoundedRect(QRectF(4, 3, 22, 26), 3, 3);
    p.setPen(QPen(QColor(120, 120, 120), 2));
    for (int y = 11; y <= 23; y += 6)
        p.drawLine(9, y, 21, y);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 30, 30));
    p.drawEllipse(QRectF(18, 17, 13, 13));
    p.setPen(QPen(Qt::white, 2));
    p.drawLine(QPointF(24.5, 19.5), QPointF(24.5, 27.5));
    p.drawLine(QPointF(20.5, 23.5), QPointF(28.5, 23.5));
    return QIcon(pm);
}
} // namespace

KlogAddNew::KlogAddNew(QWidget* parent) : QDialog(parent), TaskForm::Controls(TaskForm::create(this))
{
    setObjectName(QStringLiteral("KlogAddNew"));
    setWindowTitle(QStringLiteral("添加任务"));
    setWindowIcon(quickAddIcon());
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    // A window of its own in the taskbar, resizable, without a maximise button.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    // setChecked emits no clicked signal, so ticking here leaves the day and time boxes enabled;
    // load applies the rules once the form exists.
    Check2->setChecked(true);
    Check1->setChecked(true);

    TaskForm::placeAddForm(*this);
    // Narrower than the full dialog, which has the contact button.
    Ui::place(Text1, 1140, 210, 4365, 300);
    Ui::place(Check2, 1215, 2055, 1050, 240);
    Ui::place(Slider1, 90, 2745, 5415, 375);
    Ui::place(labelSlider12, 2475, 3105, 495, 150);
    Ui::place(labelSlider24, 5085, 3105, 495, 150);
    Ui::place(Combo4, 3465, 5340, 1695, 300);
    Ui::place(Text3, 4545, 5730, 600, 255);
    Ui::place(OKButton, 3840, 6135, 975, 300);
    resize(twips(5730), twips(6525));

    m_form = new TaskForm(*this, TaskForm::quickAddRules(), this);
    connect(OKButton, &QPushButton::clicked, this, [this] { save(); });
    Ui::noEnterButton(this);
}

void KlogAddNew::setVisible(bool visible)
{
    // The flag stops a later hide and show from overwriting what the user has typed.
    if (visible && !m_loaded) {
        m_loaded = true;
        load();
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            move(area.center() - QPoint(width() / 2, height() / 2));
        }
    }
    QDialog::setVisible(visible);
}

void KlogAddNew::load()
{
    m_form->presetNewTask(Clock::current());
    TaskEditStore::NewTaskLists lists;
    // A failed read leaves the lists empty, and the dialog still opens, with "无" as the one role.
    guarded([&] { lists = TaskEditStore::newTaskLists(); }, this);
    m_form->fillNewTaskLists(lists);
    // Check2 is ticked, so this disables the day box, Check1 and the time controls.
    m_form->scheduleRule();
    m_form->reminderRule();
}

void KlogAddNew::save()
{
    if (!m_form->validate())
        return;
    EditorChoice choice = m_form->choice();
    // choice() does not read Check3, so the desktop mark is added here.
    choice.desktopShow = Check3->isChecked();
    bool newCategory = false;
    qint64 id = 0;
    // A refused or failed write leaves the dialog open with its entries, and nothing is announced.
    if (!m_form->addNewTask(choice, &newCategory, &id))
        return;
    // Today's reminder times are rebuilt by whoever runs the reminder timer (the tray here).
    TaskForm::announceSaved(newCategory);
    appState().TaskCardMode = 2;
    if (Check3->isChecked())
        Routes::openTaskCard(id);
    close();
}
