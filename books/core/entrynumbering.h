#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

class Connection;

// How entries are numbered (a sequence per month, or one over the whole ledger), the next
// number each screen proposes, and the renumbering of a month in date order.
class EntryNumbering
{
public:
    static constexpr int kPerMonth = 0;
    static constexpr int kWholeLedger = 1;
    static constexpr int kParkingBase = 15000;

    // The stored method: the first row's, 0 while `sermethod` is empty.
    static int method(Connection &company);
    // Stores the method as the table's only row, under the entries lock. One sequence a year
    // is refused (InputError listing the first few) while a year holds a number in two months:
    // those entries would become one.
    static void saveMethod(Connection &company, int method);

    // A number that names entries of several months of one year.
    struct SharedNumber
    {
        int year = 0;
        int entityNo = 0;
        QStringList months;   // two digits each, in order
    };
    // Those numbers, in year and number order, at most `limit` of them; of one year only
    // when `year` is not 0.
    static std::vector<SharedNumber> sharedNumbers(Connection &company, int year, int limit);
    // "1 لسنة 2019 (الاشهر 01 و02)"
    static QString describe(const SharedNumber &shared);
    // The number proposed for an entry dated `date` under `method`.
    static QString nextNumber(Connection &company, int method, const QDate &date);

    struct ListedEntry
    {
        int entityNo = 0;
        QString description;
        int rid = 0;   // the number the entry gets
    };
    // The entries of the month (under per-month numbering) or of the whole year (under one
    // sequence), in date order, with the number each would get: its position from 1 when
    // `fromOne`, else the parking number 15000 + position. Rows of one entry share its number.
    static std::vector<ListedEntry> listing(Connection &company, int method, int month, int year, bool fromOne);
    // Gives the listed entries their numbers in one transaction. Entries are first moved out
    // of the way, so no new number ever meets an old one and two entries never merge.
    // Returns the number of entries renumbered. Refused (InputError) when the stored method is
    // no longer `method`, the one the listing was made under.
    static int renumber(Connection &company, int method, int month, int year, bool fromOne,
                        const QString &operatorName = {});
};
