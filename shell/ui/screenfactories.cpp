#include "shell/ui/screenfactories.h"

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
#include "app/core/commandmap.h"
#include "shell/ui/aboutbox.h"
#include "shell/ui/mainwindow.h"
#include "shell/ui/tappearance.h"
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
             return new TModify_Entry(context, &window);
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
        {QStringLiteral("access.newOperator"), make<TNew_user>()},
        {QStringLiteral("access.changePassword"), make<TChg_pass>()},
        {QStringLiteral("access.deleteOperator"), make<TDel_user>()},
        {QStringLiteral("access.masterPassword"), make<TPasswordDlg>()},
        {QStringLiteral("access.companyOperators"), make<TComp_Operator>()},
        {QStringLiteral("access.newCompany"), [](AppContext &context, MainWindow &window) -> QWidget * { return TPortfolio::open(context, &window); }},
        {QStringLiteral("access.companies"), make<TPortfolioList>()},
        {QStringLiteral("access.sqlConsole"), [](AppContext &context, MainWindow &window) -> QWidget * { return TSqlConsole::open(context, &window); }},
        {QStringLiteral("access.rights"), [](AppContext &context, MainWindow &window) -> QWidget * {
             auto *screen = new TUser_Rights(context, &window);
             // Right after the rights screen opens, and after each save, the commands follow
             // the stored rights again.
             QTimer::singleShot(0, &window, [&window] { window.loadRights(); });
             QObject::connect(screen, &TUser_Rights::rightsSaved, &window, &MainWindow::loadRights);
             return screen;
         }},
    };
    return factories;
}

const QSet<QString> &Unbuilt_Commands()
{
    static const QSet<QString> unbuilt = {
        QStringLiteral("ledgers.journalBooks"), QStringLiteral("ledgers.accountMovement"),
        QStringLiteral("ledgers.analytical"), QStringLiteral("ledgers.accountSummary"),
        QStringLiteral("ledgers.byBalances"), QStringLiteral("ledgers.yearEntries"),
        QStringLiteral("statements.generalTrial"), QStringLiteral("statements.periodTrial"),
        QStringLiteral("statements.trialBalance"), QStringLiteral("statements.operatingCost"),
        QStringLiteral("statements.trading"), QStringLiteral("statements.profitLoss"),
        QStringLiteral("statements.revenuesExpenses"), QStringLiteral("statements.operatingCost2"),
        QStringLiteral("statements.balanceSheet"), QStringLiteral("statements.assignMOTAJ"),
        QStringLiteral("statements.assignERAD"), QStringLiteral("statements.assignARBAH"),
        QStringLiteral("statements.assignTAKALEEF"), QStringLiteral("statements.assignTRIALB"),
        QStringLiteral("statements.assignMEZANIA"), QStringLiteral("statements.closingStock"),
        QStringLiteral("statements.closingStockDelete"),
        QStringLiteral("assets.rates"), QStringLiteral("assets.add"), QStringLiteral("assets.dispose"),
        QStringLiteral("assets.list"), QStringLiteral("assets.disposals"), QStringLiteral("assets.schedule"),
        QStringLiteral("assets.byDepartment"), QStringLiteral("assets.modify"), QStringLiteral("assets.departments"),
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
