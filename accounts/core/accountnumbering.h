#pragma once

#include <QString>

#include <optional>

class Connection;

// A sub-account's number is made from its parent's: the largest number of the next level that
// begins with the parent's, plus one; the first one is the parent's number followed by 01
// (001 under a level-4 account). A sequence ends where the next number would leave the
// parent's first digit or end in "00".
class AccountNumbering
{
public:
    static constexpr int NameLength = 75;    // acclist.aname

    // deepestLevel: GenAccLevel; accounts of that level take no sub-accounts.
    AccountNumbering(Connection &conn, int deepestLevel);

    // Throws InputError "يجب تحديد اسم الحساب" for an empty name, and for one the chart
    // cannot store.
    static void checkName(const QString &name);

    // The candidate after the largest existing sub-account number (0: none yet); empty when
    // the sequence is exhausted.
    static std::optional<QString> candidateAfter(const QString &parentNo, int parentLevel, qint64 largest);

    // The number the next sub-account would get. Throws InputError with the operator's message.
    QString nextNumber(const QString &parentNo, int parentLevel);
    // Adds the sub-account under the parent and returns its number.
    QString add(const QString &parentNo, int parentLevel, const QString &name);

private:
    qint64 largestSubAccount(const QString &parentNo, int parentLevel);

    Connection &m_conn;
    int m_deepestLevel;
};
