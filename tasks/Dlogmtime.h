#pragma once
// A stay-on-top dialog for a time of day on a slider of ten-minute steps.

#include <QDialog>

class QLineEdit;
class QPushButton;
class QSlider;

class Dlogmtime : public QDialog
{
    Q_OBJECT
public:
    explicit Dlogmtime(QWidget* parent = nullptr);

    // Puts the slider on the ten-minute step of the time in Text2 (the start of the day when Text2
    // holds no time). The load runs it.
    void setSliderFromText();
    // Slider value changed: tip text and Text2 show the position's time ("24:00:00" at 144).
    void Slider1_Change(int position);
    // Slider dragged: tip text only.
    void Slider1_Scroll(int position);

    void Command2_Click(); // "∨": one minute earlier, not before 00:00:00
    void Command1_Click(); // "取消"

    // Text of a slider position: "HH:mm:ss", 144 gives "24:00:00".
    static QString positionText(int position);

    QLineEdit* Text2;
    QSlider* Slider1;
    QPushButton* Command3; // "∧"
    QPushButton* Command2; // "∨"
    QPushButton* OKButton; // "确定"
    QPushButton* Command1; // "取消"
};
