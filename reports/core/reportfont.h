#pragma once

#include <QString>

#include <optional>

// A font as a report asks for it; what is left unset comes from the report's default.
struct ReportFont
{
    QString family;
    qreal pointSize = 0;
    std::optional<bool> bold;

    // This font with the gaps filled from the fallback.
    ReportFont over(const ReportFont &fallback) const
    {
        return {family.isEmpty() ? fallback.family : family,
                pointSize > 0 ? pointSize : fallback.pointSize,
                bold.has_value() ? bold : fallback.bold};
    }
    bool isBold() const { return bold.value_or(false); }
};
