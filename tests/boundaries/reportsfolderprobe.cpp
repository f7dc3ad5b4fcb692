// Must not compile: built as a library that links everything of the report engine (laying out,
// previewing, spreadsheets), which sits under the subsystems and reaches none of their rules.
#include "ledgers/core/accountmovement.h"

int reportsFolderProbe()
{
    return 0;
}
