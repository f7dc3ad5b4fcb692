/*
 * Runs the custody list: the operator picks a department by name, sees the assets it holds with
 * their total, and can print them. Two combo boxes are kept in step. The visible one holds names,
 * and a hidden one holds the matching ids at the same index; choosing a name moves the hidden box
 * to the same place. fillDepartments refills both from Departments on creation and whenever the
 * window is activated again, keeping the previous choice by id. showList passes the chosen id, or
 * no id when nothing is chosen, to AssetLists::byDepartment.
 */
#include "assets/core/assetcolumns.h"
#include "assets/ui/tassest_list_owner.h"

#include "app/core/appcontext.h"
#include "app/widgets/activationwatcher.h"
#include "app/widgets/resultgrid.h"
#include "app/widgets/resulttablemodel.h"
#include "app/widgets/screenkit.h"
#include "assets/core/departments.h"
#include "assets/ui/assetgridrows.h"
#include "assets/ui/assetlistgrid.h"
#include "assets/layouts/assetcustodyreport.h"
#include "reports/ui/reportpreview.h"
#include "store/amountformat.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TAssest_List_Owner::TAssest_List_Owner(AppContext &context, QWidget *parent)
    : QWidget(parent), m_context(context), m_lists(context.companyConnection)
{
    setObjectName(QStringLiteral("Assest_List_Owner"));
    setWindowTitle(QStringLiteral("قائمة الاصول حسب الجهة"));
    setLayoutDirection(Qt::RightToLeft);

    m_cb1 = new QComboBox(this);
    m_cb1->setObjectName(QStringLiteral("CB1"));
    m_cb1->setMinimumWidth(240);
    m_cb2 = new QComboBox(this);
    m_cb2->setObjectName(QStringLiteral("CB2"));
    // Hidden: it only maps the visible name index to a department id.
    m_cb2->hide();
    auto *b1 = ScreenKit::button(this, "B1", QStringLiteral("عرض"));
    m_b2 = ScreenKit::button(this, "B2", QStringLiteral("طباعة"));
    m_b2->setEnabled(false);
    auto *b3 = ScreenKit::button(this, "B3", QStringLiteral("خروج"));
    m_ee1 = ScreenKit::totalField(this, "EE1");
    m_ee1->setMinimumWidth(160);
    m_ee1->setMaximumWidth(220);
    m_grid = new ResultGrid(this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_model = Asset_List_Model(false, this);
    m_grid->setResultModel(m_model);

    auto *top = new QHBoxLayout;
    top->addWidget(ScreenKit::caption(QStringLiteral("الاسم"), m_cb1, this));
    top->addWidget(m_cb1);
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
    resize(700, 500);

    // Choosing a name chooses the number at the same place.
    connect(m_cb1, &QComboBox::currentIndexChanged, m_cb2, &QComboBox::setCurrentIndex);
    connect(b1, &QPushButton::clicked, this, &TAssest_List_Owner::showList);
    connect(m_b2, &QPushButton::clicked, this, &TAssest_List_Owner::print);
    connect(b3, &QPushButton::clicked, this, &QWidget::close);
    ScreenKit::closeOnEscape(this);

    fillDepartments();
    // Departments added on another screen are offered when the operator comes back.
    new ActivationWatcher(this, [this] { fillDepartments(); });
}

void TAssest_List_Owner::fillDepartments()
{
    // The id is remembered rather than the name, because the refill clears both boxes; an index of
    // -1 means nothing was chosen.
    const QString chosen = m_cb2->currentIndex() >= 0 ? m_cb2->currentText() : QString();
    ScreenKit::runAction(this, [this, &chosen] {
        // Both boxes are cleared and filled in the same loop, so index i names and numbers the
        // same department.
        m_cb1->clear();
        m_cb2->clear();
        // A fresh Departments on the company connection reads the current list each time.
        for (const Department &d : Departments(m_context.companyConnection).list()) {
            m_cb1->addItem(d.deptName);
            m_cb2->addItem(QString::number(d.deptId));
        }
        // The department chosen before stays chosen while it is there.
        const int at = chosen.isEmpty() ? -1 : m_cb2->findText(chosen);
        m_cb1->setCurrentIndex(at);
        m_cb2->setCurrentIndex(at);
    });
}

void TAssest_List_Owner::showList()
{
    // Stays empty when no department is chosen and is passed to byDepartment as it is.
    std::optional<int> chosen;
    if (m_cb2->currentIndex() >= 0)
        chosen = m_cb2->currentText().toInt();
    ScreenKit::runAction(
        this,
        [&] {
            // The list is moved into m_list only after the grid and total are set.
            AssetList list = m_lists.byDepartment(chosen);
            m_model->setResult(AssetGridRows::assets(list.rows));
            m_ee1->setText(Format_Amount(list.total, AssetColumns::kTotalPattern));
            m_list = std::move(list);
            m_b2->setEnabled(true);
        },
        [this](const UserError &) { m_cb1->setFocus(); });
}

void TAssest_List_Owner::print()
{
    // Nothing to print until a list has been shown.
    if (!m_list)
        return;
    // The company name and footer are read from the context at print time; the rows come from the
    // kept list.
    ReportPreview::open(AssetCustodyReport::definition(m_context.GenCompName, m_context.GenCompFooter, *m_list),
                        AssetCustodyReport::rows(*m_list), window());
}
