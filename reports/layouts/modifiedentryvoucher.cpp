/*
 * Lays out a variant entry voucher on A4 portrait. It has the same header and summary arrangement,
 * with a five-column table whose amounts are left-aligned. The last column on each line is an
 * empty boxed label, and all three signature places get a dotted line. The totals use a sum
 * pattern separate from the line pattern. rows passes the result through as text.
 */
#include "reports/layouts/modifiedentryvoucher.h"

#include "reports/core/reporttable.h"
#include "store/resultset.h"

QString ModifiedEntryVoucher::voucherNumber(const QString &entityNo, bool perMonth, const QString &month)
{
    // A numeric entity number is padded to two digits. The month text is added exactly as the
    // caller gives it, with no reformatting.
    bool ok = false;
    const int number = entityNo.trimmed().toInt(&ok);
    QString text = ok ? QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0')) : entityNo.trimmed();
    if (perMonth)
        text += QStringLiteral(" / ") + month;
    return text;
}

ReportDefinition ModifiedEntryVoucher::definition(const Header &header)
{
    using E = ReportElement;
    ReportDefinition d;
    d.title = QStringLiteral("سند قيد يومية رقم ") + header.voucherNumber;
    d.pageSize = QPageSize::A4;
    d.orientation = QPageLayout::Portrait;
    const qreal width = d.bodyWidth();

    // firstPageOnly is not set on this header band.
    ReportBand &top = d.addBand(ReportBand::Kind::PageHeader, 32);
    top.add(E::label(QRectF(36, 0, width - 72, 10), header.companyName).centred().sized(15).bold());
    top.add(E::label(QRectF(36, 12, width - 72, 8), d.title).centred().sized(13).bold());
    top.add(E::label(QRectF(0, 23, 24, 7), QStringLiteral("تاريخ القيد")).bold());
    top.add(E::label(QRectF(24, 23, 30, 7), header.date.toString(QStringLiteral("dd/MM/yyyy"))));
    top.add(E::picture(QRectF(width - 34, 0, 34, 22), header.logo));

    ReportBand &headings = d.addBand(ReportBand::Kind::ColumnHeader, 8);
    ReportBand &line = d.addBand(ReportBand::Kind::Detail, 7);
    const qreal amountWidth = 30;
    const qreal accWidth = 34;
    const qreal partWidth = 24;
    const QString pattern = QStringLiteral("###,###,##0.000");
    ReportTable table(headings, line);
    // The account-name column takes the remaining width: body width − (2×30 + 34 + 24) = body
    // width − 118. The last column's cell is an empty label, so each line shows only a blank
    // framed cell there.
    table.column(QStringLiteral("منـــــــــــــه"), amountWidth, E::amount({}, QStringLiteral("madeen"), pattern).blankZero().leftAligned())
        .column(QStringLiteral("لـــــــــــــــه"), amountWidth, E::amount({}, QStringLiteral("daeen"), pattern).blankZero().leftAligned())
        .column(QStringLiteral("التوجيـــــــــــــه المحاسبـــــــــــــــي"), width - 2 * amountWidth - accWidth - partWidth,
                E::field({}, QStringLiteral("aname")))
        .column(QStringLiteral("الرقم بالدليل"), accWidth, E::field({}, QStringLiteral("accno")).centred())
        .column(QStringLiteral("جـــــزئي"), partWidth, E::label({}, QString()));

    // Sums as the totals read: no leading zero under one dinar.
    const QString sumPattern = QStringLiteral("###,###,###.000");
    ReportBand &summary = d.addBand(ReportBand::Kind::Summary, 52);
    // The totals sit exactly under amount columns 0 and 1 and are left-aligned like the line
    // amounts above them.
    summary.add(E::sum(table.under(0, 0, 7), QStringLiteral("madeen"), sumPattern).leftAligned().bold().framed());
    summary.add(E::sum(table.under(1, 0, 7), QStringLiteral("daeen"), sumPattern).leftAligned().bold().framed());
    summary.add(E::label(QRectF(0, 11, 28, 7), QStringLiteral("البيــــــــــــان")).bold());
    summary.add(E::label(QRectF(28, 11, width - 28, 15), header.description).framed().wrapped());

    const qreal third = width / 3;
    const QString places[] = {QStringLiteral("اعـــــــــداد"), QStringLiteral("مراجعـــــــــة"),
                              QStringLiteral("اعتمــــــــــاد")};
    // Each of the three places gets a bold heading at y 32 and a dotted line at y 41, inset 10 on
    // each side, with no names filled in.
    for (int i = 0; i < 3; ++i) {
        summary.add(E::label(QRectF(i * third, 32, third, 7), places[i]).centred().bold());
        summary.add(E::dottedLine(QRectF(i * third + 10, 41, third - 20, 7)));
    }
    return d;
}

// No amount columns are named, so every cell reaches the layout as text.
ReportRows ModifiedEntryVoucher::rows(const ResultSet &lines)
{
    return ReportRows::fromResult(lines);
}
