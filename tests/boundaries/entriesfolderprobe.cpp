// Must not compile: built as a library that links the chart's and the statements' cores, which
// take the books' rules from books_core and never reach the journal above them.
#include "entries/core/entryregistration.h"

int entriesFolderProbe()
{
    return 0;
}
