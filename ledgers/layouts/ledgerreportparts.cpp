/*
 * Helpers shared by the ledger report layouts. They convert LedgerRows into report rows, give date
 * and period text and amount text, and add the page header and footer bands that several reports
 * use.
 */
#include "ledgers/layouts/ledgerreportparts.h"

#include "store/amountformat.h"

ReportRows LedgerReportParts::rows(const LedgerRows &rows)
{
    ReportRows out(rows.columnNames());
    out.reserve(rows.rowCount());
    const int columns = int(rows.columns().size());
    for (int r = 0; r < rows.rowCount(); ++r) {
        std::vector<ReportCell> cells;
        cells.reserve(size_t(columns));
        for (int c = 0; c < columns; ++c) {
            // Amounts stay typed, for the report's masks and sums, and real dates print as
            // dd/MM/yyyy. Everything else prints through plainText unchanged, including a stored
            // date no calendar has, which is held as text.
            const LedgerValue &v = rows.value(r, c);
            if (const auto *a = std::get_if<Amount>(&v))
                cells.emplace_back(*a);
            else if (const auto *d = std::get_if<QDate>(&v))
                cells.emplace_back(d->toString(QStringLiteral("dd/MM/yyyy")));
            else
                cells.emplace_back(LedgerRows::plainText(v));
        }
        out.append(std::move(cells));
    }
    return out;
}

QString LedgerReportParts::printedDate(const QDate &date)
{
    // Header dates print as yyyy/MM/dd, while dates in table rows print as dd/MM/yyyy.
    return date.toString(QStringLiteral("yyyy/MM/dd"));
}

QString LedgerReportParts::periodLine(const QDate &from, const QDate &to)
{
    return QStringLiteral("عن  الفترة من ") + printedDate(from) + QStringLiteral(" الى ") + QStringLiteral(" ")
        + printedDate(to);
}

void LedgerReportParts::addFooter(ReportDefinition &d, const QString &footer, bool pageNumber)
{
    using E = ReportElement;
    const qreal width = d.bodyWidth();
    ReportBand &band = d.addBand(ReportBand::Kind::PageFooter, 9);
    // The footer text keeps 30 units clear on each side, so the page number fits in the right-hand
    // strip.
    band.add(E::label(QRectF(30, 2, width - 60, 7), footer).centred().sized(9));
    if (pageNumber)
        band.add(E::systemData(QRectF(width - 30, 2, 30, 7), E::System::PageNumber).leftAligned().sized(9));
}

QString LedgerReportParts::amountText(const Amount &amount, const QString &pattern, bool blankZero)
{
    // Only with blankZero does a zero become empty text; otherwise a zero is formatted with the
    // pattern like any other amount.
    if (blankZero && amount.isZero())
        return {};
    return Format_Amount(amount, pattern);
}

void LedgerReportParts::addStatementHeader(ReportDefinition &d, const QDate &from, const QDate &to,
                                           const QString &account, const Heading &heading)
{
    using E = ReportElement;
    const qreal width = d.bodyWidth();
    // Same 36-unit height as the analytical header, but here the company comes first and the
    // period third.
    ReportBand &header = d.addBand(ReportBand::Kind::PageHeader, 36);
    header.add(E::label(QRectF(0, 0, width, 10), heading.companyName).centred().sized(15).bold());
    header.add(E::label(QRectF(0, 10, width, 9), d.title).centred().sized(13).bold());
    header.add(E::label(QRectF(0, 19, width, 7), periodLine(from, to)).centred().sized(11));
    header.add(E::label(QRectF(0, 28, 25, 7), QStringLiteral("رقم الحساب")).bold());
    header.add(E::label(QRectF(25, 28, 50, 7), account));
    header.add(E::systemData(QRectF(width - 60, 28, 60, 7), E::System::DateTime).leftAligned().sized(9));
}
