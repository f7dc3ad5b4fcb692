/*
 * Shared start for the statement suites. The base opens the ledger with the entry tables plus
 * madeen and daeen. SetUp then replaces acclist with a fixed chart, so every test begins from the
 * same accounts. Static helpers turn sheet lines and amounts into text, so whole rows compare as
 * strings.
 */
#pragma once

#include "store/amountformat.h"
#include "store/ledger/ledgerline.h"
#include "tests/entries/ledgerseed.h"
#include "tests/entries/ledgertest.h"

#include <vector>

// The statement suites' start: an empty ledger and assignment lists, and a small chart of
// five levels with parents, children and a number that begins like another's.
class StatementsTest : public LedgerTest
{
protected:
    StatementsTest()
        : LedgerTest(entryTables() + QStringList{QStringLiteral("madeen"), QStringLiteral("daeen")}, false)
    {
    }

    void SetUp() override
    {
        LedgerTest::SetUp();
        // A fatal failure in the base setup returns here, so no chart is written.
        if (HasFatalFailure())
            return;
        // Failures left armed on the connection are stopped first, so the chart's delete and
        // insert below run.
        Stop_Failing(conn());
        conn().execute(QStringLiteral("DELETE FROM acclist"));
        // 15011 begins with 1501's digits, and 22's name runs past fifty characters; later tests
        // depend on both.
        conn().execute(QStringLiteral(
            "INSERT INTO acclist (ano, aname, acclevel) VALUES "
            "('1', 'الاصول', 1), ('2', 'الخصوم', 1), ('3', 'المصروفات', 1), ('4', 'الايرادات', 1), "
            "('12', 'النقدية', 2), ('13', 'المدينون', 2), ('21', 'الدائنون', 2), ('31', 'المشتريات', 2), "
            "('41', 'المبيعات', 2), ('121', 'الصندوق', 3), ('211', 'المورد', 3), ('1201', 'المصرف', 4), "
            "('15011', 'بضاعة آخر المدة', 5), ('1501', 'المخزون', 5), "
            "('22', 'حساب نتيجة باسم طويل جداً يزيد عن خمسين حرفاً حتى لا يتسع له جدول البنود', 5)"));
    }

    static QString rowText(const SheetLine &l)
    {
        // The account number comes first, then the six amounts in a fixed order, joined with '|'.
        return QStringList{l.accNo,
                           Amount_To_Text(l.prevDebit),
                           Amount_To_Text(l.prevCredit),
                           Amount_To_Text(l.debit),
                           Amount_To_Text(l.credit),
                           Amount_To_Text(l.balanceDebit),
                           Amount_To_Text(l.balanceCredit)}
            .join(QLatin1Char('|'));
    }

    static QStringList rowsText(const std::vector<SheetLine> &rows)
    {
        QStringList out;
        for (const SheetLine &l : rows)
            out.append(rowText(l));
        return out;
    }

    static QString text(const Amount &a) { return Amount_To_Text(a); }
};
