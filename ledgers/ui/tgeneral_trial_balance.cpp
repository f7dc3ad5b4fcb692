#include "ledgers/ui/tgeneral_trial_balance.h"

#include "app/core/appcontext.h"
#include "app/widgets/enternavigator.h"
#include "ledgers/core/ledgerexport.h"
#include "ledgers/ui/ledgergrid.h"
#include "ledgers/ui/ledgerscreenparts.h"
#include "ledgers/ui/ledgertablemodel.h"
#include "reports/core/reportrows.h"
#include "reports/layouts/trialbalanceatdatereport.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kAmountWidth = 115;

} // namespace

TGeneral_Trial_Balance::TGeneral_Trial_Balance(AppContext &context, ScreenHost &host, QWidget *parent)
    : QWidget(parent), m_context(context)
{
    using P = LedgerScreenParts;
    using C = LedgerTableModel::Column;
    setObjectName(QStringLiteral("General_Trial_Balance"));
    setWindowTitle(QStringLiteral("ميزان مراجعة عــــام"));
    setLayoutDirection(Qt::RightToLeft);
    resize(1040, 600);

    m_dtp2 = P::dateField(this, "DTP2");
    m_dtp2->setDate(P::workingDate(context));
    auto *b1 = P::button(this, "B1", QStringLiteral("عرض"));
    auto *b2 = P::button(this, "B2", QStringLiteral("طباعة"));
    auto *bitBtn2 = P::button(this, "BitBtn2", QStringLiteral("للإكسل"), QStringLiteral("تصدير للإكسل"));
    auto *b3 = P::button(this, "B3", QStringLiteral("خروج"));

    const Qt::Alignment centred = Qt::AlignCenter;
    QList<C> columns{C::text(QStringLiteral("AccNo"), QStringLiteral("رقم الحساب"), 90),
                     C::text(QStringLiteral("AccName"), QStringLiteral("اسم الحساب"), 220)};
    const char *const amounts[][2] = {{"MonMa", "مدين"}, {"MonDa", "دائن"}, {"TotMa", "مدين"},
                                      {"TotDa", "دائن"}, {"BalMa", "مدين"}, {"BalDa", "دائن"}};
    for (const auto &a : amounts)
        columns << C::amount(QLatin1String(a[0]), QString::fromUtf8(a[1]), P::kGrouped, kAmountWidth, centred);
    m_model = new LedgerTableModel(columns, this);
    m_grid = new LedgerGrid(this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setLedgerModel(m_model);

    // Three pairs of debit and credit under one title each, as the printed trial balance has them.
    auto *groups = new QHBoxLayout;
    groups->setSpacing(0);
    groups->addSpacing(90 + 220 + m_grid->frameWidth());
    for (const char *title : {"حركة الشهر", "المجاميع", "الارصدة"}) {
        auto *label = new QLabel(QString::fromUtf8(title), this);
        label->setAlignment(Qt::AlignCenter);
        label->setFixedWidth(2 * kAmountWidth);
        label->setFrameShape(QFrame::StyledPanel);
        groups->addWidget(label);
    }
    groups->addStretch();

    auto *top = new QHBoxLayout;
    top->addWidget(P::caption(QStringLiteral("حتى تاريخ"), m_dtp2, this));
    top->addWidget(m_dtp2);
    top->addStretch();
    for (QPushButton *b : {b1, b2, bitBtn2, b3})
        top->addWidget(b);

    auto *main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addLayout(groups);
    main->addWidget(m_grid, 1);

    new EnterNavigator({m_dtp2, b1}, this);
    connect(b1, &QPushButton::clicked, this, &TGeneral_Trial_Balance::showResult);
    connect(b2, &QPushButton::clicked, this, &TGeneral_Trial_Balance::printResult);
    connect(bitBtn2, &QPushButton::clicked, this, &TGeneral_Trial_Balance::exportResult);
    connect(b3, &QPushButton::clicked, this, &QWidget::close);
    P::closeOnEscape(this);
    P::browseChartOnF4(this, host);
}

void TGeneral_Trial_Balance::showResult()
{
    m_dtp2->interpretText();
    const TrialBalanceAtDate::Inputs in{m_dtp2->date()};
    m_result.reset();
    m_model->clear();
    LedgerScreenParts::runAction(this, [&] { m_result = TrialBalanceAtDate(m_context.companyConnection).show(in); });
    if (m_result)
        m_model->setRows(m_result->rows);
}

void TGeneral_Trial_Balance::printResult()
{
    if (LedgerScreenParts::refuseBeforeShow(this, m_result.has_value()))
        return;
    LedgerScreenParts::preview(this,
                               TrialBalanceAtDateReport::definition(*m_result, LedgerScreenParts::heading(m_context)),
                               TrialBalanceAtDateReport::rows(*m_result));
}

void TGeneral_Trial_Balance::exportResult()
{
    if (LedgerScreenParts::refuseBeforeShow(this, m_result.has_value()))
        return;
    LedgerScreenParts::exportRows(this, m_result->rows, LedgerExport::trialBalanceAtDate());
}
