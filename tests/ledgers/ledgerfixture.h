/*
 * Seeds a company once per test suite: a chart of accounts and journal lines that every test of a
 * derived suite reads. The helpers then turn ISO text into dates and amounts. Lines are inserted
 * one at a time through bound parameters, and each takes its month and year text from its own
 * date. Because the data is written once per suite, each test sees the rows as any earlier test in
 * the suite left them.
 */
#pragma once

#include "store/query.h"
#include "tests/support/companydatabasetest.h"

#include <QDate>

// A small company whose lines sit on the edges the listings must get right: a range cutting
// a month, lines on both ends of a range, sub-accounts, the same month in two years, an account
// missing from the chart, a month whose lines sum to nothing, and a balanced account.
class LedgerFixture : public CompanyDatabaseTest
{
protected:
    static void SetUpTestSuite()
    {
        CompanyDatabaseTest::SetUpTestSuite();
        Connection &c = conn();
        // Account 129 is absent from this chart even though entry 2 of February posts to it; the
        // listings differ on whether such a line counts.
        c.execute(QStringLiteral(
            "INSERT INTO acclist (ano, aname, acclevel) VALUES ('1','الاصول',1), ('11','الثابتة',2), "
            "('12','المتداولة',2), ('121','الخزينة',3), ('1201','البنك',4), ('122','العهد',3), ('13','المدينون',2), "
            "('4','الايرادات',1), ('41','المبيعات',2), ('100','ثلاثي',3)"));
        // entityno, mon, yr, xdate, accno, madeen, daeen, description
        const struct { int no; const char *date; const char *acc; const char *debit; const char *credit; const char *desc; } lines[] = {
            {1, "2024-01-31", "121", "100.000", "0", "قيد يناير"},   {1, "2024-01-31", "41", "0", "100.000", "قيد يناير"},
            {1, "2024-02-01", "121", "0", "30.500", "قيد فبراير"},   {1, "2024-02-01", "13", "30.500", "0", "قيد فبراير"},
            {2, "2024-02-15", "129", "50.000", "0", "حساب ليس في الدليل"}, {2, "2024-02-15", "41", "0", "50.000", "حساب ليس في الدليل"},
            {1, "2024-03-15", "1201", "12.345", "0", "مارس"},        {1, "2024-03-15", "41", "0", "12.345", "مارس"},
            {1, "2024-04-10", "121", "0", "0", "صفر"},
            {1, "2024-05-15", "12", "1.000", "0", "مايو"},           {1, "2024-05-15", "13", "0", "1.000", "مايو"},
            {2, "2024-05-16", "12", "2.000", "0", "بعد منتصف مايو"}, {2, "2024-05-16", "13", "0", "2.000", "بعد منتصف مايو"},
            {1, "2024-06-01", "122", "5.000", "0", "عهدة"},          {1, "2024-06-01", "41", "0", "5.000", "عهدة"},
            {2, "2024-06-02", "41", "5.000", "0", "رد عهدة"},        {2, "2024-06-02", "122", "0", "5.000", "رد عهدة"},
            {1, "2025-01-10", "121", "7.000", "0", "يناير 2025"},    {1, "2025-01-10", "41", "0", "7.000", "يناير 2025"},
        };
        // Entry numbers restart each month: entry 1 appears in every month, and entry 2 only where
        // a month has a second entry.
        for (const auto &l : lines) {
            const QDate d = QDate::fromString(QString::fromLatin1(l.date), Qt::ISODate);
            Query q(c);
            q.add(QStringLiteral("INSERT INTO details (docxtype, docxprefix, entityno, mon, yr, xdate, accno, madeen, daeen, "
                                 "description, moredesc, docno) VALUES ('MJ', '', :no, :mon, :yr, :d, :acc, :m, :c, :desc, :more, :doc)"));
            q.bindInt(QStringLiteral("no"), l.no);
            // The month is stored as zero-padded text, so 2024-02-01 gives "02"; the year gives
            // four digits, "2024".
            q.bindText(QStringLiteral("mon"), d.toString(QStringLiteral("MM")));
            // Both years share month numbers, which lets tests check that January 2024 and January
            // 2025 stay apart or are merged as each listing requires.
            q.bindText(QStringLiteral("yr"), d.toString(QStringLiteral("yyyy")));
            q.bindDate(QStringLiteral("d"), d);
            q.bindText(QStringLiteral("acc"), QString::fromLatin1(l.acc));
            q.bindAmount(QStringLiteral("m"), Amount::parse(QString::fromLatin1(l.debit)));
            q.bindAmount(QStringLiteral("c"), Amount::parse(QString::fromLatin1(l.credit)));
            q.bindText(QStringLiteral("desc"), QString::fromUtf8(l.desc));
            // moredesc gets at most the first 25 characters of the description.
            q.bindText(QStringLiteral("more"), QString::fromUtf8(l.desc).left(25));
            // The document number is "D" followed by the entry number, so entry 1 gives "D1".
            q.bindText(QStringLiteral("doc"), QStringLiteral("D") + QString::number(l.no));
            q.exec();
        }
    }

    // Text that is not an ISO date gives an invalid QDate.
    static QDate day(const char *iso) { return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate); }
    // Amounts go through Amount::parse, the same parser used for the seeded lines, so comparisons
    // with listing totals use one representation.
    static Amount amt(const char *text) { return Amount::parse(QString::fromLatin1(text)); }
};
