/*
 * Edits which accounts make up a statement's debit and credit sides, for the statement code the
 * screen is given. Each side is an AssignmentSide holding its number field, name, add button,
 * chart button and grid. The constructor builds both sides and wires them to the same handlers,
 * passing the side as an argument. Each add or remove goes through m_assignment and then reloads
 * that side's grid from m_assignment.list. The grid therefore shows what the store holds after
 * each change.
 */
#include "statements/ui/tassignaccounts.h"

#include "app/core/appcontext.h"
#include "app/widgets/enternavigator.h"
#include "app/widgets/lookupfield.h"
#include "app/widgets/messages.h"
#include "app/widgets/resultgrid.h"
#include "app/widgets/screenhost.h"
#include "app/widgets/screenkit.h"
#include "statements/ui/accountnumberedit.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using Side = StatementAssignment::Side;

TAssignAccounts::TAssignAccounts(AppContext &context, ScreenHost &host, const QString &code, QWidget *parent)
    : QWidget(parent), m_host(host), m_assignment(context.companyConnection, code)
{
    setObjectName(QStringLiteral("AssignAccounts"));
    setWindowTitle(QStringLiteral("ضبط الحسابات"));
    setLayoutDirection(Qt::RightToLeft);
    resize(820, 520);

    m_title = new QLabel(m_assignment.title(), this);
    m_title->setObjectName(QStringLiteral("lblTitle"));
    QFont big = m_title->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.4);
    m_title->setFont(big);

    auto *sides = new QGridLayout;
    sides->setHorizontalSpacing(24);
    // side is set before the wiring loop reads it to send add and remove to the right list.
    m_debit.side = Side::Debit;
    m_debit.build(this, sides, 0, context.companyConnection,
                  {"E3", "E4", "SpeedButton1", "B1", "DBGrid1", QStringLiteral("اضافة للجانب المدين"), QStringLiteral("ACCNO"),
                   QStringLiteral("الجانب المدين")});
    m_credit.side = Side::Credit;
    m_credit.build(this, sides, 1, context.companyConnection,
                   {"Edit1", "Edit2", "SpeedButton3", "B2", "DBGrid2", QStringLiteral("اضافة للجانب الدائن"), QStringLiteral("AccNo"),
                    QStringLiteral("الجانب الدائن")});
    sides->setRowStretch(3, 1);
    auto *b4 = ScreenKit::button(this, "B4", QStringLiteral("اغلاق"));

    auto *main = new QVBoxLayout(this);
    main->addWidget(m_title, 0, Qt::AlignHCenter);
    main->addLayout(sides, 1);
    main->addWidget(b4, 0, Qt::AlignHCenter);

    for (AssignmentSide *s : {&m_debit, &m_credit}) {
        const Side side = s->side;
        // Enter in the number field adds the account, just as the add button does.
        auto *enter = new EnterNavigator({s->number}, this);
        enter->setFinalAction([this, side] { add(side); });
        connect(s->addButton, &QPushButton::clicked, this, [this, side] { add(side); });
        // Browsing only: the chart hands nothing back to this screen.
        connect(s->chartButton, &QToolButton::clicked, this, [this] { m_host.openCommand(QStringLiteral("accounts.chart")); });
        // Choosing a row in a side's grid offers to delete that account.
        connect(s->grid, &ResultGrid::rowChosen, this, [this, side](int row) { removeRow(side, row); });
        reload(*s);
    }
    // Close clears both sides' fields first.
    connect(b4, &QPushButton::clicked, this, [this] {
        m_debit.clearFields();
        m_credit.clearFields();
        close();
    });
    ScreenKit::closeOnEscape(this);
}

AssignmentSide &TAssignAccounts::sideOf(Side side)
{
    return side == Side::Debit ? m_debit : m_credit;
}

void TAssignAccounts::reload(AssignmentSide &side)
{
    ScreenKit::runAction(this, [&] { side.show(m_assignment.list(side.side)); });
}

bool TAssignAccounts::add(Side side)
{
    AssignmentSide &s = sideOf(side);
    // Brings the name up to date with the typed number before the add.
    s.name->refresh();
    const bool added = ScreenKit::runAction(
        this, [&] { m_assignment.add(side, s.number->text()); },
        [&s](const UserError &) {
            s.number->setFocus();
            s.number->selectAll();
        });
    // On failure the typed number stays and is selected for correction. On success the fields
    // clear and the grid reloads.
    if (!added)
        return false;
    s.clearFields();
    reload(s);
    s.number->setFocus();
    return true;
}

void TAssignAccounts::removeRow(Side side, int row)
{
    AssignmentSide &s = sideOf(side);
    const QString accNo = s.accountAt(row);
    // An empty number means the chosen row holds no account, so nothing is asked.
    if (accNo.isEmpty())
        return;
    if (Messages::askYesNo(this, Messages::Kind::Warning, QStringLiteral("هل ترغب فعلاً في حذف هذا البند")))
        ScreenKit::runAction(this, [&] { m_assignment.remove(side, accNo); });
    // The grid reloads whether the delete was confirmed, declined or failed.
    reload(s);
}
