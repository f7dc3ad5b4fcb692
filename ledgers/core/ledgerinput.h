#pragma once

#include <QDate>
#include <QString>

class Connection;

// The checks every listing makes of what the operator typed, with the messages shown to him.
class LedgerInput
{
public:
    static constexpr int kMaxAccountDigits = 25;

    // Digits only, at most 25 of them; empty text only when allowed. Returns it trimmed.
    static QString account(const QString &text, bool mayBeEmpty);
    // Both dates valid and the first not after the second.
    static void dateRange(const QDate &from, const QDate &to);
    static void date(const QDate &date);
    static void year(int year);
    static void month(int month);
    // The message of a listing asked for an account that the chart does not hold.
    static QString unknownAccountMessage(const QString &account);
};
