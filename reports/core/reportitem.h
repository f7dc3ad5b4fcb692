#pragma once

#include "reports/core/reportband.h"
#include "reports/core/reportfont.h"

#include <QColor>
#include <QRectF>
#include <QString>

// One thing placed on a page: rectangles in millimetres from the paper's top-left corner.
struct ReportItem
{
    enum class Kind { Text, Box, Line, Picture };

    // Text keeps this far from the sides of its rectangle, clear of any frame.
    static constexpr qreal kTextInset = 0.8;
    static constexpr qreal kPenWidth = 0.2;

    Kind kind = Kind::Text;
    QRectF rect;
    QString text;               // Text: what prints; Picture: the file
    ReportFont font;            // complete: family, size and weight
    Qt::Alignment alignment = Qt::AlignRight | Qt::AlignVCenter;
    bool rightToLeft = false;   // Text: the paragraph direction, from its first strong letter
    bool wrap = false;
    QColor fill;                // Box: background, none when invalid
    bool framed = false;        // Box: outline
    bool dotted = false;        // Line
    ReportBand::Kind band = ReportBand::Kind::Detail;
    int row = -1;               // the data row that produced it, -1 for none
};
