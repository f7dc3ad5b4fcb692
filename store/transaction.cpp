#include "store/transaction.h"

#include "store/connection.h"

#include <mysql.h>

Transaction::Transaction(Connection &connection, Start start)
    : m_connection(connection)
{
    m_outermost = m_connection.transactionDepth() == 0;
    if (m_outermost && start == Start::Now)
        m_connection.execute(QStringLiteral("START TRANSACTION"));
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
    if (m_outermost)
        m_connection.execute(QStringLiteral("COMMIT"));
    m_done = true;
    if (m_outermost)
        m_connection.restoreAutocommit();
}
