#include "reports/core/renderpdf.h"

#include "app/core/appversion.h"
#include "reports/core/reportlayouter.h"
#include "reports/core/reportrenderer.h"

#include <QPdfWriter>

bool Render_Pdf(const ReportDocument &document, const QString &path)
{
    QPdfWriter writer(path);
    writer.setCreator(QStringLiteral("Sijallan ") + GetAppVersion());
    writer.setTitle(document.title);
    writer.setPageLayout(document.pageLayout);
    writer.setResolution(1200);
    return ReportRenderer(document).paintAll(writer);
}

bool Render_Pdf(const ReportDefinition &definition, const ReportRows &rows, const QString &path)
{
    return Render_Pdf(ReportLayouter(definition).layout(rows), path);
}
