/*
 * Shows the depreciation schedule of one asset account at a chosen date, and prints it. The
 * constructor builds the account fields, the date, three buttons, a nine-column grid and five
 * total fields. compute asks DepreciationSchedule for a Schedule, fills the grid and totals from
 * it and keeps it in m_schedule. print builds its report from that kept schedule alone, so what is
 * printed is what was last shown. The print button stays disabled until a compute has finished.
 */
#include "assets/ui/testehlak_list.h"

#include "app/core/appcontext.h"
#include "app/widgets/digitsedit.h"
#include "app/widgets/enternavigator.h"
#include "app/widgets/lookupfield.h"
#include "app/widgets/resultgrid.h"
#include "app/widgets/resulttablemodel.h"
#include "app/widgets/screenkit.h"
#include "assets/core/assetcolumns.h"
#include "assets/layouts/depreciationschedulereport.h"
#include "assets/ui/accountfields.h"
#include "assets/ui/assetgridrows.h"
#include "reports/ui/reportpreview.h"
#include "store/amountformat.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TEstehlak_List::TEstehlak_List(AppContext &context, ScreenHost &host, QWidget *parent)
    : QWidget(parent), m_context(context), m_computer(context.companyConnection)
{
    setObjectName(QStringLiteral("Estehlak_List"));
    setWindowTitle(QStringLiteral("كشف استهلاك الأصول"));
    setLayoutDirection(Qt::RightToLeft);

    // AccountFields pairs the account number with its looked-up name and is owned here through the
    // unique_ptr; the two names are passed on as given.
    m_account = std::make_unique<AccountFields>(this, context.companyConnection, host, "E3", "E4");
    m_dtp1 = ScreenKit::dateField(this, "DTP1", DateField::Span::AnyDate);
    // Once, when the screen opens: a date typed here outlives a visit to another window.
    m_dtp1->setDate(context.workingDateOrToday());
    auto *b1 = ScreenKit::button(this, "B1", QStringLiteral("عرض"));
    m_b2 = ScreenKit::button(this, "B2", QStringLiteral("طباعة"));
    // Nothing has been computed yet, so there is nothing to print; print also returns early
    // without a schedule.
    m_b2->setEnabled(false);
    auto *b3 = ScreenKit::button(this, "B3", QStringLiteral("خروج"));

    using C = ResultTableModel::Column;
    // One pattern for every amount column, grouped by thousands with three decimals.
    const QString amounts = QStringLiteral("###,###,##0.000");
    m_grid = new ResultGrid(this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_model = new ResultTableModel({C::text(AssetColumns::kName, QStringLiteral("البيـــــــــــــان"), 200),
                                    C::date(AssetColumns::kXdate, QStringLiteral("تاريخ الشراء"), 95),
                                    C::amount(AssetColumns::kQty, QStringLiteral("الكمية"), amounts, 70),
                                    C::amount(AssetColumns::kUPrice, QStringLiteral("السعر"), amounts, 105),
                                    C::amount(AssetColumns::kTotal, QStringLiteral("الاجمالي"), amounts, 115),
                                    C::amount(AssetColumns::kInterset, QStringLiteral("قسط الاستهلاك"), amounts, 115),
                                    C::amount(AssetColumns::kPrevinterset, QStringLiteral("مجمع استهلاك سابق"), amounts, 125),
                                    C::amount(AssetColumns::kTotinterset, QStringLiteral("مجموع الاستهلاك"), amounts, 115),
                                    C::amount(AssetColumns::kBalance, QStringLiteral("الرصيد الدفتري"), amounts, 115)},
                                   this);
    m_grid->setResultModel(m_model);

    // Captions follow the order of the sums array in compute (value, instalment, previous
    // accumulated, accumulated, book balance); the index i ties caption, field and sum together.
    const QStringList captions = {QStringLiteral("اجمالي القيمة"), QStringLiteral("اجمالي قسط الاستهلاك"),
                                  QStringLiteral("اجمالي مجمع استهلاك سابق"), QStringLiteral("اجمالي مجمع الاستهلاك"),
                                  QStringLiteral("مجموع الرصيد الدفتري")};
    auto *sums = new QGridLayout;
    for (int i = 0; i < 5; ++i) {
        // Names EE1 to EE5 come from the index; the char pointer from toLatin1() stays valid only
        // until the end of this full expression, which covers the call.
        m_totals[i] = ScreenKit::totalField(this, QStringLiteral("EE%1").arg(i + 1).toLatin1().constData());
        m_totals[i]->setMinimumWidth(130);
        sums->addWidget(ScreenKit::caption(captions[i], m_totals[i], this), 0, i, Qt::AlignHCenter);
        sums->addWidget(m_totals[i], 1, i);
    }

    auto *form = new QGridLayout;
    form->addWidget(ScreenKit::caption(QStringLiteral("حسـاب"), m_account->number(), this), 0, 0);
    form->addLayout(m_account->numberCell(), 0, 1);
    form->addWidget(m_account->name(), 0, 2);
    form->addWidget(ScreenKit::caption(QStringLiteral("تاريخ الاحتساب"), m_dtp1, this), 1, 0);
    form->addWidget(m_dtp1, 1, 1);
    form->setColumnStretch(3, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(b1);
    buttons->addWidget(m_b2);
    buttons->addWidget(b3);
    buttons->addStretch();
    auto *main = new QVBoxLayout(this);
    main->addLayout(form);
    main->addLayout(buttons);
    main->addWidget(m_grid, 1);
    main->addLayout(sums);
    resize(1100, 540);

    // Enter moves from account to date to the show button, and Enter there runs compute, as a
    // click on B1 does.
    auto *enter = new EnterNavigator({m_account->number(), m_dtp1, b1}, this);
    enter->setFinalAction([this] { compute(); });
    connect(b1, &QPushButton::clicked, this, &TEstehlak_List::compute);
    connect(m_b2, &QPushButton::clicked, this, &TEstehlak_List::print);
    connect(b3, &QPushButton::clicked, this, &QWidget::close);
    ScreenKit::closeOnEscape(this);
}

TEstehlak_List::~TEstehlak_List() = default;

void TEstehlak_List::compute()
{
    // Makes the date edit take text still being typed, so compute uses the date the operator sees.
    m_dtp1->interpretText();
    // The name field is refreshed first because its text is the fallback account name below.
    m_account->name()->refresh();
    // Everything after m_computer.compute runs only if it returns, so a failing compute leaves the
    // previous grid, totals, schedule and print button as they were.
    ScreenKit::runAction(this, [this] {
        Schedule schedule = m_computer.compute(m_account->number()->text(), m_dtp1->date());
        // With no name from the computer, the form's name goes into the schedule so the report
        // still carries one.
        if (schedule.accName.isEmpty())
            schedule.accName = m_account->name()->text();
        m_model->setResult(AssetGridRows::schedule(schedule.rows));
        const Amount sums[5] = {schedule.total, schedule.interset, schedule.previnterset, schedule.totinterset,
                                schedule.balance};
        for (int i = 0; i < 5; ++i)
            m_totals[i]->setText(Format_Amount(sums[i], AssetColumns::kTotalPattern));
        // The schedule is stored and printing enabled only after grid and totals are filled.
        m_schedule = std::move(schedule);
        m_b2->setEnabled(true);
    });
}

void TEstehlak_List::print()
{
    if (!m_schedule)
        return;
    // The heading takes the company name and footer from the context; the rows come from the kept
    // schedule, not from the grid.
    ReportPreview::open(DepreciationScheduleReport::definition(m_context.GenCompName, m_context.GenCompFooter, *m_schedule),
                        DepreciationScheduleReport::rows(*m_schedule), window());
}
