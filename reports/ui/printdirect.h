#pragma once

struct ReportDefinition;
struct ReportDocument;
class ReportRows;
class QWidget;

// Prints on the workstation's default printer without a preview. Without a default printer the
// operator is told so and nothing prints; false then, or when the printer refuses the job.
bool Print_Direct(const ReportDocument &document, QWidget *parent);
bool Print_Direct(const ReportDefinition &definition, const ReportRows &rows, QWidget *parent);
