#pragma once

#include <QString>
#include <QStringList>

#include <vector>

class Connection;

// Debit and credit totals of the ledger per stored account number, kept per year and per
// month of `xdate` in `kepttotals` by triggers on `details`, so every writer keeps them —
// this release, an older workstation, a restore or an import alike. Lines without a date
// sit in year -1; lines without an account number are not kept (they match no account).
//
// Rows: kind 1 = a year (mon 0), kind 2 = a month of a year (mon 0 … 12, as the date holds
// it), kind 3 = an entry's month and kind 4 its year (mon 0) as its lines' `yr` and `mon`
// name them (the final statements choose lines by those, not by date: each as its number
// where the text is plain digits, kNoPeriod where absent, kOddPeriod otherwise), kind 0 = the marker a complete rebuild leaves. Readers use the totals only while
// ready(): the triggers are in place, the last rebuild finished, and the ledger was neither
// emptied by TRUNCATE nor replaced since (neither fires a trigger).
class KeptTotals
{
public:
    static constexpr int kYear = 1;
    static constexpr int kMonth = 2;
    static constexpr int kPeriod = 3;
    static constexpr int kPeriodYear = 4;
    // kPeriod's yr or mon for a text that is absent, and for one that is not plain digits.
    static constexpr int kNoPeriod = -1;
    static constexpr int kOddPeriod = -2;

    // AsNeeded: when the triggers were (re)made, no rebuild ever finished or the ledger was
    // replaced behind them. UnlessExact: also when they differ from the ledger, compared
    // month by month (differingGroups). Later: never; the caller leaves it to another.
    enum class Rebuild { AsNeeded, UnlessExact, Later };
    // Creates the table and the triggers where missing and rebuilds the totals as `rebuild`
    // says; once at most. What could not be done goes to problems in Arabic; readers then sum
    // the ledger itself.
    static void ensure(Connection &company, QStringList &changes, QStringList &problems,
                       Rebuild rebuild = Rebuild::AsNeeded);
    // Recomputes every total from `details` in one transaction; writers wait meanwhile.
    static void rebuild(Connection &company);
    // Drops the triggers and the marker before a bulk load that is to be recomputed after.
    static void suspend(Connection &company);
    static bool ready(Connection &company);

    // The totals `details` implies, as rows (kind, yr, mon, accno, madeen, daeen).
    static QString fromLedgerSql();

    // The kinds, years and months whose kept totals may differ from the ledger's: each
    // compared whole, by its sums and its sums weighted by the account, from one pass over
    // the ledger's months. Every group that differs is among them; a listed one may still
    // match account by account. Empty when the totals are exact.
    struct Group
    {
        int kind = 0;
        int yr = 0;
        int mon = 0;
    };
    static std::vector<Group> differingGroups(Connection &company);

    // What ensure() makes: the table and the triggers on `details`.
    static QString table() { return QStringLiteral("kepttotals"); }
    static QStringList triggerNames();
};
