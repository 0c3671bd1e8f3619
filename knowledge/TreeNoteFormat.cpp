/*
 * Holds an outline as a flat list of nodes plus a key-to-position index, and converts it to and
 * from the single text a note is stored as. Each insertion goes through add, which keeps keys
 * unique and parents ahead of their children; remove, parse and the subtree walks rely on that
 * order. Moving a node appends a copy of its subtree under fresh keys, then removes the original.
 * Building the text does not check its contents, so callers test them with nodeTextFits and
 * noteFits first.
 */
#include "knowledge/TreeNoteFormat.h"

#include <QRegularExpression>
#include <QSet>

namespace {

const QString RecordSep = QStringLiteral("||");
const QString NoteSep = QStringLiteral("&&&");
const QChar FieldSep = QLatin1Char('#');

} // namespace

// ---- Outline -------------------------------------------------------------------------------------

QString TreeOutline::text(const QString& key) const
{
    // An unknown key gives the same empty result as a node without text; contains tells them
    // apart.
    const auto it = m_index.constFind(key);
    return it == m_index.cend() ? QString() : m_nodes.at(*it).text;
}

QString TreeOutline::parent(const QString& key) const
{
    const auto it = m_index.constFind(key);
    return it == m_index.cend() ? QString() : m_nodes.at(*it).parent;
}

QStringList TreeOutline::roots() const
{
    return children(QString());
}

QStringList TreeOutline::children(const QString& key) const
{
    QStringList keys;
    for (const Node& n : m_nodes)
        if (n.parent == key)
            keys << n.key;
    return keys;
}

bool TreeOutline::isInSubtree(const QString& key, const QString& top) const
{
    // Climbs from key to its root and ends because a root's parent is empty. An empty top is never
    // matched.
    for (QString k = key; !k.isEmpty(); k = parent(k))
        if (k == top)
            return true;
    return false;
}

QString TreeOutline::nextRootKey() const
{
    // Counts all nodes, not just roots: T0 with two children makes the next root T3.
    int n = size();
    while (contains(QStringLiteral("T%1").arg(n)))
        ++n;
    return QStringLiteral("T%1").arg(n);
}

// The candidate starts at children + 1; one pass over the children in order bumps it to
// children + 1 + i whenever child i holds it. A key still taken after the pass moves on.
QString TreeOutline::nextChildKey(const QString& parentKey) const
{
    // With NT02 as the only child left under T0, number starts at 2, finds it held and becomes 1 +
    // 1 + 1 = 3, giving NT03.
    const QStringList kids = children(parentKey);
    const QString stem = QStringLiteral("N") + parentKey;
    const int count = int(kids.size());
    int number = count + 1;
    for (int i = 1; i <= count; ++i)
        if (kids.at(i - 1) == stem + QString::number(number))
            number = count + 1 + i;
    // The key may also belong to another branch: the eleventh child of T1 and the first child of
    // T11 both come to NT111.
    while (contains(stem + QString::number(number)))
        ++number;
    return stem + QString::number(number);
}

QString TreeOutline::nextMoveKey(const QString& parentKey) const
{
    // Without the "N", a move key can equal a root key: the first node moved under a childless T1
    // gets T11, or T12 if T11 exists.
    int number = int(children(parentKey).size()) + 1;
    while (contains(parentKey + QString::number(number)))
        ++number;
    return parentKey + QString::number(number);
}

QString TreeOutline::addRoot(const QString& text)
{
    const QString key = nextRootKey();
    add(QString(), key, text);
    return key;
}

QString TreeOutline::addChild(const QString& parentKey, const QString& text)
{
    if (!contains(parentKey))
        return {};
    const QString key = nextChildKey(parentKey);
    add(parentKey, key, text);
    return key;
}

bool TreeOutline::add(const QString& parentKey, const QString& key, const QString& text)
{
    if (key.isEmpty() || contains(key) || (!parentKey.isEmpty() && !contains(parentKey)))
        return false;
    // The size before the append is the position the new node will take.
    m_index.insert(key, int(m_nodes.size()));
    m_nodes.append({parentKey, key, text});
    return true;
}

void TreeOutline::remove(const QString& key)
{
    if (!contains(key))
        return;
    // Parents come before their children, so one pass in order finds the whole subtree.
    QSet<QString> gone{key};
    QList<Node> kept;
    for (const Node& n : std::as_const(m_nodes)) {
        if (gone.contains(n.key) || gone.contains(n.parent))
            gone.insert(n.key);
        else
            kept.append(n);
    }
    // Nodes behind a removed one shift forward, so their indexed positions must be rebuilt before
    // the next lookup.
    m_nodes = kept;
    reindex();
}

void TreeOutline::setText(const QString& key, const QString& text)
{
    const auto it = m_index.constFind(key);
    if (it != m_index.cend())
        m_nodes[*it].text = text;
}

QString TreeOutline::move(const QString& key, const QString& target)
{
    // A target inside the moved subtree is refused because the copy would sit below key and be
    // removed along with it.
    if (!contains(key) || !contains(target) || isInSubtree(target, key))
        return {};
    const QString moved = nextMoveKey(target);
    add(target, moved, text(key));
    // The descendants get new keys too: moving T0 with child NT01 under a childless T1 yields T11
    // and T111, so keys held from before the move no longer apply.
    copyChildren(key, moved);
    remove(key);
    return moved;
}

void TreeOutline::copyChildren(const QString& from, const QString& to)
{
    // children returns a separate list, so nodes appended in the loop do not disturb it. Each copy
    // is added before its own children, which keeps parents first.
    for (const QString& child : children(from)) {
        const QString copy = nextMoveKey(to);
        add(to, copy, text(child));
        copyChildren(child, copy);
    }
}

void TreeOutline::reindex()
{
    m_index.clear();
    for (int i = 0; i < m_nodes.size(); ++i)
        m_index.insert(m_nodes.at(i).key, i);
}

// ---- Text form -----------------------------------------------------------------------------------

QString TreeNote::addMarker(const QString& text, QChar marker)
{
    return marker + text;
}

QString TreeNote::clearMarker(const QString& text)
{
    if (text.isEmpty())
        return text;
    // Only the outermost marker goes: "×√步骤" becomes "√步骤".
    const QChar first = text.at(0);
    const bool marked = first == Done || first == Consider || first == Remove || first == Warning;
    return marked ? text.mid(1) : text;
}

bool TreeNote::nodeTextFits(const QString& text)
{
    // A text "a|" followed by "||" would split as "a" and a next record starting with "|". Both
    // endings are refused for any node, since whichever is last meets "&&&" instead.
    return !text.contains(FieldSep) && !text.contains(RecordSep) && !text.contains(NoteSep) &&
           !text.endsWith(QLatin1Char('|')) && !text.endsWith(QLatin1Char('&'));
}

bool TreeNote::noteFits(const QString& note)
{
    return !note.contains(NoteSep);
}

QString TreeNote::build(const TreeOutline& outline, const QString& note)
{
    return outline.isEmpty() ? QString() : join(records(outline), note);
}

QString TreeNote::records(const TreeOutline& outline)
{
    QStringList records;
    for (const TreeOutline::Node& n : outline.nodes())
        records << n.parent + FieldSep + n.key + FieldSep + n.text;
    return records.join(RecordSep);
}

QString TreeNote::join(const QString& records, const QString& note)
{
    return records + NoteSep + note;
}

TreeNote::Parsed TreeNote::parse(const QString& text)
{
    Parsed result;
    const QStringList pieces = text.split(NoteSep);
    result.note = pieces.size() > 1 ? pieces.at(1) : QString();
    if (pieces.size() > 2)
        result.clean = false; // what follows a second "&&&" would be lost
    const QString records = pieces.at(0);
    // Splitting an empty text still yields one empty record, which would fail the field count and
    // mark a note without nodes as damaged.
    if (records.isEmpty())
        return result;
    for (const QString& record : records.split(RecordSep)) {
        const QStringList fields = record.split(FieldSep);
        // A stray "#" in a node text makes a fourth field and fails here; add rejects duplicate
        // keys and parents not read yet.
        if (fields.size() != 3 || !result.outline.add(fields.at(0), fields.at(1), fields.at(2))) {
            result.clean = false;
            break;
        }
    }
    return result;
}

bool TreeNote::isTreeNoteContent(const QString& text)
{
    return text.startsWith(FieldSep) && text.contains(NoteSep) && parse(text).clean;
}

bool TreeNote::isDamagedTreeNote(const QString& text)
{
    // Every outline the editors store begins with its first root, whose key is "T" and a number.
    static const QRegularExpression firstRoot(QStringLiteral("^#T\\d+#"));
    // "#T0#a||T9#b#c&&&" counts as damaged, because T9 is not a known parent.
    return firstRoot.match(text).hasMatch() && text.contains(RecordSep) && text.contains(NoteSep) &&
           !isTreeNoteContent(text);
}

namespace {

void exportChildren(const TreeOutline& outline, const QString& key, int depth, QStringList& lines)
{
    for (const QString& child : outline.children(key)) {
        lines << QString(3 * depth, QLatin1Char(' ')) + QChar(0x00B7) + outline.text(child);
        exportChildren(outline, child, depth + 1, lines);
    }
}

} // namespace

QStringList TreeNote::exportLines(const TreeOutline& outline)
{
    QStringList lines;
    const QList<TreeOutline::Node>& nodes = outline.nodes();
    for (int i = 0; i < nodes.size(); ++i) {
        if (!nodes.at(i).parent.isEmpty())
            continue;
        // The number is the place among all nodes, so roots can skip: with T0, two children and
        // then T3 stored, the roots read 1 and 4.
        lines << QString::number(i + 1) + QChar(0x3001) + nodes.at(i).text;
        exportChildren(outline, nodes.at(i).key, 1, lines);
    }
    if (!lines.isEmpty())
        lines << QString();
    return lines;
}
