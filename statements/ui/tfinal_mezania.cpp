#include "statements/ui/tfinal_mezania.h"

#include "app/core/appcontext.h"
#include "app/core/workingperiod.h"
#include "app/widgets/enternavigator.h"
#include "app/widgets/resultgrid.h"
#include "app/widgets/resulttablemodel.h"
#include "app/widgets/screenkit.h"
#include "reports/layouts/balancesheetreport.h"
#include "reports/spreadsheet/statementexports.h"
#include "reports/ui/reportpreview.h"
#include "statements/ui/finalstatementparts.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {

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
    : QWidget(parent), m_context(context)
{
    using Column = ResultTableModel::Column;
    setObjectName(QStringLiteral("Final_Mezania"));
    setWindowTitle(QStringLiteral("التقارير"));
    setLayoutDirection(Qt::RightToLeft);
    resize(900, 600);

    auto *title = new QLabel(StatementTraits::of(StatementKind::BalanceSheet).title, this);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont big = title->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    title->setFont(big);
    title->setAlignment(Qt::AlignCenter);

    m_year = ScreenKit::yearSpinner(this, "SE2");
    m_year->setValue(std::clamp(m_context.GenYear, WorkingPeriod::kFirstYear, WorkingPeriod::kLastYear));
    auto *b1 = ScreenKit::button(this, "B1", QStringLiteral("عرض"));
    auto *b3 = ScreenKit::button(this, "B3", QStringLiteral("طباعة"));
    auto *toSheet = ScreenKit::button(this, "BitBtn1", QStringLiteral("تصدير الي الاكسل"));
    auto *b4 = ScreenKit::button(this, "B4", QStringLiteral("اغلاق"));
    m_shownFor = new QLabel(this);
    m_shownFor->setObjectName(QStringLiteral("lblShownFor"));
    auto *inputs = new QHBoxLayout;
    inputs->addWidget(ScreenKit::caption(QStringLiteral("السنة"), m_year, this));
    inputs->addWidget(m_year);
    inputs->addWidget(b1);
    inputs->addWidget(m_shownFor);
    inputs->addStretch();
    inputs->addWidget(b3);
    inputs->addWidget(toSheet);
    inputs->addWidget(b4);

    const auto side = [this](const char *name, const QString &amountField, ResultTableModel *&model) {
        model = new ResultTableModel({Column::amount(amountField, QStringLiteral("المبلغ"),
                                                     QStringLiteral("###,###,##0.000"), 130),
                                      Column::text(QStringLiteral("AccName"), QStringLiteral("اسم الحساب"), 260)},
                                     this);
        auto *grid = new ResultGrid(this);
        grid->setObjectName(QString::fromLatin1(name));
        grid->setResultModel(model);
        grid->horizontalHeader()->setStretchLastSection(true);
        return grid;
    };
    ResultGrid *assets = side("DBG2", QStringLiteral("Madeen"), m_assets);
    ResultGrid *liabilities = side("DBG1", QStringLiteral("Daeen"), m_liabilities);
    m_totalAssets = ScreenKit::totalField(this, "Edit1");
    m_totalLiabilities = ScreenKit::totalField(this, "Edit2");
    QFont sideFont = font();
    sideFont.setBold(true);
    auto *assetsLabel = new QLabel(QStringLiteral("الاصــــــــول"), this);
    auto *liabilitiesLabel = new QLabel(QStringLiteral("الخصـــــــــــوم"), this);
    assetsLabel->setFont(sideFont);
    liabilitiesLabel->setFont(sideFont);
    auto *sides = new QGridLayout;
    sides->addWidget(assetsLabel, 0, 0, Qt::AlignCenter);
    sides->addWidget(liabilitiesLabel, 0, 1, Qt::AlignCenter);
    sides->addWidget(assets, 1, 0);
    sides->addWidget(liabilities, 1, 1);
    sides->addWidget(m_totalAssets, 2, 0);
    sides->addWidget(m_totalLiabilities, 2, 1);

    auto *main = new QVBoxLayout(this);
    main->addWidget(title);
    main->addLayout(inputs);
    main->addLayout(sides, 1);

    connect(b1, &QPushButton::clicked, this, [this] { showStatement(); });
    connect(b3, &QPushButton::clicked, this, &TFinal_Mezania::printStatement);
    connect(toSheet, &QPushButton::clicked, this, [this] {
        if (!m_last)
            return FinalStatementParts::refuseBeforeShow(this);
        FinalStatementParts::askAndExport(this, m_last->traits().title, [this](const QString &path) {
            StatementExports::balanceSheet(path, m_context.GenCompName, items(m_last->debitLines), items(m_last->creditLines));
        });
    });
    connect(b4, &QPushButton::clicked, this, &QWidget::close);
    auto *enter = new EnterNavigator(QList<QWidget *>{m_year}, this);
    enter->setFinalAction([this] { showStatement(); });
    ScreenKit::closeOnEscape(this);
}

bool TFinal_Mezania::showStatement()
{
    return ScreenKit::runAction(this, [this] {
        FinalStatement::Result result =
            FinalStatement::compute(m_context.companyConnection, {StatementKind::BalanceSheet, {m_year->value(), 0}});
        m_assets->setResult(FinalStatementParts::sideRows(result.debitLines, true));
        m_liabilities->setResult(FinalStatementParts::sideRows(result.creditLines, false));
        FinalStatementParts::showTotals(result, m_totalAssets, m_totalLiabilities, nullptr, nullptr);
        m_shownFor->setText(FinalStatementParts::periodText(result.inputs));
        m_last = std::move(result);
    });
}

void TFinal_Mezania::printStatement()
{
    if (!m_last)
        return FinalStatementParts::refuseBeforeShow(this);
    const BalanceSheetReport::Header header{m_context.GenCompName, QString::number(m_context.OperatorLevel),
                                            m_context.GenCompFooter};
    ReportPreview::open(BalanceSheetReport::definition(header, *m_last), BalanceSheetReport::rows(*m_last), this,
                        ReportPreview::Opening::MaximisedPageWidth);
}

bool TFinal_Mezania::exportTo(const QString &path)
{
    if (!m_last)
        return false;
    return ScreenKit::runAction(this, [&] {
        StatementExports::balanceSheet(path, m_context.GenCompName, items(m_last->debitLines), items(m_last->creditLines));
    });
}
