/*
 * Lays out the single-list final statement and fills its rows. `definition` builds a header with
 * the company, the title, the month line and the print date. It then adds a four-column table, a
 * summary with both totals and the net result, and an empty footer. `rows` supplies AccNo,
 * AccName, Madeen and Daeen, the names the detail fields read.
 */
#include "statements/layouts/statementlistreport.h"

#include "reports/core/reporttable.h"
#include "statements/core/statementcolumns.h"
#include "statements/core/statementperiod.h"
#include "store/amountformat.h"
#include "store/bookcalendar.h"

namespace {

// Grouped thousands with exactly three decimal places, used by both amount columns.
const QString kPattern = QStringLiteral("###,###,##0.000");

} // namespace

ReportDefinition StatementListReport::definition(const QString &companyName, const FinalStatement::Result &result)
{
    using E = ReportElement;
    ReportDefinition d;
    d.title = result.traits().title;
    const qreal width = d.bodyWidth();

    ReportBand &header = d.addBand(ReportBand::Kind::PageHeader, 30);
    header.add(E::label(QRectF(0, 0, width, 9), companyName).centred().sized(16).bold());
    header.add(E::label(QRectF(0, 10, width, 8), d.title).centred().sized(13).bold());
    header.add(E::label(QRectF(0, 19, width, 8),
                        QStringLiteral("شهر  ") + BookCalendar::monthName(result.inputs.period.month)
                            + QLatin1Char(' ') + QString::number(result.inputs.period.year))
                   .centred()
                   .sized(12));
    // The print date shares the month line's row and occupies its last 60 units.
    header.add(E::systemData(QRectF(width - 60, 19, 60, 8), E::System::DateTime).leftAligned().sized(9));

    ReportBand &headings = d.addBand(ReportBand::Kind::ColumnHeader, 8);
    ReportBand &line = d.addBand(ReportBand::Kind::Detail, 7);
    const qreal amountWidth = 36;
    const qreal accWidth = 30;
    using namespace StatementColumns;
    ReportTable table(headings, line);
    table.column(QStringLiteral("مدين"), amountWidth, E::amount({}, kMadeen, kPattern).centred().sized(12))
        .column(QStringLiteral("دائن"), amountWidth, E::amount({}, kDaeen, kPattern).centred().sized(12))
        .column(QStringLiteral("اسم الحساب"), width - 2 * amountWidth - accWidth,
                E::field({}, kAccName).leftAligned().wrapped().sized(12))
        .column(QStringLiteral("رقم الحساب"), accWidth, E::field({}, kAccNo).centred().sized(12));

    ReportBand &summary = d.addBand(ReportBand::Kind::Summary, 18);
    // The debit total goes under column 0 and the credit total under column 1, each 7 units high.
    summary.add(E::label(table.under(0, 1, 7), result.totalText(result.totalDebit)).framed().bold().sized(11));
    summary.add(E::label(table.under(1, 1, 7), result.totalText(result.totalCredit)).framed().bold().sized(11));
    summary.add(E::label(QRectF(width - 90, 10, 50, 7), result.resultLabel()).bold().sized(11));
    summary.add(E::label(QRectF(width - 40, 10, 40, 7), result.resultText()).framed().leftAligned().bold().sized(11));
    // The footer band is empty; it only reserves 5 units at the foot of each page.
    d.addBand(ReportBand::Kind::PageFooter, 5);
    return d;
}

ReportRows StatementListReport::rows(const FinalStatement::Result &result)
{
    using namespace StatementColumns;
    ReportRows rows({kAccNo, kAccName, kMadeen, kDaeen});
    // All debit lines come first, then all credit lines. Each line fills only its own side's
    // amount; the other side gets a default Amount.
    for (const FinalStatement::Line &l : result.debitLines)
        rows.append({l.accNo, l.accName, l.amount, Amount()});
    for (const FinalStatement::Line &l : result.creditLines)
        rows.append({l.accNo, l.accName, Amount(), l.amount});
    return rows;
}
