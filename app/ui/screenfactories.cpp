/*
 * Maps each command id to a function that creates that command's screen from the context and the
 * main window. Most entries come from make, which creates the screen with the main window as its
 * parent. The journal-modify and rights entries add a step before or after creating it. The table
 * is built once, on the first call, and that same table is returned afterwards.
 */
#include "app/ui/screenfactories.h"

#include "access/ui/tuser_rights.h"
#include "accounts/ui/tacctyp.h"
#include "accounts/ui/ttvacc_chart.h"
#include "app/core/appcontext.h"
#include "app/ui/aboutbox.h"
#include "app/ui/mainwindow.h"
#include "app/ui/tappearance.h"
#include "entries/ui/tbookscheck.h"
#include "entries/ui/tcomplex_entity.h"
#include "entries/ui/tcomplex_entity2.h"
#include "entries/ui/tdelete_entry.h"
#include "entries/ui/tmodify_entry.h"
#include "entries/ui/tsearch_entry.h"
#include "entries/ui/tsearch_entryaccno.h"
#include "entries/ui/tsearch_entrydate.h"
#include "entries/ui/tsearch_entrymoney.h"
#include "entries/ui/tserials.h"
#include "entries/ui/tsortx.h"
#include "entries/ui/tunbalanceentity.h"
#include "store/ledger/ledgerlines.h"

#include <QTimer>

namespace {

// Screen must have a constructor taking an AppContext & and a MainWindow *.
template <typename Screen>
ScreenFactory make()
{
    // The main window becomes the screen's Qt parent, so the screen is deleted with it at the
    // latest.
    return [](AppContext &context, MainWindow &window) -> QWidget * { return new Screen(context, &window); };
}

} // namespace

const QHash<QString, ScreenFactory> &Screen_Factories()
{
    // A function-local static, so it is initialised once, on the first call, and C++ makes that
    // initialisation thread-safe.
    static const QHash<QString, ScreenFactory> factories = {
        {QStringLiteral("app.about"), make<TAboutBox>()},
        {QStringLiteral("app.appearance"), make<TAppearance>()},
        {QStringLiteral("accounts.chart"), make<TtvAcc_Chart>()},
        {QStringLiteral("accounts.chartSearch"), make<TtvAcc_Chart>()},
        {QStringLiteral("accounts.types"), make<TAccTyp>()},
        {QStringLiteral("entries.journal"), make<TComplex_Entity>()},
        {QStringLiteral("entries.numbering"), make<TSerials>()},
        {QStringLiteral("entries.renumber"), make<TSortx>()},
        {QStringLiteral("entries.modify"), [](AppContext &context, MainWindow &window) -> QWidget * {
             // The balance copy's month and year follow its dates before an entry is reopened.
             Refresh_BalanceSheet_Period(context.companyConnection);
             return new TModify_Entry(context, &window);
         }},
        {QStringLiteral("entries.adjusting"), make<TComplex_Entity2>()},
        {QStringLiteral("entries.delete"), make<TDelete_Entry>()},
        {QStringLiteral("search.byNumber"), make<TSearch_Entry>()},
        {QStringLiteral("search.byDate"), make<TSearch_EntryDate>()},
        {QStringLiteral("search.byAccount"), make<TSearch_EntryAccNo>()},
        {QStringLiteral("search.byAmount"), make<TSearch_EntryMoney>()},
        {QStringLiteral("entries.unbalanced"), make<TUnBalanceEntity>()},
        {QStringLiteral("entries.booksCheck"), [](AppContext &c, MainWindow &w) { return TBooksCheck::open(c, &w); }},
        {QStringLiteral("access.rights"), [](AppContext &context, MainWindow &window) -> QWidget * {
             // The timer fires at 0 ms, after the current event has finished. The window is the
             // timer's context object, so the call is dropped if the window is gone by then.
             auto *screen = new TUser_Rights(context, &window);
             // Right after the rights screen opens, the commands follow the stored rights again.
             QTimer::singleShot(0, &window, [&window] { window.loadRights(); });
             return screen;
         }},
    };
    // The same table each time, by reference.
    return factories;
}
