/*
 * Builds the summary screen: one row per account under the chosen account over a date range, with
 * debit, credit and balance columns, and three totals beneath. showResult commits the dates and
 * clears the previous result. It then asks BalanceSummary for a new result inside runAction and,
 * only if one was stored, fills the grid and totals. The rows are held whole in the model.
 * printResult and exportResult reuse the stored result and refuse before the first Show.
 */
#include "ledgers/ui/tanalysis_acc_move2.h"

#include "app/core/appcontext.h"
#include "app/widgets/enternavigator.h"
#include "app/widgets/lookupfield.h"
#include "ledgers/core/balancesummary.h"
#include "ledgers/core/ledgercolumns.h"
#include "ledgers/core/ledgerexport.h"
#include "ledgers/core/ledgerinput.h"
#include "ledgers/layouts/balancesummaryreport.h"
#include "ledgers/ui/ledgergrid.h"
#include "ledgers/ui/ledgertablemodel.h"
#include "reports/core/reportrows.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TAnalysis_Acc_Move2::TAnalysis_Acc_Move2(AppContext &context, ScreenHost &host, QWidget *parent)
    : QWidget(parent), m_context(context)
{
    using P = LedgerScreenParts;
    using C = LedgerTableModel::Column;
    setObjectName(QStringLiteral("Analysis_Acc_Move2"));
    setWindowTitle(QStringLiteral("التقارير/ حركة حساب تجميعي"));
    setLayoutDirection(Qt::RightToLeft);
    resize(900, 600);

    auto *inputs = new QGridLayout;
    const P::AccountRange range = P::accountRange(this, context, inputs, LedgerInput::kMaxAccountDigits, true);
    m_e1 = range.account;
    m_edit4 = range.name;
    m_dtp1 = range.from;
    m_dtp2 = range.to;
    inputs->setColumnStretch(4, 1);
    const P::ActionRow actions = P::actionRow(
        this, {[this] { showResult(); }, [this] { printResult(); }, [this] { exportResult(); }});
    inputs->addLayout(actions.layout, 1, 5);

    m_model = new LedgerTableModel({C::text(LedgerColumns::kAccNo, QStringLiteral("رقم الحساب"), 110),
                                    C::text(LedgerColumns::kAName, QStringLiteral("الاسم"), 260),
                                    C::amount(LedgerColumns::kMadeen, QStringLiteral("مدين"), P::kBlankZero, 140),
                                    C::amount(BalanceSummary::kDaeen, QStringLiteral("دائن"), P::kBlankZero, 140),
                                    C::amount(LedgerColumns::kBalance, QStringLiteral("الرصيد"), P::kBlankZero, 140)},
                                   this);
    m_grid = new LedgerGrid(this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setLedgerModel(m_model);

    auto *totals = new QGridLayout;
    m_totals = P::totals(this, totals);
    P::arrange(this, host, inputs, m_grid, totals);

    P::enterOrder(this, {m_e1, m_dtp1, m_dtp2}, actions.show);
    clearResult();
}

void TAnalysis_Acc_Move2::clearResult()
{
    m_result.reset();
    m_model->clear();
    m_totals.clear();
}

void TAnalysis_Acc_Move2::showResult()
{
    m_dtp1->interpretText();
    m_dtp2->interpretText();
    // Clearing before the query means a failure leaves an empty grid and cleared totals rather
    // than stale figures.
    clearResult();
    LedgerScreenParts::sayLeftOut(this, {});
    LedgerScreenParts::runAction(this, [this] {
        m_result = BalanceSummary(m_context.companyConnection).show({m_e1->text(), m_dtp1->date(), m_dtp2->date()});
    });
    // m_result stays reset if show did not return, and nothing below runs then.
    if (!m_result)
        return;
    const BalanceSummary::Result &r = *m_result;
    m_model->setRows(r.rows);
    LedgerScreenParts::sayLeftOut(this, r.leftOut);
    m_edit4->setResult(r.inputs.account, r.accountName);
    // The balance is derived by the result from its debit and credit, and paint colours the fields
    // from those two sums.
    m_totals.show(r.debit, r.credit, r.balance(), LedgerScreenParts::kBlankZero);
    m_totals.paint(r.debit, r.credit);
}

void TAnalysis_Acc_Move2::printResult()
{
    if (LedgerScreenParts::refuseBeforeShow(this, m_result.has_value()))
        return;
    LedgerScreenParts::preview(this, BalanceSummaryReport::definition(*m_result, LedgerScreenParts::heading(m_context)),
                               BalanceSummaryReport::rows(*m_result));
}

void TAnalysis_Acc_Move2::exportResult()
{
    if (LedgerScreenParts::refuseBeforeShow(this, m_result.has_value()))
        return;
    // The export uses the same rows the grid was given, so it matches the screen.
    LedgerScreenParts::exportRows(this, m_result->rows, LedgerExport::balanceSummary());
}
