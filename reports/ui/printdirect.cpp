/*
 * Sends a report straight to the default printer. The definition-and-rows overload lays the
 * document out with ReportLayouter and passes it on. The document overload sets a high-resolution,
 * full-page printer to the document's own page layout, and ReportRenderer then paints every page.
 */
#include "reports/ui/printdirect.h"

#include "app/widgets/messages.h"
#include "reports/core/reportlayouter.h"
#include "reports/core/reportrenderer.h"

#include <QPrinter>
#include <QPrinterInfo>

bool Print_Direct(const ReportDocument &document, QWidget *parent)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        Messages::error(parent, QStringLiteral("لا توجد طابعة افتراضية على هذا الجهاز"));
        return false;
    }
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setPageLayout(document.pageLayout);
    printer.setDocName(document.title);
    return ReportRenderer(document).paintAll(printer);
}

bool Print_Direct(const ReportDefinition &definition, const ReportRows &rows, QWidget *parent)
{
    return Print_Direct(ReportLayouter(definition).layout(rows), parent);
}
