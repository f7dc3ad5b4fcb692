/*
 * Reads a laid-out page back: its text items in placing order, from all bands or one, and the rows
 * behind its detail lines.
 */
#include "reports/core/reportpage.h"

QStringList ReportPage::texts() const
{
    QStringList out;
    for (const ReportItem &item : items) {
        if (item.kind == ReportItem::Kind::Text)
            out.append(item.text);
    }
    return out;
}

QStringList ReportPage::texts(ReportBand::Kind band) const
{
    QStringList out;
    for (const ReportItem &item : items) {
        if (item.kind == ReportItem::Kind::Text && item.band == band)
            out.append(item.text);
    }
    return out;
}

std::vector<int> ReportPage::detailRows() const
{
    std::vector<int> rows;
    for (const ReportItem &item : items) {
        // Neighbouring items of one row count once. The box, frame and texts of a detail line are
        // placed together, so each line adds one entry.
        if (item.band == ReportBand::Kind::Detail && item.row >= 0
            && (rows.empty() || rows.back() != item.row))
            rows.push_back(item.row);
    }
    return rows;
}
