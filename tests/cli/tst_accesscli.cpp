// The company and operator commands run as an administrator runs them, against a register of
// their own.
#include "access/core/passwordhash.h"
#include "access/core/operatoraccounts.h"
#include "app/core/appconfig.h"
#include "books/core/periodlock.h"
#include "store/query.h"
#include "tests/support/finishedyear.h"
#include "tests/support/qtprinters.h"
#include "tests/support/testcentral.h"
#include "tests/support/testserver.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Written into info.txt, and used for the company registered in SetUp and for the stored root
// password.
constexpr int kGroup = 9;

// code stays -1 when the process did not finish in time.
struct CliRun
{
    int code = -1;
    QString out;
    QString err;
};

class AccessCliTest : public ::testing::Test
{
protected:
    // Writes an info.txt into the temporary directory with the test server's host, user, group and
    // port, followed by the central database and admin user as key=value lines. It then registers
    // the source company in the central register under that group.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        const ConnectionSettings s = Test_Server_Settings();
        QFile file(m_dir.filePath(QStringLiteral("info.txt")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
        QTextStream(&file) << s.host << '\n' << s.user << '\n' << kGroup << "\n\n" << s.port << "\n\n"
                           << "central_user=" << s.user << '\n' << "central_database=" << m_central.name() << '\n'
                           << "admin_user=" << s.user << '\n';
        m_central.addCompany(kGroup, QStringLiteral("الاصل"), m_source.name(), QStringLiteral("Origin"));
    }

    void TearDown() override
    {
        // Drops the database a successful company create makes (the source name plus "2"), so the
        // next run can create it again.
        m_central.connection().execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(m_source.name() + QStringLiteral("2")));
    }

    // Appends --config-dir so the command reads this test's info.txt. The database password comes
    // through the environment. The operator password variable is removed first so one set outside
    // the test cannot leak in, and it is set only when given. Closing stdin means any prompt reads
    // end of input. A run not finished within 120 seconds returns code -1 and no output.
    CliRun run(QStringList args, const QString &password = {})
    {
        args << QStringLiteral("--config-dir") << m_dir.path();
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QAYDIX_DB_PASSWORD"), Test_Server_Settings().password);
        env.remove(QStringLiteral("SIJALLAN_OPERATOR_PASSWORD"));
        if (!password.isEmpty())
            env.insert(QStringLiteral("SIJALLAN_OPERATOR_PASSWORD"), password);
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(SIJALLAN_CLI), args);
        p.closeWriteChannel();
        CliRun r;
        if (!p.waitForFinished(120000))
            return r;
        r.code = p.exitCode();
        r.out = QString::fromUtf8(p.readAllStandardOutput());
        r.err = QString::fromUtf8(p.readAllStandardError());
        return r;
    }

    // Returns the stored password1 of the operator with the given name and status, or an empty
    // string when no row matches.
    QString hashOf(const QString &name, int status)
    {
        Query q(m_central.connection());
        q.add(QStringLiteral("select password1 from users where username = :x1 and status = :x2"));
        q.bindText(QStringLiteral("x1"), name).bindInt(QStringLiteral("x2"), status).open();
        return q.isEmpty() ? QString() : q.field(QStringLiteral("password1")).toString();
    }

    QTemporaryDir m_dir;
    TestCentralDatabase m_central;
    TestCompanyDatabase m_source;
};

TEST_F(AccessCliTest, CompanyListAndCreate)
{
    // One tab-separated line per company.
    CliRun r = run({QStringLiteral("company"), QStringLiteral("list")});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("1\t%1\tالاصل\tOrigin\n").arg(m_source.name()));

    const QStringList create{QStringLiteral("company"), QStringLiteral("create"), QStringLiteral("--from"), m_source.name(),
                             QStringLiteral("--name"), QStringLiteral("سنة 2028")};
    // With no root password stored yet, create fails with exit code 1.
    r = run(create);
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("لم يتم تحديد كلمة المرور الرئيسية لقاعدة البيانات"))) << r.err.toStdString();

    OperatorAccounts(m_central.connection()).storeRootPassword(kGroup, Test_Server_Settings().password, AppConfig::kDefaultScrambleKey);
    r = run(create);
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("company %1 created\n").arg(m_source.name() + QLatin1Char('2')));
    r = run({QStringLiteral("company"), QStringLiteral("list")});
    EXPECT_TRUE(r.out.contains(QStringLiteral("2\t%1\tسنة 2028").arg(m_source.name() + QLatin1Char('2')))) << r.out.toStdString();

    // A repeated create is refused with 1; a create without --name is a command-line error and
    // exits with 2.
    EXPECT_EQ(run(create).code, 1);   // the same name again
    EXPECT_EQ(run({QStringLiteral("company"), QStringLiteral("create"), QStringLiteral("--from"), m_source.name()}).code, 2);
}

TEST_F(AccessCliTest, CompanyCreateOpensTheNextYearAfterAPreview)
{
    // Gives the source a finished year whose balances can be carried forward.
    FinishedYear::load(m_source.connection());
    OperatorAccounts(m_central.connection()).storeRootPassword(kGroup, Test_Server_Settings().password, AppConfig::kDefaultScrambleKey);
    const QStringList create{QStringLiteral("company"),          QStringLiteral("create"),
                             QStringLiteral("--from"),           m_source.name(),
                             QStringLiteral("--name"),           QStringLiteral("سنة 2026"),
                             QStringLiteral("--opening-entry-at"), QStringLiteral("2025-12-31"),
                             QStringLiteral("--result-account"), QString::fromLatin1(FinishedYear::kResultAccount)};
    const QString made = m_source.name() + QLatin1Char('2');
    // Counts databases with the name create would make, to show that previews and refusals create
    // none.
    const auto databases = [&] {
        Query q(m_central.connection());
        q.add(QStringLiteral("select count(*) as n from information_schema.schemata where schema_name = :x1"));
        q.bindText(QStringLiteral("x1"), made).open();
        return q.field(QStringLiteral("n")).toInt();
    };

    // --preview prints account lines and a total line but creates nothing.
    CliRun r = run(create + QStringList{QStringLiteral("--preview")});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("120301001\tمخزون البضائع\t1500.000\t0.000\n"))) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("310101002\tارباح مرحلة\t0.000\t2800.250\n"))) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("total\t\t16800.250\t16800.250\n"))) << r.out.toStdString();
    EXPECT_EQ(databases(), 0);

    struct Refusal
    {
        const char *label;
        QStringList args;
        int code;
    };
    // Each refusal is cut from create. mid(0, 8) drops the result account option and value, and
    // mid(0, 6) stops after the name. The rest replace the date or the result account.
    // Command-line errors exit with 2; refusals exit with 1 and a single line on stderr.
    const Refusal refusals[] = {
        {"no result account", create.mid(0, 8), 2},
        {"a switch without the year", create.mid(0, 6) + QStringList{QStringLiteral("--preview")}, 2},
        {"a date that is no date", create.mid(0, 7) + QStringList{QStringLiteral("2025-02-30"), create[8], create[9]}, 1},
        {"a summary result account", create.mid(0, 9) + QStringList{QStringLiteral("3101")}, 1},
        {"not a year end", create.mid(0, 7) + QStringList{QStringLiteral("2025-11-30"), create[8], create[9]}, 1},
    };
    for (const Refusal &c : refusals) {
        r = run(c.args);
        EXPECT_EQ(r.code, c.code) << c.label << ": " << r.err.toStdString();
        EXPECT_FALSE(r.err.isEmpty()) << c.label;
        if (c.code == 1)
            EXPECT_EQ(r.err.count(QLatin1Char('\n')), 1) << c.label << ": " << r.err.toStdString();
    }
    EXPECT_EQ(databases(), 0);
    // No preview or refusal locked any period of the source.
    EXPECT_FALSE(PeriodLock::read(m_source.connection()).isValid());

    // The new company gets an opening entry dated the day after the given year end, and the source
    // is locked through that year end.
    r = run(create);
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("company %1 created with opening entry 1 dated 2026-01-01; %2 locked through 2025-12-31\n")
                         .arg(made, m_source.name()));
    EXPECT_EQ(PeriodLock::read(m_source.connection()), FinishedYear::kClosing);
    // Opening the same year again is refused.
    r = run(create);
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("سبق فتح السنة المالية 2026"))) << r.err.toStdString();
}

TEST_F(AccessCliTest, OperatorAddPasswordRemove)
{
    const QString name = QStringLiteral("وليد");
    // The password is given through the environment and stored as its Password_Hash under status
    // 1.
    CliRun r = run({QStringLiteral("operator"), QStringLiteral("add"), name}, QStringLiteral("first1"));
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(hashOf(name, 1), Password_Hash(QStringLiteral("first1")));
    // A second operator with the same name is refused.
    r = run({QStringLiteral("operator"), QStringLiteral("add"), name}, QStringLiteral("other"));
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("يوجد مشغل بنفس الاسم")));
    // Without the variable and without a terminal the typed password is empty: refused.
    EXPECT_EQ(run({QStringLiteral("operator"), QStringLiteral("add"), QStringLiteral("other")}).code, 1);

    // A new operator has no rights until granted; one of an older release without a row in the
    // company is bound by nothing, and the list says so.
    m_central.addOperator(QStringLiteral("قديم"), QStringLiteral("x"), 1);
    m_central.addOperator(QStringLiteral("مدير"), QStringLiteral("x"), 3);
    r = run({QStringLiteral("operator"), QStringLiteral("list")});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("%1\t1\tمقيد، بلا صلاحيات\nقديم\t1\tغير مقيد (لم تحدد صلاحياته)\n"
                                    "مدير\t3\tغير مقيد (المستوى 3)\n").arg(name));

    // A changed password replaces the stored hash.
    EXPECT_EQ(run({QStringLiteral("operator"), QStringLiteral("password"), name}, QStringLiteral("second2")).code, 0);
    EXPECT_EQ(hashOf(name, 1), Password_Hash(QStringLiteral("second2")));

    // Removal keeps the row with status 0 rather than deleting it, and removing again fails with
    // 1.
    EXPECT_EQ(run({QStringLiteral("operator"), QStringLiteral("remove"), name}).code, 0);
    EXPECT_FALSE(hashOf(name, 0).isEmpty());
    EXPECT_EQ(run({QStringLiteral("operator"), QStringLiteral("remove"), name}).code, 1);
    // A missing operator name is a command-line error, exit code 2.
    EXPECT_EQ(run({QStringLiteral("operator"), QStringLiteral("add")}).code, 2);
}

} // namespace
