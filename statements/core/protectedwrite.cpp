/*
 * Passes every write of this subsystem to EntryLock::run unchanged.
 */
#include "statements/core/protectedwrite.h"

#include "books/core/entrylock.h"

void Run_Protected_Write(Connection &company, const std::function<void()> &write)
{
    EntryLock::run(company, write);
}
