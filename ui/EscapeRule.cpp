#include "ui/EscapeRule.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <algorithm>

namespace Ui {

namespace {

const char* const DiscardsProperty = "quorvelEscapeDiscards";
const char* const ClosesProperty = "quorvelEscapeCloses";
const char* const ChosenProperty = "quorvelChosen";        // the user picked another entry
const char* const AtInputProperty = "quorvelIndexAtInput"; // the entry shown when the user took the box
const char* const SteppingProperty = "quorvelStepping";    // the wheel is changing the box's value

bool discards(const QWidget* box, const QWidget* window)
{
    for (const QWidget* w = box; w; w = w->parentWidget()) {
        if (w->property(DiscardsProperty).toBool())
            return true;
        if (w == window)
            break;
    }
    return false;
}

// An emptied box holds nothing to lose (the windows empty a box after adding what it held).
bool typedInto(const QLineEdit* box)
{
    return !box->isReadOnly() && box->isModified() && !box->text().isEmpty();
}

template <typename TextBox> bool typedInto(const TextBox* box)
{
    return !box->isReadOnly() && box->document()->isModified() && !box->document()->isEmpty();
}

// A choice the user changed is as much work as typed text; an entry the program shows is not. So is a
// date, a number or a slider's place the wheel changed.
bool chosenHere(const QWidget* box)
{
    return box->isEnabled() && box->property(ChosenProperty).toBool();
}
bool typedInto(const QComboBox* box)
{
    return chosenHere(box);
}
bool typedInto(const QAbstractSpinBox* box)
{
    return chosenHere(box);
}
bool typedInto(const QAbstractSlider* box)
{
    return chosenHere(box);
}

// What a date or number box or a slider shows.
QString valueOf(const QWidget* box)
{
    if (auto* slider = qobject_cast<const QAbstractSlider*>(box))
        return QString::number(slider->value());
    if (auto* spin = qobject_cast<const QAbstractSpinBox*>(box))
        return spin->text();
    return QString();
}

// A date or number box or a slider follows the value the wheel gives it from the one it showed when
// first stepped, until the program shows another (its own setValue, not the wheel's, changes it).
void followValue(QWidget* box)
{
    if (!box->property(ChosenProperty).isValid()) {
        box->setProperty(ChosenProperty, false);
        const auto shownByProgram = [box] {
            if (!box->property(SteppingProperty).toBool())
                box->setProperty(ChosenProperty, false);
        };
        if (auto* slider = qobject_cast<QAbstractSlider*>(box))
            QObject::connect(slider, &QAbstractSlider::valueChanged, box, shownByProgram);
        else if (auto* line = box->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly))
            QObject::connect(line, &QLineEdit::textChanged, box, shownByProgram);
    }
    if (!box->property(ChosenProperty).toBool())
        box->setProperty(AtInputProperty, valueOf(box));
}

// The box follows what the user picks from the moment the user first takes it in hand (a press, a
// key or the wheel): an entry picked that differs from the one shown then is the user's choice,
// until the program shows another entry (as setText ends what was typed into a line box).
void followChoices(QComboBox* box)
{
    box->setProperty(AtInputProperty, box->currentIndex());
    if (box->property(ChosenProperty).isValid())
        return;
    box->setProperty(ChosenProperty, false);
    QObject::connect(box, &QComboBox::currentIndexChanged, box,
                     [box] { box->setProperty(ChosenProperty, false); });
    QObject::connect(box, &QComboBox::activated, box, [box](int index) {
        if (index != box->property(AtInputProperty).toInt())
            box->setProperty(ChosenProperty, true);
    });
}

// Every box of type Box in `window`, and `window` itself when it is one.
template <typename Box> QList<Box*> boxesOf(QWidget* window)
{
    QList<Box*> boxes = window->findChildren<Box*>();
    if (auto* box = qobject_cast<Box*>(window))
        boxes.prepend(box);
    return boxes;
}

template <typename Box> bool anyTyped(const QWidget* window)
{
    const QList<Box*> boxes = window->findChildren<Box*>();
    return std::any_of(boxes.begin(), boxes.end(),
                       [window](const Box* box) { return typedInto(box) && !discards(box, window); });
}

// Sees an Esc only once the focused control has passed it on to its dialog, so a control that uses
// Esc itself (an open list, a cell being renamed) keeps doing so.
class EscapeFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::KeyPress || type == QEvent::Wheel) {
            if (auto* box = qobject_cast<QComboBox*>(watched))
                followChoices(box);
        }
        if (type != QEvent::KeyPress || !static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel))
            return false;
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (!dialog)
            return closeWindow(watched);
        // Qt's own prompts (the file chooser, the input box) have a cancel button, which Esc
        // presses as it always did; a name typed there is quickly typed again.
        if (qobject_cast<QFileDialog*>(dialog) || qobject_cast<QInputDialog*>(dialog))
            return false;
        return holdsTypedText(dialog);
    }

private:
    // Qt closes no window but a dialog on Esc; a window marked as working as one closes here.
    static bool closeWindow(QObject* watched)
    {
        auto* window = qobject_cast<QWidget*>(watched);
        if (!window || !window->isWindow() || !window->property(ClosesProperty).toBool())
            return false;
        if (!holdsTypedText(window))
            window->close();
        return true;
    }
};

} // namespace

void installEscapeRule()
{
    static QPointer<EscapeFilter> filter;
    if (filter || !qApp)
        return;
    filter = new EscapeFilter(qApp);
    qApp->installEventFilter(filter);
}

void escapeDiscards(QWidget* widget)
{
    widget->setProperty(DiscardsProperty, true);
}

void escapeCloses(QWidget* window)
{
    window->setProperty(ClosesProperty, true);
}

void textSaved(QWidget* window)
{
    for (QLineEdit* box : boxesOf<QLineEdit>(window))
        box->setModified(false);
    for (QTextEdit* box : boxesOf<QTextEdit>(window))
        box->document()->setModified(false);
    for (QPlainTextEdit* box : boxesOf<QPlainTextEdit>(window))
        box->document()->setModified(false);
    const auto notChosen = [](QWidget* box) {
        if (box->property(ChosenProperty).isValid())
            box->setProperty(ChosenProperty, false);
    };
    for (QComboBox* box : boxesOf<QComboBox>(window))
        notChosen(box);
    for (QAbstractSpinBox* box : boxesOf<QAbstractSpinBox>(window))
        notChosen(box);
    for (QAbstractSlider* box : boxesOf<QAbstractSlider>(window))
        notChosen(box);
}

bool holdsTypedText(const QWidget* window)
{
    if (discards(window, window))
        return false;
    return anyTyped<QLineEdit>(window) || anyTyped<QTextEdit>(window) || anyTyped<QPlainTextEdit>(window) ||
           anyTyped<QComboBox>(window) || anyTyped<QAbstractSpinBox>(window) ||
           anyTyped<QAbstractSlider>(window);
}

bool pickedByUser(const QWidget* box)
{
    return box->property(ChosenProperty).toBool();
}

void stepInHand(QWidget* box, const std::function<void()>& step)
{
    if (auto* combo = qobject_cast<QComboBox*>(box)) {
        followChoices(combo); // the entry it steps to is activated, as one picked from the list
        step();
        return;
    }
    followValue(box);
    box->setProperty(SteppingProperty, true);
    step();
    box->setProperty(SteppingProperty, QVariant());
    box->setProperty(ChosenProperty, valueOf(box) != box->property(AtInputProperty).toString());
}

} // namespace Ui
