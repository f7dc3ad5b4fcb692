#pragma once

#include "reports/core/reportdefinition.h"
#include "reports/core/reportdocument.h"

#include <QDateTime>

class ReportRows;

// Lays a definition and its rows out into pages: page header and column header on each page,
// a new page when the next band would run into the page footer, group bands where the group
// column changes, the summary after the last line (on a page of its own when it does not fit),
// sums per page, group and report, and the running line number.
class ReportLayouter
{
public:
    explicit ReportLayouter(ReportDefinition definition);

    // The date and time that system data prints; the moment of laying out unless set.
    void setPrintedAt(const QDateTime &when) { m_printedAt = when; }

    // Throws std::invalid_argument for a field or sum naming a column the rows lack, and for an
    // amount pattern that cannot be read: both are faults of the layout, not of the data.
    ReportDocument layout(const ReportRows &rows) const;

private:
    ReportDefinition m_definition;
    QDateTime m_printedAt;
};
