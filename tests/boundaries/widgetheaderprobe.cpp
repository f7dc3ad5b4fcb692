// Must not compile: built as a library that links Qt Core only.
#include <QtWidgets/QWidget>

int widgetHeaderProbe()
{
    return 0;
}
