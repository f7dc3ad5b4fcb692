/*
 * Builds the printed journal voucher of one entry. voucherNumber forms the number from the entry
 * number and the date's month code. definition lays out an A4 portrait page: the shared header, a
 * six-column table of the lines, and a summary band with both totals and the signature block. rows
 * turns buffer lines into report rows for that table. The title is built from
 * `header.voucherNumber`, so the caller fills it from voucherNumber before calling definition.
 */
#include "entries/layouts/entryvoucher.h"

#include "entries/core/bufferlinecolumns.h"
#include "entries/layouts/voucherparts.h"
#include "reports/core/reporttable.h"
#include "store/bookcalendar.h"
#include "store/resultset.h"

namespace {

const QString kAmountPattern = QStringLiteral("###,###,##0.000");

} // namespace

QString EntryVoucher::voucherNumber(const QString &entityNo, bool perMonth, const QDate &date)
{
    // The month part is the book's month code for the date, where ModifiedEntryVoucher takes the
    // month text as the screen gives it.
    return VoucherParts::number(entityNo, perMonth, BookCalendar::monthCode(date));
}

ReportDefinition EntryVoucher::definition(const Header &header)
{
    using E = ReportElement;
    ReportDefinition d;
    d.title = QStringLiteral("قيد يومية رقم ") + header.voucherNumber;
    d.pageSize = QPageSize::A4;
    d.orientation = QPageLayout::Portrait;
    const qreal width = d.bodyWidth();

    // Only the first page prints the company name, title and date; later pages of a long entry go
    // without them.
    VoucherParts::addHeader(d, header.companyName, header.date, header.logo).firstPageOnly = true;

    ReportBand &headings = d.addBand(ReportBand::Kind::ColumnHeader, 8);
    ReportBand &line = d.addBand(ReportBand::Kind::Detail, 7);
    const qreal amountWidth = 27;
    const qreal docWidth = 22;
    const qreal accWidth = 30;
    const qreal nameWidth = 48;
    ReportTable table(headings, line);
    // The statement column takes what the five fixed columns leave: they use 27+27+48+22+30 = 154,
    // so a body of 180 leaves 26. blankZero leaves the other side of a line empty rather than
    // printing 0.000 there.
    table.column(QStringLiteral("منـــــــــــــه"), amountWidth, E::amount({}, BufferLineColumns::kMadeen, kAmountPattern).blankZero())
        .column(QStringLiteral("لـــــــــــــــه"), amountWidth, E::amount({}, BufferLineColumns::kDaeen, kAmountPattern).blankZero())
        .column(QStringLiteral("التوجيـــــــه المحاسبــــــي"), nameWidth, E::field({}, BufferLineColumns::kAName))
        .column(QStringLiteral("البيـــــــــــان"), width - 2 * amountWidth - nameWidth - docWidth - accWidth,
                E::field({}, BufferLineColumns::kMoreDesc))
        .column(QStringLiteral("رقم المستند"), docWidth, E::field({}, BufferLineColumns::kDocNo).centred())
        .column(QStringLiteral("الرقم بالدليل"), accWidth, E::field({}, BufferLineColumns::kAccNo).centred());

    ReportBand &summary = d.addBand(ReportBand::Kind::Summary, 52);
    // The two totals go under table columns 0 and 1, the debit and credit amounts, so each sum
    // stands under the column it adds.
    summary.add(E::sum(table.under(0, 0, 7), BufferLineColumns::kMadeen, kAmountPattern).bold().framed());
    summary.add(E::sum(table.under(1, 0, 7), BufferLineColumns::kDaeen, kAmountPattern).bold().framed());
    // The operator's name is passed as the preparer, so the first signature place prints it
    // instead of a dotted line.
    VoucherParts::addSignatures(summary, width, header.description, header.preparedBy);
    return d;
}

ReportRows EntryVoucher::rows(const ResultSet &lines)
{
    return ReportRows::fromResult(lines, BufferLineColumns::amounts());
}
