#include "app/ui/screenfactories.h"

#include "access/ui/tuser_rights.h"
#include "accounts/ui/tacctyp.h"
#include "accounts/ui/ttvacc_chart.h"
#include "app/core/appcontext.h"
#include "app/ui/aboutbox.h"
#include "app/ui/mainwindow.h"
#include "app/ui/tappearance.h"
#include "entries/ui/tcomplex_entity.h"
#include "entries/ui/tserials.h"
#include "entries/ui/tsortx.h"

#include <QTimer>

namespace {

template <typename Screen>
ScreenFactory make()
{
    return [](AppContext &context, MainWindow &window) -> QWidget * { return new Screen(context, &window); };
}

} // namespace

const QHash<QString, ScreenFactory> &Screen_Factories()
{
    static const QHash<QString, ScreenFactory> factories = {
        {QStringLiteral("app.about"), make<TAboutBox>()},
        {QStringLiteral("app.appearance"), make<TAppearance>()},
        {QStringLiteral("accounts.chart"), make<TtvAcc_Chart>()},
        {QStringLiteral("accounts.chartSearch"), make<TtvAcc_Chart>()},
        {QStringLiteral("accounts.types"), make<TAccTyp>()},
        {QStringLiteral("entries.journal"), make<TComplex_Entity>()},
        {QStringLiteral("entries.numbering"), make<TSerials>()},
        {QStringLiteral("entries.renumber"), make<TSortx>()},
        {QStringLiteral("access.rights"), [](AppContext &context, MainWindow &window) -> QWidget * {
             auto *screen = new TUser_Rights(context, &window);
             // Right after the rights screen opens, the commands follow the stored rights again.
             QTimer::singleShot(0, &window, [&window] { window.loadRights(); });
             return screen;
         }},
    };
    return factories;
}
