#include "reports/core/renderpdf.h"

#include "app/core/appversion.h"
#include "reports/core/reportlayouter.h"
#include "reports/core/reportrenderer.h"

#include "store/replacingfile.h"

#include <QPdfWriter>

bool Render_Pdf(const ReportDocument &document, const QString &path)
{
    // The writer says nothing of a failed write: the file tells, and a cut one never takes
    // the place of a report written before.
    ReplacingFile file(path);
    if (!file.open())
        return false;
    bool painted = false;
    {
        QPdfWriter writer(&file.file());
        writer.setCreator(QStringLiteral("Sijallan ") + GetAppVersion());
        writer.setTitle(document.title);
        writer.setPageLayout(document.pageLayout);
        writer.setResolution(1200);
        painted = ReportRenderer(document).paintAll(writer);
    }
    return painted && file.commit();
}

bool Render_Pdf(const ReportDefinition &definition, const ReportRows &rows, const QString &path)
{
    return Render_Pdf(ReportLayouter(definition).layout(rows), path);
}
