/*
 * Books the end-of-period stock value in two steps. prepare validates the account, value and date,
 * and gathers a Plan holding the proposed entry number and the account's closing-stock lines
 * already in that year; the operator confirms its question. save repeats its checks inside one
 * protected write, takes its own entry number rather than plan.proposedNumber, writes the line and
 * records it in the audit trail.
 */
#include "statements/core/closingstock.h"

#include "books/core/audittrail.h"
#include "books/core/entrynumbering.h"
#include "books/core/periodlock.h"
#include "books/core/postingaccounts.h"
#include "statements/core/closingstockremoval.h"
#include "statements/core/protectedwrite.h"
#include "statements/core/statementperiod.h"
#include "store/amountformat.h"
#include "store/inputerror.h"
#include "store/ledger/ledgerline.h"
#include "store/ledger/ledgerwriter.h"
#include "store/ledger/lookups.h"
#include "store/query.h"
#include "store/rightsgate.h"

namespace {

const QString kNoAccount = QStringLiteral("يجب تحديد الحساب");

// Earlier lines are chosen by the condition shared with ClosingStockRemoval, oldest first with sn
// breaking ties on a date; the year is bound as text.
std::vector<OneSidedLine::Earlier> earlierValues(Connection &company, const QString &accNo, int year)
{
    Query q(company);
    q.add(QStringLiteral("Select d.entityno, d.xdate, d.madeen, d.daeen From details d"));
    q.add(QStringLiteral("Where d.accno= :X1 and d.yr= :X2 and ") + ClosingStockRemoval::stockCondition(QStringLiteral("d")));
    q.add(QStringLiteral("Order By d.xdate, d.sn"));
    q.bindText(QStringLiteral("X1"), accNo).bindText(QStringLiteral("X2"), QString::number(year));
    q.open();
    return OneSidedLine::read(q);
}

} // namespace

QString ClosingStock::Plan::question() const
{
    return QStringLiteral("سيتم تسجيل قيمة بضاعة آخر المدة بقيد رقم %1 بتاريخ %2\nعلى الحساب %3 - %4\nمدين بمبلغ %5")
               .arg(proposedNumber, date.toString(QStringLiteral("dd/MM/yyyy")), accNo, accName, Amount_To_Text(value))
           + OneSidedLine::earlierText(earlier) + QStringLiteral("\nهل تريد المتابعة؟");
}

QString ClosingStock::proposedNumber(Connection &company, const QDate &date)
{
    StatementPeriod::checkDate(date);
    return EntryNumbering::nextNumber(company, EntryNumbering::method(company), date);
}

ClosingStock::Plan ClosingStock::prepare(Connection &company, const QString &accNo, const Amount &value,
                                         const QDate &date)
{
    // A blank number skips the look-up and leaves the name empty, so blank and unknown accounts
    // end in the same InputError.
    const QString name = accNo.trimmed().isEmpty() ? QString() : Get_Account_Name(company, accNo);
    if (name.isEmpty())
        throw InputError(kNoAccount);
    PostingAccounts::check(company, accNo);
    if (value <= Amount())
        throw InputError(QStringLiteral("قيمة بضاعة آخر المدة يجب ان تكون اكبر من صفر"));
    StatementPeriod::checkDate(date);

    Plan plan;
    plan.accNo = accNo;
    plan.accName = name;
    plan.value = value;
    plan.date = date;
    // This number is only shown in the question.
    plan.proposedNumber = proposedNumber(company, date);
    plan.earlier = earlierValues(company, accNo, date.year());
    return plan;
}

QString ClosingStock::save(Connection &company, const Plan &plan, const QString &operatorName)
{
    // save does not rely on prepare having run, so it repeats the value and date checks before
    // opening the write.
    if (plan.value <= Amount())
        throw InputError(QStringLiteral("قيمة بضاعة آخر المدة يجب ان تكون اكبر من صفر"));
    StatementPeriod::checkDate(plan.date);
    QString number;
    // Rights, period lock, account and numbering are checked inside the same protected write that
    // stores the line, against the state at that moment rather than when the plan was made.
    Run_Protected_Write(company, [&] {
        RightsGate::require(company, Right::ClosingStock);
        PeriodLock::check(company, plan.date);
        if (Get_Account_Name(company, plan.accNo).isEmpty())
            throw InputError(kNoAccount);
        PostingAccounts::check(company, plan.accNo);
        number = EntryNumbering::nextNumber(company, EntryNumbering::method(company), plan.date);
        LedgerWriter::write(company, LedgerWriter::Writer::ClosingStock, Checked_Integer(number, IntegerField::EntryNo),
                            plan.date, QString(), {{true, plan.value, plan.accNo, QString(), QString()}});
        OneSidedLine::markLast(company, OneSidedLine::Kind::ClosingStock);
        AuditTrail::record(company, operatorName, AuditTrail::Action::Transfer, number.toInt(), plan.date.month(),
                           plan.date.year());
    });
    // number is returned only if the lambda finished; an exception from the write propagates
    // instead.
    return number;
}
