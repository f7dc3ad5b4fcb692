#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// Rows of a UTF-8 comma-separated file; fields may be quoted with '"' ("" inside for a quote).
// Throws InputError naming the file when it cannot be read.
std::vector<QStringList> Read_Csv(const QString &path);
