#include "ui/ComboFit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QTimer>
#include <QToolTip>

namespace Ui {

namespace {

const QString RuleName = QStringLiteral("qt_comboFit");

// The closed box's style option, as QComboBox fills it for painting.
QStyleOptionComboBox boxOption(const QComboBox* box)
{
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    option.frame = box->hasFrame();
    if (box->hasFocus() && !option.editable)
        option.state |= QStyle::State_Selected;
    option.subControls = QStyle::SC_All;
    option.currentText = box->currentText();
    option.iconSize = box->iconSize();
    if (box->currentIndex() >= 0) {
        option.currentIcon = box->itemIcon(box->currentIndex());
        const QVariant alignment = box->itemData(box->currentIndex(), Qt::TextAlignmentRole);
        if (alignment.isValid())
            option.textAlignment = static_cast<Qt::Alignment>(alignment.toUInt());
    }
    if (box->view() && box->view()->isVisible()) {
        option.state |= QStyle::State_On | QStyle::State_Sunken;
        option.activeSubControls = QStyle::SC_ComboBoxArrow;
    }
    return option;
}

// The width the closed box leaves for its text (the style draws it one pixel in from each side,
// after the icon).
int textRoom(const QComboBox* box, const QStyleOptionComboBox& option)
{
    QRect field =
        box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
    if (!option.currentIcon.isNull())
        field.setLeft(field.left() + option.iconSize.width() + 4);
    return field.width() - 2;
}

class ComboFit : public QObject
{
public:
    explicit ComboFit(QComboBox* box) : QObject(box), m_box(box)
    {
        setObjectName(RuleName);
        m_timer.setSingleShot(true);
        m_timer.setInterval(0);
        connect(&m_timer, &QTimer::timeout, this, &ComboFit::widenList);
        follow(box->model());
        box->installEventFilter(this);
    }

    void entriesChanged()
    {
        m_measured = false;
        // Entries that change while the list is open widen it again.
        if (m_widened)
            m_timer.start();
    }

    // The dropped-down list as wide as its widest entry (and never narrower than the box). Run as
    // the user opens it: the box makes its list only when first asked for it. Measuring every
    // entry is slow on a long list, so it is done once per change of the entries, not on every key.
    void widenList()
    {
        m_timer.stop();
        m_widened = true;
        if (m_box->model() != m_model)
            follow(m_box->model());
        QAbstractItemView* view = m_box->view();
        if (!view || (m_measured && view == m_view))
            return;
        int width = view->sizeHintForColumn(m_box->modelColumn()) + 2 * view->frameWidth();
        if (m_box->count() > m_box->maxVisibleItems())
            width += view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
        view->setMinimumWidth(std::max(width, 0));
        m_view = view;
        m_measured = true;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::FontChange:
        case QEvent::StyleChange:
            m_measured = false;
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
            widenList();
            return false;
        case QEvent::Paint:
            if (m_box->isEditable())
                return false;
            paint();
            return true;
        case QEvent::ToolTip: {
            const QString whole = m_box->currentText();
            if (!m_box->toolTip().isEmpty() || whole.isEmpty() || !isCut())
                return false;
            auto* help = static_cast<QHelpEvent*>(event);
            QToolTip::showText(help->globalPos(), whole, m_box, m_box->rect());
            return true;
        }
        default:
            return false;
        }
    }

private:
    void follow(QAbstractItemModel* model)
    {
        if (m_model)
            disconnect(m_model, nullptr, this, nullptr);
        m_model = model;
        m_measured = false;
        if (!model)
            return;
        for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
            connect(model, signal, this, &ComboFit::entriesChanged);
        connect(model, &QAbstractItemModel::modelReset, this, &ComboFit::entriesChanged);
        connect(model, &QAbstractItemModel::dataChanged, this, &ComboFit::entriesChanged);
        connect(model, &QAbstractItemModel::layoutChanged, this, &ComboFit::entriesChanged);
    }

    bool isCut() const
    {
        if (!m_box->isEditable())
            return comboShownText(m_box) != m_box->currentText();
        const QLineEdit* edit = m_box->lineEdit();
        return edit && edit->fontMetrics().horizontalAdvance(edit->text()) > edit->contentsRect().width() - 4;
    }

    // QComboBox's own painting, with the text cut with "…".
    void paint()
    {
        QStylePainter painter(m_box);
        painter.setPen(m_box->palette().color(QPalette::Text));
        QStyleOptionComboBox option = boxOption(m_box);
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        if (m_box->currentIndex() < 0 && !m_box->placeholderText().isEmpty()) {
            option.palette.setBrush(QPalette::ButtonText, option.palette.placeholderText());
            option.currentText = m_box->placeholderText();
        }
        option.currentText =
            m_box->fontMetrics().elidedText(option.currentText, Qt::ElideRight, textRoom(m_box, option));
        painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    }

    QComboBox* m_box;
    QPointer<QAbstractItemModel> m_model;
    QPointer<QAbstractItemView> m_view; // the list measured last
    QTimer m_timer;
    bool m_widened = false;
    bool m_measured = false; // the list's width fits the entries as they are
};

// Puts the rule on every combo box as it is first shown.
class ComboRule : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Subclasses paint themselves (the file dialog's folder box cuts a path in its middle).
        if (event->type() == QEvent::Polish && watched->metaObject() == &QComboBox::staticMetaObject)
            fitComboBox(static_cast<QComboBox*>(watched));
        return false;
    }
};

} // namespace

void installComboBoxRule()
{
    static ComboRule* rule = nullptr;
    if (!rule) {
        rule = new ComboRule(qApp);
        qApp->installEventFilter(rule);
    }
}

void fitComboBox(QComboBox* box)
{
    if (!box->findChild<QObject*>(RuleName, Qt::FindDirectChildrenOnly))
        new ComboFit(box);
}

QString comboShownText(const QComboBox* box)
{
    if (box->isEditable())
        return box->currentText();
    const QStyleOptionComboBox option = boxOption(box);
    return box->fontMetrics().elidedText(option.currentText, Qt::ElideRight, textRoom(box, option));
}

} // namespace Ui
