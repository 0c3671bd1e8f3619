#include "ui/EscapeRule.h"

#include <QApplication>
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
        if (event->type() != QEvent::KeyPress ||
            !static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel))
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
    for (QLineEdit* box : window->findChildren<QLineEdit*>())
        box->setModified(false);
    for (QTextEdit* box : window->findChildren<QTextEdit*>())
        box->document()->setModified(false);
    for (QPlainTextEdit* box : window->findChildren<QPlainTextEdit*>())
        box->document()->setModified(false);
}

bool holdsTypedText(const QWidget* window)
{
    if (discards(window, window))
        return false;
    return anyTyped<QLineEdit>(window) || anyTyped<QTextEdit>(window) || anyTyped<QPlainTextEdit>(window);
}

} // namespace Ui
