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
    // After each sign-in: the chosen company's tables brought up to this release; what cannot
    // be done is said once and the books work on. Kept totals that need rebuilding are
    // rebuilt on a connection of their own, and the operator is told the reports are slower
    // meanwhile.
    static void upgradeCompany(AppContext &context);
};
