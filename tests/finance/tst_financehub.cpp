// What a finance dialog changes reaches the finance window through the refresh hub (a picked template
// through the picker's own signal), and only so: with the announcer silent the window keeps what it
// showed.

#include "FinanceSeed.h"
#include "support/TestRegistry.h"

#include "finance/DlogAddYS.h"
#include "finance/DlogCWFZ.h"
#include "finance/Dlogszlb.h"
#include "finance/Dlogzhlb.h"
#include "finance/TemplateStore.h"
#include "ui/RefreshHub.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace Finance;
using namespace FinanceSeed;

namespace {

enum class Change { CategoryAdded, CategoriesClosed, AccountTypeAdded, BudgetEntered, TemplatePicked };

// What each change leaves behind in the window. init() seeds other names, so finding this one
// there can only come from the change under test.
const QString kNew = QStringLiteral("家庭");

QStringList items(const QComboBox* box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

// The rectangle is in viewport coordinates, so clicks at this point go to the list's viewport(),
// not to the list. The row must already exist.
QPoint centreOf(QTreeWidget* list, int row)
{
    return list->visualItemRect(list->topLevelItem(row)).center();
}

void nameAndClick(QLineEdit* name, QAbstractButton* button)
{
    name->setText(kNew);
    QTest::mouseClick(button, Qt::LeftButton);
}

// Shown first so that closing it finishes it, as the finance window's exec does.
template <typename T> T* shown(T* dialog)
{
    dialog->show();
    return dialog;
}

// prepare() fills this in with the dialog already open; nothing is changed until change() runs.
// The lambdas hold plain pointers to the window and the dialog, so both must still exist when they
// are called.
struct Steps
{
    QObject* announcer;                // what a silent run blocks
    std::function<void()> change;      // the user's change in the dialog; every change is named kNew
    std::function<QStringList()> what; // what the finance window shows of it
};

} // namespace

// Lets QTest::addColumn and QFETCH carry a Change in a QVariant. It stands outside the unnamed
// namespace because the macro specializes a Qt template.
Q_DECLARE_METATYPE(Change)

class TestFinanceHub : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;

    // Opens the dialog before the caller blocks the announcer, so a silent run mutes only the
    // change itself and not what opening the dialog sets off.
    Steps prepare(Change change, Frmcw* w)
    {
        switch (change) {
        case Change::CategoryAdded: {
            auto* d = shown(new Dlogszlb(Expense, w));
            return {&hub(), [d] { nameAndClick(d->Text1, d->Command1); },
                    [w] { return column(w->ListView7, 1); }};
        }
        case Change::CategoriesClosed: {
            auto* d = shown(new Dlogszlb(Expense, w));
            return {&hub(),
                    [d] {
                        nameAndClick(d->Text1, d->Command1);
                        // Closing is part of this change, and the result is read from Combo5
                        // instead of the list that CategoryAdded reads.
                        QTest::keyClick(d, Qt::Key_Escape);
                    },
                    [w] { return items(w->Combo5); }};
        }
        case Change::AccountTypeAdded: {
            auto* d = shown(new Dlogzhlb(w));
            return {&hub(), [d] { nameAndClick(d->Text1, d->Command1); }, [w] { return items(w->Combo1); }};
        }
        case Change::BudgetEntered: {
            auto* d = shown(new DlogAddYS(w));
            return {&hub(),
                    [d] {
                        d->SSTab1->setCurrentIndex(1);
                        QTest::mouseClick(d->ListView2->viewport(), Qt::LeftButton, {},
                                          centreOf(d->ListView2, 0));
                        d->Text2->setText(QStringLiteral("800"));
                        QTest::mouseClick(d->Command4, Qt::LeftButton);
                        QTest::keyClick(d, Qt::Key_Escape);
                    },
                    [w] {
                        QStringList out;
                        // A budget shows as a number, not a name, so 800 is reported as kNew: a
                        // column of "800" gives "家庭", while other values pass through as they are.
                        // One check then serves every change.
                        for (const QString& budget : column(w->ListView9, 3))
                            out << (budget == QStringLiteral("800") ? kNew : budget);
                        return out;
                    }};
        }
        case Change::TemplatePicked: {
            // Stored before the picker is opened, so that its list has a row 0 to double-click.
            TemplateStore::remember({0, Expense, QStringLiteral("餐饮"), kNew, 1550});
            QTest::mouseClick(w->Command21, Qt::LeftButton);
            auto* picker = Windows::find<DlogCWFZ>();
            return {picker,
                    [picker] {
                        // A double click is a press followed by the double-click event.
                        const QPoint at = centreOf(picker->ListView1, 0);
                        QTest::mousePress(picker->ListView1->viewport(), Qt::LeftButton, {}, at);
                        QTest::mouseRelease(picker->ListView1->viewport(), Qt::LeftButton, {}, at);
                        QTest::mouseDClick(picker->ListView1->viewport(), Qt::LeftButton, {}, at);
                    },
                    [w] { return QStringList{w->Text7->text()}; }};
        }
        }
        // Reached only for a value outside the enum. The null announcer stops the test before the
        // empty functions could be called.
        return {};
    }

private slots:
    void init()
    {
        f = std::make_unique<Fixture>();
        FinanceStore::addCategory(Expense, QStringLiteral("餐饮"));
        FinanceStore::addAccountType(QStringLiteral("现金"));
    }
    void cleanup()
    {
        // Windows go first, while the fixture they were opened under still exists.
        Windows::closeAll();
        f.reset();
    }

    void dialogChangeReachesTheWindow_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<bool>("heard");
        const QList<std::pair<const char*, Change>> changes{
            {"category added", Change::CategoryAdded},
            {"category list closed", Change::CategoriesClosed},
            {"account type added", Change::AccountTypeAdded},
            {"budget entered", Change::BudgetEntered},
            {"template picked", Change::TemplatePicked},
        };
        for (const auto& [name, change] : changes) {
            QTest::addRow("%s", name) << change << true;
            QTest::addRow("%s, announcer silent", name) << change << false;
        }
    }
    void dialogChangeReachesTheWindow()
    {
        QFETCH(Change, change);
        QFETCH(bool, heard);
        Frmcw* w = openWindow();
        const Steps steps = prepare(change, w);
        // Also catches a template picker that did not open, since its pointer is the announcer and
        // the lambdas would dereference it.
        QVERIFY(steps.announcer);
        // Without this, a name already on show would let the heard run pass with no refresh at
        // all.
        QVERIFY(!steps.what().contains(kNew));
        {
            // A null pointer makes the blocker do nothing. Otherwise signals are dropped, not
            // queued, until the closing brace, so none arrives late to spoil the comparison below.
            const QSignalBlocker silent(heard ? nullptr : steps.announcer);
            steps.change();
        }
        QCOMPARE(steps.what().contains(kNew), heard);
    }
};

QUORVEL_TEST(TestFinanceHub)
#include "tst_financehub.moc"
