#include "ui/LineBoxFit.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>
#include <QToolTip>
#include <algorithm>

namespace Ui {

namespace {

const QString RuleName = QStringLiteral("qt_lineBoxFit");

// The width a line box lays its text out in: inside its frame and text margins, less the two
// pixels QLineEdit keeps free on either side.
int textRoom(const QLineEdit* box)
{
    QStyleOptionFrame option;
    option.initFrom(box);
    option.rect = box->contentsRect();
    option.lineWidth =
        box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    if (box->isReadOnly())
        option.state |= QStyle::State_ReadOnly;
    option.features = QStyleOptionFrame::None;
    const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
    return contents.marginsRemoved(box->textMargins()).width() - 2 * 2;
}

// Whether the box scrolls its text because it is wider than the box, as QLineEdit decides it.
bool isCut(const QLineEdit* box)
{
    if (box->text().isEmpty() || box->echoMode() != QLineEdit::Normal)
        return false;
    const QFontMetrics metrics = box->fontMetrics();
    const int width = metrics.horizontalAdvance(box->text()) + 1 + std::max(0, -metrics.minLeftBearing()) +
                      std::max(0, -metrics.minRightBearing());
    return width > textRoom(box);
}

class LineBoxFit : public QObject
{
public:
    explicit LineBoxFit(QLineEdit* box) : QObject(box), m_box(box)
    {
        setObjectName(RuleName);
        // Text the user types or pastes (and what a completion adds to it) marks the box modified;
        // a text the program sets does not.
        connect(box, &QLineEdit::textChanged, this, [this] {
            if (!m_box->isModified())
                showStart();
        });
        box->installEventFilter(this);
        showStart();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Resize:
        case QEvent::FontChange:
            if (!m_box->hasFocus() && !m_box->isModified())
                showStart();
            return false;
        case QEvent::FocusIn:
        case QEvent::FocusOut: {
            // Tab selects the whole text with the cursor at its end; leaving the box ends a look at
            // its end. A click keeps the cursor where it went, a switch of windows where it was.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            const bool byTab = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                               reason == Qt::ShortcutFocusReason;
            const bool left = event->type() == QEvent::FocusOut && reason != Qt::PopupFocusReason &&
                              reason != Qt::ActiveWindowFocusReason;
            if ((event->type() == QEvent::FocusIn && byTab) || left)
                QTimer::singleShot(0, this, [this] {
                    if (!m_box->isModified())
                        showStart();
                });
            return false;
        }
        case QEvent::ToolTip: {
            if (!m_box->toolTip().isEmpty() || !isCut(m_box))
                return false;
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), m_box->text(), m_box,
                               m_box->rect());
            return true;
        }
        default:
            return false;
        }
    }

private:
    // The box scrolled to the start of its text, a whole selection kept whole.
    void showStart()
    {
        if (!isCut(m_box))
            return;
        const int length = int(m_box->text().size());
        if (!m_box->hasSelectedText())
            m_box->setCursorPosition(0);
        else if (m_box->selectedText().size() == length)
            m_box->setSelection(length, -length);
    }

    QLineEdit* m_box;
};

// Puts the rule on every line box as it is first shown.
class LineBoxRule : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Polish) {
            if (auto* box = qobject_cast<QLineEdit*>(watched))
                fitLineBox(box);
        }
        return false;
    }
};

} // namespace

void installLineBoxRule()
{
    static LineBoxRule* rule = nullptr;
    if (!rule) {
        rule = new LineBoxRule(qApp);
        qApp->installEventFilter(rule);
    }
}

void fitLineBox(QLineEdit* box)
{
    // A spin box or date box shows its own short value its own way.
    if (qobject_cast<QAbstractSpinBox*>(box->parentWidget()))
        return;
    if (!box->findChild<QObject*>(RuleName, Qt::FindDirectChildrenOnly))
        new LineBoxFit(box);
}

} // namespace Ui
