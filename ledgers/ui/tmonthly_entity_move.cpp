/*
 * Builds the monthly journal screen: a month list and a year spinner taken from context.GenDate, a
 * sortable grid and a totals row. showResult runs MonthlyJournal for the chosen month and year;
 * sortBy runs the same query again with the stored inputs and a sort column, and a chosen row
 * opens its entry through the screen host. Print and export use only the stored m_result and
 * refuse until a show has stored one.
 */
#include "ledgers/ui/tmonthly_entity_move.h"

#include "app/core/appcontext.h"
#include "app/widgets/enternavigator.h"
#include "ledgers/core/ledgercolumns.h"
#include "ledgers/core/ledgerexport.h"
#include "ledgers/layouts/monthlyjournalreport.h"
#include "ledgers/ui/ledgergrid.h"
#include "ledgers/ui/ledgertablemodel.h"
#include "reports/core/reportrows.h"
#include "store/bookcalendar.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TMonthly_Entity_Move::TMonthly_Entity_Move(AppContext &context, ScreenHost &host, QWidget *parent)
    : QWidget(parent), m_context(context), m_host(host)
{
    using P = LedgerScreenParts;
    using C = LedgerTableModel::Column;
    setObjectName(QStringLiteral("Monthly_Entity_Move"));
    setWindowTitle(QStringLiteral("دفتر اليومية"));
    setLayoutDirection(Qt::RightToLeft);
    resize(1060, 620);

    m_cb1 = new QComboBox(this);
    m_cb1->setObjectName(QStringLiteral("CB1"));
    m_cb1->addItems(BookCalendar::monthNames());
    // Month kept within 1 to 12 and turned into a zero-based index: July gives 6, and an invalid
    // date's month 0 becomes January.
    m_cb1->setCurrentIndex(qBound(1, context.GenDate.month(), 12) - 1);
    m_cb1->setMinimumWidth(110);
    m_se2 = P::yearSpinner(this, "SE2");
    m_se2->setValue(BookCalendar::clampYear(context.GenDate.year()));

    m_model = new LedgerTableModel({C::text(LedgerColumns::kEntityNo, QStringLiteral("ر. القيد"), 60),
                                    C::date(LedgerColumns::kXDate, QStringLiteral("التاريخ"), 90),
                                    C::text(LedgerColumns::kAccNo, QStringLiteral("ر.الحساب"), 90),
                                    C::text(LedgerColumns::kAName, QStringLiteral("اسم الحســــــــاب"), 170),
                                    C::amount(LedgerColumns::kMadeen, QStringLiteral("مدين"), P::kBlankZero, 115),
                                    C::amount(LedgerColumns::kDaeen, QStringLiteral("دائن"), P::kBlankZero, 115),
                                    C::text(LedgerColumns::kDescription, QStringLiteral("شرح القيد"), 170),
                                    C::text(LedgerColumns::kDocNo, QStringLiteral("رقم المستند"), 85),
                                    C::text(LedgerColumns::kMoreDesc, QStringLiteral("البيان"), 120)},
                                   this);
    m_grid = new LedgerGrid(this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setLedgerModel(m_model);
    // Lets a title click emit sortRequested, which is connected to sortBy below.
    m_grid->setSortable(true);

    auto *inputs = new QGridLayout;
    inputs->addWidget(P::caption(QStringLiteral("شهر"), m_cb1, this), 0, 0);
    inputs->addWidget(m_cb1, 1, 0);
    inputs->addWidget(P::caption(QStringLiteral("السنة"), m_se2, this), 0, 1);
    inputs->addWidget(m_se2, 1, 1);
    inputs->setColumnStretch(2, 1);
    const P::ActionRow actions = P::actionRow(
        this, {[this] { showResult(); }, [this] { printResult(); }, [this] { exportResult(); }});
    inputs->addLayout(actions.layout, 1, 3);

    auto *totals = new QGridLayout;
    m_totals = P::totals(this, totals);
    P::arrange(this, host, inputs, m_grid, totals);

    P::enterOrder(this, {m_cb1, m_se2}, actions.show);
    connect(m_grid, &LedgerGrid::sortRequested, this, &TMonthly_Entity_Move::sortBy);
    // A chosen row opens its entry; the returned widget is not kept here.
    connect(m_grid, &ResultGrid::rowChosen, this, [this](int row) { openEntry(row); });
    clearResult();
}

void TMonthly_Entity_Move::clearResult()
{
    m_result.reset();
    m_model->clear();
    // -1 takes away the highlight a previous sort left on a column.
    m_model->setHighlightedColumn(-1);
    // Totals are shown as default Amount values rather than left as they were.
    m_totals.show(Amount(), Amount(), Amount(), LedgerScreenParts::kBlankZero);
}

void TMonthly_Entity_Move::showResult()
{
    m_se2->interpretText();
    // Index plus one back to the month number; the empty sort column leaves the journal's own
    // order.
    const MonthlyJournal::Inputs in{m_cb1->currentIndex() + 1, m_se2->value(), {}};
    clearResult();
    LedgerScreenParts::runAction(this, [&] { m_result = MonthlyJournal(m_context.companyConnection).show(in); });
    if (!m_result)
        return;
    m_model->setRows(m_result->rows);
    m_totals.show(m_result->debit, m_result->credit, m_result->balance(), LedgerScreenParts::kBlankZero);
}

void TMonthly_Entity_Move::sortBy(const QString &field)
{
    // Ignored with nothing shown, no rows, or a field outside MonthlyJournal's sort list, compared
    // without case.
    if (!m_result || m_result->rows.isEmpty() || !MonthlyJournal::sortColumns().contains(field, Qt::CaseInsensitive))
        return;
    // Copies the stored inputs, so the sort reruns the month and year on screen, not any new
    // choice in the inputs.
    MonthlyJournal::Inputs in = m_result->inputs;
    in.sortColumn = field;
    LedgerScreenParts::runAction(this, [&] {
        // If the query throws, neither m_result nor the model is touched, and the previous order
        // stays shown.
        m_result = MonthlyJournal(m_context.companyConnection).show(in);
        m_model->setRows(m_result->rows);
        // Printed with the rows it now shows, so totals and lines are read together.
        m_totals.show(m_result->debit, m_result->credit, m_result->balance(), LedgerScreenParts::kBlankZero);
        // Marks the column the rows are now sorted by.
        m_model->setHighlightedColumn(m_model->columnOf(field));
    });
}

void TMonthly_Entity_Move::printResult()
{
    if (LedgerScreenParts::refuseBeforeShow(this, m_result.has_value()))
        return;
    // The report uses the stored result, so a sorted result prints in its sorted order.
    LedgerScreenParts::preview(this, MonthlyJournalReport::definition(*m_result, LedgerScreenParts::heading(m_context)),
                               MonthlyJournalReport::rows(*m_result));
}

void TMonthly_Entity_Move::exportResult()
{
    if (LedgerScreenParts::refuseBeforeShow(this, m_result.has_value()))
        return;
    LedgerScreenParts::exportRows(this, m_result->rows, LedgerExport::monthlyJournal());
}

QWidget *TMonthly_Entity_Move::openEntry(int row)
{
    // Null when nothing has been shown; otherwise the row is resolved through the model by
    // LedgerScreenParts.
    return m_result ? LedgerScreenParts::openEntry(m_host, *m_model, row) : nullptr;
}
