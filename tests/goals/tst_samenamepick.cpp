// A choice box whose entries are records holds each entry's id: of two entries of one name, the one
// the user picks is saved, in 人际关系 (category), a goal's editor (role) and 修改任务 (goal). Read back
// from the database.

#include "GoalSeed.h"
#include "support/Fixture.h"
#include "support/ListInput.h"
#include "support/TestRegistry.h"

#include "contacts/ContactStore.h"
#include "contacts/Frmrj.h"
#include "goals/Dlogmodmb.h"
#include "goals/GoalForm.h"
#include "platform/Db.h"
#include "taskedit/Dlogmodrw.h"
#include "ui/RefreshHub.h"
#include "ui/Windows.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The user picks the entry of `id` from the open list.
void pickId(QComboBox* box, qint64 id)
{
    // The lookup goes by the id stored as the entry's data, so two entries with the same text stay
    // distinct; findData gives -1 when the id is not listed.
    const int index = box->findData(id);
    // A failed check leaves this helper only: the calling test is marked as failed but runs on to
    // its own next check.
    QVERIFY(index >= 0);
    // Shift alone moves no entry, so the box gets a key event while its current entry stays as it
    // was.
    QTest::keyClick(box, Qt::Key_Shift);
    box->setCurrentIndex(index);
    // QComboBox emits activated for a user's choice and not for setCurrentIndex, so a slot
    // connected to it would miss the pick without this line.
    emit box->activated(index);
}

// The statement must select one value and hold exactly one placeholder, which is bound to `id`.
qint64 column(const char* sql, qint64 id)
{
    return Db::integer(Db::scalar(QString::fromUtf8(sql), {id}));
}

} // namespace

// Both tests are data driven, and init and cleanup run around each data row, so no row sees the
// records or windows of the one before.
class TestSameNamePick : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;

private slots:
    void init() { f = std::make_unique<Fixture>(); }
    void cleanup()
    {
        // The windows go before the fixture, so none of them is still open when it is destroyed.
        GoalSeed::closeWindows();
        Windows::closeAll();
        f.reset();
    }

    // The record shows the first of two entries named alike; the user picks the second and types into
    // another box; the save stores the second's id.
    void theSecondIsSaved_data()
    {
        // The tag picks the branch of the test: "contact" and "goal" are compared by name, and
        // whatever else comes falls through to the task branch.
        QTest::addColumn<QString>("window");
        QTest::newRow("人际关系 修改资料, two 朋友 categories") << "contact";
        QTest::newRow("a goal's editor 修改, two roles 工作X") << "goal";
        QTest::newRow("修改任务, two goals 同名目标") << "task";
    }
    void theSecondIsSaved()
    {
        QFETCH(QString, window);
        // `first` and `second` are the ids of the two entries named alike, `record` is the row
        // being edited, and `saved` is the id its column holds after the save.
        qint64 first = 0, second = 0, record = 0, saved = 0;
        if (window == "contact") {
            Db::exec(QStringLiteral("delete from gxlb"));
            first = ContactStore::addCategory(QStringLiteral("朋友"));
            second = ContactStore::addCategory(QStringLiteral("朋友"));
            // The record starts on `first`. A save that dropped the pick, or looked the id up by
            // name and took the first match, would leave `first` here and fail the last check.
            record = Seed::row("renji", {{"title", "同学"}, {"name", "张三"}, {"leibie", first}, {"sex", 0}});
            auto* w = Windows::get<Frmrj>();
            w->show();
            ListInput::click(w->ListView1, QStringLiteral("张三"));
            // This confirms the starting point: the box shows the first entry, so picking the
            // second is a real change.
            QCOMPARE(w->Combo3->currentData().toLongLong(), first);
            pickId(w->Combo3, second);
            w->Text3->setText(QStringLiteral("120"));
            QTest::mouseClick(w->Command11, Qt::LeftButton);
            saved = column("select leibie from renji where id = ?", record);
            // The telephone number is typed after the pick, so finding it stored shows that the
            // save ran and took both edits.
            QCOMPARE(Db::scalar("select tel from renji where id = ?", {record}).toString(),
                     QStringLiteral("120"));
        } else if (window == "goal") {
            first = GoalSeed::role(QStringLiteral("工作X"));
            second = GoalSeed::role(QStringLiteral("工作X"));
            record = GoalSeed::goal(QStringLiteral("目标"), first, "2026-12-01", "2026-12-31");
            Dlogmodmb* e = Dlogmodmb::open(record);
            QVERIFY(e);
            QCOMPARE(e->form->Cbo1->currentData().toLongLong(), first);
            pickId(e->form->Cbo1, second);
            e->form->Text1->setText(QStringLiteral("新目标"));
            QTest::mouseClick(e->Command1, Qt::LeftButton);
            // The whole message list is compared, so an additional warning or question would fail
            // the test too.
            QCOMPARE(f->messages().texts(), QStringList{QStringLiteral("更新成功！")});
            saved = column("select juese from mubiao where id = ?", record);
        } else {
            // Both goals belong to one role, so both are in the list once that role is picked
            // below.
            const qint64 role = GoalSeed::role(QStringLiteral("工作"));
            first = GoalSeed::goal(QStringLiteral("同名目标"), role, "2026-12-01", "2026-12-31");
            second = GoalSeed::goal(QStringLiteral("同名目标"), role, "2026-12-01", "2026-12-31");
            record = GoalSeed::task(QStringLiteral("任务"), role, first);
            Dlogmodrw* d = Dlogmodrw::open(record);
            QVERIFY(d);
            QCOMPARE(d->Combo4->currentData().toLongLong(), first);
            pickId(d->Combo5, role); // the role's goals are listed
            // The goal is picked after the role because picking the role fills this list; pickId
            // needs the id to be listed already.
            pickId(d->Combo4, second);
            d->Text1->setText(QStringLiteral("新任务"));
            // Combo1 is filled as free text, unlike the two boxes above, which are picked by id.
            d->Combo1->setEditText(QStringLiteral("工作"));
            QTest::mouseClick(d->OKButton, Qt::LeftButton);
            saved = column("select mubiao from renwu where id = ?", record);
        }
        QCOMPARE(saved, second);
    }

    // A goal's editor open on a goal of 工作; elsewhere roles change (announced as the other program's
    // writes are); the role box follows by id; the user picks `pick` and 修改.
    void goalEditorRoleBoxFollows_data()
    {
        // The tag is matched in two ways: "rename" and "add" are searched for inside it, so
        // "rename add" does both, while "delete" must be the whole tag.
        QTest::addColumn<QString>("elsewhere");
        QTest::addColumn<QString>("shown"); // the role box after the follow
        QTest::addColumn<QString>("entries");
        QTest::addColumn<QString>("said");
        // "new" stands for the id of the role added during the test, which is not known while the
        // table is built; another value means the role 工作.
        QTest::addColumn<QString>("juese"); // the goal's role as stored after 修改
        QTest::newRow("家庭 renamed 健康, a new 家庭 added, the new one picked") << "rename add"
                                                                                 << "工作"
                                                                                 << "工作|健康|家庭"
                                                                                 << "更新成功！"
                                                                                 << "new";
        QTest::newRow("家庭 picked, then deleted elsewhere: marked, refused") << "delete"
                                                                              << "家庭（已不存在）"
                                                                              << "工作|家庭（已不存在）"
                                                                              << "该角色已经不存在！"
                                                                              << "work";
    }
    void goalEditorRoleBoxFollows()
    {
        QFETCH(QString, elsewhere);
        QFETCH(QString, shown);
        QFETCH(QString, entries);
        QFETCH(QString, said);
        QFETCH(QString, juese);
        const qint64 work = GoalSeed::role(QStringLiteral("工作"));
        const qint64 family = GoalSeed::role(QStringLiteral("家庭"));
        const qint64 goal = GoalSeed::goal(QStringLiteral("目标"), work, "2026-12-01", "2026-12-31");
        Dlogmodmb* e = Dlogmodmb::open(goal);
        QVERIFY(e);
        QComboBox* box = e->form->Cbo1;
        qint64 added = 0;
        // The role is picked before it is deleted below, so the entry that disappears is the one
        // the box currently shows.
        if (elsewhere == "delete")
            pickId(box, family);
        if (elsewhere.contains("rename"))
            Db::exec(QStringLiteral("update juese set name = '健康' where id = ?"), {family});
        // The new role takes the name the renamed one has just given up. A box that followed by
        // name would mix the two up; by id they end as 健康 and 家庭.
        if (elsewhere.contains("add"))
            added = GoalSeed::role(QStringLiteral("家庭"));
        if (elsewhere == "delete")
            Db::exec(QStringLiteral("delete from juese where id = ?"), {family});
        // The changes above were written straight to the database, so they are announced by hand.
        // No event loop runs before the box is read, so it has to be up to date when this emit
        // returns.
        emit hub().goalsChanged({GoalChange::Elsewhere});
        QStringList listed;
        for (int i = 0; i < box->count(); ++i)
            listed << box->itemText(i);
        QCOMPARE(box->currentText(), shown);
        // Joining the entries checks their number, order and text at once: 工作|健康|家庭 means the
        // renamed role kept its place and the new one came last.
        QCOMPARE(listed.join(QLatin1Char('|')), entries);
        // `added` stays 0 in the delete row, which keeps the vanished role as its pick.
        if (added)
            pickId(box, added);
        QTest::mouseClick(e->Command1, Qt::LeftButton);
        QCOMPARE(f->messages().texts(), QStringList{said});
        // In the delete row the save is refused, so the goal must still hold `work` although 家庭
        // was picked.
        QCOMPARE(column("select juese from mubiao where id = ?", goal), juese == "new" ? added : work);
    }
};

QUORVEL_TEST(TestSameNamePick)
#include "tst_samenamepick.moc"
