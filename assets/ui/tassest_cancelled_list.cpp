/*
 * Runs the disposed-assets report screen. The operator picks a from and a to date, and showList
 * reads the disposals in that range through DisposedAssets, fills the grid and the total, and
 * keeps the result in m_list. Printing is off until a list has been shown. print builds the
 * preview from that kept list, so the printout matches the grid even if the dates are changed
 * afterwards. If the read fails, the lambda stops before touching the grid, the total or the kept
 * list.
 */
#include "assets/ui/tassest_cancelled_list.h"

#include "app/core/appcontext.h"
#include "app/widgets/enternavigator.h"
#include "app/widgets/resultgrid.h"
#include "app/widgets/resulttablemodel.h"
#include "app/widgets/screenkit.h"
#include "assets/core/assetcolumns.h"
#include "assets/layouts/disposedassetsreport.h"
#include "assets/ui/assetgridrows.h"
#include "reports/ui/reportpreview.h"
#include "store/amountformat.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TAssest_Cancelled_List::TAssest_Cancelled_List(AppContext &context, QWidget *parent)
    : QWidget(parent), m_context(context), m_disposed(context.companyConnection)
{
    setObjectName(QStringLiteral("Assest_Cancelled_List"));
    setWindowTitle(QStringLiteral("كشف الاصول المستبعدة"));
    setLayoutDirection(Qt::RightToLeft);

    m_dtp1 = ScreenKit::dateField(this, "DTP1");
    m_dtp2 = ScreenKit::dateField(this, "DTP2");
    // Once, when the screen opens: dates typed here outlive a visit to another window.
    const QDate working = context.workingDateOrToday();
    m_dtp1->setDate(working);
    // The default range runs 30 days forward from the working date, for example 1 March to 31
    // March.
    m_dtp2->setDate(working.addDays(30));
    auto *b1 = ScreenKit::button(this, "B1", QStringLiteral("عرض"));
    m_b2 = ScreenKit::button(this, "B2", QStringLiteral("طباعة"));
    // Stays off until showList succeeds, so the print button is never offered before anything has
    // been shown.
    m_b2->setEnabled(false);
    auto *b3 = ScreenKit::button(this, "B3", QStringLiteral("خروج"));
    m_ee1 = ScreenKit::totalField(this, "EE1");
    m_ee1->setMinimumWidth(160);
    m_ee1->setMaximumWidth(220);

    using C = ResultTableModel::Column;
    // Pattern with three decimal places, shared by the three amount columns.
    const QString three = QStringLiteral("0.000");
    m_grid = new ResultGrid(this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    // Each row shows both its purchase side (quantity and price) and its disposal side (quantity
    // disposed, date and reason).
    m_model = new ResultTableModel({C::text(AssetColumns::kAccNo, QStringLiteral("ر.الحساب"), 80),
                                    C::text(AssetColumns::kName, QStringLiteral("البيـــــــــــــان"), 220),
                                    C::date(AssetColumns::kXdate, QStringLiteral("تاريخ الشراء"), 95),
                                    C::amount(AssetColumns::kQty, QStringLiteral("الكمية"), three, 75),
                                    C::amount(AssetColumns::kUPrice, QStringLiteral("السعر"), three, 100),
                                    C::amount(AssetColumns::kCancelQty, QStringLiteral("الكمية المستبعدة"), three, 110),
                                    C::date(AssetColumns::kCancelDate, QStringLiteral("تاريخ الاستبعاد"), 105),
                                    C::text(AssetColumns::kCancelPurpose, QStringLiteral("سبب الاستبعاد"), 200)},
                                   this);
    m_grid->setResultModel(m_model);

    auto *top = new QHBoxLayout;
    top->addWidget(ScreenKit::caption(QStringLiteral("من"), m_dtp1, this));
    top->addWidget(m_dtp1);
    top->addWidget(ScreenKit::caption(QStringLiteral("الى"), m_dtp2, this));
    top->addWidget(m_dtp2);
    top->addSpacing(20);
    top->addWidget(b1);
    top->addWidget(m_b2);
    top->addWidget(b3);
    top->addStretch();
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(ScreenKit::caption(QStringLiteral("اجمالي قيمة الاصول"), m_ee1, this));
    bottom->addWidget(m_ee1);
    auto *main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(m_grid, 1);
    main->addLayout(bottom);
    resize(1040, 520);

    // The final action is showList, the same slot the show button runs.
    auto *enter = new EnterNavigator({m_dtp1, m_dtp2, b1}, this);
    enter->setFinalAction([this] { showList(); });
    connect(b1, &QPushButton::clicked, this, &TAssest_Cancelled_List::showList);
    connect(m_b2, &QPushButton::clicked, this, &TAssest_Cancelled_List::print);
    connect(b3, &QPushButton::clicked, this, &QWidget::close);
    ScreenKit::closeOnEscape(this);
    m_dtp1->setFocus();
}

void TAssest_Cancelled_List::showList()
{
    // Turns any half-typed date text into the field's date before date() is read, so the range
    // used is the one the operator sees.
    m_dtp1->interpretText();
    m_dtp2->interpretText();
    ScreenKit::runAction(this, [this] {
        // The list is built in a local and moved into m_list only after the grid and total are
        // set, so m_list never gets ahead of what is shown.
        DisposedList list = m_disposed.list(m_dtp1->date(), m_dtp2->date());
        m_model->setResult(AssetGridRows::disposals(list.rows));
        // The total comes from the list itself, not summed from the grid, and is formatted with
        // the shared total pattern.
        m_ee1->setText(Format_Amount(list.total, AssetColumns::kTotalPattern));
        m_list = std::move(list);
        m_b2->setEnabled(true);
    });
}

void TAssest_Cancelled_List::print()
{
    // Nothing to print until a list has been shown.
    if (!m_list)
        return;
    // The company name and footer are read from the context at print time; the rows come from the
    // kept list.
    ReportPreview::open(DisposedAssetsReport::definition(m_context.GenCompName, m_context.GenCompFooter, *m_list),
                        DisposedAssetsReport::rows(*m_list), window());
}
