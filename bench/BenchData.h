#pragma once
// Large program folders for the benchmarks: the delivered files plus ten years of a heavy user's
// rows, scaled by the number of tasks (100,000 tasks come with 20,000 memos, 50,000 money rows and
// 5,000 notes), and a busy shop's last three years (as many money records, sales and purchases as
// tasks, 1,300 of each in this month so far at 100k) with 20,000 contacts. Built once per size and kept
// in a cache folder.

#include <QDate>
#include <QString>

namespace BenchData {

// The day every generated file is "today" for (the benchmarks set the clock to it).
QDate today();

// Writes the rows into the delivered database `file` (which must be freshly built).
void fill(const QString& file, int tasks);

// Folder below `cacheRoot` holding a program folder with `tasks` tasks, generated when missing.
QString folder(const QString& cacheRoot, int tasks);

// "10k", "100k", "1M".
QString sizeName(int tasks);

} // namespace BenchData
