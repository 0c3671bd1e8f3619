#include "stock/StockPage.h"

#include "ui/Controls.h"
#include "ui/Helpers.h"

#include <QAction>
#include <QLabel>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>

namespace {

const int kMargin = 60;        // twips around the list
const int kFooterHeight = 420; // twips of the label row under the list

// Pictures of the four buttons: add, change, delete, and the fourth's own.
const QStyle::StandardPixmap kIcons[] = {QStyle::SP_FileDialogNewFolder, QStyle::SP_FileDialogDetailedView,
                                         QStyle::SP_TrashIcon, QStyle::SP_FileDialogContentsView};

} // namespace

StockPage::StockPage(const char* name, const QStringList& captions, const QStringList& keys)
{
    setObjectName(QLatin1String(name));
    resize(twips(9870), twips(6135));
    // The page has the window colour of its own over the frame's dark workspace, so its labels keep
    // the window's dark text on it rather than a light one on grey.
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);
    Toolbar1 = Ui::named(new QToolBar(this), "Toolbar1");
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    Toolbar1->setMovable(false);
    for (int i = 0; i < captions.size(); ++i) {
        QAction* action = Toolbar1->addAction(style()->standardIcon(kIcons[i % 4]), captions.at(i));
        if (i < keys.size())
            action->setObjectName(keys.at(i));
        connect(action, &QAction::triggered, this, [this, i] { Toolbar1_ButtonClick(i + 1); });
    }
    ListView1 = Ui::named(new QTreeWidget(this), "ListView1");
}

QLabel* StockPage::footerLabel(const char* name, int left, int width)
{
    auto* l = Ui::named(new QLabel(this), name);
    l->setProperty("footerLeft", left);
    l->setProperty("footerWidth", width);
    m_footer << l;
    return l;
}

void StockPage::fitDateAndNote(int dateColumn)
{
    Ui::fitColumn(ListView1, dateColumn, QStringLiteral("0000-00-00"));
    Ui::stretchColumn(ListView1, ListView1->columnCount() - 1);
}

bool StockPage::hasRows() const
{
    return ListView1->topLevelItemCount() > 0;
}

void StockPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Toolbar1->setGeometry(0, 0, width(), Toolbar1->sizeHint().height());
    const int top = twips(m_listTop);
    const int footer = twips(kFooterHeight);
    const int margin = twips(kMargin);
    ListView1->setGeometry(margin, top, width() - 2 * margin, height() - top - footer);
    for (QLabel* l : m_footer)
        l->setGeometry(twips(l->property("footerLeft").toInt()), height() - footer + twips(60),
                       twips(l->property("footerWidth").toInt()), twips(300));
}
