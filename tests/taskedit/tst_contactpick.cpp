#include "support/Fixture.h"
#include "support/TestRegistry.h"
#include "ui/Routes.h"

#include "contacts/DlogSelContacter.h"
#include "platform/Db.h"
#include "taskedit/dlogaddrw.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

// The add dialog's own contact picker (the other tests replace it): it must hand the chosen name
// back and close without touching a dialog that has already deleted itself.
class TestContactPick : public QObject
{
    Q_OBJECT

private slots:
    void defaultPickerHandsNameBack()
    {
        Fixture f;
        Db::exec(QStringLiteral("insert into renji (name, leibie) values (?, 0)"),
                 {QStringLiteral("王小明")});
        QLineEdit box;
        QTimer::singleShot(0, [] {
            auto* picker = qobject_cast<DlogSelContacter*>(QApplication::activeModalWidget());
            QVERIFY(picker);
            QTreeWidgetItem* item = picker->ListView1->topLevelItem(0);
            QVERIFY(item);
            picker->ListView1->setCurrentItem(item);
            item->setSelected(true);
            picker->Command1_Click();
        });
        Routes::pickContact(&box);
        QCOMPARE(box.text(), QStringLiteral("王小明"));
        QVERIFY(!QApplication::activeModalWidget());
    }
};

QUORVEL_TEST(TestContactPick)
#include "tst_contactpick.moc"
