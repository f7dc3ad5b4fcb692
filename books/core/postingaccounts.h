#pragma once

#include <QString>
#include <QStringList>

class Connection;
class ResultSet;

// Ledger lines go on accounts of the chart's deepest level only. A total covers every account
// number that begins with it, so a line on a summary account shows in that account's total but
// under none of the accounts of the deepest level: the trial balance by that level no longer
// balances, and the statements built from leaf accounts miss it. Every writer of ledger lines
// asks here before it writes; an account the chart does not hold is the writer's own concern.
class PostingAccounts
{
public:
    // The deepest level of the chart of accounts; accounts of that level take no sub-accounts.
    static constexpr int kDeepestLevel = 5;

    static QString refusal(const QString &accNo);

    // Refuses (EntryRefusal naming the account) an account that stands in the chart above the
    // deepest level.
    static void check(Connection &company, const QString &accNo);
    // The same for every account of buffer lines (column accno), the first one refused by
    // account number.
    static void checkLines(Connection &company, const ResultSet &lines);
    static void checkAll(Connection &company, const QStringList &accNos);
    // Refuses the account of the first row the statement returns (its first column), for a
    // writer that finds its lines in a table of its own.
    static void refuseFirst(class Query &accounts);

    // A condition on a ledger alias that holds for lines on accounts the chart holds above the
    // deepest level.
    static QString summaryAccountCondition(const QString &alias);
};
