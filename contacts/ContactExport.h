#pragma once
// Writing contacts to a CSV file (UTF-8) that spreadsheets open.

#include <QList>
#include <QString>

class QWidget;

// The CSV text of the contacts with these ids, in this order, with a heading row.
QString contactsCsv(const QList<qint64>& ids);
// Asks where to save and writes the file, with a message for an empty list and for the outcome.
void exportContacts(const QList<qint64>& ids, QWidget* parent);
