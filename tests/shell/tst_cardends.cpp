// A task card never drops the description typed into it, whichever way it ends: × and the program
// ending ask (save, drop or stay), 完成 saves it with the finish, and a save refused because the
// description changed or the task went elsewhere keeps the text on the clipboard.
#include "ShellHarness.h"
#include "support/OtherProgram.h"
#include "support/TestRegistry.h"
#include "today/TodaySeed.h"

#include "platform/Db.h"
#include "today/Frmts2.h"
#include "ui/ShownBoxes.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <QTextEdit>

namespace {

using Answers = QList<MessageBox::Answer>;

// The first question about unsaved typing. Answering Yes leads to the save; No brings up the
// second question below.
const QString Asked = QStringLiteral("您已经修改过内容，是否保存您的记录？");
// Asked only after No: Ok drops the text, Cancel keeps the card open.
const QString Dropping = QStringLiteral("不保存，您输入的内容将丢失，您确定吗？");
// The stored "D1desc" followed by the " ADDED" that typedCard types.
const QString Typed = QStringLiteral("D1desc ADDED");

} // namespace

// Each test types into a card, lets OtherProgram write to a task's row behind the card's back, and
// then ends the card. The outcome is read from the messages, the stored description and the
// clipboard, and where it matters from whether the card still exists and whether the program
// ended.
class TestCardEnds : public QObject
{
    Q_OBJECT
    std::unique_ptr<ShellHarness> h;

    // Types " ADDED" after the description of a card on a new task.
    QPointer<Frmts2> typedCard(qint64 id, bool reminder)
    {
        // Turns null by itself when the card is deleted, which is how the tests tell a closed card
        // from one that stayed.
        QPointer<Frmts2> card;
        if (reminder) {
            appState().TaskCardMode = 1;
            // Goes through the route that init binds. The harness's own route only counts and
            // returns null, which would leave no card to type into.
            card = qobject_cast<Frmts2*>(Routes::reminderCard({id}));
            if (card)
                card->show();
        } else {
            appState().TaskCardMode = 0;
            card = Frmts2::open(id);
        }
        if (card) {
            // Typing goes in at the cursor, so it has to stand behind the existing text for the
            // result to equal Typed.
            card->RichTextBox1->moveCursor(QTextCursor::End);
            QTest::keyClicks(card->RichTextBox1, QStringLiteral(" ADDED"));
        }
        return card;
    }

private slots:
    void init()
    {
        h = std::make_unique<ShellHarness>();
        // Must follow the harness's construction, which binds this route to a counter; the
        // harness's destructor binds the routes afresh.
        Routes::reminderCard = [](QList<qint64> ids) -> QWidget* { return Frmts2::create(0, ids); };
        // A known text, so that a row expecting no rescue can prove the clipboard was left alone.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    }
    void cleanup() { h.reset(); }

    void typedTextIsKept_data()
    {
        // The test also takes this value apart: a leading "reminder" picks the reminder card, a
        // leading ✓ presses that first, and a trailing 关闭 means the tray's exit.
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("elsewhere"); // before the card ends: "", "content" or "deleted"
        // Given in the order the questions come, so dropping or staying takes two answers and
        // saving one.
        QTest::addColumn<Answers>("answers");
        QTest::addColumn<QString>("content"); // stored afterwards (empty: the task is gone)
        QTest::addColumn<bool>("open");       // the card stays
        QTest::addColumn<bool>("clipboard");  // the typed text is on the clipboard
        QTest::addColumn<QStringList>("said");
        const QString changed = Ui::changedSinceShownText(QStringLiteral("任务"));
        const QString kept = Ui::typedTextKeptText();
        const QString gone = QStringLiteral("该任务已经不存在！");
        const QString done = QStringLiteral("恭喜，继续努力！");
        // Save; drop (confirmed); stay (not confirmed).
        const Answers yes{MessageBox::Yes}, no{MessageBox::No, MessageBox::Ok},
            cancel{MessageBox::No, MessageBox::Cancel};
        QTest::newRow("× save") << "×"
                                << "" << yes << Typed << false << false << QStringList{Asked};
        QTest::newRow("× discard") << "×"
                                   << "" << no << "D1desc" << false << false << QStringList{Asked, Dropping};
        QTest::newRow("× stay") << "×"
                                << "" << cancel << "D1desc" << true << false << QStringList{Asked, Dropping};
        // The other text wins in the store and the card stays to show it, so the clipboard is the
        // only place left with the typing.
        QTest::newRow("× save, changed elsewhere")
            << "×"
            << "content" << yes << "OTHER" << true << true << QStringList{Asked, changed, kept};
        // With no row left to save to or show, the card closes and the text survives only on the
        // clipboard.
        QTest::newRow("× save, deleted elsewhere")
            << "×"
            << "deleted" << yes << "" << false << true << QStringList{Asked, gone, kept};
        QTest::newRow("完成") << "完成"
                              << "" << Answers{} << Typed << false << false << QStringList{done};
        // A refused description does not stop the finish: the task is still marked done, and the
        // congratulation follows the two notices.
        QTest::newRow("完成, changed elsewhere")
            << "完成"
            << "content" << Answers{} << "OTHER" << false << true << QStringList{changed, kept, done};
        QTest::newRow("完成, deleted elsewhere")
            << "完成"
            << "deleted" << Answers{} << "" << false << true
            << QStringList{gone, kept, QStringLiteral("这个任务已经被删除，无法完成！")};
        QTest::newRow("tray 关闭 save") << "关闭"
                                        << "" << yes << Typed << false << false << QStringList{Asked};
        QTest::newRow("tray 关闭 stay")
            << "关闭"
            << "" << cancel << "D1desc" << true << false << QStringList{Asked, Dropping};
        QTest::newRow("tray 关闭 save, changed elsewhere")
            << "关闭"
            << "content" << yes << "OTHER" << true << true << QStringList{Asked, changed, kept};
        QTest::newRow("main frame closed without a tray")
            << "no tray"
            << "" << yes << Typed << false << false << QStringList{Asked};
        // At the program's end the clipboard would lose the text with the program: the card keeps it
        // and the end is called off, as for a refused save; dropping it is confirmed as anywhere.
        QTest::newRow("tray 关闭 save, deleted elsewhere")
            << "关闭"
            << "deleted" << yes << "" << true << true << QStringList{Asked, gone, kept};
        QTest::newRow("tray 关闭 discard, deleted elsewhere")
            << "关闭"
            << "deleted" << no << "" << false << false << QStringList{Asked, Dropping};
        QTest::newRow("main frame closed without a tray, save, deleted elsewhere")
            << "no tray"
            << "deleted" << yes << "" << true << true << QStringList{Asked, gone, kept};
        // The refused ✓ leaves the typing unsaved, so the exit asks about it again and is refused
        // again, which gives the notices twice.
        QTest::newRow("tray 关闭 after ✓ on a deleted task")
            << "✓ 关闭"
            << "deleted" << yes << "" << true << true << QStringList{gone, kept, Asked, gone, kept};
        QTest::newRow("reminder card × save") << "reminder ×"
                                              << "" << yes << Typed << false << false << QStringList{Asked};
        QTest::newRow("reminder card × save, deleted elsewhere")
            << "reminder ×"
            << "deleted" << yes << "" << false << true << QStringList{Asked, gone, kept};
    }
    void typedTextIsKept()
    {
        QFETCH(QString, way);
        QFETCH(QString, elsewhere);
        QFETCH(Answers, answers);
        QFETCH(QString, content);
        QFETCH(bool, open);
        QFETCH(bool, clipboard);
        QFETCH(QStringList, said);
        const qint64 id = TodaySeed::task({{"content", "D1desc"}, {"intime", "08:30:00"}});
        myicon* tray = nullptr;
        // True for the ways that end the whole program and not just the card; only these check the
        // harness's count of program ends.
        const bool ending = way.endsWith(QStringLiteral("关闭")) || way == QStringLiteral("no tray");
        if (ending) {
            h->tray->hasTray = way != QStringLiteral("no tray");
            MDIfrm::open();
            if (h->tray->hasTray) {
                // With a tray, closing the frame leaves a myicon running, whose exit action the
                // row triggers later. This happens before the card is made, so the card meets only
                // the ending under test.
                MDIfrm::open()->close();
                ShellHarness::settle();
                tray = Windows::find<myicon>();
                QVERIFY(tray);
            }
        }
        QPointer<Frmts2> card = typedCard(id, way.startsWith(QStringLiteral("reminder")));
        QVERIFY(card);
        QCOMPARE(card->RichTextBox1->toPlainText(), Typed);
        // Writes straight to the data file after the card was filled, so the card still holds the
        // old description. exec returns an error text, empty on success.
        OtherProgram other(h->fixture.file(QStringLiteral("mylive.jxq")));
        if (elsewhere == QStringLiteral("content"))
            QCOMPARE(other.exec("update renwu set content = 'OTHER' where id = ?", {id}), QString());
        else if (elsewhere == QStringLiteral("deleted"))
            QCOMPARE(other.exec("delete from renwu where id = ?", {id}), QString());
        // Drops what the setup brought up, so the list compared with `said` starts at the ending,
        // a ✓ press included.
        h->fixture.messages().clear();
        h->fixture.messages().answers = answers;

        if (way.startsWith(QStringLiteral("✓")))
            card->Image3_Click();
        // The tray pointer is set only for the 关闭 ways, so the order of these branches sorts the
        // rest: what falls through to the last one is × on a plain or a reminder card.
        if (way == QStringLiteral("完成"))
            QTest::mouseClick(card->Command2, Qt::LeftButton);
        else if (tray)
            tray->exit->trigger();
        else if (way == QStringLiteral("no tray"))
            Windows::find<MDIfrm>()->close();
        else
            card->close();
        // Runs the deferred deletions; before that a closed card could still exist and look as if
        // it had stayed.
        ShellHarness::settle();

        QCOMPARE(h->fixture.messages().texts(), said);
        QCOMPARE(bool(card), open);
        const QVariant stored = Db::scalar("select content from renwu where id = ?", {id});
        // A deleted task gives an invalid value, turned here into the empty text its rows expect.
        QCOMPARE(stored.isValid() ? stored.toString() : QString(), content);
        if (way == QStringLiteral("完成") && elsewhere != QStringLiteral("deleted"))
            QCOMPARE(TodaySeed::column(id, "zhuangtai").toInt(), 1);
        QCOMPARE(QGuiApplication::clipboard()->text(), clipboard ? Typed : QStringLiteral("before"));
        // A card that stays calls the end off, so the count is 0; otherwise the program must have
        // ended exactly once.
        if (ending)
            QCOMPARE(h->ended, open ? 0 : 1);
        if (open) {
            // Stayed: what it shows is what is stored after a refusal, else the user's typing, asked
            // about again before it goes, at the end as anywhere.
            const bool holdsTyped = elsewhere != QStringLiteral("content");
            QCOMPARE(card->RichTextBox1->toPlainText(), holdsTyped ? Typed : content);
            h->fixture.messages().clear();
            // The second round drops the text for good, which shows that a card that stayed can
            // still be closed and does not block the program's end.
            h->fixture.messages().answers = {MessageBox::No, MessageBox::Ok};
            if (tray)
                tray->exit->trigger();
            else if (way == QStringLiteral("no tray"))
                Windows::find<MDIfrm>()->close();
            else
                QVERIFY(card->close());
            ShellHarness::settle();
            QVERIFY(!card);
            // After a change elsewhere the card shows the stored text, so nothing is unsaved and
            // it closes without a question; in the other rows both questions come again.
            QCOMPARE(h->fixture.messages().texts(),
                     (holdsTyped ? QStringList{Asked, Dropping} : QStringList()));
            if (ending)
                QCOMPARE(h->ended, 1);
        }
    }

    // The program ends without closing its windows (the desktop session ends): no question can be
    // asked, so typed text is saved as ✓ saves it, or, refused, left on the clipboard.
    void endingUnasked()
    {
        const qint64 saved = TodaySeed::task({{"content", "D1desc"}});
        const qint64 refused = TodaySeed::task({{"content", "D1desc"}});
        QVERIFY(typedCard(saved, false) && typedCard(refused, false));
        OtherProgram other(h->fixture.file(QStringLiteral("mylive.jxq")));
        QCOMPARE(other.exec("update renwu set content = 'OTHER' where id = ?", {refused}), QString());
        h->fixture.messages().clear();
        // Emits the signal by name and directly, so its handlers have finished when the call
        // returns and the test program itself goes on. No window receives a close, which is where
        // the questions would come from.
        QVERIFY(QMetaObject::invokeMethod(qApp, "aboutToQuit", Qt::DirectConnection));
        QCOMPARE(TodaySeed::column(saved, "content").toString(), Typed);
        QCOMPARE(TodaySeed::column(refused, "content").toString(), QStringLiteral("OTHER"));
        // Comes from the refused card alone, since the other text reached the store; init had put
        // "before" here.
        QCOMPARE(QGuiApplication::clipboard()->text(), Typed);
        QVERIFY(h->fixture.messages().shown.isEmpty());
    }
};

QUORVEL_TEST(TestCardEnds)
#include "tst_cardends.moc"
