/*
 * Each sign-in test gets a company database with Traceop and audittrail emptied, a new test
 * central database, and an AppContext configured for group 7 against that central database. Tests
 * then seed companies and operators through central, drive SignIn or the window, and read back
 * what sign-in wrote with traces() and companyConnectionDatabase(). The base SetUp has to run
 * first because db() and conn() come from it, and central has to exist before configure() reads
 * its name.
 */
#pragma once

// The sign-in suites' fixture: a company and a central database of their own, and the context
// start-up fills from info.txt.
#include "access/core/operatoraccounts.h"
#include "access/core/operatorrights.h"
#include "access/core/passwordhash.h"
#include "access/core/signin.h"
#include "access/core/signinattempts.h"
#include "access/ui/tauthenitication.h"
#include "app/core/appcontext.h"
#include "app/core/appversion.h"
#include "store/inputerror.h"
#include "books/core/audittrail.h"
#include "store/field.h"
#include "store/query.h"
#include "store/rightsgate.h"
#include "tests/support/companydatabasetest.h"
#include "tests/support/guiapplication.h"
#include "tests/support/messagewatcher.h"
#include "tests/support/testcentral.h"
#include "tests/support/workstation.h"

#include <QComboBox>
#include <QDate>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

// The group SetUp configures the context for, and the group the suites give every company they
// add.
constexpr int kGroup = 7;
// Nothing listens on it, so a connection there is refused at once.
constexpr unsigned int kClosedPort = 1;

// Texts the sign-in code is expected to show. The trailing line breaks in the two below are part
// of what is compared. kCannotConnect is only matched as a prefix, because more text may follow
// it.
const QString kWrongPassword = QStringLiteral("كلمة المرور غير صحيحة");
const QString kNoDatabase = QStringLiteral("لاتوجد قاعدة بيانات بهذا الاسم \n\r");
const QString kCannotConnect = QStringLiteral("تعذر الاتصال بقاعدة البيانات\n");

// One Traceop row as traces() reads it. pcIsNull separates a NULL PC from an empty one, which the
// string in pc cannot show.
struct TraceRow
{
    bool pcIsNull = true;
    QString pc, opId, operation, details, more1;
    QDate date;
};

class SignInTest : public CompanyDatabaseTest
{
protected:
    void SetUp() override
    {
        CompanyDatabaseTest::SetUp();
        // After a fatal failure in the base set-up the company database cannot be used, so nothing
        // more is prepared.
        if (HasFatalFailure())
            return;
        // Emptied so that each test counts only the traces written by its own sign-in.
        db().empty({QStringLiteral("Traceop"), QStringLiteral("audittrail")});
        central = std::make_unique<TestCentralDatabase>();
        // Runs after central is made, because the configuration takes the central database's name.
        configure(kGroup);
    }

    // As start-up does from info.txt, with the test server's account in place of the fixed ones.
    void configure(int group)
    {
        context.configure(Test_Workstation_Config(central->name(), group));
    }

    void setCentralPort(unsigned int port)
    {
        // Copies the current settings and changes only the port, so the host, account and database
        // stay as configure() set them.
        ConnectionSettings s = context.centralConnection.settings();
        s.port = port;
        context.centralConnection.close();
        context.centralConnection.setSettings(s);
    }

    void runCentral(const QString &sql) { central->connection().execute(sql); }

    // The company and operator at these names, as the operator would choose them.
    static void choose(SignIn &signIn, const QString &company, const QString &op)
    {
        // indexOf gives -1 for a name that is not listed, so an unknown name reaches the select
        // calls as -1 instead of failing here.
        signIn.selectCompany(signIn.companyNames().indexOf(company));
        signIn.selectOperator(signIn.operatorNames().indexOf(op));
    }

    std::vector<TraceRow> traces()
    {
        Query q(conn());
        // Sorted by SN so a test can compare rows by position.
        q.add(QStringLiteral("SELECT PC, OpID, XDate, Operation, Details, more1 FROM Traceop ORDER BY SN")).open();
        std::vector<TraceRow> rows;
        for (; !q.eof(); q.next())
            rows.push_back({q.field(QStringLiteral("PC")).isNull(), q.field(QStringLiteral("PC")).toString(),
                            q.field(QStringLiteral("OpID")).toString(), q.field(QStringLiteral("Operation")).toString(),
                            q.field(QStringLiteral("Details")).toString(), q.field(QStringLiteral("more1")).toString(),
                            q.field(QStringLiteral("XDate")).toDate()});
        return rows;
    }

    QString companyConnectionDatabase()
    {
        Query q(context.companyConnection);
        // The server reports which database the company connection is using, which shows the
        // company sign-in switched it to.
        q.add(QStringLiteral("SELECT DATABASE() AS d")).open();
        return q.field(QStringLiteral("d")).toString();
    }

    std::unique_ptr<TestCentralDatabase> central;
    AppContext context;
};
