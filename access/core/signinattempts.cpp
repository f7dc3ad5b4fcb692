/*
 * Counts an operator's failed sign-ins since his last good one, turns that count into a growing
 * wait, and writes both kinds of attempt as audit-trail rows of the company connection.
 * waitForTurn counts the failures, passes the wait to the caller's waiter, and returns the count.
 * The caller then passes that count to recordSignIn after a success, or calls recordFailure after
 * a refusal. Each write runs inside a RetryingTransaction.
 */
#include "access/core/signinattempts.h"

#include "books/core/audittrail.h"
#include "store/query.h"
#include "store/retryingtransaction.h"

#include <QDate>

#include <algorithm>

SignInAttempts::SignInAttempts(Connection &company, std::chrono::milliseconds step)
    : m_company(company), m_step(step)
{
}

int SignInAttempts::failuresInARow(const QString &name)
{
    Query q(m_company);
    // Counts SignInFailed rows whose serial number lies above that of the latest SignIn row.
    // IfNull turns "no sign-in yet" into 0, so then every failure counts. The name is cut to its
    // first 30 characters before matching.
    q.add(QStringLiteral("Select Count(*) as n From audittrail Where opname = :OP and action = :AF and sn > IfNull("));
    q.add(QStringLiteral("  (Select Max(sn) From audittrail Where opname = :OP and action = :AS), 0)"));
    q.bindText(QStringLiteral("OP"), name.left(30));
    q.bindText(QStringLiteral("AF"), AuditTrail::code(AuditTrail::Action::SignInFailed));
    q.bindText(QStringLiteral("AS"), AuditTrail::code(AuditTrail::Action::SignIn));
    q.open();
    return q.field(QStringLiteral("n")).toInt();
}

std::chrono::milliseconds SignInAttempts::waitAfter(int failures) const
{
    if (failures < kFreeFailures)
        return std::chrono::milliseconds(0);
    // Worked example with a 250 ms step: 5 failures give 0 doublings and 250 ms, 6 give 500 ms, 8
    // give 2000 ms, and 12 would give 32000 ms, which the min cuts to 30000. Capping the doublings
    // at 20 keeps the shift bounded.
    const int doublings = std::min(failures - kFreeFailures, 20);
    const std::chrono::milliseconds wait(m_step.count() * (qint64(1) << doublings));
    return std::min(wait, kLongestWait);
}

int SignInAttempts::waitForTurn(const QString &name, const Waiter &wait)
{
    const int failures = failuresInARow(name);
    const std::chrono::milliseconds pause = waitAfter(failures);
    // With fewer than five failures the waiter is never called.
    if (pause.count() > 0)
        wait(pause);
    return failures;
}

void SignInAttempts::recordFailure(const QString &name)
{
    RetryingTransaction::run(m_company, [&] {
        AuditTrail::record(m_company, name, AuditTrail::Action::SignInFailed, 0, 0, QDate::currentDate().year());
    });
}

void SignInAttempts::recordSignIn(const QString &name, int failuresBefore)
{
    // The detail stays empty when no failure preceded the sign-in.
    const QString detail = failuresBefore > 0 ? QStringLiteral("محاولات فاشلة قبله: %1").arg(failuresBefore) : QString();
    RetryingTransaction::run(m_company, [&] {
        AuditTrail::record(m_company, name, AuditTrail::Action::SignIn, 0, 0, QDate::currentDate().year(), detail);
    });
}

QString SignInAttempts::failuresNotice(int failures)
{
    return QStringLiteral("محاولات الدخول الفاشلة باسمك قبل دخولك هذا: %1. ان لم تكن انت صاحبها، غيّر كلمة مرورك وأبلغ المسؤول")
        .arg(failures);
}
