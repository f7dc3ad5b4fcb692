/*
 * Builds the voucher printed from entry modification. voucherNumber joins the entry number with
 * the month text as given. definition lays out an A4 portrait page: the shared header, which
 * repeats on every page, a five-column table whose last column stays blank, and a summary band
 * with both totals and the signatures. rows turns the reopened entry's buffer lines into report
 * rows.
 */
#include "entries/layouts/modifiedentryvoucher.h"

#include "entries/core/bufferlinecolumns.h"
#include "entries/layouts/voucherparts.h"
#include "reports/core/reporttable.h"
#include "store/resultset.h"

QString ModifiedEntryVoucher::voucherNumber(const QString &entityNo, bool perMonth, const QString &month)
{
    // The month is used as passed, so a month field showing 3 gives "07 / 3" with no padding.
    return VoucherParts::number(entityNo, perMonth, month);
}

ReportDefinition ModifiedEntryVoucher::definition(const Header &header)
{
    using E = ReportElement;
    ReportDefinition d;
    d.title = QStringLiteral("سند قيد يومية رقم ") + header.voucherNumber;
    d.pageSize = QPageSize::A4;
    d.orientation = QPageLayout::Portrait;
    const qreal width = d.bodyWidth();

    // Unlike the journal voucher, the header band is not limited to the first page.
    VoucherParts::addHeader(d, header.companyName, header.date, header.logo);

    ReportBand &headings = d.addBand(ReportBand::Kind::ColumnHeader, 8);
    ReportBand &line = d.addBand(ReportBand::Kind::Detail, 7);
    const qreal amountWidth = 30;
    const qreal accWidth = 34;
    const qreal partWidth = 24;
    const QString pattern = QStringLiteral("###,###,##0.000");
    ReportTable table(headings, line);
    // The account-name column takes the rest of the body: 30+30+34+24 = 118 go to the fixed
    // columns, so a body of 180 leaves 62. The last column is an empty label and prints a blank
    // cell on every line.
    table.column(QStringLiteral("منـــــــــــــه"), amountWidth, E::amount({}, BufferLineColumns::kMadeen, pattern).blankZero())
        .column(QStringLiteral("لـــــــــــــــه"), amountWidth, E::amount({}, BufferLineColumns::kDaeen, pattern).blankZero())
        .column(QStringLiteral("التوجيـــــــــــــه المحاسبـــــــــــــــي"), width - 2 * amountWidth - accWidth - partWidth,
                E::field({}, BufferLineColumns::kAName))
        .column(QStringLiteral("الرقم بالدليل"), accWidth, E::field({}, BufferLineColumns::kAccNo).centred())
        .column(QStringLiteral("جـــــزئي"), partWidth, E::label({}, QString()));

    // Sums as the totals read: no leading zero under one dinar.
    const QString sumPattern = QStringLiteral("###,###,###.000");
    ReportBand &summary = d.addBand(ReportBand::Kind::Summary, 52);
    // A total of 0.5 prints as ".500" here, while the same amount on a line prints "0.500" under
    // the line pattern.
    summary.add(E::sum(table.under(0, 0, 7), BufferLineColumns::kMadeen, sumPattern).bold().framed());
    summary.add(E::sum(table.under(1, 0, 7), BufferLineColumns::kDaeen, sumPattern).bold().framed());
    // With no preparer given, addSignatures draws dotted lines under all three places.
    VoucherParts::addSignatures(summary, width, header.description, QString());
    return d;
}

ReportRows ModifiedEntryVoucher::rows(const ResultSet &lines)
{
    return ReportRows::fromResult(lines, BufferLineColumns::amounts());
}
