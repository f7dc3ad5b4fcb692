/*
 * Paints laid-out pages with QPainter. paintPage scales the painter so one unit is a tenth of a
 * point at the device's logical resolution. It then draws each item in order: boxes fill then
 * frame, lines run along the top of their rectangle, text stays within its insets, and pictures
 * scale to fit. paintPages drives a paged device and starts a new device page between report
 * pages. pageImage paints one page onto a white image sized from the paper.
 */
#include "reports/core/reportrenderer.h"

#include "reports/core/reportfonts.h"

#include <QImageReader>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>

namespace {

QRectF toUnits(const QRectF &mm)
{
    return QRectF(ReportFonts::toUnits(mm.x()), ReportFonts::toUnits(mm.y()),
                  ReportFonts::toUnits(mm.width()), ReportFonts::toUnits(mm.height()));
}

void paintText(QPainter &painter, const ReportItem &item)
{
    const qreal inset = ReportFonts::toUnits(ReportItem::kTextInset);
    // Only the sides lose the inset; the full height stays for the text.
    const QRectF area = toUnits(item.rect).adjusted(inset, 0, -inset, 0);
    painter.save();
    // Cut at the sides only: a tall script must not lose its marks above and below the line.
    painter.setClipRect(area.adjusted(0, -area.height(), 0, area.height()), Qt::IntersectClip);
    painter.setFont(ReportFonts::font(item.font));
    painter.setPen(Qt::black);
    // The paragraph direction shapes and orders Arabic; the absolute alignment keeps the sides.
    painter.setLayoutDirection(item.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    // QPainter's own clipping is turned off; the clip rect set above is what cuts the sides.
    int flags = int(item.alignment) | Qt::TextDontClip;
    if (item.wrap)
        flags |= Qt::TextWordWrap;
    painter.drawText(area, flags, item.text);
    painter.restore();
}

void paintPicture(QPainter &painter, const ReportItem &item)
{
    // The item's text is the image file; automatic transformation applies the orientation stored
    // in the file.
    QImageReader reader(item.text);
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull())
        return;   // a missing logo leaves its place empty, as on the old printouts
    const QRectF area = toUnits(item.rect);
    QSizeF size = image.size();
    // A 400×200 image in a 300×300 area becomes 300×150 and is centred vertically.
    size.scale(area.size(), Qt::KeepAspectRatio);
    QRectF target(QPointF(), size);
    // The alignment's left and right bits place the image at a side, and anything else centres it.
    if (item.alignment & Qt::AlignLeft)
        target.moveLeft(area.left());
    else if (item.alignment & Qt::AlignRight)
        target.moveRight(area.right());
    else
        target.moveLeft(area.center().x() - size.width() / 2);
    target.moveTop(area.center().y() - size.height() / 2);
    painter.drawImage(target, image);
}

} // namespace

void ReportRenderer::paintPage(QPainter &painter, int index) const
{
    // at() throws std::out_of_range for an index outside the pages.
    const ReportPage &page = m_document.pages.at(static_cast<size_t>(index));
    QPaintDevice *device = painter.device();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // At 300 dpi one unit is 300 / 720 ≈ 0.417 device pixels.
    painter.scale(device->logicalDpiX() / ReportFonts::kUnitsPerInch,
                  device->logicalDpiY() / ReportFonts::kUnitsPerInch);

    // The 0.2 mm pen is about 5.67 units wide.
    QPen pen(Qt::black, ReportFonts::toUnits(ReportItem::kPenWidth));
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    for (const ReportItem &item : page.items) {
        switch (item.kind) {
        case ReportItem::Kind::Box:
            // fillRect ignores the pen, so a fill with no frame has no outline.
            if (item.fill.isValid())
                painter.fillRect(toUnits(item.rect), item.fill);
            if (item.framed) {
                painter.setPen(pen);
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(toUnits(item.rect));
            }
            break;
        case ReportItem::Kind::Line: {
            QPen line = pen;
            if (item.dotted)
                line.setStyle(Qt::DotLine);
            painter.setPen(line);
            const QRectF r = toUnits(item.rect);
            // Only the rectangle's top edge is drawn; the layouter gives lines zero height.
            painter.drawLine(r.topLeft(), r.topRight());
            break;
        }
        case ReportItem::Kind::Text:
            paintText(painter, item);
            break;
        case ReportItem::Kind::Picture:
            paintPicture(painter, item);
            break;
        }
    }
    painter.restore();
}

bool ReportRenderer::paintAll(QPagedPaintDevice &device) const
{
    return paintPages(device, 1, m_document.pageCount());
}

bool ReportRenderer::paintPages(QPagedPaintDevice &device, int first, int last) const
{
    // The range is clamped to the document. First 3 and last 5 paint indices 2 to 4, with a new
    // device page before the second and third of them.
    first = qMax(1, first);
    last = qMin(last, m_document.pageCount());
    QPainter painter;
    // A device the painter cannot open paints nothing and reports false.
    if (!painter.begin(&device))
        return false;
    for (int i = first - 1; i < last; ++i) {
        if (i > first - 1)
            device.newPage();
        paintPage(painter, i);
    }
    return painter.end();
}

QImage ReportRenderer::pageImage(int index, int dotsPerInch) const
{
    // A 210 mm wide paper at 96 dpi is 210 / 25.4 × 96 ≈ 794 pixels wide.
    const QSizeF inches = m_document.paperSize / 25.4;
    QImage image(qRound(inches.width() * dotsPerInch), qRound(inches.height() * dotsPerInch),
                 QImage::Format_RGB32);
    // 96 dpi is about 3780 dots per metre. Setting this makes the image's logical resolution the
    // one asked for, so paintPage scales to it.
    const int dotsPerMetre = qRound(dotsPerInch / 0.0254);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintPage(painter, index);
    return image;
}
