/*
 * Shows a monthly final statement as one grid of debit, credit and account name columns, plus an
 * account number column when the shape asks for it. A row of totals with the net result and a
 * transfer panel sit below the grid. The panel reads the last Show and the current inputs through
 * lambdas, so it sees what the screen holds at the moment of each call. display refreshes the grid
 * and totals, and for a non-zero month proposes the entry number and date a transfer would get.
 */
#include "statements/ui/statementlistscreen.h"

#include "app/core/appcontext.h"
#include "app/widgets/resultgrid.h"
#include "app/widgets/resulttablemodel.h"
#include "app/widgets/screenkit.h"
#include "reports/ui/reportpreview.h"
#include "statements/core/statementcolumns.h"
#include "statements/layouts/statementlistreport.h"
#include "statements/ui/finalstatementparts.h"
#include "statements/ui/statementtransferpanel.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

StatementListScreen::StatementListScreen(AppContext &context, ScreenHost &host, const Shape &shape, QWidget *parent)
    : FinalStatementScreen(context, shape.kind, shape.yearName, true, parent)
{
    using Column = ResultTableModel::Column;
    resize(820, 600);

    const QString pattern = QStringLiteral("###,###,##0.000");
    QList<Column> columns = {Column::amount(StatementColumns::kMadeen, QStringLiteral("مدين"), pattern, 130),
                             Column::amount(StatementColumns::kDaeen, QStringLiteral("دائن"), pattern, 130),
                             Column::text(StatementColumns::kAccName, QStringLiteral("اسم الحساب"), 320)};
    // The account number column, when present, is appended last, so section 2 stretched below is
    // still the account name.
    if (shape.withAccNo)
        columns.append(Column::text(StatementColumns::kAccNo, QStringLiteral("رقم الحساب"), 110));
    m_model = new ResultTableModel(columns, this);
    auto *grid = new ResultGrid(this);
    grid->setObjectName(QStringLiteral("dbgrd2"));
    grid->setResultModel(m_model);
    grid->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);

    m_totalDebit = ScreenKit::totalField(this, "Edit1");
    m_totalCredit = ScreenKit::totalField(this, "Edit2");
    m_result = ScreenKit::totalField(this, "Edit3");
    m_resultLabel = ScreenKit::caption(QStringLiteral("صافي الربح أو الخسارة"), m_result, this);
    m_resultLabel->setObjectName(QStringLiteral("Label7"));
    auto *totals = new QGridLayout;
    totals->addWidget(ScreenKit::caption(QStringLiteral("مجموع المدين"), m_totalDebit, this), 0, 0);
    totals->addWidget(m_totalDebit, 0, 1);
    totals->addWidget(ScreenKit::caption(QStringLiteral("مجموع الدائن"), m_totalCredit, this), 0, 2);
    totals->addWidget(m_totalCredit, 0, 3);
    totals->addWidget(m_resultLabel, 0, 4);
    totals->addWidget(m_result, 0, 5);

    // The lambdas give the panel the screen's live state instead of copies. lastResult is null
    // until the first Show.
    m_transfer = new StatementTransferPanel(
        context.companyConnection, host, [this] { return lastResult(); }, [this] { return currentInputs(); },
        shape.withDate, this);
    m_transfer->setOperatorName(context.GenOpName);

    mainLayout()->addWidget(grid, 1);
    mainLayout()->addLayout(totals);
    mainLayout()->addWidget(m_transfer);
    finishInputs();
    // The number and date a transfer of the period shown would take, before any computation.
    if (currentInputs().period.month != 0)
        m_transfer->propose(currentInputs());
}

void StatementListScreen::display(const FinalStatement::Result &result)
{
    m_model->setResult(FinalStatementParts::listRows(result));
    FinalStatementParts::showTotals(result, m_totalDebit, m_totalCredit, m_result, m_resultLabel);
    // Proposing again after each Show keeps the number and date in step with the period just
    // shown.
    if (result.inputs.period.month != 0)
        m_transfer->propose(result.inputs);
}

void StatementListScreen::preview(const FinalStatement::Result &result)
{
    // This preview opens maximised at page width.
    ReportPreview::open(StatementListReport::definition(m_context.GenCompName, result), StatementListReport::rows(result),
                        this, ReportPreview::Opening::MaximisedPageWidth);
}
