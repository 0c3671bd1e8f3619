/*
 * Drives a DlgFile with simulated clicks and keys and checks the folder it shows, the path it
 * builds and how it ends. Before each test function, and before each data row of one, init makes a
 * private home folder, points HOME at it and shows a new dialog; cleanup undoes this in reverse
 * order. The folder list, the place box and the name box feed one path, which Label2 shows while
 * the dialog is open and Filename() gives after a save. An empty Filename() means nothing was
 * saved, whether the name was refused or the dialog cancelled.
 */
#include "support/Fixture.h"
#include "support/TestRegistry.h"

#include "ui/DlgFile.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

class TestDlgFile : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;
    std::unique_ptr<DlgFile> dlg;
    // HOME belongs to the whole process, so its old bytes are kept here for cleanup to put back
    // before later tests run.
    QByteArray savedHome;
    QString home;

    // Double-clicks the folder list entry with this text.
    void openEntry(const QString& text)
    {
        const QList<QListWidgetItem*> found = dlg->Dir1->findItems(text, Qt::MatchExactly);
        // Exactly one match is asked for, so the click below cannot land on the wrong row. A
        // failure here leaves only this helper: the calling test carries on with the failure
        // already recorded.
        QVERIFY2(found.size() == 1, qPrintable(text));
        // The rectangle is in viewport coordinates, which is why the mouse events go to the
        // viewport and not to the list widget.
        const QPoint at = dlg->Dir1->visualItemRect(found.first()).center();
        // A real double-click starts with a click; Qt Test's double-click alone sends no first press.
        QTest::mouseClick(dlg->Dir1->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(dlg->Dir1->viewport(), Qt::LeftButton, {}, at);
    }

    QStringList entries() const
    {
        QStringList texts;
        for (int i = 0; i < dlg->Dir1->count(); ++i)
            texts << dlg->Dir1->item(i)->text();
        return texts;
    }

private slots:
    void init()
    {
        // The order matters: the fixture supplies the path, the folders must exist and HOME must
        // point to them before the dialog is built, and FileExt is set before show() so that the
        // first path shown includes it.
        f = std::make_unique<Fixture>();
        // A home folder of the test's own, so the folder list is known.
        home = f->file(QStringLiteral("home"));
        // mkpath also makes missing parents, so the first entry creates the home folder itself.
        // "Beta" has a capital because a case-sensitive sort would put it before "alpha".
        for (const char* sub : {"alpha", "Beta", ".hidden", "alpha/inner"})
            QDir().mkpath(home + QLatin1Char('/') + QLatin1String(sub));
        savedHome = qgetenv("HOME");
        qputenv("HOME", home.toUtf8());
        dlg = std::make_unique<DlgFile>();
        dlg->FileExt = QStringLiteral(".txt");
        dlg->show();
        QVERIFY(QTest::qWaitForWindowExposed(dlg.get()));
    }
    void cleanup()
    {
        // The dialog goes first, while its folders and HOME are still in place; the fixture goes
        // last.
        dlg.reset();
        qputenv("HOME", savedHome);
        f.reset();
    }

    void opensInHomeFolder()
    {
        QCOMPARE(dlg->windowTitle(), QStringLiteral("导出保存到"));
        // Looks the widgets up by object name, which the member pointers used below would not
        // check.
        for (const char* name :
             {"Label3", "Drive1", "Dir1", "Label1", "Text1", "Label2", "Command1", "Command2"})
            QVERIFY2(dlg->findChild<QWidget*>(QLatin1String(name)), name);
        QCOMPARE(dlg->Label3->text(), QStringLiteral("保存路径："));
        QCOMPARE(dlg->Label1->text(), QStringLiteral("请输入文件名："));
        QCOMPARE(dlg->Command1->text(), QStringLiteral("保存"));
        QCOMPARE(dlg->Command2->text(), QStringLiteral("取消"));
        QCOMPARE(dlg->Drive1->count(), 2);
        QCOMPARE(dlg->Drive1->itemText(0), home);
        QCOMPARE(dlg->Drive1->itemText(1), QStringLiteral("/"));
        QCOMPARE(dlg->folder(), home);
        // Hidden folders are left out; names sort without regard to case.
        QCOMPARE(entries(),
                 (QStringList{QStringLiteral(".."), QStringLiteral("alpha"), QStringLiteral("Beta")}));
        // FileExt set before showing is already part of the path.
        QCOMPARE(dlg->Label2->text(), home + QStringLiteral("/.txt"));
    }

    // Walks home, alpha, home, the parent of home, home, the root and home again, comparing list
    // and place box on the way.
    void folderListFollowsMoves()
    {
        openEntry(QStringLiteral("alpha"));
        QCOMPARE(dlg->folder(), home + QStringLiteral("/alpha"));
        QCOMPARE(entries(), (QStringList{QStringLiteral(".."), QStringLiteral("inner")}));
        // The place box names the folder the list shows, and offers the root places still.
        QCOMPARE(dlg->Drive1->currentText(), home + QStringLiteral("/alpha"));
        openEntry(QStringLiteral(".."));
        QCOMPARE(dlg->folder(), home);
        QCOMPARE(dlg->Drive1->currentText(), home);
        // Back to two places: the entry added for "alpha" is gone once the list has left that
        // folder.
        QCOMPARE(dlg->Drive1->count(), 2);
        openEntry(QStringLiteral(".."));
        QCOMPARE(dlg->Drive1->currentText(), QFileInfo(home).absolutePath());
        // The parent of home is neither home nor the root, so it takes a third entry beside those
        // two.
        QCOMPARE(dlg->Drive1->count(), 3);
        openEntry(QFileInfo(home).fileName());
        QCOMPARE(dlg->Drive1->currentText(), home);

        // A folder that is not there leaves the list where it was.
        dlg->setFolder(home + QStringLiteral("/gone"));
        QCOMPARE(dlg->folder(), home);

        // With home shown the box holds home at 0 and "/" at 1, so the index picks the root. The
        // root has no parent, hence no ".." entry.
        dlg->Drive1->setCurrentIndex(1);
        QCOMPARE(dlg->folder(), QStringLiteral("/"));
        QVERIFY(!entries().contains(QStringLiteral("..")));
        dlg->Drive1->setCurrentIndex(0);
        QCOMPARE(dlg->folder(), home);
    }

    void emptyNameIsRefused()
    {
        // Focus is moved off the name box first, so the focus check below passes only if the
        // refusal moved it back.
        dlg->Dir1->setFocus();
        QTest::mouseClick(dlg->Command1, Qt::LeftButton);
        QCOMPARE(f->messages().texts(), QStringList{QStringLiteral("请输入文件名！")});
        QCOMPARE(f->messages().shown.first().kind, RecordingMessageBox::Shown::Info);
        QVERIFY(dlg->isVisible());
        QCOMPARE(dlg->focusWidget(), dlg->Text1);
        QCOMPARE(dlg->Filename(), QString());
    }

    void unusableNameIsRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("slash inside") << QStringLiteral("a/b") << QStringLiteral("文件名不能包含“/”！");
        QTest::newRow("slash only") << QStringLiteral("/") << QStringLiteral("文件名不能包含“/”！");
        // The slash alone gets this name refused, so a typed name cannot climb out of the folder
        // shown.
        QTest::newRow("parent folder") << QStringLiteral("../x") << QStringLiteral("文件名不能包含“/”！");
        // System calls take a path as text ended by a null character, so "a", null, "b" would
        // reach them as just "a".
        QTest::newRow("nul") << QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b")
                             << QStringLiteral("文件名不能包含空字符！");
    }
    void unusableNameIsRefused()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        // Set directly rather than typed, since a null character has no key to press.
        dlg->Text1->setText(name);
        dlg->Dir1->setFocus();
        QTest::mouseClick(dlg->Command1, Qt::LeftButton);
        QCOMPARE(f->messages().texts(), QStringList{message});
        QVERIFY(dlg->isVisible());
        QCOMPARE(dlg->focusWidget(), dlg->Text1);
        QCOMPARE(dlg->Filename(), QString());
    }

    void saveBuildsPath_data()
    {
        // "place" is an index in the place box, and "open" lists the entries to double-click from
        // there, in order.
        QTest::addColumn<int>("place");
        QTest::addColumn<QStringList>("open");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected"); // below the home folder unless it starts with "/"
        // The root already ends in a slash, so joining must give "/report.txt" and not
        // "//report.txt".
        QTest::newRow("root, one separator")
            << 1 << QStringList() << QStringLiteral("report") << QStringLiteral("/report.txt");
        QTest::newRow("root, chinese name")
            << 1 << QStringList() << QStringLiteral("周报 12") << QStringLiteral("/周报 12.txt");
        QTest::newRow("home") << 0 << QStringList() << QStringLiteral("report")
                              << QStringLiteral("report.txt");
        QTest::newRow("subfolder") << 0 << QStringList{QStringLiteral("alpha"), QStringLiteral("inner")}
                                   << QStringLiteral("report") << QStringLiteral("alpha/inner/report.txt");
        // Going into "Beta" and back must leave no "Beta/.." in the path.
        QTest::newRow("down and up") << 0 << QStringList{QStringLiteral("Beta"), QStringLiteral("..")}
                                     << QStringLiteral("r") << QStringLiteral("r.txt");
    }
    void saveBuildsPath()
    {
        QFETCH(int, place);
        QFETCH(QStringList, open);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        // Qt Test runs the data function before init, when this row's home folder is not yet
        // known, so the home part is added here.
        if (!expected.startsWith(QLatin1Char('/')))
            expected = home + QLatin1Char('/') + expected;
        dlg->Drive1->setCurrentIndex(place);
        for (const QString& entry : open)
            openEntry(entry);
        // Chinese comes in committed by an input method, not as key presses.
        bool ascii = true;
        // One character of 128 or above sends the whole name through insert(), as with "周报 12".
        for (const QChar ch : name)
            ascii = ascii && ch.unicode() < 128;
        if (ascii)
            QTest::keyClicks(dlg->Text1, name);
        else
            dlg->Text1->insert(name);
        // Checked before the click, so the path shown and the path saved are both held to the same
        // text.
        QCOMPARE(dlg->Label2->text(), expected);
        QTest::mouseClick(dlg->Command1, Qt::LeftButton);
        QCOMPARE(f->messages().texts(), QStringList());
        QCOMPARE(dlg->Filename(), expected);
        QCOMPARE(dlg->result(), int(QDialog::Accepted));
        QVERIFY(!dlg->isVisible());
    }

    void cancelGivesEmptyName_data()
    {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("取消") << false;
        QTest::newRow("escape") << true;
    }
    // Saves "first", shows the same dialog again and cancels it. The second showing must start
    // with an empty name, the home folder and the new extension, and cancelling must clear the
    // path saved before.
    void cancelGivesEmptyName()
    {
        QFETCH(bool, byEscape);
        // A name saved earlier must not come back from a cancelled showing.
        QTest::keyClicks(dlg->Text1, QStringLiteral("first"));
        QTest::mouseClick(dlg->Command1, Qt::LeftButton);
        QCOMPARE(dlg->Filename(), home + QStringLiteral("/first.txt"));

        dlg->setFolder(home + QStringLiteral("/alpha")); // the next showing starts over anyway
        dlg->FileExt = QStringLiteral(".csv");
        dlg->show();
        QCOMPARE(dlg->Text1->text(), QString());
        QCOMPARE(dlg->folder(), home);
        QCOMPARE(dlg->Label2->text(), home + QStringLiteral("/.csv"));
        QTest::keyClicks(dlg->Text1, QStringLiteral("second"));
        if (byEscape)
            QTest::keyClick(dlg->Text1, Qt::Key_Escape);
        else
            QTest::mouseClick(dlg->Command2, Qt::LeftButton);
        QCOMPARE(dlg->Filename(), QString());
        QCOMPARE(dlg->result(), int(QDialog::Rejected));
        QVERIFY(!dlg->isVisible());
        QCOMPARE(f->messages().texts(), QStringList());
    }

    void enterInFolderListOpensWithoutSaving()
    {
        // With a name typed, a save set off by Return would succeed, so the dialog staying open
        // with an empty Filename() shows that none took place.
        QTest::keyClicks(dlg->Text1, QStringLiteral("x"));
        dlg->Dir1->setFocus();
        // Row 0 is "..", so "alpha" is at 1.
        dlg->Dir1->setCurrentRow(1); // "alpha"
        QTest::keyClick(dlg->Dir1, Qt::Key_Return);
        QCOMPARE(dlg->folder(), home + QStringLiteral("/alpha"));
        QVERIFY(dlg->isVisible());
        QCOMPARE(dlg->Filename(), QString());
    }
};

QUORVEL_TEST(TestDlgFile)
#include "tst_dlgfile.moc"
