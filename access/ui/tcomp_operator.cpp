/*
 * A window that pairs an operator with a list of companies and hands both to CompanyOperators to
 * record. reload fills the operator and company choices. addCompany grows m_chosen and a double
 * click on the collected list shrinks it; its rows stay in step with the list widget. save passes
 * the operator's text and m_chosen on.
 */
#include "access/ui/tcomp_operator.h"

#include "app/core/appcontext.h"
#include "app/widgets/screenkit.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TComp_Operator::TComp_Operator(AppContext &context, QWidget *parent)
    : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("Comp_Operator"));
    setWindowTitle(QStringLiteral("ضبط مشغلي الجهات"));
    setLayoutDirection(Qt::RightToLeft);
    resize(256, 408);

    m_operator = new QComboBox(this);
    m_operator->setObjectName(QStringLiteral("EE1"));
    m_company = new QComboBox(this);
    m_company->setObjectName(QStringLiteral("CB1"));
    QPushButton *add = ScreenKit::button(this, "SpeedButton1", QStringLiteral("+"), QStringLiteral("اضافة الشركة للقائمة"));
    add->setFixedWidth(28);
    auto *companyRow = new QHBoxLayout;
    companyRow->addWidget(m_company, 1);
    companyRow->addWidget(add);

    auto *form = new QFormLayout;
    form->addRow(ScreenKit::caption(QStringLiteral("اسم المشغل"), m_operator, this), m_operator);
    form->addRow(ScreenKit::caption(QStringLiteral("اسم الشركة"), m_company, this), companyRow);

    m_collected = new QListWidget(this);
    m_collected->setObjectName(QStringLiteral("LB1"));

    QPushButton *save = ScreenKit::button(this, "BitBtn1", QStringLiteral("حفظ"));
    QPushButton *close = ScreenKit::button(this, "BitBtn2", QStringLiteral("خروج"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(close);
    buttons->addStretch();

    auto *main = new QVBoxLayout(this);
    main->addLayout(form);
    main->addWidget(m_collected, 1);
    main->addLayout(buttons);

    connect(add, &QPushButton::clicked, this, &TComp_Operator::addCompany);
    // A double click removes the clicked row; that row number is also its index in m_chosen.
    connect(m_collected, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { removeCompany(m_collected->row(item)); });
    connect(save, &QPushButton::clicked, this, &TComp_Operator::save);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    ScreenKit::closeOnEscape(this);
    reload();
}

void TComp_Operator::reload()
{
    m_operator->clear();
    m_company->clear();
    m_companies.clear();
    // The company rows are added from m_companies after the action, so row i of m_company matches
    // m_companies[i], which addCompany relies on.
    ScreenKit::runAction(this, [this] {
        CompanyOperators source(m_context.centralConnection, m_context.companyConnection);
        m_companies = source.companies(m_context.GenGroupID);
        m_operator->addItems(source.operators());
    });
    for (const CompanyOperators::Company &c : std::as_const(m_companies))
        m_company->addItem(c.profile);
    m_operator->setCurrentIndex(-1);
    m_company->setCurrentIndex(-1);
}

void TComp_Operator::addCompany()
{
    const int index = m_company->currentIndex();
    if (index < 0 || index >= m_companies.size())
        return;
    // The same company may be added more than once: each add appends one row to m_chosen and one
    // to the list widget.
    m_chosen.append(m_companies.at(index));
    m_collected->addItem(m_companies.at(index).profile);
}

void TComp_Operator::removeCompany(int row)
{
    if (row < 0 || row >= m_chosen.size())
        return;
    m_chosen.removeAt(row);
    // takeItem hands the item back without deleting it, so it is deleted here. m_chosen loses the
    // same row first, which keeps the two lists aligned.
    delete m_collected->takeItem(row);
}

void TComp_Operator::save()
{
    ScreenKit::runAction(this, [this] {
        // The operator is the combo's current text, which is empty when none is chosen. reload
        // does not reset m_chosen, so the collected rows remain between saves.
        CompanyOperators(m_context.centralConnection, m_context.companyConnection).save(m_operator->currentText(), m_chosen);
    });
}
