// The contact list follows changes made elsewhere (the other program, the category manager, the add
// dialog) within what the user chose: the filter or the search last run, the highlighted contact, the
// scroll, the picks. It is read a page at a time; the count and an export cover every contact it selects.

#include "support/ListInput.h"
#include "support/OtherProgram.h"
#include "support/OtherProgramFixture.h"
#include "support/Seed.h"
#include "support/TestRegistry.h"

#include "contacts/ContactStore.h"
#include "contacts/Dlogaddgxlb.h"
#include "contacts/Dlogaddrj.h"
#include "contacts/Frmrj.h"
#include "platform/Db.h"
#include "ui/Controls.h"
#include "ui/OtherWrites.h"
#include "ui/ReportRows.h"
#include "ui/Windows.h"

#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>

namespace {

QList<qint64> listed(const QTreeWidget* list)
{
    QList<qint64> ids;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        ids << ReportRows::id(list->topLevelItem(i));
    return ids;
}

QList<qint64> stored(const QString& sql, const QVariantList& values = {})
{
    QList<qint64> ids;
    QSqlQuery q = Db::exec(sql, values);
    while (Db::next(q))
        ids << q.value(0).toLongLong();
    return ids;
}

QString caption(int count)
{
    return QStringLiteral("我的人际关系：%1位好友").arg(count);
}

// Types `text` key by key, as the user does (any character, not only ASCII).
void typeText(QWidget* box, const QString& text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

void pickDown(QComboBox* box, int steps)
{
    box->setFocus();
    for (int i = 0; i < steps; ++i)
        QTest::keyClick(box, Qt::Key_Down);
}

} // namespace

class TestContactRefill : public QObject
{
    Q_OBJECT
    std::unique_ptr<OtherProgramFixture> f;
    qint64 friends = 0, work = 0;

    OtherProgram other() const { return OtherProgram(f->database()); }

    Frmrj* open()
    {
        auto* w = Windows::get<Frmrj>();
        w->show();
        return w;
    }

    qint64 contact(const QString& name, qint64 leibie, const QString& tel)
    {
        return Seed::row("renji",
                         {{"name", name}, {"title", "朋友"}, {"leibie", leibie}, {"tel", tel}, {"sex", 0}});
    }

    // Many contacts named 人0001.. in order; none of a category.
    static void many(int count)
    {
        Db::exec(QStringLiteral("with recursive n(i) as (select 1 union all select i+1 from n where i<?) "
                                "insert into renji (name, title, sex, leibie) "
                                "select '人'||substr('0000'||i, -4), '朋友', 0, 0 from n"),
                 {count});
    }

private slots:
    void init()
    {
        f = std::make_unique<OtherProgramFixture>();
        Db::exec(QStringLiteral("delete from renji"));
        Db::exec(QStringLiteral("delete from gxlb"));
        friends = ContactStore::addCategory(QStringLiteral("朋友"));
        work = ContactStore::addCategory(QStringLiteral("同事"));
    }
    void cleanup() { f.reset(); }

    // The user narrows the list (the filter 朋友, or a search on the phone number with more typed but
    // not searched yet) and highlights a contact; a change made elsewhere; the list shows what the
    // filter or the search selects now, counted, the boxes as the user left them, and 删除 deletes
    // the chosen contact.
    void filterAndSearchStay_data()
    {
        QTest::addColumn<bool>("search");
        QTest::addColumn<QString>("elsewhere");
        for (const char* where : {"the other program", "管理类别", "增加"}) {
            QTest::addRow("filter, %s", where) << false << QString::fromUtf8(where);
            QTest::addRow("search, %s", where) << true << QString::fromUtf8(where);
        }
    }
    void filterAndSearchStay()
    {
        QFETCH(bool, search);
        QFETCH(QString, elsewhere);
        contact(QStringLiteral("张一"), friends, QStringLiteral("1381"));
        contact(QStringLiteral("李二"), work, QStringLiteral("1382"));
        const qint64 wang = contact(QStringLiteral("王三"), friends, QStringLiteral("1389"));
        contact(QStringLiteral("赵四"), 0, QStringLiteral("999"));
        contact(QStringLiteral("钱五"), friends, QStringLiteral("1384"));
        Frmrj* w = open();
        QString sql;
        QVariantList values;
        if (search) {
            pickDown(w->Combo2, 2); // 联系电话
            QTest::keyClicks(w->Text1, QStringLiteral("138"));
            QTest::mouseClick(w->Command1, Qt::LeftButton);
            QTest::keyClicks(w->Text1, QStringLiteral("9")); // typed, not searched
            sql = QStringLiteral("select id from renji where tel like '%138%' order by id");
        } else {
            pickDown(w->Combo1, 1); // 朋友
            sql = QStringLiteral("select id from renji where leibie = ? order by id");
            values = {friends};
        }
        QCOMPARE(listed(w->ListView1), stored(sql, values));
        QCOMPARE(w->Frame1->title(), caption(stored(sql, values).size()));
        ListInput::click(w->ListView1, QStringLiteral("王三"));
        QCOMPARE(w->Text2->text(), QStringLiteral("王三"));
        const QString filterShown = w->Combo1->currentText();

        const QString newName = QStringLiteral("孙六");
        if (elsewhere == QStringLiteral("the other program")) {
            QCOMPARE(other().exec(QStringLiteral("insert into renji (name, title, sex, leibie, tel) values "
                                                 "(?, '同学', 0, ?, '1386'), ('周七', '同学', 0, ?, '555')"),
                                  {newName, friends, work}),
                     QString());
            QVERIFY(OtherWrites::check());
        } else if (elsewhere == QStringLiteral("管理类别")) {
            QTest::mouseClick(w->Command4, Qt::LeftButton);
            auto* kinds = Windows::find<Dlogaddgxlb>();
            QVERIFY(kinds);
            typeText(kinds->Text1, QStringLiteral("客户"));
            QTest::mouseClick(kinds->Command1, Qt::LeftButton);
            kinds->close();
            QTest::qWait(0);
            QCOMPARE(w->Combo1->count(), 4);
        } else {
            QTest::mouseClick(w->Command2, Qt::LeftButton);
            auto* add = Windows::find<Dlogaddrj>();
            QVERIFY(add);
            typeText(add->Text7, QStringLiteral("同学"));
            typeText(add->Text2, newName);
            QTest::keyClicks(add->Text3, QStringLiteral("1386"));
            pickDown(add->Combo1, 1); // 朋友
            QTest::mouseClick(add->Command1, Qt::LeftButton);
            QTest::qWait(0);
        }
        const QList<qint64> now = stored(sql, values);
        if (elsewhere != QStringLiteral("管理类别"))
            QVERIFY(now.contains(
                stored(QStringLiteral("select id from renji where name = ?"), {newName}).value(0)));
        QCOMPARE(listed(w->ListView1), now);
        QCOMPARE(w->Frame1->title(), caption(now.size()));
        QCOMPARE(w->Combo1->currentText(), filterShown);
        QCOMPARE(w->Text1->text(), search ? QStringLiteral("1389") : QString());
        QCOMPARE(ListInput::highlighted(w->ListView1), QStringList{"王三"});
        QCOMPARE(w->Text2->text(), QStringLiteral("王三"));

        QTest::mouseClick(w->Command3, Qt::LeftButton);
        QVERIFY(!ContactStore::loadContact(wang));
        QCOMPARE(Db::scalar(QStringLiteral("select count(*) from renji")).toInt(),
                 elsewhere == QStringLiteral("管理类别") ? 4 : (elsewhere == QStringLiteral("增加") ? 5 : 6));
        QCOMPARE(w->Frame1->title(), caption(now.size() - 1));
    }

    // A long list, scrolled down to its second page with a contact highlighted there: a commit that
    // changes nothing it shows leaves every row as it was (not built again); one that does refreshes
    // the rows, keeping the highlight and the scroll.
    void scrollAndRowsStay()
    {
        many(600);
        Frmrj* w = open();
        w->ListView1->resize(w->ListView1->width(), 200);
        QCOMPARE(w->ListView1->topLevelItemCount(), 200);
        QCOMPARE(w->Frame1->title(), caption(600));
        w->ListView1->scrollToBottom();
        QTRY_VERIFY(w->ListView1->topLevelItemCount() >= 400);
        QTreeWidgetItem* chosen = ListInput::row(w->ListView1, QStringLiteral("人0300"));
        ListInput::click(w->ListView1, chosen);
        const qint64 id = ReportRows::id(chosen);
        QCOMPARE(w->shownContact(), id);
        w->ListView1->verticalScrollBar()->setValue(w->ListView1->verticalScrollBar()->value() + 7);
        const int scrolled = w->ListView1->verticalScrollBar()->value();
        const int rows = w->ListView1->topLevelItemCount();

        QCOMPARE(other().exec(QStringLiteral("update renji set tel = '1' where name = '人0299'")), QString());
        QVERIFY(OtherWrites::check());
        QVERIFY(ListInput::row(w->ListView1, QStringLiteral("人0300")) == chosen); // the same row object
        QCOMPARE(w->ListView1->topLevelItemCount(), rows);
        QCOMPARE(w->ListView1->verticalScrollBar()->value(), scrolled);

        QCOMPARE(other().exec(QStringLiteral("update renji set name = '人0301a' where name = '人0301'")),
                 QString());
        QCOMPARE(other().exec(QStringLiteral("delete from renji where name = '人0002'")), QString());
        QVERIFY(OtherWrites::check());
        QVERIFY(ListInput::row(w->ListView1, QStringLiteral("人0301a")));
        QVERIFY(!ListInput::row(w->ListView1, QStringLiteral("人0002")));
        QCOMPARE(ReportRows::selectedId(w->ListView1), id);
        QCOMPARE(w->shownContact(), id);
        QCOMPARE(w->ListView1->verticalScrollBar()->value(), scrolled);
        QCOMPARE(w->Frame1->title(), caption(599));
        QTest::mouseClick(w->Command3, Qt::LeftButton);
        QVERIFY(!ContactStore::loadContact(id));
    }

    // The category the list is narrowed to is deleted elsewhere: the filter stays, shown as gone,
    // until the user picks another.
    void goneFilterCategoryStays()
    {
        contact(QStringLiteral("张一"), friends, QString());
        contact(QStringLiteral("李二"), work, QString());
        Frmrj* w = open();
        pickDown(w->Combo1, 1);
        QCOMPARE(ListInput::row(w->ListView1, QStringLiteral("张一")) != nullptr, true);
        QCOMPARE(w->ListView1->topLevelItemCount(), 1);
        QCOMPARE(other().exec(QStringLiteral("delete from gxlb where id = ?"), {friends}), QString());
        QVERIFY(OtherWrites::check());
        QCOMPARE(w->Combo1->currentText(), QStringLiteral("朋友") + Ui::goneMark());
        QCOMPARE(w->ListView1->topLevelItemCount(), 1);
        QCOMPARE(w->Frame1->title(), caption(1));
        w->Combo1->setFocus();
        QTest::keyClick(w->Combo1, Qt::Key_Home); // 全部
        QCOMPARE(w->Combo1->currentText(), QStringLiteral("全部"));
        QCOMPARE(w->ListView1->topLevelItemCount(), 2);
        QCOMPARE(w->Combo1->count(), 2);
    }

    // 导出 writes every contact the list selects, also those not read into it yet; when reading the
    // rest fails, it says so and writes nothing.
    void exportWritesEveryListedContact_data()
    {
        QTest::addColumn<bool>("broken");
        QTest::newRow("read whole") << false;
        QTest::newRow("a later row fails") << true;
    }
    void exportWritesEveryListedContact()
    {
        QFETCH(bool, broken);
        many(450);
        Frmrj* w = open();
        QCOMPARE(w->ListView1->topLevelItemCount(), 200);
        if (broken)
            Db::exec(QStringLiteral("create temp view renji as select * from main.renji where abs(case when "
                                    "name = '人0300' then -9223372036854775807 - 1 else 0 end) >= 0"));
        const QString path = f->file(QStringLiteral("out.csv"));
        f->fileDialogs().paths = {path};
        QTest::mouseClick(w->Command12, Qt::LeftButton);
        if (broken) {
            QCOMPARE(f->messages().texts().size(), 1);
            QVERIFY(!QFile::exists(path));
            return;
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList lines =
            QString::fromUtf8(file.readAll().mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 451);
        QVERIFY(lines.last().startsWith(QStringLiteral("人0450,")));
    }
};

QUORVEL_TEST(TestContactRefill)
#include "tst_contactrefill.moc"
