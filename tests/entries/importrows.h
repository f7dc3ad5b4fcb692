#pragma once

#include "store/connection.h"

#include <QStringList>

#include <vector>

// Level-5 accounts the import accepts, beside the small chart of the entry suites.
inline void Seed_Import_Accounts(Connection &c)
{
    c.execute(QStringLiteral("INSERT INTO acclist (ano, aname, acclevel) VALUES "
                             "('110101002', 'البنك', 5), ('410101001', 'مبيعات نقدية', 5)"));
}

// A file of two entries: "a" of three lines on 15 March 2019, "b" of two lines on 2 April 2019.
inline std::vector<QStringList> Import_Rows()
{
    const auto row = [](const char *csv) { return QString::fromUtf8(csv).split(QLatin1Char(',')); };
    return {row("entry,date,account,debit,credit,statement,description,document"),
            row("a,2019-03-15,110101001,100.250,,نقدية,مبيعات اليوم,ف-1"),
            row("a,2019-03-15,110101002,50,0,شيك,مبيعات اليوم,ف-1"),
            row("a,2019-03-15,410101001,,150.250,ايراد,,ف-1"),
            row("b,2019-04-02,410101001,20.5,,مردود,مردودات,ف-2"),
            row("b,2019-04-02,110101001,,20.500,نقدية,مردودات,ف-2")};
}
