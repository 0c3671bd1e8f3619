#include "support/Fixture.h"
#include "support/ListInput.h"
#include "support/TestRegistry.h"

#include "journal/FrmAddCeshi.h"
#include "journal/FrmToday.h"
#include "journal/JournalStore.h"
#include "journal/SelfTestStore.h"
#include "platform/Db.h"
#include "ui/Windows.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using namespace ListInput;

// The journal's editors keep the highlight on what their boxes hold: the guide being answered, the
// self-test item being edited.
class TestHighlightedRow : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;

private slots:
    void init() { f = std::make_unique<Fixture>(); }
    void cleanup()
    {
        Windows::closeAll();
        f.reset();
    }

    // The answered guide is deleted: no guide is highlighted, and what is typed then belongs to
    // none, so no stored answer is replaced. A key move answers the guide it highlights.
    void answerBelongsToTheHighlightedGuide()
    {
        Db::exec(QStringLiteral("delete from tiwen"));
        QList<qint64> guides;
        for (int i = 1; i <= 6; ++i)
            guides << JournalStore::addGuide(QStringLiteral("问%1").arg(i), QStringLiteral("指南"));
        const QDate day(2026, 12, 13);
        JournalStore::saveAnswer(guides[0], day, QStringLiteral("第一答"));
        FrmToday* w = FrmToday::showDefault();
        QCOMPARE(highlighted(w->ListView1), QStringList{"问1"});

        click(w->ListView1, QStringLiteral("问6"));
        w->RichTextBox2->setPlainText(QStringLiteral("答六"));
        f->messages().answers << MessageBox::Yes;
        w->Command3->click();
        QCOMPARE(highlighted(w->ListView1), QStringList());
        QVERIFY(w->RichTextBox2->toPlainText().isEmpty());
        w->RichTextBox2->setPlainText(QStringLiteral("无主"));
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(JournalStore::answer(guides[0], day), QStringLiteral("第一答"));
        QCOMPARE(Db::scalar(QStringLiteral("select count(*) from huida")).toInt(), 1);

        w = FrmToday::showDefault();
        click(w->ListView1, QStringLiteral("问2"));
        w->RichTextBox2->setPlainText(QStringLiteral("答二"));
        key(w->ListView1, Qt::Key_Down); // saves 问2's answer, then answers 问3
        QCOMPARE(JournalStore::answer(guides[1], day), QStringLiteral("答二"));
        QCOMPARE(w->RichTextBox1->toPlainText().left(3), QStringLiteral("·问3"));
        w->RichTextBox2->setPlainText(QStringLiteral("答三"));
        w->close();
        QCOMPARE(JournalStore::answer(guides[2], day), QStringLiteral("答三"));
    }

    // After 添加 the new item is highlighted, as the boxes hold it: 修改 changes it, not the first
    // item; arrow keys load the item they reach.
    void selfTestEditorKeepsItsItem()
    {
        Db::exec(QStringLiteral("delete from ceping"));
        SelfTestItem first;
        first.title = QStringLiteral("第一题");
        const qint64 one = SelfTestStore::addItem(first);
        auto* w = Windows::get<FrmAddCeshi>();
        w->show();
        QCOMPARE(highlighted(w->ListView1), QStringList());
        w->Text1->setText(QStringLiteral("新题"));
        w->Command1->click();
        QCOMPARE(highlighted(w->ListView1), QStringList{"新题"});
        w->Text1->setText(QStringLiteral("新题改"));
        w->Command2->click();
        QCOMPARE(SelfTestStore::item(one)->title, QStringLiteral("第一题"));
        QCOMPARE(highlighted(w->ListView1), QStringList{"新题改"});

        key(w->ListView1, Qt::Key_Up);
        QCOMPARE(highlighted(w->ListView1), QStringList{"第一题"});
        QCOMPARE(w->Text1->text(), QStringLiteral("第一题"));
        w->Text4->setText(QStringLiteral("三分"));
        w->Command2->click();
        QCOMPARE(SelfTestStore::item(one)->sanfen, QStringLiteral("三分"));
        QCOMPARE(SelfTestStore::items().size(), 2);
    }
};

QUORVEL_TEST(TestHighlightedRow)
#include "tst_highlightedrow.moc"
