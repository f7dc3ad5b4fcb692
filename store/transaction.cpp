#include "store/transaction.h"

#include "store/connection.h"
#include "store/dberror.h"
#include "store/retryingtransaction.h"

#include <mysql.h>

#include <stdexcept>

namespace {

const QString kProof = QStringLiteral("sijallan_whole");
// "SAVEPOINT does not exist".
constexpr unsigned int kNoSavepoint = 1305;

QStringList opening(const QStringList &settings, const QString &start)
{
    return QStringList{QStringLiteral("Set autocommit= 0")} + settings
           + QStringList{start, QStringLiteral("Savepoint ") + kProof};
}

// Sends `statements` as one exchange and reads every answer: the index of the one that failed
// (the server runs none after it), or -1.
int sendTogether(Connection &connection, const QStringList &statements)
{
    connection.allowMultiStatements();
    MYSQL *h = connection.handle();
    const QByteArray text = statements.join(QStringLiteral(";\n")).toLatin1();
    if (mysql_real_query(h, text.constData(), static_cast<unsigned long>(text.size())) != 0)
        return 0;
    for (int at = 0;; ++at) {
        if (MYSQL_RES *res = mysql_store_result(h))
            mysql_free_result(res);
        else if (mysql_field_count(h) != 0)
            return at;
        const int next = mysql_next_result(h);
        if (next < 0)
            return -1;
        if (next > 0)
            return at + 1;
    }
}

// The savepoint could not be released: the transaction it was set in has ended.
bool notWhole(const DbError &error)
{
    return error.code() == kNoSavepoint || error.code() == RetryingTransaction::kConflict;
}

DbError conflict()
{
    return DbError(RetryingTransaction::kBusy, RetryingTransaction::kConflict, QStringLiteral("40001"));
}

} // namespace

QStringList Transaction::beginning(const QStringList &settings)
{
    return opening(settings, QStringLiteral("Start Transaction"));
}

Transaction::Transaction(Connection &connection, Start start)
    : m_connection(connection)
{
    m_outermost = m_connection.transactionDepth() == 0;
    if (m_outermost) {
        m_connection.noteAutocommitOff();
        if (start != Start::WithCallersStatement) {
            const QString startStatement = start == Start::Snapshot
                                               ? QStringLiteral("Start Transaction With Consistent Snapshot")
                                               : QStringLiteral("Start Transaction");
            if (sendTogether(m_connection, opening({}, startStatement)) >= 0) {
                const DbError error = m_connection.lastError();
                if (m_connection.isOpen())
                    mysql_rollback(m_connection.handle());
                m_connection.restoreAutocommit();
                throw error;
            }
        }
    }
    ++m_connection.transactionDepth();
}

Transaction::~Transaction()
{
    --m_connection.transactionDepth();
    if (!m_outermost)
        return;
    // Never throws out of a destructor. A cluster node may answer the rollback of a transaction
    // it aborted with a conflict; a session that cannot roll back is closed, which does.
    if (!m_done && m_connection.isOpen()) {
        st_mysql *h = m_connection.handle();
        if (mysql_rollback(h) != 0 && mysql_rollback(h) != 0)
            m_connection.close();
    }
    m_connection.restoreAutocommit();
}

void Transaction::commit()
{
    if (m_outermost) {
        if (m_proofSpent)
            throw std::logic_error("a transaction whose proof was spent can only be rolled back");
        // The proof and the commit in one exchange: without the savepoint the server runs no
        // COMMIT, and with it the transaction committed is the one that began.
        const int failed = sendTogether(m_connection, {QStringLiteral("Release Savepoint ") + kProof, QStringLiteral("Commit")});
        m_commitSent = failed != 0;
        if (failed >= 0) {
            const DbError error = m_connection.lastError();
            if (failed == 0)
                m_proofSpent = true;
            if (failed == 0 && notWhole(error))
                throw conflict();
            throw error;
        }
    }
    m_done = true;
    if (m_outermost)
        m_connection.restoreAutocommit();
}

void Transaction::checkRefusal()
{
    if (!m_outermost || m_done || m_proofSpent || !m_connection.isOpen())
        return;
    m_proofSpent = true;
    try {
        m_connection.execute(QStringLiteral("Release Savepoint ") + kProof);
    } catch (const DbError &e) {
        if (notWhole(e))
            throw conflict();
        // Otherwise (a lost session) the caller's own error says more.
    }
}
