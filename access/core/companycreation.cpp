/*
 * Creates a company database for a group and adds it to the central register. create checks the
 * request, the source and the stem, then opens a transaction on the central connection. Inside it,
 * create checks the Companies right, locks the group's register rows and numbers the company. It
 * then claims the database, grants it, builds the tables and copies the source's chart, rights and
 * logins. It runs an optional fill and writes the register row last before committing.
 * registerExisting adopts a database that already holds books, and discard takes a company back.
 * The static helpers quote accounts and grant exact database names for other callers as well.
 */
#include "access/core/companycreation.h"

#include "access/core/companyregister.h"
#include "store/companyschema.h"
#include "store/connection.h"
#include "store/dberror.h"
#include "store/identifier.h"
#include "store/inputerror.h"
#include "store/query.h"
#include "store/rightsgate.h"
#include "store/transaction.h"

#include <QRegularExpression>

namespace {

// claimDatabase compares this DbError code after a failed CREATE DATABASE on a cluster. Only this
// code becomes the refusal; any other code is rethrown as it is.
constexpr unsigned int kDatabaseExists = 1007;

const QString &checkedHost(const QString &host)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_.%:-]{1,255}$"));
    if (!pattern.match(host).hasMatch())
        throw InputError(QStringLiteral("اسم الجهاز «%1» غير صالح في حساب قاعدة البيانات").arg(host));
    return host;
}

} // namespace

CompanyCreation::CompanyCreation(Connection &central, const ConnectionSettings &admin, int groupId, const QString &stem,
                                 const QStringList &grantees)
    : m_central(central), m_admin(admin), m_groupId(groupId), m_stem(stem), m_grantees(grantees)
{
    // Connections built from m_admin open with no default database; buildDatabase sets one for
    // each company.
    m_admin.database.clear();
}

ConnectionSettings CompanyCreation::adminSettings(const ConnectionSettings &server, const QString &adminUser,
                                                  const QString &password)
{
    ConnectionSettings s = server;
    // An empty adminUser falls back to root, and the default database is dropped as in the
    // constructor.
    s.user = adminUser.isEmpty() ? QStringLiteral("root") : adminUser;
    s.password = password;
    s.database.clear();
    return s;
}

QString CompanyCreation::accountOf(Connection &connection)
{
    Query q(connection);
    q.add(QStringLiteral("select current_user() as account"));
    q.open();
    const QString account = q.field(QStringLiteral("account")).toString();
    // Splits at the last '@', so a user name that contains '@' stays whole: "clerk@localhost"
    // gives 'clerk'@'localhost'. With no '@' at all, left(-1) keeps the whole text as the user and
    // the host becomes "%".
    const qsizetype at = account.lastIndexOf(QLatin1Char('@'));
    const QString user = account.left(at);
    const QString host = at < 0 ? QStringLiteral("%") : account.mid(at + 1);
    return QStringLiteral("'%1'@'%2'").arg(Checked_Identifier(user), checkedHost(host));
}

QString CompanyCreation::grantTarget(const QString &database)
{
    // The name is checked first, then "_" is escaped and the name quoted in backticks. Example:
    // "rev_zuzo" becomes `rev\_zuzo`.*.
    QString name = Checked_Identifier(database);
    // In a GRANT "_" matches any character: "rev_zuzo" would cover "revazuzo".
    name.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return QLatin1Char('`') + name + QStringLiteral("`.*");
}

void CompanyCreation::grantDatabase(Connection &admin, const QString &database, const QStringList &grantees)
{
    // Runs one GRANT per grantee; an empty list grants nothing.
    for (const QString &grantee : grantees)
        admin.execute(QStringLiteral("GRANT ALL PRIVILEGES ON %1 TO %2").arg(grantTarget(database), grantee));
}

void CompanyCreation::checkStem(const QString &stem, const QString &centralDatabase)
{
    const QStringList guarded{centralDatabase, QStringLiteral("mysql"), QStringLiteral("information_schema"),
                              QStringLiteral("performance_schema"), QStringLiteral("sys")};
    // Refuses the stem when any guarded name begins with it, ignoring case: "Sys" and "mysq" are
    // refused, while "company" passes. An empty stem is never refused here.
    for (const QString &db : guarded) {
        if (!stem.isEmpty() && db.startsWith(stem, Qt::CaseInsensitive))
            throw InputError(QStringLiteral("لا يصلح «%1» اسماً لقاعدة بيانات جهة: تسمى الجهات الجديدة به متبوعاً برقم، "
                                            "وهو بداية اسم قاعدة البيانات «%2». اختر اسماً آخر")
                                 .arg(stem, db));
    }
}

QStringList CompanyCreation::workstationAccounts(Connection &central, Connection &company)
{
    // The central connection's account comes first. The company's account is added only when it
    // differs, so the list holds one or two accounts.
    QStringList accounts{accountOf(central)};
    const QString companyAccount = accountOf(company);
    if (!accounts.contains(companyAccount))
        accounts.append(companyAccount);
    return accounts;
}

CompanyCreation::Numbering CompanyCreation::numbering()
{
    Query q(m_central);
    // "Portfolio" is unqualified, so it resolves in the central connection's current database.
    // Both maxima are taken over this group's rows only.
    q.add(QStringLiteral("Select max(sn) as sn, max(compid) as compid From Portfolio where groupid= :x2"));
    q.bindInt(QStringLiteral("x2"), m_groupId);
    q.open();
    Numbering n;
    // A group with no companies gives NULL maxima, which read as 0: compid 1 and database stem +
    // "1". With a largest sn of 7 and compid of 3, the result is compid 4 and stem + "8". sn is a
    // table-wide auto increment, so database numbers need not follow compid.
    n.compid = q.field(QStringLiteral("compid")).toInt() + 1;
    n.database = m_stem + QString::number(q.field(QStringLiteral("sn")).toLongLong() + 1);
    return n;
}

CompanyCreation::Numbering CompanyCreation::lockedNumbering()
{
    // Held until the register row is written: a second administrator of the group waits here
    // and then numbers after the first one's company.
    Query lock(m_central);
    // The group row is locked first because a group with no companies has no Portfolio rows to
    // lock. Without this lock, two first companies of a group would both read empty maxima and
    // take the same number.
    lock.add(QStringLiteral("Select groupid From groups where groupid= :x1 For Update"));
    lock.bindInt(QStringLiteral("x1"), m_groupId);
    lock.open();
    // The same Query object is reused for the second locking read.
    lock.clear();
    lock.add(QStringLiteral("Select sn From Portfolio where groupid= :x2 For Update"));
    lock.bindInt(QStringLiteral("x2"), m_groupId);
    lock.open();
    return numbering();
}

void CompanyCreation::checkSource(const QString &source)
{
    // The result is discarded; the call is made only so that an unusable name is refused.
    Checked_Identifier(source);
    Query q(m_central);
    // The source must be a database registered to this group, so a company of another group cannot
    // be copied.
    q.add(QStringLiteral("Select sn From Portfolio where compdata= :x1 and groupid= :x2"));
    q.bindText(QStringLiteral("x1"), source).bindInt(QStringLiteral("x2"), m_groupId);
    q.open();
    if (q.isEmpty())
        throw InputError(QStringLiteral("الجهة المراد النسخ منها «%1» غير مسجلة في هذه المجموعة").arg(source));
}

void CompanyCreation::checkTarget(Connection &admin, const QString &database)
{
    Query registered(m_central);
    // Compared in upper case and across every group, so "REV8" is refused when "rev8" is
    // registered anywhere.
    registered.add(QStringLiteral("Select compname From Portfolio where upper(compdata)= :x1"));
    registered.bindText(QStringLiteral("x1"), database.toUpper());
    registered.open();
    if (!registered.isEmpty())
        throw InputError(QStringLiteral("قاعدة البيانات «%1» مسجلة للجهة «%2»، لا يمكن استعمالها لجهة جديدة")
                             .arg(database, registered.field(QStringLiteral("compname")).toString()));

    Query q(admin);
    // A database that has no details table, or does not exist at all, passes, since it holds no
    // entries.
    q.add(QStringLiteral("SELECT count(*) as n FROM information_schema.TABLES WHERE TABLE_SCHEMA = :x1 and TABLE_NAME = 'details'"));
    q.bindText(QStringLiteral("x1"), database);
    q.open();
    if (q.field(QStringLiteral("n")).toInt() == 0)
        return;
    q.clear();
    // LIMIT 1 stops at the first row, so n is 0 or 1. A details table with any row refuses the
    // name; an empty one lets a leftover database be built again.
    q.add(QStringLiteral("SELECT count(*) as n FROM (SELECT 1 FROM %1.details LIMIT 1) AS t").arg(database));
    q.open();
    if (q.field(QStringLiteral("n")).toInt() > 0)
        throw InputError(QStringLiteral("قاعدة البيانات «%1» موجودة وفيها قيود، لا يمكن استعمالها لجهة جديدة").arg(database));
}

void CompanyCreation::copyFromSource(Connection &company, const QString &source)
{
    QStringList rights;
    // Column names from RightsGate::columns are checked before they go into SQL text; with columns
    // a and b, the list reads "Name, a, b".
    for (const QString &c : RightsGate::columns())
        rights.append(Checked_Identifier(c));
    const QString rightsColumns = QStringLiteral("Name, ") + rights.join(QStringLiteral(", "));
    // A leftover of an earlier attempt holds no entries (checked), so its copies are replaced whole.
    Transaction transaction(company);
    company.execute(QStringLiteral("DELETE FROM acclist"));
    company.execute(QStringLiteral("insert into acclist (ano,aname,accEname,xcurr,acctype,acclevel,ParentID) "
                                   "SELECT ano,aname,accEname,xcurr,acctype,acclevel,ParentID FROM %1.acclist").arg(source));
    company.execute(QStringLiteral("DELETE FROM Rights"));
    company.execute(QStringLiteral("insert into Rights (%1) SELECT %1 FROM %2.Rights").arg(rightsColumns, source));
    company.execute(QStringLiteral("DELETE FROM Login"));
    company.execute(QStringLiteral("insert into Login (USERNAME, `User`) SELECT USERNAME, `User` FROM %1.Login").arg(source));
    transaction.commit();
}

void CompanyCreation::claimDatabase(Connection &admin, const QString &database)
{
    // A leftover of an earlier attempt, already checked to hold no entries, is used again.
    if (!admin.clusterNode()) {
        admin.execute(QStringLiteral("CREATE DATABASE IF NOT EXISTS %1 CHARACTER SET utf8").arg(database));
        return;
    }
    // On a cluster the locking reads of the register hold no other node back, but creating a
    // database is ordered across all nodes: of two administrators given the same new name,
    // exactly one gets it, and the other is refused before anything of his is written. A
    // leftover cannot be told from a database another administrator is building, so it is
    // never used again there.
    try {
        admin.execute(QStringLiteral("CREATE DATABASE %1 CHARACTER SET utf8").arg(database));
    } catch (const DbError &e) {
        // Only an existing database turns into the refusal below; any other server error goes up
        // unchanged.
        if (e.code() != kDatabaseExists)
            throw;
        throw InputError(QStringLiteral("قاعدة البيانات «%1» موجودة: قد يكون مدير آخر ينشئ جهة الآن، ولم يتم انشاء شيء. "
                                        "يرجى المحاولة مرة اخرى بعد لحظات، او حذف قاعدة البيانات ان كانت من محاولة سابقة لم تكتمل")
                             .arg(database));
    }
}

void CompanyCreation::grantAccess(Connection &admin, const QString &database)
{
    // Grants go to the accounts given at construction.
    grantDatabase(admin, database, m_grantees);
}

void CompanyCreation::buildDatabase(Connection &admin, const QString &database, const QString &source,
                                    const std::function<void(Connection &company)> &fill)
{
    grantAccess(admin, database);

    // The company connection signs in with the administrator settings and the new database as its
    // default, so that account makes the schema and the copies.
    ConnectionSettings settings = m_admin;
    settings.database = database;
    Connection company(settings);
    company.open();
    CompanySchema::create(company);
    copyFromSource(company, source);
    // An empty fill, as the one-argument create passes, is skipped.
    if (fill)
        fill(company);
}

QString CompanyCreation::centralDatabase() const
{
    // The central connection's current database is taken as the one that holds the register.
    return m_central.currentDatabase();
}

void CompanyCreation::discard(const QString &database)
{
    Query q(m_central);
    // Only this group's row is deleted. The database is then dropped through a fresh admin
    // connection; IF EXISTS keeps a missing database from being an error.
    q.add(QStringLiteral("Delete From Portfolio where compdata= :x1 and groupid= :x2"));
    q.bindText(QStringLiteral("x1"), Checked_Identifier(database)).bindInt(QStringLiteral("x2"), m_groupId);
    q.exec();
    Connection admin(m_admin);
    admin.open();
    admin.execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(Checked_Identifier(database)));
}

void CompanyCreation::addRegisterRow(const Request &r, const Numbering &n)
{
    Query q(m_central);
    // In both create and registerExisting this row is written last, inside the transaction that
    // holds the group locks.
    q.add(QStringLiteral("Insert into Portfolio (compid, groupid, compname, compename, compdata, cheader, cfooter) "));
    q.add(QStringLiteral("values (:x1, :x2, :x3, :x4, :x5, :x6, :x7)"));
    q.bindInt(QStringLiteral("x1"), n.compid)
        .bindInt(QStringLiteral("X2"), m_groupId)
        .bindText(QStringLiteral("x3"), r.name)
        .bindText(QStringLiteral("x4"), r.englishName)
        .bindText(QStringLiteral("x5"), n.database)
        .bindText(QStringLiteral("x6"), r.header)
        .bindText(QStringLiteral("x7"), r.footer);
    q.exec();
}

void CompanyCreation::checkName(const Request &request)
{
    // A name made only of spaces counts as empty.
    if (request.name.trimmed().isEmpty())
        throw InputError(QStringLiteral("يجب ادخال اسم الشركة بالعربي"));
    // Field lengths are checked by CompanyRegister::checkTexts, through a Company value that
    // carries only the four texts.
    CompanyRegister::Company lengths;
    lengths.compname = request.name;
    lengths.compename = request.englishName;
    lengths.cheader = request.header;
    lengths.cfooter = request.footer;
    CompanyRegister::checkTexts(lengths);
}

QString CompanyCreation::registerExisting(const Request &request, const QString &database)
{
    // The database name is checked before any connection opens.
    Checked_Identifier(database);
    checkName(request);
    Connection admin(m_admin);
    admin.open();

    // The Companies right is checked inside the transaction, before the locks are taken.
    Transaction transaction(m_central);
    RightsGate::require(m_central, Right::Companies);
    // Only compid is used from this numbering; the database is the one the caller gives.
    const Numbering n = lockedNumbering();
    Query registered(m_central);
    // The database is looked up by upper-case name in any group. A database that is already
    // registered keeps its row, and its company name is returned after the grants.
    registered.add(QStringLiteral("Select compname From Portfolio where upper(compdata)= :x1"));
    registered.bindText(QStringLiteral("x1"), database.toUpper());
    registered.open();
    const QString existing = registered.isEmpty() ? QString() : registered.field(QStringLiteral("compname")).toString();
    if (existing.isEmpty()) {
        Query same(m_central);
        // The same-name refusal applies only when a row is about to be added, and it compares
        // names exactly within the group.
        same.add(QStringLiteral("Select  compname From Portfolio where compname= :X1 and groupid= :x2"));
        same.bindText(QStringLiteral("X1"), request.name).bindInt(QStringLiteral("x2"), m_groupId);
        same.open();
        if (!same.isEmpty())
            throw InputError(QStringLiteral("توجد جهة سابقة بنفس الاسم"));
    }
    // Grants are made in both cases, so registering a restored copy again also restores the
    // accounts' rights on it.
    grantAccess(admin, database);
    if (existing.isEmpty())
        addRegisterRow(request, {n.compid, database});
    transaction.commit();
    return existing;
}

QString CompanyCreation::create(const Request &request)
{
    return create(request, {});
}

QString CompanyCreation::create(const Request &request, const std::function<void(Connection &company)> &fill)
{
    // Checks that need no server connection run first, before the admin connection opens and
    // before any lock is taken.
    if (request.name.trimmed().isEmpty())
        throw InputError(QStringLiteral("يجب ادخال اسم الشركة بالعربي"));
    if (request.sourceData.isEmpty())
        throw InputError(QStringLiteral("يجب اختيار الجهة المراد نسخ البيانات منها"));
    checkName(request);
    const QString source = request.sourceData;
    checkSource(source);
    // The stem is checked against the central connection's current database, the one that holds
    // the register.
    checkStem(m_stem, m_central.currentDatabase());

    Connection admin(m_admin);
    admin.open();

    Transaction transaction(m_central);
    RightsGate::require(m_central, Right::Companies);
    const Numbering n = lockedNumbering();
    // Names must match exactly within the group. The check runs after the locks, so a second
    // administrator sees the first one's committed row.
    Query same(m_central);
    same.add(QStringLiteral("Select  compname From Portfolio where compname= :X1 and groupid= :x2"));
    same.bindText(QStringLiteral("X1"), request.name).bindInt(QStringLiteral("x2"), m_groupId);
    same.open();
    if (!same.isEmpty())
        throw InputError(QStringLiteral("توجد جهة سابقة بنفس الاسم"));

    // The numbered name goes through Checked_Identifier before it reaches SQL text.
    const QString &database = Checked_Identifier(n.database);
    checkTarget(admin, database);
    // Without fill, a failure leaves the database in place; a later run that gets the same number
    // finds it empty and builds on it.
    if (!fill) {
        claimDatabase(admin, database);
        buildDatabase(admin, database, source, fill);
        addRegisterRow(request, n);
        transaction.commit();
        return database;
    }
    // What is written into the new database must not outlive a failure: nothing of it is kept
    // for another attempt. A name another administrator holds is refused before it is ours.
    bool claimed = false;
    // claimed is set only after claimDatabase succeeds, so a name refused because another
    // administrator holds it is never dropped here.
    try {
        claimDatabase(admin, database);
        claimed = true;
        buildDatabase(admin, database, source, fill);
        addRegisterRow(request, n);
        transaction.commit();
    } catch (...) {
        // Only a database that this attempt claimed is dropped, and the central transaction is
        // left uncommitted.
        if (claimed) {
            try {
                admin.execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(database));
            } catch (const DbError &) {
                // The refusal that brought us here is what the operator needs to read.
            }
        }
        // The original exception is rethrown whether or not the drop worked.
        throw;
    }
    return database;
}
