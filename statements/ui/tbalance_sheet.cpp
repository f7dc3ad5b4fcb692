/*
 * Builds the trial balance screen with totals and balances: an optional date range, a chart level
 * from 1 to 5, an eight-column grid and six total boxes. "عرض", from its button or from Enter past
 * the last input, reads the inputs and runs TrialBalance::compute on the company connection inside
 * ScreenKit::runAction. It then fills the grid, the three total pairs and the left-out notice, and
 * only then keeps the result in m_result. Print and export read m_result alone, so both do nothing
 * until a display has got that far, and a display that fails before its last step leaves the
 * earlier result in place.
 */
#include "statements/ui/tbalance_sheet.h"

#include "app/core/appcontext.h"
#include "app/widgets/balancecolours.h"
#include "app/widgets/enternavigator.h"
#include "app/widgets/resultgrid.h"
#include "app/widgets/resulttablemodel.h"
#include "app/widgets/screenkit.h"
#include "reports/ui/reportpreview.h"
#include "statements/core/statementcolumns.h"
#include "statements/layouts/trialbalancereport.h"
#include "statements/ui/statementscreenparts.h"
#include "app/widgets/noticelabel.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Shared by the six amount columns and all three total pairs, so the grid and the boxes show a
// figure in the same grouped, three-decimal form.
const QString kPattern = QStringLiteral("###,###,##0.000");

} // namespace

TBalance_Sheet::TBalance_Sheet(AppContext &context, QWidget *parent)
    : QWidget(parent), m_context(context)
{
    using Column = ResultTableModel::Column;
    setObjectName(QStringLiteral("Balance_Sheet"));
    setWindowTitle(QStringLiteral("التقارير/ميزان المراجعة بالمجاميع والارصدة"));
    setLayoutDirection(Qt::RightToLeft);
    resize(1130, 600);

    m_byDate = new QCheckBox(QStringLiteral("حسب التاريخ"), this);
    m_byDate->setObjectName(QStringLiteral("chk1"));
    m_byDate->setChecked(true);
    m_from = ScreenKit::dateField(this, "dtp1");
    m_from->setDate(QDate::currentDate());
    m_to = ScreenKit::dateField(this, "dtp2");
    m_to->setDate(QDate::currentDate());
    m_level = new QSpinBox(this);
    m_level->setObjectName(QStringLiteral("se1"));
    m_level->setRange(1, 5);
    m_level->setValue(1);
    m_level->setToolTip(QStringLiteral("عرض حسب المستوى"));
    m_level->setLayoutDirection(Qt::LeftToRight);
    m_level->setMinimumWidth(60);
    auto *b1 = ScreenKit::button(this, "B1", QStringLiteral("عرض"));
    auto *b3 = ScreenKit::button(this, "B3", QStringLiteral("طباعة"));
    auto *btn1 = ScreenKit::button(this, "btn1", QStringLiteral("للإكسل"), QStringLiteral("تصدير للإكسل"));
    auto *b4 = ScreenKit::button(this, "B4", QStringLiteral("اغلاق"));

    // Each column names a StatementColumns field, and showResult shapes its rows with
    // StatementColumns::trialBalance(), so this list and that one go together; the fourth argument
    // is the column width.
    m_model = new ResultTableModel({Column::text(StatementColumns::kTrialAccNo, QStringLiteral("ر.الحساب"), 90),
                                    Column::text(StatementColumns::kTrialAccName, QStringLiteral("اسم الحساب"), 250),
                                    Column::amount(StatementColumns::kPrevMadeen, QStringLiteral("رصيد سابق مدين"), kPattern, 125),
                                    Column::amount(StatementColumns::kPrevDaeen, QStringLiteral("رصيد سابق دائن"), kPattern, 125),
                                    Column::amount(StatementColumns::kTotMa, QStringLiteral("مدين"), kPattern, 125),
                                    Column::amount(StatementColumns::kTotDa, QStringLiteral("دائن"), kPattern, 125),
                                    Column::amount(StatementColumns::kBalMa, QStringLiteral("رصيد مدين"), kPattern, 125),
                                    Column::amount(StatementColumns::kBalDa, QStringLiteral("رصيد دائن"), kPattern, 125)},
                                   this);
    m_model->setDebitField(StatementColumns::kTotMa);
    m_grid = new ResultGrid(this);
    m_grid->setObjectName(QStringLiteral("DBGrid2"));
    m_grid->setResultModel(m_model);

    m_prevDebit = ScreenKit::totalField(this, "edt1");
    m_prevCredit = ScreenKit::totalField(this, "edt2");
    m_debit = ScreenKit::totalField(this, "Edit1");
    m_credit = ScreenKit::totalField(this, "Edit2");
    m_balanceDebit = ScreenKit::totalField(this, "Edit3");
    m_balanceCredit = ScreenKit::totalField(this, "Edit5");

    auto *inputs = new QHBoxLayout;
    inputs->addWidget(m_byDate);
    inputs->addWidget(ScreenKit::caption(QStringLiteral("من"), m_from, this));
    inputs->addWidget(m_from);
    inputs->addWidget(ScreenKit::caption(QStringLiteral("الى"), m_to, this));
    inputs->addWidget(m_to);
    inputs->addSpacing(16);
    inputs->addWidget(ScreenKit::caption(QStringLiteral("المستوى"), m_level, this));
    inputs->addWidget(m_level);
    inputs->addStretch();
    for (QPushButton *b : {b1, b3, btn1, b4})
        inputs->addWidget(b);

    QGridLayout *totals = StatementScreenParts::totalBoxes(
        this, {{m_prevDebit, QStringLiteral("رصيد سابق مدين")}, {m_prevCredit, QStringLiteral("رصيد سابق دائن")},
               {m_debit, QStringLiteral("مجموع المدين")}, {m_credit, QStringLiteral("مجموع الدائن")},
               {m_balanceDebit, QStringLiteral("مجموع ارصدة مدينة")}, {m_balanceCredit, QStringLiteral("مجموع ارصدة دائنة")}});

    auto *main = new QVBoxLayout(this);
    main->addLayout(inputs);
    main->addWidget(m_grid, 1);
    m_leftOut = new NoticeLabel(this, "LLeftOut");
    main->addWidget(m_leftOut);
    main->addLayout(totals);

    // Enter walks from-date, to-date and level to the display button, and the final action there
    // runs showResult, so a full entry can be made without the mouse.
    auto *enter = new EnterNavigator({m_from, m_to, m_level, b1}, this);
    enter->setFinalAction([this] { showResult(); });
    // Toggled fires only on a change; the box starts checked with both date fields enabled, so the
    // fields and the box agree from the start.
    connect(m_byDate, &QCheckBox::toggled, this, [this](bool on) {
        // Without the range the dates play no part.
        m_from->setEnabled(on);
        m_to->setEnabled(on);
    });
    connect(b1, &QPushButton::clicked, this, &TBalance_Sheet::showResult);
    connect(b3, &QPushButton::clicked, this, &TBalance_Sheet::print);
    connect(btn1, &QPushButton::clicked, this, &TBalance_Sheet::exportToSpreadsheet);
    connect(b4, &QPushButton::clicked, this, &QWidget::close);
    ScreenKit::closeOnEscape(this);
}

// Non-spontaneous shows come from the program, not from the window system restoring the window;
// the boxes are cleared only while no result exists, so coming back after a display keeps its
// figures.
void TBalance_Sheet::showEvent(QShowEvent *event)
{
    if (!event->spontaneous() && !m_result)
        clearTotals();
    QWidget::showEvent(event);
}

void TBalance_Sheet::clearTotals()
{
    // Only the movement and balance boxes are reset here; the previous-balance pair keeps whatever
    // it holds. Each box also goes back to the ordinary colour.
    for (QLineEdit *box : {m_debit, m_credit, m_balanceDebit, m_balanceCredit}) {
        box->clear();
        BalanceColours::paint(box, BalanceColours::Paint::Ordinary);
    }
}

TrialBalance::Inputs TBalance_Sheet::inputs() const
{
    // Commits text typed but not yet parsed, so a date or level edited and followed directly by
    // Enter is read as shown rather than as its last committed value.
    m_from->interpretText();
    m_to->interpretText();
    m_level->interpretText();
    TrialBalance::Inputs in;
    // Held between 1 and 5 by the spinner's range. The dates are passed even when the box is
    // unchecked; byDate tells compute whether to use them.
    in.level = m_level->value();
    in.byDate = m_byDate->isChecked();
    in.from = m_from->date();
    in.to = m_to->date();
    return in;
}

void TBalance_Sheet::showResult()
{
    // Read before runAction, outside the lambda, which captures this and the inputs by reference.
    const TrialBalance::Inputs in = inputs();
    ScreenKit::runAction(this, [&] {
        TrialBalance::Result result = TrialBalance::compute(m_context.companyConnection, in);
        // The grid is filled before the totals, the notice and m_result, so an error thrown by
        // compute leaves all four untouched.
        m_model->setResult(StatementScreenParts::sheetResult(result.rows, StatementColumns::trialBalance()));
        const SheetTotals &t = result.totals;
        StatementScreenParts::showTotalPair(m_debit, m_credit, t.debit, t.credit, kPattern);
        StatementScreenParts::showTotalPair(m_balanceDebit, m_balanceCredit, t.balanceDebit, t.balanceCredit, kPattern);
        StatementScreenParts::showTotalPair(m_prevDebit, m_prevCredit, t.prevDebit, t.prevCredit, kPattern);
        m_leftOut->say(result.leftOut);
        // Moved last because the steps above still read result; print and export later use the
        // rows kept here.
        m_result = std::move(result);
    });
}

void TBalance_Sheet::print()
{
    // Before a first successful display there is nothing to print, and no message is shown.
    if (!m_result)
        return;
    ScreenKit::runAction(this, [&] {
        // The report is built from the kept result with the company name, not from the grid, and
        // opens maximised at page width.
        ReportPreview::open(TrialBalanceReport::definition(m_context.GenCompName, *m_result),
                            TrialBalanceReport::rows(*m_result), this, ReportPreview::Opening::MaximisedPageWidth);
    });
}

void TBalance_Sheet::exportToSpreadsheet()
{
    // The sheet takes its title from the report and its rows from m_result, so it matches the last
    // display rather than any later edit of the inputs.
    if (m_result)
        StatementScreenParts::exportSheet(this, TrialBalanceReport::title(), m_result->rows);
}
