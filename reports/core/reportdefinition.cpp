/*
 * Adds and finds a definition's bands, and turns its paper size and orientation into millimetre
 * sizes and a QPageLayout.
 */
#include "reports/core/reportdefinition.h"

ReportBand &ReportDefinition::addBand(ReportBand::Kind kind, qreal height)
{
    // Bands live in a deque, so the returned reference stays valid as later bands are added.
    ReportBand &band = bands.emplace_back();
    band.kind = kind;
    band.height = height;
    return band;
}

const ReportBand *ReportDefinition::band(ReportBand::Kind kind) const
{
    // Bands are searched in the order they were added; the first match wins.
    for (const ReportBand &b : bands) {
        if (b.kind == kind)
            return &b;
    }
    return nullptr;
}

QSizeF ReportDefinition::paperSize() const
{
    const QSizeF portrait = QPageSize(pageSize).size(QPageSize::Millimeter);
    // Landscape swaps the sides: A4 goes from 210 × 297 to 297 × 210.
    return orientation == QPageLayout::Landscape ? portrait.transposed() : portrait;
}

qreal ReportDefinition::bodyWidth() const
{
    // A4 portrait with the default 10 mm margins gives 210 − 10 − 10 = 190 mm.
    return paperSize().width() - margins.left() - margins.right();
}

QPageLayout ReportDefinition::pageLayout() const
{
    return QPageLayout(QPageSize(pageSize), orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}
