#pragma once

#include "store/usererror.h"
#include "tests/entries/entrytestdata.h"
#include "tests/support/companydatabasetest.h"

#include <QStringList>

#include <utility>

// The entry suites' common start: the ledger tables they use emptied and, unless a suite
// brings its own accounts, the small chart in place.
class LedgerTest : public CompanyDatabaseTest
{
protected:
    static QStringList entryTables()
    {
        return {QStringLiteral("details"), QStringLiteral("analysis"), QStringLiteral("balancesheet"),
                QStringLiteral("entitydesc"), QStringLiteral("tempentity"), QStringLiteral("tempentity2"),
                QStringLiteral("sermethod")};
    }

    explicit LedgerTest(QStringList tables = entryTables(), bool withChart = true)
        : m_tables(std::move(tables)), m_withChart(withChart)
    {
    }

    void SetUp() override
    {
        CompanyDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        emptyLedger();
        if (m_withChart)
            Seed_Chart(conn());
    }

    void emptyLedger() { db().empty(m_tables); }

    // What the operator is told when `step` is refused or the server rejects it.
    template <typename Step>
    static QString refusal(Step step)
    {
        try {
            step();
        } catch (const UserError &e) {
            return e.message();
        }
        return QStringLiteral("<accepted>");
    }

private:
    QStringList m_tables;
    bool m_withChart;
};
