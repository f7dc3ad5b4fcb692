#include "shell/ui/startup.h"

#include "app/core/appconfig.h"
#include "app/core/appcontext.h"
#include "shell/ui/internetstate.h"
#include "shell/ui/appearancestyles.h"
#include "app/widgets/messages.h"
#include "app/widgets/screenkit.h"
#include "store/companyschema.h"
#include "store/connection.h"
#include "store/dberror.h"
#include "store/ledger/kepttotals.h"

#include <QFileInfo>

#include <thread>

namespace {

// On a connection of its own, so the sign-in goes on at once; the reports sum the ledger
// until the rebuild commits, and one stopped with the program leaves nothing half-written.
void rebuildKeptTotalsAside(const ConnectionSettings &settings)
{
    std::thread([settings] {
        try {
            Connection company(settings);
            company.open();
            KeptTotals::rebuild(company);
        } catch (const DbError &) {
            // The next sign-in, or the schema command, tries again.
        }
    }).detach();
}

} // namespace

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
        // A rebuild of the kept totals can take minutes on a large ledger: never here.
        const TableKeys::Report keys = CompanySchema::upgrade(context.companyConnection, CompanySchema::Totals::Later);
        // Duplicates an older company holds keep a key from being added; the books work on.
        if (!keys.problems.isEmpty())
            Messages::warning(nullptr, QStringLiteral("تعذر تحديث بعض جداول الجهة:\n") + keys.problems.join(QLatin1Char('\n')));
        if (!KeptTotals::ready(context.companyConnection)) {
            rebuildKeptTotalsAside(context.companyConnection.settings());
            Messages::warning(nullptr, QStringLiteral("يعاد الآن احتساب مجاميع الحسابات المحفوظة من دفتر القيود، "
                                                      "وحتى يتم ذلك تجمع التقارير دفتر القيود نفسه فتكون ابطأ"));
        }
    } catch (const DbError &e) {
        // Without the upgrade the affected screens report their own errors; say why once.
        Messages::warning(nullptr, QStringLiteral("تعذر تحديث جداول الجهة:\n") + e.message());
    }
}
