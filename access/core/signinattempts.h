#pragma once

#include <QString>

#include <chrono>
#include <functional>

class Connection;

// Sign-ins of an operator to a company, good and failed, as rows of the company's audit trail
// (operator, workstation, time), and the wait that failures in a row impose: after five, each
// further attempt waits a growing delay, up to thirty seconds.
class SignInAttempts
{
public:
    static constexpr int kFreeFailures = 5;
    static constexpr std::chrono::milliseconds kLongestWait{30000};
    using Waiter = std::function<void(std::chrono::milliseconds)>;

    // `step`: the first wait (info.txt "signin_delay_ms"); it doubles with each further failure.
    SignInAttempts(Connection &company, std::chrono::milliseconds step);

    // Failed attempts since the operator's last sign-in to this company.
    int failuresInARow(const QString &name);
    std::chrono::milliseconds waitAfter(int failures) const;
    // Waits (through `wait`) as long as the failures so far ask, then returns their number.
    int waitForTurn(const QString &name, const Waiter &wait);

    void recordFailure(const QString &name);
    // `failuresBefore` goes into the row, so the trail says what preceded the sign-in.
    void recordSignIn(const QString &name, int failuresBefore);

    // The words the operator is shown after signing in past failed attempts.
    static QString failuresNotice(int failures);

private:
    Connection &m_company;
    std::chrono::milliseconds m_step;
};
