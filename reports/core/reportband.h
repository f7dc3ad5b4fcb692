#pragma once

#include "reports/core/reportelement.h"

#include <QColor>
#include <QString>

#include <vector>

// A horizontal strip of a report, printed whole: never split across two pages.
struct ReportBand
{
    enum class Kind {
        PageHeader,     // top of every page, or of the first page only
        ColumnHeader,   // under the page header on every page
        GroupHeader,    // before the first line of each group
        Detail,         // once per row
        GroupFooter,    // after the last line of each group
        Summary,        // after the last line of the report
        PageFooter,     // bottom of every page
    };

    Kind kind = Kind::Detail;
    qreal height = 0;            // millimetres; wrapped text may make it taller
    std::vector<ReportElement> elements;
    bool firstPageOnly = false;  // page header only
    QColor background;           // none when invalid
    bool frame = false;          // a box round the whole band
    QString groupColumn;         // group header and footer: a new group starts when it changes

    ReportBand &add(const ReportElement &element)
    {
        elements.push_back(element);
        return *this;
    }
};
