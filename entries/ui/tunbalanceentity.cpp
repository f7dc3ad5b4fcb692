/*
 * Runs one of two checks from UnbalancedEntries over the whole ledger or a date range: entries
 * whose sides differ, or entries with a single line. The result goes to the upper grid. Each check
 * has its own model, because Daeen is an amount in one check and a line count in the other.
 * m_model points to the model shown last, and openEntry reads rows from it. The intended one-sided
 * lines are fetched with every run and get a lower grid, shown only when there are some. Choosing
 * a row hands its entry number and date to the host's journal screen.
 */
#include "entries/ui/tunbalanceentity.h"

#include "app/core/appcontext.h"
#include "app/widgets/enternavigator.h"
#include "app/widgets/messages.h"
#include "app/widgets/resultgrid.h"
#include "app/widgets/resulttablemodel.h"
#include "app/widgets/screenhost.h"
#include "entries/ui/entryscreenparts.h"
#include "store/dberror.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TUnBalanceEntity::TUnBalanceEntity(AppContext &context, ScreenHost &host, QWidget *parent)
    : QWidget(parent), m_host(host), m_check(context.companyConnection)
{
    using Parts = EntryScreenParts;
    using Column = ResultTableModel::Column;
    setObjectName(QStringLiteral("UnBalanceEntity"));
    setWindowTitle(QStringLiteral("قيود غير متوازنة"));
    setLayoutDirection(Qt::RightToLeft);
    resize(640, 480);

    m_unbalanced = new QRadioButton(QStringLiteral("قيود غير متوازنة"), this);
    m_unbalanced->setObjectName(QStringLiteral("rb1"));
    m_singleLine = new QRadioButton(QStringLiteral("قيود طرف واحد"), this);
    m_singleLine->setObjectName(QStringLiteral("rb2"));
    m_byDate = new QCheckBox(QStringLiteral("حسب التاريخ"), this);
    m_byDate->setObjectName(QStringLiteral("CheckBox1"));
    m_byDate->setChecked(true);
    m_from = Parts::dateField(this, "DTP1");
    // The default range runs from today to 30 days on.
    m_from->setDate(QDate::currentDate());
    m_to = Parts::dateField(this, "DTP2");
    m_to->setDate(QDate::currentDate().addDays(30));
    auto *b1 = Parts::button(this, "B1", QStringLiteral("عرض"));
    auto *b4 = Parts::button(this, "B4", QStringLiteral("اغلاق"));

    // The column titles are the result's own column names. Daeen is the line count in the
    // single-line check, so it has an amount's format only in the balance check.
    const auto model = [this](bool countOfLines) {
        const QString pattern = QStringLiteral("###,###,##0.000");
        return new ResultTableModel({Column::text(QStringLiteral("entityno"), QStringLiteral("entityno"), 80),
                                     Column::text(QStringLiteral("mon"), QStringLiteral("mon"), 50),
                                     Column::date(QStringLiteral("xdate"), QStringLiteral("xdate"), 100),
                                     countOfLines ? Column::text(QStringLiteral("Daeen"), QStringLiteral("Daeen"), 120)
                                                  : Column::amount(QStringLiteral("Daeen"), QStringLiteral("Daeen"), pattern, 120),
                                     Column::amount(QStringLiteral("Madeen"), QStringLiteral("Madeen"), pattern, 120),
                                     Column::amount(QStringLiteral("diff"), QStringLiteral("diff"), pattern, 110)},
                                    this);
    };
    m_balanceModel = model(false);
    m_singleLineModel = model(true);
    // The balance model is shown until a check picks otherwise.
    m_model = m_balanceModel;
    m_grid = Parts::linesGrid(this, "DBGrid2", m_model);
    m_grid->horizontalHeader()->setCursor(Qt::PointingHandCursor);
    m_oneSidedModel = new ResultTableModel({Column::text(QStringLiteral("entityno"), QStringLiteral("رقم القيد"), 80),
                                            Column::date(QStringLiteral("xdate"), QStringLiteral("التاريخ"), 100),
                                            Column::text(QStringLiteral("accno"), QStringLiteral("رقم الحساب"), 100),
                                            Column::amount(QStringLiteral("Madeen"), QStringLiteral("مدين"), QStringLiteral("###,###,##0.000"), 110),
                                            Column::amount(QStringLiteral("Daeen"), QStringLiteral("دائن"), QStringLiteral("###,###,##0.000"), 110),
                                            Column::text(QStringLiteral("description"), QStringLiteral("البيان"), 200)},
                                           this);
    m_oneSidedGrid = Parts::linesGrid(this, "DBGrid3", m_oneSidedModel);
    m_oneSidedGrid->horizontalHeader()->setStretchLastSection(true);
    m_oneSidedCaption = new QLabel(QStringLiteral("قيود طرف واحد مقصودة (تحويل نتائج القوائم الختامية وبضاعة آخر المدة) - ليست أخطاء"), this);
    m_oneSidedCaption->setObjectName(QStringLiteral("lblOneSided"));
    m_oneSidedCaption->hide();
    m_oneSidedGrid->hide();

    auto *checks = new QHBoxLayout;
    checks->addWidget(m_unbalanced);
    checks->addWidget(m_singleLine);
    checks->addStretch();
    auto *range = new QHBoxLayout;
    range->addWidget(m_byDate);
    range->addWidget(m_from);
    range->addWidget(m_to);
    range->addStretch();
    range->addWidget(b1);
    range->addWidget(b4);
    auto *main = new QVBoxLayout(this);
    main->addLayout(checks);
    main->addLayout(range);
    main->addWidget(m_grid, 2);
    main->addWidget(m_oneSidedCaption);
    main->addWidget(m_oneSidedGrid, 1);

    new EnterNavigator({m_from, m_to}, this);
    connect(b1, &QPushButton::clicked, this, &TUnBalanceEntity::showResult);
    connect(b4, &QPushButton::clicked, this, &QWidget::close);
    connect(m_grid, &ResultGrid::rowChosen, this, [this](int row) { openEntry(row); });
    Parts::closeOnEscape(this);
}

void TUnBalanceEntity::showResult()
{
    // Neither radio button starts checked, so "عرض" does nothing until one is chosen.
    if (!m_unbalanced->isChecked() && !m_singleLine->isChecked())
        return;
    // Commits typed dates in both fields before they are read for the query.
    m_from->interpretText();
    m_to->interpretText();
    const bool balance = m_unbalanced->isChecked();
    // Emptying the outgoing model means it holds no stale rows when it is shown again.
    m_model->clear();
    m_model = balance ? m_balanceModel : m_singleLineModel;
    m_grid->setResultModel(m_model);
    if (!ScreenKit::runAction(this, [&] {
            m_model->setResult(m_check.list(balance ? UnbalancedEntries::Check::Unbalanced
                                                    : UnbalancedEntries::Check::SingleLine,
                                            m_byDate->isChecked(), m_from->date(), m_to->date()));
            // The one-sided lines use the same date settings whichever check is chosen.
            m_oneSidedModel->setResult(m_check.oneSidedLines(m_byDate->isChecked(), m_from->date(), m_to->date()));
        }))
        return;
    // Reached only when runAction reports that both results were set.
    const bool anyOneSided = m_oneSidedModel->rowCount() > 0;
    m_oneSidedCaption->setVisible(anyOneSided);
    m_oneSidedGrid->setVisible(anyOneSided);
    // An empty grid alone does not say whether the check ran.
    if (m_model->rowCount() == 0)
        Messages::confirmation(this, QStringLiteral("لم يتم العثور على اي بيانات"));
}

QWidget *TUnBalanceEntity::openEntry(int row)
{
    // A row outside the model shown, such as -1, opens nothing and gives null.
    if (row < 0 || row >= m_model->rowCount())
        return nullptr;
    QString number;
    QDate date;
    if (!ScreenKit::runAction(this, [&] {
            // Fields are read from the model shown, so the row index refers to the check that ran
            // last.
            number = m_model->field(row, QStringLiteral("entityno")).toString();
            date = m_model->field(row, QStringLiteral("xdate")).toDate();
        }))
        return nullptr;
    return m_host.showEntry(number, date, ScreenHost::EntryUse::Correct);
}
