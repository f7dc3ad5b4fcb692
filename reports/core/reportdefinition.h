#pragma once

#include "reports/core/reportband.h"
#include "reports/core/reportfont.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QSizeF>
#include <QString>

#include <deque>

// A report as data: paper, margins, default font and bands. The same definition prints from
// any rows that carry the columns its fields name.
struct ReportDefinition
{
    static constexpr const char *kDefaultFamily = "Noto Sans Arabic";

    QString title;   // the window caption of the preview and the title of a saved PDF
    QPageSize::PageSizeId pageSize = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{10, 10, 10, 10};
    ReportFont font{QString::fromLatin1(kDefaultFamily), 10, false};
    // A deque so that a band reference stays valid while further bands are added.
    std::deque<ReportBand> bands;

    ReportBand &addBand(ReportBand::Kind kind, qreal height);
    // The first band of that kind, or null.
    const ReportBand *band(ReportBand::Kind kind) const;

    QSizeF paperSize() const;   // millimetres, turned for landscape
    qreal bodyWidth() const;    // between the side margins
    QPageLayout pageLayout() const;   // the paper with no printer margins: the report draws its own
};
