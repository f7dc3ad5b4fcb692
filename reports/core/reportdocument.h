#pragma once

#include "reports/core/reportpage.h"

#include <QPageLayout>
#include <QSizeF>
#include <QString>

#include <vector>

// A report laid out into pages, ready for painting on paper, a PDF or a preview.
struct ReportDocument
{
    QString title;
    QPageLayout pageLayout;   // the paper, no printer margins
    QSizeF paperSize;         // millimetres
    std::vector<ReportPage> pages;

    int pageCount() const { return static_cast<int>(pages.size()); }
};
