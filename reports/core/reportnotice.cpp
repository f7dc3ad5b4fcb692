/*
 * Adds a bold 11-point label with the text below whatever the first summary band holds, making a
 * summary band when there is none. With a summary 20 mm tall, the label sits at 22 and the band
 * grows to 30.
 */
#include "reports/core/reportnotice.h"

#include "reports/core/reportdefinition.h"

void Report_Notice(ReportDefinition &definition, const QString &text)
{
    if (text.isEmpty())
        return;
    ReportBand *summary = nullptr;
    for (ReportBand &band : definition.bands) {
        if (band.kind == ReportBand::Kind::Summary) {
            summary = &band;
            break;
        }
    }
    if (!summary)
        summary = &definition.addBand(ReportBand::Kind::Summary, 0);
    const qreal top = summary->height + 2;
    summary->add(ReportElement::label(QRectF(0, top, definition.bodyWidth(), 7), text).sized(11).bold());
    summary->height = top + 8;
}
