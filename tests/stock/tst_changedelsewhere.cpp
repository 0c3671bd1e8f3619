// 修改商品, 修改采购单 and 修改销售单 write only the boxes the user changed: what another window or the
// other program changed meanwhile stays, a box typed over such a change refuses the save and shows
// the stored value, and a record deleted meanwhile is said to be gone. Stock, balances and postings
// are checked against the database. A refusal inside a caller's transaction leaves it usable.
#include "StockSeed.h"
#include "support/Fixture.h"
#include "support/ListInput.h"
#include "support/OtherProgram.h"
#include "support/Seed.h"
#include "support/TestRegistry.h"

#include "finance/FinanceStore.h"
#include "finance/PostingStore.h"
#include "platform/Db.h"
#include "stock/Dlgcgtd.h"
#include "stock/Dlgxgsp.h"
#include "stock/Dlgxgxsd.h"
#include "stock/FrmSh.h"
#include "stock/Frmkc.h"
#include "stock/MDIForm1.h"
#include "stock/StockPage.h"
#include "stock/StockStartup.h"
#include "stock/dlgxgcgd.h"
#include "ui/Controls.h"
#include "ui/OtherWrites.h"
#include "ui/RefreshHub.h"
#include "ui/ReportRows.h"
#include "ui/Windows.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>
#include <functional>

using namespace StockSeed;

namespace {

const QString kFruit = QStringLiteral("水果");
const QString kApple = QStringLiteral("苹果");
const QString kCash = QStringLiteral("现金");

// Builds the whole refusal message, so the tests compare it word for word; what is the record's
// name in UTF-8.
QString changedText(const char* what)
{
    return QStringLiteral("该%1在显示之后已经被修改，这次修改没有保存，请核对后再修改！")
        .arg(QString::fromUtf8(what));
}

// Taken just before a save and compared after it, to prove that the save wrote nothing. Losses
// (spsh) and categories (splb) are not among these tables, so a test about those needs a check of
// its own.
QString snapshot()
{
    return Seed::snapshot({"spkc", "spcg", "spxs", "zhanghao", "shouzhi", "gys", "kehu"});
}

void settle()
{
    // A window that closes through deleteLater exists until this event is delivered. Without the
    // call Windows::find could still return a dialog that has already closed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// What the user types over a box's text (key clicks take Latin text only).
void type(QLineEdit* box, const QString& text)
{
    // QLineEdit::setText clears the modified flag, so it is set again afterwards; in the other
    // order the box would look as if the program had filled it.
    box->setText(text);
    box->setModified(true);
}

// 修改商品 on the only goods, opened from the stock window.
Dlgxgsp* openGoods()
{
    // Relies on the stock window being the active form of the main frame and on the goods being
    // its first row.
    auto* kc = qobject_cast<Frmkc*>(StockStartup::showFrame()->ActiveForm());
    ListInput::click(kc->ListView1, kc->ListView1->topLevelItem(0));
    // The row is clicked first because the toolbar's modify button works on the highlighted goods.
    // The result is null if no dialog opened, which callers can check.
    kc->Toolbar1_ButtonClick(2);
    return Windows::find<Dlgxgsp>();
}

// A purchase of 10 apples at 5 entered in 采购填单 of this program.
void purchaseInWindow()
{
    // Goes through the real window, so that the program's own open dialogs hear of the purchase.
    // The goods, their category and the cash account must be stored beforehand, or findText finds
    // no entry to choose.
    auto* d = Windows::get<Dlgcgtd>();
    d->show();
    d->Combo1->setCurrentIndex(d->Combo1->findText(kFruit));
    // The category's handler runs before the goods are looked up, so that the second box offers
    // the goods of that category.
    d->Combo1_Click();
    d->Combo2->setCurrentIndex(d->Combo2->findText(kApple));
    d->Text1->setText(QStringLiteral("10"));
    d->Text2->setText(QStringLiteral("5"));
    d->Combo3->setCurrentIndex(d->Combo3->findText(kCash));
    d->Combo4->setEditText(QStringLiteral("老李"));
    QTest::mouseClick(d->Command1, Qt::LeftButton);
    d->close();
}

// The modify dialog of the only purchase (or sale), opened from its list window.
TradeForm* openTrade(bool isSale)
{
    MDIForm1* m = StockStartup::showFrame();
    (isSale ? m->xsgl : m->cggl)->trigger();
    // The active form is read after the menu action, which has just brought the list window
    // forward.
    StockPage* page = m->ActiveForm();
    ListInput::click(page->ListView1, page->ListView1->topLevelItem(0));
    page->Toolbar1_ButtonClick(2);
    // The two dialogs are different types, so each is cast to the shared base for the conditional
    // to have one type. A dialog that was not found stays null through the cast.
    return isSale ? static_cast<TradeForm*>(Windows::find<Dlgxgxsd>())
                  : static_cast<TradeForm*>(Windows::find<dlgxgcgd>());
}

} // namespace

// Most of the tests share one sequence: store the starting rows, open a dialog, change the row
// elsewhere, type, snapshot, click save, then compare the message, the database and the boxes.
// Whether the change elsewhere was announced to the dialog or went unnoticed is what decides the
// expected outcome.
class TestChangedElsewhere : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;

private slots:
    void init() { f = std::make_unique<Fixture>(); }
    void cleanup()
    {
        // The windows are closed while the fixture still exists, so that none of them outlives the
        // database it shows.
        Windows::closeAll();
        f.reset();
    }

    // Goods 90 apples at cost 3; a purchase of 10 at 5 comes in while 修改商品 is open (stock 100,
    // cost 4), by the other program or by 采购填单 of this one, before or after the user types.
    void goodsChangedWhileTheDialogIsOpen_data()
    {
        QTest::addColumn<QString>("elsewhere"); // other program, window first, typed first
        QTest::addColumn<QString>("box");       // Text1 name, Text3 quantity, Text4 note
        QTest::addColumn<bool>("refused");
        // The expected outcome depends on what the box held when typing began. Typing 85 over a
        // shown 90 while 100 is stored is refused; typing 85 after the box has followed to 100 is
        // accepted. A typed note does not clash with a changed quantity.
        QTest::newRow("quantity over the other program's purchase") << "other program"
                                                                    << "Text3" << true;
        QTest::newRow("note beside the other program's purchase") << "other program"
                                                                  << "Text4" << false;
        QTest::newRow("quantity typed, then 采购填单") << "typed first"
                                                       << "Text3" << true;
        QTest::newRow("采购填单, then quantity typed") << "window first"
                                                       << "Text3" << false;
    }

    void goodsChangedWhileTheDialogIsOpen()
    {
        QFETCH(QString, elsewhere);
        QFETCH(QString, box);
        QFETCH(bool, refused);
        const qint64 apple = goods(kFruit, kApple, 90, 3);
        account(kCash, 100000);
        FinanceStore::ensureCategory(Finance::Expense, TradeStore::purchaseCategory());
        Dlgxgsp* d = openGoods();
        QVERIFY(d && d->isVisible());
        QLineEdit* typed = d->findChild<QLineEdit*>(box);
        const QString text = box == QLatin1String("Text3") ? QStringLiteral("85") : QStringLiteral("新的");
        // Written straight through the store, so the dialog still takes 90 for the current
        // quantity when the user types.
        if (elsewhere == QLatin1String("other program"))
            QCOMPARE(TradeStore::addPurchase(purchase(kFruit, kApple, 10, 5, kCash)), TradeSave::Done);
        // Typed before the purchase comes in: this box then keeps 85 while the untouched ones
        // follow, and the value it was typed over is still 90.
        if (elsewhere == QLatin1String("typed first"))
            type(typed, text);
        if (elsewhere != QLatin1String("other program")) {
            purchaseInWindow();
            QCOMPARE(d->Text2->text(), QStringLiteral("4")); // untouched boxes follow
        }
        if (elsewhere == QLatin1String("window first")) {
            QCOMPARE(d->Text3->text(), QStringLiteral("100"));
            type(typed, text);
        }
        if (elsewhere == QLatin1String("other program"))
            type(typed, text);
        // By each of the routes the stock is 100 before the save, so a later 100, 90 or 85 shows
        // which value won.
        QCOMPARE(GoodsStore::loadGoods(apple)->spsl, 100.0);

        // Drops whatever the purchase window said, so that the messages checked below come from
        // this save alone.
        f->messages().clear();
        QTest::mouseClick(d->Command1, Qt::LeftButton);
        const Goods stored = *GoodsStore::loadGoods(apple);
        // The new cost is the plain mean of the two unit costs, (3 + 5) / 2 = 4; weighted by
        // quantity it would be 3.2. It has to hold after a refused save and after an accepted one,
        // because the cost box was not typed in and its old 3 must not be written back.
        QCOMPARE(stored.cbj, 4.0);
        if (!refused) {
            QVERIFY(f->messages().shown.isEmpty());
            settle();
            QVERIFY(!Windows::find<Dlgxgsp>());
            // With only the note typed the stock has to stay at 100: a save of all boxes would
            // have put back the 90 the dialog first showed.
            QCOMPARE(stored.spsl, box == QLatin1String("Text3") ? 85.0 : 100.0);
            QCOMPARE(stored.bz, box == QLatin1String("Text4") ? text : QString());
            return;
        }
        QCOMPARE(f->messages().texts(), QStringList{changedText("商品")});
        QCOMPARE(stored.spsl, 100.0);
        QVERIFY(d->isVisible());
        // After the refusal the box gives up the typed 85 for the stored 100, which also becomes
        // the value the next save is measured against.
        QCOMPARE(d->Text3->text(), QStringLiteral("100"));
        QCOMPARE(d->Text2->text(), QStringLiteral("4"));
        // Typed again over the value shown now, it is written.
        type(d->Text3, QStringLiteral("85"));
        QTest::mouseClick(d->Command1, Qt::LeftButton);
        QCOMPARE(GoodsStore::loadGoods(apple)->spsl, 85.0);
        QCOMPARE(GoodsStore::loadGoods(apple)->cbj, 4.0);
    }

    // The other program renames or deletes the goods while 修改商品 is open.
    void goodsRenamedOrDeletedElsewhere()
    {
        const qint64 apple = goods(kFruit, kApple, 90, 3);
        Dlgxgsp* d = openGoods();
        // A second connection to the same database file. Its writes are not announced to this
        // program's windows, so the dialog still shows 苹果.
        OtherProgram other(f->file(QStringLiteral("mylive.jxq")));
        // exec returns the error text, so an empty string means that the statement succeeded.
        QCOMPARE(other.exec(QStringLiteral("update spkc set spmc = '青苹果' where id = ?"), {apple}),
                 QString());
        type(d->Text1, QStringLiteral("红苹果"));
        type(d->Text4, QStringLiteral("甜"));
        QTest::mouseClick(d->Command1, Qt::LeftButton);
        // Two boxes were typed and only the name clashes, yet the save is refused as a whole: the
        // note below stays in its box but is not stored.
        QCOMPARE(f->messages().last(), changedText("商品"));
        QCOMPARE(d->Text1->text(), QStringLiteral("青苹果"));
        QCOMPARE(d->Text4->text(), QStringLiteral("甜")); // the rest of what was typed stays
        QCOMPARE(GoodsStore::loadGoods(apple)->spmc, QStringLiteral("青苹果"));
        QCOMPARE(GoodsStore::loadGoods(apple)->bz, QString());

        QCOMPARE(other.exec(QStringLiteral("delete from spkc where id = ?"), {apple}), QString());
        // Taken after the other program's delete, so the comparison covers this save alone. The
        // note is still typed in the dialog, so there is something to save when the row turns out
        // to be gone.
        const QString before = snapshot();
        QTest::mouseClick(d->Command1, Qt::LeftButton);
        QCOMPARE(f->messages().last(), QStringLiteral("该商品已经不存在！"));
        QCOMPARE(snapshot(), before);
        settle();
        // With its record gone the dialog closes itself, unlike after a refusal for a changed
        // value.
        QVERIFY(!Windows::find<Dlgxgsp>());
    }

    // The quantity typed, 采购填单 moves it under the typing, and the user types back the quantity
    // shown first: the dialog cannot tell that from a box left alone, so the save is refused with
    // nothing written and the stored quantity shown; it stays open.
    void goodsQuantityTypedBackOverAPurchase()
    {
        const qint64 apple = goods(kFruit, kApple, 90, 3);
        account(kCash, 100000);
        FinanceStore::ensureCategory(Finance::Expense, TradeStore::purchaseCategory());
        Dlgxgsp* d = openGoods();
        type(d->Text3, QStringLiteral("85"));
        // The stored quantity goes from 90 to 100 while the box holds 85; a typed box is not
        // overwritten by the announcement.
        purchaseInWindow();
        QCOMPARE(d->Text3->text(), QStringLiteral("85"));
        // The box again shows 90, the number it opened with, while the database has 100. Comparing
        // the text with the first value would take the box for untouched and drop the user's
        // typing without a word.
        type(d->Text3, QStringLiteral("90"));
        type(d->Text4, QStringLiteral("甜"));
        const QString before = snapshot();
        f->messages().clear();
        QTest::mouseClick(d->Command1, Qt::LeftButton);
        QCOMPARE(f->messages().texts(), QStringList{changedText("商品")});
        // The note was typed without any clash, and it is held back too: a refused save writes
        // none of its boxes.
        QCOMPARE(snapshot(), before);
        QCOMPARE(GoodsStore::loadGoods(apple)->spsl, 100.0);
        // Pending deletions are carried out first, so the checks below prove that the dialog is
        // really still open and not just waiting to be deleted.
        settle();
        QVERIFY(d->isVisible());
        QCOMPARE(d->Text3->text(), QStringLiteral("100"));
        QCOMPARE(d->Text4->text(), QStringLiteral("甜"));
    }

    // Goods 50 apples at cost 3, cash 1000 yuan; a purchase of 10 at 5 (or a sale of 10 at 8) is open
    // in its modify dialog when something changes elsewhere.
    void tradeChangedWhileTheDialogIsOpen_data()
    {
        QTest::addColumn<bool>("isSale");
        QTest::addColumn<QString>("elsewhere"); // party and note, quantity, deleted
        // Six rows: purchase and sale, each with the three kinds of change elsewhere.
        for (const bool isSale : {false, true}) {
            for (const char* e : {"party and note", "quantity", "deleted"}) {
                QTest::addRow("%s, %s", isSale ? "sale" : "purchase", e) << isSale << QString::fromUtf8(e);
            }
        }
    }

    void tradeChangedWhileTheDialogIsOpen()
    {
        QFETCH(bool, isSale);
        QFETCH(QString, elsewhere);
        const qint64 apple = goods(kFruit, kApple, 50, 3);
        const qint64 cash = account(kCash, 100000);
        qint64 id = 0;
        const double price = isSale ? 8 : 5;
        // A sale brings money into the account and a purchase takes it out, so one formula further
        // down serves both.
        const qint64 sign = isSale ? 1 : -1; // what a trade does to the cash
        if (isSale)
            QCOMPARE(TradeStore::addSale(sale(kFruit, kApple, 10, price, kCash), &id), TradeSave::Done);
        else
            QCOMPARE(TradeStore::addPurchase(purchase(kFruit, kApple, 10, price, kCash), &id),
                     TradeSave::Done);
        // Worked out from the id while the trade is stored, and used at the end to find the
        // posting that belongs to it.
        const QString reason = isSale ? TradeStore::saleReason(id) : TradeStore::purchaseReason(id);
        const char* table = isSale ? "spxs" : "spcg";
        const char* party = isSale ? "kehu" : "gys";
        TradeForm* d = openTrade(isSale);
        QVERIFY(d && d->isVisible());
        const char* what = isSale ? "销售单" : "采购单";

        if (elsewhere == QLatin1String("party and note")) {
            // A raw update of the trade row alone: the posting's note still names the old party
            // until the dialog's save rewrites it.
            OtherProgram other(f->file(QStringLiteral("mylive.jxq")));
            QCOMPARE(
                other.exec(
                    QStringLiteral("update %1 set %2 = '老王', bz = '别处' where id = ?").arg(table, party),
                    {id}),
                QString());
        } else if (elsewhere == QLatin1String("quantity")) {
            // The other program's own 修改 (its postings move with it): 11 instead of 10.
            QCOMPARE(isSale ? changeSale(id, sale(kFruit, kApple, 11, price, kCash))
                            : changePurchase(id, purchase(kFruit, kApple, 11, price, kCash)),
                     TradeSave::Done);
        } else {
            // Deleted through the store and not by raw SQL, so its effects on stock, account and
            // posting are already part of the snapshot below.
            QVERIFY(isSale ? TradeStore::deleteSale(id) : TradeStore::deletePurchase(id));
        }
        // Taken after the change elsewhere and before the typing, so any difference found later
        // was made by the dialog.
        const QString before = snapshot();
        // The quantity is what the user types in each case. It clashes with the 11 written
        // elsewhere, but not with a new party or note, so in that case both changes are kept.
        type(d->Text1, QStringLiteral("12"));
        f->messages().clear();
        QTest::mouseClick(d->Command1, Qt::LeftButton);

        if (elsewhere == QLatin1String("deleted")) {
            QCOMPARE(f->messages().texts(),
                     QStringList{QStringLiteral("该%1已经不存在！").arg(QString::fromUtf8(what))});
            QCOMPARE(snapshot(), before);
            settle();
            QVERIFY(!Windows::find<dlgxgcgd>() && !Windows::find<Dlgxgxsd>());
            // The list window behind the dialog has to drop the deleted trade as well, not just
            // the dialog.
            QCOMPARE(StockSeed::column(StockStartup::showFrame()->ActiveForm()->ListView1, 1), QStringList{});
            return;
        }
        if (elsewhere == QLatin1String("quantity")) {
            QCOMPARE(f->messages().texts(), QStringList{changedText(what)});
            QCOMPARE(snapshot(), before);
            QVERIFY(d->isVisible());
            // The refused 12 is replaced by the stored 11. Typing 12 again is now a change made
            // against the current value, so the second save goes through.
            QCOMPARE(d->Text1->text(), QStringLiteral("11"));
            type(d->Text1, QStringLiteral("12"));
            // Cleared before the second save, so that the check for no messages speaks of that
            // save and not of the refusal.
            f->messages().clear();
            QTest::mouseClick(d->Command1, Qt::LeftButton);
        }
        QCOMPARE(f->messages().texts(), QStringList{});
        settle();
        QVERIFY(!Windows::find<dlgxgcgd>() && !Windows::find<Dlgxgxsd>());
        // Quantity 12 written; the party and note written elsewhere stay, and the posting names them.
        const bool partyElsewhere = elsewhere == QLatin1String("party and note");
        const QString partyName = partyElsewhere
                                      ? QStringLiteral("老王")
                                      : (isSale ? QStringLiteral("客户乙") : QStringLiteral("供货商甲"));
        QCOMPARE(Seed::column(QString::fromLatin1(table), id, isSale ? "xssl" : "cgsl").toDouble(), 12.0);
        QCOMPARE(Seed::column(QString::fromLatin1(table), id, QString::fromLatin1(party)).toString(),
                 partyName);
        QCOMPARE(Seed::column(QString::fromLatin1(table), id, "bz").toString(),
                 partyElsewhere ? QStringLiteral("别处") : QString());
        // The stock counts the final quantity once: 50 - 12 = 38 after the sale, 50 + 12 = 62
        // after the purchase. If the earlier 10 or 11 were not taken back first, the figures would
        // be off by that much.
        QCOMPARE(GoodsStore::loadGoods(apple)->spsl, isSale ? 38.0 : 62.0);
        // A sale leaves the cost at 3. A purchase at 5 makes it (3 + 5) / 2 = 4, and changing the
        // quantity must not average the same purchase in a second time.
        QCOMPARE(GoodsStore::loadGoods(apple)->cbj, isSale ? 3.0 : 4.0);
        // In cents: 12 at 8 yuan is 9600 and 12 at 5 yuan is 6000, so the cash ends at 109600
        // after the sale or 94000 after the purchase.
        const qint64 amount = isSale ? 9600 : 6000;
        QCOMPARE(StockSeed::balance(cash), 100000 + sign * amount);
        // Modifying a trade carries its posting along; a second posting with the same reason would
        // count the money twice.
        QCOMPARE(
            Db::scalar(QStringLiteral("select count(*) from shouzhi where yuanyin = ?"), {reason}).toInt(),
            1);
        const QString note =
            Db::scalar(QStringLiteral("select beizhu from shouzhi where yuanyin = ?"), {reason}).toString();
        QVERIFY2(note.contains(partyName), qPrintable(note));
    }

    // A purchase (or sale) open in its modify dialog; the other program changes its account and note,
    // announced, and the dialog follows. Saved with nothing typed, nothing is written (no goods or
    // money move, and no posting is added for the one that no longer matches the row). With the party typed,
    // moved elsewhere (announced), typed back and then moved back unnoticed, the save is refused with nothing
    // written.
    void aSaveOfNothingChangedWritesNothing_data()
    {
        QTest::addColumn<bool>("isSale");
        QTest::addColumn<bool>("typedBack");
        for (const bool isSale : {false, true}) {
            // The second column chooses between a dialog left alone, which closes quietly, and a
            // party typed back to its first value, which is refused.
            QTest::addRow("%s, nothing typed", isSale ? "修改销售单" : "修改采购单") << isSale << false;
            QTest::addRow("%s, party typed back over a move", isSale ? "修改销售单" : "修改采购单")
                << isSale << true;
        }
    }

    void aSaveOfNothingChangedWritesNothing()
    {
        QFETCH(bool, isSale);
        QFETCH(bool, typedBack);
        goods(kFruit, kApple, 50, 3);
        account(kCash, 100000);
        // A second account for the trade to be moved to elsewhere.
        account(QStringLiteral("银行"), 100000);
        qint64 id = 0;
        if (isSale)
            QCOMPARE(TradeStore::addSale(sale(kFruit, kApple, 10, 8, kCash), &id), TradeSave::Done);
        else
            QCOMPARE(TradeStore::addPurchase(purchase(kFruit, kApple, 10, 5, kCash), &id), TradeSave::Done);
        const QString table = isSale ? QStringLiteral("spxs") : QStringLiteral("spcg");
        const QString party = isSale ? QStringLiteral("kehu") : QStringLiteral("gys");
        TradeForm* d = openTrade(isSale);
        QVERIFY(d && d->isVisible());
        // The party as the dialog first showed it: 客户乙 for a sale, 供货商甲 for a purchase.
        const QString own = d->Combo4->currentText();
        OtherProgram other(f->file(QStringLiteral("mylive.jxq")));
        // Writes one column of the trade through the other connection. Announced, it also emits
        // stockChanged, on which the open dialog reads the row again; unannounced, the dialog goes
        // on believing the earlier value.
        auto elsewhere = [&](const QString& column, const QString& value, bool announced) {
            QCOMPARE(other.exec(QStringLiteral("update %1 set %2 = ? where id = ?").arg(table, column),
                                {value, id}),
                     QString());
            if (announced)
                emit hub().stockChanged();
        };
        // A raw update moves neither money nor posting: the trade row now says 银行 while its
        // posting was made for 现金. A save that wrote the row anyway would shift balances or add a
        // posting, and the snapshot would show it.
        elsewhere(isSale ? QStringLiteral("srzh") : QStringLiteral("zfzh"), QStringLiteral("银行"), true);
        elsewhere(QStringLiteral("bz"), QStringLiteral("另备注"), true);
        QCOMPARE(d->Combo3->currentText(), QStringLiteral("银行"));
        QCOMPARE(d->Text3->text(), QStringLiteral("另备注"));
        if (typedBack) {
            // The party passes through these values for a sale: 客户乙 shown, 某人 typed, 另一人 stored
            // and announced, 客户乙 typed back, 客户乙 stored unannounced. In the end the box, the first
            // value and the database agree, but the dialog last heard of 另一人, so it cannot tell
            // what the user meant.
            d->Combo4->setEditText(QStringLiteral("某人"));
            elsewhere(party, QStringLiteral("另一人"), true);
            QCOMPARE(d->Combo4->currentText(), QStringLiteral("某人"));
            d->Combo4->setEditText(own);
            elsewhere(party, own, false);
        }
        const QString before = snapshot();
        f->messages().clear();
        QTest::mouseClick(d->Command1, Qt::LeftButton);
        // Holds for both columns: the untouched dialog has nothing to write and the other one is
        // refused.
        QCOMPARE(snapshot(), before);
        if (!typedBack) {
            // Nothing to save is not an error: no message appears and the dialog closes.
            QCOMPARE(f->messages().texts(), QStringList{});
            settle();
            QVERIFY(!Windows::find<dlgxgcgd>() && !Windows::find<Dlgxgxsd>());
            return;
        }
        QCOMPARE(f->messages().texts(), QStringList{changedText(isSale ? "销售单" : "采购单")});
        QVERIFY(d->isVisible());
        QCOMPARE(d->Text3->text(), QStringLiteral("另备注"));
        QCOMPARE(d->Combo4->currentText(), own);
    }

    // A loss of 2 apples (stock 88) highlighted in 商品损耗 and its new values typed (3, a note);
    // elsewhere the loss becomes 5 with a note of its own, or is deleted; the list follows or not yet,
    // and the user may click the row again after it followed. 修改.
    void lossChangedElsewhereSinceShown_data()
    {
        QTest::addColumn<QString>("elsewhere"); // nothing, changed, deleted
        QTest::addColumn<bool>("followed");
        // Following alone is not enough for the save to pass. What counts is whether the user
        // clicked the row again after the list showed the new loss.
        QTest::addColumn<bool>("clickedAgain");
        QTest::newRow("nothing changed") << "nothing" << false << false;
        QTest::newRow("changed, the list followed") << "changed" << true << false;
        QTest::newRow("changed, the list not yet followed") << "changed" << false << false;
        QTest::newRow("changed, the row clicked after it followed") << "changed" << true << true;
        QTest::newRow("deleted, the list not yet followed") << "deleted" << false << false;
    }

    void lossChangedElsewhereSinceShown()
    {
        QFETCH(QString, elsewhere);
        QFETCH(bool, followed);
        QFETCH(bool, clickedAgain);
        const qint64 apple = goods(kFruit, kApple, 90, 3);
        qint64 loss = 0;
        // Taking the loss of 2 out of 90 leaves a stock of 88, the figure the checks below start
        // from.
        QCOMPARE(GoodsStore::addLoss(Loss{0, kApple, kFruit, 2, QDate(2026, 12, 13), {}, 0, {}}, &loss),
                 GoodsSave::Done);
        qobject_cast<Frmkc*>(StockStartup::showFrame()->ActiveForm())->Toolbar1_ButtonClick(4);
        auto* w = Windows::find<FrmSh>();
        QVERIFY(w && w->isVisible());
        // Highlighting the row fixes which loss 修改 will change and which values the user has seen;
        // the new ones are typed after it.
        ListInput::click(w->ListView1, kApple);
        w->Combo1->setCurrentIndex(w->Combo1->findText(kFruit));
        w->Combo1_Click();
        w->Combo2->setCurrentIndex(w->Combo2->findText(kApple));
        type(w->Text1, QStringLiteral("3"));
        type(w->Text2, QStringLiteral("新备注"));
        OtherProgram other(f->file(QStringLiteral("mylive.jxq")));
        // Run once before the other program writes, so that the check further down answers for
        // that write and not for this program's own.
        OtherWrites::check();
        if (elsewhere == QLatin1String("changed"))
            QCOMPARE(other.exec(QStringLiteral("update spsh set shsl = 5, bz = '别处' where id = ?"), {loss}),
                     QString());
        else if (elsewhere == QLatin1String("deleted"))
            QCOMPARE(other.exec(QStringLiteral("delete from spsh where id = ?"), {loss}), QString());
        if (followed) {
            QVERIFY(OtherWrites::check());
            // The highlight stays on the same loss while its quantity in the list goes from 2 to
            // 5.
            QCOMPARE(ListInput::highlighted(w->ListView1, 3), QStringList{QStringLiteral("5")});
        }
        // This click counts as having seen the 5. It leaves the typed 3 and note in their boxes,
        // since the save below stores them without their being typed again.
        if (clickedAgain)
            ListInput::click(w->ListView1, kApple);
        // Reads the loss again at each call, as quantity and note in one string; a loss that is
        // gone gives an empty string.
        const auto stored = [loss] {
            const std::optional<Loss> l = GoodsStore::loadLoss(loss);
            return l ? QStringLiteral("%1 %2").arg(l->shsl).arg(l->bz) : QString();
        };
        f->messages().clear();
        QTest::mouseClick(w->Command2, Qt::LeftButton);

        if (elsewhere == QLatin1String("deleted")) {
            QCOMPARE(f->messages().texts(), QStringList{QStringLiteral("该商品或损耗记录已经不存在！")});
            QCOMPARE(stored(), QString());
            // The row was removed by raw SQL, so its 2 apples were not given back, and the refused
            // save must not move the stock either.
            QCOMPARE(GoodsStore::loadGoods(apple)->spsl, 88.0);
            QVERIFY(!ReportRows::rowOf(w->ListView1, loss));
            return;
        }
        // Refused even where the list had already followed: the row was clicked when it said 2, so
        // the new values were typed against that.
        if (elsewhere == QLatin1String("changed") && !clickedAgain) {
            QCOMPARE(f->messages().texts(), QStringList{changedText("损耗记录")});
            QCOMPARE(stored(), QStringLiteral("5 别处"));
            QCOMPARE(GoodsStore::loadGoods(apple)->spsl, 88.0);
            QCOMPARE(w->Text1->text(), QStringLiteral("3")); // the typing stays
            QCOMPARE(w->Text2->text(), QStringLiteral("新备注"));
            // The refusal itself brings the list up to date, also where it had not followed
            // before.
            QCOMPARE(ListInput::highlighted(w->ListView1, 3), QStringList{QStringLiteral("5")});
            // Now shown as stored: the next 修改 replaces it.
            f->messages().clear();
            QTest::mouseClick(w->Command2, Qt::LeftButton);
        }
        // Reached by three routes: nothing changed, clicked again after the change, or a second 修改
        // after the refusal. In each the typed values end up stored without a message.
        QCOMPARE(f->messages().texts(), QStringList());
        QCOMPARE(stored(), QStringLiteral("3 新备注"));
        // The stored loss given back, whatever the list showed: 88 + 5 - 3, or 88 + 2 - 3.
        QCOMPARE(GoodsStore::loadGoods(apple)->spsl, elsewhere == QLatin1String("changed") ? 90.0 : 87.0);
    }

    void accountDeletedBeforeTheDialogOpens_data()
    {
        QTest::addColumn<bool>("isSale");
        QTest::newRow("修改销售单") << true;
        QTest::newRow("修改采购单") << false;
    }

    // A trade on 临时, deleted in 财务管理 before 修改 opens: the box shows it marked and greyed, it
    // cannot be picked and it is not saved; another account can be.
    void accountDeletedBeforeTheDialogOpens()
    {
        QFETCH(bool, isSale);
        goods(kFruit, kApple, 50, 3);
        const qint64 cash = account(kCash, 100000);
        const qint64 temporary = account(QStringLiteral("临时"), 100000);
        qint64 id = 0;
        if (isSale)
            QCOMPARE(TradeStore::addSale(sale(kFruit, kApple, 10, 8, QStringLiteral("临时")), &id),
                     TradeSave::Done);
        else
            QCOMPARE(TradeStore::addPurchase(purchase(kFruit, kApple, 10, 5, QStringLiteral("临时")), &id),
                     TradeSave::Done);
        // The trade keeps the account's name as text, so its row still says 临时 after the account
        // is gone.
        PostingStore::deleteAccount(temporary);
        TradeForm* d = openTrade(isSale);
        QVERIFY(d && d->isVisible());
        const QString marked = QStringLiteral("临时") + Ui::goneMark();
        QCOMPARE(d->Combo3->currentText(), marked);
        QVERIFY(Ui::showsGone(d->Combo3));
        // Collects each entry, because the current text alone would not show whether the name also
        // appears unmarked or stands first in the list.
        QStringList entries;
        for (int i = 0; i < d->Combo3->count(); ++i)
            entries << d->Combo3->itemText(i);
        // The extra brackets keep the comma inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(entries, (QStringList{kCash, marked})); // never plainly, never first
        const int index = d->Combo3->findText(marked);
        // An item without flags is neither enabled nor selectable, so the box can show the lost
        // account but the user cannot choose it.
        QCOMPARE(qobject_cast<QStandardItemModel*>(d->Combo3->model())->item(index)->flags(),
                 Qt::ItemFlags(Qt::NoItemFlags));

        const QString before = snapshot();
        // Saved with nothing typed. Elsewhere that closes quietly, but here the missing account
        // has to be replaced first, so the save is refused and the dialog stays open for it.
        QTest::mouseClick(d->Command1, Qt::LeftButton);
        QCOMPARE(f->messages().texts(), QStringList{QStringLiteral("该帐户已经不存在，请重新选择帐户！")});
        QCOMPARE(snapshot(), before);

        f->messages().clear();
        d->Combo3->setCurrentIndex(d->Combo3->findText(kCash));
        QTest::mouseClick(d->Command1, Qt::LeftButton);
        QCOMPARE(f->messages().texts(), QStringList{});
        QCOMPARE(Seed::column(isSale ? QStringLiteral("spxs") : QStringLiteral("spcg"), id,
                              isSale ? "srzh" : "zfzh")
                     .toString(),
                 kCash);
        // The whole trade now counts on the cash account: 10 at 8 yuan gives 108000 cents, 10 at 5
        // yuan leaves 95000.
        QCOMPARE(StockSeed::balance(cash), 100000 + (isSale ? 8000 : -5000));
    }

    // A store refusal ends its own transaction without spoiling the caller's: what the caller wrote
    // before and after it is committed.
    void refusalsLeaveTheCallersTransaction_data()
    {
        QTest::addColumn<int>("refusal");
        // Each name describes the entry at the same position in the refusals array of the test
        // below, and the row's number is the index into it. Both lists have to be extended or
        // reordered together.
        const char* names[] = {"goods changed since shown", "goods name taken",
                               "goods category missing",    "category exists",
                               "category renamed, gone",    "category deleted, gone",
                               "loss of gone goods",        "loss changed, gone",
                               "loss deleted, gone",        "purchase changed since shown",
                               "sale to a gone account",    "purchase of no goods",
                               "purchase deleted, gone"};
        for (int i = 0; i < int(std::size(names)); ++i)
            QTest::newRow(names[i]) << i;
    }

    void refusalsLeaveTheCallersTransaction()
    {
        QFETCH(int, refusal);
        const qint64 apple = goods(kFruit, kApple, 10, 3);
        // The second goods of the same category, whose name the duplicate case tries to take.
        goods(kFruit, QStringLiteral("梨"), 10, 3);
        account(kCash, 100000);
        qint64 bought = 0;
        TradeStore::addPurchase(purchase(kFruit, kApple, 1, 2, kCash), &bought);
        // Both records are read before the two raw updates, so they stand for what a window showed
        // earlier: 11 apples (10 and the 1 bought) against 20 stored, and a purchase of 1 against
        // 2 stored.
        Goods shown = *GoodsStore::loadGoods(apple);
        Purchase shownPurchase = *TradeStore::loadPurchase(bought);
        Db::exec(QStringLiteral("update spkc set spsl = 20 where id = ?"), {apple});
        Db::exec(QStringLiteral("update spcg set cgsl = 2 where id = ?"), {bought});
        // Each entry tries one write that the store has to refuse and returns true if it got
        // exactly the expected answer. They capture by reference, so they work on the records and
        // ids prepared above.
        const std::function<bool()> refusals[] = {
            [&] {
                // Shown 11, typed 12, stored 20: the same field was changed on both sides, so the
                // save is refused.
                Goods typed = shown;
                typed.spsl = 12;
                return GoodsStore::saveGoods(apple, shown, typed) == GoodsSave::ChangedSinceShown;
            },
            [&] {
                // Only the name differs from what was shown. The stock changed elsewhere does not
                // matter here, because the quantity was not typed; the refusal comes from the name
                // being taken.
                Goods typed = shown;
                typed.spmc = QStringLiteral("梨");
                return GoodsStore::saveGoods(apple, shown, typed) == GoodsSave::Duplicate;
            },
            [&] {
                Goods g = shown;
                g.splb = QStringLiteral("蔬菜");
                return GoodsStore::addGoods(g) == GoodsSave::NoCategory;
            },
            [&] { return GoodsStore::addCategory(kFruit) == CategorySave::Exists; },
            [&] {
                // No category has the id 999; the cases for losses and purchases below use the
                // same id for rows that do not exist.
                return GoodsStore::renameCategory(999, QStringLiteral("x"), QStringLiteral("x")) ==
                       CategorySave::Gone;
            },
            [&] { return GoodsStore::deleteCategory(999, QStringLiteral("x")) == CategorySave::Gone; },
            [&] {
                return GoodsStore::addLoss(Loss{0, QStringLiteral("桃"), kFruit, 1, {}, {}, 0, {}}) ==
                       GoodsSave::Gone;
            },
            [&] {
                const Loss l{0, kApple, kFruit, 1, {}, {}, 0, {}};
                return GoodsStore::saveLoss(999, l, l) == GoodsSave::Gone;
            },
            [&] { return !GoodsStore::deleteLoss(999); },
            [&] {
                // Shown 1, typed 3, stored 2: the purchase's counterpart of the first case.
                Purchase typed = shownPurchase;
                typed.cgsl = 3;
                return TradeStore::savePurchase(bought, shownPurchase, typed) == TradeSave::ChangedSinceShown;
            },
            [&] {
                return TradeStore::addSale(sale(kFruit, kApple, 1, 1, QStringLiteral("无"))) ==
                       TradeSave::NoAccount;
            },
            [&] {
                return TradeStore::addPurchase(purchase(kFruit, QStringLiteral("桃"), 1, 1, kCash)) ==
                       TradeSave::NoGoods;
            },
            [&] { return !TradeStore::deletePurchase(999); },
        };
        // Suppliers (gys) are left out because the outer transaction adds to them on purpose.
        // Losses and categories are included, since some of the refusals aim at those tables.
        const auto rest = [] {
            return Seed::snapshot({"spkc", "spcg", "spxs", "spsh", "splb", "zhanghao", "shouzhi"});
        };
        const QString before = rest();
        try {
            Db::Transaction outer;
            // Written before the refusal: if the store rolled back more than its own part, this
            // row would be missing at the end.
            Db::insert(QStringLiteral("insert into gys (gys) values ('之前')"));
            QVERIFY(refusals[refusal]());
            // Written after the refusal: it succeeds only if the outer transaction can still be
            // used, and the commit then has to keep both rows.
            Db::insert(QStringLiteral("insert into gys (gys) values ('之后')"));
            outer.commit();
        } catch (const DbError& e) {
            // A database error from the inserts, the store or the commit becomes a test failure
            // that carries its message.
            QFAIL(qPrintable(e.message()));
        }
        // 供货商甲 came with the purchase made during preparation; the other two are the caller's rows
        // from before and after the refusal.
        QCOMPARE(TradeStore::suppliers(), (QStringList{"供货商甲", "之前", "之后"}));
        QCOMPARE(rest(), before); // the refusal itself wrote nothing
    }
};

QUORVEL_TEST(TestChangedElsewhere)
#include "tst_changedelsewhere.moc"
