#include "support/Fixture.h"
#include "support/ListInput.h"
#include "support/OtherProgram.h"
#include "support/TestRegistry.h"

#include "KnowledgeSupport.h"
#include "knowledge/DlogModDT.h"
#include "knowledge/Dlogmodff.h"
#include "knowledge/FrmDaotu.h"
#include "knowledge/Frmff.h"
#include "knowledge/NoteStore.h"
#include "ui/Windows.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace KnowledgeTest;

// The note editors write only the boxes changed in them: two opened on one note, or one and the
// other program, keep each other's saves; a field typed in that also changed elsewhere is refused;
// a note or category gone is said gone and nothing is written.
namespace {

// Types `text` key by key, as the user does (any character, not only ASCII).
void typeText(QWidget* box, const QString& text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

const QString Tree = QStringLiteral("#T0#计划||T0#NT01#目标&&&周五前完成");

QString changedText()
{
    return QStringLiteral("该知识在显示之后已经被修改，这次修改没有保存，请核对后再修改！");
}

struct Stored
{
    QString title, content, ltype;
};

Stored stored(qint64 id)
{
    const std::optional<Note> n = NoteStore::loadNote(id);
    return n ? Stored{n->title, n->content, n->ltype} : Stored{};
}

// Types `value` into the box named: title, text or category.
void type(Dlogmodff* d, const QString& box, const QString& value)
{
    if (box == QLatin1String("title")) {
        d->Text1->clear();
        typeText(d->Text1, value);
    } else if (box == QLatin1String("text")) {
        d->RichTextBox1->clear();
        typeText(d->RichTextBox1, value);
    } else {
        d->Combo1->setCurrentIndex(d->Combo1->findText(value));
    }
}

} // namespace

class TestNoteEdits : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;
    Frmff* w = nullptr;
    qint64 plain = 0, tree = 0;

    // 编辑 in the knowledge window on the note titled `title` of 读书: the editor it opened.
    template <typename T> T* edit(const QString& title)
    {
        ListInput::click(w->ListView1, QStringLiteral("读书"));
        ListInput::click(w->ListView2, title);
        const QList<T*> before = openWindows<T>();
        QTest::mouseClick(w->Command2, Qt::LeftButton);
        for (T* e : openWindows<T>())
            if (!before.contains(e))
                return e;
        return nullptr;
    }

    OtherProgram other() const { return OtherProgram(f->file(QStringLiteral("mylive.jxq"))); }

private slots:
    void init()
    {
        f = std::make_unique<Fixture>();
        category(QStringLiteral("读书"));
        category(QStringLiteral("工作"));
        plain = note(QStringLiteral("书评"), QStringLiteral("读书"), "2026-12-01", QStringLiteral("正文"));
        tree = note(QStringLiteral("大纲"), QStringLiteral("读书"), "2026-12-02", Tree);
        w = Windows::get<Frmff>();
        w->show();
    }
    void cleanup()
    {
        f->messages().answers = {MessageBox::No, MessageBox::No, MessageBox::No};
        closeEverything();
        f.reset();
    }

    // 编辑 twice on one note: each dialog saves what was typed in it; the same field typed in both
    // is refused in the second, which then shows the first's value, and typed again it saves.
    void twoDialogsOnOneNote_data()
    {
        QTest::addColumn<QString>("firstBox");
        QTest::addColumn<QString>("firstValue");
        QTest::addColumn<QString>("secondBox");
        QTest::addColumn<QString>("secondValue");
        QTest::addColumn<QStringList>("saved"); // title, content, category after both saves
        QTest::newRow("title, then text") << "title"
                                          << "新标题"
                                          << "text"
                                          << "新正文" << QStringList{"新标题", "新正文", "读书"};
        QTest::newRow("text, then title") << "text"
                                          << "新正文"
                                          << "title"
                                          << "新标题" << QStringList{"新标题", "新正文", "读书"};
        QTest::newRow("category, then title") << "category"
                                              << "工作"
                                              << "title"
                                              << "新标题" << QStringList{"新标题", "正文", "工作"};
        QTest::newRow("title in both") << "title"
                                       << "甲"
                                       << "title"
                                       << "乙" << QStringList{"甲", "正文", "读书"};
        QTest::newRow("text in both") << "text"
                                      << "甲"
                                      << "text"
                                      << "乙" << QStringList{"书评", "甲", "读书"};
    }
    void twoDialogsOnOneNote()
    {
        QFETCH(QString, firstBox);
        QFETCH(QString, firstValue);
        QFETCH(QString, secondBox);
        QFETCH(QString, secondValue);
        QFETCH(QStringList, saved);
        QPointer<Dlogmodff> first = edit<Dlogmodff>(QStringLiteral("书评"));
        QPointer<Dlogmodff> second = edit<Dlogmodff>(QStringLiteral("书评"));
        QVERIFY(first && second && first != second);
        type(first, firstBox, firstValue);
        type(second, secondBox, secondValue);
        QTest::mouseClick(first->Command1, Qt::LeftButton);
        QTRY_VERIFY(!first);
        const bool clash = firstBox == secondBox;
        // Announced: the second's boxes not typed in show the first's save.
        if (!clash && firstBox == QLatin1String("title"))
            QCOMPARE(second->Text1->text(), firstValue);

        QTest::mouseClick(second->Command1, Qt::LeftButton);
        const Stored s = stored(plain);
        QCOMPARE((QStringList{s.title, s.content, s.ltype}), saved);
        QStringList said;
        if (clash)
            said << changedText();
        if (clash && firstBox == QLatin1String("text"))
            said << Ui::typedTextKeptText(); // the text typed is on the clipboard
        QCOMPARE(f->messages().texts(), said);
        QCOMPARE(column(w->ListView2, 1).contains(s.title), s.ltype == QStringLiteral("读书"));
        if (!clash) {
            QTRY_VERIFY(!second);
            return;
        }
        QVERIFY(second->isVisible());
        QCOMPARE(firstBox == QLatin1String("title") ? second->Text1->text()
                                                    : second->RichTextBox1->toPlainText(),
                 firstValue);
        type(second, secondBox, secondValue);
        QTest::mouseClick(second->Command1, Qt::LeftButton);
        QTRY_VERIFY(!second);
        QCOMPARE(firstBox == QLatin1String("title") ? stored(plain).title : stored(plain).content,
                 secondValue);
    }

    // The other program changed or deleted the note, or the category chosen, while the dialog was open.
    void changedByTheOtherProgram_data()
    {
        QTest::addColumn<QString>("elsewhere");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("after");
        const QString gone = QStringLiteral("这条知识已经不存在，可能已被删除！");
        QTest::newRow("title there, text here")
            << "update fangfa set title = '别处' where ltype = '读书'"
            << "text"
            << "新正文" << QString() << QStringList{"别处", "新正文", "读书"};
        QTest::newRow("title there and here")
            << "update fangfa set title = '别处' where ltype = '读书'"
            << "title"
            << "新标题" << changedText() << QStringList{"别处", "正文", "读书"};
        QTest::newRow("category of the note renamed, title here")
            << "update fangfa set ltype = '书' where ltype = '读书'"
            << "title"
            << "新标题" << QString() << QStringList{"新标题", "正文", "书"};
        QTest::newRow("note deleted") << "delete from fangfa"
                                      << "title"
                                      << "新标题" << gone << QStringList{"", "", ""};
        QTest::newRow("category chosen deleted")
            << "delete from fftype where fftype = '工作'"
            << "category"
            << "工作" << QStringLiteral("该知识类别已经不存在！") << QStringList{"书评", "正文", "读书"};
    }
    void changedByTheOtherProgram()
    {
        QFETCH(QString, elsewhere);
        QFETCH(QString, box);
        QFETCH(QString, value);
        QFETCH(QString, message);
        QFETCH(QStringList, after);
        QPointer<Dlogmodff> d = edit<Dlogmodff>(QStringLiteral("书评"));
        type(d, box, value);
        if (box == QLatin1String("category"))
            type(d, QStringLiteral("title"), QStringLiteral("新标题"));
        QCOMPARE(other().exec(elsewhere), QString());
        QTest::mouseClick(d->Command1, Qt::LeftButton);
        const Stored s = stored(plain);
        QCOMPARE((QStringList{s.title, s.content, s.ltype}), after);
        QCOMPARE(f->messages().texts(), message.isEmpty() ? QStringList{} : QStringList{message});
        if (message.isEmpty()) {
            QTRY_VERIFY(!d);
            return;
        }
        QVERIFY(d->isVisible()); // what was typed stays
        if (box == QLatin1String("category")) {
            QVERIFY(!entries(d->Combo1).contains(QStringLiteral("工作")));
            QCOMPARE(d->Combo1->currentText(), QStringLiteral("读书"));
            QCOMPARE(d->Text1->text(), QStringLiteral("新标题"));
        }
    }

    // The category chosen deleted elsewhere while the note was moved to another: the refusal shows
    // the note's category as stored, not as it was shown, and the next save keeps it.
    void categoryChosenDeletedWhileTheNoteMoved()
    {
        QPointer<Dlogmodff> d = edit<Dlogmodff>(QStringLiteral("书评"));
        type(d, QStringLiteral("category"), QStringLiteral("工作"));
        type(d, QStringLiteral("title"), QStringLiteral("新标题"));
        for (const char* sql : {"insert into fftype (fftype) values ('生活')",
                                "update fangfa set ltype = '生活' where title = '书评'",
                                "delete from fftype where fftype = '工作'"})
            QCOMPARE(other().exec(QString::fromUtf8(sql)), QString());
        QTest::mouseClick(d->Command1, Qt::LeftButton);
        QCOMPARE(f->messages().texts(), QStringList{QStringLiteral("该知识类别已经不存在！")});
        QCOMPARE(d->Combo1->currentText(), QStringLiteral("生活"));
        QCOMPARE(d->Text1->text(), QStringLiteral("新标题"));
        QCOMPARE(stored(plain).ltype, QStringLiteral("生活"));

        QTest::mouseClick(d->Command1, Qt::LeftButton);
        QTRY_VERIFY(!d);
        QCOMPARE((QStringList{stored(plain).title, stored(plain).ltype}), (QStringList{"新标题", "生活"}));
    }

    // The tree-note editor: the title changed elsewhere, only the note typed here; 修改 writes the
    // note and keeps the title; then nothing is unsaved and closing asks nothing.
    void treeEditorWritesWhatWasTyped()
    {
        QPointer<DlogModDT> e = edit<DlogModDT>(QStringLiteral("大纲"));
        QVERIFY(e);
        QCOMPARE(other().exec(QStringLiteral("update fangfa set title = '别处' where id = ?"), {tree}),
                 QString());
        e->RichTextBox1->moveCursor(QTextCursor::End);
        typeText(e->RichTextBox1, QStringLiteral("！"));
        QVERIFY(e->ContentChanged());
        QTest::mouseClick(e->Command7, Qt::LeftButton);
        QCOMPARE(f->messages().texts(), QStringList{"修改成功！"});
        QCOMPARE(stored(tree).title, QStringLiteral("别处"));
        QCOMPARE(stored(tree).content, QStringLiteral("#T0#计划||T0#NT01#目标&&&周五前完成！"));
        QVERIFY(!e->ContentChanged());

        QCOMPARE(other().exec(QStringLiteral("update fangfa set content = ? where id = ?"), {Tree, tree}),
                 QString());
        e->close();
        QVERIFY(!e || !e->isVisible());
        QCOMPARE(f->messages().texts(), QStringList{"修改成功！"});
        QCOMPARE(stored(tree).content, Tree);
    }

    // Two tree-note editors on one note: an outline saved in one shows in the other, whose note is
    // then saved beside it; the outline changed in both is refused in the second, which shows the
    // stored outline.
    void twoTreeEditorsOnOneNote()
    {
        QPointer<DlogModDT> first = edit<DlogModDT>(QStringLiteral("大纲"));
        QPointer<DlogModDT> second = edit<DlogModDT>(QStringLiteral("大纲"));
        QVERIFY(first && second && first != second);
        first->TreeView1->setCurrentItem(first->nodeItem(QStringLiteral("T0")));
        first->mark(TreeNote::Done);
        second->RichTextBox1->moveCursor(QTextCursor::End);
        typeText(second->RichTextBox1, QStringLiteral("！"));
        QVERIFY(first->Command7_Click());
        QCOMPARE(second->nodeItem(QStringLiteral("T0"))->text(0), QStringLiteral("√计划"));
        QVERIFY(second->Command7_Click());
        QCOMPARE(stored(tree).content, QStringLiteral("#T0#√计划||T0#NT01#目标&&&周五前完成！"));

        first->TreeView1->setCurrentItem(first->nodeItem(QStringLiteral("NT01")));
        first->mark(TreeNote::Warning);
        second->TreeView1->setCurrentItem(second->nodeItem(QStringLiteral("NT01")));
        second->mark(TreeNote::Consider);
        QVERIFY(first->Command7_Click());
        f->messages().clear();
        QVERIFY(!second->Command7_Click());
        // The outline marked there goes to the clipboard.
        QCOMPARE(f->messages().texts(), (QStringList{changedText(), Ui::typedTextKeptText()}));
        QCOMPARE(second->nodeItem(QStringLiteral("NT01"))->text(0), QStringLiteral("！目标"));
        QCOMPARE(stored(tree).content, QStringLiteral("#T0#√计划||T0#NT01#！目标&&&周五前完成！"));
        QVERIFY(!second->ContentChanged());
    }

    // A category chosen in the tree editor and deleted elsewhere, or the note deleted: said gone,
    // nothing written, the editor stays open with what was typed.
    void treeEditorGoneCases()
    {
        QPointer<DlogModDT> e = edit<DlogModDT>(QStringLiteral("大纲"));
        e->Combo1->setCurrentIndex(e->Combo1->findText(QStringLiteral("工作")));
        e->Text3->setText(QStringLiteral("新题"));
        QCOMPARE(other().exec(QStringLiteral("delete from fftype where fftype = '工作'")), QString());
        QVERIFY(!e->Command7_Click());
        QCOMPARE(f->messages().texts(), QStringList{"该知识类别已经不存在！"});
        QCOMPARE(stored(tree).title, QStringLiteral("大纲"));
        QCOMPARE(stored(tree).ltype, QStringLiteral("读书"));
        QCOMPARE(e->Combo1->currentText(), QStringLiteral("读书"));

        QCOMPARE(other().exec(QStringLiteral("delete from fangfa where id = ?"), {tree}), QString());
        f->messages().clear();
        QVERIFY(!e->Command7_Click());
        QCOMPARE(f->messages().texts(), QStringList{"这条知识已经不存在，可能已被删除！"});
        QCOMPARE(rows(QStringLiteral("fangfa")), 1);
        QVERIFY(e->isVisible());
        QCOMPARE(e->Text3->text(), QStringLiteral("新题"));
    }

    // The new-tree-note editor after its first save holds the note as stored: a later save writes
    // what changed since, beside a title saved in the stored-note editor, and then closing asks
    // nothing.
    void newTreeNoteAfterItsFirstSave()
    {
        QPointer<FrmDaotu> e = FrmDaotu::open(0);
        f->inputs().answers << QStringLiteral("根");
        e->AddRootNode_Click();
        e->Text3->setText(QStringLiteral("新大纲"));
        e->Combo1->setCurrentIndex(e->Combo1->findText(QStringLiteral("读书")));
        QVERIFY(e->Command7_Click());
        const qint64 id = e->SavedNoteId;

        QPointer<DlogModDT> stored_ = edit<DlogModDT>(QStringLiteral("新大纲"));
        QVERIFY(stored_);
        stored_->Text3->setText(QStringLiteral("改名"));
        QVERIFY(stored_->Command7_Click());
        QCOMPARE(e->Text3->text(), QStringLiteral("改名")); // announced, and not typed in here

        typeText(e->RichTextBox1, QStringLiteral("笔记"));
        QVERIFY(e->Command7_Click());
        QCOMPARE(stored(id).title, QStringLiteral("改名"));
        QCOMPARE(stored(id).content, QStringLiteral("#T0#根&&&笔记"));
        f->messages().clear();
        e->close();
        QVERIFY(!e || !e->isVisible());
        QCOMPARE(f->messages().texts(), QStringList{});
    }
};

QUORVEL_TEST(TestNoteEdits)
#include "tst_noteedits.moc"
#include "ui/ShownBoxes.h"
