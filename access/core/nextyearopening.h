#pragma once

#include "access/core/companycreation.h"
#include "store/amount.h"

#include <QDate>
#include <QString>

#include <vector>

class Connection;

// The next financial year opened as a new company of the group whose first entry carries the
// finished year's balances: each balance-sheet account at its balance on the closing date,
// the closing stock as the opening stock, and the year's result on the chosen equity account.
// Which accounts belong to the balance sheet and to the result is read from the statements'
// assignment lists, over the same lines of the year the final statements count; statement
// transfers are left out, since the result is carried here once.
class NextYearOpening
{
public:
    struct Request
    {
        QDate closingDate;         // the last day of the finished year
        QString resultAccount;     // the equity account that takes the year's result
        bool carryUnassigned = false;
    };

    enum class LineKind { Balance, Stock, Result, Unassigned };

    struct Line
    {
        QString accNo, accName;
        Amount debit, credit;
        LineKind kind = LineKind::Balance;

        QString statement() const;   // the line's own text in the entry
        bool operator==(const Line &o) const
        {
            return accNo == o.accNo && debit == o.debit && credit == o.credit && kind == o.kind;
        }
    };

    struct Plan
    {
        Request request;
        int year = 0;                 // the finished year
        QDate openingDate;            // 1 January of the next
        Amount result;                // revenues less expenses; below zero a loss
        std::vector<Line> lines;      // the opening entry, in account order
        std::vector<Line> unassigned; // balances outside every statement list
        Amount totalDebit, totalCredit;

        QString description() const;
        QString resultText() const;   // "صافي ربح السنة …" / "صافي خسارة السنة …"
        // Why the entry cannot be registered as it stands (an unassigned balance not carried,
        // totals that differ); empty when it can.
        QString refusal() const;
    };

    // `company`: the finished year's company; `central`: the register, which says whether a
    // year opened before still stands.
    NextYearOpening(Connection &company, Connection &central);

    // The day by the server's clock, which decides whether a year has ended.
    static QDate serverToday(Connection &company);
    // The last day of the last year that has ended: what a screen proposes to close.
    static QDate lastEndedYear(Connection &company);

    // The opening entry as it would be registered now. InputError for a closing date that is
    // not the last day of the company's last year of entries (or has not passed on the
    // server's clock), a
    // result account that is unknown, not of the deepest level or not on the balance sheet,
    // missing statement lists, an account outside the chart with a balance, a line left on a
    // summary account (EntryRefusal), and a year this company has already been opened into.
    Plan prepare(const Request &request);

    // Creates the new company as `creation` does, with this company's statement lists,
    // registers the opening entry in it as entry 1
    // and sets this company's lock date to the closing date: all of it or nothing. Refused
    // when the books changed since `previewed` was made, and for plan.refusal(). Returns the
    // new company's database.
    QString open(const Plan &previewed, CompanyCreation &creation, const CompanyCreation::Request &newCompany,
                 const QString &operatorName);

private:
    void checkNotOpened(int nextYear);

    Connection &m_company;
    Connection &m_central;
};
