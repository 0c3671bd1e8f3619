#pragma once
// Small text and list helpers shared by the windows of quorvel_time. They keep no state and
// touch no database.

#include "platform/Text.h"

#include <QString>
#include <QtGlobal>

class QDate;
class QSize;
class QTreeWidget;
class QTreeWidgetItem;

// True when every character is one of "-0123456789." (so "" , "-" and ".." pass too): a character
// check only, callers test for an empty text themselves.
bool IsNumberText(const QString& text);

// Rewrites the status codes "0" to "3" held in `column` of every row into "执行", "完成", "放弃",
// "拖延" and colours the row's visible columns by the word. `column` counts from the hidden id
// column 0, so 1 is the first visible column. Lists with fewer than two columns are left alone.
void StatusToWords(QTreeWidget* list, int column);
// The same for one row of a list with `columns` columns, before it joins the list (a long list
// gets its rows in one go).
void StatusToWords(QTreeWidgetItem* item, int column, int columns);

// Seconds as "00小时00分00秒". A negative number gets one minus sign in front of the whole text.
QString SpentTimeText(qint64 seconds);

// Colours the visible columns (1 and up) of the 1-based `row`: mode 0 red, 1 RGB(102,62,79),
// anything else black. The hidden id column keeps its colour; a row that does not exist is ignored.
void ColorListRow(QTreeWidget* list, int mode, int row);

// Twips to pixels: 15 twips are one pixel, rounded to the nearest pixel.
int twips(int value);

// One zoom step of a picture box: each side grows (or shrinks) by a hundredth, and by at least one
// pixel, so a small picture still grows back; a side never gets smaller than one pixel.
QSize zoomStep(const QSize& size, bool larger);
