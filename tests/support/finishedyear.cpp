/*
 * Fills a fresh company database with one finished year and offers a helper that other fixtures
 * reuse to add entries. `load` first writes a five-level chart of accounts, then the debit and
 * credit statement lists, then four balanced two-line entries through `registerEntry`, and last a
 * closing stock figure. The entries must come after the chart because every posting names one of
 * its nine-digit level-5 accounts. Traced through the entries, the year's profit is 6000.500 −
 * 4000 − 700.250 + 1500 = 2800.250; the opening 10000 of capital touches only the balance sheet.
 */
#include "tests/support/finishedyear.h"

#include "books/core/entrylock.h"
#include "entries/core/entryregistration.h"
#include "statements/core/closingstock.h"
#include "store/connection.h"
#include "store/query.h"

namespace FinishedYear {

void registerEntry(Connection &company, const QDate &date, const std::vector<Posting> &lines)
{
    // Each posting becomes one GivenLine with its debit flag, its Latin-1 amount parsed (for
    // example "6000.500"), its account number, and two empty texts.
    std::vector<EntryRegistration::GivenLine> given;
    for (const Posting &p : lines)
        given.push_back({p.debit, Amount::parse(QString::fromLatin1(p.amount)), QString::fromLatin1(p.accNo), QString(), QString()});
    // Both the numbering and the registration run inside one EntryLock::run call, so the number
    // nextNumber picks for the date is the one registerLines uses within the same locked section.
    EntryLock::run(company, [&] {
        EntryRegistration registration(company, QString());
        // Every entry made here carries the same fixed description text.
        registration.registerLines(registration.nextNumber(date), date, QStringLiteral("قيد"), given);
    });
}

void load(Connection &company)
{
    // Account codes lengthen 1, 2, 4, 6 and 9 digits from level 1 down to level 5. The 9 branch
    // holds the account that no statement list names.
    company.execute(QStringLiteral(
        "insert into acclist (ano, aname, acctype, acclevel) values "
        "('1','الاصول',0,1), ('12','الاصول المتداولة',0,2), ('1201','النقدية',0,3), ('120101','النقدية',0,4), "
        "('120101001','الخزينة',0,5), ('120101002','المصرف',0,5), ('1203','المخزون',0,3), ('120301','المخزون',0,4), "
        "('120301001','مخزون البضائع',0,5), "
        "('2','الخصوم',0,1), ('21','الخصوم المتداولة',0,2), ('2101','الموردون',0,3), ('210101','الموردون',0,4), "
        "('210101001','مورد',0,5), "
        "('3','حقوق الملكية',0,1), ('31','رأس المال والارباح',0,2), ('3101','رأس المال',0,3), ('310101','رأس المال',0,4), "
        "('310101001','رأس المال',0,5), ('310101002','ارباح مرحلة',0,5), "
        "('4','الايرادات',0,1), ('41','المبيعات',0,2), ('4101','المبيعات',0,3), ('410101','المبيعات',0,4), "
        "('410101001','مبيعات',0,5), "
        "('5','المصروفات',0,1), ('51','المشتريات والمصروفات',0,2), ('5101','المشتريات',0,3), ('510101','المشتريات',0,4), "
        "('510101001','مشتريات',0,5), ('510101002','مصروفات عامة',0,5), "
        "('9','حسابات معلقة',0,1), ('91','معلقة',0,2), ('9101','معلقة',0,3), ('910101','معلقة',0,4), "
        "('910101001','حساب معلق',0,5)"));
    // The trading lists and the profit and loss lists both cover purchases, sales and stock:
    // the result must count each account once.
    company.execute(QStringLiteral(
        "insert into madeen (accno, accname, Rep) values ('5101','المشتريات','MOTAJ'), ('51','المشتريات والمصروفات','ARBAH'), "
        "('12','الاصول المتداولة','MEZANIA')"));
    // Stock account 1203 appears under both MOTAJ and ARBAH, the double listing that the counting
    // rule above has to handle.
    company.execute(QStringLiteral(
        "insert into daeen (accno, accname, Rep) values ('4101','المبيعات','MOTAJ'), ('1203','المخزون','MOTAJ'), "
        "('41','المبيعات','ARBAH'), ('1203','المخزون','ARBAH'), ('21','الخصوم المتداولة','MEZANIA'), "
        "('31','رأس المال والارباح','MEZANIA')"));

    // Capital of 10000 paid into the bank: balance-sheet accounts only, so it adds nothing to
    // profit.
    registerEntry(company, QDate(kYear, 1, 2), {{"120101002", true, "10000"}, {"310101001", false, "10000"}});
    // Purchases of 4000 on credit from the supplier.
    registerEntry(company, QDate(kYear, 3, 15), {{"510101001", true, "4000"}, {"210101001", false, "4000"}});
    // Cash sales of 6000.500, the year's only income.
    registerEntry(company, QDate(kYear, 6, 30), {{"120101001", true, "6000.500"}, {"410101001", false, "6000.500"}});
    // General expenses of 700.250, paid out of the bank.
    registerEntry(company, QDate(kYear, 11, 5), {{"510101002", true, "700.250"}, {"120101002", false, "700.250"}});
    // The closing stock of 1500 on the stock account is prepared for the year-end date and then
    // saved as a separate step.
    ClosingStock::save(company, ClosingStock::prepare(company, QStringLiteral("120301001"), Amount::parse(QStringLiteral("1500")),
                                                      kClosing));
}

} // namespace FinishedYear
