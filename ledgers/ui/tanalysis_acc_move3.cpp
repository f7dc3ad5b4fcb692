/*
 * Builds the one-account ledger screen: account, name lookup and date inputs from
 * LedgerScreenParts, two radio buttons for a date range or no limit, a grid over a
 * LedgerTableModel and a totals row. showResult reads the inputs, throws away the previous result,
 * runs AccountStatement on the company connection, and fills the grid, the name and the totals
 * only when a result was stored. printResult and exportResult work only from the stored m_result,
 * so they refuse until a show has succeeded. clearResult runs at the end of construction, so the
 * screen starts empty.
 */
#include "ledgers/ui/tanalysis_acc_move3.h"

#include "app/core/appcontext.h"
#include "app/widgets/enternavigator.h"
#include "app/widgets/lookupfield.h"
#include "ledgers/core/ledgercolumns.h"
#include "ledgers/core/ledgerexport.h"
#include "ledgers/core/ledgerinput.h"
#include "ledgers/layouts/accountstatementreport.h"
#include "ledgers/ui/ledgergrid.h"
#include "ledgers/ui/ledgertablemodel.h"
#include "reports/core/reportrows.h"
#include "store/inputerror.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TAnalysis_Acc_Move3::TAnalysis_Acc_Move3(AppContext &context, ScreenHost &host, QWidget *parent)
    : QWidget(parent), m_context(context)
{
    using P = LedgerScreenParts;
    using C = LedgerTableModel::Column;
    setObjectName(QStringLiteral("Analysis_Acc_Move3"));
    setWindowTitle(QStringLiteral("التقارير/ حساب الاستاذ التحليلي"));
    setLayoutDirection(Qt::RightToLeft);
    resize(1000, 600);

    auto *inputs = new QGridLayout;
    // The shared range parts hand back the account edit, the name lookup and both date edits; they
    // are kept in members for showResult to read.
    const P::AccountRange range = P::accountRange(this, context, inputs, LedgerInput::kMaxAccountDigits, false);
    m_e1 = range.account;
    m_edit4 = range.name;
    m_dtp1 = range.from;
    m_dtp2 = range.to;
    m_byDate = new QRadioButton(QStringLiteral("حسب التاريخ"), this);
    m_byDate->setObjectName(QStringLiteral("RadioButton1"));
    // Dates limit the first show by default; the two buttons share a parent, so Qt makes them
    // exclusive, and only m_byDate is ever read.
    m_byDate->setChecked(true);
    m_allDates = new QRadioButton(QStringLiteral("بدون تحديد"), this);
    m_allDates->setObjectName(QStringLiteral("RadioButton2"));
    inputs->addWidget(m_byDate, 0, 2);
    inputs->addWidget(m_allDates, 0, 3);
    inputs->setColumnStretch(4, 1);
    const P::ActionRow actions = P::actionRow(
        this, {[this] { showResult(); }, [this] { printResult(); }, [this] { exportResult(); }});
    inputs->addLayout(actions.layout, 1, 5);

    m_model = new LedgerTableModel({C::text(LedgerColumns::kEntityNo, QStringLiteral("رقم القيد"), 70),
                                    C::date(LedgerColumns::kXDate, QStringLiteral("التاريخ"), 90),
                                    C::text(LedgerColumns::kAccNo, QStringLiteral("ر.الحساب"), 90),
                                    C::text(LedgerColumns::kAName, QStringLiteral("اسم الحساب"), 180),
                                    C::amount(LedgerColumns::kMadeen, QStringLiteral("مدين"), P::kBlankZero, 120),
                                    C::amount(LedgerColumns::kDaeen, QStringLiteral("دائن"), P::kBlankZero, 120),
                                    C::text(LedgerColumns::kDescription, QStringLiteral("شرح القيد"), 290)},
                                   this);
    m_model->setDebitField(LedgerColumns::kMadeen);
    m_grid = new LedgerGrid(this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setLedgerModel(m_model);

    auto *totals = new QGridLayout;
    m_totals = P::totals(this, totals);
    P::arrange(this, host, inputs, m_grid, totals);

    // Enter moves through the account and the two dates, then on to the show button.
    P::enterOrder(this, {m_e1, m_dtp1, m_dtp2}, actions.show);
    clearResult();
}

void TAnalysis_Acc_Move3::clearResult()
{
    m_result.reset();
    m_model->clear();
    m_totals.clear();
}

void TAnalysis_Acc_Move3::showResult()
{
    // Commits text still being typed in the date edits, so date() returns what is on screen.
    m_dtp1->interpretText();
    m_dtp2->interpretText();
    // The inputs are read before clearResult so they reflect the screen as the operator left it.
    AccountStatement::Inputs in{m_e1->text(), m_byDate->isChecked(), m_dtp1->date(), m_dtp2->date()};
    // Cleared before running, so a failed run leaves no old lines, totals or printable result
    // behind.
    clearResult();
    // An empty left-out notice first, so a failed run does not keep one from an earlier show.
    LedgerScreenParts::sayLeftOut(this, {});
    LedgerScreenParts::runAction(this, [&] {
        AccountStatement::Result r = AccountStatement(m_context.companyConnection).show(in);
        // A number the chart does not hold lists nothing; the operator is told why.
        if (!r.accountFound)
            throw InputError(r.inputs.account.isEmpty() ? QStringLiteral("ادخل رقم الحساب")
                                                        : LedgerInput::unknownAccountMessage(r.inputs.account));
        // Stored only after the account check, so an unknown or empty number leaves m_result
        // empty.
        m_result = std::move(r);
    });
    // Empty when the action threw before storing, and the screen then stays cleared.
    if (!m_result)
        return;
    const AccountStatement::Result &r = *m_result;
    m_model->setRows(r.rows);
    LedgerScreenParts::sayLeftOut(this, r.leftOut);
    // The lookup shows the name found for the number as the query read it.
    m_edit4->setResult(r.inputs.account, r.accountName);
    // The same debit and credit are handed to paint right after.
    m_totals.show(r.debit, r.credit, r.balance(), LedgerScreenParts::kBlankZero);
    m_totals.paint(r.debit, r.credit);
}

void TAnalysis_Acc_Move3::printResult()
{
    // Nothing is printed until a show has stored a result.
    if (LedgerScreenParts::refuseBeforeShow(this, m_result.has_value()))
        return;
    LedgerScreenParts::preview(this, AccountStatementReport::definition(*m_result, LedgerScreenParts::heading(m_context)),
                               AccountStatementReport::rows(*m_result));
}

void TAnalysis_Acc_Move3::exportResult()
{
    if (LedgerScreenParts::refuseBeforeShow(this, m_result.has_value()))
        return;
    // Exports the rows of the stored result, not what the model holds.
    LedgerScreenParts::exportRows(this, m_result->rows, LedgerExport::accountStatement());
}
