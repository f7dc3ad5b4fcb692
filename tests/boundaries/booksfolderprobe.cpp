// Must not compile: built as a library that links books_core, which sits under the subsystems.
#include "entries/core/entryregistration.h"

int booksFolderProbe()
{
    return 0;
}
