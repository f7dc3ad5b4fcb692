/*
 * Keeps per-account amounts in a vector sorted by account number as text, so a prefix's sums are
 * found with one binary search. fromResult reads and sorts, merge adds or subtracts another set
 * and keeps the order, and asPrevious shifts movement into the previous columns. Rows with the
 * same number are never combined.
 */
#include "statements/core/accountsums.h"

#include "store/field.h"
#include "store/resultset.h"

#include <algorithm>

AccountSums::Sums &AccountSums::Sums::operator+=(const Sums &o)
{
    debit += o.debit;
    credit += o.credit;
    prevDebit += o.prevDebit;
    prevCredit += o.prevCredit;
    return *this;
}

AccountSums AccountSums::fromResult(const ResultSet &rows, const char *debit, const char *credit,
                                    const char *prevDebit, const char *prevCredit)
{
    // A null column name maps to -1, so amount yields a default Amount for that column on every
    // row.
    auto column = [&rows](const char *name) { return name ? rows.requiredColumn(QLatin1String(name)) : -1; };
    const int acc = rows.requiredColumn(QStringLiteral("accno"));
    const int d = column(debit), c = column(credit), pd = column(prevDebit), pc = column(prevCredit);
    auto amount = [&rows](int r, int col) { return col < 0 ? Amount() : Field({}, &rows.cell(r, col)).toAmount(); };

    AccountSums sums;
    sums.m_rows.reserve(size_t(rows.rowCount()));
    for (int r = 0; r < rows.rowCount(); ++r) {
        // Lines without an account number match no prefix.
        if (!rows.cell(r, acc).has_value())
            continue;
        Sums s{amount(r, d), amount(r, c), amount(r, pd), amount(r, pc)};
        sums.m_rows.emplace_back(Field({}, &rows.cell(r, acc)).toString(), s);
    }
    std::sort(sums.m_rows.begin(), sums.m_rows.end(),
              [](const auto &a, const auto &b) { return a.first < b.first; });
    return sums;
}

void AccountSums::merge(const AccountSums &other, int sign)
{
    // The other set's rows are appended, and middle marks where they begin, so only they are
    // negated and inplace_merge can join the two sorted runs. For example, ["11","2"] merged with
    // ["12"] gives ["11","12","2"].
    const auto middle = m_rows.insert(m_rows.end(), other.m_rows.begin(), other.m_rows.end());
    if (sign < 0) {
        for (auto it = middle; it != m_rows.end(); ++it) {
            Sums &s = it->second;
            s = Sums{-s.debit, -s.credit, -s.prevDebit, -s.prevCredit};
        }
    }
    std::inplace_merge(m_rows.begin(), middle, m_rows.end(),
                       [](const auto &a, const auto &b) { return a.first < b.first; });
}

AccountSums AccountSums::asPrevious() const
{
    AccountSums moved = *this;
    for (auto &row : moved.m_rows)
        row.second = Sums{Amount(), Amount(), row.second.debit + row.second.prevDebit, row.second.credit + row.second.prevCredit};
    return moved;
}

AccountSums::Sums AccountSums::total(const QString &prefix) const
{
    Sums s;
    // Every number beginning with prefix sorts at or after it, and they sit together.
    auto it = std::lower_bound(m_rows.begin(), m_rows.end(), prefix,
                               [](const auto &row, const QString &p) { return row.first < p; });
    for (; it != m_rows.end() && it->first.startsWith(prefix); ++it)
        s += it->second;
    return s;
}
