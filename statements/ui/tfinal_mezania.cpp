/*
 * Builds the balance sheet screen on FinalStatementScreen: two side-by-side grids, one total under
 * each, and a wide note saying whether the sides agree. The overrides turn a
 * FinalStatement::Result into the two grids and the coloured note, into a report preview, or into
 * a spreadsheet file. Assets are read from the result's debit lines in the kMadeen field, and
 * liabilities from its credit lines in kDaeen. The constructor adds its layout to the base's main
 * layout before calling finishInputs.
 */
#include "statements/ui/tfinal_mezania.h"

#include "app/core/appcontext.h"
#include "app/widgets/balancecolours.h"
#include "app/widgets/resultgrid.h"
#include "app/widgets/resulttablemodel.h"
#include "app/widgets/screenkit.h"
#include "reports/spreadsheet/statementexports.h"
#include "reports/ui/reportpreview.h"
#include "statements/core/statementcolumns.h"
#include "statements/layouts/balancesheetreport.h"
#include "statements/ui/finalstatementparts.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Keeps line order, one item per line as amount then account name; an empty list gives an empty
// vector.
std::vector<StatementExports::Item> items(const std::vector<FinalStatement::Line> &lines)
{
    std::vector<StatementExports::Item> out;
    out.reserve(lines.size());
    for (const FinalStatement::Line &line : lines)
        out.emplace_back(line.amount, line.accName);
    return out;
}

} // namespace

TFinal_Mezania::TFinal_Mezania(AppContext &context, QWidget *parent)
    : FinalStatementScreen(context, StatementKind::BalanceSheet, "SE2", false, parent)
{
    using Column = ResultTableModel::Column;
    setObjectName(QStringLiteral("Final_Mezania"));
    resize(900, 600);

    // Builds one side: the model is stored through the reference into the member and parented to
    // the screen, and the grid stretches the name column to the grid's width.
    const auto side = [this](const char *name, const QString &amountField, ResultTableModel *&model) {
        model = new ResultTableModel({Column::amount(amountField, QStringLiteral("المبلغ"),
                                                     QStringLiteral("###,###,##0.000"), 130),
                                      Column::text(StatementColumns::kAccName, QStringLiteral("اسم الحساب"), 260)},
                                     this);
        auto *grid = new ResultGrid(this);
        grid->setObjectName(QString::fromLatin1(name));
        grid->setResultModel(model);
        grid->horizontalHeader()->setStretchLastSection(true);
        return grid;
    };
    // The same builder serves both sides; only the grid name, the amount field and the target
    // member differ.
    ResultGrid *assets = side("DBG2", StatementColumns::kMadeen, m_assets);
    ResultGrid *liabilities = side("DBG1", StatementColumns::kDaeen, m_liabilities);
    m_totalAssets = ScreenKit::totalField(this, "Edit1");
    m_totalLiabilities = ScreenKit::totalField(this, "Edit2");
    auto *sides = new QGridLayout;
    // Row 0 holds the captions, row 1 the grids and row 2 the totals, with assets in column 0 and
    // liabilities in column 1.
    sides->addWidget(FinalStatementParts::sideCaption(this, QStringLiteral("الاصــــــــول")), 0, 0, Qt::AlignCenter);
    sides->addWidget(FinalStatementParts::sideCaption(this, QStringLiteral("الخصـــــــــــوم")), 0, 1, Qt::AlignCenter);
    sides->addWidget(assets, 1, 0);
    sides->addWidget(liabilities, 1, 1);
    sides->addWidget(m_totalAssets, 2, 0);
    sides->addWidget(m_totalLiabilities, 2, 1);
    // Said in words: the two totals themselves stay uncoloured.
    m_sidesNote = ScreenKit::totalField(this, "EditSides");
    m_sidesNote->setAlignment(Qt::AlignCenter);
    m_sidesNote->setLayoutDirection(Qt::RightToLeft);
    // Spans both columns beneath the two totals.
    sides->addWidget(m_sidesNote, 3, 0, 1, 2);
    // Stretch 1 lets the sides take the height left over after the base's inputs.
    mainLayout()->addLayout(sides, 1);
    finishInputs();
}

void TFinal_Mezania::display(const FinalStatement::Result &result)
{
    m_assets->setResult(FinalStatementParts::sideRows(result.debitLines, true));
    m_liabilities->setResult(FinalStatementParts::sideRows(result.creditLines, false));
    // The last two boxes are null because this screen has no result boxes, only the two side
    // totals.
    FinalStatementParts::showTotals(result, m_totalAssets, m_totalLiabilities, nullptr, nullptr);
    m_sidesNote->setText(result.sidesNote());
    // The colour follows sidesDiffer: Unbalanced when the sides differ, Balanced otherwise.
    BalanceColours::paint(m_sidesNote, result.sidesDiffer() ? BalanceColours::Paint::Unbalanced
                                                             : BalanceColours::Paint::Balanced);
}

void TFinal_Mezania::preview(const FinalStatement::Result &result)
{
    // The report header carries the company name, the operator level as text and the company
    // footer.
    const BalanceSheetReport::Header header{m_context.GenCompName, QString::number(m_context.OperatorLevel),
                                            m_context.GenCompFooter};
    ReportPreview::open(BalanceSheetReport::definition(header, result), BalanceSheetReport::rows(result), this,
                        ReportPreview::Opening::MaximisedPageWidth);
}

void TFinal_Mezania::writeSpreadsheet(const QString &path, const FinalStatement::Result &result)
{
    // Debit lines go in as the first item list and credit lines as the second, each reduced to
    // amount and name.
    StatementExports::balanceSheet(path, m_context.GenCompName, items(result.debitLines), items(result.creditLines));
}
