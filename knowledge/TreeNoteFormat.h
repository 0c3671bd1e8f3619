#pragma once
// A tree note: an outline of labelled nodes and one free note, kept as one text in a note's
// content. Each node is a record "parent#key#text" (a root has an empty parent); the records
// are joined by "||" in the order the nodes were added, then "&&&" and the note follow.
// Example: "#T0#计划||T0#NT01#目标||T0#NT02#√步骤&&&周五前完成".
//
// The order of adding matters: it is the stored order and the numbering of the export, and
// since a node is always added after its parent, every record names a parent stored before it.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// The outline as an ordered forest. Keys identify nodes and are unique within one outline.
class TreeOutline
{
public:
    struct Node
    {
        QString parent; // empty for a root
        QString key;
        QString text;
    };

    bool isEmpty() const { return m_nodes.isEmpty(); }
    int size() const { return int(m_nodes.size()); }
    const QList<Node>& nodes() const { return m_nodes; } // in the order they were added
    bool contains(const QString& key) const { return m_index.contains(key); }
    QString text(const QString& key) const;
    QString parent(const QString& key) const;
    QStringList roots() const;
    QStringList children(const QString& key) const; // in sibling order
    // True when `key` is `top` itself or lies anywhere below it.
    bool isInSubtree(const QString& key, const QString& top) const;

    // Keys a new node would get. Each rule below is the one notes were always numbered by; a
    // number whose key is already taken moves on to the next free one.
    QString nextRootKey() const;                       // "T" + number of nodes
    QString nextChildKey(const QString& parent) const; // "N" + parent + (children + 1), see .cpp
    QString nextMoveKey(const QString& parent) const;  // parent + (children + 1)

    QString addRoot(const QString& text);                         // returns the new key
    QString addChild(const QString& parent, const QString& text); // empty when the parent is unknown
    // Adds a node with a given key as the last child of `parent` (a root when empty). False when
    // the key is empty or taken, or the parent is unknown.
    bool add(const QString& parent, const QString& key, const QString& text);
    void remove(const QString& key); // with its whole subtree
    void setText(const QString& key, const QString& text);
    // Re-creates `key` with its subtree as the last child of `target` and removes the original.
    // Returns the moved node's new key; empty (nothing changed) when the target is the node
    // itself or lies below it.
    QString move(const QString& key, const QString& target);

private:
    void copyChildren(const QString& from, const QString& to);
    void reindex();

    QList<Node> m_nodes;
    QHash<QString, int> m_index; // key -> position in m_nodes
};

namespace TreeNote {

// The state markers a label may carry in front; they stack.
inline const QChar Done = QChar(0x221A);     // √
inline const QChar Consider = QChar(0xFF1F); // ？
inline const QChar Remove = QChar(0x00D7);   // ×
inline const QChar Warning = QChar(0xFF01);  // ！

QString addMarker(const QString& text, QChar marker);
QString clearMarker(const QString& text); // drops one leading marker, if any

// Whether a text can be stored without breaking the form: a node text holds no "#", "||" or
// "&&&" and does not end in "|" or "&" (it would run into the separator after it); a note
// holds no "&&&".
bool nodeTextFits(const QString& text);
bool noteFits(const QString& note);

// The stored text, or a null text when the outline has no nodes (nothing to save). The note is
// written as given; callers trim it first.
QString build(const TreeOutline& outline, const QString& note);
// The outline's records as they stand before "&&&" (empty without nodes), and a stored text made of
// such records and a note: an outline and a note can be saved one without the other.
QString records(const TreeOutline& outline);
QString join(const QString& records, const QString& note);

struct Parsed
{
    TreeOutline outline; // the nodes read before any damage
    QString note;
    bool clean = true; // false: a record could not be read, or text would be lost
};
// Reads a stored text. A text without "&&&" has an empty note. It is clean when every record
// has exactly three fields, a new non-empty key and a parent read before it, and there is at
// most one "&&&": then build(outline, note) gives the same text back byte for byte.
Parsed parse(const QString& text);

// A note's content is opened as a tree note when it starts with "#", holds "&&&" and reads
// cleanly (an outline of one node has no "||" and still counts).
bool isTreeNoteContent(const QString& text);
// A text the editors stored as a tree note (it begins with a root record "#T<number>#" and holds
// "||" and "&&&") that no longer reads cleanly. A plain note that merely starts with "#" is none.
bool isDamagedTreeNote(const QString& text);

// The outline as indented lines: each root as "<position in the node list>、text", the nodes
// below it as 3 spaces per level, "·" and the text; then one empty line. Empty without nodes.
QStringList exportLines(const TreeOutline& outline);

} // namespace TreeNote
