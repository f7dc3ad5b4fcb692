#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// Rows of a UTF-8 comma-separated file; fields may be quoted with '"' ("" inside for a quote).
// Throws InputError naming the file when it cannot be read. Blank lines are dropped unless
// `keepBlankRows`, which keeps them as empty rows so that row numbers stay those of the file.
std::vector<QStringList> Read_Csv(const QString &path, bool keepBlankRows = false);
