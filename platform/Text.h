#pragma once
// Text rules that stores and windows share: trimming as the program always has, and the one way a
// date is shown.

#include <QString>

class QDate;

// Removes leading and trailing U+0020 spaces only (tabs, line breaks and other blanks stay).
QString vbTrim(const QString& text);

// The one way lists and boxes show a date: "yyyy-MM-dd"; empty for an invalid date.
QString displayDate(const QDate& date);
