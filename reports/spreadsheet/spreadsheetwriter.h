#pragma once

#include "reports/spreadsheet/spreadsheetcell.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class ReplacingFile;

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

// A new .xlsx workbook of one right-to-left worksheet "Sheet1". Rows and columns are counted
// from 1, as the listings place their blocks ("row 5, columns 2 to 7"). Nothing reaches the
// disk before save(); a writer dropped unsaved leaves no file behind, and one that fails to save
// leaves an older file of that name as it was.
class SpreadsheetWriter
{
public:
    explicit SpreadsheetWriter(const QString &path);
    ~SpreadsheetWriter();
    SpreadsheetWriter(const SpreadsheetWriter &) = delete;
    SpreadsheetWriter &operator=(const SpreadsheetWriter &) = delete;

    const QString &path() const { return m_path; }

    void writeCell(int row, int column, const SpreadsheetCell &cell);
    // Captions across one row from column on.
    void writeHeader(int row, int column, const QStringList &captions);
    // One sheet row per entry, from firstRow down, each from column on.
    void writeRows(int firstRow, int column, const std::vector<std::vector<SpreadsheetCell>> &rows);

    // Writes the file. Throws InputError naming the file when it cannot be created.
    void save();

private:
    [[noreturn]] void fail(const QString &reason) const;

    QString m_path;
    std::unique_ptr<ReplacingFile> m_output;
    lxw_workbook *m_workbook = nullptr;
    lxw_worksheet *m_sheet = nullptr;
    lxw_format *m_amountFormat = nullptr;
};
