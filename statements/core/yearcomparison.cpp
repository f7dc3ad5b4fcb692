/*
 * Sets a report of this year's company beside the same report of another company a year earlier.
 * previousInputs shifts the inputs back a year after checking that the earlier year is one of the
 * books'. The trialBalance, periodTrialBalance and statement functions compute both reports, each
 * on its own connection, and pass them to the of… builders. Trial balances are merged by ofSheets,
 * which pairs each account of either year through an ordered map and shows the two sides of the
 * closing balance. Statements are merged side by side, debit lines first. A trial balance's totals
 * come from addTotals; a statement takes its own two totals and its result.
 */
#include "statements/core/yearcomparison.h"

#include "statements/core/statementcolumns.h"
#include "statements/core/statementperiod.h"
#include "store/bookcalendar.h"
#include "store/inputerror.h"

#include <map>

namespace {

const QString kDayFormat = QStringLiteral("yyyy/MM/dd");

// An invalid date passes through unchanged. QDate::addYears moves 29 February to 28 February when
// the earlier year is not a leap year.
QDate yearBack(const QDate &day)
{
    return day.isValid() ? day.addYears(-1) : day;
}

// The message names the year that is missing from the books, not the year that was asked for.
void checkPreviousYear(int year)
{
    if (!BookCalendar::containsYear(year))
        throw InputError(QStringLiteral("لا توجد سنة سابقة للمقارنة: سنة %1 خارج سنوات الدفاتر").arg(year));
}

QString rangeText(const TrialBalance::Inputs &in)
{
    // Without a date range each report covers every entry of its own company, so the text names no
    // dates.
    if (!in.byDate)
        return QStringLiteral("كل القيود");
    return QStringLiteral("من %1 الى %2").arg(in.from.toString(kDayFormat), in.to.toString(kDayFormat));
}

QString statementPeriodText(const FinalStatement::Inputs &in)
{
    if (in.period.month == 0)
        return QStringLiteral("سنة %1").arg(in.period.year);
    return QStringLiteral("شهر %1 %2").arg(BookCalendar::monthName(in.period.month)).arg(in.period.year);
}

// Sums of each shown column, and of the difference.
void addTotals(YearComparison::Result &r)
{
    // With no rows, the total vectors stay empty instead of being filled with zeros, and
    // differenceTotal keeps its default.
    if (r.rows.empty())
        return;
    // Every row built by ofSheets has two shown figures, so n is 2 and both total vectors get two
    // columns.
    const size_t n = r.rows.front().shownCurrent.size();
    r.currentTotals.assign(n, Amount());
    r.previousTotals.assign(n, Amount());
    for (const YearComparison::Row &row : r.rows) {
        for (size_t i = 0; i < n; ++i) {
            r.currentTotals[i] += row.shownCurrent[i];
            r.previousTotals[i] += row.shownPrevious[i];
        }
        r.differenceTotal += row.difference;
    }
}

// The pointers point into the caller's row vectors and are used only while ofSheets runs.
struct Pair
{
    const SheetLine *current = nullptr;
    const SheetLine *previous = nullptr;
};

// Each account of either year once, in account order.
std::map<QString, Pair> pairByAccount(const std::vector<SheetLine> &current, const std::vector<SheetLine> &previous)
{
    // The map orders accounts by comparing account-number strings, so "10" sorts before "9". If an
    // account appears twice in one year, its later line replaces the earlier one.
    std::map<QString, Pair> accounts;
    for (const SheetLine &l : current)
        accounts[l.accNo].current = &l;
    for (const SheetLine &l : previous)
        accounts[l.accNo].previous = &l;
    return accounts;
}

YearComparison::Result ofSheets(YearComparison::Report report, const std::vector<SheetLine> &current,
                                const std::vector<SheetLine> &previous, bool withPrevious)
{
    YearComparison::Result r;
    r.report = report;
    // A year that lacks the account contributes a default SheetLine. With withPrevious the row has
    // six figures (previous debit and credit, movement, balance); without it, four.
    const auto figures = [withPrevious](const SheetLine *l) {
        const SheetLine none;
        const SheetLine &s = l ? *l : none;
        std::vector<Amount> a;
        if (withPrevious)
            a = {s.prevDebit, s.prevCredit};
        for (const Amount &x : {s.debit, s.credit, s.balanceDebit, s.balanceCredit})
            a.push_back(x);
        return a;
    };
    for (const auto &[accNo, pair] : pairByAccount(current, previous)) {
        YearComparison::Row row;
        row.accNo = accNo;
        // Every map entry has at least one pointer set, so the name comes from the current year
        // when present and otherwise from the previous year.
        row.accName = pair.current ? pair.current->accName : pair.previous->accName;
        row.current = figures(pair.current);
        row.previous = figures(pair.previous);
        const size_t n = row.current.size();
        // The last two figures are the closing balance's debit and credit, whatever the column
        // count.
        row.shownCurrent = {row.current[n - 2], row.current[n - 1]};
        row.shownPrevious = {row.previous[n - 2], row.previous[n - 1]};
        // For example, a current debit balance of 300 and a previous credit balance of 100 give
        // (300 - 0) - (0 - 100) = 400.
        row.difference = (row.current[n - 2] - row.current[n - 1]) - (row.previous[n - 2] - row.previous[n - 1]);
        r.rows.push_back(std::move(row));
    }
    addTotals(r);
    return r;
}

} // namespace

QStringList YearComparison::Result::header() const
{
    switch (report) {
    case Report::TrialBalance: return StatementColumns::trialBalanceCompared();
    case Report::PeriodTrialBalance: return StatementColumns::periodTrialBalanceCompared();
    case Report::Statement: break;
    }
    return StatementColumns::statementLinesCompared();
}

QStringList YearComparison::Result::shownColumns() const
{
    return report == Report::Statement ? StatementColumns::statementShown() : StatementColumns::trialBalanceShown();
}

TrialBalance::Inputs YearComparison::previousInputs(const TrialBalance::Inputs &inputs)
{
    TrialBalance::Inputs in = inputs;
    // Without a range both companies are read over all their entries, so the inputs are returned
    // unchanged.
    if (in.byDate) {
        StatementPeriod::checkDate(inputs.from);
        StatementPeriod::checkDate(inputs.to);
        checkPreviousYear(inputs.from.year() - 1);
        in.from = yearBack(inputs.from);
        in.to = yearBack(inputs.to);
    }
    return in;
}

PeriodTrialBalance::Inputs YearComparison::previousInputs(const PeriodTrialBalance::Inputs &inputs)
{
    // Both the fiscal year and the year of upTo must have an earlier year in the books. The
    // returned aggregate is filled in the order year, then upTo.
    StatementPeriod::checkYear(inputs.year);
    StatementPeriod::checkDate(inputs.upTo);
    checkPreviousYear(inputs.year - 1);
    checkPreviousYear(inputs.upTo.year() - 1);
    return {inputs.year - 1, yearBack(inputs.upTo)};
}

FinalStatement::Inputs YearComparison::previousInputs(const FinalStatement::Inputs &inputs)
{
    // check validates the year and a month from 0 to 12. Only the year moves back; the month stays
    // the same.
    inputs.period.check();
    checkPreviousYear(inputs.period.year - 1);
    FinalStatement::Inputs in = inputs;
    in.period.year -= 1;
    return in;
}

YearComparison::Result YearComparison::trialBalance(Connection &current, Connection &previous,
                                                    const TrialBalance::Inputs &inputs, const QString &previousCompany)
{
    // The previous inputs are worked out first, so a refused year throws before either report is
    // computed.
    const TrialBalance::Inputs last = previousInputs(inputs);
    return ofTrialBalances(TrialBalance::compute(current, inputs), TrialBalance::compute(previous, last), previousCompany);
}

YearComparison::Result YearComparison::periodTrialBalance(Connection &current, Connection &previous,
                                                          const PeriodTrialBalance::Inputs &inputs,
                                                          const QString &previousCompany)
{
    const PeriodTrialBalance::Inputs last = previousInputs(inputs);
    return ofPeriodTrialBalances(PeriodTrialBalance::compute(current, inputs), PeriodTrialBalance::compute(previous, last),
                                 previousCompany);
}

YearComparison::Result YearComparison::statement(Connection &current, Connection &previous,
                                                 const FinalStatement::Inputs &inputs, const QString &previousCompany)
{
    const FinalStatement::Inputs last = previousInputs(inputs);
    return ofStatements(FinalStatement::compute(current, inputs), FinalStatement::compute(previous, last), previousCompany);
}

YearComparison::Result YearComparison::ofTrialBalances(const TrialBalance::Result &current,
                                                       const TrialBalance::Result &previous,
                                                       const QString &previousCompany)
{
    // Trial balance rows carry six figures each; a period trial balance, at 524, carries four.
    Result r = ofSheets(Report::TrialBalance, current.rows, previous.rows, true);
    r.currentPeriod = rangeText(current.inputs);
    r.previousPeriod = rangeText(previous.inputs);
    r.previousCompany = previousCompany;
    return r;
}

YearComparison::Result YearComparison::ofPeriodTrialBalances(const PeriodTrialBalance::Result &current,
                                                             const PeriodTrialBalance::Result &previous,
                                                             const QString &previousCompany)
{
    Result r = ofSheets(Report::PeriodTrialBalance, current.rows, previous.rows, false);
    const auto text = [](const PeriodTrialBalance::Inputs &in) {
        return QStringLiteral("سنة %1 حتى %2").arg(in.year).arg(in.upTo.toString(kDayFormat));
    };
    r.currentPeriod = text(current.inputs);
    r.previousPeriod = text(previous.inputs);
    r.previousCompany = previousCompany;
    return r;
}

YearComparison::Result YearComparison::ofStatements(const FinalStatement::Result &current,
                                                    const FinalStatement::Result &previous,
                                                    const QString &previousCompany)
{
    Result r;
    r.report = Report::Statement;
    r.title = current.traits().title;
    r.currentPeriod = statementPeriodText(current.inputs);
    r.previousPeriod = statementPeriodText(previous.inputs);
    r.previousCompany = previousCompany;
    // Each side pairs its lines by account in map order and appends them to r.rows, so all "M"
    // rows come before all "D" rows. "M" places the amount in the first of two columns and "D" in
    // the second.
    const auto side = [&r](const QString &mark, const std::vector<FinalStatement::Line> &now,
                           const std::vector<FinalStatement::Line> &before) {
        std::map<QString, std::pair<const FinalStatement::Line *, const FinalStatement::Line *>> accounts;
        for (const auto &l : now)
            accounts[l.accNo].first = &l;
        for (const auto &l : before)
            accounts[l.accNo].second = &l;
        const bool debit = mark == QLatin1String("M");
        for (const auto &[accNo, pair] : accounts) {
            const Amount amount = pair.first ? pair.first->amount : Amount();
            const Amount last = pair.second ? pair.second->amount : Amount();
            Row row;
            row.side = mark;
            row.accNo = accNo;
            row.accName = pair.first ? pair.first->accName : pair.second->accName;
            row.current = debit ? std::vector<Amount>{amount, Amount()} : std::vector<Amount>{Amount(), amount};
            row.previous = debit ? std::vector<Amount>{last, Amount()} : std::vector<Amount>{Amount(), last};
            row.shownCurrent = {amount};
            row.shownPrevious = {last};
            // A line missing in one year counts as zero there. For example, 700 now against no
            // line last year gives a difference of 700.
            row.difference = amount - last;
            r.rows.push_back(std::move(row));
        }
    };
    side(QStringLiteral("M"), current.debitLines, previous.debitLines);
    side(QStringLiteral("D"), current.creditLines, previous.creditLines);
    // A statement's totals are its two sides'.
    r.currentTotals = {current.totalDebit, current.totalCredit};
    r.previousTotals = {previous.totalDebit, previous.totalCredit};
    // The result fields are filled only when the statement kind has a result. differenceTotal
    // stays at its default for statements, because addTotals is not called on this path.
    r.hasResult = current.traits().hasResult();
    if (r.hasResult) {
        r.currentResult = current.result();
        r.previousResult = previous.result();
        r.resultLabel = current.resultLabel();
        r.previousResultLabel = previous.resultLabel();
    }
    return r;
}
