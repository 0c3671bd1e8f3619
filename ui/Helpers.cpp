#include "ui/Helpers.h"

#include <QBrush>
#include <QColor>
#include <QDate>
#include <QSize>
#include <QTreeWidget>
#include <algorithm>

namespace {

// Sets the foreground of the visible columns 1..columns-1 of one row; column 0 holds the hidden id.
void colourRow(int columns, QTreeWidgetItem* item, const QColor& colour)
{
    for (int c = 1; c < columns; ++c)
        item->setForeground(c, QBrush(colour));
}

void statusToWords(QTreeWidgetItem* item, int column, int columns)
{
    static const QString words[] = {QStringLiteral("执行"), QStringLiteral("完成"), QStringLiteral("放弃"),
                                    QStringLiteral("拖延")};
    const QString code = item->text(column);
    for (int s = 0; s < 4; ++s) {
        if (code == QString::number(s))
            item->setText(column, words[s]);
    }
    // Rows that already held a word are coloured the same way.
    const QString word = item->text(column);
    if (word == words[1])
        colourRow(columns, item, QColor(36, 88, 33));
    else if (word == words[2])
        colourRow(columns, item, QColor(115, 115, 115));
    else if (word == words[3])
        colourRow(columns, item, QColor(255, 0, 0));
}

QString twoDigits(quint64 n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

bool IsNumberText(const QString& text)
{
    static const QString allowed = QStringLiteral("-0123456789.");
    for (const QChar ch : text) {
        if (!allowed.contains(ch))
            return false;
    }
    return true;
}

void StatusToWords(QTreeWidget* list, int column)
{
    if (!list || list->columnCount() < 2 || column < 1 || column >= list->columnCount())
        return;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        statusToWords(list->topLevelItem(i), column, list->columnCount());
}

void StatusToWords(QTreeWidgetItem* item, int column, int columns)
{
    if (columns >= 2 && column >= 1 && column < columns)
        statusToWords(item, column, columns);
}

QString SpentTimeText(qint64 seconds)
{
    // Work on the size and put a single sign in front: splitting a negative number part by part
    // would make -1 second read as minus one hour, one minute and one second.
    const quint64 size = seconds < 0 ? 0 - quint64(seconds) : quint64(seconds);
    const quint64 hours = size / 3600;
    const quint64 minutes = size % 3600 / 60;
    const quint64 secs = size % 60;
    return (seconds < 0 ? QStringLiteral("-") : QString()) + twoDigits(hours) + QStringLiteral("小时") +
           twoDigits(minutes) + QStringLiteral("分") + twoDigits(secs) + QStringLiteral("秒");
}

void ColorListRow(QTreeWidget* list, int mode, int row)
{
    if (!list || list->columnCount() < 2 || row < 1 || row > list->topLevelItemCount())
        return;
    QColor colour(0, 0, 0);
    if (mode == 0)
        colour = QColor(255, 0, 0);
    else if (mode == 1)
        colour = QColor(102, 62, 79);
    colourRow(list->columnCount(), list->topLevelItem(row - 1), colour);
}

int twips(int value)
{
    // Round half away from zero so negative offsets mirror positive ones.
    const qint64 v = value;
    return int(v >= 0 ? (v + 7) / 15 : -((-v + 7) / 15));
}

QSize zoomStep(const QSize& size, bool larger)
{
    const auto side = [larger](int length) {
        const int scaled = qRound(length * (larger ? 1.01 : 0.99));
        return larger ? std::max(scaled, length + 1) : std::max(1, std::min(scaled, length - 1));
    };
    return QSize(side(size.width()), side(size.height()));
}
