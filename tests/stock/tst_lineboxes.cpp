// Line boxes of both programs that the program fills with a value longer than the box, opened as the
// user opens them: each shows the start of its value, and its whole value when the mouse rests on it.
#include "support/Seed.h"
#include "support/TestRegistry.h"

#include "shell/ShellHarness.h"
#include "stock/Dlgxgsp.h"
#include "stock/Dlogtjxsd.h"
#include "stock/MDIForm1.h"
#include "stock/StockPage.h"
#include "stock/StockStartup.h"
#include "stock/dlgxgcgd.h"
#include "tasks/Dlogweituo.h"
#include "tasks/Frmrw.h"

#include <QAction>
#include <QComboBox>
#include <QHelpEvent>
#include <QLineEdit>
#include <QTest>
#include <QToolTip>
#include <QTreeWidget>

namespace {

const QString kTask = QStringLiteral("整理第四季度全部门店客户回访记录并汇总成报告");
const QString kGoods = QStringLiteral("得力A4复印纸（70g 500张/包 5包/箱）");
const QString kCategory = QStringLiteral("办公用品、打印复印耗材及电脑周边配件");
const QString kSupplier = QStringLiteral("深圳市南山区鑫达办公用品批发有限公司");
const QString kCustomer = QStringLiteral("广州市天河区永盛贸易商行有限公司");

void seed()
{
    Seed::row(QStringLiteral("renwu"), {{QStringLiteral("title"), kTask}, {QStringLiteral("grop"), 0}});
    Seed::row(QStringLiteral("splb"), {{QStringLiteral("typename"), kCategory}});
    Seed::row(QStringLiteral("spkc"), {{QStringLiteral("splb"), kCategory},
                                       {QStringLiteral("spmc"), kGoods},
                                       {QStringLiteral("spsl"), 10},
                                       {QStringLiteral("cbj"), 118.5}});
    Seed::row(QStringLiteral("zhanghao"),
              {{QStringLiteral("zhname"), QStringLiteral("现金")}, {QStringLiteral("moneys"), 5000}});
    Seed::row(QStringLiteral("gys"), {{QStringLiteral("gys"), kSupplier}});
    Seed::row(QStringLiteral("spcg"), {{QStringLiteral("splb"), kCategory},
                                       {QStringLiteral("spmc"), kGoods},
                                       {QStringLiteral("cgsl"), 2},
                                       {QStringLiteral("cbj"), 118.5},
                                       {QStringLiteral("zfzh"), QStringLiteral("现金")},
                                       {QStringLiteral("gys"), kSupplier},
                                       {QStringLiteral("cgrq"), QStringLiteral("2026-12-09")}});
    const qint64 clients =
        Seed::row(QStringLiteral("gxlb"), {{QStringLiteral("gxlb"), QStringLiteral("客户")}});
    Seed::row(QStringLiteral("renji"),
              {{QStringLiteral("name"), kCustomer}, {QStringLiteral("leibie"), clients}});
}

// A list window of the stock program with its first row highlighted, and its toolbar button `index`.
template <typename T> T* fromStockList(QAction* MDIForm1::*menu, int index)
{
    MDIForm1* frame = StockStartup::showFrame();
    (frame->*menu)->trigger();
    StockPage* page = frame->ActiveForm();
    auto* list = page->findChild<QTreeWidget*>(QStringLiteral("ListView1"));
    if (list && list->topLevelItemCount() > 0)
        list->setCurrentItem(list->topLevelItem(0));
    page->Toolbar1_ButtonClick(index);
    return Windows::find<T>();
}

// Where the box draws the first character of its text, against the left of its inside: 0 or more
// when the start is in sight.
int startOffset(QLineEdit* box)
{
    (void)box->grab(); // lays the text out as the user sees it
    const int before = box->fontMetrics().horizontalAdvance(box->text().left(box->cursorPosition()));
    const QRect cursor = box->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    return cursor.center().x() - before - box->contentsRect().left();
}

QString tipOf(QLineEdit* box)
{
    const QPoint at = box->rect().center();
    QHelpEvent help(QEvent::ToolTip, at, box->mapToGlobal(at));
    QApplication::sendEvent(box, &help);
    const QString tip = QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    (void)QTest::qWaitFor([] { return !QToolTip::isVisible(); });
    return tip;
}

// The box of each case, opened as the user opens its window.
QLineEdit* openBox(const QString& which)
{
    if (which == QLatin1String("delegate task")) {
        MDIfrm::open()->Image1_Click(3);
        Frmrw* page = Windows::find<Frmrw>();
        QTreeWidget* inbox = page->ListView2;
        page->openTaskMenu(inbox, inbox->visualItemRect(inbox->topLevelItem(0)).center());
        page->weipai->trigger();
        return Windows::find<Dlogweituo>()->Text1;
    }
    if (which == QLatin1String("goods name"))
        return fromStockList<Dlgxgsp>(&MDIForm1::kcgl, 2)->Text1;
    if (which == QLatin1String("goods category"))
        return fromStockList<Dlgxgsp>(&MDIForm1::kcgl, 2)->Combo1->lineEdit();
    if (which == QLatin1String("purchase supplier"))
        return fromStockList<dlgxgcgd>(&MDIForm1::cggl, 2)->Combo4->lineEdit();
    auto* sale = fromStockList<Dlogtjxsd>(&MDIForm1::xsgl, 1);
    // The user picks the customers' contact group: its first contact fills the customer box.
    sale->Combo5->setCurrentIndex(sale->Combo5->findText(QStringLiteral("客户")));
    sale->Combo5_Click();
    return sale->Combo4->lineEdit();
}

} // namespace

class TestLineBoxes : public QObject
{
    Q_OBJECT
    std::unique_ptr<ShellHarness> h;

private slots:
    void init() { h = std::make_unique<ShellHarness>(); }
    void cleanup() { h.reset(); }

    void aFilledBoxShowsItsStart_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("whole");
        QTest::newRow("转到委托他人的任务 任务名称") << QStringLiteral("delegate task") << kTask;
        QTest::newRow("修改商品 name") << QStringLiteral("goods name") << kGoods;
        QTest::newRow("修改商品 category") << QStringLiteral("goods category") << kCategory;
        QTest::newRow("修改采购单 供应商") << QStringLiteral("purchase supplier") << kSupplier;
        QTest::newRow("添加销售单 买方客户") << QStringLiteral("sale customer") << kCustomer;
    }
    void aFilledBoxShowsItsStart()
    {
        QFETCH(QString, which);
        QFETCH(QString, whole);
        seed();
        QLineEdit* box = openBox(which);
        QVERIFY(box && box->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(box->window()));
        QCOMPARE(box->text(), whole);
        QVERIFY2(box->fontMetrics().horizontalAdvance(whole) > box->width(), "the value fits: no case");
        QTRY_VERIFY2(startOffset(box) >= 0, qPrintable(QString::number(startOffset(box))));
        QCOMPARE(tipOf(box), whole);
    }
};

QUORVEL_TEST(TestLineBoxes)
#include "tst_lineboxes.moc"
