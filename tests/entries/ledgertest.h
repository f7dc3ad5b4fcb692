#pragma once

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

private:
    QStringList m_tables;
    bool m_withChart;
};
