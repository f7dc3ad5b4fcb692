#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// Rows of a UTF-8 comma-separated file. A field that starts with '"' is quoted ("" inside for a
// quote) and may hold commas and line breaks; a quote anywhere else is kept as written. Throws
// InputError naming the file when it cannot be read, is not UTF-8, or leaves a quote open.
// Blank lines are dropped unless `keepBlankRows`, which keeps them as empty rows so that row
// numbers stay those of the file.
std::vector<QStringList> Read_Csv(const QString &path, bool keepBlankRows = false);
