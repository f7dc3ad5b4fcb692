#include "entries/ui/tsearch_entry.h"

#include "accounts/ui/ttvacc_chart.h"
#include "app/core/appcontext.h"
#include "app/widgets/balancecolours.h"
#include "app/widgets/chartshortcuts.h"
#include "app/widgets/enternavigator.h"
#include "app/widgets/messages.h"
#include "app/widgets/resultgrid.h"
#include "app/widgets/resulttablemodel.h"
#include "entries/core/entryperiod.h"
#include "app/widgets/activationwatcher.h"
#include "entries/ui/entryscreenparts.h"
#include "store/amountformat.h"
#include "store/dberror.h"
#include "store/inputerror.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QVBoxLayout>

TSearch_Entry::TSearch_Entry(AppContext &context, QWidget *parent)
    : QWidget(parent), m_context(context), m_search(context.companyConnection, context.GenOpName)
{
    using Parts = EntryScreenParts;
    setObjectName(QStringLiteral("Search_Entry"));
    setWindowTitle(QStringLiteral("بحث عن قيد"));
    setLayoutDirection(Qt::RightToLeft);
    resize(720, 520);

    m_se2 = Parts::yearSpinner(this, "SE2");
    m_se1 = Parts::monthSpinner(this, "SE1");
    m_e1 = new QLineEdit(this);
    m_e1->setObjectName(QStringLiteral("E1"));
    m_e1->setLayoutDirection(Qt::LeftToRight);
    m_e1->setMaximumWidth(120);
    auto *show = Parts::button(this, "B1", QStringLiteral("عرض"));
    auto *close = Parts::button(this, "B3", QStringLiteral("خروج"));
    auto *head = new QHBoxLayout;
    head->addWidget(Parts::caption(QStringLiteral("السنة"), m_se2, this));
    head->addWidget(m_se2);
    head->addSpacing(16);
    head->addWidget(Parts::caption(QStringLiteral("الشهر"), m_se1, this));
    head->addWidget(m_se1);
    head->addSpacing(16);
    head->addWidget(Parts::caption(QStringLiteral("رقم القيد"), m_e1, this));
    head->addWidget(m_e1);
    head->addStretch();
    head->addWidget(show);

    m_model = Parts::linesModel(this, QStringLiteral("ر. الحساب"), true, false);
    m_grid = Parts::linesGrid(this, "DBGrid1", m_model);

    m_e7 = Parts::memo(this, "E7", 150);
    m_e7->setReadOnly(true);
    m_e7->setFixedHeight(48);
    m_totals.build(this);
    QGridLayout *foot = m_totals.layout(this, m_e7);
    auto *commands = new QHBoxLayout;
    commands->addStretch();
    commands->addWidget(close);

    auto *main = new QVBoxLayout(this);
    main->addLayout(head);
    main->addWidget(m_grid, 1);
    main->addLayout(foot);
    main->addLayout(commands);

    setTabOrder(m_se2, m_se1);
    setTabOrder(m_se1, m_e1);
    // Year to month to number; Enter in a filled number searches.
    auto *enter = new EnterNavigator({m_se2, m_se1, m_e1}, this);
    enter->setStep(m_e1, [this] {
        if (!m_e1->text().trimmed().isEmpty())
            search();
        return false;
    });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) { removeRow(index.row()); });
    Parts::closeOnEscape(this);
    Install_Chart_Shortcuts(this, [this] { TtvAcc_Chart::openModal(m_context, this); },
                            {{QKeySequence(Qt::Key_F4), QStringLiteral("بحث في الدليل")}});
    new ActivationWatcher(this, [this] { refresh(); });
}

void TSearch_Entry::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        activate();
}

void TSearch_Entry::activate()
{
    try {
        EntryScreenParts::showPeriod(m_se1, m_se2, m_shownPeriod, m_search.storedMonth(), m_search.storedYear(), true);
    } catch (const DbError &e) {
        Messages::error(this, e.message());
    }
    m_e1->setFocus(Qt::OtherFocusReason);
}

void TSearch_Entry::refresh()
{
    try {
        EntryScreenParts::showPeriod(m_se1, m_se2, m_shownPeriod, m_search.storedMonth(), m_search.storedYear(), false);
    } catch (const DbError &) {
        // the next search reports it
    }
}

void TSearch_Entry::search()
{
    m_se1->interpretText();
    m_se2->interpretText();
    EntrySearch::Entry found;
    try {
        found = m_search.byNumber(m_e1->text(), m_se1->value(), m_se2->value());
        m_model->setResult(m_search.lines());
    } catch (const InputError &e) {
        Messages::error(this, e.message());
        return;
    } catch (const DbError &e) {
        Messages::error(this, e.message());
        return;
    }
    m_e7->setPlainText(found.description);
    m_totals.debit()->setText(Amount_To_Text(found.totals.debit));
    m_totals.credit()->setText(Amount_To_Text(found.totals.credit));
    showTotals(false);
}

void TSearch_Entry::showTotals(bool afterRemoval)
{
    const bool balanced = m_totals.debit()->text() == m_totals.credit()->text() && m_totals.debit()->text() != QLatin1String("0.000");
    if (!balanced) {
        m_totals.paintOrdinary();
        return;
    }
    for (QLineEdit *total : {m_totals.debit(), m_totals.credit()}) {
        if (afterRemoval) {
            BalanceColours::paint(total, BalanceColours::Paint::Revised);
        } else {
            // Green with black text, unlike the entry screens' blue.
            QPalette p = total->palette();
            p.setColor(QPalette::Base, QColor(0, 255, 0));
            p.setColor(QPalette::Text, Qt::black);
            total->setPalette(p);
        }
    }
    m_e7->setFocus(Qt::OtherFocusReason);
}

void TSearch_Entry::removeRow(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    EntryTotals totals;
    try {
        const QString accNo = m_model->field(row, QStringLiteral("accno")).toString();
        const int serial = m_model->field(row, QStringLiteral("sn")).toInt();
        if (EntryScreenParts::confirmLineRemoval(this, accNo))
            m_search.deleteLine(serial);
        const ResultSet rows = m_search.lines();
        m_model->setResult(rows);
        totals = EntryRegistration::totalsOf(rows);
    } catch (const InputError &e) {
        Messages::error(this, e.message());
        return;
    } catch (const DbError &e) {
        Messages::error(this, e.message());
        return;
    }
    m_totals.show(totals);
    showTotals(true);
}
