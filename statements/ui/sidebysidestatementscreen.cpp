#include "statements/ui/sidebysidestatementscreen.h"

#include "app/core/appcontext.h"
#include "app/core/workingperiod.h"
#include "app/widgets/enternavigator.h"
#include "app/widgets/resultgrid.h"
#include "app/widgets/resulttablemodel.h"
#include "app/widgets/screenkit.h"
#include "reports/layouts/sidebysidestatementreport.h"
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

SideBySideStatementScreen::SideBySideStatementScreen(AppContext &context, StatementKind kind, QWidget *parent)
    : QWidget(parent), m_context(context), m_kind(kind)
{
    const StatementTraits &traits = StatementTraits::of(kind);
    setWindowTitle(QStringLiteral("التقارير"));
    setLayoutDirection(Qt::RightToLeft);
    resize(900, 600);

    auto *title = new QLabel(traits.title, this);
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

    // The debit side comes first, so on the right.
    ResultGrid *debitGrid = sideGrid("DBGrid2", true, m_debitModel);
    ResultGrid *creditGrid = sideGrid("DBGrid1", false, m_creditModel);
    m_totalDebit = ScreenKit::totalField(this, "Edit1");
    m_totalCredit = ScreenKit::totalField(this, "Edit2");
    auto *sides = new QGridLayout;
    QFont sideFont = font();
    sideFont.setBold(true);
    auto *debitLabel = new QLabel(QStringLiteral("مدين"), this);
    auto *creditLabel = new QLabel(QStringLiteral("دائن"), this);
    debitLabel->setFont(sideFont);
    creditLabel->setFont(sideFont);
    sides->addWidget(debitLabel, 0, 0, Qt::AlignCenter);
    sides->addWidget(creditLabel, 0, 1, Qt::AlignCenter);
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

    m_main = new QVBoxLayout(this);
    m_main->addWidget(title);
    m_main->addLayout(inputs);
    m_main->addLayout(sides, 1);
    m_main->addLayout(result);

    connect(b1, &QPushButton::clicked, this, [this] { showStatement(); });
    connect(b3, &QPushButton::clicked, this, &SideBySideStatementScreen::printStatement);
    connect(toSheet, &QPushButton::clicked, this, [this] {
        if (!m_last)
            return FinalStatementParts::refuseBeforeShow(this);
        FinalStatementParts::askAndExport(this, m_last->traits().title, [this](const QString &path) {
            FinalStatementParts::writeSpreadsheet(path, m_context.GenCompName, *m_last);
        });
    });
    connect(b4, &QPushButton::clicked, this, &QWidget::close);
    auto *enter = new EnterNavigator(QList<QWidget *>{m_year}, this);
    enter->setFinalAction([this] { showStatement(); });
    ScreenKit::closeOnEscape(this);
}

ResultGrid *SideBySideStatementScreen::sideGrid(const char *name, bool debit, ResultTableModel *&model)
{
    using Column = ResultTableModel::Column;
    auto *grid = new ResultGrid(this);
    grid->setObjectName(QString::fromLatin1(name));
    const Qt::Alignment centre = Qt::AlignCenter;
    Column dirhams = Column::text(debit ? QStringLiteral("MDrh") : QStringLiteral("DDrh"), QStringLiteral("درهم"), 60);
    dirhams.alignment = centre;
    Column dinars = Column::text(debit ? QStringLiteral("MDin") : QStringLiteral("DDin"), QStringLiteral("دينار"), 110);
    dinars.alignment = centre;
    model = new ResultTableModel({dirhams, dinars, Column::text(QStringLiteral("AccName"), QStringLiteral("اسم الحساب"), 240)},
                                 this);
    grid->setResultModel(model);
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

FinalStatement::Inputs SideBySideStatementScreen::currentInputs() const
{
    return {m_kind, {m_year->value(), 0}};
}

bool SideBySideStatementScreen::showStatement()
{
    return ScreenKit::runAction(this, [this] {
        FinalStatement::Result result = FinalStatement::compute(m_context.companyConnection, currentInputs());
        m_debitModel->setResult(FinalStatementParts::sideRows(result.debitLines, true));
        m_creditModel->setResult(FinalStatementParts::sideRows(result.creditLines, false));
        FinalStatementParts::showTotals(result, m_totalDebit, m_totalCredit, m_result, m_resultLabel);
        m_shownFor->setText(FinalStatementParts::periodText(result.inputs));
        m_last = std::move(result);
        statementShown(*m_last);
    });
}

void SideBySideStatementScreen::printStatement()
{
    if (!m_last)
        return FinalStatementParts::refuseBeforeShow(this);
    const SideBySideStatementReport::Header header{m_context.GenCompName, QString::number(m_context.OperatorLevel),
                                                   m_context.GenCompFooter};
    ReportPreview::open(SideBySideStatementReport::definition(header, *m_last), SideBySideStatementReport::rows(*m_last),
                        this);
}

bool SideBySideStatementScreen::exportTo(const QString &path)
{
    if (!m_last)
        return false;
    return ScreenKit::runAction(this, [&] { FinalStatementParts::writeSpreadsheet(path, m_context.GenCompName, *m_last); });
}
