#include "shell/ui/screenfactories.h"

#include "access/ui/tuser_rights.h"
#include "accounts/ui/tacctyp.h"
#include "accounts/ui/ttvacc_chart.h"
#include "app/core/appcontext.h"
#include "app/core/commandmap.h"
#include "shell/ui/aboutbox.h"
#include "shell/ui/mainwindow.h"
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
#include "store/ledger/ledgerlines.h"

#include <QTimer>

#include <type_traits>

namespace {

template <typename Screen>
ScreenFactory make()
{
    return [](AppContext &context, MainWindow &window) -> QWidget * {
        // A screen that opens others asks the main window for them.
        if constexpr (std::is_constructible_v<Screen, AppContext &, ScreenHost &, QWidget *>)
            return new Screen(context, window, &window);
        else
            return new Screen(context, &window);
    };
}

template <typename Screen>
ScreenFactory makeHosted()
{
    return [](AppContext &context, MainWindow &window) -> QWidget * { return new Screen(context, window, &window); };
}

ScreenFactory assignment(const char *code)
{
    return [code](AppContext &context, MainWindow &window) -> QWidget * {
        return new TAssignAccounts(context, window, QLatin1String(code), &window);
    };
}

} // namespace

const QHash<QString, ScreenFactory> &Screen_Factories()
{
    static const QHash<QString, ScreenFactory> factories = {
        {QStringLiteral("app.about"), make<TAboutBox>()},
        {QStringLiteral("app.appearance"), make<TAppearance>()},
        {QStringLiteral("accounts.chart"), make<TtvAcc_Chart>()},
        {QStringLiteral("accounts.chartSearch"), [](AppContext &context, MainWindow &window) -> QWidget * {
             auto *chart = new TtvAcc_Chart(context, &window);
             chart->startInSearch();
             return chart;
         }},
        {QStringLiteral("accounts.types"), make<TAccTyp>()},
        {QStringLiteral("entries.journal"), make<TComplex_Entity>()},
        {QStringLiteral("entries.numbering"), make<TSerials>()},
        {QStringLiteral("entries.renumber"), make<TSortx>()},
        {QStringLiteral("entries.modify"), [](AppContext &context, MainWindow &window) -> QWidget * {
             // The balance copy's month and year follow its dates before an entry is reopened.
             Refresh_BalanceSheet_Period(context.companyConnection);
             return new TModify_Entry(context, window, &window);
         }},
        {QStringLiteral("entries.adjusting"), make<TComplex_Entity2>()},
        {QStringLiteral("entries.delete"), make<TDelete_Entry>()},
        {QStringLiteral("search.byNumber"), make<TSearch_Entry>()},
        {QStringLiteral("search.byDate"), make<TSearch_EntryDate>()},
        {QStringLiteral("search.byAccount"), make<TSearch_EntryAccNo>()},
        {QStringLiteral("search.byAmount"), make<TSearch_EntryMoney>()},
        {QStringLiteral("entries.booksCheck"), [](AppContext &c, MainWindow &w) -> QWidget * { return TBooksCheck::open(c, &w); }},
        {QStringLiteral("entries.unbalanced"), [](AppContext &context, MainWindow &window) -> QWidget * {
             return new TUnBalanceEntity(context, window, &window);
         }},
        {QStringLiteral("statements.trialBalance"), make<TBalance_Sheet>()},
        {QStringLiteral("statements.periodTrial"), makeHosted<TDate_Balance_Sheet>()},
        {QStringLiteral("statements.assignMOTAJ"), assignment("MOTAJ")},
        {QStringLiteral("statements.assignERAD"), assignment("ERAD")},
        {QStringLiteral("statements.assignARBAH"), assignment("ARBAH")},
        {QStringLiteral("statements.assignTAKALEEF"), assignment("TAKALEEF")},
        {QStringLiteral("statements.assignTRIALB"), assignment("TRIALB")},
        {QStringLiteral("statements.assignMEZANIA"), assignment("MEZANIA")},
        {QStringLiteral("statements.closingStock"), makeHosted<TStock>()},
        {QStringLiteral("statements.closingStockDelete"), make<TModify_LastQty>()},
        {QStringLiteral("statements.trading"), [](AppContext &context, MainWindow &window) -> QWidget * {
             return new TMotajra(context, window, &window);
         }},
        {QStringLiteral("statements.revenuesExpenses"), [](AppContext &context, MainWindow &window) -> QWidget * {
             return new TErad_Masrof(context, window, &window);
         }},
        {QStringLiteral("statements.profitLoss"), [](AppContext &context, MainWindow &window) -> QWidget * {
             return new TArbah_Khasaer(context, window, &window);
         }},
        {QStringLiteral("statements.operatingCost"), make<TTakaleef>()},
        {QStringLiteral("statements.operatingCost2"), make<TTakaleef>()},
        {QStringLiteral("statements.balanceSheet"), make<TFinal_Mezania>()},
        {QStringLiteral("access.rights"), [](AppContext &context, MainWindow &window) -> QWidget * {
             auto *screen = new TUser_Rights(context, &window);
             // Right after the rights screen opens, and after each save, the commands follow
             // the stored rights again.
             QTimer::singleShot(0, &window, [&window] { window.loadRights(); });
             QObject::connect(screen, &TUser_Rights::rightsSaved, &window, &MainWindow::loadRights);
             return screen;
         }},
        {QStringLiteral("ledgers.accountMovement"), [](AppContext &c, MainWindow &w) -> QWidget * { return new TAcc_Move(c, w, &w); }},
        {QStringLiteral("ledgers.analytical"), [](AppContext &c, MainWindow &w) -> QWidget * { return new TAnalysis_Acc_Move(c, w, &w); }},
        {QStringLiteral("ledgers.accountSummary"), [](AppContext &c, MainWindow &w) -> QWidget * { return new TAnalysis_Acc_Move2(c, w, &w); }},
        {QStringLiteral("ledgers.byBalances"), [](AppContext &c, MainWindow &w) -> QWidget * { return new TAnalysis_Acc_Move3(c, w, &w); }},
        {QStringLiteral("ledgers.journalBooks"), [](AppContext &c, MainWindow &w) -> QWidget * { return new TMonthly_Entity_Move(c, w, &w); }},
        {QStringLiteral("ledgers.yearEntries"), [](AppContext &c, MainWindow &w) -> QWidget * { return new TYear_Entity_Move(c, w, &w); }},
        {QStringLiteral("statements.generalTrial"), [](AppContext &c, MainWindow &w) -> QWidget * { return new TGeneral_Trial_Balance(c, w, &w); }},
    };
    return factories;
}

const QSet<QString> &Unbuilt_Commands()
{
    static const QSet<QString> unbuilt = {
        QStringLiteral("assets.rates"), QStringLiteral("assets.add"), QStringLiteral("assets.dispose"),
        QStringLiteral("assets.list"), QStringLiteral("assets.disposals"), QStringLiteral("assets.schedule"),
        QStringLiteral("assets.byDepartment"), QStringLiteral("assets.modify"), QStringLiteral("assets.departments"),
        QStringLiteral("access.newOperator"), QStringLiteral("access.changePassword"),
        QStringLiteral("access.deleteOperator"), QStringLiteral("access.companyOperators"),
        QStringLiteral("access.newCompany"), QStringLiteral("access.companies"),
        QStringLiteral("access.masterPassword"), QStringLiteral("access.sqlConsole"),
    };
    return unbuilt;
}

QStringList Screen_Table_Faults()
{
    QStringList faults;
    const auto &factories = Screen_Factories();
    const auto &unbuilt = Unbuilt_Commands();
    for (auto it = factories.keyBegin(); it != factories.keyEnd(); ++it) {
        if (!CommandMap::find(*it))
            faults.append(QStringLiteral("screen without command: ") + *it);
    }
    for (const QString &id : unbuilt) {
        if (!CommandMap::find(id))
            faults.append(QStringLiteral("unbuilt entry without command: ") + id);
    }
    for (const CommandSpec &c : CommandMap::commands()) {
        const bool built = c.opens == CommandSpec::Opens::Action || factories.contains(c.id);
        if (built && unbuilt.contains(c.id))
            faults.append(QStringLiteral("built yet listed unbuilt: ") + c.id);
        if (!built && !unbuilt.contains(c.id))
            faults.append(QStringLiteral("command without screen: ") + c.id);
    }
    faults.sort();
    return faults;
}
