// Forms that keep what they hold after a save: what they hold then is saved, so Esc closes them until
// the user types or picks again.
#include "StockSeed.h"
#include "support/Fixture.h"
#include "support/TestRegistry.h"

#include "platform/Db.h"
#include "stock/Dlgcgtd.h"
#include "stock/Dlgsplb.h"
#include "stock/Dlogtjxsd.h"
#include "ui/Windows.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <functional>

using namespace StockSeed;

namespace {

// The user picks `text` in `box` with the keyboard, as the box reports a choice of its own.
void pick(QComboBox* box, const QString& text)
{
    // The box must hold the focus before any key is sent, so the choice arrives as user input and
    // not as a call from code.
    box->setFocus();
    QTRY_VERIFY(box->hasFocus());
    const int target = box->findText(text);
    QVERIFY2(target >= 0, qPrintable(text));
    // The target index is looked up once, then Down or Up is pressed until the box reaches it;
    // only one of the two loops runs, and neither does when the text is already chosen.
    while (box->currentIndex() < target)
        QTest::keyClick(box, Qt::Key_Down);
    while (box->currentIndex() > target)
        QTest::keyClick(box, Qt::Key_Up);
}

void type(QLineEdit* box, const QString& text)
{
    box->setFocus();
    QTest::keyClicks(box, text);
}

// A form filled by the user and saved; `again` types or picks in it once more.
struct Saved
{
    QDialog* dialog = nullptr;
    // Holds the raw dialog pointer, so it may be called only while the dialog still exists.
    std::function<void()> again;
};

using SaveForm = std::function<Saved()>;

// A purchase or sale: every box filled by the user, then added.
template <typename Form> Saved trade(const QString& party, const QString& quantity)
{
    auto* d = new Form;
    d->show();
    // The category comes before the goods because pick looks the name up once, in what Combo2
    // offers at that moment.
    pick(d->Combo1, QStringLiteral("水果"));
    pick(d->Combo2, QStringLiteral("苹果"));
    type(d->Text1, quantity);
    type(d->Text2, QStringLiteral("5"));
    pick(d->Combo3, QStringLiteral("现金"));
    // The party is typed, not picked: init seeds no contact or supplier, and pick would fail on a
    // name the list lacks.
    d->Combo4->setFocus();
    QTest::keyClicks(d->Combo4, party);
    type(d->Text3, QStringLiteral("market"));
    QTest::mouseClick(d->Command1, Qt::LeftButton);
    // Must name another account than the 现金 saved above, or pick would press no key and the form
    // would stay unchanged.
    return {d, [d] { pick(d->Combo3, QStringLiteral("银行")); }};
}

} // namespace

Q_DECLARE_METATYPE(SaveForm)

class TestSavedForms : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;

private slots:
    void init()
    {
        f = std::make_unique<Fixture>();
        // The one category and 20 pieces in stock are what the cases build on: the sale takes 2 of
        // them, and the splb counts start from 1.
        goods(QStringLiteral("水果"), QStringLiteral("苹果"), 20, 3);
        account(QStringLiteral("现金"), 100000);
        account(QStringLiteral("银行"), 100000);
    }
    void cleanup()
    {
        // The windows go first, while the fixture they were opened under still exists.
        closeEverything();
        Windows::closeAll();
        f.reset();
    }

    void escapeClosesWhatWasSaved_data()
    {
        QTest::addColumn<SaveForm>("save");
        // Seeded rows count too: adding a category gives 1 + 1 = 2, renaming leaves 1, and a trade
        // is the first row of its table.
        QTest::addColumn<int>("count"); // rows of the table written by the save
        QTest::addColumn<QString>("table");
        QTest::addColumn<bool>("again");
        const SaveForm purchase = [] {
            return trade<Dlgcgtd>(QStringLiteral("Zhang"), QStringLiteral("10"));
        };
        const SaveForm sale = [] { return trade<Dlogtjxsd>(QStringLiteral("Li"), QStringLiteral("2")); };
        const SaveForm addCategory = [] {
            auto* d = new Dlgsplb;
            d->show();
            type(d->Text1, QStringLiteral("Dried"));
            QTest::mouseClick(d->Command1, Qt::LeftButton);
            return Saved{d, [d] { type(d->Text1, QStringLiteral("x")); }};
        };
        const SaveForm renameCategory = [] {
            auto* d = new Dlgsplb;
            d->show();
            QTreeWidget* list = d->ListView1;
            // The click goes to the viewport because visualItemRect gives viewport coordinates.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(list->topLevelItem(0)).center());
            type(d->Text1, QStringLiteral("Fresh"));
            QTest::mouseClick(d->Command2, Qt::LeftButton);
            return Saved{d, [d] { type(d->Text1, QStringLiteral("x")); }};
        };
        for (bool again : {false, true}) {
            const QString tail = again ? QStringLiteral(", then typed or picked again") : QString();
            QTest::newRow(qPrintable(QStringLiteral("采购填单 添加采购单") + tail))
                << purchase << 1 << "spcg" << again;
            QTest::newRow(qPrintable(QStringLiteral("添加销售单") + tail)) << sale << 1 << "spxs" << again;
            QTest::newRow(qPrintable(QStringLiteral("商品类别管理 添加") + tail))
                << addCategory << 2 << "splb" << again;
            QTest::newRow(qPrintable(QStringLiteral("商品类别管理 修改") + tail))
                << renameCategory << 1 << "splb" << again;
        }
    }
    void escapeClosesWhatWasSaved()
    {
        QFETCH(SaveForm, save);
        QFETCH(int, count);
        QFETCH(QString, table);
        QFETCH(bool, again);
        const Saved saved = save();
        // Turns null if closing deletes the dialog, so the last check can tell a deleted dialog
        // from a hidden one.
        QPointer<QDialog> dialog = saved.dialog;
        // Proves the save reached the database; without it, a form that closes on Esc would say
        // nothing about saved input.
        QCOMPARE(Db::integer(Db::scalar(QStringLiteral("select count(*) from ") + table)), count);
        QVERIFY(dialog->isVisible()); // the form stays, holding what it saved
        if (again)
            saved.again();
        // Esc goes to the widget the user was last in, as a real key press would, and to the
        // dialog itself when no child has the focus.
        QWidget* focus = dialog->focusWidget() ? dialog->focusWidget() : dialog.data();
        QTest::keyClick(focus, Qt::Key_Escape);
        // Closed is expected exactly when nothing was entered after the save: with again false the
        // dialog must be gone or hidden, with again true it must still be visible.
        QCOMPARE(dialog.isNull() || !dialog->isVisible(), !again);
    }
};

QUORVEL_TEST(TestSavedForms)
#include "tst_savedforms.moc"
