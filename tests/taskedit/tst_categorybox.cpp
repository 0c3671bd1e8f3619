// Every task editor's 任务类别 box holds a pick by its category's id: it follows a rename made elsewhere
// while the dialog is open, says a picked category deleted elsewhere is gone (a namesake in other case
// added in its place included) and writes nothing; a name typed by hand takes the stored spelling of
// the category it names, or is added as new.
#include "TaskEditSupport.h"
#include "support/OtherProgramFixture.h"
#include "support/TestRegistry.h"

#include "platform/Db.h"
#include "taskedit/DlogModrw2.h"
#include "taskedit/Dlogmodrw.h"
#include "taskedit/KlogAddNew.h"
#include "taskedit/dlogaddrw.h"
#include "ui/Controls.h"
#include "ui/OtherWrites.h"
#include "ui/Windows.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace TaskEditSupport;

namespace {

QString categories()
{
    QStringList names;
    QSqlQuery q = Db::exec(QStringLiteral("select rwtype from rwtype order by id"));
    while (q.next())
        names << q.value(0).toString();
    return names.join(QLatin1Char('|'));
}

// The user moves through the box's entries with the arrow keys until it shows `name`.
bool pickByKeys(QComboBox* box, const QString& name)
{
    box->setFocus();
    const Qt::Key key = box->findText(name) < box->currentIndex() ? Qt::Key_Up : Qt::Key_Down;
    for (int i = 0; i < box->count() && box->currentText() != name; ++i)
        QTest::keyClick(box, key);
    return box->currentText() == name;
}

// The user types `text` over what the box shows.
void typeOver(QComboBox* box, const QString& text)
{
    box->setFocus();
    QTest::keyClick(box->lineEdit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box->lineEdit(), text);
}

} // namespace

class TestCategoryBox : public QObject
{
    Q_OBJECT
    std::unique_ptr<OtherProgramFixture> f;

    // The editor `editor` opened, on task `task` for the modify dialogs.
    QWidget* open(const QString& editor, qint64 task)
    {
        QWidget* d = nullptr;
        if (editor == QLatin1String("添加任务"))
            d = Windows::get<dlogaddrw>();
        else if (editor == QLatin1String("快速添加"))
            d = Windows::get<KlogAddNew>();
        else if (editor == QLatin1String("修改任务"))
            d = Dlogmodrw::open(task);
        else
            d = DlogModrw2::open(task);
        d->show();
        if (d->findChild<QLineEdit*>(QStringLiteral("Text1"))->text().isEmpty())
            d->findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QStringLiteral("新任务"));
        return d;
    }

private slots:
    void init() { f = std::make_unique<OtherProgramFixture>(); }
    void cleanup()
    {
        Windows::closeAll();
        closeEverything();
        runDeferredDeletes();
        f.reset();
    }

    void choiceFollowsItsCategory_data()
    {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("chosen");    // "pick:X" by the arrow keys, "type:x" over the text
        QTest::addColumn<QString>("elsewhere"); // SQL the other program runs meanwhile
        QTest::addColumn<QString>("shown");     // what the box shows after following
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("saved"); // the task's category after the save; empty: nothing written
        QTest::addColumn<QString>("after"); // the categories after, in id order

        const QString rename = QStringLiteral("update rwtype set rwtype = 'mine2' where rwtype = 'MINE'");
        const QString replace = QStringLiteral(
            "delete from rwtype where rwtype = 'MINE'; insert into rwtype (rwtype) values ('Mine')");
        const QString gone = QStringLiteral("MINE") + Ui::goneMark();
        for (const char* editor : {"添加任务", "快速添加", "修改任务", "卡片修改"}) {
            const auto row = [editor](const char* name) -> QTestData& {
                return QTest::newRow(qPrintable(
                           QStringLiteral("%1: %2").arg(QString::fromUtf8(editor), QString::fromUtf8(name))))
                       << QString::fromUtf8(editor);
            };
            row("picked, renamed elsewhere") << "pick:MINE" << rename << "mine2"
                                             << ""
                                             << "mine2"
                                             << "其他|mine2|工作";
            row("picked, replaced by a namesake in other case")
                << "pick:MINE" << replace << gone << "该类别已经不存在！"
                << ""
                << "其他|工作|Mine";
            row("picked, nothing elsewhere") << "pick:MINE"
                                             << ""
                                             << "MINE"
                                             << ""
                                             << "MINE"
                                             << "其他|MINE|工作";
            row("typed in other case") << "type:mine"
                                       << ""
                                       << "mine"
                                       << ""
                                       << "MINE"
                                       << "其他|MINE|工作";
            row("typed, its namesake renamed elsewhere") << "type:mine" << rename << "mine"
                                                         << ""
                                                         << "mine"
                                                         << "其他|mine2|工作|mine";
            row("typed new") << "type:Home"
                             << ""
                             << "Home"
                             << ""
                             << "Home"
                             << "其他|MINE|工作|Home";
        }
    }
    void choiceFollowsItsCategory()
    {
        QFETCH(QString, editor);
        QFETCH(QString, chosen);
        QFETCH(QString, elsewhere);
        QFETCH(QString, shown);
        QFETCH(QString, message);
        QFETCH(QString, saved);
        QFETCH(QString, after);
        Db::exec(QStringLiteral("insert into rwtype (rwtype) values ('MINE'), ('工作')"));
        const qint64 task = addTask(columns({{"title", "任务"}, {"grop", 0}, {"rwtype", "工作"}}));
        const bool adds = editor == QLatin1String("添加任务") || editor == QLatin1String("快速添加");
        QPointer<QWidget> d = open(editor, task);
        auto* box = d->findChild<QComboBox*>(QStringLiteral("Combo1"));
        QCOMPARE(box->currentText(), adds ? QStringLiteral("其他") : QStringLiteral("工作"));
        OtherWrites::check(); // the setup is no news

        const QString value = chosen.section(QLatin1Char(':'), 1);
        if (chosen.startsWith(QLatin1String("pick")))
            QVERIFY(pickByKeys(box, value));
        else
            typeOver(box, value);
        for (const QString& sql : elsewhere.split(QLatin1String("; "), Qt::SkipEmptyParts))
            QCOMPARE(f->other().exec(sql), QString());
        if (!elsewhere.isEmpty())
            QVERIFY(OtherWrites::check());
        QCOMPARE(box->currentText(), shown);
        const int tasks = taskCount();
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("OKButton")), Qt::LeftButton);

        QCOMPARE(f->messages().texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(categories(), after);
        if (saved.isEmpty()) { // refused: the dialog stays with the box as it was
            QVERIFY(d && d->isVisible());
            QCOMPARE(box->currentText(), shown);
            QCOMPARE(taskCount(), tasks);
            QCOMPARE(taskRow(task).value(QStringLiteral("rwtype")).toString(), QStringLiteral("工作"));
            return;
        }
        QCOMPARE(taskCount(), tasks + (adds ? 1 : 0));
        QCOMPARE((adds ? newestTask() : taskRow(task)).value(QStringLiteral("rwtype")).toString(), saved);
    }

    // 修改任务 shows the stored task's category by its very name, and writes it only when the user
    // changed it: a name no category bears as it is (one in other case does) stays as stored, and adds
    // nothing.
    void modifyShowsTheStoredName_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<qint64>("pickId"); // 0: the box shows plain text
        QTest::newRow("a category's own name") << "MINE" << qint64(2);
        QTest::newRow("a namesake in other case") << "mine" << qint64(0);
    }
    void modifyShowsTheStoredName()
    {
        QFETCH(QString, stored);
        QFETCH(qint64, pickId);
        Db::exec(QStringLiteral("insert into rwtype (id, rwtype) values (2, 'MINE')"));
        const qint64 task = addTask(columns({{"title", "任务"}, {"grop", 0}, {"rwtype", stored}}));
        QPointer<Dlogmodrw> d = Dlogmodrw::open(task);
        QCOMPARE(d->Combo1->currentText(), stored);
        QCOMPARE(Ui::typedChoice(d->Combo1).id, pickId);
        d->Text1->setText(QStringLiteral("改了标题"));
        QTest::mouseClick(d->OKButton, Qt::LeftButton);
        QCOMPARE(f->messages().texts(), QStringList());
        QCOMPARE(taskRow(task).value(QStringLiteral("title")).toString(), QStringLiteral("改了标题"));
        QCOMPARE(taskRow(task).value(QStringLiteral("rwtype")).toString(), stored);
        QCOMPARE(categories(), QStringLiteral("其他|MINE"));
    }
};

QUORVEL_TEST(TestCategoryBox)
#include "tst_categorybox.moc"
