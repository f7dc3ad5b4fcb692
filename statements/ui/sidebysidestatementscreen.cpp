/*
 * Shows a yearly final statement as two grids side by side, one for the debit lines and one for
 * the credit lines. Each grid has its total below it, and the overall result sits beneath both.
 * sideGrid creates each grid's ResultTableModel. display fills both models from the result's
 * debitLines and creditLines, then writes the totals and the result label through
 * FinalStatementParts::showTotals. Preview opens the side-by-side report, headed by the company
 * name, the operator level as a number and the footer. The base is built with no month box, so
 * these screens choose only a year.
 */
#include "statements/ui/sidebysidestatementscreen.h"

#include "app/core/appcontext.h"
#include "app/widgets/resultgrid.h"
#include "app/widgets/resulttablemodel.h"
#include "app/widgets/screenkit.h"
#include "reports/ui/reportpreview.h"
#include "statements/core/statementcolumns.h"
#include "statements/layouts/sidebysidestatementreport.h"
#include "statements/ui/finalstatementparts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

SideBySideStatementScreen::SideBySideStatementScreen(AppContext &context, StatementKind kind, QWidget *parent)
    : FinalStatementScreen(context, kind, "SE2", false, parent)
{
    resize(900, 600);

    // The debit side comes first, so on the right.
    ResultGrid *debitGrid = sideGrid("DBGrid2", true, m_debitModel);
    ResultGrid *creditGrid = sideGrid("DBGrid1", false, m_creditModel);
    m_totalDebit = ScreenKit::totalField(this, "Edit1");
    m_totalCredit = ScreenKit::totalField(this, "Edit2");
    auto *sides = new QGridLayout;
    sides->addWidget(FinalStatementParts::sideCaption(this, QStringLiteral("مدين")), 0, 0, Qt::AlignCenter);
    sides->addWidget(FinalStatementParts::sideCaption(this, QStringLiteral("دائن")), 0, 1, Qt::AlignCenter);
    sides->addWidget(debitGrid, 1, 0);
    sides->addWidget(creditGrid, 1, 1);
    auto totalRow = [this](const QString &caption, QLineEdit *field) {
        auto *row = new QHBoxLayout;
        row->addWidget(ScreenKit::caption(caption, field, this));
        row->addWidget(field, 1);
        return row;
    };
    sides->addLayout(totalRow(QStringLiteral("مجموع المدين"), m_totalDebit), 2, 0);
    sides->addLayout(totalRow(QStringLiteral("مجموع الدائن"), m_totalCredit), 2, 1);

    m_result = ScreenKit::totalField(this, "Edit3");
    m_resultLabel = ScreenKit::caption(QStringLiteral("مجمل الربح أو الخسارة"), m_result, this);
    m_resultLabel->setObjectName(QStringLiteral("Label7"));
    m_result->setMaximumWidth(220);
    auto *result = new QHBoxLayout;
    result->addStretch();
    result->addWidget(m_resultLabel);
    result->addWidget(m_result);

    mainLayout()->addLayout(sides, 1);
    mainLayout()->addLayout(result);
    // Called last, once every widget is in place, as the base class requires.
    finishInputs();
}

// The columns are dirhams, dinars and the account name. The debit grid reads kMDrh and kMDin, the
// credit grid reads kDDrh and kDDin, and both read kAccName. The model is handed back through the
// reference parameter and parented to the screen.
ResultGrid *SideBySideStatementScreen::sideGrid(const char *name, bool debit, ResultTableModel *&model)
{
    using Column = ResultTableModel::Column;
    auto *grid = new ResultGrid(this);
    grid->setObjectName(QString::fromLatin1(name));
    const Qt::Alignment centre = Qt::AlignCenter;
    Column dirhams = Column::text(debit ? StatementColumns::kMDrh : StatementColumns::kDDrh, QStringLiteral("درهم"), 60);
    dirhams.alignment = centre;
    Column dinars = Column::text(debit ? StatementColumns::kMDin : StatementColumns::kDDin, QStringLiteral("دينار"), 110);
    dinars.alignment = centre;
    model = new ResultTableModel({dirhams, dinars, Column::text(StatementColumns::kAccName, QStringLiteral("اسم الحساب"), 240)},
                                 this);
    grid->setResultModel(model);
    // The account name column, which is last, takes any spare width.
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

void SideBySideStatementScreen::display(const FinalStatement::Result &result)
{
    // sideRows gets the same debit flag that chose each grid's column names, so the rows match
    // those columns.
    m_debitModel->setResult(FinalStatementParts::sideRows(result.debitLines, true));
    m_creditModel->setResult(FinalStatementParts::sideRows(result.creditLines, false));
    FinalStatementParts::showTotals(result, m_totalDebit, m_totalCredit, m_result, m_resultLabel);
}

void SideBySideStatementScreen::preview(const FinalStatement::Result &result)
{
    const SideBySideStatementReport::Header header{m_context.GenCompName, QString::number(m_context.OperatorLevel),
                                                   m_context.GenCompFooter};
    ReportPreview::open(SideBySideStatementReport::definition(header, result), SideBySideStatementReport::rows(result), this);
}
