#include "support/Fixture.h"
#include "support/Seed.h"
#include "support/TestRegistry.h"

#include "finance/Dlogzhlb.h"
#include "finance/Dlogzhuanzhang.h"
#include "finance/PostingStore.h"
#include "goals/Dlogmodmb.h"
#include "knowledge/DlogModDT.h"
#include "knowledge/Dlogaddff.h"
#include "taskedit/dlogaddrw.h"
#include "ui/DlgFile.h"
#include "ui/EscapeRule.h"
#include "ui/Windows.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <functional>

using OpenDialog = std::function<QWidget*()>;
Q_DECLARE_METATYPE(OpenDialog)

// Esc closes a dialog only while nothing typed in it would be lost.
class TestEscapeRule : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;

    static qint64 seededGoal()
    {
        const qint64 role = Seed::row("juese", {{"name", QStringLiteral("工作")}});
        return Seed::row("mubiao", {{"title", QStringLiteral("学英语")},
                                    {"content", QStringLiteral("每天一课")},
                                    {"juese", role},
                                    {"zhuangtai", 0}});
    }

private slots:
    void init() { f = std::make_unique<Fixture>(); }
    void cleanup()
    {
        closeEverything();
        Windows::closeAll();
        f.reset();
    }

    void escapeKeepsTypedText_data()
    {
        QTest::addColumn<OpenDialog>("open");
        QTest::addColumn<QString>("box"); // the text box typed into, empty: nothing typed
        QTest::addColumn<bool>("closes");
        const OpenDialog addTask = [] { return new dlogaddrw; };
        const OpenDialog addNote = [] { return new Dlogaddff; };
        const OpenDialog goalEditor = [] { return Dlogmodmb::open(seededGoal()); };
        const OpenDialog fileName = [] { return new DlgFile; };
        const OpenDialog inputBox = [] {
            auto* d = new QInputDialog;
            d->setAttribute(Qt::WA_DeleteOnClose);
            d->setTextValue(QString());
            if (auto* text = d->findChild<QLineEdit*>())
                text->setObjectName(QStringLiteral("inputText"));
            return d;
        };
        QTest::newRow("new task, title typed") << addTask << "Text1" << false;
        QTest::newRow("new task, description typed") << addTask << "RichTextBox1" << false;
        QTest::newRow("new task, nothing typed") << addTask << "" << true;
        QTest::newRow("new note, text typed") << addNote << "RichTextBox1" << false;
        QTest::newRow("new note, nothing typed") << addNote << "" << true;
        QTest::newRow("goal editor, title typed") << goalEditor << "Text1" << false;
        // What the editor loaded is no typing of the user's.
        QTest::newRow("goal editor, loaded only") << goalEditor << "" << true;
        // A window of its own that works as a dialog.
        const OpenDialog treeNote = [] {
            return DlogModDT::open(
                Seed::row("fangfa", {{"title", QStringLiteral("大纲")},
                                     {"content", QStringLiteral("#T0#计划||#T1#总结&&&笔记")},
                                     {"addtime", "2026-12-01"},
                                     {"ltype", QStringLiteral("读书")}}));
        };
        QTest::newRow("stored tree note, note typed") << treeNote << "RichTextBox1" << false;
        QTest::newRow("stored tree note, loaded only") << treeNote << "" << true;
        QTest::newRow("file name typed: Esc still cancels") << fileName << "Text1" << true;
        QTest::newRow("input box typed: Esc still cancels") << inputBox << "inputText" << true;
    }
    void escapeKeepsTypedText()
    {
        QFETCH(OpenDialog, open);
        QFETCH(QString, box);
        QFETCH(bool, closes);
        QPointer<QWidget> dialog = open();
        QVERIFY(dialog);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QWidget* typedInto = box.isEmpty() ? nullptr : dialog->findChild<QWidget*>(box);
        const QString typed = QStringLiteral("words ").repeated(400);
        if (!box.isEmpty()) {
            QVERIFY(typedInto);
            typedInto->setFocus();
            QTest::keyClicks(typedInto, typed);
        }
        QWidget* focus = dialog->focusWidget() ? dialog->focusWidget() : dialog.data();
        QTest::keyClick(focus, Qt::Key_Escape);
        QCOMPARE(dialog.isNull() || !dialog->isVisible(), closes);
        if (!closes) {
            auto* line = qobject_cast<QLineEdit*>(typedInto);
            auto* text = qobject_cast<QPlainTextEdit*>(typedInto);
            QVERIFY(line || text);
            QVERIFY((line ? line->text() : text->toPlainText()).contains(typed));
            // Esc said nothing; the user leaves by the dialog's own buttons or its close box.
            QCOMPARE(f->messages().texts(), QStringList());
        }
    }

    // Text counts only while it is unsaved: after a save that keeps the dialog open, Esc closes it
    // again, and more typing keeps it open once more.
    void escapeAfterASave_data()
    {
        QTest::addColumn<OpenDialog>("open");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("save");
        QTest::addColumn<bool>("typeAgain");
        const OpenDialog transfer = [] {
            for (const char* name : {"A", "B"})
                PostingStore::addAccount(
                    Account{
                        0, QLatin1String(name), QStringLiteral("现金"), 10000, QDate(2026, 12, 1), {}, {}},
                    nullptr);
            auto* d = new Dlogzhuanzhang;
            d->setAttribute(Qt::WA_DeleteOnClose);
            d->Combo2->setCurrentIndex(1);
            return d;
        };
        const OpenDialog accountTypes = [] {
            auto* d = new Dlogzhlb;
            d->setAttribute(Qt::WA_DeleteOnClose);
            return d;
        };
        const OpenDialog goalEditor = [] { return Dlogmodmb::open(seededGoal()); };
        for (bool again : {false, true}) {
            const char* tail = again ? ", typed again" : "";
            QTest::newRow(qPrintable(QStringLiteral("转帐管理%1").arg(QLatin1String(tail))))
                << transfer << "Text1"
                << "5"
                << "Command1" << again;
            QTest::newRow(qPrintable(QStringLiteral("管理帐号类别%1").arg(QLatin1String(tail))))
                << accountTypes << "Text1"
                << "bank"
                << "Command1" << again;
            QTest::newRow(qPrintable(QStringLiteral("goal editor 修改%1").arg(QLatin1String(tail))))
                << goalEditor << "Text1"
                << "x"
                << "Command1" << again;
        }
    }
    void escapeAfterASave()
    {
        QFETCH(OpenDialog, open);
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QString, save);
        QFETCH(bool, typeAgain);
        QPointer<QWidget> dialog = open();
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        auto* typedInto = dialog->findChild<QLineEdit*>(box);
        QVERIFY(typedInto);
        typedInto->setFocus();
        QTest::keyClicks(typedInto, text);
        const QStringList before = f->messages().texts();
        dialog->findChild<QAbstractButton*>(save)->click();
        QVERIFY(f->messages().texts().size() <= before.size() + 1);
        QVERIFY(dialog && dialog->isVisible());
        if (typeAgain)
            QTest::keyClicks(typedInto, text);
        QTest::keyClick(typedInto, Qt::Key_Escape);
        QCOMPARE(dialog.isNull() || !dialog->isVisible(), !typeAgain);
    }
};

QUORVEL_TEST(TestEscapeRule)
#include "tst_escaperule.moc"
