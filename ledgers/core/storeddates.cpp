#include "ledgers/core/storeddates.h"

#include "store/connection.h"

#include <QStringList>

namespace {

// The session's own mode, less the checks that turn a stored date into zero.
QString readingMode()
{
    QStringList mode = QString::fromLatin1(Connection::sessionSqlMode()).split(QLatin1Char(','));
    mode.removeAll(QStringLiteral("NO_ZERO_IN_DATE"));
    mode.removeAll(QStringLiteral("NO_ZERO_DATE"));
    mode.append(QStringLiteral("ALLOW_INVALID_DATES"));
    return mode.join(QLatin1Char(','));
}

} // namespace

StoredDates::StoredDates(Connection &company)
    : m_company(company)
{
    m_company.execute(QStringLiteral("SET SESSION sql_mode='%1'").arg(readingMode()));
}

StoredDates::~StoredDates()
{
    try {
        m_company.execute(QStringLiteral("SET SESSION sql_mode='%1'").arg(QLatin1String(Connection::sessionSqlMode())));
    } catch (...) {
        // A session that cannot be set back is dropped: the next use opens one in the strict mode.
        m_company.close();
    }
}
