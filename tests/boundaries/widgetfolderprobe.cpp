// Must not compile: built as a library that links app_core but not app_widgets.
#include "app/widgets/messages.h"

int widgetFolderProbe()
{
    return 0;
}
