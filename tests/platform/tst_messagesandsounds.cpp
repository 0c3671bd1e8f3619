#include "support/TestRegistry.h"

#include "platform/Seams.h"
#include "platform/SoundQueue.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTest>

class TestMessagesAndSounds : public QObject
{
    Q_OBJECT

private slots:
    // Qt captions its standard buttons in the system language; ours are Chinese in every box.
    void everyMessageBoxButtonIsChinese()
    {
        const QRegularExpression chinese(QStringLiteral("^[\\x{4e00}-\\x{9fff}]+(\\(&[A-Z]\\))?$"));
        const std::pair<MessageBoxKind, QStringList> kinds[] = {
            {MessageBoxKind::Information, {QStringLiteral("确定")}},
            {MessageBoxKind::YesNo, {QStringLiteral("是(&Y)"), QStringLiteral("否(&N)")}},
            {MessageBoxKind::OkCancel, {QStringLiteral("确定"), QStringLiteral("取消")}},
        };
        for (const auto& [kind, expected] : kinds) {
            auto box = buildMessageBox(kind, QStringLiteral("内容"), nullptr);
            QStringList texts;
            for (QAbstractButton* b : box->buttons()) {
                QVERIFY2(chinese.match(b->text()).hasMatch(), qPrintable(b->text()));
                texts << b->text();
            }
            texts.sort();
            QStringList sorted = expected;
            sorted.sort();
            QCOMPARE(texts, sorted);
        }
    }

    // A short message still gives the box room for its whole title in a bold title bar, with the
    // bar's icon and buttons beside it.
    void messageBoxShowsItsTitle()
    {
        const QString caption = MessageBox::caption();
        MessageBox::setCaption(QStringLiteral("Quorvel 个人时间与目标管理软件"));
        auto box = buildMessageBox(MessageBoxKind::Information, QStringLiteral("好"), nullptr);
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        QFont bold = box->font();
        bold.setBold(true);
        const QFontMetrics title(bold);
        QVERIFY2(box->width() >= title.horizontalAdvance(box->windowTitle()) + 6 * title.height(),
                 qPrintable(QString::number(box->width())));
        MessageBox::setCaption(caption);
    }

    // A sound asked for while another plays waits for it; none is cut off or lost.
    void soundsPlayOneAfterTheOther()
    {
        QStringList started;
        SoundQueue queue([&](const QString& file) { started << file; });
        queue.play(QStringLiteral("a.wav"));
        queue.play(QStringLiteral("b.wav"));
        queue.play(QStringLiteral("c.wav"));
        QCOMPARE(started, QStringList{"a.wav"});
        queue.finished();
        QCOMPARE(started, (QStringList{"a.wav", "b.wav"}));
        queue.finished();
        queue.finished();
        QCOMPARE(started, (QStringList{"a.wav", "b.wav", "c.wav"}));
        QVERIFY(!queue.playing());
        queue.play(QStringLiteral("d.wav")); // idle again: starts at once
        QCOMPARE(started.last(), QStringLiteral("d.wav"));
    }
};

QUORVEL_TEST(TestMessagesAndSounds)
#include "tst_messagesandsounds.moc"
