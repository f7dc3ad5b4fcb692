/*
 * Turns a report's font request into a Qt font that measures and prints alike. The family is
 * narrowed to a few installed faces or the report default, and the size is set in pixels of the
 * tenth-of-a-point unit.
 */
#include "reports/core/reportfonts.h"

#include "reports/core/reportdefinition.h"

#include <QFontDatabase>

#include <algorithm>
#include <cmath>

QString ReportFonts::printableFamily(const QString &requested)
{
    static constexpr const char *kKeepText[] = {"Noto Naskh Arabic", "DejaVu Sans", "DejaVu Sans Condensed"};
    for (const char *family : kKeepText) {
        // Matching ignores case but returns the list's own spelling, and only when that family is
        // installed.
        if (requested.compare(QLatin1String(family), Qt::CaseInsensitive) == 0 && QFontDatabase::hasFamily(requested))
            return QLatin1String(family);
    }
    return QString::fromLatin1(ReportDefinition::kDefaultFamily);
}

QFont ReportFonts::font(const ReportFont &font)
{
    QFont f(printableFamily(font.family));
    // 11 pt becomes 110 pixels; a size under 0.05 pt rounds to 0 and is raised to 1.
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pointSize * 10))));
    f.setBold(font.isBold());
    // Unhinted outlines scale exactly, so a layout measured once fits any resolution.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(true);
    return f;
}
