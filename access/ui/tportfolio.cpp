#include "access/ui/tportfolio.h"

#include "access/core/companycreation.h"
#include "app/core/appcontext.h"
#include "app/widgets/enternavigator.h"
#include "app/widgets/messages.h"
#include "app/widgets/screenkit.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TPortfolio *TPortfolio::open(AppContext &context, QWidget *parent)
{
    std::optional<QString> password;
    if (!ScreenKit::runAction(parent, [&] {
            password = CompanyRegister(context.centralConnection).rootPassword(context.GenGroupID, context.config.scrambleKey);
        }))
        return nullptr;
    if (!password) {
        Messages::warning(parent, QStringLiteral("لم يتم تحديد كلمة المرور الرئيسية لقاعدة البيانات"));
        return nullptr;
    }
    return new TPortfolio(context, *password, parent);
}

TPortfolio::TPortfolio(AppContext &context, const QString &rootPassword, QWidget *parent)
    : QDialog(parent), m_context(context), m_rootPassword(rootPassword)
{
    setObjectName(QStringLiteral("Portfolio"));
    setWindowTitle(QStringLiteral("انشاء جهة او سنة مالية جديدة"));
    setLayoutDirection(Qt::RightToLeft);
    resize(576, 254);

    m_source = new QComboBox(this);
    m_source->setObjectName(QStringLiteral("CCB1"));
    auto field = [this](const char *name, const QString &hint, int maxLength) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setToolTip(hint);
        e->setMaxLength(maxLength);
        return e;
    };
    m_name = field("EE2", {}, CompanyRegister::kNameLength);
    m_englishName = field("EE1", {}, CompanyRegister::kNameLength);
    m_englishName->setLayoutDirection(Qt::LeftToRight);
    m_header = field("EE3", QStringLiteral("Page Header"), CompanyRegister::kPageTextLength);
    m_footer = field("EE4", QStringLiteral("Page Footer"), CompanyRegister::kPageTextLength);

    auto *form = new QFormLayout;
    form->addRow(ScreenKit::caption(QStringLiteral("الجهة المراد نسخ البيانات منها"), m_source, this), m_source);
    form->addRow(ScreenKit::caption(QStringLiteral("اسم الشركة بالعربي"), m_name, this), m_name);
    form->addRow(ScreenKit::caption(QStringLiteral("اسم الشركة بالانجليزية"), m_englishName, this), m_englishName);
    form->addRow(ScreenKit::caption(QStringLiteral("رأس الصفحة في التقارير"), m_header, this), m_header);
    form->addRow(ScreenKit::caption(QStringLiteral("تذييل الصفحة في التقارير"), m_footer, this), m_footer);

    QPushButton *create = ScreenKit::button(this, "SB1", QStringLiteral("انشاء جهة جديدة"));
    // Removing a company is not settled: the button stays without an action.
    QPushButton *remove = ScreenKit::button(this, "SB2", QStringLiteral("الغاء جهة"));
    QPushButton *close = ScreenKit::button(this, "SB3", QStringLiteral("خروج"));
    Q_UNUSED(remove);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(create);
    buttons->addWidget(remove);
    buttons->addWidget(close);
    buttons->addStretch();

    auto *main = new QVBoxLayout(this);
    main->addLayout(form);
    main->addStretch();
    main->addLayout(buttons);

    auto *enter = new EnterNavigator({m_source, m_name, m_englishName, m_header, m_footer}, this);
    enter->setFinalAction([this] { createCompany(); });
    connect(create, &QPushButton::clicked, this, &TPortfolio::createCompany);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    reload();
}

void TPortfolio::reload()
{
    m_source->clear();
    ScreenKit::runAction(this, [this] { m_companies = CompanyRegister(m_context.centralConnection).groupCompanies(m_context.GenGroupID); });
    for (const CompanyRegister::Company &c : std::as_const(m_companies))
        m_source->addItem(c.compname);
    m_source->setCurrentIndex(-1);
    m_source->setFocus();
}

void TPortfolio::createCompany()
{
    const int index = m_source->currentIndex();
    if (m_name->text().trimmed().isEmpty() || index < 0 || index >= m_companies.size())
        return;
    CompanyCreation::Request request;
    request.sourceData = m_companies.at(index).compdata;
    request.name = m_name->text();
    request.englishName = m_englishName->text();
    request.header = m_header->text();
    request.footer = m_footer->text();
    const bool created = ScreenKit::runAction(this, [&] {
        QStringList grantees{CompanyCreation::accountOf(m_context.centralConnection)};
        const QString company = CompanyCreation::accountOf(m_context.companyConnection);
        if (!grantees.contains(company))
            grantees.append(company);
        CompanyCreation creation(m_context.centralConnection,
                                 CompanyCreation::adminSettings(m_context.centralConnection.settings(),
                                                                m_context.config.adminUser, m_rootPassword),
                                 m_context.GenGroupID, m_context.GenDataBase, grantees);
        creation.create(request);
    });
    if (!created)
        return;
    for (QLineEdit *e : {m_name, m_englishName, m_header, m_footer})
        e->clear();
    Messages::confirmation(this, QStringLiteral("تم انشاء جهة جديدة بنجاح"));
    reload();
}
