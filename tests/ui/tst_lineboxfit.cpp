#include "support/TestRegistry.h"

#include <QComboBox>
#include <QCompleter>
#include <QHelpEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

const QString kLong = QStringLiteral("整理第四季度全部门店客户回访记录并汇总成报告");

// Where the box draws the first character of its text, against the left of its inside: 0 or more
// when the start is in sight.
int startOffset(QLineEdit* box)
{
    (void)box->grab(); // lays the text out as the user sees it
    const int before = box->fontMetrics().horizontalAdvance(box->text().left(box->cursorPosition()));
    const QRect cursor = box->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    return cursor.center().x() - before - box->contentsRect().left();
}

// The tooltip the box shows with the mouse resting on it.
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

// Chinese typed as an input method puts it in: a word at a time.
void type(QLineEdit* box, const QString& text)
{
    for (qsizetype at = 0; at < text.size(); at += 2) {
        QInputMethodEvent commit;
        commit.setCommitString(text.mid(at, 2));
        QApplication::sendEvent(box, &commit);
    }
}

} // namespace

// Line boxes that the program fills with a text longer than the box show its start, and its whole
// text when the mouse rests on them; what the user types stays where the user types it.
class TestLineBoxFit : public QObject
{
    Q_OBJECT
    std::unique_ptr<QWidget> window;
    QLineEdit* first = nullptr;
    QLineEdit* box = nullptr;

private slots:
    void init()
    {
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        first = new QLineEdit(window.get());
        box = new QLineEdit(window.get());
        layout->addWidget(first);
        layout->addWidget(box);
        window->resize(160, 80);
    }
    void cleanup() { window.reset(); }

    // Filled before or after the window shows, read-only or not, narrowed after the fill, focused by
    // Tab: the start is in sight and the tooltip holds the whole text.
    void aFilledBoxShowsItsStart_data()
    {
        QTest::addColumn<bool>("fillShown");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<bool>("narrowed");
        QTest::addColumn<bool>("tabbed");
        QTest::newRow("filled before showing") << false << false << false << false;
        QTest::newRow("filled while shown") << true << false << false << false;
        QTest::newRow("read only") << true << true << false << false;
        QTest::newRow("cut once narrowed") << false << false << true << false;
        QTest::newRow("reached by Tab") << true << false << false << true;
    }
    void aFilledBoxShowsItsStart()
    {
        QFETCH(bool, fillShown);
        QFETCH(bool, readOnly);
        QFETCH(bool, narrowed);
        QFETCH(bool, tabbed);
        box->setReadOnly(readOnly);
        if (narrowed)
            window->resize(800, 80);
        if (!fillShown)
            box->setText(kLong);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        if (fillShown)
            box->setText(kLong);
        if (narrowed)
            window->resize(160, 80);
        if (tabbed) {
            first->setFocus();
            QTest::keyClick(first, Qt::Key_Tab);
            QVERIFY(box->hasFocus());
            QCoreApplication::processEvents();    // the box's own look at its start, due at once, has run
            QCOMPARE(box->selectedText(), kLong); // Tab still selects the whole text
        }
        QTRY_VERIFY2(startOffset(box) >= 0, qPrintable(QString::number(startOffset(box))));
        QCOMPARE(tipOf(box), kLong);

        box->setText(QStringLiteral("短"));
        QCOMPARE(tipOf(box), QString()); // a box showing its text whole has no tooltip
    }

    // Typing at the end of a long text keeps the end in sight; so does an inline completion, and a
    // box with a tooltip of its own keeps it; a password is never shown.
    void whatTheUserTypesStays()
    {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        box->setFocus();
        type(box, kLong);
        QCOMPARE(box->cursorPosition(), kLong.size());
        QVERIFY(startOffset(box) < 0);

        auto* combo = new QComboBox(window.get());
        combo->setEditable(true);
        combo->addItems({QStringLiteral("街口超市"), QStringLiteral("广州市天河区永盛贸易商行有限公司")});
        combo->setCurrentIndex(-1);
        combo->resize(120, combo->sizeHint().height());
        combo->show();
        combo->setFocus();
        type(combo->lineEdit(), QStringLiteral("广州"));
        QCOMPARE(combo->lineEdit()->text(), QStringLiteral("广州市天河区永盛贸易商行有限公司"));
        QCOMPARE(combo->lineEdit()->cursorPosition(), 2); // after what was typed, the rest selected
        combo->setCurrentIndex(1);                        // chosen from the list: shown from its start
        QVERIFY(startOffset(combo->lineEdit()) >= 0);

        first->setToolTip(QStringLiteral("名称"));
        first->setText(kLong);
        QCOMPARE(tipOf(first), QStringLiteral("名称"));
        box->clear();
        box->setEchoMode(QLineEdit::Password);
        box->setText(kLong);
        QCOMPARE(tipOf(box), QString());
    }
};

QUORVEL_TEST(TestLineBoxFit)
#include "tst_lineboxfit.moc"
