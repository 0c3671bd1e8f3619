/*
 * Reads and changes single keys in sectioned text files. ReadIni() decodes the file and returns
 * the first match, while WriteIni() keeps it as raw byte lines, changes or inserts what is needed
 * and hands the whole content to UserFiles::writeWhole(). Both use sectionOf() and isKeyLine() to
 * recognise lines, ignoring case and surrounding blanks, and a key counts only below a section
 * header.
 */
#include "platform/Ini.h"

#include "platform/Seams.h"
#include "platform/UserFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace {

QStringList readLines(const QString& file, bool* ok)
{
    QFile f(file);
    *ok = QFileInfo(file).isFile() && f.open(QIODevice::ReadOnly);
    if (!*ok)
        return {};
    QString text = QString::fromUtf8(f.readAll());
    // A byte order mark left in place would hide a section header on the first line.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Section name of a "[name]" line, or a null string for any other line.
QString sectionOf(const QString& line)
{
    const QString t = line.trimmed();
    if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']')))
        return t.mid(1, t.size() - 2).trimmed();
    // Callers test isNull(), so null here means the line may be a key line.
    return {};
}

bool isKeyLine(const QString& line, const QString& key, QString* value)
{
    const QString t = line.trimmed();
    if (t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('#')))
        return false;
    // The first equals sign splits the line, so a=b=c is key a with value b=c.
    const int eq = t.indexOf(QLatin1Char('='));
    if (eq < 0 || t.left(eq).trimmed().compare(key, Qt::CaseInsensitive) != 0)
        return false;
    if (value)
        *value = t.mid(eq + 1).trimmed();
    return true;
}

} // namespace

QString ReadIni(const QString& section, const QString& key, const QString& file)
{
    bool ok = false;
    const QStringList lines = readLines(file, &ok);
    bool inSection = false;
    for (const QString& line : lines) {
        const QString name = sectionOf(line);
        if (!name.isNull()) {
            // Set anew at each header, so a later section of the same name is searched as well.
            inSection = name.compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        QString value;
        if (inSection && isKeyLine(line, key, &value)) {
            // Outer quotes go after trimming, so blanks inside them survive; the size test keeps a
            // lone quote mark as it is.
            if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
                value = value.mid(1, value.size() - 2);
            return value;
        }
    }
    return {};
}

namespace {

// One line of the file as stored: its bytes and its own line ending, so lines the write does not
// touch go back byte for byte, whatever their encoding.
struct RawLine
{
    QByteArray text;
    QByteArray end;
};

QList<RawLine> splitRaw(const QByteArray& bytes)
{
    QList<RawLine> lines;
    qsizetype from = 0;
    while (from < bytes.size()) {
        const qsizetype nl = bytes.indexOf('\n', from);
        const qsizetype stop = nl < 0 ? bytes.size() : nl;
        const bool crlf = stop > from && bytes.at(stop - 1) == '\r';
        // For a=1\r\nb this gives a=1 with \r\n, then b with an empty ending.
        lines.append({bytes.mid(from, stop - from - (crlf ? 1 : 0)),
                      nl < 0 ? QByteArray() : QByteArray(crlf ? "\r\n" : "\n")});
        from = stop + 1;
    }
    return lines;
}

// Used for comparing only; the stored bytes stay as they are, byte order mark included.
QString decoded(const RawLine& line, bool first)
{
    QString text = QString::fromUtf8(line.text);
    if (first && text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

// Where the key goes: the index of its line (replace) or of the line to insert before.
struct Place
{
    int index = -1;
    bool replace = false;
    bool sectionFound = false;
};

Place findPlace(const QList<RawLine>& lines, const QString& section, const QString& key)
{
    Place place;
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = decoded(lines[i], i == 0);
        const QString name = sectionOf(line);
        if (!name.isNull()) {
            if (place.sectionFound)
                return place; // left our section without finding the key
            if (name.compare(section, Qt::CaseInsensitive) == 0) {
                place.sectionFound = true;
                place.index = i + 1;
            }
            continue;
        }
        if (!place.sectionFound)
            continue;
        if (isKeyLine(line, key, nullptr))
            return {i, true, true};
        // Blank lines do not move the place: with [a], x=1, an empty line and [b], a new key of a
        // goes to index 2, right below x=1.
        if (!line.trimmed().isEmpty())
            place.index = i + 1;
    }
    return place;
}

void insertLines(QList<RawLine>& lines, int at, const QList<QByteArray>& added)
{
    // New lines follow the first line's ending, or \n when there is none to copy.
    const QByteArray end =
        lines.isEmpty() || lines.first().end.isEmpty() ? QByteArray("\n") : lines.first().end;
    if (at > 0 && lines[at - 1].end.isEmpty())
        lines[at - 1].end = end; // the old last line had no line break
    // Advancing the position keeps the given order, so a header lands above its entry.
    for (const QByteArray& text : added)
        lines.insert(at++, {text, end});
}

bool fail(const QString& text)
{
    msgInfo(text);
    return false;
}

} // namespace

bool WriteIni(const QString& section, const QString& key, const QString& file, const QString& value)
{
    QFile in(file);
    if (!QFileInfo(file).isFile() || !in.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("设置没有保存：找不到或无法读取设置文件 %1。").arg(file));
    QList<RawLine> lines = splitRaw(in.readAll());
    in.close();
    const QByteArray entry = (key + QLatin1Char('=') + value).toUtf8();
    const Place place = findPlace(lines, section, key);
    // Only the text changes, the line ending stays. A key line has a header above it, so it is
    // never the first line, where a byte order mark would be lost.
    if (place.replace)
        lines[place.index].text = entry;
    else if (place.sectionFound)
        insertLines(lines, place.index, {entry});
    else
        insertLines(lines, lines.size(), {(QLatin1Char('[') + section + QLatin1Char(']')).toUtf8(), entry});
    QByteArray bytes;
    for (const RawLine& line : std::as_const(lines))
        bytes += line.text + line.end;
    QString error;
    if (!UserFiles::writeWhole(file, bytes, &error))
        return fail(QStringLiteral("设置没有保存：无法写入设置文件 %1（%2）。").arg(file, error));
    return true;
}
