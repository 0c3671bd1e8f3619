/*
 * Builds the frame's menu and workspace and keeps one list window in it at a time. A menu action
 * leads through its click handler to showList, which destroys the page on show, obtains the next
 * from Windows and puts it into the layout of m_area. m_active follows that page, and ActiveForm
 * hands it out.
 */
#include "stock/MDIForm1.h"

#include "stock/Frmcg.h"
#include "stock/Frmkc.h"
#include "stock/Frmxs.h"
#include "stock/StockUi.h"
#include "ui/DialogPlace.h"
#include "ui/Helpers.h"
#include "ui/Windows.h"

#include <QAction>
#include <QMenuBar>
#include <QVBoxLayout>

MDIForm1::MDIForm1()
{
    setObjectName(QStringLiteral("MDIForm1"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(StockUi::caption());
    QIcon icon;
    icon.addFile(QStringLiteral(":/data/images/icon32.png"), QSize(32, 32));
    icon.addFile(QStringLiteral(":/data/images/icon64.png"), QSize(64, 64));
    setWindowIcon(icon);
    kcgl = menuBar()->addAction(QStringLiteral("库存管理"));
    xsgl = menuBar()->addAction(QStringLiteral("销售管理"));
    cggl = menuBar()->addAction(QStringLiteral("采购管理"));
    kcgl->setObjectName(QStringLiteral("kcgl"));
    xsgl->setObjectName(QStringLiteral("xsgl"));
    cggl->setObjectName(QStringLiteral("cggl"));
    connect(kcgl, &QAction::triggered, this, &MDIForm1::kcgl_Click);
    connect(xsgl, &QAction::triggered, this, &MDIForm1::xsgl_Click);
    connect(cggl, &QAction::triggered, this, &MDIForm1::cggl_Click);

    // The list windows sit in the client area, in the desktop's workspace colour.
    m_area = new QWidget(this);
    m_area->setObjectName(QStringLiteral("workspace"));
    m_area->setBackgroundRole(QPalette::Dark);
    m_area->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(m_area);
    layout->setContentsMargins(0, 0, 0, 0);
    setCentralWidget(m_area);
    // 9840 x 6120 twips with the title bar the desktop adds.
    resize(twips(9840), twips(6120) - 30);
    DialogPlace::setMainFrame(this);
    // Comes last because showList needs m_area and its layout to exist already.
    kcgl_Click();
}

template <typename T> void MDIForm1::showList()
{
    // The old page goes even when the same kind is chosen again; it is forgotten before the delete
    // so that Windows::get does not hand back a dying page.
    if (m_active) {
        Windows::forget(m_active);
        delete m_active;
        m_active = nullptr;
    }
    T* page = Windows::get<T>();
    page->setParent(m_area);
    m_area->layout()->addWidget(page);
    // Qt hides a widget when its parent changes, so the page has to be shown explicitly.
    page->show();
    m_active = page;
}

void MDIForm1::kcgl_Click()
{
    showList<Frmkc>();
}

void MDIForm1::xsgl_Click()
{
    showList<Frmxs>();
}

void MDIForm1::cggl_Click()
{
    showList<Frmcg>();
}
