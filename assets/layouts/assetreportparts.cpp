/*
 * Holds the pieces that the fixed-asset layouts share: a page header whose height follows its
 * input lines, a page footer with the page number, and the text forms of date ranges, dates and
 * amounts. The layouts call these while building their definitions and row lists.
 */
#include "assets/layouts/assetreportparts.h"

#include "store/amount.h"
#include "store/amountformat.h"

void AssetReportParts::addHeader(ReportDefinition &d, const QString &companyName, const QStringList &inputs)
{
    using E = ReportElement;
    const qreal width = d.bodyWidth();
    // The two title lines take 17 units and 2 are spare; each input adds 6, so two inputs give a
    // band 19 + 12 = 31 high.
    ReportBand &header = d.addBand(ReportBand::Kind::PageHeader, 19 + 6 * inputs.size());
    header.add(E::label(QRectF(0, 0, width, 9), companyName).centred().sized(14).bold());
    header.add(E::label(QRectF(0, 9, width, 8), d.title).centred().sized(12).bold());
    qreal y = 17;
    for (const QString &line : inputs) {
        // Each input line is centred between insets of 60 on either side and sits 6 below the one
        // before.
        header.add(E::label(QRectF(60, y, width - 120, 6), line).centred().sized(10));
        y += 6;
    }
    // The printing date and time share the title's row and take the last 60 units of the width.
    header.add(E::systemData(QRectF(width - 60, 9, 60, 6), E::System::DateTime).leftAligned().sized(9));
}

void AssetReportParts::addFooter(ReportDefinition &d, const QString &footer)
{
    using E = ReportElement;
    const qreal width = d.bodyWidth();
    ReportBand &pageFooter = d.addBand(ReportBand::Kind::PageFooter, 9);
    pageFooter.add(E::label(QRectF(30, 2, width - 60, 7), footer).centred().sized(9));
    pageFooter.add(E::systemData(QRectF(width - 30, 2, 30, 7), E::System::PageNumber).leftAligned().sized(9));
}

QString AssetReportParts::range(const QDate &from, const QDate &to)
{
    return QStringLiteral("من") + QLatin1Char(' ') + date(from) + QLatin1Char(' ') + QStringLiteral("الى") + QLatin1Char(' ') + date(to);
}

QString AssetReportParts::date(const QDate &value)
{
    // A null or invalid date gives an empty string, so a missing date leaves its cell blank.
    return value.isValid() ? value.toString(QStringLiteral("yyyy/MM/dd")) : QString();
}

QString AssetReportParts::amount(const Amount &value)
{
    // Whitespace around the text that Amount_To_Text returns is removed before printing.
    return Amount_To_Text(value).trimmed();
}
