/*
 * Gives benchmarks one generated company per process and writes the info.txt a command-line run
 * reads. Bench_Company builds it on first call: a throw-away TestCompanyDatabase when
 * SIJALLAN_BENCH_DATABASE is unset, otherwise a named database on the test server, created and
 * filled once and only upgraded on later runs.
 */
#include "bench/benchcompany.h"

#include "store/companyschema.h"
#include "store/connection.h"
#include "store/identifier.h"
#include "store/query.h"
#include "tests/support/testserver.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>

#include <cstdio>

// The kept connection wins when set; otherwise the temporary database is used, which Bench_Company
// always creates when it makes no kept one.
Connection &BenchCompany::connection() { return kept ? *kept : temporary->connection(); }

BenchCompany::~BenchCompany() = default;

BenchCompany &Bench_Company()
{
    static std::unique_ptr<BenchCompany> c = [] {
        auto made = std::make_unique<BenchCompany>();
        const QString keep = qEnvironmentVariable("SIJALLAN_BENCH_DATABASE");
        bool fill = true;
        if (keep.isEmpty()) {
            made->temporary = std::make_unique<TestCompanyDatabase>();
        } else {
            ConnectionSettings s = Test_Server_Settings();
            Connection admin(s);
            admin.open();
            Query exists(admin);
            exists.add(QStringLiteral("SELECT schema_name FROM information_schema.SCHEMATA WHERE schema_name = :x1"));
            exists.bindText(QStringLiteral("x1"), keep);
            exists.open();
            // No matching schema row means the database is new: it is created here and is the only
            // kept case that gets generated rows.
            fill = exists.isEmpty();
            if (fill)
                admin.execute(QStringLiteral("CREATE DATABASE ") + Checked_Identifier(keep));
            s.database = keep;
            made->kept = std::make_unique<Connection>(s);
            made->kept->open();
            // A kept company gains what later releases add to the schema.
            if (fill)
                CompanySchema::create(*made->kept);
            else
                CompanySchema::upgrade(*made->kept);
        }
        if (fill) {
            QElapsedTimer t;
            t.start();
            made->generator.generate(made->connection());
            fprintf(stderr, "generated %lld lines in %.1f s\n", made->generator.options().lines, t.elapsed() / 1000.0);
        }
        return made;
    }();
    return *c;
}

void Write_Bench_Info(const QString &folder)
{
    const ConnectionSettings server = Test_Server_Settings();
    QFile info(QDir(folder).filePath(QStringLiteral("info.txt")));
    info.open(QIODevice::WriteOnly);
    // Seven newline-joined lines plus a final newline: host, user, a literal 1, an empty line,
    // port, an empty line, and the password after db_password=.
    info.write(QStringList{server.host, server.user, QStringLiteral("1"), QString(), QString::number(server.port),
                           QString(), QStringLiteral("db_password=") + server.password}
                   .join(QLatin1Char('\n'))
                   .toUtf8()
               + '\n');
}
