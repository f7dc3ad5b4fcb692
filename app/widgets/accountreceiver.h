#pragma once

#include <QString>

// A screen that the chart of accounts, opened as a picker, hands the chosen account to.
class AccountReceiver
{
public:
    virtual void receiveAccount(const QString &ano, const QString &name) = 0;

protected:
    ~AccountReceiver() = default;
};
