#pragma once

#include <QString>

// The five final statements: which assignment lists feed each side, whether they cover a
// month or a year, their titles and result wording, and where a transfer carries the result.
enum class StatementKind { Trading, RevenuesExpenses, ProfitLoss, OperatingCost, BalanceSheet };

struct StatementTraits
{
    StatementKind kind;
    const char *debitCode;      // list of `madeen` feeding the debit side
    const char *creditCode;     // list of `daeen` feeding the credit side
    bool monthly;
    QString title;
    QString profitLabel;        // empty: the statement shows no result
    QString lossLabel;
    QString transferDescription;   // empty: no transfer
    const char *transferCode;      // the statement whose lists receive the transferred account

    static const StatementTraits &of(StatementKind kind);
    bool hasResult() const { return !profitLabel.isEmpty(); }
    bool hasTransfer() const { return !transferDescription.isEmpty(); }
    // The right of the statement's screen, which a transfer of its result asks too.
    QString right() const;
};

// The six codes of the assignment lists and the title the assignment screen shows for each.
struct StatementCode
{
    static bool isKnown(const QString &code);
    // Empty for an unknown code.
    static QString assignmentTitle(const QString &code);
    // The right that governs changing the list; empty for an unknown code.
    static QString right(const QString &code);
};
