/*
 * Sets up a server through the admin connection in one ordered pass. It clears dump leftovers,
 * then checks names, workstation accounts and the built-in secrets before anything is made. It
 * then creates the central database with its keys and unique operator names, the database users
 * and their grants, and the group, and adds a first operator when none is active. ensureCompany
 * makes or reuses the group's company with its schema, chart, optional demo, operator rows and
 * register entry. Grants on each registered database follow, and a private instance gets its
 * administrator account last. Each step writes its result to log.
 */
#include "cli/core/serverinitialiser.h"

#include "access/core/centralsetup.h"
#include "access/core/companycreation.h"
#include "access/core/operatorrights.h"
#include "cli/core/democompany.h"
#include "cli/core/dumpleftovers.h"
#include "store/companyschema.h"
#include "store/connection.h"
#include "store/identifier.h"
#include "store/inputerror.h"
#include "store/query.h"
#include "store/tablekeys.h"
#include "store/transaction.h"

#include <QDate>

ServerInitialiser::ServerInitialiser(const AppConfig &config, const InitOptions &options, SecretReader readSecret)
    : m_config(config), m_options(options), m_readSecret(std::move(readSecret))
{
}

void ServerInitialiser::run(QTextStream &log)
{
    // The three names are checked before any connection opens, so a bad name fails without
    // reaching the server. The returned values are not kept.
    Checked_Identifier(m_options.companyDb);
    Checked_Identifier(m_config.line2);
    Checked_Identifier(m_config.centralUser);

    Connection admin(m_options.admin);
    admin.open();
    // Leftovers are removed first, and each line DumpLeftovers reports is logged.
    for (const QString &line : DumpLeftovers::remove(admin))
        log << line << '\n';
    CentralSetup setup(admin, m_config.centralDatabase);
    // Every check runs before createCentralDatabase, so a refusal there leaves nothing new on the
    // server.
    checkBeforeMaking(setup, admin, log);

    setup.createCentralDatabase();
    for (const QString &problem : TableKeys::ensure(admin, m_config.centralDatabase).problems)
        log << m_config.centralDatabase << ": " << problem << '\n';
    for (const QString &problem : setup.ensureUniqueOperatorNames())
        log << m_config.centralDatabase << ": " << problem << '\n';
    log << "central database " << m_config.centralDatabase << " ready\n";

    setup.ensureDatabaseUser(m_config.line2, m_config.dbPassword, m_options.rekeyAccounts);
    // When the central user and line2 are the same account, it is ensured only once.
    if (m_config.centralUser != m_config.line2)
        setup.ensureDatabaseUser(m_config.centralUser, m_config.dbPassword, m_options.rekeyAccounts);
    setup.grantCentral(m_config.centralUser);
    setup.ensureGroup(m_config.groupId);
    log << "database users " << m_config.line2 << " and " << m_config.centralUser << " ready, group "
        << m_config.groupId << '\n';

    // A first operator is added only when the central database has none active, so later runs need
    // neither --operator nor a password. An environment password is used unconfirmed, a typed one
    // is asked for twice, and an empty result is refused either way.
    if (!setup.hasActiveOperator()) {
        if (m_options.operatorName.trimmed().isEmpty())
            throw InputError(QStringLiteral("يجب تحديد اسم المشغل الاول (--operator)"));
        QString password = qEnvironmentVariable("SIJALLAN_OPERATOR_PASSWORD");
        if (password.isEmpty()) {
            password = m_readSecret(QStringLiteral("كلمة المرور: "));
            if (password != m_readSecret(QStringLiteral("تأكيد كلمة المرور: ")))
                throw InputError(QStringLiteral("كلمة المرور والتأكيد غير متطابقتين"));
        }
        if (password.isEmpty())
            throw InputError(QStringLiteral("كلمة المرور فارغة"));
        setup.addOperator(m_options.operatorName.trimmed(), password, 3);
        log << "operator " << m_options.operatorName.trimmed() << " added\n";
    }

    // ensureCompany runs before the grants, so a company it registers is already among
    // registeredDatabases below.
    ensureCompany(admin, log);

    // Each company of the register by its exact name; a pattern an older release granted (the
    // stem and "%") could cover the central database or the server's own.
    for (const QString &user : {m_config.line2, m_config.centralUser}) {
        // Each pattern that revokePatternGrants returns is logged. Then each user gets grants on
        // every registered database.
        for (const QString &pattern : setup.revokePatternGrants(user))
            log << "grant on the pattern " << pattern << " to " << user << " replaced by grants on each company\n";
        setup.grantDatabases(user, setup.registeredDatabases());
    }

    if (m_options.privateInstance) {
        // Again on every run: an instance set up before the administrator account gets it now.
        QString password = setup.storedRootPassword(m_config.groupId, m_config.scrambleKey);
        if (password.isEmpty())
            password = CentralSetup::generatePassword();
        setup.setRootPassword(m_config.groupId, password, m_config.scrambleKey, m_config.adminUser, m_options.rekeyAccounts);
        log << "administrator " << m_config.adminUser << "@127.0.0.1 of the private server ready for company creation\n";
    }
    log.flush();
}

void ServerInitialiser::checkBeforeMaking(CentralSetup &setup, Connection &admin, QTextStream &log)
{
    CompanyCreation::checkStem(m_options.companyDb, m_config.centralDatabase);
    // The names treated as administrators are "root", the configured admin user and the account
    // this run connects as. Both workstation accounts are checked against them.
    const QStringList administrators{QStringLiteral("root"), m_config.adminUser, m_options.admin.user};
    setup.checkWorkstationAccount(m_config.line2, administrators);
    setup.checkWorkstationAccount(m_config.centralUser, administrators);
    for (const QString &user : {m_config.line2, m_config.centralUser})
        setup.checkAccountPasswords(user, m_config.dbPassword, m_options.rekeyAccounts);

    // An account made with what every copy of the program carries is open to anyone who has one.
    bool makes = false;
    // makes becomes true when either workstation account is Missing on any host that accountHosts
    // lists. For a private instance, it also becomes true when mysql.user has no adminUser row at
    // 127.0.0.1. In both cases this run would create the account.
    for (const QString &user : {m_config.line2, m_config.centralUser})
        for (const QString &host : CentralSetup::accountHosts())
            makes = makes || setup.accountState(user, host, m_config.dbPassword) == CentralSetup::AccountState::Missing;
    if (m_options.privateInstance) {
        Query admins(admin);
        admins.add(QStringLiteral("Select count(*) as n From mysql.user Where User = :X1 and Host = '127.0.0.1'"));
        admins.bindText(QStringLiteral("X1"), m_config.adminUser);
        admins.open();
        makes = makes || admins.field(QStringLiteral("n")).toInt() == 0;
    }
    const bool defaultPassword = m_config.dbPassword == QLatin1String(AppConfig::kDefaultDbPassword);
    const bool defaultKey = m_config.scrambleKey == AppConfig::kDefaultScrambleKey;
    // With both the password and the key changed, the check ends here. Otherwise a run that would
    // create accounts is refused, and one that creates none logs a warning and continues.
    if (!defaultPassword && !defaultKey)
        return;
    // The message names the config file in use, or info.txt when the config has no path.
    const QString file = m_config.path.isEmpty() ? QStringLiteral("info.txt") : m_config.path;
    if (makes)
        throw InputError(QStringLiteral("لن تنشأ حسابات قاعدة البيانات بكلمة المرور او مفتاح التشفير المضمنين في البرنامج: "
                                        "كل من يملك نسخة منه يعرفهما. أضف الى %1، بعد سطره السادس، سطراً "
                                        "db_password=كلمة مرور طويلة من اختيارك وسطراً scramble_key=عدد من 1 الى 65535 من "
                                        "اختيارك (او اضبط QAYDIX_DB_PASSWORD و QAYDIX_SCRAMBLE_KEY)، وضع السطرين نفسيهما "
                                        "في info.txt كل محطات المجموعة، ثم أعد الامر")
                             .arg(file));
    log << "تحذير: هذا التثبيت يستعمل " << (defaultPassword ? "كلمة مرور قاعدة البيانات" : "مفتاح التشفير")
        << " المضمن في البرنامج، وهو معروف لكل من يملك نسخة منه. غيّر db_password و scramble_key في " << file
        << " وحسابات الخادم معاً في اقرب وقت\n";
}

void ServerInitialiser::ensureCompany(Connection &admin, QTextStream &log)
{
    Query existing(admin);
    const QString central = Checked_Identifier(m_config.centralDatabase);
    // Rows come in sn order and only the first is read. A group already registered keeps its first
    // company, and companyDb is used only for a group with none.
    existing.add(QStringLiteral("Select compdata from %1.portfolio where groupid= :x1 order by sn").arg(central));
    existing.bindInt(QStringLiteral("x1"), m_config.groupId);
    existing.open();
    const bool registered = !existing.isEmpty();
    const QString dbName = registered ? existing.field(QStringLiteral("compdata")).toString() : m_options.companyDb;

    // The count is taken before CREATE DATABASE runs, so n == 0 means this run makes the database.
    Query schemata(admin);
    schemata.add(QStringLiteral("Select count(*) as n From information_schema.SCHEMATA Where SCHEMA_NAME = :x1"));
    schemata.bindText(QStringLiteral("x1"), dbName);
    schemata.open();
    // The demo's entries go only into the company asked for, and only when this run made it:
    // never into a company of the group that happens to have an empty ledger.
    const bool demoHere = m_options.demo && dbName == m_options.companyDb && schemata.field(QStringLiteral("n")).toInt() == 0;
    if (dbName != m_options.companyDb)
        log << "group " << m_config.groupId << " already has company " << dbName << "; " << m_options.companyDb
            << " is not made here (sijallan-cli company create makes another company)\n";
    // IF NOT EXISTS lets a rerun reach the existing database, which then goes through the same
    // schema, chart and operator steps.
    admin.execute(QStringLiteral("CREATE DATABASE IF NOT EXISTS %1 CHARACTER SET utf8").arg(Checked_Identifier(dbName)));
    // The company connection reuses the admin settings with only the database changed.
    ConnectionSettings companySettings = m_options.admin;
    companySettings.database = dbName;
    Connection company(companySettings);
    company.open();
    for (const QString &problem : CompanySchema::create(company).problems)
        log << dbName << ": " << problem << '\n';

    const QString dataDir = m_options.dataDir.isEmpty() ? DemoCompany::defaultDataDirectory() : m_options.dataDir;
    // The chart is loaded for every run, existing company included. Its count is logged only when
    // nonzero.
    const int accounts = DemoCompany::loadChart(company, dataDir);
    if (accounts)
        log << "chart of accounts: " << accounts << " accounts\n";
    if (demoHere) {
        // Entries and their working period land together: a rerun skips a company that has entries.
        Transaction demo(company);
        // A zero year means the current one. The working period pairs the current month with that
        // year, so in month 3 with --year Y it inserts (3, Y).
        const int year = m_options.year ? m_options.year : QDate::currentDate().year();
        const int entries = DemoCompany::loadEntries(company, dataDir, year);
        DemoCompany::Setup setup;
        // The period row and setup are written only when entries were loaded. The transaction
        // commits even with zero entries.
        if (entries) {
            Query period(company);
            period.add(QStringLiteral("Insert into thismonth (xmonth, xyear) values (:X1, :X2)"));
            period.bindInt(QStringLiteral("X1"), QDate::currentDate().month()).bindInt(QStringLiteral("X2"), year);
            period.exec();
            setup = DemoCompany::loadSetup(company, dataDir, year);
        }
        demo.commit();
        if (entries) {
            log << "sample entries: " << entries << " in " << year << '\n';
            log << "statement items: " << setup.assignments << ", closing stock lines: " << setup.closingStockLines
                << ", departments: " << setup.departments << ", depreciation rates: " << setup.rates
                << ", fixed assets: " << setup.assets << '\n';
        }
    }

    // Operators known to the rights screen of this company, each with his rights row.
    Query names(admin);
    names.add(QStringLiteral("Select username, rightsID from %1.users where status=1").arg(central));
    names.open();
    // For each active operator in the central users table, a Login row is inserted only if none
    // with that USERNAME exists. A rights row is then ensured from his rightsID through
    // olderOperator.
    for (; !names.eof(); names.next()) {
        const QString name = names.field(QStringLiteral("username")).toString();
        Query login(company);
        login.add(QStringLiteral("Insert into Login (USERNAME, `User`) Select :X1, :X1 From dual"));
        login.add(QStringLiteral("Where not exists (Select 1 From Login Where USERNAME= :X1)"));
        login.bindText(QStringLiteral("X1"), name);
        login.exec();
        OperatorRights(company).ensureRow(name, OperatorRights::olderOperator(names.field(QStringLiteral("rightsID")).toString()));
    }

    // The company is registered only when the group had none. compid is fixed at 1, the header
    // repeats the company name and the footer is a fixed text.
    if (!registered) {
        Query reg(admin);
        reg.add(QStringLiteral("Insert into %1.Portfolio (compid, groupid, compname, compename, compdata, cheader, cfooter) ").arg(central));
        reg.add(QStringLiteral("values (:x1, :x2, :x3, :x4, :x5, :x6, :x7)"));
        reg.bindInt(QStringLiteral("x1"), 1)
            .bindInt(QStringLiteral("x2"), m_config.groupId)
            .bindText(QStringLiteral("x3"), m_options.companyName)
            .bindText(QStringLiteral("x4"), m_options.companyNameEn)
            .bindText(QStringLiteral("x5"), dbName)
            .bindText(QStringLiteral("x6"), m_options.companyName)
            .bindText(QStringLiteral("x7"), QStringLiteral("طرابلس - ليبيا"));
        reg.exec();
    }
    log << "company " << dbName << " ready\n";
}
