#pragma once

#include "reports/core/reportfont.h"

#include <QFont>
#include <QString>

// Fonts and units shared by laying out and painting. Both work in tenths of a point (720 to the
// inch) with fonts sized in pixels of that unit, so what is measured is what gets printed,
// whatever the resolution of the paper, the PDF or the screen.
class ReportFonts
{
public:
    static constexpr qreal kUnitsPerInch = 720;

    static qreal toUnits(qreal millimetres) { return millimetres * kUnitsPerInch / 25.4; }
    static qreal toMillimetres(qreal units) { return units * 25.4 / kUnitsPerInch; }

    // The family really used. Qt's PDF output loses the text of several Arabic faces (Amiri,
    // Noto Kufi Arabic, Noto Nastaliq Urdu), so only installed families known to keep it are
    // honoured; any other request prints in Noto Sans Arabic and saved reports stay searchable.
    static QString printableFamily(const QString &requested);
    static QFont font(const ReportFont &font);
};
