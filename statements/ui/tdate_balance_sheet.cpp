/*
 * Builds the period trial balance screen: a year and an up-to date feed
 * PeriodTrialBalance::compute, whose rows fill a six-column grid and whose totals fill four boxes.
 * The first program-made show sets the year from the general date, passed through
 * BookCalendar::clampYear, and the date from the working date or today; m_shown makes that happen
 * once. showResult works like the totals-and-balances screen: the inputs are committed, the work
 * runs inside ScreenKit::runAction, and the result is kept only after the grid, totals and notice
 * are filled. Print and export read m_result alone. F4 asks the host to open the chart search
 * command.
 */
#include "statements/ui/tdate_balance_sheet.h"

#include "app/core/appcontext.h"
#include "app/widgets/chartshortcuts.h"
#include "app/widgets/enternavigator.h"
#include "app/widgets/resultgrid.h"
#include "app/widgets/resulttablemodel.h"
#include "app/widgets/screenhost.h"
#include "app/widgets/screenkit.h"
#include "reports/ui/reportpreview.h"
#include "statements/core/statementcolumns.h"
#include "statements/layouts/periodtrialbalancereport.h"
#include "statements/ui/statementscreenparts.h"
#include "store/bookcalendar.h"
#include "app/widgets/noticelabel.h"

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

// For example, an amount of 1234567.5 shows as 1,234,567.500 in the grid but 1234567.500 in the
// boxes under kBoxPattern.
const QString kPattern = QStringLiteral("###,###,##0.000");
// The boxes as Amount_To_Text writes them: three decimals, no grouping.
const QString kBoxPattern = QStringLiteral("0.000");

} // namespace

TDate_Balance_Sheet::TDate_Balance_Sheet(AppContext &context, ScreenHost &host, QWidget *parent)
    : QWidget(parent), m_context(context), m_host(host)
{
    using Column = ResultTableModel::Column;
    setObjectName(QStringLiteral("Date_Balance_Sheet"));
    setWindowTitle(QStringLiteral("التقارير"));
    setLayoutDirection(Qt::RightToLeft);
    resize(880, 560);

    // The heading text is the report's title, the same one the export uses, so screen, print and
    // sheet are named alike; it is bold at 1.2 times the default size.
    auto *heading = new QLabel(PeriodTrialBalanceReport::title(), this);
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    heading->setFont(bold);
    // Left at the spinner's own default here; showEvent sets the working year on first show.
    m_year = ScreenKit::yearSpinner(this, "SE2");
    m_upTo = ScreenKit::dateField(this, "DTP1");
    auto *b1 = ScreenKit::button(this, "B1", QStringLiteral("عرض"));
    auto *b3 = ScreenKit::button(this, "B3", QStringLiteral("طباعة"));
    auto *btn1 = ScreenKit::button(this, "btn1", QStringLiteral("للإكسل"), QStringLiteral("تصدير للإكسل"));
    auto *b4 = ScreenKit::button(this, "B4", QStringLiteral("اغلاق"));

    m_model = new ResultTableModel({Column::text(StatementColumns::kAccNo, QStringLiteral("ر.الحساب"), 90),
                                    Column::text(StatementColumns::kAccName, QStringLiteral("اسم الحساب"), 230),
                                    Column::amount(StatementColumns::kMadeen, QStringLiteral("مدين"), kPattern, 125),
                                    Column::amount(StatementColumns::kDaeen, QStringLiteral("دائن"), kPattern, 125),
                                    Column::amount(StatementColumns::kBalanceMa, QStringLiteral("رصيد مدين"), kPattern, 125),
                                    Column::amount(StatementColumns::kBalanceDa, QStringLiteral("رصيد دائن"), kPattern, 125)},
                                   this);
    m_grid = new ResultGrid(this);
    m_grid->setObjectName(QStringLiteral("DBGrid2"));
    m_grid->setResultModel(m_model);

    m_debit = ScreenKit::totalField(this, "Edit1");
    m_credit = ScreenKit::totalField(this, "Edit2");
    m_balanceDebit = ScreenKit::totalField(this, "Edit3");
    m_balanceCredit = ScreenKit::totalField(this, "Edit5");

    auto *inputs = new QHBoxLayout;
    inputs->addWidget(ScreenKit::caption(QStringLiteral("السنة"), m_year, this));
    inputs->addWidget(m_year);
    inputs->addSpacing(16);
    inputs->addWidget(ScreenKit::caption(QStringLiteral("حتى تاريخ"), m_upTo, this));
    inputs->addWidget(m_upTo);
    inputs->addStretch();
    for (QPushButton *b : {b1, b3, btn1, b4})
        inputs->addWidget(b);

    QGridLayout *totals = StatementScreenParts::totalBoxes(
        this, {{m_debit, QStringLiteral("مجموع المدين")}, {m_credit, QStringLiteral("مجموع الدائن")},
               {m_balanceDebit, QStringLiteral("مجموع ارصدة مدينة")}, {m_balanceCredit, QStringLiteral("مجموع ارصدة دائنة")}});

    auto *main = new QVBoxLayout(this);
    main->addWidget(heading, 0, Qt::AlignHCenter);
    main->addLayout(inputs);
    main->addWidget(m_grid, 1);
    m_leftOut = new NoticeLabel(this, "LLeftOut");
    main->addWidget(m_leftOut);
    main->addLayout(totals);

    // Enter moves year, date, then the display button, whose final action runs showResult.
    auto *enter = new EnterNavigator({m_year, m_upTo, b1}, this);
    enter->setFinalAction([this] { showResult(); });
    connect(b1, &QPushButton::clicked, this, &TDate_Balance_Sheet::showResult);
    connect(b3, &QPushButton::clicked, this, &TDate_Balance_Sheet::print);
    connect(btn1, &QPushButton::clicked, this, &TDate_Balance_Sheet::exportToSpreadsheet);
    connect(b4, &QPushButton::clicked, this, &QWidget::close);
    ScreenKit::closeOnEscape(this);
    // F4 does no search here; it hands the command name to the host, which opens the chart search.
    installChartShortcuts(this, [this] { m_host.openCommand(QStringLiteral("accounts.chartSearch")); },
                            {{QKeySequence(Qt::Key_F4), QStringLiteral("بحث في الدليل")}});
}

void TDate_Balance_Sheet::showEvent(QShowEvent *event)
{
    // The working period when the screen opens; later returns keep what the operator chose.
    if (!event->spontaneous() && !m_shown) {
        m_shown = true;
        // The year of the general date goes through BookCalendar::clampYear before reaching the
        // spinner.
        m_year->setValue(BookCalendar::clampYear(m_context.GenDate.year()));
        m_upTo->setDate(m_context.workingDateOrToday());
        // Only the four total boxes are cleared; the grid and m_result are left alone, and on a
        // first show they are still empty.
        for (QLineEdit *box : {m_debit, m_credit, m_balanceDebit, m_balanceCredit})
            box->clear();
    }
    QWidget::showEvent(event);
}

void TDate_Balance_Sheet::showResult()
{
    // Commits typed but unparsed text so the values read below match what is on screen.
    m_year->interpretText();
    m_upTo->interpretText();
    PeriodTrialBalance::Inputs in;
    in.year = m_year->value();
    in.upTo = m_upTo->date();
    ScreenKit::runAction(this, [&] {
        PeriodTrialBalance::Result result = PeriodTrialBalance::compute(m_context.companyConnection, in);
        namespace C = StatementColumns;
        // The rows carry the previous-balance fields too, though the model declares no column for
        // them.
        m_model->setResult(StatementScreenParts::sheetResult(result.rows, {C::kAccNo, C::kAccName, C::kPrevMadeen, C::kPrevDaeen,
                                                                           C::kMadeen, C::kDaeen, C::kBalanceMa, C::kBalanceDa}));
        const SheetTotals &t = result.totals;
        // Two pairs only: this screen has no previous-balance boxes, and it uses the ungrouped box
        // pattern.
        StatementScreenParts::showTotalPair(m_debit, m_credit, t.debit, t.credit, kBoxPattern);
        StatementScreenParts::showTotalPair(m_balanceDebit, m_balanceCredit, t.balanceDebit, t.balanceCredit, kBoxPattern);
        m_leftOut->say(result.leftOut);
        // Moved last because the steps above still read result.
        m_result = std::move(result);
    });
}

void TDate_Balance_Sheet::print()
{
    // Nothing to print before a first display that got this far.
    if (!m_result)
        return;
    ScreenKit::runAction(this, [&] {
        // Built from the kept result and the company name, not from the grid.
        ReportPreview::open(PeriodTrialBalanceReport::definition(m_context.GenCompName, *m_result),
                            PeriodTrialBalanceReport::rows(*m_result), this, ReportPreview::Opening::MaximisedPageWidth);
    });
}

void TDate_Balance_Sheet::exportToSpreadsheet()
{
    // The rows come from the last kept result, under the report's title.
    if (m_result)
        StatementScreenParts::exportSheet(this, PeriodTrialBalanceReport::title(), m_result->rows);
}
