/*
 * Shared pieces of the final-statement screens. `sideRows` and `listRows` turn statement lines
 * into grid result sets, splitting each amount into dinars and dirhams. `showTotals` writes the
 * totals and colours the result, and `periodText` names the period. `writeSpreadsheet` lays both
 * sides out in pairs with their totals and result, and `refuseBeforeShow` reports an export tried
 * before any Show.
 */
#include "statements/ui/finalstatementparts.h"

#include "app/widgets/balancecolours.h"
#include "app/widgets/messages.h"
#include "app/widgets/screenkit.h"
#include "reports/spreadsheet/spreadsheetwriter.h"
#include "reports/ui/spreadsheetdialogs.h"
#include "statements/core/statementcolumns.h"
#include "statements/core/statementperiod.h"
#include "store/amountformat.h"
#include "store/bookcalendar.h"
#include "store/textcodec.h"

#include <QLabel>
#include <QLineEdit>

namespace {

QStringList columns(bool debit)
{
    // The dinar and dirham columns are named by side; Madeen and Daeen are both always present.
    return {StatementColumns::kAccNo, StatementColumns::kAccName, debit ? StatementColumns::kMDin : StatementColumns::kDDin,
            debit ? StatementColumns::kMDrh : StatementColumns::kDDrh, StatementColumns::kMadeen, StatementColumns::kDaeen};
}

void appendLine(ResultSet &rows, const FinalStatement::Line &line, bool debit)
{
    // The amount is split once for the dinar and dirham cells, and its full text goes in the
    // side's own column.
    const DinarDirham split = Split_Dinar_Dirham(line.amount);
    const QByteArray amount = Amount_To_Text(line.amount).toLatin1();
    // Grid rows hold text as the server sends it.
    rows.appendRow({TextCodec::encode(line.accNo), TextCodec::encode(line.accName), split.dinars.trimmed().toLatin1(),
                    split.dirhams.trimmed().toLatin1(), debit ? std::optional(amount) : std::nullopt,
                    debit ? std::nullopt : std::optional(amount)});
}

} // namespace

ResultSet FinalStatementParts::sideRows(const std::vector<FinalStatement::Line> &lines, bool debit)
{
    ResultSet rows;
    rows.setColumns(columns(debit));
    for (const FinalStatement::Line &line : lines)
        appendLine(rows, line, debit);
    return rows;
}

ResultSet FinalStatementParts::listRows(const FinalStatement::Result &result)
{
    ResultSet rows;
    // Every row uses the debit column set. Credit lines are told apart only by their amount
    // sitting in Daeen with Madeen null.
    rows.setColumns(columns(true));
    for (const FinalStatement::Line &line : result.debitLines)
        appendLine(rows, line, true);
    for (const FinalStatement::Line &line : result.creditLines)
        appendLine(rows, line, false);
    return rows;
}

void FinalStatementParts::showTotals(const FinalStatement::Result &result, QLineEdit *debit, QLineEdit *credit,
                                     QLineEdit *resultField, QLabel *resultLabel)
{
    debit->setText(result.totalText(result.totalDebit));
    credit->setText(result.totalText(result.totalCredit));
    // A null resultField means a screen without a result line; it returns after the totals. When
    // resultField is given, resultLabel must be non-null.
    if (!resultField)
        return;
    resultField->setText(result.resultText());
    // Only a loss gets the Unbalanced paint, so a zero result is painted as a profit.
    BalanceColours::paint(resultField, result.isLoss() ? BalanceColours::Paint::Unbalanced : BalanceColours::Paint::Balanced);
    resultLabel->setText(result.resultLabel());
}

QLabel *FinalStatementParts::sideCaption(QWidget *screen, const QString &text)
{
    auto *label = new QLabel(text, screen);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

QString FinalStatementParts::periodText(const FinalStatement::Inputs &inputs)
{
    // Month 0 stands for the whole year.
    if (inputs.period.month == 0)
        return QStringLiteral("سنة %1").arg(inputs.period.year);
    return QStringLiteral("شهر %1 %2").arg(BookCalendar::monthName(inputs.period.month)).arg(inputs.period.year);
}

void FinalStatementParts::writeSpreadsheet(const QString &path, const QString &companyName,
                                           const FinalStatement::Result &result)
{
    const StatementTraits &traits = result.traits();
    SpreadsheetWriter writer(path);
    // The title goes in row 1 and the company in row 2, both in column 2. The headings follow in
    // row 4 and the data from row 5, starting at column 1.
    writer.writeCell(1, 2, traits.title + QStringLiteral(" - ") + periodText(result.inputs));
    writer.writeCell(2, 2, companyName);
    writer.writeHeader(4, 1, {QStringLiteral("رقم الحساب"), QStringLiteral("اسم الحساب"), QStringLiteral("مدين"),
                              QStringLiteral("رقم الحساب"), QStringLiteral("اسم الحساب"), QStringLiteral("دائن")});
    std::vector<std::vector<SpreadsheetCell>> rows;
    for (const FinalStatement::PairedRow &p : FinalStatement::paired(result)) {
        std::vector<SpreadsheetCell> row(6);
        // The comma operator fills all three cells of a side in one statement. A missing side
        // leaves them default.
        if (p.debit)
            row[0] = p.debit->accNo, row[1] = p.debit->accName, row[2] = p.debit->amount;
        if (p.credit)
            row[3] = p.credit->accNo, row[4] = p.credit->accName, row[5] = p.credit->amount;
        rows.push_back(std::move(row));
    }
    // The total captions sit in the name columns and their amounts under the debit and credit
    // headings, at indices 2 and 5.
    std::vector<SpreadsheetCell> totals(6);
    totals[1] = QStringLiteral("مجموع المدين");
    totals[2] = result.totalDebit;
    totals[4] = QStringLiteral("مجموع الدائن");
    totals[5] = result.totalCredit;
    rows.push_back(std::move(totals));
    // The result row exists only for statements whose traits have a result; it goes under the
    // credit side.
    if (traits.hasResult()) {
        std::vector<SpreadsheetCell> last(6);
        last[4] = result.resultLabel();
        last[5] = result.result();
        rows.push_back(std::move(last));
    }
    writer.writeRows(5, 1, rows);
    // Save runs last, after every cell has been written.
    writer.save();
}

void FinalStatementParts::refuseBeforeShow(QWidget *screen)
{
    Messages::error(screen, QStringLiteral("يجب عرض القائمة أولاً"));
}
