/*
 * Turns trial-balance lines into an eight-column ResultSet, and writes a debit and credit pair of
 * total boxes with balance colours.
 */
#include "statements/ui/sheetresult.h"

#include "app/widgets/balancecolours.h"
#include "store/amountformat.h"
#include "store/textcodec.h"

#include <QLineEdit>

ResultSet Sheet_Result(const std::vector<SheetLine> &rows, const QStringList &names)
{
    // Exactly eight names, one for each value appended per row. Text goes through
    // TextCodec::encode, and amounts become UTF-8 decimal text.
    Q_ASSERT(names.size() == 8);
    ResultSet result;
    result.setColumns(names);
    for (const SheetLine &l : rows) {
        const auto amount = [](const Amount &a) { return std::optional<QByteArray>(a.toDecimalText().toUtf8()); };
        result.appendRow({TextCodec::encode(l.accNo), TextCodec::encode(l.accName), amount(l.prevDebit), amount(l.prevCredit), amount(l.debit),
                          amount(l.credit), amount(l.balanceDebit), amount(l.balanceCredit)});
    }
    return result;
}

void Show_Total_Pair(QLineEdit *debit, QLineEdit *credit, const Amount &debitTotal, const Amount &creditTotal,
                     const QString &pattern)
{
    debit->setText(Format_Amount(debitTotal, pattern));
    credit->setText(Format_Amount(creditTotal, pattern));
    Apply_Balance_Colours(debit, credit);
}
