#include "statements/core/protectedwrite.h"

#include "entries/core/entrylock.h"
#include "store/transaction.h"

void Run_Protected_Write(Connection &company, const std::function<void()> &write)
{
    EntryLock lock(company);
    Transaction t(company);
    write();
    t.commit();
}
