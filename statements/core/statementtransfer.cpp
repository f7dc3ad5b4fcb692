/*
 * Builds, and then writes, the single ledger line that carries a final statement's result to a
 * chosen account. prepare refuses a statement kind without a transfer, a result computed from
 * other inputs, and an account that is blank or unnamed. It then fixes the line's side, amount and
 * date, the list side and a proposed number, and collects earlier lines with the same description
 * on that account in the period. Plan::question turns the plan into the confirmation text.
 * transfer re-checks rights, the period lock and the account inside one protected write, takes a
 * fresh number, lists the account, writes the line and records the audit entry.
 */
#include "statements/core/statementtransfer.h"

#include "books/core/audittrail.h"
#include "books/core/entrynumbering.h"
#include "books/core/periodlock.h"
#include "books/core/postingaccounts.h"
#include "statements/core/protectedwrite.h"
#include "store/amountformat.h"
#include "store/inputerror.h"
#include "store/ledger/ledgerline.h"
#include "store/ledger/ledgerwriter.h"
#include "store/ledger/lookups.h"
#include "store/query.h"
#include "store/rightsgate.h"

namespace {

using Side = StatementAssignment::Side;

const QString kRefused = QStringLiteral("يجب عرض القائمة قبل التحويل");
const QString kNoAccount = QStringLiteral("يجب تحديد الحساب");

// Earlier transfers are found by account and by the statement's fixed transfer description,
// between the period's first and last day inclusive. They are ordered by date and then sn, so the
// confirmation lists them in order.
std::vector<OneSidedLine::Earlier> earlierTransfers(Connection &company, const QString &accNo,
                                                    const QString &description, const StatementPeriod &period)
{
    Query q(company);
    q.add(QStringLiteral("Select entityno, xdate, madeen, daeen From details"));
    q.add(QStringLiteral("Where accno= :X1 and description= :X2 and xdate>= :D1 and xdate<= :D2 Order By xdate, sn"));
    q.bindText(QStringLiteral("X1"), accNo).bindText(QStringLiteral("X2"), description);
    q.bindDate(QStringLiteral("D1"), period.firstDay()).bindDate(QStringLiteral("D2"), period.lastDay());
    q.open();
    return OneSidedLine::read(q);
}

} // namespace

QString StatementTransfer::Plan::question() const
{
    return QStringLiteral("سيتم تسجيل قيد رقم %1 بتاريخ %2\nعلى الحساب %3 - %4\n%5 بمبلغ %6\n%7")
               .arg(proposedNumber, date.toString(QStringLiteral("dd/MM/yyyy")), accNo, accName,
                    debitLine ? QStringLiteral("مدين") : QStringLiteral("دائن"), Amount_To_Text(amount), description)
           + OneSidedLine::earlierText(earlier) + QStringLiteral("\nهل تريد المتابعة؟");
}

StatementTransfer::Plan StatementTransfer::prepare(Connection &company, const FinalStatement::Result *last,
                                                   const FinalStatement::Inputs &current, const QString &accNo)
{
    const StatementTraits &traits = StatementTraits::of(current.kind);
    if (!traits.hasTransfer())
        throw InputError(QStringLiteral("لا يوجد تحويل لهذه القائمة"));
    // The whole inputs are compared, not only the kind. A result computed for another period or
    // other options is refused, so the amount written is the one the operator was shown.
    if (!last || !(last->inputs == current))
        throw InputError(kRefused);
    if (traits.monthly && current.period.month == 0)
        throw InputError(QStringLiteral("يجب اختيار الشهر"));
    // A blank account number skips the lookup. Both a blank number and one the chart gives no name
    // to end in kNoAccount.
    const QString name = accNo.trimmed().isEmpty() ? QString() : Get_Account_Name(company, accNo);
    if (name.isEmpty())
        throw InputError(kNoAccount);
    PostingAccounts::check(company, accNo);

    Plan plan;
    plan.inputs = current;
    plan.accNo = accNo;
    plan.accName = name;
    plan.date = current.period.lastDay();
    plan.description = traits.transferDescription;
    plan.listCode = QLatin1String(traits.transferCode);
    const Amount result = last->result();
    switch (current.kind) {
    case StatementKind::RevenuesExpenses:
        // A loss goes to the liabilities' list as a debit line of its size, a profit the other way.
        plan.debitLine = result.isNegative();
        // For example, a result of -500 gives a debit line of 500, with the account listed on the
        // credit side. A result of 300 gives a credit line of 300, listed on the debit side.
        plan.amount = result.abs();
        plan.listSide = result.isNegative() ? Side::Credit : Side::Debit;
        break;
    default:
        // A gross or net loss (or nothing) is written as a credit line of the result itself.
        plan.debitLine = result > Amount();
        plan.amount = result;
        plan.listSide = plan.debitLine ? Side::Credit : Side::Debit;
        break;
    }
    // This number is only shown to the operator. transfer takes the next number again inside its
    // write, so an entry registered in between changes the number actually used.
    plan.proposedNumber = EntryNumbering::nextNumber(company, EntryNumbering::method(company), plan.date);
    plan.earlier = earlierTransfers(company, accNo, plan.description, current.period);
    return plan;
}

QString StatementTransfer::transfer(Connection &company, const Plan &plan, const QString &operatorName)
{
    // The date is checked before the write starts, so a date outside the books' years is refused
    // without opening the transaction.
    StatementPeriod::checkDate(plan.date);
    QString number;
    // Rights, the period lock, the account and the number are read again here because the plan was
    // prepared before the operator confirmed it. Any throw inside the lambda leaves number unset
    // and propagates out of transfer.
    Run_Protected_Write(company, [&] {
        RightsGate::require(company, StatementTraits::of(plan.inputs.kind).right());
        PeriodLock::check(company, plan.date);
        const QString name = Get_Account_Name(company, plan.accNo);
        if (name.isEmpty())
            throw InputError(kNoAccount);
        PostingAccounts::check(company, plan.accNo);
        number = EntryNumbering::nextNumber(company, EntryNumbering::method(company), plan.date);
        // The account is put on the receiving statement's list in the same transaction as the
        // line, so the two are written together.
        StatementAssignment::ensureListed(company, plan.listSide, plan.listCode, plan.accNo, name);

        LedgerWriter::write(company, LedgerWriter::Writer::StatementTransfer,
                            Checked_Integer(number, IntegerField::EntryNo), plan.date, plan.description,
                            {{plan.debitLine, plan.amount, plan.accNo, QString(), QString()}});
        OneSidedLine::markLast(company, OneSidedLine::Kind::Transfer);
        // The audit trail takes the entry number as an integer, along with the month and year of
        // the line's date.
        AuditTrail::record(company, operatorName, AuditTrail::Action::Transfer, number.toInt(), plan.date.month(),
                           plan.date.year());
    });
    return number;
}
