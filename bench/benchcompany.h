#pragma once

#include "bench/companygenerator.h"

#include <QString>

#include <memory>

class Connection;
class TestCompanyDatabase;

// The generated company a ledger-sized benchmark reads: a throw-away database, or the one
// SIJALLAN_BENCH_DATABASE names, made and filled on first use and kept between runs.
struct BenchCompany
{
    std::unique_ptr<TestCompanyDatabase> temporary;
    std::unique_ptr<Connection> kept;
    CompanyGenerator generator{CompanyGenerator::fromEnvironment()};

    Connection &connection();
    ~BenchCompany();
};

BenchCompany &Bench_Company();

// Writes an info.txt in the folder that points a command-line run at the test server, as a
// workstation's own would.
void Write_Bench_Info(const QString &folder);
