/*
 * Finds one registered entry by number, month and year through m_search, shows its lines in the
 * grid with a read-only description and the debit and credit totals. The period comes from
 * m_search.storedPeriod: forced on each explicit show, and on activation only when the operator
 * has not chosen another. A double-clicked row can be deleted after confirmation, and the totals
 * are then recomputed from the rows read again. showTotals colours the totals when they balance.
 */
#include "entries/ui/tsearch_entry.h"

#include "app/core/appcontext.h"
#include "app/widgets/activationwatcher.h"
#include "app/widgets/balancecolours.h"
#include "app/widgets/chartshortcuts.h"
#include "app/widgets/enternavigator.h"
#include "app/widgets/resultgrid.h"
#include "app/widgets/resulttablemodel.h"
#include "app/widgets/screenhost.h"
#include "entries/core/bufferlinecolumns.h"
#include "entries/ui/entryscreenparts.h"
#include "store/amountformat.h"
#include "store/usererror.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QVBoxLayout>

TSearch_Entry::TSearch_Entry(AppContext &context, ScreenHost &host, QWidget *parent)
    : QWidget(parent), m_host(host), m_search(context.companyConnection, context.GenOpName)
{
    using Parts = EntryScreenParts;
    setObjectName(QStringLiteral("Search_Entry"));
    setWindowTitle(QStringLiteral("بحث عن قيد"));
    setLayoutDirection(Qt::RightToLeft);
    resize(720, 520);

    m_year = Parts::yearSpinner(this, "SE2");
    m_month = Parts::monthSpinner(this, "SE1");
    m_entryNumber = new QLineEdit(this);
    m_entryNumber->setObjectName(QStringLiteral("E1"));
    m_entryNumber->setLayoutDirection(Qt::LeftToRight);
    m_entryNumber->setMaximumWidth(120);
    auto *show = Parts::button(this, "B1", QStringLiteral("عرض"));
    auto *close = Parts::button(this, "B3", QStringLiteral("خروج"));
    auto *head = new QHBoxLayout;
    head->addWidget(Parts::caption(QStringLiteral("السنة"), m_year, this));
    head->addWidget(m_year);
    head->addSpacing(16);
    head->addWidget(Parts::caption(QStringLiteral("الشهر"), m_month, this));
    head->addWidget(m_month);
    head->addSpacing(16);
    head->addWidget(Parts::caption(QStringLiteral("رقم القيد"), m_entryNumber, this));
    head->addWidget(m_entryNumber);
    head->addStretch();
    head->addWidget(show);

    m_model = Parts::linesModel(this, QStringLiteral("ر. الحساب"), true, false);
    m_grid = Parts::linesGrid(this, "DBGrid1", m_model);

    m_description = Parts::memo(this, "E7", 150);
    m_description->setReadOnly(true);
    m_description->setFixedHeight(48);
    m_totals.build(this);
    QGridLayout *foot = m_totals.layout(this, m_description);
    auto *commands = new QHBoxLayout;
    commands->addStretch();
    commands->addWidget(close);

    auto *main = new QVBoxLayout(this);
    main->addLayout(head);
    main->addWidget(m_grid, 1);
    main->addLayout(foot);
    main->addLayout(commands);

    setTabOrder(m_year, m_month);
    setTabOrder(m_month, m_entryNumber);
    // Year to month to number; Enter in a filled number searches.
    auto *enter = new EnterNavigator({m_year, m_month, m_entryNumber}, this);
    // Enter on an empty number does nothing; a filled one searches at once.
    enter->setStep(m_entryNumber, [this] {
        if (!m_entryNumber->text().trimmed().isEmpty())
            search();
        return false;
    });
    connect(show, &QPushButton::clicked, this, &TSearch_Entry::search);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // rowChosen, a double-click per the header, is the only path to removing a line.
    connect(m_grid, &ResultGrid::rowChosen, this, [this](int row) { removeRow(row); });
    Parts::closeOnEscape(this);
    installChartShortcuts(this, [this] { m_host.openAccountPicker(this, nullptr); },
                          {{QKeySequence(Qt::Key_F4), QStringLiteral("بحث في الدليل")}});
    // On each activation refresh keeps the stored period in step without overriding the operator's
    // choice.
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
    // Failures reading the stored period are reported; the focus goes to the number either way.
    ScreenKit::runAction(this, [this] {
        EntryScreenParts::showPeriod(m_month, m_year, m_shownPeriod, m_search.storedPeriod(), true);
    });
    m_entryNumber->setFocus(Qt::OtherFocusReason);
}

// A failed read is dropped silently here; the next search reports it.
void TSearch_Entry::refresh()
{
    try {
        EntryScreenParts::showPeriod(m_month, m_year, m_shownPeriod, m_search.storedPeriod(), false);
    } catch (const UserError &) {
        // the next search reports it
    }
}

// interpretText commits half-typed spinner text before value() is read. If the lookup or line read
// fails, the description and totals keep their previous values. The totals come from the found
// entry itself, not from summing the grid rows as removeRow does.
void TSearch_Entry::search()
{
    m_month->interpretText();
    m_year->interpretText();
    EntrySearch::Entry found;
    if (!ScreenKit::runAction(this, [&] {
            found = m_search.byNumber(m_entryNumber->text(), m_month->value(), m_year->value());
            m_model->setResult(m_search.lines());
        }))
        return;
    m_description->setPlainText(found.description);
    m_totals.debit()->setText(Amount_To_Text(found.totals.debit));
    m_totals.credit()->setText(Amount_To_Text(found.totals.credit));
    showTotals(false);
}

// Balance is judged on the formatted text: 250.000 against 250.000 balances, while 0.000 on both
// sides does not, so an empty result stays in ordinary colours. After a removal the Revised
// colours are used, and the focus moves to the description only when the totals balance.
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
    m_description->setFocus(Qt::OtherFocusReason);
}

// Confirmation happens inside the run, and the lines are read again even when the operator
// declines. The totals are summed from those rows rather than taken from the entry.
void TSearch_Entry::removeRow(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    EntryTotals totals;
    if (!ScreenKit::runAction(this, [&] {
            const QString accNo = m_model->field(row, BufferLineColumns::kAccNo).toString();
            const int serial = m_model->field(row, BufferLineColumns::kSn).toInt();
            if (EntryScreenParts::confirmLineRemoval(this, accNo))
                m_search.deleteLine(serial);
            const ResultSet rows = m_search.lines();
            m_model->setResult(rows);
            totals = EntryRegistration::totalsOf(rows);
        }))
        return;
    m_totals.show(totals);
    showTotals(true);
}
