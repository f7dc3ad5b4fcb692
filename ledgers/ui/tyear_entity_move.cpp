/*
 * Builds the year journal screen: a year spinner taken from context.GenDate, a grid whose titles
 * are the field names and a totals row. showResult runs YearJournal on the company connection for
 * that year and fills the grid and totals only when a result was stored. Print and export use the
 * stored m_result and refuse until a show has stored one. clearResult at the end of construction
 * starts the screen empty with zero totals.
 */
#include "ledgers/ui/tyear_entity_move.h"

#include "app/core/appcontext.h"
#include "app/widgets/enternavigator.h"
#include "ledgers/core/ledgercolumns.h"
#include "ledgers/core/ledgerexport.h"
#include "ledgers/layouts/yearjournalreport.h"
#include "ledgers/ui/ledgergrid.h"
#include "ledgers/ui/ledgertablemodel.h"
#include "reports/core/reportrows.h"
#include "store/bookcalendar.h"

#include <QGridLayout>
#include <QLabel>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TYear_Entity_Move::TYear_Entity_Move(AppContext &context, ScreenHost &host, QWidget *parent)
    : QWidget(parent), m_context(context)
{
    using P = LedgerScreenParts;
    using C = LedgerTableModel::Column;
    setObjectName(QStringLiteral("Year_Entity_Move"));
    setWindowTitle(QStringLiteral("كل القيود خلال السنة"));
    setLayoutDirection(Qt::RightToLeft);
    resize(1000, 620);

    m_se2 = P::yearSpinner(this, "SE2");
    // The working year passed through BookCalendar::clampYear before it reaches the spinner.
    m_se2->setValue(BookCalendar::clampYear(context.GenDate.year()));

    // This grid is titled with the field names themselves.
    const QString plain = QStringLiteral("0.000");
    m_model = new LedgerTableModel({C::text(LedgerColumns::kSn, LedgerColumns::kSn, 70),
                                    C::text(LedgerColumns::kEntityNo, LedgerColumns::kEntityNo, 70),
                                    C::date(LedgerColumns::kXDate, LedgerColumns::kXDate, 90),
                                    C::text(LedgerColumns::kAccNo, LedgerColumns::kAccNo, 90),
                                    C::amount(LedgerColumns::kMadeen, LedgerColumns::kMadeen, plain, 110),
                                    C::amount(LedgerColumns::kDaeen, LedgerColumns::kDaeen, plain, 110),
                                    C::text(LedgerColumns::kDescription, LedgerColumns::kDescription, 230),
                                    C::text(LedgerColumns::kAName, LedgerColumns::kAName, 180)},
                                   this);
    m_grid = new LedgerGrid(this);
    m_grid->setObjectName(QStringLiteral("DBGrid2"));
    m_grid->setLedgerModel(m_model);

    auto *inputs = new QGridLayout;
    inputs->addWidget(P::caption(QStringLiteral("السنة"), m_se2, this), 0, 0);
    inputs->addWidget(m_se2, 1, 0);
    inputs->setColumnStretch(1, 1);
    const P::ActionRow actions = P::actionRow(
        this, {[this] { showResult(); }, [this] { printResult(); }, [this] { exportResult(); }});
    inputs->addLayout(actions.layout, 1, 2);

    auto *totals = new QGridLayout;
    m_totals = P::totals(this, totals);
    P::arrange(this, host, inputs, m_grid, totals);

    // Enter goes from the year straight to the show button.
    P::enterOrder(this, {m_se2}, actions.show);
    clearResult();
}

void TYear_Entity_Move::clearResult()
{
    m_result.reset();
    m_model->clear();
    // Totals reset to default amounts written with the same pattern as the grid.
    m_totals.show(Amount(), Amount(), Amount(), QStringLiteral("0.000"));
}

void TYear_Entity_Move::showResult()
{
    // Commits a year still being typed so value() matches the screen.
    m_se2->interpretText();
    const YearJournal::Inputs in{m_se2->value()};
    // Cleared before running, so a failed run leaves no old lines or printable result.
    clearResult();
    LedgerScreenParts::runAction(this, [&] { m_result = YearJournal(m_context.companyConnection).show(in); });
    // Empty when the action threw before storing; the screen then stays cleared.
    if (!m_result)
        return;
    m_model->setRows(m_result->rows);
    // Totals come from the result, not from summing the grid.
    m_totals.show(m_result->debit, m_result->credit, m_result->balance(), QStringLiteral("0.000"));
}

void TYear_Entity_Move::printResult()
{
    if (LedgerScreenParts::refuseBeforeShow(this, m_result.has_value()))
        return;
    LedgerScreenParts::preview(this, YearJournalReport::definition(*m_result, LedgerScreenParts::heading(m_context)),
                               YearJournalReport::rows(*m_result));
}

void TYear_Entity_Move::exportResult()
{
    if (LedgerScreenParts::refuseBeforeShow(this, m_result.has_value()))
        return;
    LedgerScreenParts::exportRows(this, m_result->rows, LedgerExport::yearJournal());
}
