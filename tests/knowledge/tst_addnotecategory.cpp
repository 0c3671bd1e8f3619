#include "support/Fixture.h"
#include "support/ListInput.h"
#include "support/TestRegistry.h"

#include "KnowledgeSupport.h"
#include "knowledge/Dlogaddff.h"
#include "knowledge/Frmff.h"
#include "knowledge/KlogAddFF.h"
#include "knowledge/NoteStore.h"
#include "ui/RefreshHub.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace KnowledgeTest;

namespace {

// The notes as stored: "title|category", in id order.
QStringList storedNotes()
{
    QStringList notes;
    QSqlQuery q = Db::exec(QStringLiteral("select title, ltype from fangfa order by id"));
    while (Db::next(q))
        notes << Db::text(q.value(0)) + QLatin1Char('|') + Db::text(q.value(1));
    return notes;
}

} // namespace

// The category box of the add-note forms holds its pick by id while another writer renames or
// deletes the category (and puts a namesake in other case in its place); the add files the note
// under what the pick is now, or says it is gone and writes nothing.
class TestAddNoteCategory : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;
    qint64 abc = 0;
    qint64 goal = 0;

    AddNoteForm* open(const QString& form)
    {
        if (form == QStringLiteral("新增"))
            return Dlogaddff::open(0);
        if (form == QStringLiteral("添加新知识"))
            return Dlogaddff::open(goal);
        auto* quick = new KlogAddFF;
        quick->show();
        return quick;
    }

private slots:
    void init()
    {
        f = std::make_unique<Fixture>();
        abc = category(QStringLiteral("abc"));
        category(QStringLiteral("其他"));
        goal = Seed::row(QStringLiteral("mubiao"), {{"title", QStringLiteral("目标")}});
    }
    void cleanup()
    {
        closeEverything();
        f.reset();
    }

    void pickFollowsItsCategory_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("change"); // SQL run by another writer; "" for none
        QTest::addColumn<bool>("announced"); // the forms heard of it before 添加
        QTest::addColumn<QString>("shown");  // the box after the change
        QTest::addColumn<QString>("filed");  // the note's category, "" for no note written
        QTest::addColumn<QStringList>("categories");
        const QString rename = QStringLiteral("update fftype set fftype = 'xyz' where fftype = 'abc';"
                                              "update fangfa set ltype = 'xyz' where ltype = 'abc'");
        const QString remove = QStringLiteral("delete from fftype where fftype = 'abc'");
        const QString replace = remove + QStringLiteral(";insert into fftype (fftype) values ('ABC')");
        const QString gone = QStringLiteral("abc（已不存在）");
        const QStringList kept{"日志", "abc", "其他"};
        const QStringList renamed{"日志", "xyz", "其他"};
        const QStringList left{"日志", "其他"};
        const QStringList replaced{"日志", "其他", "ABC"};
        for (const char* form : {"新增", "新建知识", "添加新知识"}) {
            const auto row = [&](const char* name) -> QTestData& {
                return QTest::addRow("%s: %s", form, name) << QString::fromUtf8(form);
            };
            row("unchanged") << QString() << false << "abc"
                             << "abc" << kept;
            row("renamed, heard of") << rename << true << "xyz"
                                     << "xyz" << renamed;
            row("renamed, not heard of yet") << rename << false << "abc"
                                             << "xyz" << renamed;
            row("deleted, heard of") << remove << true << gone << "" << left;
            row("deleted, not heard of yet") << remove << false << "abc"
                                             << "" << left;
            row("replaced by ABC, heard of") << replace << true << gone << "" << replaced;
            row("replaced by ABC, not heard of yet") << replace << false << "abc"
                                                     << "" << replaced;
        }
    }
    void pickFollowsItsCategory()
    {
        QFETCH(QString, form);
        QFETCH(QString, change);
        QFETCH(bool, announced);
        AddNoteForm* d = open(form);
        d->Text1->setText(QStringLiteral("标题"));
        d->RichTextBox1->setPlainText(QStringLiteral("正文"));
        ListInput::pick(d->Combo3, QStringLiteral("abc"));
        for (const QString& statement : change.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            Db::exec(statement);
        if (announced)
            emit hub().notesChanged({NoteChange::Elsewhere});
        QFETCH(QString, shown);
        QCOMPARE(d->Combo3->currentText(), shown);

        QPointer<AddNoteForm> alive = d;
        QTest::mouseClick(d->Command1, Qt::LeftButton);
        QFETCH(QString, filed);
        QFETCH(QStringList, categories);
        QCOMPARE(storedNotes(), filed.isEmpty() ? QStringList() : QStringList{"标题|" + filed});
        QCOMPARE(NoteStore::categories(), categories);
        const bool linked = form == QStringLiteral("添加新知识") && !filed.isEmpty();
        QCOMPARE(rows(QStringLiteral("news2mubiao")), linked ? 1 : 0);
        QStringList said;
        if (filed.isEmpty())
            said << QStringLiteral("该知识类别已经不存在！");
        else if (form == QStringLiteral("新建知识"))
            said << QStringLiteral("添加成功！");
        QCOMPARE(f->messages().texts(), said);
        // Refused, the form stays with what was typed, the category shown as gone.
        QCOMPARE(alive && alive->isVisible(), filed.isEmpty());
        if (filed.isEmpty()) {
            QCOMPARE(d->Text1->text(), QStringLiteral("标题"));
            QCOMPARE(d->RichTextBox1->toPlainText(), QStringLiteral("正文"));
            QCOMPARE(d->Combo3->currentText(), gone());
        }
    }

    // The goal's form also takes a typed name: one naming a category in other case takes its stored
    // spelling, a new one is made with the note; a refill leaves typed text as it stands.
    void typedNameInTheGoalsForm_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("filed");
        QTest::addColumn<QStringList>("categories");
        QTest::newRow("other case of a category") << "ABC"
                                                  << "abc" << QStringList{"日志", "abc", "其他", "后来"};
        QTest::newRow("new name") << "Abc2"
                                  << "Abc2" << QStringList{"日志", "abc", "其他", "后来", "Abc2"};
    }
    void typedNameInTheGoalsForm()
    {
        QFETCH(QString, typed);
        AddNoteForm* d = open(QStringLiteral("添加新知识"));
        d->Text1->setText(QStringLiteral("标题"));
        d->RichTextBox1->setPlainText(QStringLiteral("正文"));
        ListInput::pick(d->Combo3, QStringLiteral("abc"));
        d->Combo3->lineEdit()->selectAll();
        QTest::keyClicks(d->Combo3->lineEdit(), typed);
        Db::exec(QStringLiteral("insert into fftype (fftype) values ('后来')"));
        emit hub().notesChanged({NoteChange::Elsewhere});
        QCOMPARE(d->Combo3->currentText(), typed);
        QTest::mouseClick(d->Command1, Qt::LeftButton);
        QFETCH(QString, filed);
        QFETCH(QStringList, categories);
        QCOMPARE(storedNotes(), QStringList{"标题|" + filed});
        QCOMPARE(NoteStore::categories(), categories);
        QVERIFY(f->messages().texts().isEmpty());
    }

    static QString gone() { return QStringLiteral("abc（已不存在）"); }
};

QUORVEL_TEST(TestAddNoteCategory)
#include "tst_addnotecategory.moc"
