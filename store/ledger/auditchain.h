#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class Connection;

// The audit trail as a chain: each row of `audittrail` carries in `chain` a SHA-256 over the
// previous row's hash and its own content, set by a trigger as the row is inserted, in the
// change's own transaction, whoever inserts it. One head row (`auditchain`) holds the last
// hash; its row lock puts the writers in line. A row deleted, changed or inserted out of
// order by SQL breaks the chain from there on; rows from before the chain existed carry none.
class AuditChain
{
public:
    // Adds the column, the head and the trigger where missing; what could not be done goes to
    // problems in Arabic.
    static void ensure(Connection &company, QStringList &changes, QStringList &problems);

    struct Break
    {
        qint64 sn = 0;         // the first row that does not follow; 0: rows after the last were removed
        QString description;   // in Arabic, for the books check
    };
    // The first place the chain is broken, or nothing when it holds.
    static std::optional<Break> firstBreak(Connection &company);
    // The hash the chain ends with and the number of chained rows, for keeping elsewhere.
    static QString head(Connection &company);

    // The text a row's hash is taken over, for the row named by `row` ("NEW" in the trigger).
    static QString contentSql(const QString &row);
    // The trigger's name, which a restore leaves to the schema step to make.
    static QString triggerName();
};
