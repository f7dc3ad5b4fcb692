/*
 * Runs the asset-list report for one account. The screen takes an account number with its
 * looked-up name and a date range, and shows a grid of the account's assets with their total.
 * showList reads through AssetLists::byAccount, fills the grid and the total, and keeps the
 * result, which print turns into the report preview. AccountFields, owned here, supplies both the
 * number field and the name display, and Asset_List_Model builds the grid model. A failed read
 * moves focus back to the account number.
 */
#include "assets/core/assetcolumns.h"
#include "assets/ui/tassest_list.h"

#include "app/core/appcontext.h"
#include "app/widgets/digitsedit.h"
#include "app/widgets/enternavigator.h"
#include "app/widgets/lookupfield.h"
#include "app/widgets/resultgrid.h"
#include "app/widgets/resulttablemodel.h"
#include "app/widgets/screenkit.h"
#include "assets/ui/accountfields.h"
#include "assets/ui/assetgridrows.h"
#include "assets/ui/assetlistgrid.h"
#include "assets/layouts/assetlistreport.h"
#include "reports/ui/reportpreview.h"
#include "store/amountformat.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TAssest_List::TAssest_List(AppContext &context, ScreenHost &host, QWidget *parent)
    : QWidget(parent), m_context(context), m_lists(context.companyConnection)
{
    setObjectName(QStringLiteral("Assest_List"));
    setWindowTitle(QStringLiteral("كشف بالاصول"));
    setLayoutDirection(Qt::RightToLeft);

    // The account fields are built on the company connection and the host; this screen owns them
    // and frees them in its destructor.
    m_account = std::make_unique<AccountFields>(this, context.companyConnection, host, "E3", "E4");
    m_dtp1 = ScreenKit::dateField(this, "DTP1", DateField::Span::AnyDate);
    m_dtp2 = ScreenKit::dateField(this, "DTP2", DateField::Span::AnyDate);
    // Once, when the screen opens: dates typed here outlive a visit to another window.
    const QDate working = context.workingDateOrToday();
    m_dtp1->setDate(working);
    // Default range: the working date to 30 days after it.
    m_dtp2->setDate(working.addDays(30));
    auto *b1 = ScreenKit::button(this, "B1", QStringLiteral("عرض"));
    m_b2 = ScreenKit::button(this, "B2", QStringLiteral("طباعة"));
    m_b2->setEnabled(false);
    auto *b3 = ScreenKit::button(this, "B3", QStringLiteral("خروج"));
    m_ee1 = ScreenKit::totalField(this, "EE1");
    m_ee1->setMinimumWidth(160);
    m_ee1->setMaximumWidth(220);
    m_grid = new ResultGrid(this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    // Built with true here, while the department custody list builds the same model with false.
    m_model = Asset_List_Model(true, this);
    m_grid->setResultModel(m_model);

    auto *form = new QGridLayout;
    form->addWidget(ScreenKit::caption(QStringLiteral("حسـاب"), m_account->number(), this), 0, 0);
    form->addLayout(m_account->numberCell(), 0, 1);
    form->addWidget(m_account->name(), 0, 2, 1, 3);
    form->addWidget(ScreenKit::caption(QStringLiteral("من"), m_dtp1, this), 1, 0);
    form->addWidget(m_dtp1, 1, 1);
    form->addWidget(ScreenKit::caption(QStringLiteral("الى"), m_dtp2, this), 1, 2, Qt::AlignTrailing);
    form->addWidget(m_dtp2, 1, 3);
    form->setColumnStretch(4, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(b1);
    buttons->addWidget(m_b2);
    buttons->addWidget(b3);
    buttons->addStretch();
    buttons->addWidget(ScreenKit::caption(QStringLiteral("اجمالي قيمة الاصول"), m_ee1, this));
    buttons->addWidget(m_ee1);
    auto *main = new QVBoxLayout(this);
    main->addLayout(form);
    main->addWidget(m_grid, 1);
    main->addLayout(buttons);
    resize(860, 520);

    // Enter runs from the account number through both dates to the show button, and the final
    // action is showList.
    auto *enter = new EnterNavigator({m_account->number(), m_dtp1, m_dtp2, b1}, this);
    enter->setFinalAction([this] { showList(); });
    connect(b1, &QPushButton::clicked, this, &TAssest_List::showList);
    connect(m_b2, &QPushButton::clicked, this, &TAssest_List::print);
    connect(b3, &QPushButton::clicked, this, &QWidget::close);
    ScreenKit::closeOnEscape(this);
    m_dtp1->setFocus();
}

// Defined here, where AccountFields is a complete type, so the unique_ptr can delete it.
TAssest_List::~TAssest_List() = default;

void TAssest_List::showList()
{
    m_dtp1->interpretText();
    m_dtp2->interpretText();
    // Refreshed before the read, since its text is the fallback for the list's account name.
    m_account->name()->refresh();
    ScreenKit::runAction(
        this,
        [this] {
            AssetList list = m_lists.byAccount(m_account->number()->text(), m_dtp1->date(), m_dtp2->date());
            // When the store returns no account name, the name shown on screen is used instead, so
            // the report header is not left blank.
            if (list.accName.isEmpty())
                list.accName = m_account->name()->text();
            m_model->setResult(AssetGridRows::assets(list.rows));
            m_ee1->setText(Format_Amount(list.total, AssetColumns::kTotalPattern));
            // Only a completed read replaces m_list and enables printing.
            m_list = std::move(list);
            m_b2->setEnabled(true);
        },
        [this](const UserError &) { m_account->number()->setFocus(); });
}

void TAssest_List::print()
{
    // Nothing to print until a list has been shown.
    if (!m_list)
        return;
    // The company name and footer are read from the context at print time; the rows come from the
    // kept list.
    ReportPreview::open(AssetListReport::definition(m_context.GenCompName, m_context.GenCompFooter, *m_list),
                        AssetListReport::rows(*m_list), window());
}
