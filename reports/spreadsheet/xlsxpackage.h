#pragma once

#include <QByteArray>
#include <QDate>

class SheetCells;

// What the orcus .xlsx filter leaves out, read from the package itself: the date system of
// the workbook (its dates may count from 1904), and the first worksheet's cells held as inline
// strings (t="inlineStr", as programs that stream large sheets write them).
class XlsxPackage
{
public:
    // Puts the inline strings into `cells`; returns the day date serial numbers count from
    // when the workbook says 1904, an invalid date otherwise. Throws std::exception for a
    // damaged package.
    static QDate readOmitted(const QByteArray &package, SheetCells &cells);
};
