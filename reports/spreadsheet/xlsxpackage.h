#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringView>

class SheetCells;

// What the orcus .xlsx filter leaves out or reads otherwise than the package format says, read
// from the package itself: part names as relationships give them, the date system of the
// workbook (its dates may count from 1904), the first worksheet's cells held as inline strings
// (t="inlineStr", as programs that stream large sheets write them) or as dates in ISO text
// (t="d"), and the "_xHHHH_" escapes of characters in text.
class XlsxPackage
{
public:
    // The part a relationship's target names: relative to the folder of its source part, or
    // from the package root when it begins with "/"; "." and ".." taken away. `sourcePart` is
    // empty for the package's own relationships.
    static QString partName(const QString &sourcePart, const QString &target);
    // The package with every relationship between its parts written relative to the source
    // part's folder, the one form the orcus filter follows; the same bytes when each already
    // is. Throws std::exception for a damaged package.
    static QByteArray withRelativeTargets(const QByteArray &package);

    // Puts the inline strings and ISO dates into `cells`; returns the day date serial numbers
    // count from when the workbook says 1904, an invalid date otherwise. Throws std::exception
    // for a damaged package.
    static QDate readOmitted(const QByteArray &package, SheetCells &cells);

    // Text with each "_xHHHH_" turned into the character it stands for ("_x005F_" keeps an
    // underscore that would otherwise begin one).
    static QString unescaped(QStringView text);
};
