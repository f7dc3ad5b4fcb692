#include "statements/ui/statementlistscreen.h"

#include "app/core/appcontext.h"
#include "app/core/workingperiod.h"
#include "app/widgets/enternavigator.h"
#include "app/widgets/resultgrid.h"
#include "app/widgets/resulttablemodel.h"
#include "app/widgets/screenkit.h"
#include "reports/layouts/statementlistreport.h"
#include "reports/ui/reportpreview.h"
#include "statements/core/statementperiod.h"
#include "statements/ui/finalstatementparts.h"
#include "statements/ui/statementtransferpanel.h"

#include <QComboBox>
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

StatementListScreen::StatementListScreen(AppContext &context, ScreenHost &host, const Shape &shape, QWidget *parent)
    : QWidget(parent), m_context(context), m_kind(shape.kind)
{
    using Column = ResultTableModel::Column;
    const StatementTraits &traits = StatementTraits::of(shape.kind);
    setWindowTitle(QStringLiteral("التقارير"));
    setLayoutDirection(Qt::RightToLeft);
    resize(820, 600);

    auto *title = new QLabel(traits.title, this);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont big = title->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    title->setFont(big);
    title->setAlignment(Qt::AlignCenter);

    m_year = ScreenKit::yearSpinner(this, shape.yearName);
    m_month = new QComboBox(this);
    m_month->setObjectName(QStringLiteral("cbbMonth"));
    for (int month = 1; month <= 12; ++month)
        m_month->addItem(StatementPeriod::monthName(month));
    m_month->setCurrentIndex(-1);
    m_month->setMinimumWidth(110);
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
    inputs->addWidget(ScreenKit::caption(QStringLiteral("الشهر"), m_month, this));
    inputs->addWidget(m_month);
    inputs->addWidget(b1);
    inputs->addWidget(m_shownFor);
    inputs->addStretch();
    inputs->addWidget(b3);
    inputs->addWidget(toSheet);
    inputs->addWidget(b4);

    const QString pattern = QStringLiteral("###,###,##0.000");
    QList<Column> columns = {Column::amount(QStringLiteral("Madeen"), QStringLiteral("مدين"), pattern, 130),
                             Column::amount(QStringLiteral("Daeen"), QStringLiteral("دائن"), pattern, 130),
                             Column::text(QStringLiteral("AccName"), QStringLiteral("اسم الحساب"), 320)};
    if (shape.withAccNo)
        columns.append(Column::text(QStringLiteral("AccNo"), QStringLiteral("رقم الحساب"), 110));
    m_model = new ResultTableModel(columns, this);
    m_grid = new ResultGrid(this);
    m_grid->setObjectName(QStringLiteral("dbgrd2"));
    m_grid->setResultModel(m_model);
    m_grid->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);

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

    m_transfer = new StatementTransferPanel(
        context.companyConnection, host, [this] { return lastResult(); }, [this] { return currentInputs(); },
        shape.withDate, this);

    auto *main = new QVBoxLayout(this);
    main->addWidget(title);
    main->addLayout(inputs);
    main->addWidget(m_grid, 1);
    main->addLayout(totals);
    main->addWidget(m_transfer);

    connect(b1, &QPushButton::clicked, this, [this] { showStatement(); });
    connect(b3, &QPushButton::clicked, this, &StatementListScreen::printStatement);
    connect(toSheet, &QPushButton::clicked, this, [this] {
        if (!m_last)
            return FinalStatementParts::refuseBeforeShow(this);
        FinalStatementParts::askAndExport(this, m_last->traits().title, [this](const QString &path) {
            FinalStatementParts::writeSpreadsheet(path, m_context.GenCompName, *m_last);
        });
    });
    connect(b4, &QPushButton::clicked, this, &QWidget::close);
    auto *enter = new EnterNavigator(QList<QWidget *>{m_year, m_month}, this);
    enter->setFinalAction([this] { showStatement(); });
    ScreenKit::closeOnEscape(this);
}

FinalStatement::Inputs StatementListScreen::currentInputs() const
{
    // No month chosen counts as none, which the statement shows empty.
    return {m_kind, {m_year->value(), m_month->currentIndex() + 1}};
}

bool StatementListScreen::showStatement()
{
    return ScreenKit::runAction(this, [this] {
        FinalStatement::Result result = FinalStatement::compute(m_context.companyConnection, currentInputs());
        m_model->setResult(FinalStatementParts::listRows(result));
        FinalStatementParts::showTotals(result, m_totalDebit, m_totalCredit, m_result, m_resultLabel);
        m_shownFor->setText(FinalStatementParts::periodText(result.inputs));
        m_last = std::move(result);
        if (m_last->inputs.period.month != 0)
            m_transfer->propose(m_last->inputs);
    });
}

void StatementListScreen::printStatement()
{
    if (!m_last)
        return FinalStatementParts::refuseBeforeShow(this);
    ReportPreview::open(StatementListReport::definition(m_context.GenCompName, *m_last), StatementListReport::rows(*m_last),
                        this, ReportPreview::Opening::MaximisedPageWidth);
}

bool StatementListScreen::exportTo(const QString &path)
{
    if (!m_last)
        return false;
    return ScreenKit::runAction(this, [&] { FinalStatementParts::writeSpreadsheet(path, m_context.GenCompName, *m_last); });
}
