// 任务管理's role and goal filter boxes follow roles and goals added, renamed or deleted elsewhere,
// keeping the user's pick (by its id; one gone stays shown, marked), also while the page is hidden.

#include "support/Fixture.h"
#include "support/TestRegistry.h"

#include "platform/Db.h"
#include "tasks/Frmrw.h"
#include "ui/Controls.h"
#include "ui/RefreshHub.h"

#include <QComboBox>
#include <QTest>

namespace {

// Item texts in the order the box shows them, so comparing the result checks position as well as
// content.
QStringList entries(const QComboBox* box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

} // namespace

class TestFilterBoxes : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;

private slots:
    void init()
    {
        f = std::make_unique<Fixture>();
        // Role 7 and goal 71 are the picks in each case; role 8 and goal 70 are there to show what
        // happens to entries that are not picked.
        Db::exec(QStringLiteral("insert into juese (id, name) values (7, '工作'), (8, '家庭')"));
        Db::exec(QStringLiteral("insert into mubiao (id, title, juese, zhuangtai) values "
                                "(70, '周报', 7, 0), (71, '联络', 7, 0)"));
    }
    void cleanup() { f.reset(); }

    void boxesFollowKeepingThePick_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<QStringList>("roles");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QStringList>("goals");
        QTest::addColumn<QString>("goal");
        const QStringList roles{"未选择", "工作", "家庭"};
        const QStringList goals{"未选择", "周报", "联络"};
        // Each change runs twice, the second time with the page hidden while the change is made.
        for (bool hidden : {false, true}) {
            const char* where = hidden ? ", page hidden" : "";
            QTest::addRow("role added%s", where)
                << "insert into juese (id, name) values (9, '学习')" << hidden
                << (roles + QStringList{"学习"}) << "工作" << goals << "联络";
            QTest::addRow("role renamed%s", where)
                << "update juese set name = '事业' where id = 7" << hidden
                << QStringList{"未选择", "事业", "家庭"} << "事业" << goals << "联络";
            QTest::addRow("goal added%s", where)
                << "insert into mubiao (id, title, juese, zhuangtai) values (72, '加薪', 7, 0)" << hidden
                << roles << "工作" << (goals + QStringList{"加薪"}) << "联络";
            // The deleted pick moves to the end with its mark, and goal 70 stays a normal entry.
            QTest::addRow("goal deleted%s", where)
                << "delete from mubiao where id = 71" << hidden << roles << "工作"
                << QStringList{"未选择", "周报", "联络（已不存在）"} << "联络（已不存在）";
            // Goals 70 and 71 keep their rows here, yet with role 7 gone the goal box offers
            // neither as a normal entry: 周报 drops out and the picked 联络 stays, marked.
            QTest::addRow("role deleted%s", where)
                << "delete from juese where id = 7" << hidden
                << QStringList{"未选择", "家庭", "工作（已不存在）"} << "工作（已不存在）"
                << QStringList{"未选择", "联络（已不存在）"} << "联络（已不存在）";
        }
    }
    void boxesFollowKeepingThePick()
    {
        QFETCH(QString, change);
        QFETCH(bool, hidden);
        Frmrw w;
        w.show();
        // The role has to come first: the goal box offers the goals of the chosen role, so 71 can
        // be found after roleChosen() has refilled it.
        w.Combo1->setCurrentIndex(w.Combo1->findData(qint64(7)));
        w.roleChosen();
        w.Combo2->setCurrentIndex(w.Combo2->findData(qint64(71)));
        if (hidden)
            w.hide();
        Db::exec(change);
        // The same two signals go out whatever the change was; a role added as 9, for instance, is
        // still announced as 7 renamed. The expected entries can therefore come from the tables
        // alone, not from the signal's argument.
        emit hub().rolesChanged({RoleChange::Renamed, 7});
        emit hub().goalsChanged({GoalChange::Saved, 71});
        // The boxes are compared once the page is visible again, so catching up at the signal or
        // on showing both pass.
        if (hidden)
            w.show();
        QTEST(entries(w.Combo1), "roles");
        QTEST(w.Combo1->currentText(), "role");
        QTEST(entries(w.Combo2), "goals");
        QTEST(w.Combo2->currentText(), "goal");
    }
};

QUORVEL_TEST(TestFilterBoxes)
#include "tst_filterboxes.moc"
