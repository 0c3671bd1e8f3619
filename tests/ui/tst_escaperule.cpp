#include "support/Fixture.h"
#include "support/Seed.h"
#include "support/TestRegistry.h"

#include "goals/Dlogmodmb.h"
#include "knowledge/Dlogaddff.h"
#include "taskedit/dlogaddrw.h"
#include "ui/DlgFile.h"
#include "ui/EscapeRule.h"
#include "ui/Windows.h"

#include <QDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <functional>

using OpenDialog = std::function<QDialog*()>;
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
        QTest::newRow("file name typed: Esc still cancels") << fileName << "Text1" << true;
        QTest::newRow("input box typed: Esc still cancels") << inputBox << "inputText" << true;
    }
    void escapeKeepsTypedText()
    {
        QFETCH(OpenDialog, open);
        QFETCH(QString, box);
        QFETCH(bool, closes);
        QPointer<QDialog> dialog = open();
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
            QVERIFY((line ? line->text() : text->toPlainText()).endsWith(typed));
            // Esc said nothing; the user leaves by the dialog's own buttons or its close box.
            QCOMPARE(f->messages().texts(), QStringList());
        }
    }
};

QUORVEL_TEST(TestEscapeRule)
#include "tst_escaperule.moc"
