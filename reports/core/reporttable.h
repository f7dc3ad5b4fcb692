#pragma once

#include "reports/core/reportband.h"

#include <QRectF>
#include <QString>

#include <vector>

// The usual listing: light grey boxed bold headings over lines of cells, columns laid from the
// right edge towards the left. Only the table's own width is shaded, however wide the band.
class ReportTable
{
public:
    static inline const QColor kHeadingGrey{225, 225, 225};

    // The bands must outlive the table; boxed puts a frame round every cell of the lines.
    ReportTable(ReportBand &header, ReportBand &detail, bool boxed = true);

    // The next column to the left. The cell's rectangle is replaced by the column's place in
    // the line; its kind, format, alignment and font are kept.
    ReportTable &column(const QString &caption, qreal width, ReportElement cell);
    // A caption over several neighbouring columns (first and last as numbered from the right,
    // from 0); their own captions move to the lower half of the heading strip.
    ReportTable &span(const QString &caption, int first, int last);

    int columnCount() const { return int(m_columns.size()); }
    // Where a column lies, measured like any element: x from the right edge.
    qreal x(int column) const { return m_columns.at(size_t(column)).x; }
    qreal width(int column) const { return m_columns.at(size_t(column)).width; }
    qreal totalWidth() const { return m_next; }
    // A rectangle under a column for a summary or group band: same x and width.
    QRectF under(int column, qreal y, qreal height) const { return {x(column), y, width(column), height}; }
    QRectF under(int first, int last, qreal y, qreal height) const;

private:
    struct Column
    {
        qreal x = 0;
        qreal width = 0;
        size_t caption = 0;   // index of the heading label in the header band
    };
    ReportBand &m_header;
    ReportBand &m_detail;
    bool m_boxed = true;
    qreal m_next = 0;
    std::vector<Column> m_columns;
};
