/*
 * Computes the next financial year's opening entry and registers it in a new company. prepare()
 * checks the closing date against the server's clock and the year's entries, and checks the result
 * account. It then sorts each account's balance for the year, using the statement assignment
 * lists, into balance, stock, result and unassigned lines, and Plan::refusal() says whether the
 * entry may stand. open() works in one transaction on the finished company: it takes the entry
 * lock, reruns prepare() and compares it with the previewed plan, and sets the lock date.
 * CompanyCreation then builds the new database with copied lists, a working period and entry 1,
 * and the new database is discarded if anything fails.
 */
#include "access/core/nextyearopening.h"

#include "app/core/workingperiod.h"

#include "books/core/audittrail.h"
#include "books/core/entrylock.h"
#include "books/core/entryperiod.h"
#include "entries/core/entryregistration.h"
#include "books/core/periodlock.h"
#include "books/core/postingaccounts.h"
#include "statements/core/closingstockremoval.h"
#include "statements/core/finalstatement.h"
#include "statements/core/onesidedline.h"
#include "statements/core/statementassignment.h"
#include "statements/core/statementkind.h"
#include "store/amountformat.h"
#include "store/bookcalendar.h"
#include "store/connection.h"
#include "store/identifier.h"
#include "store/inputerror.h"
#include "store/query.h"
#include "store/rightsgate.h"
#include "store/transaction.h"

#include <QHash>

#include <algorithm>
#include <map>

namespace {

const QString kDateFormat = QStringLiteral("dd/MM/yyyy");

using Items = std::vector<StatementAssignment::Item>;

// Items match by prefix: an item "12" covers the accounts "12", "1201" and "129".
bool covers(const Items &items, const QString &accNo)
{
    return std::any_of(items.begin(), items.end(),
                       [&](const StatementAssignment::Item &i) { return accNo.startsWith(i.accNo); });
}

void append(Items &to, const Items &from)
{
    to.insert(to.end(), from.begin(), from.end());
}

Items listsOf(Connection &company, StatementKind kind)
{
    const StatementTraits &t = StatementTraits::of(kind);
    // The debit list is read under the statement's debit code and the credit list under its credit
    // code.
    Items items = StatementAssignment::list(company, StatementAssignment::Side::Debit, QLatin1String(t.debitCode));
    append(items, StatementAssignment::list(company, StatementAssignment::Side::Credit, QLatin1String(t.creditCode)));
    return items;
}

// The accounts whose balances make up the year's result: every list of the statements that
// lead to it, the trading and operating-cost accounts, profit and loss, revenues and expenses.
Items resultAccounts(Connection &company)
{
    Items items;
    // The four kinds' lists are concatenated. A repeated item does no harm, since covers() only
    // asks whether any item matches.
    for (StatementKind kind : {StatementKind::Trading, StatementKind::OperatingCost, StatementKind::ProfitLoss,
                               StatementKind::RevenuesExpenses})
        append(items, listsOf(company, kind));
    return items;
}

// A signed balance as one side of an entry line.
NextYearOpening::Line lineOf(const QString &accNo, const QString &name, const Amount &debitLessCredit,
                             NextYearOpening::LineKind kind)
{
    NextYearOpening::Line l;
    l.accNo = accNo;
    l.accName = name;
    l.kind = kind;
    if (debitLessCredit.isNegative())
        l.credit = -debitLessCredit;
    else
        l.debit = debitLessCredit;
    return l;
}

// The next year's statements are made from the same items; the lists hold no year.
void copyStatementLists(Connection &opened, const QString &from)
{
    // Both lists are copied in one transaction. The source database name is checked because it is
    // spliced into the SQL as a schema qualifier.
    Transaction t(opened);
    for (const char *table : {"madeen", "daeen"})
        opened.execute(QStringLiteral("insert into %1 (accno, accname, Rep) select accno, accname, Rep from %2.%1")
                           .arg(QLatin1String(table), Checked_Identifier(from)));
    t.commit();
}

struct Balances
{
    Amount debit, credit;   // lines of ordinary entries
    Amount stock;           // closing-stock values (debit less credit)
};

} // namespace

QString NextYearOpening::Line::statement() const
{
    // Balance and Unassigned fall through to the text shared after the switch.
    switch (kind) {
    case LineKind::Stock:
        return QStringLiteral("بضاعة اول المدة");
    case LineKind::Result:
        return QStringLiteral("رصيد ونتيجة السنة السابقة");
    case LineKind::Balance:
    case LineKind::Unassigned:
        break;
    }
    return QStringLiteral("رصيد منقول");
}

QString NextYearOpening::Plan::description() const
{
    // A closing date of 31/12/2023 gives the year 2024 and the date 31/12/2023 in the text.
    return QStringLiteral("القيد الافتتاحي لسنة %1، ارصدة منقولة حتى %2")
        .arg(openingDate.year())
        .arg(request.closingDate.toString(kDateFormat));
}

QString NextYearOpening::Plan::resultText() const
{
    // The sign picks the profit or loss wording, and the amount is shown without its sign.
    return (result.isNegative() ? QStringLiteral("صافي خسارة سنة %1: %2") : QStringLiteral("صافي ربح سنة %1: %2"))
        .arg(year)
        .arg(Amount_To_Text(result.abs()));
}

QString NextYearOpening::Plan::refusal() const
{
    // The checks run in order: an uncarried unassigned balance first, then an empty entry, then
    // unequal totals. Only the first failing one is reported.
    if (!unassigned.empty() && !request.carryUnassigned) {
        QStringList names;
        for (const Line &l : unassigned)
            names.append(l.accNo + QStringLiteral(" ") + l.accName);
        return QStringLiteral("حسابات عليها ارصدة وليست في بنود الميزانية ولا في بنود قوائم النتيجة: %1. "
                              "يجب اضافتها الى البنود او اختيار ترحيل ارصدتها")
            .arg(names.join(QStringLiteral("، ")));
    }
    if (lines.empty())
        return QStringLiteral("لا توجد ارصدة في سنة %1 لترحيلها").arg(year);
    if (totalDebit != totalCredit)
        return QStringLiteral("القيد الافتتاحي غير متوازن: مدين %1، دائن %2، الفرق %3. "
                              "يجب مراجعة القيود غير المتوازنة وقيم بضاعة آخر المدة وبنود القوائم قبل فتح السنة الجديدة")
            .arg(Amount_To_Text(totalDebit), Amount_To_Text(totalCredit), Amount_To_Text((totalDebit - totalCredit).abs()));
    return {};
}

NextYearOpening::NextYearOpening(Connection &company, Connection &central) : m_company(company), m_central(central) {}

QDate NextYearOpening::serverToday(Connection &company)
{
    Query q(company);
    // The date comes from the server, not from the workstation's clock.
    q.add(QStringLiteral("Select CurDate() as today"));
    q.open();
    return q.field(QStringLiteral("today")).toDate();
}

QDate NextYearOpening::lastEndedYear(Connection &company)
{
    // A server date of 15/03/2025 gives 31/12/2024.
    return QDate(serverToday(company).year() - 1, 12, 31);
}

void NextYearOpening::checkNotOpened(int nextYear)
{
    Query q(m_company);
    q.add(QStringLiteral("Select detail From audittrail Where action= :AC and yr= :YR"));
    // Inside a transaction, as under open(), the rows read stay share-locked until commit. A plain
    // preview reads them without locking.
    if (m_company.transactionDepth() > 0)
        q.add(QStringLiteral("Lock In Share Mode"));
    q.bindText(QStringLiteral("AC"), AuditTrail::code(AuditTrail::Action::OpenYear));
    q.bindText(QStringLiteral("YR"), BookCalendar::yearText(nextYear));
    q.open();
    // Each matching audit row's detail is the database the year was opened into, and only one
    // still named in the register refuses.
    for (; !q.eof(); q.next()) {
        // A company removed from the register since no longer stands for that year.
        Query registered(m_central);
        registered.add(QStringLiteral("Select compname From Portfolio where compdata= :x1"));
        registered.bindText(QStringLiteral("x1"), q.field(QStringLiteral("detail")).toString());
        registered.open();
        if (!registered.isEmpty())
            throw InputError(QStringLiteral("سبق فتح السنة المالية %1 من هذه الجهة في الجهة «%2» (%3)")
                                 .arg(nextYear)
                                 .arg(registered.field(QStringLiteral("compname")).toString(),
                                      q.field(QStringLiteral("detail")).toString()));
    }
}

NextYearOpening::Plan NextYearOpening::prepare(const Request &request)
{
    const QDate &closing = request.closingDate;
    // 30/12 and 31/11 are both refused here, whatever the year.
    if (!closing.isValid() || closing.month() != 12 || closing.day() != 31)
        throw InputError(QStringLiteral("تاريخ الاقفال يجب ان يكون آخر يوم في السنة المالية (31/12)"));
    EntryPeriod::check(closing);
    if (closing.year() >= BookCalendar::kLastYear)
        throw InputError(QStringLiteral("لا يمكن فتح سنة مالية بعد سنة %1").arg(BookCalendar::kLastYear));
    // The server's clock: a workstation whose date is wrong cannot close a year early. The
    // closing day itself may still take entries until it has passed.
    const QDate today = serverToday(m_company);
    // A closing date equal to today is refused too: closing 31/12/2024 needs a server date of
    // 01/01/2025 or later.
    if (closing >= today)
        throw InputError(QStringLiteral("تاريخ الاقفال %1 لم يمض بعد (تاريخ اليوم على الخادم %2)، لا يمكن اقفال سنة لم تنته")
                             .arg(closing.toString(kDateFormat), today.toString(kDateFormat)));

    Plan plan;
    plan.request = request;
    plan.year = closing.year();
    plan.openingDate = closing.addDays(1);
    const QString yearText = BookCalendar::yearText(plan.year);

    Query span(m_company);
    // Summing the comparisons counts rows: inyear counts the year's lines, and later counts lines
    // of a later year or dated after the closing day.
    span.add(QStringLiteral("Select Sum(Yr= :Y) as inyear, Sum(Yr > :Y or XDate > :D) as later From Details"));
    span.bindText(QStringLiteral("Y"), yearText).bindDate(QStringLiteral("D"), closing);
    span.open();
    if (span.field(QStringLiteral("inyear")).toLongLong() == 0)
        throw InputError(QStringLiteral("لا توجد قيود في سنة %1 في هذه الجهة، التاريخ %2 ليس نهاية سنة من بياناتها")
                             .arg(yearText, closing.toString(kDateFormat)));
    if (span.field(QStringLiteral("later")).toLongLong() > 0)
        throw InputError(QStringLiteral("في هذه الجهة قيود بعد %1، التاريخ ليس نهاية بياناتها. "
                                        "يجب نقل قيود السنة التالية او اختيار نهاية آخر سنة فيها")
                             .arg(closing.toString(kDateFormat)));

    const QString result = request.resultAccount.trimmed();
    if (result.isEmpty())
        throw InputError(QStringLiteral("يجب تحديد حساب النتيجة"));
    Query names(m_company);
    names.add(QStringLiteral("Select ano, aname From acclist"));
    names.open();
    // The chart maps account numbers to names and serves both the existence checks and the line
    // names.
    QHash<QString, QString> chart;
    for (; !names.eof(); names.next())
        chart.insert(names.field(QStringLiteral("ano")).toString(), names.field(QStringLiteral("aname")).toString());
    if (!chart.contains(result))
        throw InputError(QStringLiteral("حساب النتيجة %1 غير موجود في الدليل").arg(result));
    PostingAccounts::check(m_company, result);

    // The balance sheet's own refusal when it has no assets assigned.
    FinalStatement::compute(m_company, {StatementKind::BalanceSheet, {plan.year, 0}});
    Items sheet = StatementAssignment::list(m_company, StatementAssignment::Side::Debit, QStringLiteral("MEZANIA"));
    append(sheet, StatementAssignment::list(m_company, StatementAssignment::Side::Credit, QStringLiteral("MEZANIA")));
    const Items income = resultAccounts(m_company);
    if (income.empty())
        throw InputError(QStringLiteral("لم يتم تحديد بنود حساب المتاجرة ولا الارباح والخسائر ولا الايرادات والمصروفات، "
                                        "لا يمكن حساب نتيجة السنة"));
    // The result account must match a balance-sheet item and no result item. For example, "3101"
    // is refused when a result list holds "3", even if the sheet holds "31".
    if (covers(income, result) || !covers(sheet, result))
        throw InputError(QStringLiteral("حساب النتيجة %1 يجب ان يكون من بنود الميزانية وليس من بنود قوائم النتيجة")
                             .arg(result));
    checkNotOpened(plan.year + 1);

    const QString stock = ClosingStockRemoval::stockCondition(QStringLiteral("d"));
    const QString transfer =
        QStringLiteral("IfNull(d.applyx, 0)= %1").arg(static_cast<int>(OneSidedLine::Kind::Transfer));
    Query q(m_company);
    q.add(QStringLiteral("Select d.accno, Sum(If(%1, d.madeen - d.daeen, 0)) as stock,").arg(stock));
    // Closing-stock rows go only into the stock column. Transfer rows, including those whose
    // applyx is null and so is read as 0 when that matches, are kept out of debit and credit.
    q.add(QStringLiteral(" Sum(If(%1 or %2, 0, d.madeen)) as debit, Sum(If(%1 or %2, 0, d.daeen)) as credit")
              .arg(stock, transfer));
    q.add(QStringLiteral("From details d Where d.yr= :Y Group By d.accno"));
    q.bindText(QStringLiteral("Y"), yearText);
    q.open();
    // std::map orders the accounts by number, so the walk below is the same on each run.
    std::map<QString, Balances> accounts;
    for (; !q.eof(); q.next())
        accounts[q.field(QStringLiteral("accno")).toString()] = {q.field(QStringLiteral("debit")).toAmount(),
                                                                  q.field(QStringLiteral("credit")).toAmount(),
                                                                  q.field(QStringLiteral("stock")).toAmount()};

    Amount resultBalance;   // the result account's own balance, carried with the result
    for (const auto &[accNo, b] : accounts) {
        // An account with equal sides and no stock adds nothing to any line or to the result.
        if (b.debit == b.credit && b.stock.isZero())
            continue;
        // For example, debit 500, credit 200 and stock 100 give a net of 400, which lands on the
        // debit side.
        const Amount net = b.debit - b.credit + b.stock;
        if (!chart.contains(accNo))
            throw InputError(QStringLiteral("الحساب %1 عليه رصيد في سنة %2 وليس في الدليل، يجب اضافته الى الدليل قبل فتح السنة الجديدة")
                                 .arg(accNo, yearText));
        const QString name = chart.value(accNo);
        // The income test comes first, so an account on both kinds of list counts in the result.
        // For example, revenue credit 1000, expenses debit 600 and stock 200 give a profit of 600.
        if (covers(income, accNo)) {
            // Closing stock counts in the result and stays as the next year's opening stock.
            plan.result += b.credit - b.debit + b.stock;
            if (!b.stock.isZero())
                plan.lines.push_back(lineOf(accNo, name, b.stock, LineKind::Stock));
        } else if (accNo == result) {
            // The result account's own balance is not a separate line; it merges into the Result
            // line below.
            resultBalance = net;
        } else if (covers(sheet, accNo)) {
            if (!net.isZero())
                plan.lines.push_back(lineOf(accNo, name, net, LineKind::Balance));
        } else if (!net.isZero()) {
            const Line l = lineOf(accNo, name, net, LineKind::Unassigned);
            plan.unassigned.push_back(l);
            // Unassigned balances are always listed for refusal(), but they enter the entry only
            // when the request asks for it.
            if (request.carryUnassigned)
                plan.lines.push_back(l);
        }
    }
    // A profit is a credit on the equity account, a loss a debit.
    const Amount carried = resultBalance - plan.result;
    if (!carried.isZero())
        plan.lines.push_back(lineOf(result, chart.value(result), carried, LineKind::Result));
    // Each account yields at most one line, so the account numbers are unique and the unstable
    // sort still gives one order.
    std::sort(plan.lines.begin(), plan.lines.end(), [](const Line &a, const Line &b) { return a.accNo < b.accNo; });
    QStringList lineAccounts;
    for (const Line &l : plan.lines) {
        plan.totalDebit += l.debit;
        plan.totalCredit += l.credit;
        lineAccounts.append(l.accNo);
    }
    // A line an older workstation left on a summary account cannot open the new books.
    PostingAccounts::checkAll(m_company, lineAccounts);
    return plan;
}

QString NextYearOpening::open(const Plan &previewed, CompanyCreation &creation,
                              const CompanyCreation::Request &newCompany, const QString &operatorName)
{
    // The entries lock first, so no registration in the closing year slips between the
    // preview's check here and the lock date; a second opening of the same year waits here.
    Transaction closing(m_company);
    EntryLock::take(m_company);
    RightsGate::require(m_company, Right::OpeningEntry);
    // Line equality ignores accName, so renaming an account after the preview does not force a new
    // preview.
    const Plan plan = prepare(previewed.request);
    if (plan.lines != previewed.lines || plan.unassigned != previewed.unassigned)
        throw InputError(QStringLiteral("تغيرت ارصدة سنة %1 منذ المعاينة، يجب المعاينة من جديد قبل الانشاء").arg(plan.year));
    const QString refusal = plan.refusal();
    if (!refusal.isEmpty())
        throw InputError(refusal);

    const QDate &through = plan.request.closingDate;
    // The lock date is moved only when the current lock does not already reach the closing date.
    if (!PeriodLock::covers(PeriodLock::read(m_company), through))
        PeriodLock::set(m_company, through, false);

    std::vector<EntryRegistration::GivenLine> lines;
    for (const Line &l : plan.lines)
        lines.push_back({!l.debit.isZero(), l.debit.isZero() ? l.credit : l.debit, l.accNo, l.statement(), QString()});

    QString database;
    try {
        // The callback works on the new database. The audit record goes through the finished
        // company's connection, so it commits or rolls back together with the lock date and the
        // entry lock.
        database = creation.create(newCompany, [&](Connection &opened) {
            copyStatementLists(opened, m_company.currentDatabase());
            WorkingPeriod::start(opened, plan.openingDate);
            EntryLock::run(opened, [&] {
                EntryRegistration registration(opened, operatorName);
                // The opening entry is registered as entry "1", dated 1 January of the new year.
                registration.registerLines(QStringLiteral("1"), plan.openingDate, plan.description(), lines);
            });
            AuditTrail::record(m_company, operatorName, AuditTrail::Action::OpenYear, 0, 0, plan.year + 1,
                               opened.currentDatabase());
        });
        // database is set only once create() has returned, so the catch discards the new company
        // only when the commit fails.
        closing.commit();
    } catch (...) {
        // The new company stands only with the old one's lock: without it, it goes again.
        if (!database.isEmpty())
            creation.discard(database);
        throw;
    }
    return database;
}
