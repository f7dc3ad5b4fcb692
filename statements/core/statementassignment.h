#pragma once

#include <QString>

#include <vector>

class Connection;

// The accounts assigned to the debit and credit sides of one statement code. An account
// stands at most once on one side of a code; taking it off touches no ledger line.
class StatementAssignment
{
public:
    enum class Side { Debit, Credit };

    struct Item
    {
        QString accNo;
        QString accName;
    };

    // InputError for a code that is not one of the six statement codes.
    StatementAssignment(Connection &company, const QString &code);

    const QString &code() const { return m_code; }
    QString title() const;

    // The side's accounts in account-number order.
    std::vector<Item> list(Side side) const;
    static std::vector<Item> list(Connection &company, Side side, const QString &code);

    // Adds the account with its name from the chart. Refuses an account the chart lacks
    // ("يجب تحديد رقم واسم الحساب") and one already on that side ("هذا الحساب موجود سابقاً").
    void add(Side side, const QString &accNo);
    void remove(Side side, const QString &accNo);

    // Puts the account on that side of code unless it stands there already; runs inside the
    // caller's protected write. True when a row was added.
    static bool ensureListed(Connection &company, Side side, const QString &code, const QString &accNo,
                             const QString &accName);

private:
    Connection &m_company;
    QString m_code;
};
