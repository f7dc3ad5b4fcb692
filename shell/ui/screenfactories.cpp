/*
 * Maps each command id to a function that builds that command's screen, and checks the map against
 * the command list. Most entries come from three helpers. make picks at compile time whether a
 * screen's constructor also takes the ScreenHost. comparable adds a source of the group's other
 * years to a statement screen. assignment passes a fixed statement code to the account-assignment
 * screen. The few hand-written entries start a screen in a special state, use a screen's own open
 * function, or wire the rights screen back to the host. The table is built on the first call to
 * Screen_Factories and shared afterwards. Screen_Table_Faults reports ids that appear on one side
 * only.
 */
#include "shell/ui/screenfactories.h"

#include "access/core/yearcompanies.h"
#include "access/ui/tchg_pass.h"
#include "access/ui/tcomp_operator.h"
#include "access/ui/tdel_user.h"
#include "access/ui/tnew_user.h"
#include "access/ui/tpassworddlg.h"
#include "access/ui/tportfolio.h"
#include "access/ui/tportfoliolist.h"
#include "access/ui/tsqlconsole.h"
#include "access/ui/tuser_rights.h"
#include "accounts/ui/tacctyp.h"
#include "accounts/ui/ttvacc_chart.h"
#include "app/core/appcontext.h"
#include "app/widgets/screenhost.h"
#include "assets/ui/tadd_assets.h"
#include "assets/ui/tadd_depts.h"
#include "assets/ui/tassest_cancelled_list.h"
#include "assets/ui/tassest_list.h"
#include "assets/ui/tassest_list_owner.h"
#include "assets/ui/tasset_cancel.h"
#include "assets/ui/testehlak_list.h"
#include "assets/ui/tmodify_assest.h"
#include "assets/ui/tpercentage.h"
#include "app/core/commandmap.h"
#include "shell/ui/aboutbox.h"
#include "shell/ui/tappearance.h"
#include "entries/ui/tbookscheck.h"
#include "statements/ui/tassignaccounts.h"
#include "statements/ui/tbalance_sheet.h"
#include "statements/ui/tdate_balance_sheet.h"
#include "statements/ui/tmodify_lastqty.h"
#include "statements/ui/tstock.h"
#include "entries/ui/tcomplex_entity.h"
#include "entries/ui/tcomplex_entity2.h"
#include "entries/ui/tdelete_entry.h"
#include "entries/ui/tmodify_entry.h"
#include "entries/ui/tperiodlock.h"
#include "entries/ui/tsearch_entry.h"
#include "entries/ui/tsearch_entryaccno.h"
#include "entries/ui/tsearch_entrydate.h"
#include "entries/ui/tsearch_entrymoney.h"
#include "entries/ui/tserials.h"
#include "entries/ui/tsortx.h"
#include "entries/ui/tunbalanceentity.h"
#include "ledgers/ui/tacc_move.h"
#include "ledgers/ui/tanalysis_acc_move.h"
#include "ledgers/ui/tanalysis_acc_move2.h"
#include "ledgers/ui/tanalysis_acc_move3.h"
#include "ledgers/ui/tgeneral_trial_balance.h"
#include "ledgers/ui/tmonthly_entity_move.h"
#include "ledgers/ui/tyear_entity_move.h"
#include "statements/ui/tarbah_khasaer.h"
#include "statements/ui/terad_masrof.h"
#include "statements/ui/tfinal_mezania.h"
#include "statements/ui/tmotajra.h"
#include "statements/ui/ttakaleef.h"

#include <QTimer>

#include <memory>
#include <type_traits>

namespace {

// The returned lambda captures nothing, so one copy serves every opening of the command. If Screen
// has a constructor taking (AppContext &, ScreenHost &, QWidget *), that one is used; otherwise
// the screen is built with (AppContext &, QWidget *). A screen with neither constructor fails to
// compile here rather than at run time.
template <typename Screen>
ScreenFactory make()
{
    return [](AppContext &context, ScreenHost &host, QWidget *window) -> QWidget * {
        // A screen that opens others asks the main window for them.
        if constexpr (std::is_constructible_v<Screen, AppContext &, ScreenHost &, QWidget *>)
            return new Screen(context, host, window);
        else
            return new Screen(context, window);
    };
}

// A statement screen that may set another of the group's years beside its own.
template <typename Screen>
ScreenFactory comparable()
{
    return [](AppContext &context, ScreenHost &host, QWidget *window) -> QWidget * {
        // The cast holds because the factory from make always returns a new Screen. A fresh
        // YearCompanies is built on each opening from the company and central connections and the
        // group id held in the context.
        auto *screen = static_cast<Screen *>(make<Screen>()(context, host, window));
        screen->setComparedYears(
            std::make_unique<YearCompanies>(context.companyConnection, context.centralConnection, context.GenGroupID));
        return screen;
    };
}

ScreenFactory assignment(const char *code)
{
    // Captures the pointer, not a copy; the codes passed in are string literals with static
    // storage, so the pointer stays valid. For example "statements.assignERAD" opens
    // TAssignAccounts with the code ERAD.
    return [code](AppContext &context, ScreenHost &host, QWidget *window) -> QWidget * {
        return new TAssignAccounts(context, host, QLatin1String(code), window);
    };
}

// A screen that asks the window for the chart of accounts.
} // namespace

const QHash<QString, ScreenFactory> &Screen_Factories()
{
    // A function-local static: built once, on the first call, with thread-safe initialisation,
    // then returned by reference to every caller. Each key must be an id known to CommandMap,
    // which Screen_Table_Faults checks.
    static const QHash<QString, ScreenFactory> factories = {
        {QStringLiteral("app.about"), make<TAboutBox>()},
        {QStringLiteral("app.appearance"), make<TAppearance>()},
        {QStringLiteral("accounts.chart"), make<TtvAcc_Chart>()},
        {QStringLiteral("accounts.chartSearch"), [](AppContext &context, ScreenHost &, QWidget *window) -> QWidget * {
             auto *chart = new TtvAcc_Chart(context, window);
             // Same screen as accounts.chart, but started in its search mode.
             chart->startInSearch();
             return chart;
         }},
        {QStringLiteral("accounts.types"), make<TAccTyp>()},
        {QStringLiteral("entries.journal"), make<TComplex_Entity>()},
        {QStringLiteral("entries.numbering"), make<TSerials>()},
        {QStringLiteral("entries.renumber"), make<TSortx>()},
        {QStringLiteral("entries.modify"), [](AppContext &context, ScreenHost &host, QWidget *window) -> QWidget * {
             return new TModify_Entry(context, host, window);
         }},
        {QStringLiteral("entries.adjusting"), make<TComplex_Entity2>()},
        {QStringLiteral("entries.delete"), make<TDelete_Entry>()},
        {QStringLiteral("search.byNumber"), make<TSearch_Entry>()},
        {QStringLiteral("search.byDate"), make<TSearch_EntryDate>()},
        {QStringLiteral("search.byAccount"), make<TSearch_EntryAccNo>()},
        {QStringLiteral("search.byAmount"), make<TSearch_EntryMoney>()},
        {QStringLiteral("entries.periodLock"), make<TPeriodLock>()},
        {QStringLiteral("entries.booksCheck"), [](AppContext &c, ScreenHost &, QWidget *w) -> QWidget * { return TBooksCheck::open(c, w); }},
        {QStringLiteral("entries.unbalanced"), [](AppContext &context, ScreenHost &host, QWidget *window) -> QWidget * {
             return new TUnBalanceEntity(context, host, window);
         }},
        {QStringLiteral("statements.trialBalance"), comparable<TBalance_Sheet>()},
        {QStringLiteral("statements.periodTrial"), make<TDate_Balance_Sheet>()},
        {QStringLiteral("statements.assignMOTAJ"), assignment("MOTAJ")},
        {QStringLiteral("statements.assignERAD"), assignment("ERAD")},
        {QStringLiteral("statements.assignARBAH"), assignment("ARBAH")},
        {QStringLiteral("statements.assignTAKALEEF"), assignment("TAKALEEF")},
        {QStringLiteral("statements.assignTRIALB"), assignment("TRIALB")},
        {QStringLiteral("statements.assignMEZANIA"), assignment("MEZANIA")},
        {QStringLiteral("statements.closingStock"), make<TStock>()},
        {QStringLiteral("statements.closingStockDelete"), make<TModify_LastQty>()},
        {QStringLiteral("statements.trading"), comparable<TMotajra>()},
        {QStringLiteral("statements.revenuesExpenses"), comparable<TErad_Masrof>()},
        {QStringLiteral("statements.profitLoss"), comparable<TArbah_Khasaer>()},
        {QStringLiteral("statements.operatingCost"), comparable<TTakaleef>()},
        // Named for the trial balance, it opens the trial balance.
        {QStringLiteral("statements.trialBalanceMenu"), comparable<TBalance_Sheet>()},
        {QStringLiteral("statements.balanceSheet"), comparable<TFinal_Mezania>()},
        {QStringLiteral("assets.rates"), make<TPercentage>()},
        {QStringLiteral("assets.add"), make<TAdd_Assets>()},
        {QStringLiteral("assets.modify"), make<TModify_Assest>()},
        {QStringLiteral("assets.departments"), make<TAdd_Depts>()},
        {QStringLiteral("assets.dispose"), make<TAsset_Cancel>()},
        {QStringLiteral("assets.disposals"), make<TAssest_Cancelled_List>()},
        {QStringLiteral("assets.schedule"), make<TEstehlak_List>()},
        {QStringLiteral("assets.list"), make<TAssest_List>()},
        {QStringLiteral("assets.byDepartment"), make<TAssest_List_Owner>()},
        {QStringLiteral("access.newOperator"), make<TNew_user>()},
        {QStringLiteral("access.changePassword"), make<TChg_pass>()},
        {QStringLiteral("access.deleteOperator"), make<TDel_user>()},
        {QStringLiteral("access.masterPassword"), make<TPasswordDlg>()},
        {QStringLiteral("access.companyOperators"), make<TComp_Operator>()},
        {QStringLiteral("access.newCompany"), [](AppContext &context, ScreenHost &, QWidget *window) -> QWidget * { return TPortfolio::open(context, window); }},
        {QStringLiteral("access.companies"), make<TPortfolioList>()},
        {QStringLiteral("access.sqlConsole"), [](AppContext &context, ScreenHost &, QWidget *window) -> QWidget * { return TSqlConsole::open(context, window); }},
        {QStringLiteral("access.rights"), [](AppContext &context, ScreenHost &host, QWidget *window) -> QWidget * {
             // Built directly rather than through make, because the host has to be hooked to this
             // screen.
             auto *screen = new TUser_Rights(context, window);
             // Right after the rights screen opens, and after each save, the commands follow
             // the stored rights again.
             QTimer::singleShot(0, window, [&host] { host.loadRights(); });
             // Both the timer and this connection use window as their context object, so they are
             // dropped when the window is destroyed. The captured host reference must stay valid
             // for as long as the window lives. The zero-delay timer fires once control returns to
             // the event loop, after the screen has been presented.
             QObject::connect(screen, &TUser_Rights::rightsSaved, window, [&host] { host.loadRights(); });
             return screen;
         }},
        {QStringLiteral("ledgers.accountMovement"), make<TAcc_Move>()},
        {QStringLiteral("ledgers.analytical"), make<TAnalysis_Acc_Move>()},
        {QStringLiteral("ledgers.accountSummary"), make<TAnalysis_Acc_Move2>()},
        {QStringLiteral("ledgers.byBalances"), make<TAnalysis_Acc_Move3>()},
        {QStringLiteral("ledgers.journalBooks"), make<TMonthly_Entity_Move>()},
        {QStringLiteral("ledgers.yearEntries"), make<TYear_Entity_Move>()},
        {QStringLiteral("statements.generalTrial"), make<TGeneral_Trial_Balance>()},
    };
    return factories;
}

// Checks both ways. A table key with no CommandMap entry gives "screen without command: <id>", and
// a command that is not an Action but has no table entry gives "command without screen: <id>".
// Action commands need no factory. For example, a key typed as assets.lst would show up as "screen
// without command: assets.lst".
QStringList Screen_Table_Faults()
{
    QStringList faults;
    const auto &factories = Screen_Factories();
    // Walks the keys in place, without building a key list.
    for (auto it = factories.keyBegin(); it != factories.keyEnd(); ++it) {
        if (!CommandMap::find(*it))
            faults.append(QStringLiteral("screen without command: ") + *it);
    }
    for (const CommandSpec &c : CommandMap::commands()) {
        if (c.opens != CommandSpec::Opens::Action && !factories.contains(c.id))
            faults.append(QStringLiteral("command without screen: ") + c.id);
    }
    // Sorted so the list comes out in the same order whatever the hash order.
    faults.sort();
    return faults;
}
