#include "entries/core/entrylock.h"

#include "store/connection.h"

EntryLock::EntryLock(Connection &company)
    : NamedLock(company, QStringLiteral("sijallan.entries.") + company.settings().database)
{
}
