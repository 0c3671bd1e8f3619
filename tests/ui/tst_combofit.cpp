#include "support/TestRegistry.h"

#include "ui/ComboFit.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHelpEvent>
#include <QLineEdit>
#include <QTest>
#include <QToolTip>

namespace {

QString tipOf(QWidget* w)
{
    const QPoint at = w->rect().center();
    QHelpEvent help(QEvent::ToolTip, at, w->mapToGlobal(at));
    QApplication::sendEvent(w, &help);
    const QString tip = QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    (void)QTest::qWaitFor([] { return !QToolTip::isVisible(); });
    return tip;
}

} // namespace

// Combo boxes with entries longer than the box (the rule is installed for the whole application,
// as both programs install it at start).
class TestComboFit : public QObject
{
    Q_OBJECT

    const QString m_box5 = QStringLiteral("得力A4复印纸（70g 500张/包 5包/箱）");
    const QString m_single = QStringLiteral("得力A4复印纸（70g 500张/包 单包装）");

private slots:
    // Two goods that differ only after the cut: the closed box marks the cut, so they do not look
    // the same, and tells the whole name in its tooltip; a short entry shows whole with no tooltip.
    void theClosedBoxMarksACut()
    {
        QWidget window;
        auto* box = new QComboBox(&window);
        box->addItems({m_box5, m_single, QStringLiteral("香蕉")});
        box->setGeometry(10, 10, 120, 24);
        window.resize(200, 60);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const QString first = Ui::comboShownText(box);
        QVERIFY2(first.endsWith(QStringLiteral("…")), qPrintable(first));
        QCOMPARE(tipOf(box), m_box5);
        QTest::keyClick(box, Qt::Key_Down);
        QCOMPARE(box->currentText(), m_single);
        QVERIFY(Ui::comboShownText(box).endsWith(QStringLiteral("…")));
        QCOMPARE(tipOf(box), m_single);
        QTest::keyClick(box, Qt::Key_Down);
        QCOMPARE(Ui::comboShownText(box), QStringLiteral("香蕉"));
        QCOMPARE(tipOf(box), QString());
    }

    // The dropped-down list shows every entry whole, also entries added or changed after the box was
    // shown or opened.
    void theListShowsEveryEntryWhole()
    {
        QWidget window;
        auto* box = new QComboBox(&window);
        box->addItem(QStringLiteral("香蕉"));
        box->setGeometry(10, 10, 120, 24);
        window.resize(200, 60);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        box->addItems({m_box5, m_single});
        for (const QString& longer : {QString(), m_single + m_box5}) {
            if (!longer.isEmpty())
                box->setItemText(0, longer);
            QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
            QAbstractItemView* view = box->view();
            QTRY_VERIFY(view->isVisible());
            for (int row = 0; row < box->count(); ++row) {
                const QModelIndex index = view->model()->index(row, 0);
                QVERIFY2(view->sizeHintForIndex(index).width() <= view->viewport()->width(),
                         qPrintable(box->itemText(row)));
            }
            QTest::keyClick(view, Qt::Key_Escape);
            QTRY_VERIFY(!view->isVisible());
        }
    }

    // A box the user types into shows a cut text whole in its tooltip.
    void aTypedBoxTellsItsWholeText()
    {
        QWidget window;
        auto* box = new QComboBox(&window);
        box->setEditable(true);
        box->setGeometry(10, 10, 120, 24);
        window.resize(200, 60);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        box->setEditText(m_box5);
        QCOMPARE(tipOf(box->lineEdit()), m_box5);
        box->setEditText(QStringLiteral("香蕉"));
        QCOMPARE(tipOf(box->lineEdit()), QString());
    }
};

QUORVEL_TEST(TestComboFit)
#include "tst_combofit.moc"
