#pragma once

#include "tests/support/testcentral.h"
#include "tests/support/testserver.h"

#include <QString>

#include <memory>

class Connection;

// The finished year, registered in a group, and the next year opened from it with three entries
// of its own: sales 5000 in February, expenses 1200.500 in March, 300.125 on 31 December.
struct TwoYears
{
    static constexpr int kGroup = 31;

    TwoYears();
    ~TwoYears();

    TestCentralDatabase central;
    TestCompanyDatabase last;
    QString next;
    std::unique_ptr<Connection> current;
};
