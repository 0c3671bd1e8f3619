// The editors of guide entries and self-test items answer a save before they read their list again:
// an entry deleted elsewhere while a long text was typed into it is said to be gone, and the text is
// on the clipboard, said so, before the list lets the entry go and empties the boxes.
#include "support/Fixture.h"
#include "support/ListInput.h"
#include "support/OtherProgram.h"
#include "support/Seed.h"
#include "support/TestRegistry.h"

#include "journal/FrmAddCeshi.h"
#include "today/DlogGeYan.h"
#include "today/FrmAddXiangdao.h"
#include "today/GuideContentStore.h"
#include "ui/ReportRows.h"
#include "ui/ShownBoxes.h"
#include "ui/Windows.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

namespace {

// The widgets that one test needs from each of three different windows, so the same steps can
// drive them all. The pointers belong to the open window and are good only while it lives.
struct Editor
{
    QTreeWidget* list = nullptr;
    // Held as a plain QWidget because the windows don't all use the same class of text box; textOf
    // sorts that out.
    QWidget* content = nullptr; // the long text box
    QLineEdit* title = nullptr;
    QPushButton* modify = nullptr;
};

// Tries QPlainTextEdit first and takes anything else for a QTextEdit, so a caller must pass one of
// the two.
QString textOf(const QWidget* box)
{
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(box))
        return plain->toPlainText();
    return qobject_cast<const QTextEdit*>(box)->toPlainText();
}

} // namespace

// The test table carries its cells in QVariant, and these two function types can be columns only
// once they are declared as metatypes.
Q_DECLARE_METATYPE(std::function<qint64()>)
Q_DECLARE_METATYPE(std::function<Editor()>)

class TestSaveTail : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixture> f;

private slots:
    void init() { f = std::make_unique<Fixture>(); }
    // The windows are closed first, while the fixture they were opened on still exists.
    void cleanup()
    {
        Windows::closeAll();
        f.reset();
    }

    void goneEntryKeepsTheTypedText_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<std::function<qint64()>>("seed");
        QTest::addColumn<std::function<Editor()>>("open");
        // Each lambda is wrapped in std::function by hand, since a cell must have exactly the type
        // its column was declared with; a bare lambda has a type of its own.
        QTest::newRow("首页内容管理") << "xiangdao" << std::function<qint64()>([] {
            return Seed::row("xiangdao",
                             {{"title", "g1"}, {"content", "c1"}, {"ltype", "教程"}, {"paixu", 1}});
        }) << std::function<Editor()>([] {
            auto* w = Windows::get<FrmAddXiangdao>();
            w->show();
            return Editor{w->ListView1, w->RichTextBox1, w->Text1, w->Command2};
        });
        QTest::newRow("格言编辑") << "xiangdao" << std::function<qint64()>([] {
            return GuideContentStore::addAsTyped(GuideKind::Motto, "g1", "c1", 1);
        }) << std::function<Editor()>([] {
            // Made directly instead of through Windows::get, so it needs the attribute to be
            // deleted when it closes.
            auto* w = new DlogGeYan;
            w->setAttribute(Qt::WA_DeleteOnClose);
            w->show();
            DlogGeYan::Page& p = w->pages[0];
            return Editor{p.list, p.content, p.title, p.modify};
        });
        QTest::newRow("自测题目") << "ceping" << std::function<qint64()>([] {
            return Seed::row("ceping", {{"title", "g1"}, {"ltype", "自定"}, {"content", "c1"}});
        }) << std::function<Editor()>([] {
            auto* w = Windows::get<FrmAddCeshi>();
            w->show();
            return Editor{w->ListView1, w->RichTextBox1, w->Text1, w->Command2};
        });
    }
    void goneEntryKeepsTheTypedText()
    {
        QFETCH(QString, table);
        QFETCH(std::function<qint64()>, seed);
        QFETCH(std::function<Editor()>, open);
        // The row has to be there before the window opens, because it is looked up in the list
        // right afterwards.
        const qint64 id = seed();
        const Editor e = open();
        ListInput::click(e.list, ReportRows::rowOf(e.list, id));
        QCOMPARE(e.title->text(), QStringLiteral("g1"));
        const QString typed = QStringLiteral("今天读完了第三章，明天再写一段笔记。");
        e.content->setFocus();
        // Selects the old text c1, so that the first character typed replaces it.
        QTest::keyClick(e.content, Qt::Key_A, Qt::ControlModifier);
        // The text goes in as one key event per character, as typing does, with no key code
        // because these characters have none.
        for (const QChar c : typed)
            QTest::sendKeyEvent(QTest::Click, e.content, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QCOMPARE(textOf(e.content), typed);
        // Emptied so that the typed text found there later can only have come from the save.
        QGuiApplication::clipboard()->clear();
        OtherProgram other(f->folder() + QStringLiteral("/mylive.jxq"));
        // The entry goes through a connection of its own while the window still shows it and holds
        // the unsaved text.
        QCOMPARE(other.exec(QStringLiteral("delete from %1 where id = ?").arg(table), {id}), QString());

        QTest::mouseClick(e.modify, Qt::LeftButton);
        // The order matters: first that the entry is gone, then that the typed text was kept.
        QCOMPARE(f->messages().texts(), (QStringList{"该条目已经不存在！", Ui::typedTextKeptText()}));
        QCOMPARE(QGuiApplication::clipboard()->text(), typed);
        QCOMPARE(ReportRows::rowOf(e.list, id), nullptr); // the list let it go, and the boxes
        QCOMPARE(ReportRows::selectedId(e.list), qint64(0));
        QCOMPARE(e.title->text(), QString());
    }
};

QUORVEL_TEST(TestSaveTail)
#include "tst_savetail.moc"
