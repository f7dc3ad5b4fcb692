#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// Reads the first worksheet of an .xlsx, .ods or .xls file as text cells: the block from A1 to
// the last used cell, so rows[r][c] is sheet row r + 1, column c + 1, and every row has the
// same width (empty text for an empty cell). The format is told from the content, not the
// file's extension.
//
// Number cells read as plain decimals without exponent or trailing zeros: 1101 reads "1101",
// an amount written as 1234.500 reads "1234.5", -0.25 reads "-0.25"; a number the sheet shows
// as a thousandth at its fifteen significant digits (a sum's binary remainder, 0.1 + 0.2 =
// 0.30000000000000004) reads as that thousandth. Amounts are meant to be taken back with Amount::parseRounded, which restores the
// three decimals. Dates read "yyyy-MM-dd" (with " HH:mm:ss" when there is a time of day),
// whether the file types them or stores a number under a date format (1900 and 1904 date
// systems); a time alone "HH:mm:ss"; a formula its saved result, a boolean "TRUE" or "FALSE".
// Inline strings read as any other text.
class SpreadsheetReader
{
public:
    // Throws InputError ("تعذر قراءة الملف …") for a missing, unreadable, damaged,
    // password-protected or non-spreadsheet file.
    static std::vector<QStringList> read(const QString &path);
};
