#pragma once
// The mouse wheel and clicks into choice, date and number boxes, as the window system delivers them.

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>

namespace WheelInput {

// One notch of the mouse wheel, down (or up, `delta` 120), over the middle of `box`, delivered as the window
// system delivers it to the widget under the cursor: Qt gives the focus by the focus policies and hands the
// event up to what holds the widget when the widget leaves it alone.
inline void turnWheel(QWidget* box, int delta = -120)
{
    QWidget* window = box->window();
    const QPoint inWindow = box->mapTo(window, box->rect().center());
    QWidget* under = window->childAt(inWindow);
    QVERIFY(under == box || box->isAncestorOf(under));
    const QPointF at = under->mapFrom(window, inWindow);
    QWheelEvent wheel(at, under->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    QApplication::instance()->notify(under, &wheel);
}

// The user gives `box` the focus with a click on its text, which lands on the widget under the
// mouse (a date box's text field); a combo box's list that drops down is closed again. A slider is
// pressed on its handle, so it keeps its value.
inline void clickInto(QWidget* box)
{
    QPoint at(box->width() / 4, box->height() / 2);
    if (auto* slider = qobject_cast<QSlider*>(box)) {
        QStyleOptionSlider opt;
        opt.initFrom(slider);
        opt.orientation = slider->orientation();
        opt.minimum = slider->minimum();
        opt.maximum = slider->maximum();
        opt.sliderPosition = slider->sliderPosition();
        opt.sliderValue = slider->value();
        opt.singleStep = slider->singleStep();
        opt.pageStep = slider->pageStep();
        opt.upsideDown = slider->invertedAppearance();
        opt.tickPosition = slider->tickPosition();
        opt.tickInterval = slider->tickInterval();
        opt.subControls = QStyle::SC_All;
        at = slider->style()
                 ->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, slider)
                 .center();
    }
    QWidget* under = box->childAt(at) ? box->childAt(at) : box;
    QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(box, at));
    if (QWidget* list = QApplication::activePopupWidget()) {
        QTest::keyClick(list, Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());
    }
    QTRY_VERIFY(box->hasFocus());
}

// The user reaches `box` with Tab from the control before it.
inline void tabInto(QWidget* box)
{
    QWidget* before = box->previousInFocusChain();
    while (before != box &&
           (!(before->focusPolicy() & Qt::TabFocus) || !before->isVisible() || !before->isEnabled()))
        before = before->previousInFocusChain();
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    QTRY_VERIFY(box->hasFocus());
}

// What the box shows.
inline QString shown(const QWidget* box)
{
    if (auto* combo = qobject_cast<const QComboBox*>(box))
        return combo->currentText();
    if (auto* slider = qobject_cast<const QSlider*>(box))
        return QString::number(slider->value());
    return static_cast<const QDateEdit*>(box)->date().toString(Qt::ISODate);
}

} // namespace WheelInput
