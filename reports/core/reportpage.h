#pragma once

#include "reports/core/reportitem.h"

#include <QStringList>

#include <vector>

struct ReportPage
{
    int number = 0;   // from 1
    std::vector<ReportItem> items;

    // The printed texts in placing order, all bands or one.
    QStringList texts() const;
    QStringList texts(ReportBand::Kind band) const;
    // The data rows with a detail line on this page, in order.
    std::vector<int> detailRows() const;
};
