/*
 * Builds the two-sided final statement report and turns a statement result into its printed rows.
 * `definition` stacks the bands: page header, column headings, one detail line per row, a summary
 * with the totals and the result, and a footer. The detail fields read the cells by the names
 * kMadeen, kMadName, kDaeen and kDaeName. `rows` must therefore fill its four cells under those
 * same columns.
 */
#include "statements/layouts/sidebysidestatementreport.h"

#include "reports/core/reporttable.h"
#include "statements/core/statementcolumns.h"
#include "store/amountformat.h"

ReportDefinition SideBySideStatementReport::definition(const Header &h, const FinalStatement::Result &result)
{
    using E = ReportElement;
    ReportDefinition d;
    d.title = result.traits().title;
    // Every band below is positioned inside this body width, measured from its left edge.
    const qreal width = d.bodyWidth();

    ReportBand &header = d.addBand(ReportBand::Kind::PageHeader, 22);
    header.add(E::label(QRectF(0, 0, width, 7), h.companyName).centred().sized(10).bold());
    header.add(E::label(QRectF(0, 7, width, 7), h.operatorLevel).centred().sized(10));
    header.add(E::label(QRectF(0, 14, width, 7), d.title).centred().sized(10).bold());
    // The year its figures are of, so a printed page never stands without it.
    header.add(E::label(QRectF(width - 40, 14, 40, 7), QStringLiteral("سنة %1").arg(result.inputs.period.year))
                   .leftAligned()
                   .sized(9));

    ReportBand &headings = d.addBand(ReportBand::Kind::ColumnHeader, 12);
    ReportBand &line = d.addBand(ReportBand::Kind::Detail, 6);
    const qreal dirhamWidth = 16;
    const qreal dinarWidth = 27;
    // Each side takes half the body, holding its dirham, dinar and name columns. For example, a
    // width of 190 gives each name 95 - 16 - 27 = 52.
    const qreal nameWidth = width / 2 - dirhamWidth - dinarWidth;
    using namespace StatementColumns;
    ReportTable table(headings, line);
    // Each side's amount is bound twice, once through dirhams and once through dinars on the same
    // field, so one Amount prints as two parts.
    table.column(QStringLiteral("درهم"), dirhamWidth, E::dirhams({}, kMadeen).centred().sized(8))
        .column(QStringLiteral("دينار"), dinarWidth, E::dinars({}, kMadeen).centred().sized(8))
        .column(QStringLiteral("البيــــان"), nameWidth, E::field({}, kMadName).leftAligned().wrapped().sized(8))
        .column(QStringLiteral("درهم"), dirhamWidth, E::dirhams({}, kDaeen).centred().sized(8))
        .column(QStringLiteral("دينار"), dinarWidth, E::dinars({}, kDaeen).centred().sized(8))
        .column(QStringLiteral("البيــــان"), nameWidth, E::field({}, kDaeName).leftAligned().wrapped().sized(8));
    // Column indices 0 to 1 and 3 to 4 put one heading over each side's dinar and dirham pair. The
    // name columns 2 and 5 stay outside the spans.
    table.span(QStringLiteral("مدين"), 0, 1).span(QStringLiteral("دائن"), 3, 4);

    ReportBand &summary = d.addBand(ReportBand::Kind::Summary, 18);
    // Each total sits under the same two columns as its side's span, so it lines up with the
    // amounts above it.
    summary.add(E::label(table.under(0, 1, 1, 7), result.totalText(result.totalDebit)).framed().bold().sized(9));
    summary.add(E::label(table.under(3, 4, 1, 7), result.totalText(result.totalCredit)).framed().bold().sized(9));
    // The result caption and value sit at fixed offsets from the right edge: the caption takes 90
    // to 40 units from it, the framed value the last 40.
    summary.add(E::label(QRectF(width - 90, 10, 50, 7), result.resultLabel()).bold().sized(10));
    summary.add(E::label(QRectF(width - 40, 10, 40, 7), result.resultText()).framed().leftAligned().bold().sized(10));

    ReportBand &footer = d.addBand(ReportBand::Kind::PageFooter, 7);
    footer.add(E::label(QRectF(0, 1, width, 6), h.footer).centred().sized(8));
    return d;
}

ReportRows SideBySideStatementReport::rows(const FinalStatement::Result &result)
{
    ReportRows rows(StatementColumns::sideBySide());
    // When one side has fewer lines, `paired` leaves that side's pointer empty for the extra rows.
    for (const FinalStatement::PairedRow &p : FinalStatement::paired(result)) {
        // The cells start default-constructed, so a side that has run out stays empty instead of
        // printing 0.
        std::vector<ReportCell> cells(4);
        if (p.debit) {
            cells[0] = p.debit->amount;
            cells[1] = p.debit->accName;
        }
        if (p.credit) {
            cells[2] = p.credit->amount;
            cells[3] = p.credit->accName;
        }
        rows.append(std::move(cells));
    }
    return rows;
}
