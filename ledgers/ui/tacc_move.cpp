/*
 * Builds the general-ledger screen: an account and its name, a date range, a grid of debit, credit
 * and both balances per row, and five total fields beneath. showResult commits the typed dates and
 * clears the previous result. It then asks AccountMovement for a new one through runAction, and
 * only when that left m_result set does it fill the grid, the totals and the general balance.
 * printResult and exportResult work from the stored m_result and refuse to run before a Show has
 * produced one. The constructor also calls clearResult, so the screen opens with zero totals.
 */
#include "ledgers/ui/tacc_move.h"

#include "app/core/appcontext.h"
#include "app/widgets/digitsedit.h"
#include "app/widgets/enternavigator.h"
#include "app/widgets/lookupfield.h"
#include "ledgers/core/ledgercolumns.h"
#include "ledgers/core/ledgerexport.h"
#include "ledgers/layouts/accountmovementreport.h"
#include "ledgers/ui/ledgergrid.h"
#include "ledgers/ui/ledgerscreenparts.h"
#include "ledgers/ui/ledgertablemodel.h"
#include "reports/core/reportrows.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// This green colours the credit total and a credit general balance.
const QColor kCreditGreen(0, 128, 0);

} // namespace

TAcc_Move::TAcc_Move(AppContext &context, ScreenHost &host, QWidget *parent)
    : QWidget(parent), m_context(context)
{
    using P = LedgerScreenParts;
    using C = LedgerTableModel::Column;
    setObjectName(QStringLiteral("Acc_Move"));
    setWindowTitle(QStringLiteral("استـــــــــــــاذ عـــــــــــــام"));
    setLayoutDirection(Qt::RightToLeft);
    resize(992, 623);

    m_e1 = P::accountField(this, "E1", 4);
    m_edit4 = P::accountName(this, "Edit4", context.companyConnection, m_e1);
    m_edit4->setMinimumWidth(260);
    m_dtp33 = P::dateField(this, "DTP33");
    m_dtp44 = P::dateField(this, "DTP44");
    // The range starts at the working date and ends 30 days later.
    const QDate working = context.workingDateOrToday();
    m_dtp33->setDate(working);
    m_dtp44->setDate(working.addDays(30));

    // No debit field is set on this model, so none of these rows are drawn pink.
    m_model = new LedgerTableModel({C::amount(LedgerColumns::kTotMa, QStringLiteral("مدين"), P::kGrouped, 150),
                                    C::amount(LedgerColumns::kTotDa, QStringLiteral("دائن"), P::kGrouped, 150),
                                    C::amount(LedgerColumns::kBalMa, QStringLiteral("رصيد مدين"), P::kGrouped, 150),
                                    C::amount(LedgerColumns::kBalDa, QStringLiteral("رصيد دائن"), P::kGrouped, 150),
                                    C::text(LedgerColumns::kAccName, QStringLiteral("البيـــــــــــــــــــــان"), 300)},
                                   this);
    m_grid = new LedgerGrid(this);
    m_grid->setObjectName(QStringLiteral("DBGrid2"));
    m_grid->setLedgerModel(m_model);

    auto *inputs = new QGridLayout;
    inputs->addWidget(P::caption(QStringLiteral("رقم الحساب"), m_e1, this), 0, 0);
    inputs->addWidget(m_e1, 1, 0);
    inputs->addWidget(P::caption(QStringLiteral("اسم الحساب"), m_edit4, this), 0, 1);
    inputs->addWidget(m_edit4, 1, 1);
    inputs->addWidget(P::caption(QStringLiteral("من"), m_dtp33, this), 0, 2);
    inputs->addWidget(m_dtp33, 1, 2);
    inputs->addWidget(P::caption(QStringLiteral("الى"), m_dtp44, this), 0, 3);
    inputs->addWidget(m_dtp44, 1, 3);
    inputs->setColumnStretch(4, 1);
    const P::ActionRow actions = P::actionRow(
        this, {[this] { showResult(); }, [this] { printResult(); }, [this] { exportResult(); }});
    inputs->addLayout(actions.layout, 1, 5);

    auto *totals = new QGridLayout;
    m_ee1 = P::total(this, totals, 0, "EE1", QStringLiteral("مجموع المدين"));
    m_ee2 = P::total(this, totals, 1, "EE2", QStringLiteral("مجموع الدائن"));
    m_ee3 = P::total(this, totals, 2, "EE3", QStringLiteral("رصيد  مدين"));
    m_ee4 = P::total(this, totals, 3, "EE4", QStringLiteral("رصيد دائن"));
    m_ee5 = P::total(this, totals, 4, "EE5", QStringLiteral("الرصيد العام"));
    // The general-balance caption is fetched from the totals grid at row 0, column 4 so its text
    // can name the side later. This depends on P::total placing the fifth caption there.
    m_label6 = qobject_cast<QLabel *>(totals->itemAtPosition(0, 4)->widget());
    m_label6->setObjectName(QStringLiteral("Label6"));
    totals->setColumnStretch(5, 1);
    // These two colours stay fixed. Only the general balance changes colour with its side.
    P::setTextColour(m_ee1, Qt::red);
    P::setTextColour(m_ee2, kCreditGreen);

    P::arrange(this, host, inputs, m_grid, totals);

    // Enter moves from the account to the from-date to the to-date, then runs the final action.
    auto *enter = P::enterOrder(this, {m_e1, m_dtp33, m_dtp44}, actions.show);
    enter->setFinalAction([this] {
        showResult();
        // After a Show, focus returns to the from-date so another range can be typed at once.
        m_dtp33->setFocus(Qt::TabFocusReason);
    });
    clearResult();
}

void TAcc_Move::clearResult()
{
    m_result.reset();
    m_model->clear();
    for (QLineEdit *field : {m_ee1, m_ee2, m_ee3, m_ee4, m_ee5})
        LedgerScreenParts::showAmount(field, Amount(), LedgerScreenParts::kGrouped);
    // The general balance goes back to black so a colour from the previous side does not linger.
    LedgerScreenParts::setTextColour(m_ee5, Qt::black);
}

void TAcc_Move::showResult()
{
    using P = LedgerScreenParts;
    // interpretText commits date text that was typed but not yet confirmed before date() is read.
    m_dtp33->interpretText();
    m_dtp44->interpretText();
    // Clearing first means a failed query leaves an empty grid and zero totals, not the previous
    // account's figures.
    clearResult();
    P::sayLeftOut(this, {});
    P::runAction(this, [this] {
        // m_result is set only when show returns. If it does not, the check below returns before
        // anything is filled.
        m_result = AccountMovement(m_context.companyConnection).show({m_e1->text(), m_dtp33->date(), m_dtp44->date()});
    });
    if (!m_result)
        return;
    m_edit4->setResult(m_result->inputs.account, m_result->accountName);
    const AccountMovement::Result &r = *m_result;
    // The rows are held whole, not paged, so print and export see exactly what the grid holds.
    m_model->setRows(r.rows);
    P::sayLeftOut(this, r.leftOut);
    P::showAmount(m_ee1, r.totMa, P::kGrouped);
    P::showAmount(m_ee2, r.totDa, P::kGrouped);
    P::showAmount(m_ee3, r.balMa, P::kGrouped);
    P::showAmount(m_ee4, r.balDa, P::kGrouped);
    // A debit balance shows zero grouped, while a credit balance uses kBlankZero.
    switch (r.general.side) {
    case SidedBalance::Side::Debit:
        P::setTextColour(m_ee5, Qt::red);
        P::showAmount(m_ee5, r.general.amount, P::kGrouped);
        m_label6->setText(QStringLiteral("الرصيد العام مدين"));
        break;
    case SidedBalance::Side::Credit:
        P::setTextColour(m_ee5, kCreditGreen);
        P::showAmount(m_ee5, r.general.amount, P::kBlankZero);
        m_label6->setText(QStringLiteral("الرصيد العام دائن"));
        break;
    case SidedBalance::Side::None:
        // The caption stays as the last balance left it.
        P::setTextColour(m_ee5, Qt::black);
        break;
    }
}

void TAcc_Move::printResult()
{
    // refuseBeforeShow returns true when there is no result yet, and nothing is previewed then.
    if (LedgerScreenParts::refuseBeforeShow(this, m_result.has_value()))
        return;
    LedgerScreenParts::preview(this, AccountMovementReport::definition(*m_result, LedgerScreenParts::heading(m_context)),
                               AccountMovementReport::rows(*m_result));
}

void TAcc_Move::exportResult()
{
    if (LedgerScreenParts::refuseBeforeShow(this, m_result.has_value()))
        return;
    // The export uses the same rows that were handed to the grid by setRows.
    LedgerScreenParts::exportRows(this, m_result->rows, LedgerExport::accountMovement());
}
