/*
 * Lets the user place a picture inside a fixed frame and stores what the frame shows as a dream.
 * Command1_Click loads a file into Image1, a label lying inside Picture1. The slider resizes that
 * label and the mouse, caught by eventFilter, moves it. Command2_Click checks the title, grabs the
 * frame as the user sees it and hands title, file name and a writer to JournalStore. The dialog is
 * accepted once the store reports the picture written; every earlier exit leaves it open with its
 * contents.
 */
#include "journal/Dlgphoto.h"

#include "journal/JournalStore.h"
#include "platform/Guarded.h"
#include "platform/Seams.h"
#include "ui/Controls.h"
#include "ui/Helpers.h"

#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

using Ui::placed;

namespace {
constexpr int SliderMiddle = 50;
}

// Slider1 gets its start value before its signals are connected, so building the dialog makes no
// zoom step. That value must equal the initial LastZoomValue, or the first movement would be
// compared with the wrong position.
Dlgphoto::Dlgphoto(QWidget* parent) : QDialog(parent)
{
    Ui::setUpDialog(this, "Dlgphoto", QStringLiteral("添加图像"), 4920, 4200);
    setAttribute(Qt::WA_DeleteOnClose, false); // shown modally by its opener, which owns it
    Label1 = placed(new QLabel(QStringLiteral("目标名称："), this), "Label1", 240, 240, 1200, 300);
    Text1 = placed(new QLineEdit(this), "Text1", 1440, 200, 3240, 360);
    Label2 = placed(new QLabel(QStringLiteral("目标图像："), this), "Label2", 240, 720, 1200, 300);
    Picture1 = placed(new QFrame(this), "Picture1", 1440, 720, 2085, 2280);
    Picture1->setFrameShape(QFrame::Box);
    Picture1->setStyleSheet(QStringLiteral("QFrame#Picture1 { background: white; }"));
    QWidget* inside = Ui::clientArea(Picture1);
    Image1 = Ui::named(new QLabel(inside), "Image1");
    Image1->setGeometry(inside->rect());
    Image1->installEventFilter(this);
    Image1->setCursor(Qt::OpenHandCursor);
    Label3 = placed(new QLabel(QStringLiteral("-"), this), "Label3", 1440, 3120, 180, 300);
    Slider1 = placed(new QSlider(Qt::Horizontal, this), "Slider1", 1620, 3120, 1725, 300);
    Slider1->setRange(0, 100);
    Slider1->setValue(SliderMiddle);
    Label4 = placed(new QLabel(QStringLiteral("+"), this), "Label4", 3375, 3120, 180, 300);
    Command1 = placed(new QPushButton(QStringLiteral("打开图像"), this), "Command1", 3720, 720, 960, 420);
    Command2 = placed(new QPushButton(QStringLiteral("保存"), this), "Command2", 3720, 3600, 960, 420);
    // Without this, Enter in the title box would press one of the buttons, as QDialog does with
    // auto-default ones.
    for (QPushButton* b : {Command1, Command2})
        b->setAutoDefault(false);

    connect(Command1, &QPushButton::clicked, this, &Dlgphoto::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Dlgphoto::Command2_Click);
    connect(Slider1, &QSlider::valueChanged, this, &Dlgphoto::Slider1_Change);
    connect(Slider1, &QSlider::sliderReleased, this, &Dlgphoto::Slider1_Release);
}

void Dlgphoto::Command1_Click()
{
    const QString file = FileDialogs::instance().openFile(this, QStringLiteral("打开图像"), QString(),
                                                          QStringLiteral("图像文件 (*.gif *.jpeg *.jpg)"));
    if (file.isEmpty())
        return;
    if (!QFileInfo::exists(file)) {
        msgInfo(QStringLiteral("文件不存在！"), this);
        return;
    }
    const QPixmap picture(file);
    // Before the first zoom the label takes the picture's own size. After it, m_stretched stays
    // true, so a newly opened picture is scaled into the size the label has by then. The label's
    // position is kept in both cases.
    Image1->setScaledContents(m_stretched);
    if (!m_stretched)
        Image1->resize(picture.size());
    Image1->setPixmap(picture);
}

void Dlgphoto::Slider1_Change(int value)
{
    m_stretched = true;
    Image1->setScaledContents(true);
    // Just the direction counts, not the distance: going from 50 to 58 in one signal is a single
    // step larger, and 58 to 57 a single step smaller.
    Image1->resize(zoomStep(Image1->size(), value > LastZoomValue));
    LastZoomValue = value;
}

void Dlgphoto::Slider1_Release()
{
    // Not a zoom step of its own; the next movement is measured from the middle again.
    const QSignalBlocker block(Slider1);
    Slider1->setValue(SliderMiddle);
    LastZoomValue = SliderMiddle;
}

void Dlgphoto::Image1_DragStart(const QPoint& inPicture)
{
    DragStart = inPicture;
}

void Dlgphoto::Image1_DragMove(const QPoint& inPicture)
{
    // Both points are in Image1's own coordinates, which travel with it. With DragStart (10,10)
    // and the pointer at (15,12) the label moves by (5,2), which puts the pointer back over
    // (10,10); DragStart therefore stays unchanged during a drag.
    Image1->move(Image1->pos() + inPicture - DragStart);
}

bool Dlgphoto::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Image1) {
        if (event->type() == QEvent::MouseButtonPress) {
            Image1_DragStart(static_cast<QMouseEvent*>(event)->position().toPoint());
            return true;
        }
        if (event->type() == QEvent::MouseMove) {
            auto* move = static_cast<QMouseEvent*>(event);
            // A move with another button held is swallowed without shifting the picture.
            if (move->buttons() & Qt::LeftButton)
                Image1_DragMove(move->position().toPoint());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void Dlgphoto::Command2_Click()
{
    // The length is checked on the trimmed title, which is also the text stored.
    const QString title = vbTrim(Text1->text());
    if (title.isEmpty()) {
        msgInfo(QStringLiteral("请填写梦想的标题！"), this);
        Text1->setFocus();
        return;
    }
    if (title.size() > JournalStore::MaxDreamTitle) {
        msgInfo(QStringLiteral("梦想标题太长，请简化！"), this);
        Text1->setFocus();
        return;
    }
    if (!DreamFiles::ensureFolder()) {
        msgInfo(QStringLiteral("无法建立图片文件夹：") + QDir::toNativeSeparators(DreamFiles::folder()),
                this);
        return;
    }
    const QString name = DreamFiles::uniqueName(DreamFiles::folder(), Clock::current());
    // The grab renders the frame with its children, so parts of Image1 outside the frame are cut
    // off and the box line is included.
    const QPixmap picture = Picture1->grab();
    QString picturePath;
    bool written = false;
    const bool ok = guarded(
        [&] {
            // The store decides the full path and calls back to have the file written. The path is
            // noted in passing so that the message below can name it.
            written = JournalStore::addDreamWithPicture(title, name, [&](const QString& path) {
                picturePath = path;
                return picture.save(path, "BMP");
            });
        },
        this);
    if (!ok)
        return;
    if (!written) {
        msgInfo(QStringLiteral("无法保存图片文件：") + QDir::toNativeSeparators(picturePath), this);
        return;
    }
    accept();
}
