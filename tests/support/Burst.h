#pragma once
// Clicks and key presses at chosen times, through the real event path. QTest moves its clock a
// double-click interval on after every release so that its clicks never make double-clicks; a burst
// sets the gap before each press itself. Keys carry times on the same clock (QTest's keys carry none).

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

namespace Burst {

// A left click on `widget`, its press `gap` ms after the last release.
inline void click(QWidget* widget, int gap)
{
    QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
    QTest::mousePress(widget, Qt::LeftButton, {}, QPoint(), gap);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, QPoint(), 1);
}

inline void sendKey(QWidget* widget, QEvent::Type type, int key, bool autoRepeat)
{
    const QString text = key == Qt::Key_Space                            ? QStringLiteral(" ")
                         : key == Qt::Key_Return || key == Qt::Key_Enter ? QStringLiteral("\r")
                                                                         : QString();
    QKeyEvent event(type, key, Qt::NoModifier, text, autoRepeat);
    event.setTimestamp(ulong(QTest::lastMouseTimestamp));
    QSpontaneKeyEvent::setSpontaneous(&event);
    QApplication::instance()->notify(widget, &event);
}

// `key` pressed on `widget` (the focused widget) `gap` ms after the last release, and released;
// `repeats` more presses come while it is held, as the keyboard repeats a held key (the first after
// half a second, then every 30 ms).
inline void key(QWidget* widget, int key, int gap, int repeats = 0)
{
    QTest::lastMouseTimestamp += gap - QTest::mouseDoubleClickInterval;
    sendKey(widget, QEvent::KeyPress, key, false);
    for (int i = 0; i < repeats; ++i) {
        QTest::lastMouseTimestamp += i == 0 ? 500 : 30;
        sendKey(widget, QEvent::KeyRelease, key, true);
        sendKey(widget, QEvent::KeyPress, key, true);
    }
    QTest::lastMouseTimestamp += 1;
    sendKey(widget, QEvent::KeyRelease, key, false);
    QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;
    QApplication::processEvents();
}

// Presses `button` by `steps`, each a letter and the gap before it in ms: "c0 c150 s150" is a click,
// another click 150 ms after it and Space 150 ms after that (c: click, s: Space, e: Enter).
inline void press(QWidget* button, const QString& steps)
{
    for (const QString& step : steps.split(QLatin1Char(' '))) {
        const int gap = step.mid(1).toInt();
        switch (step.at(0).toLatin1()) {
        case 'c':
            click(button, gap);
            break;
        case 's':
            key(button, Qt::Key_Space, gap);
            break;
        case 'e':
            key(button, Qt::Key_Return, gap);
            break;
        default:
            QFAIL("unknown step");
        }
    }
}

} // namespace Burst
