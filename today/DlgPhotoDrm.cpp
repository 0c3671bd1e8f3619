/*
 * Loads an image file, lets the user place and scale it behind a frame, and stores what the frame
 * shows as a picture file. The image label is a child of the frame, so moving or resizing the
 * label just changes which part the frame clips, and saving grabs the frame instead of the loaded
 * file. Saving writes the file first, then has PictureStore remember its name, then closes.
 * Closing emits homePictureChanged whether or not anything was saved.
 */
#include "today/DlgPhotoDrm.h"

#include "platform/Guarded.h"
#include "platform/Seams.h"
#include "today/PictureStore.h"
#include "ui/Controls.h"
#include "ui/Helpers.h"
#include "ui/RefreshHub.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

namespace {

// The last slider value seen stays for the program run.
int& lastValue()
{
    static int value = 0;
    return value;
}

} // namespace

DlgPhotoDrm::DlgPhotoDrm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DlgPhotoDrm"));
    setWindowTitle(QStringLiteral("首页图片更换"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(twips(3255), twips(3195));

    Label2 = Ui::placed(new QLabel(QStringLiteral("目标图像："), this), "Label2", 270, 120, 960, 240);
    Picture1 = Ui::placed(new QFrame(this), "Picture1", 255, 390, 1575, 1950);
    Picture1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Picture1->setAutoFillBackground(true);
    Image1 = Ui::placed(new QLabel(Ui::clientArea(Picture1)), "Image1", 0, 0, 1500, 1890);
    Image1->setCursor(Qt::SizeAllCursor);
    // The label's mouse presses and moves are handled in eventFilter, where they drag the picture.
    Image1->installEventFilter(this);
    Command1 = Ui::placed(new QPushButton(QStringLiteral("打开图像"), this), "Command1", 1950, 390, 960, 375);
    Command2 = Ui::placed(new QPushButton(QStringLiteral("保存"), this), "Command2", 1950, 1020, 960, 375);
    QFont big(QStringLiteral("宋体"));
    big.setPointSize(12);
    Label3 = Ui::placed(new QLabel(QStringLiteral("-"), this), "Label3", 75, 2415, 240, 240);
    Label3->setFont(big);
    Slider1 = Ui::placed(new QSlider(Qt::Horizontal, this), "Slider1", 210, 2460, 2220, 285);
    Slider1->setRange(0, 100);
    Slider1->setValue(50);
    Slider1->setSingleStep(1);
    Slider1->setPageStep(10);
    Label4 = Ui::placed(new QLabel(QStringLiteral("+"), this), "Label4", 2460, 2415, 195, 285);
    Label4->setFont(big);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    // Only the user's own steps scale; putting the thumb back does not.
    connect(Slider1, &QSlider::actionTriggered, this, [this] { scaleStep(Slider1->sliderPosition()); });
    connect(Slider1, &QSlider::sliderReleased, this, [this] { sliderReleased(); });
}

void DlgPhotoDrm::Command1_Click()
{
    const QString path = FileDialogs::instance().openFile(
        this, QStringLiteral("打开图像"), QString(), QStringLiteral("图像文件 (*.gif *.jpeg *.jpg *.bmp)"));
    if (path.isEmpty())
        return;
    if (!QFileInfo::exists(path)) {
        msgInfo(QStringLiteral("文件不存在！"), this);
        return;
    }
    openPicture(path);
}

void DlgPhotoDrm::openPicture(const QString& path)
{
    // The new picture is checked before anything is replaced, so a file that cannot be decoded
    // leaves the current one in place.
    QPixmap picture(path);
    if (picture.isNull()) {
        msgInfo(QStringLiteral("无法读取这个图像文件！"), this);
        return;
    }
    m_picture = picture;
    // Until the slider is first used, the label takes the picture's own size. Afterwards a newly
    // opened picture is stretched into the label's current size.
    Image1->setScaledContents(m_stretched);
    if (!m_stretched)
        Image1->resize(picture.size());
    Image1->setPixmap(picture);
}

void DlgPhotoDrm::scaleStep(int value)
{
    // The caller passes sliderPosition, because the slider's value() has not caught up yet when
    // actionTriggered fires.
    m_stretched = true;
    Image1->setScaledContents(true);
    Image1->resize(zoomStep(Image1->size(), value > lastValue()));
    lastValue() = value;
}

void DlgPhotoDrm::sliderReleased()
{
    const QSignalBlocker block(Slider1);
    Slider1->setValue(50);
}

void DlgPhotoDrm::moveImage(const QPoint& pointer)
{
    // Both points are in label coordinates, so their difference is the distance to move. Grabbed
    // at (10,10) with the pointer now at (15,12), a label at (0,0) goes to (5,2), which puts the
    // grabbed point back under the pointer.
    Image1->move(Image1->pos() + pointer - m_grab);
}

void DlgPhotoDrm::Command2_Click()
{
    const QString folder = PictureStore::folder();
    const QString name = PictureStore::newName(Clock::current(), folder);
    const QPixmap frame = Picture1->grab();
    // Nothing is saved when the folder cannot be created. On failure the dialog stays open with
    // the picture as placed.
    if (!QDir().mkpath(folder) || !frame.save(QDir(folder).filePath(name), "BMP")) {
        msgInfo(QStringLiteral("图片无法保存到文件夹“%1”，请检查该文件夹是否可以写入！").arg(folder), this);
        return;
    }
    if (guarded([&] { PictureStore::remember(name); }, this))
        close();
}

void DlgPhotoDrm::closeEvent(QCloseEvent* event)
{
    event->accept();
    // Never loads the home window behind another page: only a loaded one shows the new picture.
    emit hub().homePictureChanged();
}

bool DlgPhotoDrm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Image1) {
        if (event->type() == QEvent::MouseButtonPress) {
            m_grab = static_cast<QMouseEvent*>(event)->position().toPoint();
            return true;
        }
        if (event->type() == QEvent::MouseMove) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->buttons() & Qt::LeftButton) {
                moveImage(mouse->position().toPoint());
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}
