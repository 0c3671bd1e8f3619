/*
 * Edits a time of day as text in Text2 and as a slider in ten-minute steps. A slider change
 * rewrites the text through positionText, while setSliderFromText goes the other way by rounding
 * the text to the nearest step. Command2 lowers the text alone, leaving the slider where it is, so
 * the two may differ by less than a step or more.
 */
#include "tasks/Dlogmtime.h"

#include "platform/WindowEffects.h"
#include "ui/Controls.h"
#include "ui/DialogPlace.h"
#include "ui/OnceButton.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTime>

using Ui::placed;

namespace {

constexpr int StepSeconds = 600;  // one slider step: ten minutes
constexpr int DaySeconds = 86400; // position 144
constexpr int LastPosition = 144;

// Seconds after midnight of a time text ("H:mm:ss", "H:mm", "24:00:00"); -1 when it holds none.
int secondsOf(const QString& text)
{
    const QString t = text.trimmed();
    // QTime ends at 23:59:59.999, so the end of the day is matched as text before parsing.
    if (t == QLatin1String("24:00:00") || t == QLatin1String("24:00"))
        return DaySeconds;
    // The whole text must fit a format: "9:05" fails the first and is read by the second as 32700
    // seconds.
    for (const char* format : {"H:mm:ss", "H:mm"}) {
        const QTime time = QTime::fromString(t, QLatin1String(format));
        if (time.isValid())
            return time.msecsSinceStartOfDay() / 1000;
    }
    return -1;
}

// "HH:mm:ss" of a number of seconds after midnight (below one day).
QString clockText(int seconds)
{
    // addSecs wraps at midnight: 86400 would come out as "00:00:00", which is why positionText
    // handles the last position itself.
    return QTime(0, 0).addSecs(seconds).toString(QStringLiteral("HH:mm:ss"));
}

} // namespace

Dlogmtime::Dlogmtime(QWidget* parent) : QDialog(parent)
{
    Ui::setUpDialog(this, "Dlogmtime", QStringLiteral("时间设定"), 4680, 2040);

    Text2 = placed(new QLineEdit(this), "Text2", 240, 255, 1800, 360);
    Command3 = placed(new QPushButton(QStringLiteral("∧"), this), "Command3", 2100, 240, 390, 195);
    Command2 = placed(new QPushButton(QStringLiteral("∨"), this), "Command2", 2100, 435, 390, 195);

    Slider1 = placed(new QSlider(Qt::Horizontal, this), "Slider1", 240, 780, 4200, 450);
    Slider1->setRange(0, LastPosition);
    Slider1->setTickPosition(QSlider::TicksBelow);
    Slider1->setTickInterval(6); // one tick an hour

    OKButton = placed(new QPushButton(QStringLiteral("确定"), this), "OKButton", 1920, 1440, 1200, 420);
    Command1 = placed(new QPushButton(QStringLiteral("取消"), this), "Command1", 3240, 1440, 1200, 420);
    for (QPushButton* b : {Command3, Command2, OKButton, Command1})
        b->setAutoDefault(false);
    Ui::repeatable(Command3); // a minute a click
    Ui::repeatable(Command2);

    // "∧" and "确定" have no action.
    connect(Command2, &QPushButton::clicked, this, &Dlogmtime::Command2_Click);
    connect(Command1, &QPushButton::clicked, this, &Dlogmtime::Command1_Click);
    connect(Slider1, &QSlider::valueChanged, this, &Dlogmtime::Slider1_Change);
    connect(Slider1, &QSlider::sliderMoved, this, &Dlogmtime::Slider1_Scroll);

    WindowEffects::stayOnTop(this);
    move(DialogPlace::dialogPosition());
    setSliderFromText();
}

QString Dlogmtime::positionText(int position)
{
    if (position >= LastPosition)
        return QStringLiteral("24:00:00");
    return clockText(position * StepSeconds);
}

void Dlogmtime::setSliderFromText()
{
    const int seconds = secondsOf(Text2->text());
    // Adding half a step rounds to the nearest position: 05:04:59 gives 18599 / 600 = 30, shown as
    // 05:00:00, while 05:05:00 gives 31. Text without a time goes to 0.
    const int position = seconds < 0 ? 0 : qBound(0, (seconds + StepSeconds / 2) / StepSeconds, LastPosition);
    // A text that rounds to the position already set keeps its exact minutes, as valueChanged is
    // not emitted.
    Slider1->setValue(position); // a real change runs Slider1_Change
}

void Dlogmtime::Slider1_Change(int position)
{
    const QString text = positionText(position);
    Slider1->setToolTip(text);
    Text2->setText(text);
}

void Dlogmtime::Slider1_Scroll(int position)
{
    // Dragging updates the tooltip here; the text is left to Slider1_Change.
    Slider1->setToolTip(positionText(position));
}

void Dlogmtime::Command2_Click()
{
    const int seconds = secondsOf(Text2->text());
    if (seconds < 0)
        return;
    // Stops at midnight instead of wrapping to the day before: 00:00:30 becomes 00:00:00, and
    // 24:00:00 becomes 23:59:00.
    Text2->setText(clockText(qMax(0, seconds - 60)));
}

void Dlogmtime::Command1_Click()
{
    close();
}
