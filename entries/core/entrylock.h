#pragma once

#include "store/namedlock.h"

class Connection;

// The company-wide lock taken by every step that registers, replaces, removes or renumbers
// entries, so that workstations never interleave their checks and writes.
class EntryLock : public NamedLock
{
public:
    explicit EntryLock(Connection &company);
};
