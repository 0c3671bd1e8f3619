// The boxes that take typed text as well as picks: 添加商品's and 修改商品's category, and the supplier
// and customer boxes. A pick is its entry's id until the user types: it follows a rename made
// elsewhere, and one deleted (a namesake in other case put in its place included) is said gone with
// nothing written. A typed category takes the stored spelling of the category it names. Typed text
// stays through every refill. The other writer is a second connection to the file, as the sqlite3
// shell is; what is written is read back from the database.
#include "StockSeed.h"
#include "support/Fixture.h"
#include "support/ListInput.h"
#include "support/OtherProgram.h"
#include "support/TestRegistry.h"

#include "contacts/ContactStore.h"
#include "platform/Db.h"
#include "stock/DlgAddkc.h"
#include "stock/DlgXstj.h"
#include "stock/Dlgcgtd.h"
#include "stock/Dlgxgsp.h"
#include "stock/Dlogtjxsd.h"
#include "stock/Frmkc.h"
#include "stock/MDIForm1.h"
#include "stock/StockStartup.h"
#include "ui/Controls.h"
#include "ui/OtherWrites.h"
#include "ui/RefreshHub.h"
#include "ui/Windows.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

using namespace StockSeed;

namespace {

const QString kNoCategory = QStringLiteral("请选择商品类别，如还没有商品类别，请添加商品类别！");
const QString kCategoryGone = QStringLiteral("该商品类别已经不存在！");

QString storedGoods()
{
    return Db::scalar(QStringLiteral("select group_concat(splb || '/' || spmc, ',') from "
                                     "(select splb, spmc from spkc order by id)"))
        .toString();
}

// The user picks `text` with the arrow keys, as the box reports a choice of its own.
void pick(QComboBox* box, const QString& text)
{
    box->setFocus();
    QTRY_VERIFY(box->hasFocus());
    const int target = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    QVERIFY2(target >= 0, qPrintable(text));
    while (box->currentIndex() < target)
        QTest::keyClick(box, Qt::Key_Down);
    while (box->currentIndex() > target)
        QTest::keyClick(box, Qt::Key_Up);
}

// The user types `text` over what the box shows.
void typeOver(QComboBox* box, const QString& text)
{
    box->setFocus();
    QTRY_VERIFY(box->hasFocus());
    box->lineEdit()->selectAll();
    QTest::keyClicks(box, text);
}

void typeOver(QLineEdit* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
}

// 添加商品 with its other boxes filled: pear, cost 2, 5 of them.
DlgAddkc* addDialog()
{
    auto* d = Windows::get<DlgAddkc>();
    d->show();
    typeOver(d->Text1, QStringLiteral("pear"));
    typeOver(d->Text2, QStringLiteral("2"));
    typeOver(d->Text3, QStringLiteral("5"));
    return d;
}

// 修改商品 on the goods `name`, opened from the stock window.
Dlgxgsp* modifyDialog(const QString& name)
{
    auto* kc = qobject_cast<Frmkc*>(StockStartup::showFrame()->ActiveForm());
    kc->SpList();
    ListInput::click(kc->ListView1, name);
    kc->Toolbar1_ButtonClick(2);
    return Windows::find<Dlgxgsp>();
}

} // namespace

class TestTypedChoices : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;
    std::unique_ptr<OtherProgram> shell; // the sqlite3 shell: it announces nothing

    void write(const QString& sql, const QVariantList& values = {})
    {
        QCOMPARE(shell->exec(sql, values), QString());
    }

private slots:
    void init()
    {
        f = std::make_unique<Fixture>();
        shell = std::make_unique<OtherProgram>(f->file(QStringLiteral("mylive.jxq")), OtherProgram::Silent);
        StockStartup::showFrame(); // quorvel_stock's announcements
        OtherWrites::check();
    }
    void cleanup()
    {
        Windows::closeAll();
        shell.reset();
        f.reset();
    }

    // abc picked in 添加商品; elsewhere it is renamed xyz, deleted, or deleted with ABC added in its
    // place; the box follows (or not yet) and the user may leave it before 新增商品.
    void addGoodsFollowsThePickById_data()
    {
        QTest::addColumn<QString>("elsewhere"); // renamed, deleted, replaced
        QTest::addColumn<bool>("followed");     // the box heard of it before the save
        QTest::addColumn<QString>("saved");     // the goods stored afterwards
        QTest::addColumn<QString>("message");
        for (const bool followed : {true, false}) {
            const char* when = followed ? "followed" : "not yet followed";
            QTest::addRow("renamed xyz, %s", when) << "renamed" << followed << "xyz/pear" << QString();
            QTest::addRow("deleted, %s", when) << "deleted" << followed << "" << kCategoryGone;
            QTest::addRow("ABC in its place, %s", when) << "replaced" << followed << "" << kCategoryGone;
        }
    }

    void addGoodsFollowsThePickById()
    {
        QFETCH(QString, elsewhere);
        QFETCH(bool, followed);
        QFETCH(QString, saved);
        QFETCH(QString, message);
        qint64 abc = 0;
        GoodsStore::addCategory(QStringLiteral("abc"), &abc);
        GoodsStore::addCategory(QStringLiteral("other"));
        DlgAddkc* d = addDialog();
        pick(d->Combo1, QStringLiteral("abc"));

        if (elsewhere == QLatin1String("renamed")) {
            write(QStringLiteral("update splb set typename = 'xyz' where id = ?"), {abc});
        } else {
            write(QStringLiteral("delete from splb where id = ?"), {abc});
            if (elsewhere == QLatin1String("replaced"))
                write(QStringLiteral("insert into splb (typename) values ('ABC')"));
        }
        if (followed) {
            QVERIFY(OtherWrites::check());
            QCOMPARE(Ui::choiceText(d->Combo1),
                     elsewhere == QLatin1String("renamed") ? QStringLiteral("xyz") : QStringLiteral("abc"));
            QCOMPARE(Ui::showsGone(d->Combo1), elsewhere != QLatin1String("renamed"));
        }
        // Leaving the box: Qt's match of its text goes by case, so abc never becomes ABC.
        d->Text4->setFocus();
        QTRY_VERIFY(d->Text4->hasFocus());
        QTest::mouseClick(d->Command1, Qt::LeftButton);

        QCOMPARE(f->messages().texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(storedGoods(), saved);
        if (!message.isEmpty()) {
            QVERIFY(d->isVisible());
            QCOMPARE(Ui::choiceText(d->Combo1), QStringLiteral("abc"));
            QVERIFY(Ui::showsGone(d->Combo1)); // never offered again as a plain entry
        }
    }

    // A category typed by hand (or typed over a pick) is the category it names, in its stored
    // spelling; one that names none is refused as before.
    void aTypedCategoryTakesItsStoredSpelling_data()
    {
        QTest::addColumn<QString>("dialog");      // 添加商品, 修改商品 (on goods g of category other)
        QTest::addColumn<QStringList>("shelled"); // categories the shell adds beside abc and other
        QTest::addColumn<bool>("pickFirst");      // abc picked before the typing
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("category"); // the goods' category afterwards, empty: none written
        for (const char* dialog : {"添加商品", "修改商品"}) {
            const QString d = QString::fromUtf8(dialog);
            QTest::addRow("%s, ABC for abc", dialog) << d << QStringList() << false << "ABC"
                                                     << "abc";
            QTest::addRow("%s, abc beside a shell's ABC", dialog) << d << QStringList{"ABC"} << false << "abc"
                                                                  << "abc";
            QTest::addRow("%s, Abc beside a shell's ABC", dialog) << d << QStringList{"ABC"} << false << "Abc"
                                                                  << "abc";
            QTest::addRow("%s, a name of no category", dialog) << d << QStringList() << false << "nosuch"
                                                               << "";
        }
        QTest::newRow("添加商品, OTHER typed over the pick of abc")
            << QStringLiteral("添加商品") << QStringList() << true << "OTHER"
            << "other";
    }

    void aTypedCategoryTakesItsStoredSpelling()
    {
        QFETCH(QString, dialog);
        QFETCH(QStringList, shelled);
        QFETCH(bool, pickFirst);
        QFETCH(QString, typed);
        QFETCH(QString, category);
        GoodsStore::addCategory(QStringLiteral("abc"));
        goods(QStringLiteral("other"), QStringLiteral("g"), 1, 1);
        for (const QString& name : shelled)
            write(QStringLiteral("insert into splb (typename) values (?)"), {name});
        OtherWrites::check();
        const bool add = dialog == QStringLiteral("添加商品");
        GoodsForm* d = add ? static_cast<GoodsForm*>(addDialog()) : modifyDialog(QStringLiteral("g"));
        QVERIFY(d && d->isVisible());
        if (pickFirst)
            pick(d->Combo1, QStringLiteral("abc"));
        typeOver(d->Combo1, typed);
        const QString before = storedGoods();
        QTest::mouseClick(d->Command1, Qt::LeftButton);

        if (category.isEmpty()) {
            QCOMPARE(f->messages().texts(), QStringList{kNoCategory});
            QCOMPARE(storedGoods(), before);
            QCOMPARE(d->Combo1->currentText(), typed); // the typing stays
            return;
        }
        QCOMPARE(f->messages().texts(), QStringList());
        QCOMPARE(storedGoods(), add ? QStringLiteral("other/g,%1/pear").arg(category) : category + "/g");
    }

    // 修改商品 shows the goods' category by its very name; a rename made elsewhere through 商品类别管理
    // moves the goods and the untouched box follows; a save of another field writes no category.
    void modifyGoodsShowsItsCategoryAsStored()
    {
        qint64 abc = 0;
        GoodsStore::addCategory(QStringLiteral("abc"), &abc);
        const qint64 g = goods(QStringLiteral("abc"), QStringLiteral("g"), 1, 1);
        write(QStringLiteral("insert into splb (typename) values ('ABC')"));
        OtherWrites::check();
        Dlgxgsp* d = modifyDialog(QStringLiteral("g"));
        QVERIFY(d && d->isVisible());
        QCOMPARE(d->Combo1->currentText(), QStringLiteral("abc"));
        QCOMPARE(Ui::typedChoice(d->Combo1).name, QStringLiteral("abc"));

        QCOMPARE(GoodsStore::renameCategory(abc, QStringLiteral("abc"), QStringLiteral("xyz")),
                 CategorySave::Done);
        emit hub().stockChanged();
        QCOMPARE(d->Combo1->currentText(), QStringLiteral("xyz"));
        typeOver(d->Text4, QStringLiteral("note"));
        QTest::mouseClick(d->Command1, Qt::LeftButton);
        QCOMPARE(f->messages().texts(), QStringList());
        QCOMPARE(GoodsStore::loadGoods(g)->splb, QStringLiteral("xyz"));
        QCOMPARE(GoodsStore::loadGoods(g)->bz, QStringLiteral("note"));
    }

    // The supplier and customer boxes: typed text stays through a refill; a pick stays on its entry
    // by id, follows its rename and shows marked once it is deleted, saving the name it had.
    void partyBoxesKeepWhatTheUserChose_data()
    {
        QTest::addColumn<QString>("dialog"); // 销售统计, 采购填单 (names typed before), 销售填单 (contacts)
        QTest::newRow("销售统计") << QStringLiteral("销售统计");
        QTest::newRow("采购填单") << QStringLiteral("采购填单");
        QTest::newRow("销售填单, contacts") << QStringLiteral("销售填单");
    }

    void partyBoxesKeepWhatTheUserChose()
    {
        QFETCH(QString, dialog);
        goods(QStringLiteral("fruit"), QStringLiteral("apple"), 50, 2);
        account(QStringLiteral("cash"), 100000);
        const qint64 friends = ContactStore::addCategory(QStringLiteral("friends"));
        for (const char* name : {"amy", "bob"}) {
            Contact c;
            c.title = QString::fromUtf8(name);
            c.name = QString::fromUtf8(name);
            c.leibie = friends;
            ContactStore::addContact(c);
        }
        for (const char* table : {"gys", "kehu"}) {
            for (const char* name : {"amy", "bob"})
                Db::insert(QStringLiteral("insert into %1 (%1) values (?)").arg(QLatin1String(table)),
                           {QString::fromUtf8(name)});
        }
        QComboBox* box = nullptr;
        QString table = QStringLiteral("kehu"), column = QStringLiteral("kehu"); // where the names live
        QString added = QStringLiteral("insert into kehu (kehu) values ('cy')");
        if (dialog == QStringLiteral("销售统计")) {
            auto* d = Windows::get<DlgXstj>();
            d->show();
            box = d->Combo4;
        } else if (dialog == QStringLiteral("采购填单")) {
            auto* d = Windows::get<Dlgcgtd>();
            d->show();
            box = d->Combo4;
            table = column = QStringLiteral("gys");
            added = QStringLiteral("insert into gys (gys) values ('cy')");
        } else {
            auto* d = Windows::get<Dlogtjxsd>();
            d->show();
            pick(d->Combo5, QStringLiteral("friends"));
            box = d->Combo4;
            table = QStringLiteral("renji"), column = QStringLiteral("name");
            added = QStringLiteral("insert into renji (title, name, leibie) values ('cy', 'cy', %1)")
                        .arg(friends);
        }

        typeOver(box, QStringLiteral("zed"));
        write(added);
        QVERIFY(OtherWrites::check());
        QVERIFY(box->findText(QStringLiteral("cy")) >= 0);
        QCOMPARE(box->currentText(), QStringLiteral("zed"));
        QCOMPARE(Ui::typedChoice(box).id, qint64(0));

        pick(box, QStringLiteral("bob"));
        write(QStringLiteral("update %1 set %2 = 'bobby' where %2 = 'bob'").arg(table, column));
        QVERIFY(OtherWrites::check());
        QCOMPARE(box->currentText(), QStringLiteral("bobby"));
        write(QStringLiteral("delete from %1 where %2 = 'bobby'").arg(table, column));
        QVERIFY(OtherWrites::check());
        QCOMPARE(box->currentText(), QStringLiteral("bobby") + Ui::goneMark());
        QCOMPARE(Ui::choiceText(box), QStringLiteral("bobby"));
    }
};

QUORVEL_TEST(TestTypedChoices)
#include "tst_typedchoices.moc"
