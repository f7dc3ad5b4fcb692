#pragma once

#include <QString>

struct AppContext;

// The start-up sequence before the main window: configuration, the two connections, the
// remote-server check and the stored look. Returns false (after telling the operator why)
// when the program must end.
class StartUp
{
public:
    static bool prepare(AppContext &context, const QString &configDirectoryArgument);
};
