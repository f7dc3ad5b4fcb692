#pragma once

#include <QString>

struct ReportDefinition;

// A sentence the report must carry about what it shows (lines it left out, say): printed
// under the summary, after the last row. Nothing for empty text.
void Report_Notice(ReportDefinition &definition, const QString &text);
