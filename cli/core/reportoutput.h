#pragma once

#include "reports/spreadsheet/spreadsheetcell.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

#include <functional>
#include <vector>

// What one report hands the command line: the grid's rows under their field names, and how to
// print the same rows as a PDF.
struct ReportOutput
{
    using Row = std::vector<SpreadsheetCell>;

    QStringList header;
    std::vector<Row> rows;
    // Where set, the rows instead: handed over one at a time as they are read, so a CSV of
    // any length is written without holding them.
    std::function<void(const std::function<void(const Row &)> &)> eachRow;
    std::function<bool(const QString &path)> writePdf;
    // What the report says beside its rows (lines it left out); the PDF prints it, the command
    // line tells it on standard error.
    QString notice;

    // The one way out for every report: "csv" to `path` or, without one, to `out`; "xlsx" and
    // "pdf" to `path`. Throws InputError naming the file when it cannot be written.
    void write(const QString &format, const QString &path, QTextStream &out) const;
    // UTF-8, one header row, amounts as plain decimals with three places.
    void writeCsv(QTextStream &out) const;
    // Throws InputError naming the file when it cannot be written.
    void writeXlsx(const QString &path) const;
    // A text cell as CSV: quoted when it holds a comma, a quote or a line break, and kept text
    // when a spreadsheet would run it as a formula (a leading "=", "+", "-", "@", tab or CR
    // gets a leading apostrophe, the spreadsheets' own mark for text).
    static QString csvField(const QString &text);
};
