#pragma once
// Adds a dream to the dream board: a title and a picture the user moves and zooms inside a fixed
// frame. What the frame shows is saved as a new picture file in the help folder.

#include <QDialog>
#include <QPoint>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

class Dlgphoto : public QDialog
{
    Q_OBJECT
public:
    explicit Dlgphoto(QWidget* parent = nullptr);

    void Command1_Click(); // 打开图像
    void Command2_Click(); // 保存
    // One zoom step: 1 % larger when the slider moved right of its last value, else 1 % smaller.
    void Slider1_Change(int value);
    // Releasing the slider puts it back to the middle, so every drag starts there.
    void Slider1_Release();
    // Dragging the picture keeps the point where the drag began under the pointer.
    void Image1_DragStart(const QPoint& inPicture);
    void Image1_DragMove(const QPoint& inPicture);

    QLabel* Label1;
    QLineEdit* Text1;
    QLabel* Label2;
    QFrame* Picture1;
    QLabel* Image1;
    QLabel* Label3;
    QSlider* Slider1;
    QLabel* Label4;
    QPushButton* Command1;
    QPushButton* Command2;

    QPoint DragStart;
    int LastZoomValue = 50;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_stretched = false; // after the first zoom step the picture fills Image1's size
};
