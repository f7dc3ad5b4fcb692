#include "store/transaction.h"

#include "store/connection.h"

#include <mysql.h>

Transaction::Transaction(Connection &connection)
    : m_connection(connection)
{
    m_connection.execute(QStringLiteral("START TRANSACTION"));
}

Transaction::~Transaction()
{
    if (!m_done && m_connection.isOpen())
        mysql_rollback(m_connection.handle());   // never throws out of a destructor
}

void Transaction::commit()
{
    m_connection.execute(QStringLiteral("COMMIT"));
    m_done = true;
}
