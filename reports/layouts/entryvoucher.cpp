/*
 * Lays out an A4 portrait entry voucher. A header band on the first page holds the company name,
 * the title, the entry date and the logo. A boxed six-column table shows one line per entry. The
 * summary band holds totals under the two amount columns, a framed box for the description and
 * three signature places. rows hands the query result through with every cell as text.
 */
#include "reports/layouts/entryvoucher.h"

#include "reports/core/reporttable.h"
#include "store/resultset.h"

namespace {

const QString kAmountPattern = QStringLiteral("###,###,##0.000");

} // namespace

QString EntryVoucher::voucherNumber(const QString &entityNo, bool perMonth, const QDate &date)
{
    // A numeric entity number is zero-padded to two digits, so "7" becomes "07". Anything else is
    // kept trimmed as it is. With perMonth set, the date's month is added, giving "07 / 03".
    bool ok = false;
    const int number = entityNo.trimmed().toInt(&ok);
    QString text = ok ? QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0')) : entityNo.trimmed();
    if (perMonth)
        text += QStringLiteral(" / ") + QStringLiteral("%1").arg(date.month(), 2, 10, QLatin1Char('0'));
    return text;
}

ReportDefinition EntryVoucher::definition(const Header &header)
{
    using E = ReportElement;
    ReportDefinition d;
    d.title = QStringLiteral("قيد يومية رقم ") + header.voucherNumber;
    d.pageSize = QPageSize::A4;
    d.orientation = QPageLayout::Portrait;
    // All x positions below are measured within this body width.
    const qreal width = d.bodyWidth();

    ReportBand &top = d.addBand(ReportBand::Kind::PageHeader, 32);
    top.firstPageOnly = true;
    // Kept clear of the logo's corner on both sides, so the name stays centred on the page.
    top.add(E::label(QRectF(36, 0, width - 72, 10), header.companyName).centred().sized(15).bold());
    top.add(E::label(QRectF(36, 12, width - 72, 8), d.title).centred().sized(13).bold());
    top.add(E::label(QRectF(0, 23, 24, 7), QStringLiteral("تاريخ القيد")).bold());
    top.add(E::label(QRectF(24, 23, 30, 7), header.date.toString(QStringLiteral("dd/MM/yyyy"))));
    // The logo, 34 wide, sits at the opposite end from the date label, inside the 36 units the
    // name and title keep clear.
    top.add(E::picture(QRectF(width - 34, 0, 34, 22), header.logo));

    ReportBand &headings = d.addBand(ReportBand::Kind::ColumnHeader, 8);
    ReportBand &line = d.addBand(ReportBand::Kind::Detail, 7);
    const qreal amountWidth = 27;
    const qreal docWidth = 22;
    const qreal accWidth = 30;
    const qreal nameWidth = 48;
    ReportTable table(headings, line);
    // Columns run from the right edge: the two amounts, the account name, the description, the
    // document number and the account number. The description takes what is left of the width:
    // body width − (2×27 + 48 + 22 + 30) = body width − 154.
    table.column(QStringLiteral("منـــــــــــــه"), amountWidth, E::amount({}, QStringLiteral("madeen"), kAmountPattern).blankZero())
        .column(QStringLiteral("لـــــــــــــــه"), amountWidth, E::amount({}, QStringLiteral("daeen"), kAmountPattern).blankZero())
        .column(QStringLiteral("التوجيـــــــه المحاسبــــــي"), nameWidth, E::field({}, QStringLiteral("aname")))
        .column(QStringLiteral("البيـــــــــــان"), width - 2 * amountWidth - nameWidth - docWidth - accWidth,
                E::field({}, QStringLiteral("moredesc")))
        .column(QStringLiteral("رقم المستند"), docWidth, E::field({}, QStringLiteral("docno")).centred())
        .column(QStringLiteral("الرقم بالدليل"), accWidth, E::field({}, QStringLiteral("accno")).centred());

    ReportBand &summary = d.addBand(ReportBand::Kind::Summary, 52);
    // under(0, …) and under(1, …) put each total exactly beneath its amount column, at the top of
    // the summary band.
    summary.add(E::sum(table.under(0, 0, 7), QStringLiteral("madeen"), kAmountPattern).bold().framed());
    summary.add(E::sum(table.under(1, 0, 7), QStringLiteral("daeen"), kAmountPattern).bold().framed());
    // Below the totals, a label sits at y 11 and a wrapped, framed description box 15 high fills
    // the rest of the width.
    summary.add(E::label(QRectF(0, 11, 28, 7), QStringLiteral("البيــــــــــــان")).bold());
    summary.add(E::label(QRectF(28, 11, width - 28, 15), header.description).framed().wrapped());

    // The body is split into three equal places, with headings at y 32. Only the first place gets
    // the preparer's name at y 41; the other two get a dotted line inset 10 on each side.
    const qreal third = width / 3;
    const QString places[] = {QStringLiteral("اعـــــــــداد"), QStringLiteral("مراجعـــــــــة"),
                              QStringLiteral("اعتمــــــــــاد")};
    for (int i = 0; i < 3; ++i)
        summary.add(E::label(QRectF(i * third, 32, third, 7), places[i]).centred().bold());
    summary.add(E::label(QRectF(0, 41, third, 7), header.preparedBy).centred());
    for (int i = 1; i < 3; ++i)
        summary.add(E::dottedLine(QRectF(i * third + 10, 41, third - 20, 7)));
    return d;
}

// No amount columns are named, so every cell, the amounts included, reaches the layout as text.
ReportRows EntryVoucher::rows(const ResultSet &lines)
{
    return ReportRows::fromResult(lines);
}
