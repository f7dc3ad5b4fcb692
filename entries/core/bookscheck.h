#pragma once

#include <QString>
#include <QStringList>

#include <vector>

class Connection;

// Reads a company's books and reports what double-entry bookkeeping and the program's own
// writing rules never allow: an entry whose sides differ, one number given to two entries,
// copies that no longer match the ledger, descriptions left without lines, lines of accounts
// the chart does not hold or holds above its deepest level, lines without a date a calendar
// has. Reads only; repairs nothing.
class BooksCheck
{
public:
    enum class Kind {
        Unbalanced,
        DuplicateNumbers,
        AnalysisCopy,
        BalanceSheetCopy,
        DescriptionWithoutLines,
        UnknownAccounts,
        SummaryAccounts,
        LineDates,           // lines whose date is missing or no calendar date: dated reports leave them out
        KeptTotals,
        AuditChain,          // the audit trail changed by hand: its first broken row
        OneSidedTransfers,   // listed apart, not a fault: a transfer carries one side by design
    };

    struct Finding
    {
        Kind kind;
        int count = 0;
        QStringList examples;   // the first few, as the operator reads them
    };

    static constexpr int kExamples = 5;

    explicit BooksCheck(Connection &company);

    // Every check in the order of Kind.
    std::vector<Finding> run();
    // Whether any finding other than the listed transfers has a count.
    static bool clean(const std::vector<Finding> &findings);
    static QString caption(Kind kind);

    // Document types of the lines that carry a final statement's result onward on one side
    // only; their entries are listed apart from the unbalanced ones.
    static QStringList transferDocumentTypes() { return {}; }

    // Where a finding of a statement below can lie: the whole ledger, or a few months (by
    // their year and month as the rows hold them) or accounts that one cheap pass over the
    // books has singled out. Each statement stays exact on its own; a scope only spares it the
    // rest of the ledger.
    struct Scope
    {
        bool everything = true;
        std::vector<std::pair<QString, QString>> months;
        bool unperiodised = false;   // rows whose year or month is missing
        QStringList accounts;
        bool noAccount = false;      // lines without an account number
        bool none() const { return !everything && months.empty() && !unperiodised && accounts.isEmpty() && !noAccount; }
    };

private:
    struct Scopes;
    Scopes narrow(int method);

    Finding unbalanced(const QStringList &transferTypes, bool transfers, const Scope &scope);
    Finding duplicateNumbers(int method, const Scope &scope);
    Finding analysisCopy(const Scope &scope);
    Finding balanceSheetCopy(const Scope &scope);
    Finding descriptionsWithoutLines(const Scope &scope);
    Finding unknownAccounts(const Scope &scope);
    Finding summaryAccounts(const Scope &scope);
    Finding lineDates(const Scope &scope);
    Finding keptTotals();
    Finding auditChain();

    Connection &m_company;
};
