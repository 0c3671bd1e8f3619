#include "support/Fixture.h"
#include "support/ListInput.h"
#include "support/OtherProgram.h"
#include "support/Seed.h"
#include "support/TestRegistry.h"

#include "contacts/ContactStore.h"
#include "contacts/Dlogaddgxlb.h"
#include "contacts/Dlogmodrjxx.h"
#include "contacts/Frmrj.h"
#include "platform/Db.h"
#include "ui/ReportRows.h"
#include "ui/Windows.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

// The contact editors write only the boxes changed in them: what the other program changed
// meanwhile in a field left alone stays, a field typed in that also changed is refused and shows the
// stored value, and nothing is written for an item or contact deleted meanwhile.
namespace {

// Types `text` key by key, as the user does (any character, not only ASCII).
void typeText(QWidget* box, const QString& text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

QString changedText(const char* what)
{
    return QStringLiteral("该%1在显示之后已经被修改，这次修改没有保存，请核对后再修改！")
        .arg(QString::fromUtf8(what));
}

QStringList texts(const QString& table, qint64 id, const QStringList& columns)
{
    QStringList out;
    for (const QString& c : columns)
        out << Seed::column(table, id, c).toString();
    return out;
}

} // namespace

class TestContactEdits : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;
    qint64 person = 0, item = 0;
    Frmrj* w = nullptr;

    OtherProgram other() const { return OtherProgram(f->file(QStringLiteral("mylive.jxq"))); }

private slots:
    void init()
    {
        f = std::make_unique<Fixture>();
        Db::exec(QStringLiteral("delete from renji"));
        Db::exec(QStringLiteral("delete from gxlb"));
        person = Seed::row("renji", {{"name", "张三"}, {"title", "同学"}, {"tel", "110"}, {"sex", 0}});
        item =
            Seed::row("rjxx", {{"renji", person}, {"title", "爱好"}, {"content", "钓鱼"}, {"type1", "资料"}});
        w = Windows::get<Frmrj>();
        w->show();
        ListInput::click(w->ListView1, QStringLiteral("张三"));
    }
    void cleanup()
    {
        Windows::closeAll();
        f.reset();
    }

    // 修改人际关系信息 opened with 编辑 on the item; the other program acts; the title is typed and saved.
    void itemDialog_data()
    {
        QTest::addColumn<QString>("elsewhere");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("after"); // title, content, kind of the item
        QTest::addColumn<bool>("listed");       // the item still in the contact's list
        QTest::newRow("content there, title here") << "update rjxx set content = '篮球'" << QString()
                                                   << QStringList{"兴趣", "篮球", "补充资料"} << true;
        QTest::newRow("title there and here") << "update rjxx set title = '特长'" << changedText("信息")
                                              << QStringList{"特长", "钓鱼", "资料"} << true;
        QTest::newRow("item deleted") << "delete from rjxx" << QStringLiteral("该信息已经被删除，无法保存！")
                                      << QStringList{"", "", ""} << false;
        QTest::newRow("contact deleted") << "delete from renji" << QStringLiteral("该联系人已经被删除！")
                                         << QStringList{"爱好", "钓鱼", "资料"} << false;
    }
    void itemDialog()
    {
        QFETCH(QString, elsewhere);
        QFETCH(QString, message);
        QFETCH(QStringList, after);
        QFETCH(bool, listed);
        w->SSTab1->setCurrentIndex(0);
        ListInput::click(w->ListView2, QStringLiteral("爱好"));
        QTest::mouseClick(w->Command9, Qt::LeftButton);
        QPointer<Dlogmodrjxx> d = Windows::find<Dlogmodrjxx>();
        QVERIFY(d);
        d->Text1->clear();
        typeText(d->Text1, QStringLiteral("兴趣"));
        QCOMPARE(other().exec(elsewhere), QString());
        QTest::mouseClick(d->Command1, Qt::LeftButton);
        QCOMPARE(texts("rjxx", item, {"title", "content", "type1"}), after);
        QCOMPARE(f->messages().texts(), message.isEmpty() ? QStringList{} : QStringList{message});
        QCOMPARE(ReportRows::rowOf(w->ListView2, item) != nullptr, listed);
        if (message.isEmpty()) {
            QTRY_VERIFY(!d || !d->isVisible());
            return;
        }
        QVERIFY(d->isVisible());
        if (!listed) {
            QCOMPARE(d->Text1->text(), QStringLiteral("兴趣")); // what was typed stays
            return;
        }
        // Refused: the box shows the stored title; typed again, it saves.
        QCOMPARE(d->Text1->text(), QStringLiteral("特长"));
        d->Text1->clear();
        typeText(d->Text1, QStringLiteral("兴趣"));
        QTest::mouseClick(d->Command1, Qt::LeftButton);
        QCOMPARE(texts("rjxx", item, {"title", "content", "type1"}),
                 (QStringList{"兴趣", "钓鱼", "补充资料"}));
    }

    // 修改资料 of the details panel with the other program acting meanwhile.
    void detailsPanel_data()
    {
        QTest::addColumn<QString>("elsewhere");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("after"); // name, title, tel
        QTest::newRow("tel there, name here")
            << "update renji set tel = '120'" << QString() << QStringList{"张三丰", "同学", "120"};
        QTest::newRow("name there and here") << "update renji set name = '张四'" << changedText("联系人")
                                             << QStringList{"张四", "同学", "110"};
        QTest::newRow("contact deleted")
            << "delete from renji" << QStringLiteral("该联系人已经被删除！") << QStringList{"", "", ""};
    }
    void detailsPanel()
    {
        QFETCH(QString, elsewhere);
        QFETCH(QString, message);
        QFETCH(QStringList, after);
        w->Text2->clear();
        typeText(w->Text2, QStringLiteral("张三丰"));
        QCOMPARE(other().exec(elsewhere), QString());
        QTest::mouseClick(w->Command11, Qt::LeftButton);
        QCOMPARE(texts("renji", person, {"name", "title", "tel"}), after);
        QCOMPARE(f->messages().texts(), message.isEmpty() ? QStringList{} : QStringList{message});
        if (after.first().isEmpty()) { // gone: it leaves the list and the panel
            QCOMPARE(w->ListView1->topLevelItemCount(), 0);
            QCOMPARE(w->shownContact(), 0);
            return;
        }
        QCOMPARE(w->Text2->text(), after.first()); // refused or saved, the box shows what is stored
        QCOMPARE(ListInput::highlighted(w->ListView1), QStringList{after.first()});
        QCOMPARE(w->Text3->text(), after.last()); // a box left alone shows what is stored
    }

    // 修改 in the relation categories: a category renamed elsewhere since it was shown is not renamed
    // over; the box and the row show the stored name, and typed again it saves.
    void categoryRenamedElsewhere()
    {
        const qint64 kind = ContactStore::addCategory(QStringLiteral("同事"));
        auto* d = new Dlogaddgxlb;
        d->setAttribute(Qt::WA_DeleteOnClose);
        d->show();
        ListInput::click(d->ListView1, QStringLiteral("同事"));
        QCOMPARE(other().exec(QStringLiteral("update gxlb set gxlb = '老同事'")), QString());
        d->Text1->clear();
        typeText(d->Text1, QStringLiteral("客户"));
        QTest::mouseClick(d->Command2, Qt::LeftButton);
        QCOMPARE(f->messages().texts(), QStringList{changedText("关系类别")});
        QCOMPARE(texts("gxlb", kind, {"gxlb"}), QStringList{"老同事"});
        QCOMPARE(d->Text1->text(), QStringLiteral("老同事"));
        QCOMPARE(ListInput::highlighted(d->ListView1), QStringList{"老同事"});

        d->Text1->clear();
        typeText(d->Text1, QStringLiteral("客户"));
        QTest::mouseClick(d->Command2, Qt::LeftButton);
        QCOMPARE(texts("gxlb", kind, {"gxlb"}), QStringList{"客户"});
        QCOMPARE(f->messages().shown.size(), 1);

        // 删除 refers to the name shown: renamed elsewhere since, nothing goes and the list shows the
        // new name, which the next 删除 deletes.
        QCOMPARE(other().exec(QStringLiteral("update gxlb set gxlb = '供应商'")), QString());
        QTest::mouseClick(d->Command3, Qt::LeftButton);
        QCOMPARE(f->messages().texts().last(), changedText("关系类别"));
        QCOMPARE(texts("gxlb", kind, {"gxlb"}), QStringList{"供应商"});
        QCOMPARE(ListInput::highlighted(d->ListView1), QStringList{"供应商"});
        QTest::mouseClick(d->Command3, Qt::LeftButton);
        QCOMPARE(f->messages().shown.size(), 2);
        QCOMPARE(Db::scalar("select count(*) from gxlb").toInt(), 0);
    }
};

QUORVEL_TEST(TestContactEdits)
#include "tst_contactedits.moc"
