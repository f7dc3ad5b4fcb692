// Laying a long listing out into pages: the cost paid before the preview shows its first page.
#include "reports/core/reportdefinition.h"
#include "reports/core/reportlayouter.h"
#include "reports/core/reportrows.h"
#include "reports/core/reporttable.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

namespace {

using E = ReportElement;

// Builds a landscape listing: a page header with two centred titles and the date and time, a table
// whose heading and detail bands come from the column list, a summary of two framed sums, and a
// footer with the page number.
ReportDefinition journalListing(bool wrapDescriptions)
{
    ReportDefinition d;
    d.title = QStringLiteral("دفتر اليومية");
    d.orientation = QPageLayout::Landscape;
    const qreal width = d.bodyWidth();
    ReportBand &header = d.addBand(ReportBand::Kind::PageHeader, 24);
    header.add(E::label(QRectF(0, 0, width, 9), QStringLiteral("شركة النور للتجارة العامة")).centred().sized(18));
    header.add(E::label(QRectF(0, 9, width, 8), QStringLiteral("دفتر اليومية عن شهر يناير")).centred().sized(14));
    header.add(E::systemData(QRectF(width - 60, 17, 60, 6), E::System::DateTime).leftAligned());
    ReportBand &headings = d.addBand(ReportBand::Kind::ColumnHeader, 8);
    ReportBand &line = d.addBand(ReportBand::Kind::Detail, 6);
    E description = E::field({}, QStringLiteral("Description"));
    description.wrap = wrapDescriptions;
    ReportTable table(headings, line);
    // The first seven columns take 14+16+24+32+32+24+55 = 197 units, so the last one fills
    // whatever is left of the body width.
    table.column(QStringLiteral("ر.م"), 14, E::systemData({}, E::System::LineNumber).centred())
        .column(QStringLiteral("ر.القيد"), 16, E::field({}, QStringLiteral("EntityNo")).centred())
        .column(QStringLiteral("التاريخ"), 24, E::field({}, QStringLiteral("XDate")).centred())
        .column(QStringLiteral("مدين"), 32, E::amount({}, QStringLiteral("Madeen"), QStringLiteral("###,###,###.000")).blankZero())
        .column(QStringLiteral("دائن"), 32, E::amount({}, QStringLiteral("Daeen"), QStringLiteral("###,###,###.000")).blankZero())
        .column(QStringLiteral("ر.الحساب"), 24, E::field({}, QStringLiteral("AccNo")).centred())
        .column(QStringLiteral("اسم الحساب"), 55, E::field({}, QStringLiteral("AName")))
        .column(QStringLiteral("شرح القيد"), width - 197, description);
    // The sums use indices 3 and 4, which are the positions of the Madeen and Daeen columns when
    // counted from zero.
    ReportBand &summary = d.addBand(ReportBand::Kind::Summary, 8);
    summary.add(E::sum(table.under(3, 0, 8), QStringLiteral("Madeen"), QStringLiteral("###,###,##0.000")).framed());
    summary.add(E::sum(table.under(4, 0, 8), QStringLiteral("Daeen"), QStringLiteral("###,###,##0.000")).framed());
    ReportBand &footer = d.addBand(ReportBand::Kind::PageFooter, 8);
    footer.add(E::label(QRectF(40, 1, width - 80, 6), QStringLiteral("طرابلس - شارع الجمهورية")).centred());
    footer.add(E::systemData(QRectF(0, 1, 40, 6), E::System::PageNumber));
    return d;
}

// Amounts as the core classes hand them over; with `amountsAsText`, as text the layouter reads back.
ReportRows journalRows(int count, bool wideAmounts, bool amountsAsText)
{
    ReportRows rows({QStringLiteral("EntityNo"), QStringLiteral("XDate"), QStringLiteral("Madeen"),
                     QStringLiteral("Daeen"), QStringLiteral("AccNo"), QStringLiteral("AName"),
                     QStringLiteral("Description")});
    rows.reserve(count);
    for (int i = 0; i < count; ++i) {
        // For i = 0, narrow: (1000)·1000 + 250 = 1 000 250 thousandths, which is 1000.250. Wide:
        // 99 999 000 000.250, eleven digits before the point. Each later row adds 37 units.
        const Amount amount = Amount::fromThousandths(((wideAmounts ? 99999000000LL : 1000LL) + i * 37) * 1000 + 250);
        const ReportCell cell = amountsAsText ? ReportCell(amount.toDecimalText()) : ReportCell(amount);
        const ReportCell zero = amountsAsText ? ReportCell(QStringLiteral("0.000")) : ReportCell(Amount());
        // Even rows put the amount in Madeen and odd rows in Daeen, so each pair balances. It also
        // shares one EntityNo: i = 0 and 1 both give 1. The account cycles through fifty numbers,
        // and every tenth row (i % 10 == 0) gets the long description.
        rows.append({QString::number(i / 2 + 1), QStringLiteral("15/01/2024"), i % 2 ? zero : cell, i % 2 ? cell : zero,
                     QStringLiteral("110%1").arg(i % 50), QStringLiteral("الصندوق الرئيسي"),
                     i % 10 ? QStringLiteral("قيد يومية")
                            : QStringLiteral("سداد قيمة الفاتورة رقم 1234 للمورد الرئيسي مع مصاريف النقل والتأمين والتخليص")});
    }
    return rows;
}

// The rows and the layouter are built before the timed loop, so each iteration measures only
// `layout`. The rows are reused unchanged on every iteration.
void layoutLines(benchmark::State &state, bool wrap, bool wideAmounts = false, bool amountsAsText = false)
{
    const ReportRows rows = journalRows(int(state.range(0)), wideAmounts, amountsAsText);
    const ReportLayouter layouter(journalListing(wrap));
    int pages = 0;
    for (auto _ : state) {
        const ReportDocument document = layouter.layout(rows);
        pages = document.pageCount();
        // Keeps the compiler from dropping the layout, since nothing else reads its result.
        benchmark::DoNotOptimize(pages);
    }
    // Reports the page count from the last iteration. Every iteration lays out the same rows.
    state.counters["pages"] = pages;
    // Counts rows, so the rate is detail lines laid out per second.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_LayoutLines(benchmark::State &state)
{
    layoutLines(state, false);
}
// The argument is the number of rows, read back through `state.range(0)`.
BENCHMARK(BM_LayoutLines)->Arg(10000)->Unit(benchmark::kMillisecond);

// The baseline of BM_LayoutLines: the same listing with its amounts handed over as text.
void BM_LayoutLinesAmountsAsText(benchmark::State &state)
{
    layoutLines(state, false, false, true);
}
BENCHMARK(BM_LayoutLinesAmountsAsText)->Arg(10000)->Unit(benchmark::kMillisecond);

// Every tenth description is long enough to wrap, so each line's text is measured.
void BM_LayoutWrappedLines(benchmark::State &state)
{
    layoutLines(state, true);
}
BENCHMARK(BM_LayoutWrappedLines)->Arg(10000)->Unit(benchmark::kMillisecond);

// Every amount too wide for its column (eleven digits before the point), so each is set in a smaller size that
// fits; BM_LayoutLines is the same listing with amounts that fit.
void BM_LayoutAmountsTooWide(benchmark::State &state)
{
    layoutLines(state, false, true);
}
BENCHMARK(BM_LayoutAmountsTooWide)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Fonts need a GUI application; no window is ever shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Built before `benchmark::Initialize` so that Qt takes the arguments it recognises out of
    // argc and argv first. The benchmark library then sees only the rest.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Any argument neither Qt nor the library accepted ends the run with status 1 before any
    // benchmark starts.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
