#pragma once

#include "statements/core/statementassignment.h"
#include "statements/ui/assignmentside.h"

#include <QWidget>

class QLabel;
class ScreenHost;
struct AppContext;

// "ضبط الحسابات": the accounts of one statement code, debit side on the right and credit side on
// the left; an account is added by its number and taken off by a double click.
class TAssignAccounts : public QWidget
{
    Q_OBJECT

public:
    // InputError for a code that is not a statement code.
    TAssignAccounts(AppContext &context, ScreenHost &host, const QString &code, QWidget *parent = nullptr);

    const QString &RepName99() const { return m_assignment.code(); }

    // "اضافة للجانب المدين" / "اضافة للجانب الدائن"; false when refused.
    bool add(StatementAssignment::Side side);
    // The double click on a list row: asks, then takes the account off that side.
    void removeRow(StatementAssignment::Side side, int row);

private:
    AssignmentSide &sideOf(StatementAssignment::Side side);
    void reload(AssignmentSide &side);

    ScreenHost &m_host;
    StatementAssignment m_assignment;
    QLabel *m_title = nullptr;
    AssignmentSide m_debit;
    AssignmentSide m_credit;
};
