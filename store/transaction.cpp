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
    if (m_outermost && !m_done && m_connection.isOpen())
        mysql_rollback(m_connection.handle());   // never throws out of a destructor
}

void Transaction::commit()
{
    if (m_outermost)
        m_connection.execute(QStringLiteral("COMMIT"));
    m_done = true;
}
