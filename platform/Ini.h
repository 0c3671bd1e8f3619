#pragma once
// Sectioned settings files ("[section]" then "key=value" lines), UTF-8, one key at a time.
// Writing never creates a file: a settings file must be delivered to be changed.

#include <QString>

// The key's value, or "" when the file or the key is missing.
QString ReadIni(const QString& section, const QString& key, const QString& file);
// Writes the key into the section (adding either when absent) only when the file exists;
// every other line of the file is kept byte for byte. A failed write (missing or unwritable
// file) shows a message and returns false.
bool WriteIni(const QString& section, const QString& key, const QString& file, const QString& value);
