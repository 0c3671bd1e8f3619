#pragma once
// "首页图片更换": opens a picture, lets the user move it with the mouse and scale it with the slider
// inside a frame the size of the home picture, and saves what the frame shows as the new home
// picture. Closing it refreshes the home picture when the home window is loaded.

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;
class QSlider;

class DlgPhotoDrm : public QDialog
{
    Q_OBJECT
public:
    explicit DlgPhotoDrm(QWidget* parent = nullptr);

    // Rules.
    void Command1_Click(); // open a picture
    void openPicture(const QString& path);
    void scaleStep(int value); // one slider step
    void sliderReleased();
    void Command2_Click(); // save
    void moveImage(const QPoint& pointer);

    QLabel* Label2;
    QFrame* Picture1;
    QLabel* Image1;
    QPushButton* Command1;
    QPushButton* Command2;
    QLabel* Label3;
    QSlider* Slider1;
    QLabel* Label4;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPoint m_grab;
    bool m_stretched = false;
    QPixmap m_picture;
};
