/*
 * Builds the trial balance screen: one closing-date edit, a grid of account number, name and six
 * amount columns, and a row of three titles placed over the amount pairs. showResult runs
 * TrialBalanceAtDate on the company connection and fills the grid only when a result was stored;
 * print and export refuse until then. The screen has no totals row and no clearResult; m_result
 * starts empty.
 */
#include "ledgers/ui/tgeneral_trial_balance.h"

#include "app/core/appcontext.h"
#include "app/widgets/enternavigator.h"
#include "ledgers/core/ledgercolumns.h"
#include "ledgers/core/ledgerexport.h"
#include "ledgers/layouts/trialbalanceatdatereport.h"
#include "ledgers/ui/ledgergrid.h"
#include "ledgers/ui/ledgerscreenparts.h"
#include "ledgers/ui/ledgertablemodel.h"
#include "reports/core/reportrows.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// One width for every amount column and for each group title at twice this, so a title spans
// exactly its debit and credit pair.
constexpr int kAmountWidth = 115;

} // namespace

TGeneral_Trial_Balance::TGeneral_Trial_Balance(AppContext &context, ScreenHost &host, QWidget *parent)
    : QWidget(parent), m_context(context)
{
    using P = LedgerScreenParts;
    using C = LedgerTableModel::Column;
    setObjectName(QStringLiteral("General_Trial_Balance"));
    setWindowTitle(QStringLiteral("ميزان مراجعة عــــام"));
    setLayoutDirection(Qt::RightToLeft);
    resize(1040, 600);

    m_dtp2 = P::dateField(this, "DTP2");
    // Starts at the working date, or today when the context gives none.
    m_dtp2->setDate(context.workingDateOrToday());

    const Qt::Alignment centred = Qt::AlignCenter;
    QList<C> columns{C::text(LedgerColumns::kAccNo, QStringLiteral("رقم الحساب"), 90),
                     C::text(LedgerColumns::kAccName, QStringLiteral("اسم الحساب"), 220)};
    using namespace LedgerColumns;
    const QString debit = QStringLiteral("مدين");
    const QString credit = QStringLiteral("دائن");
    // Array order fixes column order: month pair, totals pair, then balance pair, matching the
    // three titles below in order.
    const std::pair<QString, QString> amounts[] = {{kMonMa, debit}, {kMonDa, credit}, {kTotMa, debit},
                                                   {kTotDa, credit}, {kBalMa, debit}, {kBalDa, credit}};
    for (const auto &[field, caption] : amounts)
        columns << C::amount(field, caption, P::kGrouped, kAmountWidth, centred);
    m_model = new LedgerTableModel(columns, this);
    m_grid = new LedgerGrid(this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setLedgerModel(m_model);

    // Three pairs of debit and credit under one title each, as the printed trial balance has them.
    auto *groups = new QHBoxLayout;
    groups->setSpacing(0);
    // Skips the account number and name columns plus the grid frame: 90 + 220 = 310 mm-free pixels
    // plus the frame, so the first title starts over the first amount column.
    groups->addSpacing(90 + 220 + m_grid->frameWidth());
    for (const char *title : {"حركة الشهر", "المجاميع", "الارصدة"}) {
        auto *label = new QLabel(QString::fromUtf8(title), this);
        label->setAlignment(Qt::AlignCenter);
        // 2 × 115 = 230 pixels, the width of one debit and credit pair.
        label->setFixedWidth(2 * kAmountWidth);
        label->setFrameShape(QFrame::StyledPanel);
        groups->addWidget(label);
    }
    // The stretch keeps the titles packed against the start so they stay over their columns.
    groups->addStretch();

    auto *top = new QHBoxLayout;
    top->addWidget(P::caption(QStringLiteral("حتى تاريخ"), m_dtp2, this));
    top->addWidget(m_dtp2);
    top->addStretch();
    const P::ActionRow actions = P::actionRow(
        this, {[this] { showResult(); }, [this] { printResult(); }, [this] { exportResult(); }}, {}, "B2", "B3",
        QStringLiteral("خروج"));
    top->addLayout(actions.layout);

    auto *heading = new QVBoxLayout;
    heading->addLayout(top);
    heading->addLayout(groups);
    P::arrange(this, host, heading, m_grid);

    // Enter goes from the date straight to the show button.
    P::enterOrder(this, {m_dtp2}, actions.show);
}

void TGeneral_Trial_Balance::showResult()
{
    // Commits a date still being typed so date() matches the screen.
    m_dtp2->interpretText();
    const TrialBalanceAtDate::Inputs in{m_dtp2->date()};
    // Reset before running, so a failed run leaves nothing to print or export.
    m_result.reset();
    m_model->clear();
    LedgerScreenParts::runAction(this, [&] { m_result = TrialBalanceAtDate(m_context.companyConnection).show(in); });
    // Called on both outcomes; an empty string when nothing was stored.
    LedgerScreenParts::sayLeftOut(this, m_result ? m_result->leftOut : QString());
    if (m_result)
        m_model->setRows(m_result->rows);
}

void TGeneral_Trial_Balance::printResult()
{
    if (LedgerScreenParts::refuseBeforeShow(this, m_result.has_value()))
        return;
    LedgerScreenParts::preview(this,
                               TrialBalanceAtDateReport::definition(*m_result, LedgerScreenParts::heading(m_context)),
                               TrialBalanceAtDateReport::rows(*m_result));
}

void TGeneral_Trial_Balance::exportResult()
{
    if (LedgerScreenParts::refuseBeforeShow(this, m_result.has_value()))
        return;
    LedgerScreenParts::exportRows(this, m_result->rows, LedgerExport::trialBalanceAtDate());
}
