/*
 * A dialog that creates a new company from one already in the group, either as a plain copy
 * request or as a new financial year with an opening entry. open reads the group's stored root
 * password first and builds the dialog only when one exists; creation() uses that password for the
 * admin settings. In next-year mode, preview builds a NextYearOpening plan from the chosen
 * source's books, shows it and keeps it in m_plan. Any change to the source, closing date, result
 * account, carry option or mode drops the plan through forgetPreview. The create button follows
 * this state, and fitYearFields keeps the grown window on the screen.
 */
#include "access/ui/tportfolio.h"

#include "access/core/companycreation.h"
#include "app/core/appcontext.h"
#include "app/widgets/busyindicator.h"
#include "app/widgets/enternavigator.h"
#include "app/widgets/messages.h"
#include "app/widgets/screenkit.h"
#include "store/amountformat.h"
#include "store/connection.h"
#include "store/usererror.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

// Reads the stored root password before any window exists and returns nullptr when reading fails
// or none is stored, so callers must check the result. The password is then kept in m_rootPassword
// for the dialog's lifetime.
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
    resize(760, 200);

    m_source = new QComboBox(this);
    m_source->setObjectName(QStringLiteral("CCB1"));
    // Builds a line edit with an object name, tooltip and character limit, parented to the dialog.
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

    // Two fields a row: with a new year's preview under them the dialog still fits 768 lines.
    auto *form = new QGridLayout;
    form->addWidget(ScreenKit::caption(QStringLiteral("الجهة المراد نسخ البيانات منها"), m_source, this), 0, 0);
    form->addWidget(m_source, 0, 1, 1, 3);
    form->addWidget(ScreenKit::caption(QStringLiteral("اسم الشركة بالعربي"), m_name, this), 1, 0);
    form->addWidget(m_name, 1, 1);
    form->addWidget(ScreenKit::caption(QStringLiteral("اسم الشركة بالانجليزية"), m_englishName, this), 1, 2);
    form->addWidget(m_englishName, 1, 3);
    form->addWidget(ScreenKit::caption(QStringLiteral("رأس الصفحة في التقارير"), m_header, this), 2, 0);
    form->addWidget(m_header, 2, 1);
    form->addWidget(ScreenKit::caption(QStringLiteral("تذييل الصفحة في التقارير"), m_footer, this), 2, 2);
    form->addWidget(m_footer, 2, 3);
    form->setColumnStretch(1, 1);
    form->setColumnStretch(3, 1);

    m_nextYear = new QCheckBox(QStringLiteral("سنة مالية جديدة من جهة قائمة"), this);
    m_nextYear->setObjectName(QStringLiteral("CBNextYear"));
    m_yearFields = new QWidget(this);
    m_closingDate = ScreenKit::dateField(m_yearFields, "EClosingDate");
    // The last year ended by the server's clock, which decides; the workstation's only when the
    // server cannot say (the preview then tells what is wrong).
    try {
        m_closingDate->setDate(NextYearOpening::lastEndedYear(m_context.companyConnection));
    } catch (const UserError &) {
        m_closingDate->setDate(QDate(QDate::currentDate().year() - 1, 12, 31));
    }
    m_resultAccount = new QLineEdit(m_yearFields);
    m_resultAccount->setObjectName(QStringLiteral("EResultAccount"));
    m_resultAccount->setMaxLength(25);
    m_resultAccount->setLayoutDirection(Qt::LeftToRight);
    m_carryUnassigned = new QCheckBox(QStringLiteral("ترحيل ارصدة الحسابات غير المحددة في بنود القوائم كما هي"), m_yearFields);
    m_carryUnassigned->setObjectName(QStringLiteral("CBCarryUnassigned"));
    QPushButton *show = ScreenKit::button(m_yearFields, "SBPreview", QStringLiteral("معاينة القيد الافتتاحي"));
    m_preview = show;
    m_lines = new QTableWidget(0, 4, m_yearFields);
    m_lines->setObjectName(QStringLiteral("DBGridOpening"));
    m_lines->setHorizontalHeaderLabels({QStringLiteral("رقم الحساب"), QStringLiteral("اسم الحساب"), QStringLiteral("مدين"),
                                        QStringLiteral("دائن")});
    m_lines->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lines->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lines->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_lines->verticalHeader()->hide();
    m_totals = new QLabel(m_yearFields);
    m_totals->setObjectName(QStringLiteral("LTotals"));
    m_notice = new QLabel(m_yearFields);
    m_notice->setObjectName(QStringLiteral("LNotice"));
    m_notice->setWordWrap(true);
    // Ten lines of the entry in sight before "انشاء", on a screen of 768 lines too.
    m_lines->verticalHeader()->setMinimumSectionSize(m_lines->fontMetrics().height() + 2);
    m_lines->verticalHeader()->setDefaultSectionSize(m_lines->fontMetrics().height() + 2);
    // With rows 16 pixels high, a header of 20 and a frame width of 1, the grid asks for at least
    // 20 + 160 + 2 = 182 pixels.
    m_lines->setMinimumHeight(m_lines->horizontalHeader()->sizeHint().height()
                              + 10 * m_lines->verticalHeader()->defaultSectionSize() + 2 * m_lines->frameWidth());

    auto *yearForm = new QGridLayout;
    yearForm->addWidget(ScreenKit::caption(QStringLiteral("تاريخ الاقفال (آخر يوم في السنة المنتهية)"), m_closingDate,
                                           m_yearFields),
                        0, 0);
    yearForm->addWidget(m_closingDate, 0, 1);
    yearForm->addWidget(ScreenKit::caption(QStringLiteral("حساب النتيجة (من حقوق الملكية)"), m_resultAccount, m_yearFields),
                        0, 2);
    yearForm->addWidget(m_resultAccount, 0, 3);
    yearForm->addWidget(m_carryUnassigned, 1, 0, 1, 3);
    yearForm->addWidget(show, 1, 3);
    yearForm->setColumnStretch(1, 1);
    yearForm->setColumnStretch(3, 1);
    auto *yearLayout = new QVBoxLayout(m_yearFields);
    yearLayout->setContentsMargins(0, 0, 0, 0);
    yearLayout->addLayout(yearForm);
    yearLayout->addWidget(m_lines, 1);
    yearLayout->addWidget(m_totals);
    yearLayout->addWidget(m_notice);
    // The year section starts hidden; checking the next-year box shows it.
    m_yearFields->hide();

    QPushButton *create = ScreenKit::button(this, "SB1", QStringLiteral("انشاء جهة جديدة"));
    m_create = create;
    // Removing a company is not settled: the button stays without an action.
    QPushButton *remove = ScreenKit::button(this, "SB2", QStringLiteral("الغاء جهة"));
    QPushButton *close = ScreenKit::button(this, "SB3", QStringLiteral("خروج"));
    Q_UNUSED(remove);
    m_close = close;
    m_busy = new QLabel(this);
    m_busy->setObjectName(QStringLiteral("LBusy"));
    m_busy->hide();
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_busy);
    buttons->addStretch();
    buttons->addWidget(create);
    buttons->addWidget(remove);
    buttons->addWidget(close);
    buttons->addStretch();

    auto *main = new QVBoxLayout(this);
    main->addLayout(form);
    main->addWidget(m_nextYear);
    // Stretch 1 lets the year section take the added height when fitYearFields enlarges the
    // window.
    main->addWidget(m_yearFields, 1);
    main->addStretch();
    main->addLayout(buttons);

    auto *enter = new EnterNavigator({m_source, m_name, m_englishName, m_header, m_footer}, this);
    enter->setFinalAction([this] { createCompany(); });
    connect(create, &QPushButton::clicked, this, &TPortfolio::createCompany);
    connect(show, &QPushButton::clicked, this, &TPortfolio::preview);
    // Switching next-year mode on or off also drops any preview, and forgetPreview then enables
    // create only when the box is off.
    connect(m_nextYear, &QCheckBox::toggled, this, [this](bool on) {
        m_yearFields->setVisible(on);
        if (on)
            fitYearFields();
        forgetPreview();
    });
    // A preview stands only for what it was made from.
    connect(m_source, &QComboBox::currentIndexChanged, this, &TPortfolio::forgetPreview);
    connect(m_closingDate, &QDateEdit::dateChanged, this, &TPortfolio::forgetPreview);
    connect(m_resultAccount, &QLineEdit::textChanged, this, &TPortfolio::forgetPreview);
    connect(m_carryUnassigned, &QCheckBox::toggled, this, &TPortfolio::forgetPreview);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    reload();
}

void TPortfolio::fitYearFields()
{
    // As tall as the preview's ten lines need, within the screen it stands on.
    layout()->activate();
    // activate runs first so that sizeHint counts the widgets just shown. The wanted size is never
    // narrower than 760 nor smaller than the current size, so a fit never shrinks the window by
    // itself.
    QSize wanted = sizeHint().expandedTo(QSize(760, 0)).expandedTo(size());
    const QScreen *shown = screen();
    // Without a screen, the size is applied as wanted, with no bound.
    if (!shown) {
        resize(wanted);
        return;
    }
    const QRect room = shown->availableGeometry();
    // The window manager's frame may not be known yet: at least a title bar's height.
    const QSize frame = (frameGeometry().size() - geometry().size())
                            .expandedTo(QSize(0, style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this) + 8));
    // The client size is bounded by the available area less the frame, so the frame and the client
    // fit the screen together.
    wanted = wanted.boundedTo(room.size() - frame);
    resize(wanted);
    // Moved up as far as it grew past the bottom of the screen.
    QRect outer = frameGeometry();
    outer.setSize(wanted + frame);
    // The bottom is moved first, then the top, so the top wins when the window is as tall as the
    // room. With room from 0 to 767 and a frame rect at 300 of height 600, the bottom 899 moves to
    // 767 and the top to 168.
    outer.moveBottom(qMin(outer.bottom(), room.bottom()));
    outer.moveTop(qMax(outer.top(), room.top()));
    move(outer.topLeft());
}

void TPortfolio::reload()
{
    m_source->clear();
    // Row i of m_source matches m_companies[i], which request relies on; with no row selected,
    // request leaves sourceData empty.
    ScreenKit::runAction(this, [this] { m_companies = CompanyRegister(m_context.centralConnection).groupCompanies(m_context.GenGroupID); });
    for (const CompanyRegister::Company &c : std::as_const(m_companies))
        m_source->addItem(c.compname);
    m_source->setCurrentIndex(-1);
    m_source->setFocus();
}

CompanyCreation TPortfolio::creation()
{
    // The accounts of the central and the company connection both receive the grant, listed once
    // when they are the same account.
    QStringList grantees{CompanyCreation::accountOf(m_context.centralConnection)};
    const QString company = CompanyCreation::accountOf(m_context.companyConnection);
    if (!grantees.contains(company))
        grantees.append(company);
    // The admin settings come from the central connection's settings, with the configured admin
    // user and the root password read in open.
    return CompanyCreation(m_context.centralConnection,
                           CompanyCreation::adminSettings(m_context.centralConnection.settings(), m_context.config.adminUser,
                                                          m_rootPassword),
                           m_context.GenGroupID, m_context.GenDataBase, grantees);
}

CompanyCreation::Request TPortfolio::request() const
{
    CompanyCreation::Request r;
    const int index = m_source->currentIndex();
    // An index of -1 or one out of range leaves sourceData empty, which preview and createCompany
    // treat as no source chosen.
    if (index >= 0 && index < m_companies.size())
        r.sourceData = m_companies.at(index).compdata;
    r.name = m_name->text();
    r.englishName = m_englishName->text();
    r.header = m_header->text();
    r.footer = m_footer->text();
    return r;
}

NextYearOpening::Request TPortfolio::yearRequest() const
{
    NextYearOpening::Request r;
    r.closingDate = m_closingDate->date();
    // Spaces around the result account are dropped before it reaches the plan.
    r.resultAccount = m_resultAccount->text().trimmed();
    r.carryUnassigned = m_carryUnassigned->isChecked();
    return r;
}

void TPortfolio::forgetPreview()
{
    // This runs on every change to a plan's inputs, so m_plan, when set, matches the current
    // source, date, account and carry option.
    m_plan.reset();
    m_lines->setRowCount(0);
    // Shown with a preview only: without one they would take the grid's room.
    m_totals->clear();
    m_totals->hide();
    m_notice->clear();
    m_notice->hide();
    // In next-year mode, create stays disabled until showPlan enables it for a plan without
    // refusal.
    m_create->setEnabled(!m_nextYear->isChecked());
}

void TPortfolio::showPlan(const NextYearOpening::Plan &plan)
{
    m_lines->setRowCount(int(plan.lines.size()));
    const auto cell = [this](int row, int column, const QString &text, bool figure) {
        auto *item = new QTableWidgetItem(text);
        if (figure)
            item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_lines->setItem(row, column, item);
    };
    // Zero amounts show as blank cells, so a line with a zero credit shows only its debit, and the
    // other way round.
    const auto amount = [](const Amount &a) { return a.isZero() ? QString() : Format_Amount(a, QStringLiteral("###,###,##0.000")); };
    for (int i = 0; i < int(plan.lines.size()); ++i) {
        const NextYearOpening::Line &l = plan.lines[size_t(i)];
        cell(i, 0, l.accNo, true);
        // Balance lines show the account name alone; lines of other kinds add their statement in
        // parentheses.
        cell(i, 1, l.accName + (l.kind == NextYearOpening::LineKind::Balance ? QString() : QStringLiteral(" (") + l.statement() + QLatin1Char(')')), false);
        cell(i, 2, amount(l.debit), true);
        cell(i, 3, amount(l.credit), true);
    }
    m_lines->resizeColumnToContents(0);
    m_totals->setText(QStringLiteral("المجموع: مدين %1 — دائن %2")
                          .arg(Format_Amount(plan.totalDebit, QStringLiteral("###,###,##0.000")),
                               Format_Amount(plan.totalCredit, QStringLiteral("###,###,##0.000"))));
    QString notice = plan.resultText();
    // The notice joins the result text, the accounts with balances outside the statements' items
    // and any refusal, one per line.
    if (!plan.unassigned.empty()) {
        QStringList names;
        for (const NextYearOpening::Line &l : plan.unassigned)
            names.append(l.accNo + QLatin1Char(' ') + l.accName);
        notice += QStringLiteral("\nحسابات عليها ارصدة خارج بنود القوائم: ") + names.join(QStringLiteral("، "));
    }
    const QString refusal = plan.refusal();
    if (!refusal.isEmpty())
        notice += QStringLiteral("\nلا يمكن الانشاء: ") + refusal;
    m_totals->show();
    m_notice->setText(notice);
    m_notice->setVisible(!notice.isEmpty());
    // The totals and the notice take room of their own: the dialog stays on the screen.
    fitYearFields();
    // A refusal colours the notice red and keeps create disabled; an empty refusal enables create.
    m_notice->setStyleSheet(refusal.isEmpty() ? QString() : QStringLiteral("color: rgb(200, 0, 0);"));
    m_create->setEnabled(refusal.isEmpty());
}

void TPortfolio::preview()
{
    // The old preview is dropped first, so an attempt that fails leaves no plan behind and create
    // disabled in next-year mode.
    forgetPreview();
    const CompanyCreation::Request r = request();
    if (r.sourceData.isEmpty()) {
        Messages::warning(this, QStringLiteral("يجب اختيار الجهة المراد نسخ البيانات منها"));
        return;
    }
    ScreenKit::runAction(this, [&] {
        // The busy indicator lives until the lambda returns and is given the preview, create and
        // close buttons. As a local object, it is destroyed even when the action throws.
        const BusyIndicator busy(m_busy, QStringLiteral("جاري اعداد القيد الافتتاحي…"), {m_preview, m_create, m_close});
        // The source's books through the company account of this workstation, as the operator.
        ConnectionSettings settings = m_context.companyConnection.settings();
        settings.database = r.sourceData;
        Connection source(settings);
        source.open();
        // The plan is stored before it is shown; createCompany later opens the year with this same
        // plan rather than preparing a new one.
        const NextYearOpening::Plan plan = NextYearOpening(source, m_context.centralConnection).prepare(yearRequest());
        m_plan = plan;
        showPlan(plan);
    });
}

void TPortfolio::createCompany()
{
    const CompanyCreation::Request r = request();
    // A name that is empty or only spaces, or a missing source, returns silently.
    if (r.name.trimmed().isEmpty() || r.sourceData.isEmpty())
        return;
    const bool nextYear = m_nextYear->isChecked();
    // m_plan exists only when preview has run and its inputs have not changed since.
    if (nextYear && !m_plan) {
        Messages::warning(this, QStringLiteral("يجب معاينة القيد الافتتاحي قبل الانشاء"));
        return;
    }
    const bool created = ScreenKit::runAction(this, [&] {
        const BusyIndicator busy(m_busy,
                                 nextYear ? QStringLiteral("جاري انشاء جهة السنة المالية الجديدة وتسجيل القيد الافتتاحي…")
                                          : QStringLiteral("جاري انشاء الجهة…"),
                                 {m_preview, m_create, m_close});
        CompanyCreation made = creation();
        // Plain mode hands the request to CompanyCreation::create and ends there.
        if (!nextYear) {
            made.create(r);
            return;
        }
        ConnectionSettings settings = m_context.companyConnection.settings();
        settings.database = r.sourceData;
        Connection source(settings);
        source.open();
        // Next-year mode opens the source through the company connection's settings, as preview
        // does. NextYearOpening::open then carries out the stored plan with the creation, the
        // request and the operator's name.
        NextYearOpening(source, m_context.centralConnection).open(*m_plan, made, r, m_context.GenOpName);
    });
    if (!created)
        return;
    // The text fields are cleared and the preview dropped only after success; the closing date,
    // result account and carry option stay as they were.
    for (QLineEdit *e : {m_name, m_englishName, m_header, m_footer})
        e->clear();
    forgetPreview();
    Messages::confirmation(this, nextYear ? QStringLiteral("تم انشاء جهة السنة المالية الجديدة بنجاح وتسجيل القيد الافتتاحي رقم 1، "
                                                           "وقفلت الجهة السابقة حتى %1")
                                                .arg(yearRequest().closingDate.toString(QStringLiteral("dd/MM/yyyy")))
                                          : QStringLiteral("تم انشاء جهة جديدة بنجاح"));
    // reload refreshes the source list from the register and leaves no source selected.
    reload();
}
