#pragma once

#include <QString>

struct ReportDefinition;
struct ReportDocument;
class ReportRows;

// Writes the report as a PDF file, without any window: from screens, the command line and tests.
// The text stays text, so the file can be searched. False when the file cannot be written.
bool Render_Pdf(const ReportDocument &document, const QString &path);
bool Render_Pdf(const ReportDefinition &definition, const ReportRows &rows, const QString &path);
