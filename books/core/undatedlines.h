#pragma once

#include <QString>

#include <optional>

class Connection;

// Ledger lines whose date no range can place: none at all, or one of year 0 ("0000-00-00", as
// older workstations and lenient sessions left them). A report that chooses lines by their
// date leaves them out and says how many; the books check lists them with every other stored
// date no calendar has (2024-02-30, 2024-03-00), which the range comparisons still place.
class UndatedLines
{
public:
    // SQL: the line of table alias `alias` (empty: none) has no date a range can place.
    static QString condition(const QString &alias = {});
    // SQL: its date is missing or no calendar date.
    static QString invalidCondition(const QString &alias = {});

    // The lines a dated report would have read but for their dates.
    struct Scope
    {
        QString account;                 // empty: every account
        bool subAccounts = true;         // the account and every number beginning with it
        std::optional<int> entryYear;    // only lines of that entry year (`yr`)
    };
    static qint64 count(Connection &company, const Scope &scope);
    // What the report says of them; empty for none.
    static QString notice(qint64 count);
};
