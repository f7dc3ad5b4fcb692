/*
 * Builds a table across two bands at once. Each column adds a framed grey caption to the header
 * band and a cell to the detail band at the same x, and m_next adds up the widths so the next
 * column starts where the previous one ended. span later reshapes captions already placed, and
 * under gives rectangles lined up with the columns.
 */
#include "reports/core/reporttable.h"

#include <stdexcept>

ReportTable::ReportTable(ReportBand &header, ReportBand &detail, bool boxed)
    : m_header(header), m_detail(detail), m_boxed(boxed)
{
}

ReportTable &ReportTable::column(const QString &caption, qreal width, ReportElement cell)
{
    Column c;
    c.x = m_next;
    c.width = width;
    // This is the header band's element count before the caption is added, kept so that span can
    // find this caption again.
    c.caption = m_header.elements.size();
    m_header.add(ReportElement::label(QRectF(c.x, 0, width, m_header.height), caption).centred().bold().shaded(kHeadingGrey).framed());
    cell.rect = QRectF(c.x, 0, width, m_detail.height);
    if (m_boxed)
        cell.frame = true;
    m_detail.add(cell);
    m_columns.push_back(c);
    m_next += width;
    return *this;
}

ReportTable &ReportTable::span(const QString &caption, int first, int last)
{
    // Throws on reversed or out-of-range indices, for example first 2 with last 1, or last equal
    // to columnCount.
    if (first < 0 || last < first || last >= columnCount())
        throw std::out_of_range("report table span outside its columns");
    // With a header height of 8, the spanned captions move to y 4..8 and the new spanning caption
    // fills y 0..4.
    const qreal half = m_header.height / 2;
    for (int i = first; i <= last; ++i) {
        QRectF &rect = m_header.elements[m_columns[size_t(i)].caption].rect;
        rect.setTop(half);
        rect.setHeight(half);
    }
    m_header.add(ReportElement::label(under(first, last, 0, half), caption).centred().bold().shaded(kHeadingGrey).framed());
    return *this;
}

QRectF ReportTable::under(int first, int last, qreal y, qreal height) const
{
    // Columns 0 and 1, each 27 wide, give x 0 and width 27 + 27 − 0 = 54.
    return QRectF(x(first), y, x(last) + width(last) - x(first), height);
}
