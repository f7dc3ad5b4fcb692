/*
 * Builds the report that sets a year's figures beside the previous year's, in one of two shapes. A
 * Statement prints portrait, with a side column, the current and previous amount, and their
 * difference. The two trial-balance kinds print landscape, with the current and previous debit and
 * credit balances and the difference. `title` and `periodsLine` supply the header text, and
 * `definition` chooses columns and summary by `r.report`. `rows` must emit its cells in exactly
 * the column order `definition` lays out for that kind.
 */
#include "statements/layouts/yearcomparisonreport.h"

#include "reports/core/reporttable.h"
#include "statements/core/statementcolumns.h"
#include "statements/layouts/periodtrialbalancereport.h"
#include "statements/layouts/trialbalancereport.h"
#include "store/amountformat.h"

namespace {

const QString kPattern = QStringLiteral("###,###,##0.000");

} // namespace

QString YearComparisonReport::title(const YearComparison::Result &r)
{
    // `r.title` is kept unless the result is one of the two trial-balance kinds; those reuse their
    // own layouts' titles. The comparison suffix is then appended in every case.
    QString report = r.title;
    if (r.report == YearComparison::Report::TrialBalance)
        report = TrialBalanceReport::title();
    else if (r.report == YearComparison::Report::PeriodTrialBalance)
        report = PeriodTrialBalanceReport::title();
    return report + QStringLiteral(" - مقارنة بالسنة السابقة");
}

QString YearComparisonReport::periodsLine(const YearComparison::Result &r)
{
    // The three-string `arg` fills %1, %2 and %3 in one pass, so a period text containing "%" is
    // not substituted again.
    return QStringLiteral("السنة الحالية: %1      السنة السابقة: %2 (%3)").arg(r.currentPeriod, r.previousPeriod, r.previousCompany);
}

QString YearComparisonReport::sideText(const QString &side)
{
    // Only exactly "M" gives the debit caption; any other value, empty included, gives the credit
    // caption.
    return side == QLatin1String("M") ? QStringLiteral("مدين") : QStringLiteral("دائن");
}

ReportDefinition YearComparisonReport::definition(const QString &companyName, const YearComparison::Result &r)
{
    using E = ReportElement;
    using namespace StatementColumns;
    const bool statement = r.report == YearComparison::Report::Statement;
    ReportDefinition d;
    d.title = title(r);
    d.orientation = statement ? QPageLayout::Portrait : QPageLayout::Landscape;
    const qreal width = d.bodyWidth();

    ReportBand &header = d.addBand(ReportBand::Kind::PageHeader, 30);
    header.add(E::label(QRectF(0, 0, width, 9), companyName).centred().sized(16).bold());
    header.add(E::label(QRectF(0, 10, width, 8), d.title).centred().sized(13).bold());
    // The periods line stops 62 units short of the right edge, leaving the 60-unit date box and a
    // 2-unit gap.
    header.add(E::label(QRectF(0, 19, width - 62, 8), periodsLine(r)).rightAligned().sized(10));
    header.add(E::systemData(QRectF(width - 60, 19, 60, 8), E::System::DateTime).leftAligned().sized(9));

    ReportBand &headings = d.addBand(ReportBand::Kind::ColumnHeader, 10);
    ReportBand &line = d.addBand(ReportBand::Kind::Detail, 6.5);
    const qreal amountWidth = statement ? 32 : 34;
    const qreal accWidth = 28;
    auto amount = [](const QString &column) { return E::amount({}, column, kPattern).sized(10); };
    ReportTable table(headings, line);
    // Index of the first amount column: 2 after number and name, or 3 when the side column comes
    // first.
    int firstAmount = 2;
    if (statement) {
        table.column(QStringLiteral("الجانب"), 14, E::field({}, kSide).centred().sized(10));
        firstAmount = 3;
    }
    // Amount-column count for the name width: current, previous and difference for a statement;
    // four balances plus the difference otherwise.
    const int amounts = statement ? 3 : 5;
    // With a statement the name width is width - 28 - 96 - 14. With a trial balance it is width -
    // 28 - 170.
    table.column(QStringLiteral("رقم الحساب"), accWidth, E::field({}, kAccNo).centred().sized(10))
        .column(QStringLiteral("اسم الحساب"), width - accWidth - amounts * amountWidth - (statement ? 14 : 0),
                E::field({}, kAccName).leftAligned().wrapped().sized(10));
    if (statement) {
        table.column(QStringLiteral("السنة الحالية"), amountWidth, amount(kAmount))
            .column(QStringLiteral("السنة السابقة"), amountWidth, amount(kLastAmount));
    } else {
        table.column(QStringLiteral("رصيد مدين"), amountWidth, amount(kBalMa))
            .column(QStringLiteral("رصيد دائن"), amountWidth, amount(kBalDa))
            .column(QStringLiteral("رصيد مدين"), amountWidth, amount(kLastBalMa))
            .column(QStringLiteral("رصيد دائن"), amountWidth, amount(kLastBalDa))
            .span(QStringLiteral("السنة الحالية"), firstAmount, firstAmount + 1)
            .span(QStringLiteral("السنة السابقة"), firstAmount + 2, firstAmount + 3);
    }
    // The difference column always comes last: index 5 for a statement, 6 for a trial balance. The
    // summaries rely on these indices.
    table.column(QStringLiteral("الفرق"), amountWidth, amount(kDifference));

    const auto total = [](const Amount &a) { return Format_Amount(a, kPattern); };
    if (statement) {
        // Each year's two totals and result, and how much they moved.
        struct Line
        {
            QString caption;
            Amount now, before;
        };
        // `at` throws std::out_of_range if either year has fewer than two totals.
        std::vector<Line> lines{{QStringLiteral("مجموع المدين"), r.currentTotals.at(0), r.previousTotals.at(0)},
                                {QStringLiteral("مجموع الدائن"), r.currentTotals.at(1), r.previousTotals.at(1)}};
        // Only a statement with a result gets a third line; its caption names both years' result
        // labels.
        if (r.hasResult)
            lines.push_back({QStringLiteral("النتيجة (%1 / %2)").arg(r.resultLabel, r.previousResultLabel), r.currentResult,
                             r.previousResult});
        // The band grows 8 units per line: 20 units for two lines, 28 for three.
        ReportBand &summary = d.addBand(ReportBand::Kind::Summary, 4 + 8 * qreal(lines.size()));
        for (size_t i = 0; i < lines.size(); ++i) {
            // Lines start at y = 2, 10 and 18, each 7 high.
            const qreal y = 2 + 8 * qreal(i);
            // The caption spans columns 0 to 2: side, number and name.
            summary.add(E::label(table.under(0, 2, y, 7), lines[i].caption).bold().sized(10));
            summary.add(E::label(table.under(firstAmount, y, 7), total(lines[i].now)).framed().centred().bold().sized(10));
            summary.add(E::label(table.under(firstAmount + 1, y, 7), total(lines[i].before)).framed().centred().bold().sized(10));
            // The difference is computed here with Amount subtraction, current minus previous.
            summary.add(E::label(table.under(firstAmount + 2, y, 7), total(lines[i].now - lines[i].before))
                            .framed()
                            .centred()
                            .bold()
                            .sized(10));
        }
    } else {
        // One row of totals: the caption under number and name, then each balance under its own
        // column.
        ReportBand &summary = d.addBand(ReportBand::Kind::Summary, 12);
        summary.add(E::label(table.under(0, 1, 2, 7), QStringLiteral("المجموع")).bold().sized(10));
        // Total i goes under column 2 + i for the current year and 4 + i for the previous year.
        // previousTotals must be at least as long as currentTotals.
        for (size_t i = 0; i < r.currentTotals.size(); ++i) {
            summary.add(E::label(table.under(firstAmount + int(i), 2, 7), total(r.currentTotals[i])).framed().centred().bold().sized(10));
            summary.add(E::label(table.under(firstAmount + 2 + int(i), 2, 7), total(r.previousTotals[i])).framed().centred().bold().sized(10));
        }
        // The total difference comes from the result itself and goes under the last column, index
        // 6.
        summary.add(E::label(table.under(firstAmount + 4, 2, 7), total(r.differenceTotal)).framed().centred().bold().sized(10));
    }
    d.addBand(ReportBand::Kind::PageFooter, 5);
    return d;
}

ReportRows YearComparisonReport::rows(const YearComparison::Result &r)
{
    // The column names come from the result, so the field names bound in `definition` must appear
    // among them.
    ReportRows rows(r.shownColumns());
    rows.reserve(int(r.rows.size()));
    for (const YearComparison::Row &row : r.rows) {
        std::vector<ReportCell> cells;
        // Only a statement row starts with the side cell; this is what makes a statement's indices
        // one higher.
        if (r.report == YearComparison::Report::Statement)
            cells.emplace_back(sideText(row.side));
        cells.emplace_back(row.accNo);
        cells.emplace_back(row.accName);
        for (const Amount &a : row.shownCurrent)
            cells.emplace_back(a);
        for (const Amount &a : row.shownPrevious)
            cells.emplace_back(a);
        // The difference cell goes last, matching the final column of the table.
        cells.emplace_back(row.difference);
        rows.append(std::move(cells));
    }
    return rows;
}
