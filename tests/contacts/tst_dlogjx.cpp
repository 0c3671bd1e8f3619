/*
 * Drives the five-question type dialog and the 108-statement self-test through their button
 * handlers, then checks the stored result, the shown texts and the running scores. A test starts
 * with a new fixture, an emptied renji table and the contacts page on screen, since the dialog is
 * opened with that page as an argument. Contacts are inserted straight into the table, and results
 * are read back through ContactStore, so a pass covers the way from a click to the stored row.
 */
#include "support/Fixture.h"
#include "support/TestRegistry.h"

#include "contacts/ContactStore.h"
#include "contacts/DlogJx.h"
#include "contacts/FrmNine.h"
#include "contacts/Frmrj.h"
#include "platform/Db.h"
#include "ui/Windows.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Returns the new row's id. With the default renge a null is stored, which stands for a contact
// not analysed yet.
qint64 contact(const char* name, const QVariant& renge = QVariant())
{
    return Db::insert(
        QStringLiteral("insert into renji (name, title, leibie, renge) values (?, '朋友', 0, ?)"),
        {QString::fromUtf8(name), renge});
}

// Answers the questions in order: 0 = no option chosen anew, t = the description of type t.
void answer(DlogJx* d, const QList<int>& types)
{
    for (int t : types) {
        // Types count from 1 and the buttons from 0, so 3 clicks Option1[2]. For 0 the button
        // checked earlier stays checked and is scored again.
        if (t > 0)
            d->Option1[t - 1]->click();
        d->Command2_Click();
    }
}

} // namespace

class TestDlogJx : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;
    // Not owned here: cleanup closes the page through Windows, and init fetches it anew.
    Frmrj* page = nullptr;

private slots:
    void init()
    {
        f = std::make_unique<Fixture>();
        Db::exec(QStringLiteral("delete from renji"));
        page = Windows::get<Frmrj>();
        page->show();
    }
    void cleanup()
    {
        // The windows close first, while the fixture still exists.
        Windows::closeAll();
        f.reset();
    }

    void refusesWithoutPageOrContact()
    {
        // Id 0 means no contact. The page is showing at this point, so the refusal can only be
        // about the contact.
        QVERIFY(!DlogJx::open(0, page));
        QCOMPARE(f->messages().last(), QStringLiteral("您还没有选择您要分析的人!"));
        page->hide();
        // Now the contact is real and the page is what fails: it is hidden and null is passed for
        // it.
        QVERIFY(!DlogJx::open(contact("A"), nullptr));
        QCOMPARE(f->messages().last(), QStringLiteral("请打开人际关系栏目，并选择要分析的人！"));
    }

    void opensOnStoredResult_data()
    {
        QTest::addColumn<QVariant>("renge");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("advice");
        QTest::newRow("type 4") << QVariant(4) << "悲情浪漫者"
                                << "【1】 感觉对他们而言是最重要的";
        QTest::newRow("none") << QVariant() << "还未分析"
                              << "请点击‘开始分析’按钮进行分析";
        // 11 lies outside the types 1 to 9 and must show the same texts as a null result.
        QTest::newRow("out of range") << QVariant(11) << "还未分析"
                                      << "请点击‘开始分析’按钮进行分析";
    }
    void opensOnStoredResult()
    {
        QFETCH(QVariant, renge);
        QFETCH(QString, name);
        QFETCH(QString, advice);
        DlogJx* d = DlogJx::open(contact("A", renge), page);
        QVERIFY(d);
        QCOMPARE(d->Text1->text(), name);
        QVERIFY(d->RichTextBox1->toPlainText().startsWith(advice));
        // Picture1 is visible only while questions are being asked, so the tests read it as the
        // sign of a running analysis.
        QVERIFY(d->Picture1->isHidden());
    }

    // The result goes to the contact the dialog was opened for, whatever the page shows meanwhile.
    void scoringAndStoring_data()
    {
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<int>("type");
        // Type 3 and type 7 are chosen twice, type 9 once; of the two tied types the lower number
        // is stored.
        QTest::newRow("2, 2, 1 over 3, 7, 9: lowest tie wins") << QList<int>{3, 7, 3, 9, 7} << 3;
        QTest::newRow("never chosen gives type 1") << QList<int>{0, 0, 0, 0, 0} << 1;
        QTest::newRow("one choice kept for all five") << QList<int>{8, 0, 0, 0, 0} << 8;
        // The 0 repeats type 5, giving it three points against two for type 2. If a kept choice
        // were not scored, both would have two and type 2 would win.
        QTest::newRow("late majority") << QList<int>{2, 5, 5, 0, 2} << 5;
    }
    void scoringAndStoring()
    {
        QFETCH(QList<int>, answers);
        QFETCH(int, type);
        const qint64 a = contact("A");
        const qint64 b = contact("B");
        // The page was shown before these two rows existed, so its list is read again.
        page->RjList();
        DlogJx* d = DlogJx::open(a, page);
        d->Command1_Click();
        QVERIFY(!d->Picture1->isHidden());
        QCOMPARE(d->Option1[1]->text(), QStringLiteral("眼神充满爱意，让人有想亲近的感觉。"));
        page->showContact(b);
        answer(d, answers);
        QVERIFY(d->Picture1->isHidden());
        QCOMPARE(ContactStore::enneagramType(a), type);
        // b was inserted without a result, which reads back as 0; anything else would mean the
        // answers went to the contact shown on the page.
        QCOMPARE(ContactStore::enneagramType(b), 0);
        QCOMPARE(d->Text1->text(), Enneagram::typeName(type));
        QVERIFY(d->RichTextBox1->toPlainText().startsWith(QStringLiteral("【1】 ")));
    }

    void restartAndAbandon()
    {
        const qint64 a = contact("A", 6);
        DlogJx* d = DlogJx::open(a, page);
        d->Command1_Click();
        answer(d, {9, 9});
        // Two answers given, so the third question is up and its texts are on the options.
        QCOMPARE(d->questionNo(), 3);
        QCOMPARE(d->Option1[0]->text(), Enneagram::description(3, 1));
        d->Command1_Click();
        QCOMPARE(d->questionNo(), 1);
        QCOMPARE(d->scores(), Enneagram::Scores{});
        QVERIFY(d->Option1[8]->isChecked()); // the last choice stays chosen
        QCOMPARE(d->Option1[8]->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        QCOMPARE(d->Option1[0]->palette().color(QPalette::WindowText), QColor(0, 0, 0));
        d->Command3_Click();
        QVERIFY(d->Picture1->isHidden());
        // Leaving the questions stores nothing: the earlier result 6 stays, and its name is shown
        // again.
        QCOMPARE(ContactStore::enneagramType(a), 6);
        QCOMPARE(d->Text1->text(), QStringLiteral("怀疑论者"));
    }

    void selfTest_data()
    {
        QTest::addColumn<int>("agreeWith"); // agree with every statement of this type, 0 = with none
        QTest::addColumn<QString>("result");
        QTest::newRow("all of type 4") << 4 << "第4型 悲情浪漫者";
        // With no points at all the lowest type wins, as in bestType.
        QTest::newRow("none") << 0 << "第1型 完美主义者";
        QTest::newRow("all of type 9") << 9 << "第9型 调停者";
    }
    void selfTest()
    {
        QFETCH(int, agreeWith);
        QFETCH(QString, result);
        auto* w = Windows::get<FrmNine>();
        QCOMPARE(w->Label1->text(), QStringLiteral("第0题/共108题"));
        QVERIFY(!w->Command2->isEnabled());
        w->Command1_Click();
        QCOMPARE(w->Label1->text(), QStringLiteral("第1题/共108题"));
        QCOMPARE(w->RichTextBox1->toPlainText(), QStringLiteral("我很容易迷惑"));
        // Command1 has two roles: it starts the test, and while the test runs it is the "does not
        // apply" answer. Command2, "applies", is enabled only during a run.
        QCOMPARE(w->Command1->text(), QStringLiteral("不符合"));
        for (int i = 0; i < Enneagram::StatementCount; ++i) {
            QCOMPARE(w->statementNo(), i + 1);
            // Statement types run from 1 to 9, so agreeWith 0 matches none of them. The index i
            // counts from 0, the shown number from 1.
            if (Enneagram::statement(i).type == agreeWith)
                w->Command2_Click();
            else
                w->Command1_Click();
        }
        // The answer to statement 108 ends the run by itself; no further click is needed.
        QVERIFY(!w->running());
        QVERIFY(w->RichTextBox1->toPlainText().contains(result));
        QCOMPARE(w->Command1->text(), QStringLiteral("开始测试"));
        QVERIFY(!w->Command2->isEnabled());
        // Type 4 has twelve statements, and agreeing with one gives one point.
        if (agreeWith == 4)
            QCOMPARE(w->scores()[4], 12);
        w->Command1_Click(); // starts again from the first statement
        QCOMPARE(w->statementNo(), 1);
        QCOMPARE(w->scores(), Enneagram::Scores{});
    }
};

QUORVEL_TEST(TestDlogJx)
#include "tst_dlogjx.moc"
