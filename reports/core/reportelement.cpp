/*
 * Named constructors for report elements: each one starts from make, which sets only the kind and
 * rectangle, then fills the one or two fields its kind reads. amount, dinars and dirhams build on
 * field, so they stay Field elements with a column and differ only in format. Alignment, font,
 * frame and the rest keep their defaults until the chained setters in the header change them.
 */
#include "reports/core/reportelement.h"

namespace {

ReportElement make(ReportElement::Kind kind, const QRectF &rect)
{
    ReportElement e;
    e.kind = kind;
    e.rect = rect;
    return e;
}

} // namespace

ReportElement ReportElement::label(const QRectF &rect, const QString &text)
{
    ReportElement e = make(Kind::Label, rect);
    e.text = text;
    return e;
}

ReportElement ReportElement::field(const QRectF &rect, const QString &column)
{
    ReportElement e = make(Kind::Field, rect);
    e.column = column;
    return e;
}

// A Field element whose column text goes through the given pattern.
ReportElement ReportElement::amount(const QRectF &rect, const QString &column, const QString &pattern)
{
    ReportElement e = field(rect, column);
    e.format = Format::Amount;
    e.pattern = pattern;
    return e;
}

ReportElement ReportElement::dinars(const QRectF &rect, const QString &column)
{
    ReportElement e = field(rect, column);
    e.format = Format::Dinars;
    return e;
}

ReportElement ReportElement::dirhams(const QRectF &rect, const QString &column)
{
    ReportElement e = field(rect, column);
    e.format = Format::Dirhams;
    return e;
}

// The caption goes in text and is written before the system value.
ReportElement ReportElement::systemData(const QRectF &rect, System what, const QString &caption)
{
    ReportElement e = make(Kind::SystemData, rect);
    e.system = what;
    e.text = caption;
    return e;
}

ReportElement ReportElement::sum(const QRectF &rect, const QString &column, const QString &pattern)
{
    ReportElement e = make(Kind::Sum, rect);
    e.column = column;
    // Without a pattern the sum keeps the Text format and only the column.
    if (!pattern.isEmpty()) {
        e.format = Format::Amount;
        e.pattern = pattern;
    }
    return e;
}

ReportElement ReportElement::picture(const QRectF &rect, const QString &path)
{
    ReportElement e = make(Kind::Picture, rect);
    // The image path is kept in text, the same member a label uses.
    e.text = path;
    return e;
}

ReportElement ReportElement::dottedLine(const QRectF &rect)
{
    return make(Kind::DottedLine, rect);
}
