#pragma once

#include "statements/core/finalstatement.h"
#include "statements/core/onesidedline.h"
#include "statements/core/statementassignment.h"

#include <QDate>
#include <QString>

#include <vector>

class Connection;

// Carrying a statement's result onward: one ledger line on the chosen account, dated on the
// last day of the computed period, and the account put on the receiving statement's list.
// The side rules are the statements' own; the operator confirms the plan before it is written.
class StatementTransfer
{
public:
    struct Plan
    {
        FinalStatement::Inputs inputs;
        QString accNo, accName;
        QDate date;
        bool debitLine = false;
        Amount amount;                    // as written on the line; may be zero or below
        StatementAssignment::Side listSide = StatementAssignment::Side::Debit;
        QString listCode;
        QString description;
        QString proposedNumber;           // the number it would get now
        std::vector<OneSidedLine::Earlier> earlier;   // same statement, period and account

        QString question() const;
    };

    // Refuses a statement without transfer, a missing computation or one made from other
    // inputs than `current` ("يجب عرض القائمة قبل التحويل"), and an account the chart lacks
    // ("يجب تحديد الحساب").
    static Plan prepare(Connection &company, const FinalStatement::Result *last,
                        const FinalStatement::Inputs &current, const QString &accNo);
    // Registers the plan in one protected transaction with the next number of the numbering
    // method; returns the entry number used.
    // `operatorName` goes into the audit trail with the entry.
    static QString transfer(Connection &company, const Plan &plan, const QString &operatorName = {});
};
