/*
 * Reads a listing one page at a time with LIMIT and OFFSET over a fixed order. For running-balance
 * listings it adds a Balance column carrying debit minus credit from the listing's first row. The
 * row count is cached on first use. The balance where the last page ended is kept, so reading
 * straight on needs no extra query, while a jump sums every line before the page.
 */
#include "ledgers/core/ledgerpager.h"

#include "ledgers/core/ledgercolumns.h"
#include "ledgers/core/storeddates.h"
#include "store/query.h"

#include <limits>

LedgerPager::LedgerPager(Connection &company, Statement statement)
    : m_company(company)
    , m_statement(std::move(statement))
    , m_columns(m_statement.columns)
{
    if (!m_statement.balanceTerm.isEmpty())
        m_columns.push_back({LedgerColumns::kBalance, LedgerColumn::Kind::Amount});
}

int LedgerPager::rowCount()
{
    // Counted once; lines added or removed afterwards do not change the cached count.
    if (!m_rowCount) {
        Query q(m_company);
        q.add(QStringLiteral("SELECT Count(*) AS LineCount ")).add(m_statement.from);
        m_statement.bind(q);
        q.open();
        m_rowCount = q.field(QStringLiteral("LineCount")).toInt();
    }
    return *m_rowCount;
}

Amount LedgerPager::balanceBefore(int offset)
{
    if (offset == 0)
        return {};
    // Example: page(0,100) leaves the next offset at 100, so page(100,100) reuses that balance,
    // while page(500,100) sums the first 500 lines in the listing's order.
    if (offset == m_nextOffset)
        return m_nextBalance;
    const StoredDates storedDates(m_company);
    Query q(m_company);
    q.add(QStringLiteral("SELECT Sum(Movement) AS Opening FROM ("))
        .add(QStringLiteral("SELECT ") + m_statement.balanceTerm + QStringLiteral(" AS Movement "))
        .add(m_statement.from)
        .add(QStringLiteral("Order By ") + m_statement.orderBy)
        .add(QStringLiteral("LIMIT :PageStart) t"));
    m_statement.bind(q);
    q.bindInt(QStringLiteral("PageStart"), offset);
    q.open();
    return q.field(QStringLiteral("Opening")).toAmount();
}

LedgerRows LedgerPager::page(int offset, int count)
{
    const bool withBalance = !m_statement.balanceTerm.isEmpty();
    Amount balance = withBalance ? balanceBefore(offset) : Amount();

    const StoredDates storedDates(m_company);
    Query q(m_company);
    if (m_statement.key.isEmpty()) {
        q.add(m_statement.select)
            .add(m_statement.from)
            .add(QStringLiteral("Order By ") + m_statement.orderBy)
            .add(QStringLiteral("LIMIT :PageSize OFFSET :PageStart"));
    } else {
        // Keyed form: the inner query picks the page's keys in order, the join reads only those
        // lines whole, and the outer Order By restores the order the join does not keep.
        q.add(m_statement.select)
            .add(QStringLiteral("From (SELECT ") + m_statement.key + QStringLiteral(" AS k ") + m_statement.from)
            .add(QStringLiteral("  Order By ") + m_statement.orderBy)
            .add(QStringLiteral("  LIMIT :PageSize OFFSET :PageStart) p"))
            .add(m_statement.joinBack)
            .add(QStringLiteral("Order By ") + m_statement.orderBy);
    }
    m_statement.bind(q);
    q.bindInt(QStringLiteral("PageSize"), count);
    q.bindInt(QStringLiteral("PageStart"), offset);
    q.open();
    LedgerRows rows = LedgerRows::fromQuery(q, m_statement.columns);
    if (!withBalance)
        return rows;

    LedgerRows withBalances(m_columns);
    withBalances.reserve(rows.rowCount());
    const int debit = rows.columnIndex(LedgerColumns::kMadeen);
    const int credit = rows.columnIndex(LedgerColumns::kDaeen);
    for (int r = 0; r < rows.rowCount(); ++r) {
        std::vector<LedgerValue> row;
        row.reserve(m_columns.size());
        for (int c = 0; c < int(m_statement.columns.size()); ++c)
            row.push_back(rows.value(r, c));
        // The running figure is built from the read Madeen and Daeen, so pages agree with the
        // opening sum only when balanceTerm is that same difference for one line.
        balance += std::get<Amount>(rows.value(r, debit)) - std::get<Amount>(rows.value(r, credit));
        row.emplace_back(balance);
        withBalances.append(std::move(row));
    }
    m_nextOffset = offset + rows.rowCount();
    m_nextBalance = balance;
    return withBalances;
}

LedgerRows LedgerPager::all()
{
    // One pass from the first row; a huge page costs nothing extra on the server.
    return page(0, std::numeric_limits<int>::max());
}
