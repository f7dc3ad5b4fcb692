/*
 * Lays out the depreciation schedule of one account on A4 landscape. The header shows the account
 * name, number and calculation date; below it come a ten-column table, a summary row and the
 * footer. The five sums are taken ready-made from the Schedule and printed as labels; the rows are
 * not added up while printing. rows turns each schedule row into nine data values, and the
 * line-number element adds the running number.
 */
#include "assets/layouts/depreciationschedulereport.h"

#include "assets/core/assetcolumns.h"
#include "assets/core/depreciationschedule.h"
#include "assets/layouts/assetreportparts.h"
#include "reports/core/reporttable.h"

QString DepreciationScheduleReport::title()
{
    return QStringLiteral("كشف استهلاك الاصول");
}

ReportDefinition DepreciationScheduleReport::definition(const QString &companyName, const QString &footer,
                                                        const Schedule &schedule)
{
    using E = ReportElement;
    using P = AssetReportParts;
    ReportDefinition d;
    d.title = title();
    d.pageSize = QPageSize::A4;
    d.orientation = QPageLayout::Landscape;
    const qreal width = d.bodyWidth();
    P::addHeader(d, companyName,
                 {schedule.accName, QStringLiteral("رقم الحساب") + QLatin1Char(' ') + schedule.accNo,
                  QStringLiteral("تاريخ الاحتساب") + QLatin1Char(' ') + P::date(schedule.calcDate)});

    ReportBand &headings = d.addBand(ReportBand::Kind::ColumnHeader, 9);
    ReportBand &line = d.addBand(ReportBand::Kind::Detail, 7);
    const qreal amountWidth = 27;
    // The description column takes what is left: 12 + 24 + 20 + 6 × 27 = 218 units are already
    // used, so a body 277 wide leaves it 59.
    const qreal nameWidth = width - 12 - 24 - 20 - 6 * amountWidth;
    // Every column after the description uses this element, centred at 12 pt, so the eight columns
    // match.
    auto figure = [](const QString &column) { return E::field({}, column).centred().sized(12); };
    ReportTable table(headings, line);
    table.column(QStringLiteral("ر.م"), 12, E::systemData({}, E::System::LineNumber).centred().sized(12))
        // The grid's caption: the printed one is stretched far beyond what the column can show.
        .column(QStringLiteral("البيـــــــــــــان"), nameWidth,
                E::field({}, AssetColumns::kName).leftAligned().sized(12))
        .column(QStringLiteral("تاريخ الشراء"), 24, figure(AssetColumns::kXdate))
        .column(QStringLiteral("الكمية"), 20, figure(AssetColumns::kQty))
        .column(QStringLiteral("السعر"), amountWidth, figure(AssetColumns::kUPrice))
        .column(QStringLiteral("الاجمالي"), amountWidth, figure(AssetColumns::kTotal))
        .column(QStringLiteral("قسط استهلاك"), amountWidth, figure(AssetColumns::kInterset))
        .column(QStringLiteral("م. الاستهلاك سابق"), amountWidth, figure(AssetColumns::kPrevinterset))
        .column(QStringLiteral("مجمع الاستهلاك"), amountWidth, figure(AssetColumns::kTotinterset))
        .column(QStringLiteral("الرصيد الدفتري"), amountWidth, figure(AssetColumns::kBalance));

    // Ten headings across the page: a point smaller, so "م. الاستهلاك سابق" fits its column.
    for (ReportElement &caption : headings.elements)
        caption.font.pointSize = 9;

    ReportBand &summary = d.addBand(ReportBand::Kind::Summary, 10);
    // The array's order is the order of columns 5 to 9: total, interset, previnterset,
    // totinterset, balance. The loop below puts element i under column 5 + i, so reordering the
    // array moves a sum under the wrong heading.
    const QString sums[] = {P::amount(schedule.total), P::amount(schedule.interset), P::amount(schedule.previnterset),
                            P::amount(schedule.totinterset), P::amount(schedule.balance)};
    for (int i = 0; i < 5; ++i)
        summary.add(E::label(table.under(5 + i, 1, 7), sums[i]).centred().bold().framed());
    // The caption sits in the price column, index 4, at the same offset and height as the sums
    // beside it.
    summary.add(E::label(QRectF(table.x(4), 1, table.width(4), 7), QStringLiteral("الاجمالي")).centred().bold());
    P::addFooter(d, footer);
    return d;
}

ReportRows DepreciationScheduleReport::rows(const Schedule &schedule)
{
    using P = AssetReportParts;
    // Only the purchase date is turned into text here; the amounts pass as they are and are
    // printed by the fields named after their columns.
    ReportRows rows(AssetColumns::schedule());
    rows.reserve(int(schedule.rows.size()));
    for (const ScheduleRow &r : schedule.rows)
        rows.append({r.name, P::date(r.xdate), r.qty, r.uprice, r.total, r.interset, r.previnterset, r.totinterset,
                     r.balance});
    return rows;
}
