/*
 * Builds the parts both entry vouchers share: the printed number, the page-header band and the
 * description and signature block of the summary band. Each position is measured from the left
 * edge of the body, and widths come from the definition's body width or the width passed in.
 */
#include "entries/layouts/voucherparts.h"

QString VoucherParts::number(const QString &entityNo, bool perMonth, const QString &month)
{
    bool ok = false;
    // The number is trimmed before parsing, so " 7 " prints as "07"; three or more digits print in
    // full, "123" as "123".
    const int value = entityNo.trimmed().toInt(&ok);
    // Text that is not an integer, such as "A5", prints trimmed and unpadded.
    QString text = ok ? QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')) : entityNo.trimmed();
    // Without per-month numbering the month is dropped entirely.
    if (perMonth)
        text += QStringLiteral(" / ") + month;
    return text;
}

ReportBand &VoucherParts::addHeader(ReportDefinition &d, const QString &companyName, const QDate &date, const QString &logo)
{
    using E = ReportElement;
    const qreal width = d.bodyWidth();
    ReportBand &top = d.addBand(ReportBand::Kind::PageHeader, 32);
    // Kept clear of the logo's corner on both sides, so the name stays centred on the page.
    top.add(E::label(QRectF(36, 0, width - 72, 10), companyName).centred().sized(15).bold());
    // The title is read from `d.title`, so it must be set before addHeader is called.
    top.add(E::label(QRectF(36, 12, width - 72, 8), d.title).centred().sized(13).bold());
    top.add(E::label(QRectF(0, 23, 24, 7), QStringLiteral("تاريخ القيد")).bold());
    top.add(E::label(QRectF(24, 23, 30, 7), date.toString(QStringLiteral("dd/MM/yyyy"))));
    // The logo sits in a 34-wide box at the far end of the body; the name and title insets of 36
    // keep them clear of it.
    top.add(E::picture(QRectF(width - 34, 0, 34, 22), logo));
    return top;
}

void VoucherParts::addSignatures(ReportBand &summary, qreal width, const QString &description, const QString &preparedBy)
{
    using E = ReportElement;
    summary.add(E::label(QRectF(0, 11, 28, 7), QStringLiteral("البيــــــــــــان")).bold());
    summary.add(E::label(QRectF(28, 11, width - 28, 15), description).framed().wrapped());

    // The three places split the width evenly: a width of 180 gives three places of 60 each.
    const qreal third = width / 3;
    const QString places[] = {QStringLiteral("اعـــــــــداد"), QStringLiteral("مراجعـــــــــة"),
                              QStringLiteral("اعتمــــــــــاد")};
    for (int i = 0; i < 3; ++i)
        summary.add(E::label(QRectF(i * third, 32, third, 7), places[i]).centred().bold());
    if (!preparedBy.isEmpty())
        summary.add(E::label(QRectF(0, 41, third, 7), preparedBy).centred());
    // When a preparer is named, that name fills the first place, so the dotted lines start at the
    // second. Each dotted line is inset 10 from both sides of its third.
    for (int i = preparedBy.isEmpty() ? 0 : 1; i < 3; ++i)
        summary.add(E::dottedLine(QRectF(i * third + 10, 41, third - 20, 7)));
}
