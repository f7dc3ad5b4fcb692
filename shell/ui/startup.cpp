#include "shell/ui/startup.h"

#include "app/core/appconfig.h"
#include "app/core/appcontext.h"
#include "shell/ui/internetstate.h"
#include "shell/ui/appearancestyles.h"
#include "app/widgets/messages.h"
#include "app/widgets/screenkit.h"

#include <QFileInfo>

bool StartUp::prepare(AppContext &context, const QString &configDirectoryArgument)
{
    const QString directory = AppConfig::configDirectory(configDirectoryArgument);
    AppConfig config;
    if (!ScreenKit::runAction(nullptr, [&] { config = AppConfig::load(directory); }))
        return false;
    if (config.isRozServer && !Is_Internet_Connected()) {
        Messages::error(nullptr, QStringLiteral("لا يمكن الوصول الى الخادم الرئيسي") + QStringLiteral("\n\r")
                                     + QString(17, QLatin1Char(' ')) + config.line1);
        return false;
    }
    context.configure(config);
    SetStyleFromINIFile(context, QFileInfo(config.path).absolutePath());
    return true;
}
