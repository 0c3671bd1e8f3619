/*
 * Checks the outline model and its text form without widgets or a database. Outlines are written
 * as short "parent>key:text" lists, turned into objects by one helper and back by another, so that
 * tables can state keys, nesting and order together. Fixed tables pin the key numbering, the
 * reader's verdict on good and damaged texts, and the export layout. Seeded random runs then check
 * that what is built reads back equal, and that a damaged text either reads as unclean or is
 * rebuilt unchanged.
 */
#include "support/TestRegistry.h"

#include "knowledge/TreeNoteFormat.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

// The outline as "parent>key:text" items in stored order, for readable comparisons.
QStringList shape(const TreeOutline& o)
{
    QStringList items;
    for (const TreeOutline::Node& n : o.nodes())
        items << n.parent + QLatin1Char('>') + n.key + QLatin1Char(':') + n.text;
    return items;
}

// Builds an outline from "parent>key:text" items (the inverse of shape()).
TreeOutline outlineOf(const QStringList& items)
{
    // Items must list a parent before its children, the order in which the stored form has to be
    // read as well.
    TreeOutline o;
    for (const QString& item : items) {
        // The first '>' and the first ':' divide the item, so a label may contain either sign. For
        // "T0>NT01:b" they stand at 2 and 7, giving parent "T0", the four characters "NT01" and
        // label "b"; a root such as ">T0:a" gets an empty parent.
        const int gt = int(item.indexOf(QLatin1Char('>')));
        const int colon = int(item.indexOf(QLatin1Char(':')));
        const bool added = o.add(item.left(gt), item.mid(gt + 1, colon - gt - 1), item.mid(colon + 1));
        Q_ASSERT(added);
    }
    return o;
}

// A label of 0..5 characters drawn from a set that holds every separator character, Chinese
// and markers; texts the stored form cannot carry are dropped by the caller.
QString randomText(QRandomGenerator& rng)
{
    // The separator characters are drawn singly, so "||" and "&&&" arise by chance next to
    // harmless uses of the same signs.
    static const QString alphabet = QStringLiteral("ab #|&计划√？×！·、 ");
    QString text;
    const int length = rng.bounded(6);
    for (int i = 0; i < length; ++i)
        text += alphabet.at(rng.bounded(int(alphabet.size())));
    return text;
}

} // namespace

class TestTreeNote : public QObject
{
    Q_OBJECT

private slots:
    void storedExampleRoundTrips()
    {
        TreeOutline o;
        // The returned key is what the children need as their parent.
        const QString root = o.addRoot(QStringLiteral("计划"));
        o.addChild(root, QStringLiteral("目标"));
        o.addChild(root, QStringLiteral("步骤"));
        o.setText(QStringLiteral("NT02"),
                  TreeNote::addMarker(o.text(QStringLiteral("NT02")), TreeNote::Done));
        // Two children of T0 get NT01 and NT02, and the marker is stored as part of the label.
        const QString text = TreeNote::build(o, QStringLiteral("周五前完成"));
        QCOMPARE(text, QStringLiteral("#T0#计划||T0#NT01#目标||T0#NT02#√步骤&&&周五前完成"));

        const TreeNote::Parsed back = TreeNote::parse(text);
        QVERIFY(back.clean);
        QCOMPARE(shape(back.outline), shape(o));
        QCOMPARE(back.note, QStringLiteral("周五前完成"));
        QVERIFY(TreeNote::isTreeNoteContent(text));
    }

    void emptyOutlineBuildsNothing()
    {
        // With no nodes there is nothing to store: the result is a null string and the note is not
        // kept on its own. The export gives no lines, not even the closing blank one.
        QVERIFY(TreeNote::build(TreeOutline(), QStringLiteral("笔记")).isNull());
        QVERIFY(TreeNote::exportLines(TreeOutline()).isEmpty());
    }

    // Key rules, with a taken key moving on to the next free number.
    void keys_data()
    {
        QTest::addColumn<QStringList>("start");
        QTest::addColumn<QString>("action"); // root | child:<parent> | move:<node>:<target>
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("expected"); // the outline afterwards; empty: not checked

        // A root's number is the count of nodes in the whole outline, not of roots: three nodes
        // give T3, although there are two roots and a higher T7.
        const QStringList threeNodes{">T0:a", "T0>NT01:b", ">T7:c"};
        QTest::newRow("root numbers all nodes") << threeNodes << "root"
                                                << "T3" << QStringList();
        QTest::newRow("first root") << QStringList() << "root"
                                    << "T0" << QStringList();
        // Two nodes suggest T2, which is held, so the number goes up to T3.
        QTest::newRow("root key taken moves on") << QStringList{">T0:a", ">T2:c"} << "root"
                                                 << "T3" << QStringList();
        // A child's key is "N", the parent's key and its number among the children: N + T0 + 1.
        QTest::newRow("first child") << QStringList{">T0:a"} << "child:T0"
                                     << "NT01" << QStringList();
        QTest::newRow("third child passes over held candidates")
            << QStringList{">T0:a", "T0>NT01:b", "T0>NT03:c"} << "child:T0"
            << "NT05" << QStringList();
        // The eleventh child of T1 and the first child of T11 would both be NT111.
        QStringList tenChildren{">T1:a", ">T11:b", "T11>NT111:c"};
        for (int i = 1; i <= 10; ++i)
            tenChildren << QStringLiteral("T1>NT1%1:x").arg(i);
        // With ten children, the eleventh would be NT111, held by the child of T11. Keys are
        // unique across the outline and not just within a parent, so it becomes NT112.
        QTest::newRow("child key held under another parent moves on") << tenChildren << "child:T1"
                                                                      << "NT112" << QStringList();

        // A moved node's key is the target's key and the next child number, without the "N": T0
        // has two children, so T3 becomes T03. Its descendants are renamed from there, to T031 and
        // T0311.
        QTest::newRow("move under a target with two children")
            << QStringList{">T0:a", "T0>NT01:b", "T0>NT02:c", ">T3:d", "T3>NT31:e", "NT31>NNT311:f"}
            << "move:T3:T0"
            << "T03"
            << QStringList{">T0:a", "T0>NT01:b", "T0>NT02:c", "T0>T03:d", "T03>T031:e", "T031>T0311:f"};
        // The first candidate T01 belongs to the moved node's own child. It counts as taken
        // although that child is about to be renamed, so the node becomes T02 and the child T021.
        QTest::newRow("move key held by the moved subtree moves on")
            << QStringList{">T0:a", ">T1:b", "T1>T01:c"} << "move:T1:T0"
            << "T02" << QStringList{">T0:a", "T0>T02:b", "T02>T021:c"};
    }
    void keys()
    {
        QFETCH(QStringList, start);
        QFETCH(QString, action);
        QFETCH(QString, key);
        QFETCH(QStringList, expected);
        TreeOutline o = outlineOf(start);
        // "move:T3:T0" splits into the verb, the node and the target; "root" has no further parts.
        const QStringList parts = action.split(QLatin1Char(':'));
        QString made;
        if (parts.at(0) == QLatin1String("root"))
            made = o.addRoot(QStringLiteral("x"));
        else if (parts.at(0) == QLatin1String("child"))
            made = o.addChild(parts.at(1), QStringLiteral("x"));
        else
            made = o.move(parts.at(1), parts.at(2));
        QCOMPARE(made, key);
        if (!expected.isEmpty())
            QCOMPARE(shape(o), expected);
    }

    // A drop is refused onto the node itself and its descendants only, whatever the labels say.
    void moveRefusesOwnSubtreeOnly()
    {
        // The labels 计划 and 计划二 start alike, so a check that compared label paths could take T3
        // for part of T0; the last move must succeed.
        TreeOutline o = outlineOf({">T0:计划", "T0>NT01:x", "NT01>NNT011:y", ">T3:计划二"});
        const QStringList before = shape(o);
        // A refused move returns an empty key and leaves the outline as it was.
        QVERIFY(o.move(QStringLiteral("T0"), QStringLiteral("T0")).isEmpty());
        QVERIFY(o.move(QStringLiteral("T0"), QStringLiteral("NNT011")).isEmpty());
        QCOMPARE(shape(o), before);
        QCOMPARE(o.move(QStringLiteral("T0"), QStringLiteral("T3")), QStringLiteral("T31"));
        QCOMPARE(shape(o), (QStringList{">T3:计划二", "T3>T31:计划", "T31>T311:x", "T311>T3111:y"}));
    }

    void removeTakesTheSubtree()
    {
        // NNT011 is stored after the unrelated T2, so its removal has to follow the parent links;
        // taking a run of neighbouring items would miss it.
        TreeOutline o = outlineOf({">T0:a", "T0>NT01:b", ">T2:c", "NT01>NNT011:d"});
        o.remove(QStringLiteral("NT01"));
        QCOMPARE(shape(o), (QStringList{">T0:a", ">T2:c"}));
        // Two nodes are left, which suggests T2; that key is still in use.
        QCOMPARE(o.addRoot(QStringLiteral("f")), QStringLiteral("T3")); // not a second T2
    }

    void markers()
    {
        QString text = TreeNote::addMarker(QStringLiteral("步骤"), TreeNote::Done);
        text = TreeNote::addMarker(text, TreeNote::Warning);
        QCOMPARE(text, QStringLiteral("！√步骤"));
        // One call removes one marker, the front one, so a label with two needs two calls.
        QCOMPARE(TreeNote::clearMarker(text), QStringLiteral("√步骤"));
        QCOMPARE(TreeNote::clearMarker(QStringLiteral("√步骤")), QStringLiteral("步骤"));
        QCOMPARE(TreeNote::clearMarker(QStringLiteral("步骤")), QStringLiteral("步骤"));
        QCOMPARE(TreeNote::clearMarker(QStringLiteral("×")), QString());
        // The ASCII question mark is ordinary text; the marker is the full-width one.
        QCOMPARE(TreeNote::clearMarker(QStringLiteral("?ascii")), QStringLiteral("?ascii"));
        QCOMPARE(TreeNote::addMarker(QString(), TreeNote::Consider), QStringLiteral("？"));
        QCOMPARE(TreeNote::addMarker(QString(), TreeNote::Remove), QStringLiteral("×"));
    }

    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("clean");
        QTest::addColumn<QStringList>("outline");
        QTest::addColumn<QString>("note");
        // True in exactly those rows that read cleanly, contain "&&&" and have at least one node.
        // A clean text that lacks the separator or the nodes is not treated as a tree note.
        QTest::addColumn<bool>("treeNote"); // opened in the tree editor

        QTest::newRow("one node") << "#T0#计划&&&备注" << true << QStringList{">T0:计划"} << "备注" << true;
        QTest::newRow("empty note") << "#T0#a||T0#NT01#b&&&" << true << QStringList{">T0:a", "T0>NT01:b"}
                                    << "" << true;
        QTest::newRow("no note separator")
            << "#T0#a||T0#NT01#b" << true << QStringList{">T0:a", "T0>NT01:b"} << "" << false;
        QTest::newRow("no records") << "&&&只有笔记" << true << QStringList() << "只有笔记" << false;
        QTest::newRow("empty labels")
            << "#T0#||T0#NT01#&&&" << true << QStringList{">T0:", "T0>NT01:"} << "" << true;
        // The first "&&&" ends the outline, so "#" and "||" after it are plain note text.
        QTest::newRow("separators in the note")
            << "#T0#a&&&#x||y" << true << QStringList{">T0:a"} << "#x||y" << true;
        // The outline still reads, but the note is cut at the second separator, and the text
        // counts as unclean.
        QTest::newRow("second note separator")
            << "#T0#a&&&b&&&c" << false << QStringList{">T0:a"} << "b" << false;
        // A "#" in a label makes four fields where three are required. Reading stops at the first
        // bad record, and what came before it is kept; here that is nothing.
        QTest::newRow("hash in a label") << "#T0#a#b||T0#NT01#c&&&" << false << QStringList() << "" << false;
        QTest::newRow("two fields") << "#T0&&&" << false << QStringList() << "" << false;
        QTest::newRow("unknown parent")
            << "#T0#a||T9#NT91#b&&&n" << false << QStringList{">T0:a"} << "n" << false;
        // The parent must already have been read. The record of T0 behind it is not reached, so
        // the outline stays empty.
        QTest::newRow("child before parent")
            << "T0#NT01#b||#T0#a&&&" << false << QStringList() << "" << false;
        // The first holder of a key keeps it, and the second record is the bad one.
        QTest::newRow("key twice") << "#T0#a||#T0#b&&&" << false << QStringList{">T0:a"} << "" << false;
        QTest::newRow("empty key") << "##a&&&" << false << QStringList() << "" << false;
        // Four bars enclose an empty record, so T2 after it is not read.
        QTest::newRow("empty record") << "#T0#a||||#T2#b&&&" << false << QStringList{">T0:a"} << "" << false;
        QTest::newRow("plain note") << "周五前完成计划" << false << QStringList() << "" << false;
        QTest::newRow("plain note with hash") << "#标签 说明&&&" << false << QStringList() << "" << false;
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(bool, clean);
        QFETCH(QStringList, outline);
        QFETCH(QString, note);
        QFETCH(bool, treeNote);
        const TreeNote::Parsed p = TreeNote::parse(text);
        QCOMPARE(p.clean, clean);
        QCOMPARE(shape(p.outline), outline);
        QCOMPARE(p.note, note);
        QCOMPARE(TreeNote::isTreeNoteContent(text), treeNote);
        // Limited to texts that the builder can produce: it writes the separator itself and gives
        // nothing for an outline without nodes.
        if (clean && text.contains(QLatin1String("&&&")) && !p.outline.isEmpty())
            QCOMPARE(TreeNote::build(p.outline, p.note), text);
    }

    void textsThatFit_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("node");
        QTest::addColumn<bool>("note");
        // Single bars and ampersands inside a text are harmless; only the full separators matter
        // there.
        QTest::newRow("plain") << "计划 a|b&c" << true << true;
        QTest::newRow("empty") << "" << true << true;
        QTest::newRow("hash") << "a#b" << false << true;
        QTest::newRow("record separator") << "a||b" << false << true;
        QTest::newRow("note separator") << "a&&&b" << false << false;
        // Followed by a separator, "a|" would become "a|||", which splits after "a" and loses the
        // bar to the next record. "a&" before "&&&" fails in the same way. A note has nothing
        // stored after it, so it may end in either sign.
        QTest::newRow("ends in bar") << "a|" << false << true;
        QTest::newRow("ends in ampersand") << "a&" << false << true;
        // In front of a label stands "#", so a leading bar or ampersand cannot join a separator.
        QTest::newRow("starts with bar and ampersand") << "|&a" << true << true;
    }
    void textsThatFit()
    {
        QFETCH(QString, text);
        QFETCH(bool, node);
        QFETCH(bool, note);
        QCOMPARE(TreeNote::nodeTextFits(text), node);
        QCOMPARE(TreeNote::noteFits(text), note);
    }

    void exportIndentsByDepth()
    {
        // A11 and A111 are stored after B but must be printed under A1, since the lines follow the
        // tree. B is numbered 4, its place in stored order, although five lines come before it.
        // Each level adds three spaces, and an empty line ends the list.
        TreeOutline o = outlineOf({">A:A", "A>A1:A1", "A>A2:A2", ">B:B", "A1>A11:A11", "A11>A111:A111"});
        const QStringList expected{QStringLiteral("1、A"),
                                   QStringLiteral("   ·A1"),
                                   QStringLiteral("      ·A11"),
                                   QStringLiteral("         ·A111"),
                                   QStringLiteral("   ·A2"),
                                   QStringLiteral("4、B"),
                                   QString()};
        QCOMPARE(TreeNote::exportLines(o), expected);
    }

    // Outlines grown by random adds, renames, markers, moves and removes (texts the form cannot
    // carry are refused as the editors refuse them) read back exactly.
    void generatedOutlinesRoundTrip()
    {
        // A fixed seed repeats the same outlines in every run, so a failure can be reproduced.
        QRandomGenerator rng(20261213);
        for (int round = 0; round < 400; ++round) {
            TreeOutline o;
            const int steps = 1 + rng.bounded(40);
            for (int s = 0; s < steps; ++s) {
                const QString text = randomText(rng);
                // A refused text uses up its step, so an outline may see fewer changes than
                // `steps`, or none.
                if (!TreeNote::nodeTextFits(text))
                    continue;
                const QList<TreeOutline::Node>& nodes = o.nodes();
                // The key is copied, so it stays valid when the call below changes the node list.
                // It is empty while the outline is, and the rename, move and remove cases then run
                // with an empty key.
                const QString any =
                    nodes.isEmpty() ? QString() : nodes.at(rng.bounded(int(nodes.size()))).key;
                // Drawn independently, so it can be the same node or a descendant; such moves are
                // refused and change nothing.
                const QString other =
                    nodes.isEmpty() ? QString() : nodes.at(rng.bounded(int(nodes.size()))).key;
                // Adding a child has two of the six cases, and a removal happens in a third of the
                // last one, or 1 in 18 steps, so outlines tend to grow.
                switch (rng.bounded(6)) {
                case 0:
                    o.addRoot(text);
                    break;
                case 1:
                case 2:
                    any.isEmpty() ? o.addRoot(text) : o.addChild(any, text);
                    break;
                case 3:
                    o.setText(any, TreeNote::addMarker(text, TreeNote::Warning));
                    break;
                case 4:
                    o.move(any, other);
                    break;
                default:
                    if (rng.bounded(3) == 0)
                        o.remove(any);
                }
            }
            QString note = randomText(rng);
            // Skips rounds that have no stored form: a note containing "&&&" or an outline left
            // without nodes.
            if (!TreeNote::noteFits(note) || o.isEmpty())
                continue;
            const QString stored = TreeNote::build(o, note);
            const TreeNote::Parsed back = TreeNote::parse(stored);
            QVERIFY2(back.clean, qPrintable(stored));
            QCOMPARE(shape(back.outline), shape(o));
            QCOMPARE(back.note, note);
            QVERIFY(TreeNote::isTreeNoteContent(stored));
            // Building again from what was read has to give the same text, which catches a loss
            // that two equal-looking outlines might hide.
            QCOMPARE(TreeNote::build(back.outline, back.note), stored);
        }
    }

    // Damaged stored texts never crash the reader, and whatever reads cleanly is written back
    // byte for byte.
    void damagedTextsReadSafely()
    {
        QRandomGenerator rng(1213);
        const QString seed =
            QStringLiteral("#T0#计划||T0#NT01#目标||NT01#NNT011#√步骤||#T3#总结&&&周五前完成");
        // Separators, their parts, a key and a label character: inserting these breaks the
        // structure more often than random letters would, and can also form duplicate keys.
        static const QString pieces[] = {QStringLiteral("#"),  QStringLiteral("|"),   QStringLiteral("&"),
                                         QStringLiteral("||"), QStringLiteral("&&&"), QStringLiteral("T0"),
                                         QStringLiteral("计")};
        for (int round = 0; round < 3000; ++round) {
            QString text = seed;
            const int edits = 1 + rng.bounded(4);
            for (int e = 0; e < edits; ++e) {
                // The upper bound is one past the last character, so an edit can append. At that
                // position there is nothing to remove, and an insertion is made instead.
                const int at = rng.bounded(int(text.size()) + 1);
                if (rng.bounded(2) == 0 && at < text.size())
                    text.remove(at, 1 + rng.bounded(3));
                else
                    text.insert(at, pieces[rng.bounded(7)]);
            }
            const TreeNote::Parsed p = TreeNote::parse(text);
            // Some edits leave a valid text, such as one that just alters a label. Those must be
            // rebuilt exactly, which shows that the reader drops nothing without reporting it.
            if (p.clean && text.contains(QLatin1String("&&&")) && !p.outline.isEmpty())
                QCOMPARE(TreeNote::build(p.outline, p.note), text);
            // The result is not compared; a partly read outline merely has to be exported without
            // a crash or an endless loop.
            TreeNote::exportLines(p.outline);
        }
    }
};

QUORVEL_TEST(TestTreeNote)
#include "tst_treenote.moc"
