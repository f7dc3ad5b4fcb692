#pragma once

#include "reports/core/reportfont.h"

#include <QColor>
#include <QRectF>
#include <QString>

// One thing printed in a band. Rectangles are in millimetres inside the band, x measured from
// the band's right edge, since reports read right to left.
struct ReportElement
{
    enum class Kind {
        Label,        // fixed text
        Field,        // a column of the current row
        SystemData,   // printing date or time, page number, running line number
        Sum,          // the sum of a column over the band's scope
        Picture,      // an image file, e.g. the company logo
        DottedLine,   // a signature line along the bottom of the rectangle
    };
    enum class System { Date, Time, DateTime, PageNumber, LineNumber };
    enum class Align { Right, Centre, Left };   // on the paper, not relative to the text
    enum class Format {
        Text,      // as it comes
        Amount,    // through an amount pattern such as "###,###,##0.000"
        Dinars,    // the whole dinars of an amount
        Dirhams,   // the dirhams left over
    };

    Kind kind = Kind::Label;
    QRectF rect;
    QString text;     // a label's text, a caption before system data, a picture's path
    QString column;   // the field or summed column
    Format format = Format::Text;
    QString pattern;
    bool blankWhenZero = false;
    System system = System::Date;
    Align align = Align::Right;
    ReportFont font;
    QColor background;   // none when invalid
    bool frame = false;
    bool wrap = false;   // long text wraps and the band grows to hold it

    static ReportElement label(const QRectF &rect, const QString &text);
    static ReportElement field(const QRectF &rect, const QString &column);
    static ReportElement amount(const QRectF &rect, const QString &column, const QString &pattern);
    static ReportElement dinars(const QRectF &rect, const QString &column);
    static ReportElement dirhams(const QRectF &rect, const QString &column);
    static ReportElement systemData(const QRectF &rect, System what, const QString &caption = {});
    // An empty pattern writes the plain three-decimal text.
    static ReportElement sum(const QRectF &rect, const QString &column, const QString &pattern = {});
    static ReportElement picture(const QRectF &rect, const QString &path);
    static ReportElement dottedLine(const QRectF &rect);

    ReportElement &centred() { align = Align::Centre; return *this; }
    ReportElement &leftAligned() { align = Align::Left; return *this; }
    ReportElement &rightAligned() { align = Align::Right; return *this; }
    ReportElement &sized(qreal points) { font.pointSize = points; return *this; }
    ReportElement &bold(bool on = true) { font.bold = on; return *this; }
    ReportElement &family(const QString &name) { font.family = name; return *this; }
    ReportElement &framed(bool on = true) { frame = on; return *this; }
    ReportElement &shaded(const QColor &colour) { background = colour; return *this; }
    ReportElement &wrapped(bool on = true) { wrap = on; return *this; }
    ReportElement &blankZero(bool on = true) { blankWhenZero = on; return *this; }
};
