#include "shell/ui/startup.h"

#include "app/core/appconfig.h"
#include "app/core/appcontext.h"
#include "shell/ui/internetstate.h"
#include "shell/ui/appearancestyles.h"
#include "app/widgets/messages.h"
#include "app/widgets/screenkit.h"
#include "store/companyschema.h"
#include "store/dberror.h"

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

void StartUp::upgradeCompany(AppContext &context)
{
    try {
        const TableKeys::Report keys = CompanySchema::upgrade(context.companyConnection);
        // Duplicates an older company holds keep a key from being added; the books work on.
        if (!keys.problems.isEmpty())
            Messages::warning(nullptr, QStringLiteral("تعذر تحديث بعض جداول الجهة:\n") + keys.problems.join(QLatin1Char('\n')));
    } catch (const DbError &e) {
        // Without the upgrade the affected screens report their own errors; say why once.
        Messages::warning(nullptr, QStringLiteral("تعذر تحديث جداول الجهة:\n") + e.message());
    }
}
