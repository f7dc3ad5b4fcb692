/*
 * Builds the analytic account screen, which lists one account's lines in two ways: plain lines, or
 * lines with a running balance. Each listing has its own model and grid inside a stacked widget,
 * and only one grid is shown at a time. showListing and sortBy both end in present. present stores
 * the result, gives its model a page reader over a copy of that result, clears the other model and
 * switches the stack. Grid rows are read lazily a page at a time, while print and export ask the
 * stored result for all rows at once. Choosing a row opens its entry, but only in the lines
 * listing.
 */
#include "ledgers/ui/tanalysis_acc_move.h"

#include "app/core/appcontext.h"
#include "app/widgets/enternavigator.h"
#include "app/widgets/lookupfield.h"
#include "app/widgets/messages.h"
#include "ledgers/core/ledgercolumns.h"
#include "ledgers/core/ledgerexport.h"
#include "ledgers/core/ledgerinput.h"
#include "ledgers/layouts/analyticallinesreport.h"
#include "ledgers/layouts/runningbalancereport.h"
#include "ledgers/ui/ledgergrid.h"
#include "ledgers/ui/ledgerscreenparts.h"
#include "ledgers/ui/ledgertablemodel.h"
#include "reports/core/reportrows.h"
#include "store/inputerror.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

using Listing = AnalyticalLedger::Listing;

TAnalysis_Acc_Move::TAnalysis_Acc_Move(AppContext &context, ScreenHost &host, QWidget *parent)
    : QWidget(parent), m_context(context), m_host(host)
{
    using P = LedgerScreenParts;
    using C = LedgerTableModel::Column;
    setObjectName(QStringLiteral("Analysis_Acc_Move"));
    setWindowTitle(QStringLiteral("التقارير/ حركة حساب تحليلي"));
    setLayoutDirection(Qt::RightToLeft);
    resize(1000, 620);

    auto *inputs = new QGridLayout;
    const P::AccountRange range = P::accountRange(this, context, inputs, LedgerInput::kMaxAccountDigits, false);
    m_e1 = range.account;
    m_edit4 = range.name;
    m_dtp1 = range.from;
    m_dtp2 = range.to;
    m_checkBox1 = new QCheckBox(QStringLiteral("حسب التاريخ"), this);
    m_checkBox1->setObjectName(QStringLiteral("CheckBox1"));
    // Listing by date starts out checked.
    m_checkBox1->setChecked(true);
    inputs->addWidget(m_checkBox1, 0, 2, 1, 2);
    auto *bitBtn1 = P::button(this, "BitBtn1", QStringLiteral("الارصدة"));

    m_linesModel = new LedgerTableModel({C::text(LedgerColumns::kEntityNo, QStringLiteral("ر. القيد"), 60),
                                         C::date(LedgerColumns::kXDate, QStringLiteral("التاريخ"), 90),
                                         C::text(LedgerColumns::kAccNo, QStringLiteral("ر.الحساب"), 90),
                                         C::text(LedgerColumns::kAName, QStringLiteral("اسم الحســــــــاب"), 180),
                                         C::amount(LedgerColumns::kMadeen, QStringLiteral("مدين"), P::kGrouped, 120),
                                         C::amount(LedgerColumns::kDaeen, QStringLiteral("دائن"), P::kGrouped, 120),
                                         C::text(LedgerColumns::kMoreDesc, QStringLiteral("شرح القيد"), 200),
                                         C::text(LedgerColumns::kDocNo, QStringLiteral("المستند"), 80)},
                                        this);
    // Only the lines listing marks rows with a non-zero debit. The running-balance model has no
    // debit field.
    m_linesModel->setDebitField(LedgerColumns::kMadeen);
    m_balanceModel = new LedgerTableModel({C::text(LedgerColumns::kEntityNo, QStringLiteral("ر. القيد"), 60),
                                           C::date(LedgerColumns::kXDate, QStringLiteral("التاريخ"), 90),
                                           C::amount(LedgerColumns::kMadeen, QStringLiteral("مدين"), P::kGrouped, 120),
                                           C::amount(LedgerColumns::kDaeen, QStringLiteral("دائن"), P::kGrouped, 120),
                                           C::amount(LedgerColumns::kBalance, QStringLiteral("الرصيد"), P::kGrouped, 130),
                                           C::text(LedgerColumns::kMoreDesc, QStringLiteral("البيان"), 250),
                                           C::text(LedgerColumns::kDocNo, QStringLiteral("ر.المستند"), 90)},
                                          this);
    m_dbGrid2 = new LedgerGrid(this);
    m_dbGrid2->setObjectName(QStringLiteral("DBGrid2"));
    m_dbGrid2->setLedgerModel(m_linesModel);
    m_dbGrid1 = new LedgerGrid(this);
    m_dbGrid1->setObjectName(QStringLiteral("DBGrid1"));
    m_dbGrid1->setLedgerModel(m_balanceModel);
    m_grids = new QStackedWidget(this);
    // Index 0 holds lines and index 1 the running balance. present switches with setCurrentWidget,
    // so the order is not relied on.
    m_grids->addWidget(m_dbGrid2);
    m_grids->addWidget(m_dbGrid1);
    for (LedgerGrid *grid : {m_dbGrid2, m_dbGrid1}) {
        grid->setSortable(true);
        // Both grids send title clicks to sortBy, which ignores fields the current listing cannot
        // sort by.
        connect(grid, &LedgerGrid::sortRequested, this, &TAnalysis_Acc_Move::sortBy);
    }

    inputs->setColumnStretch(4, 1);
    // The Show button always asks for the lines listing. The running balance is reached only
    // through BitBtn1.
    const P::ActionRow actions = P::actionRow(
        this, {[this] { showListing(Listing::Lines); }, [this] { printResult(); }, [this] { exportResult(); }},
        {bitBtn1});
    inputs->addLayout(actions.layout, 1, 5);

    auto *totals = new QGridLayout;
    m_totals = P::totals(this, totals);

    P::arrange(this, host, inputs, m_grids, totals);

    P::enterOrder(this, {m_e1, m_dtp1, m_dtp2}, actions.show);
    connect(bitBtn1, &QPushButton::clicked, this, [this] { showListing(Listing::RunningBalance); });
    connect(m_dbGrid2, &ResultGrid::rowChosen, this, [this](int row) { openEntry(row); });
    clearResult();
}

LedgerTableModel *TAnalysis_Acc_Move::modelOf(Listing listing) const
{
    return listing == Listing::Lines ? m_linesModel : m_balanceModel;
}

LedgerGrid *TAnalysis_Acc_Move::gridOf(Listing listing) const
{
    return listing == Listing::Lines ? m_dbGrid2 : m_dbGrid1;
}

void TAnalysis_Acc_Move::clearResult()
{
    m_result.reset();
    for (LedgerTableModel *model : {m_linesModel, m_balanceModel}) {
        model->clear();
        // Clearing the highlight means a fresh Show starts with no bold column.
        model->setHighlightedColumn(-1);
    }
    m_totals.clear();
}

void TAnalysis_Acc_Move::showListing(Listing listing)
{
    m_dtp1->interpretText();
    m_dtp2->interpretText();
    // sortColumn is not set here, unlike in sortBy, so a fresh Show does not carry over an earlier
    // sort.
    AnalyticalLedger::Inputs in;
    in.account = m_e1->text();
    in.byDate = m_checkBox1->isChecked();
    in.from = m_dtp1->date();
    in.to = m_dtp2->date();
    clearResult();
    LedgerScreenParts::sayLeftOut(this, {});
    // The action captures by reference, which is fine because it runs before showListing returns.
    LedgerScreenParts::runAction(this, [&] {
        AnalyticalLedger::Result r = AnalyticalLedger(m_context.companyConnection).show(listing, in);
        // An account the chart does not hold lists nothing; the operator is told why.
        if (!r.accountFound)
            throw InputError(r.inputs.account.isEmpty() ? QStringLiteral("ادخل رقم الحساب")
                                                        : LedgerInput::unknownAccountMessage(r.inputs.account));
        // present runs only for a found account. -1 means no column is highlighted.
        present(std::move(r), -1);
    });
}

void TAnalysis_Acc_Move::present(AnalyticalLedger::Result result, int highlighted)
{
    using P = LedgerScreenParts;
    m_result = std::move(result);
    const AnalyticalLedger::Result &r = *m_result;
    const int rows = r.rowCount();
    LedgerTableModel *model = modelOf(r.listing);
    // The other listing is emptied so its rows from an earlier Show do not remain behind the
    // hidden grid.
    modelOf(r.listing == Listing::Lines ? Listing::RunningBalance : Listing::Lines)->clear();
    // [r] copies the whole Result into the reader, so page calls go to that copy even after
    // m_result is replaced.
    model->setPaged(rows, [r](int offset, int count) { return r.page(offset, count); });
    // The highlight is set after setPaged so it applies to the new rows and repaints the titles.
    model->setHighlightedColumn(highlighted);
    m_grids->setCurrentWidget(gridOf(r.listing));
    m_edit4->setResult(r.inputs.account, r.accountName);
    P::sayLeftOut(this, r.leftOut);

    const AnalyticalLedger::Totals &t = r.totals;
    // The totals show blank in place of zero.
    m_totals.show(t.debit, t.credit, t.balance(), P::kBlankZero);
    m_totals.paint(t.debit, t.credit);
}

void TAnalysis_Acc_Move::sortBy(const QString &field)
{
    // Sorting does nothing until a listing with rows is on screen.
    if (!m_result || m_result->rowCount() == 0)
        return;
    const Listing listing = m_result->listing;
    if (!AnalyticalLedger::sortColumns(listing).contains(field, Qt::CaseInsensitive))
        return;   // the running balance itself has no order of its own
    // Sorting starts from the inputs of the last Show, not the current field contents, so edits
    // typed since then are not picked up.
    AnalyticalLedger::Inputs in = m_result->inputs;
    in.sortColumn = field;
    LedgerScreenParts::runAction(this, [&] {
        // If show throws, present is never reached and the previous listing stays as it was.
        // columnOf gives -1 for a sortable field that is not shown, which highlights nothing.
        present(AnalyticalLedger(m_context.companyConnection).show(listing, in), modelOf(listing)->columnOf(field));
    });
}

void TAnalysis_Acc_Move::printResult()
{
    if (LedgerScreenParts::refuseBeforeShow(this, m_result.has_value()))
        return;
    const auto heading = LedgerScreenParts::heading(m_context);
    LedgerScreenParts::runAction(this, [&] {
        // allRows runs inside runAction, so a failure reading the full listing is handled there
        // instead of escaping.
        const LedgerRows rows = m_result->allRows();
        if (m_result->listing == Listing::Lines)
            LedgerScreenParts::preview(this, AnalyticalLinesReport::definition(*m_result, heading),
                                       AnalyticalLinesReport::rows(rows));
        else
            LedgerScreenParts::preview(this, RunningBalanceReport::definition(*m_result, heading),
                                       RunningBalanceReport::rows(rows));
    });
}

void TAnalysis_Acc_Move::exportResult()
{
    if (LedgerScreenParts::refuseBeforeShow(this, m_result.has_value()))
        return;
    LedgerRows rows;
    // runAction's result decides whether there is anything to export, so a failed read exports
    // nothing.
    if (!LedgerScreenParts::runAction(this, [&] { rows = m_result->allRows(); }))
        return;
    LedgerScreenParts::exportRows(this, rows,
                                  m_result->listing == Listing::Lines ? LedgerExport::analyticalLines()
                                                                      : LedgerExport::runningBalance());
}

QWidget *TAnalysis_Acc_Move::openEntry(int row)
{
    // Running-balance rows open nothing. Only lines map to an entry.
    if (!m_result || m_result->listing != Listing::Lines)
        return nullptr;
    // The row index is taken from the lines model, which is the one shown in DBGrid2.
    return LedgerScreenParts::openEntry(m_host, *m_linesModel, row);
}
