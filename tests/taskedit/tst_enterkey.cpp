// What a new user ran into in the task dialogs: Enter in a text box pressed "∧" (and could press any
// button that changes a value), and a contact picked with 选择 was dropped on saving.

#include "TaskEditSupport.h"
#include "support/Fixture.h"
#include "support/TestRegistry.h"
#include "ui/Routes.h"

#include "taskedit/Dlogmodrw.h"
#include "taskedit/KlogAddNew.h"
#include "taskedit/dlogaddrw.h"
#include "ui/Windows.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace TaskEditSupport;

// Presses Enter in the text boxes of the task dialogs and checks that neither the form nor the
// stored data moves, then checks that a picked contact reaches the saved row. The key helper walks
// a dialog's tabs and then the boxes in view; the tests compare the time text, the row and the
// messages around that call. The contact picker is replaced through Routes, so no real picker
// opens. Rows must be cleared between the add dialogs, because the check that Enter saved nothing
// counts all tasks.
class TestEnterKey : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;

    // Enter in every one-line box of `dialog`, on every tab: no button may take it.
    static void pressEnterEverywhere(QWidget* dialog)
    {
        // A box on a tab in the background is hidden, so each tab is brought to the front before
        // its boxes get the key. The search also finds the line edits inside editable combo boxes
        // and date fields.
        for (QTabWidget* tabs : dialog->findChildren<QTabWidget*>()) {
            for (int tab = 0; tab < tabs->count(); ++tab) {
                tabs->setCurrentIndex(tab);
                for (QLineEdit* box : tabs->widget(tab)->findChildren<QLineEdit*>())
                    QTest::keyClick(box, Qt::Key_Return);
            }
        }
        for (QLineEdit* box : dialog->findChildren<QLineEdit*>()) {
            // Now the boxes outside the tabs have their turn, together with those on the tab left
            // in front. Boxes on the other tabs are skipped, having had Return above. Key_Enter is
            // the keypad's key, which Qt reports apart from Key_Return.
            if (box->isVisibleTo(dialog)) {
                QTest::keyClick(box, Qt::Key_Return);
                QTest::keyClick(box, Qt::Key_Enter);
            }
        }
    }

private slots:
    void init()
    {
        f = std::make_unique<Fixture>();
        // Set for every test, so that a home window rule cannot alter the add dialog's result.
        Routes::homeWindowVisible = [] { return false; };
    }
    void cleanup()
    {
        closeEverything(); // a combo box's list is a window of its own, deleted with its box
        f.reset();
    }

    void enterChangesNothingInTheAddDialogs()
    {
        // Factories instead of finished dialogs: each dialog is built when its turn comes, after
        // the row of the one before has been deleted.
        const std::pair<const char*, std::function<QWidget*()>> dialogs[] = {
            {"add", [] { return new dlogaddrw; }},
            {"quick add", [] { return Windows::get<KlogAddNew>(); }},
        };
        for (const auto& [name, make] : dialogs) {
            QWidget* dialog = make();
            dialog->show();
            auto* text1 = dialog->findChild<QLineEdit*>(QStringLiteral("Text1"));
            auto* text2 = dialog->findChild<QLineEdit*>(QStringLiteral("Text2"));
            auto* check1 = dialog->findChild<QCheckBox*>(QStringLiteral("Check1"));
            auto* check2 = dialog->findChild<QCheckBox*>(QStringLiteral("Check2"));
            auto* slider = dialog->findChild<QSlider*>(QStringLiteral("Slider1"));
            // The controls are looked up by object name, so a renamed one gives null and stops the
            // test here with the dialog's name instead of crashing below.
            QVERIFY2(text1 && text2 && check1 && check2 && slider, name);
            text1->setText(QStringLiteral("写周报"));
            // The order matters: Check1 is disabled until unticking Check2 plans a day. The
            // isChecked test keeps the click from ticking a box that is already clear.
            for (QCheckBox* box : {check2, check1}) { // a day and a reminder time
                if (box->isChecked())
                    QTest::mouseClick(box, Qt::LeftButton);
            }
            // 97 steps of ten minutes are 970 minutes, or 16:10. A stray press of a minute button
            // would show as 16:09 or 16:11.
            slider->setValue(97); // 16:10:00
            const QString time = text2->text();
            QCOMPARE(time, QStringLiteral("16:10"));
            pressEnterEverywhere(dialog);
            QCOMPARE(text2->text(), time);
            QVERIFY2(dialog->isVisible(), name);
            // No row yet: Enter must not have pressed OKButton either.
            QCOMPARE(taskCount(), 0);
            // Saving afterwards keeps the time as typed.
            dialog->findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
            QCOMPARE(newestTask()["intime"].toString(), QStringLiteral("16:10:00"));
            // The next dialog starts with an empty table again, which its own count of zero needs.
            Db::exec(QStringLiteral("delete from renwu"));
        }
    }

    void enterChangesNothingInTheModifyDialog()
    {
        // Time, time spent and start are all filled in, so a button that steps or clears one of
        // them would change the text or the row.
        const qint64 id = addTask(columns({{"title", "晚间复盘"},
                                           {"grop", 5},
                                           {"weipai", "i"},
                                           {"today", "2026-12-13"},
                                           {"intime", "23:00:00"},
                                           {"paytime", 3600},
                                           {"startday", "2026-12-01"},
                                           {"starttime", "08:00:00"}}));
        addMemoRow(id, QStringLiteral("备忘"), QStringLiteral("2026-12-01"));
        const QVariantMap before = taskRow(id);
        Dlogmodrw* d = Dlogmodrw::open(id);
        QCOMPARE(d->Text2->text(), QStringLiteral("23:00"));
        pressEnterEverywhere(d);
        QCOMPARE(d->Text2->text(), QStringLiteral("23:00"));
        QVERIFY(f->messages().texts().isEmpty()); // no button ran (清零成功！, 修改成功！, ...)
        QCOMPARE(taskRow(id), before);
        // Exactly the one memo from above: Enter has neither added nor deleted any.
        QCOMPARE(Db::scalar(QStringLiteral("select count(*) from rerenwu")).toInt(), 1);
    }

    void pickedContactIsTheDelegate()
    {
        // Takes the place of the picker and writes a name into the box, as a choice by the user
        // would.
        Routes::pickContact = [](QLineEdit* box) { box->setText(QStringLiteral("王小明")); };
        auto* d = new dlogaddrw;
        d->show();
        QVERIFY(d->Option2[0]->isChecked());
        d->Text1->setText(QStringLiteral("准备年会节目"));
        d->Command3->click();
        // The name alone is not enough. The delegate option must be selected too, or saving would
        // take the first option and drop the contact.
        QVERIFY(d->Option2[1]->isChecked());
        d->OKButton->click();
        QCOMPARE(newestTask()["weipai"].toString(), QStringLiteral("王小明"));

        // Cancelling the picker leaves the choice alone.
        Routes::pickContact = [](QLineEdit*) {};
        d = new dlogaddrw;
        d->show();
        d->Command3->click();
        QVERIFY(d->Option2[0]->isChecked());
    }
};

QUORVEL_TEST(TestEnterKey)
#include "tst_enterkey.moc"
