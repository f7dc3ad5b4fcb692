/*
 * Builds a final statement in memory. compute checks the period against the kind, fetches the
 * debit- and credit-side assignments, reads the ledger sums once and turns each assigned account
 * into a line sized by its prefix balance. Result formats the totals, the profit or loss and the
 * balance sheet's note, and paired sets both sides out row by row.
 */
#include "statements/core/finalstatement.h"

#include "statements/core/statementassignment.h"
#include "store/amountformat.h"
#include "store/inputerror.h"
#include "store/query.h"

#include <QHash>

#include <algorithm>

namespace {

const QString kGridPattern = QStringLiteral("###,###,##0.000");

// The assigned accounts' names in one read; a name is kept whole, whatever a work table would hold.
QHash<QString, QString> accountNames(Connection &company, const std::vector<StatementAssignment::Item> &a,
                                     const std::vector<StatementAssignment::Item> &b)
{
    // Nothing assigned returns an empty map, so no query with an empty "In ()" is built.
    QHash<QString, QString> names;
    if (a.empty() && b.empty())
        return names;
    // One placeholder per item of both lists, b numbered on after a: two items in a and one in b
    // give :a0, :a1 and :a2. The binding loop walks the lists in the same order.
    QStringList placeholders;
    for (size_t i = 0; i < a.size() + b.size(); ++i)
        placeholders << QStringLiteral(":a%1").arg(i);
    Query q(company);
    q.add(QStringLiteral("Select ano, aname From acclist Where ano In (%1)").arg(placeholders.join(QStringLiteral(", "))));
    int i = 0;
    for (const auto *items : {&a, &b})
        for (const StatementAssignment::Item &item : *items)
            q.bindText(QStringLiteral("a%1").arg(i++), item.accNo);
    q.open();
    for (; !q.eof(); q.next())
        names.insert(q.field(QStringLiteral("ano")).toString(), q.field(QStringLiteral("aname")).toString());
    return names;
}

std::vector<FinalStatement::Line> sideLines(const std::vector<StatementAssignment::Item> &items, const AccountSums &sums,
                                            const QHash<QString, QString> &names, Amount &total)
{
    std::vector<FinalStatement::Line> lines;
    for (const StatementAssignment::Item &item : items) {
        // An assigned account "12" also takes in every stored number that starts with it, such as
        // "121".
        const AccountSums::Sums s = sums.total(item.accNo);
        // Only the size is kept: credit 100 against debit 130 gives 30, as credit 130 against
        // debit 100 does. The side comes from the assignment.
        const Amount amount = (s.credit - s.debit).abs();
        // A zero balance gives no line and adds nothing to the side's running total.
        if (amount.isZero())
            continue;
        lines.push_back({item.accNo, names.value(item.accNo), amount});
        total += amount;
    }
    return lines;
}

} // namespace

QString FinalStatement::Result::resultLabel() const
{
    // Equal totals give a result of zero, which is not negative, so they take the profit label.
    return isLoss() ? traits().lossLabel : traits().profitLabel;
}

QString FinalStatement::Result::totalText(const Amount &total) const
{
    // Grouped by thousands, as every other figure the screens and reports show.
    return Format_Amount(total, kGridPattern);
}

QString FinalStatement::Result::sidesNote() const
{
    if (inputs.kind != StatementKind::BalanceSheet)
        return {};
    if (!sidesDiffer())
        return QStringLiteral("الاصول تساوي الخصوم وحقوق الملكية");
    const Amount difference = (totalDebit - totalCredit).abs();
    return QStringLiteral("الاصول %1 الخصوم وحقوق الملكية بمبلغ %2")
        .arg(totalDebit > totalCredit ? QStringLiteral("تزيد على") : QStringLiteral("تنقص عن"),
             Format_Amount(difference, QStringLiteral("###,###,##0.000")));
}

QString FinalStatement::Result::resultText() const
{
    if (!traits().hasResult())
        return {};
    // The profit and loss account shows a loss by its size under its label.
    if (inputs.kind == StatementKind::ProfitLoss)
        return Format_Amount(result().abs(), kGridPattern);
    return totalText(result());
}

FinalStatement::Result FinalStatement::compute(Connection &company, const Inputs &inputs, LedgerSums::Source source)
{
    const StatementTraits &traits = StatementTraits::of(inputs.kind);
    inputs.period.check();
    // A yearly kind needs month 0.
    if (!traits.monthly && inputs.period.month != 0)
        throw InputError(QStringLiteral("هذه القائمة سنوية"));

    const auto debitItems = StatementAssignment::list(company, StatementAssignment::Side::Debit,
                                                      QLatin1String(traits.debitCode));
    if (inputs.kind == StatementKind::BalanceSheet && debitItems.empty())
        throw InputError(QStringLiteral("لم يتم تحديد بنود الميزانية"));
    const auto creditItems = StatementAssignment::list(company, StatementAssignment::Side::Credit,
                                                       QLatin1String(traits.creditCode));

    Result result;
    result.inputs = inputs;
    // With nothing assigned on either side, no ledger is read; lines stay empty and totals stay
    // default.
    if (debitItems.empty() && creditItems.empty())
        return result;

    // A monthly statement with no month chosen asks for month "00", which no entry has.
    const std::optional<int> month = traits.monthly ? std::optional<int>(inputs.period.month) : std::nullopt;
    const AccountSums sums = LedgerSums::entryPeriod(company, inputs.period.year, month, source);
    const QHash<QString, QString> names = accountNames(company, debitItems, creditItems);

    result.debitLines = sideLines(debitItems, sums, names, result.totalDebit);
    result.creditLines = sideLines(creditItems, sums, names, result.totalCredit);
    return result;
}

std::vector<FinalStatement::PairedRow> FinalStatement::paired(const Result &result)
{
    // Rows run to the longer side: 3 debit and 5 credit lines give 5 rows, with the debit left
    // empty in the last two.
    const size_t n = std::max(result.debitLines.size(), result.creditLines.size());
    std::vector<PairedRow> rows(n);
    for (size_t i = 0; i < n; ++i) {
        if (i < result.debitLines.size())
            rows[i].debit = result.debitLines[i];
        if (i < result.creditLines.size())
            rows[i].credit = result.creditLines[i];
    }
    return rows;
}
