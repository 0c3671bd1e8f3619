// The task window's category filter through a change of the categories made elsewhere: the category
// the user picked stays, marked when it was deleted; one the user left alone follows the list.

#include "support/OtherProgramFixture.h"
#include "support/TestRegistry.h"

#include "platform/Db.h"
#include "tasks/Frmrw.h"
#include "ui/Controls.h"
#include "ui/RefreshHub.h"

#include <QComboBox>
#include <QTest>

class TestTaskKeptView : public QObject
{
    Q_OBJECT
    std::unique_ptr<OtherProgramFixture> f;

private slots:
    void init() { f = std::make_unique<OtherProgramFixture>(); }
    void cleanup() { f.reset(); }

    void pickedCategoryStaysThroughARefill()
    {
        Db::exec(QStringLiteral("delete from rwtype"));
        Db::exec(QStringLiteral("insert into rwtype (rwtype) values ('工作'), ('生活')"));
        Frmrw w;
        w.show();
        QComboBox* box = w.Combo3;
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Down); // 未选择 -> 工作, picked by the user
        QCOMPARE(box->currentText(), QStringLiteral("工作"));

        Db::exec(QStringLiteral("insert into rwtype (rwtype) values ('学习')"));
        emit hub().categoriesChanged();
        QCOMPARE(box->currentText(), QStringLiteral("工作"));
        QCOMPARE(box->count(), 4);

        Db::exec(QStringLiteral("delete from rwtype where rwtype = '工作'"));
        emit hub().categoriesChanged();
        QVERIFY(Ui::showsGone(box));
        QCOMPARE(Ui::choiceText(box), QStringLiteral("工作"));

        // Left alone, the box shows the first entry again.
        Frmrw other;
        other.show();
        Db::exec(QStringLiteral("delete from rwtype where rwtype = '生活'"));
        emit hub().categoriesChanged();
        QCOMPARE(other.Combo3->currentIndex(), 0);
    }
};

QUORVEL_TEST(TestTaskKeptView)
#include "tst_keptview.moc"
