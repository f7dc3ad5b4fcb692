/*
 * Prepares a database server for the program, and each step adds only what is missing. The central
 * script creates the central database named at construction, with its portfolio, users and groups
 * tables, and a second database. The account methods make workstation accounts on every host in
 * accountHosts(), and they refuse to change an existing password unless rekey is set. The grant
 * methods give those accounts rights on exact database names and take back older pattern grants.
 * The central name is checked once in the constructor, and every later method builds its SQL on
 * the one admin connection passed in.
 */
#include "access/core/centralsetup.h"

#include "access/core/companycreation.h"
#include "access/core/operatorrights.h"
#include "access/core/passwordhash.h"
#include "access/core/scramble.h"
#include "store/connection.h"
#include "store/dberror.h"
#include "store/identifier.h"
#include "store/inputerror.h"
#include "store/query.h"
#include "store/scriptrunner.h"
#include "store/textcodec.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace {

// Every statement uses IF NOT EXISTS, so running the script on a working server changes nothing
// that is already there. @central@ is replaced by the checked central name before the script runs.
// The unique key on username covers a new install only; ensureUniqueOperatorNames adds it to an
// older register.
const char *const kCentralScript = R"SQL(
CREATE DATABASE IF NOT EXISTS @central@ CHARACTER SET utf8;
CREATE DATABASE IF NOT EXISTS vozozove CHARACTER SET utf8;
CREATE TABLE IF NOT EXISTS @central@.portfolio (
  sn int(11) NOT NULL AUTO_INCREMENT,
  compid int(11) DEFAULT NULL,
  groupid int(11) DEFAULT NULL,
  compname varchar(100) DEFAULT NULL,
  compename varchar(100) DEFAULT NULL,
  compdata varchar(64) DEFAULT NULL,
  cheader varchar(150) DEFAULT NULL,
  cfooter varchar(150) DEFAULT NULL,
  PRIMARY KEY (sn)
) ENGINE=InnoDB DEFAULT CHARSET=utf8;
CREATE TABLE IF NOT EXISTS @central@.users (
  id int(11) NOT NULL AUTO_INCREMENT,
  userid varchar(10) DEFAULT NULL,
  rightsID varchar(10) DEFAULT NULL,
  username varchar(30) DEFAULT NULL,
  OperatorLevel int(11) DEFAULT 1,
  password1 varchar(40) DEFAULT NULL,
  status int(11) DEFAULT 1,
  PRIMARY KEY (id),
  UNIQUE KEY ux_users_username (username)
) ENGINE=InnoDB DEFAULT CHARSET=utf8;
CREATE TABLE IF NOT EXISTS @central@.groups (
  groupid int(11) NOT NULL,
  rpass varchar(200) DEFAULT NULL,
  PRIMARY KEY (groupid)
) ENGINE=InnoDB DEFAULT CHARSET=utf8;
)SQL";

QString account(const QString &user, const QString &host)
{
    return QStringLiteral("'%1'@'%2'").arg(Checked_Identifier(user), host);
}

// A grant's database part that matches more than one name: "%", or "_" not escaped.
bool isPattern(const QString &schema)
{
    // A backslash escapes the character after it, so that character is skipped. "rev\_zuzo" gives
    // false, while "rev_zuzo" and "revazuzo%" give true.
    for (qsizetype i = 0; i < schema.size(); ++i) {
        if (schema.at(i) == QLatin1Char('\\')) {
            ++i;
            continue;
        }
        if (schema.at(i) == QLatin1Char('%') || schema.at(i) == QLatin1Char('_'))
            return true;
    }
    return false;
}

} // namespace

// The central name is checked here once; every SQL text in this class then embeds m_central
// unquoted.
CentralSetup::CentralSetup(Connection &admin, const QString &centralDb)
    : m_admin(admin), m_central(Checked_Identifier(centralDb))
{
}

// Qualifies a table with the central database, e.g. "revazuzo.users", so queries work whatever the
// admin connection's default database is.
QString CentralSetup::table(const char *name) const
{
    return m_central + QLatin1Char('.') + QLatin1String(name);
}

void CentralSetup::createCentralDatabase()
{
    ScriptRunner::run(m_admin, QString::fromLatin1(kCentralScript).replace(QStringLiteral("@central@"), m_central));
}

QStringList CentralSetup::ensureUniqueOperatorNames()
{
    // On an older register whose names already repeat, the server refuses the index with a
    // duplicate-key error. Only that case falls through to the listing below; any other error is
    // rethrown. An index that is already present or newly made returns an empty list.
    try {
        m_admin.execute(QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS ux_users_username ON %1 (username)")
                            .arg(table("users")));
        return {};
    } catch (const DbError &e) {
        if (e.code() != DbError::kDuplicateKey)
            throw;
    }
    // Kept as they are: which of the rows is the operator's is the administrator's choice.
    Query q(m_admin);
    // Each repeated name is listed once, in order. The result is a single entry that names all of
    // them, joined by the Arabic comma.
    q.add(QStringLiteral("Select username From %1 Group By username Having Count(*) > 1 Order By username")
              .arg(table("users")));
    q.open();
    QStringList names;
    for (; !q.eof(); q.next())
        names << q.field(QStringLiteral("username")).toString();
    return {QStringLiteral("في سجل المشغلين اكثر من مشغل بالاسم: %1. غيّر او احذف المكرر ليبقى لكل مشغل اسم واحد")
                .arg(names.join(QStringLiteral("، ")))};
}

QString CentralSetup::nativePasswordHash(const QString &password)
{
    // The stored form is SHA-1 of SHA-1 of the encoded password, in upper-case hex, prefixed with
    // "*": 1 + 40 = 41 characters. This is the same text accountState compares against mysql.user.
    const QByteArray once = QCryptographicHash::hash(TextCodec::encode(password), QCryptographicHash::Sha1);
    return QStringLiteral("*") + QString::fromLatin1(QCryptographicHash::hash(once, QCryptographicHash::Sha1).toHex().toUpper());
}

QString CentralSetup::generatePassword(int length)
{
    static const char alphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
    QString out;
    for (int i = 0; i < length; ++i)
        out.append(QLatin1Char(alphabet[QRandomGenerator::system()->bounded(int(sizeof alphabet - 1))]));
    return out;
}

const QStringList &CentralSetup::accountHosts()
{
    // "%" covers connections from any host and "localhost" covers local ones. The list is built
    // once and shared by every caller.
    static const QStringList hosts = {QStringLiteral("%"), QStringLiteral("localhost")};
    return hosts;
}

CentralSetup::AccountState CentralSetup::accountState(const QString &user, const QString &host, const QString &password)
{
    Query q(m_admin);
    // The account is read straight from mysql.user, so the admin connection needs read rights on
    // that table.
    q.add(QStringLiteral("Select plugin, authentication_string From mysql.user Where User = :X1 and Host = :X2"));
    q.bindText(QStringLiteral("X1"), user).bindText(QStringLiteral("X2"), host);
    q.open();
    if (q.isEmpty())
        return AccountState::Missing;
    const QString plugin = q.field(QStringLiteral("plugin")).toString();
    // An empty plugin counts as native. An account under any other plugin is reported as
    // OtherPassword even when the password would open it, because only the native hash can be
    // compared here.
    const bool native = plugin.isEmpty() || plugin == QLatin1String("mysql_native_password");
    return native && q.field(QStringLiteral("authentication_string")).toString() == nativePasswordHash(password)
               ? AccountState::SamePassword
               : AccountState::OtherPassword;
}

void CentralSetup::checkWorkstationAccount(const QString &user, const QStringList &administrators)
{
    // Names are compared without case, and empty entries in `administrators` are skipped, so an
    // unset admin name refuses nothing.
    for (const QString &admin : administrators) {
        if (!admin.isEmpty() && user.compare(admin, Qt::CaseInsensitive) == 0)
            throw InputError(QStringLiteral("الحساب «%1» حساب ادارة الخادم ولا يصلح حساباً لمحطات العمل (السطر الثاني من info.txt "
                                            "او central_user): كل محطة تحمل كلمة مروره. اختر اسماً آخر، مثل sijallan")
                                 .arg(user));
    }
    Query q(m_admin);
    q.add(QStringLiteral("Select count(*) as n From information_schema.USER_PRIVILEGES"));
    q.add(QStringLiteral("Where GRANTEE like :X1 and PRIVILEGE_TYPE <> 'USAGE'"));
    // The LIKE pattern is "'user'@%", which matches the user on any host. "_" in the name is
    // escaped, so "a_b" does not also match "axb". Any global privilege other than USAGE counts.
    q.bindText(QStringLiteral("X1"), QStringLiteral("'%1'@%").arg(QString(user).replace(QLatin1Char('_'), QStringLiteral("\\_"))));
    q.open();
    if (q.field(QStringLiteral("n")).toInt() > 0)
        throw InputError(QStringLiteral("الحساب «%1» يملك صلاحيات على الخادم كله، ولا يصلح حساباً لمحطات العمل: كل محطة تحمل "
                                        "كلمة مروره. اختر اسماً آخر، مثل sijallan")
                             .arg(user));
}

void CentralSetup::ensureAccount(const QString &user, const QString &host, const QString &password, bool rekey)
{
    const QString acct = account(user, host);
    // Only the hash, never the plain password, goes into the CREATE USER and ALTER USER text.
    const QString hash = nativePasswordHash(password);
    // SamePassword leaves the account untouched and Missing creates it. OtherPassword alters the
    // account only under rekey; otherwise it throws InputError naming the account.
    switch (accountState(user, host, password)) {
    case AccountState::SamePassword:
        return;
    case AccountState::Missing:
        m_admin.execute(QStringLiteral("CREATE USER IF NOT EXISTS %1 IDENTIFIED BY PASSWORD '%2'").arg(acct, hash));
        return;
    case AccountState::OtherPassword:
        if (!rekey)
            throw InputError(QStringLiteral("الحساب %1 موجود على الخادم بكلمة مرور غير التي في ملف الاعدادات، ولم تغيَّر: قد "
                                            "يخدم مجموعة اخرى او برنامجاً آخر، وتغييرها يوقف كل ما يدخل به. اجعل db_password "
                                            "في info.txt كلمة مروره، او أعد الامر مع --rekey-accounts ان كنت تريد تغييرها")
                                 .arg(acct));
        m_admin.execute(QStringLiteral("ALTER USER %1 IDENTIFIED BY PASSWORD '%2'").arg(acct, hash));
        return;
    }
}

void CentralSetup::checkAccountPasswords(const QString &user, const QString &password, bool rekey)
{
    // Under rekey every differing password will be changed, so there is nothing to refuse.
    if (rekey)
        return;
    // ensureAccount with rekey false always throws for an OtherPassword account. So this loop
    // stops at the first host whose password differs, before any account has been created.
    for (const QString &host : accountHosts())
        if (accountState(user, host, password) == AccountState::OtherPassword)
            ensureAccount(user, host, password, false);
}

void CentralSetup::ensureDatabaseUser(const QString &user, const QString &password, bool rekey)
{
    // Refused before anything is made, not half way through the hosts.
    checkAccountPasswords(user, password, rekey);
    // The loop is reached only when no host refuses, or under rekey. So the "%" account is never
    // made while the "localhost" one is then refused.
    for (const QString &host : accountHosts())
        ensureAccount(user, host, password, rekey);
}

void CentralSetup::grantDatabases(const QString &user, const QStringList &databases)
{
    // Each database is granted to the user on both hosts; an empty `databases` list grants
    // nothing.
    QStringList grantees;
    for (const QString &host : accountHosts())
        grantees << account(user, host);
    for (const QString &db : databases)
        CompanyCreation::grantDatabase(m_admin, db, grantees);
}

QStringList CentralSetup::revokePatternGrants(const QString &user)
{
    QStringList revoked;
    for (const QString &host : accountHosts()) {
        Query q(m_admin);
        // Lists every database name the account holds schema rights on. Exact names are kept; only
        // patterns are taken back.
        q.add(QStringLiteral("Select distinct TABLE_SCHEMA as db From information_schema.SCHEMA_PRIVILEGES Where GRANTEE = :X1"));
        q.bindText(QStringLiteral("X1"), account(user, host));
        q.open();
        QStringList patterns;
        for (; !q.eof(); q.next())
            patterns << q.field(QStringLiteral("db")).toString();
        // Names that isPattern finds exact are left alone, and so are names with a backtick, which
        // could not be quoted inside the backticks. Example: with grants on "revazuzo%" and
        // "revazuzo1", only the first is revoked.
        for (const QString &pattern : patterns) {
            if (!isPattern(pattern) || pattern.contains(QLatin1Char('`')))
                continue;
            m_admin.execute(QStringLiteral("REVOKE ALL PRIVILEGES ON `%1`.* FROM %2").arg(pattern, account(user, host)));
            revoked << pattern;
        }
    }
    // A pattern granted on both hosts is reported only once.
    revoked.removeDuplicates();
    return revoked;
}

QStringList CentralSetup::registeredDatabases()
{
    Query q(m_admin);
    // The join keeps only register entries whose database exists on the server, and distinct drops
    // companies that share one database.
    q.add(QStringLiteral("Select distinct p.compdata as db From %1 p Join information_schema.SCHEMATA s").arg(table("portfolio")));
    q.add(QStringLiteral("On s.SCHEMA_NAME = p.compdata Order By p.compdata"));
    q.open();
    QStringList names;
    for (; !q.eof(); q.next()) {
        const QString db = q.field(QStringLiteral("db")).toString();
        try {
            names << Checked_Identifier(db);
        } catch (const InputError &) {
            // A name no grant can carry is left to the administrator.
        }
    }
    return names;
}

void CentralSetup::grantCentral(const QString &user)
{
    grantDatabases(user, {m_central});
}

void CentralSetup::ensureGroup(int groupId)
{
    Query q(m_admin);
    // INSERT IGNORE keeps an existing group row, with its rpass, untouched.
    q.add(QStringLiteral("INSERT IGNORE INTO %1 (groupid) VALUES (:X1)").arg(table("groups")));
    q.bindInt(QStringLiteral("X1"), groupId);
    q.exec();
}

bool CentralSetup::hasActiveOperator()
{
    Query q(m_admin);
    // Only status 1 counts as active, and one such row is enough.
    q.add(QStringLiteral("Select id From %1 where status=1 limit 1").arg(table("users")));
    q.open();
    return !q.isEmpty();
}

void CentralSetup::addOperator(const QString &name, const QString &password, int level)
{
    Query q(m_admin);
    // Each new operator gets OperatorRights::kRowsOnly, userid "1" and a password stored through
    // Password_Hash. A name already in the register fails on the unique username key.
    q.add(QStringLiteral("Insert into %1 (OperatorLevel, rightsid, username, password1, userid)").arg(table("users")));
    q.add(QStringLiteral("values (:X1, :x2, :x3, :x4, :x5)"));
    q.bindInt(QStringLiteral("X1"), level)
        .bindText(QStringLiteral("x2"), OperatorRights::kRowsOnly)
        .bindText(QStringLiteral("x3"), name)
        .bindText(QStringLiteral("x4"), Password_Hash(password))
        .bindText(QStringLiteral("x5"), QStringLiteral("1"));
    q.exec();
}

bool CentralSetup::groupHasRootPassword(int groupId)
{
    Query q(m_admin);
    q.add(QStringLiteral("Select rpass from %1 where groupid= :x1").arg(table("groups")));
    q.bindInt(QStringLiteral("x1"), groupId);
    q.open();
    // Returns false when the group has no row or its rpass is null or empty.
    return !q.isEmpty() && !q.field(QStringLiteral("rpass")).toString().isEmpty();
}

QString CentralSetup::storedRootPassword(int groupId, quint16 scrambleKey)
{
    Query q(m_admin);
    q.add(QStringLiteral("Select rpass from %1 where groupid= :x1").arg(table("groups")));
    q.bindInt(QStringLiteral("x1"), groupId);
    q.open();
    // Unscrambles with the key given here, so it reads back what setRootPassword stored only when
    // the same key is used. No row gives an empty text.
    return q.isEmpty() ? QString() : Unscramble_Text(q.field(QStringLiteral("rpass")).toString(), scrambleKey);
}

void CentralSetup::setRootPassword(int groupId, const QString &password, quint16 scrambleKey, const QString &adminUser,
                                   bool rekey)
{
    const QString acct = account(adminUser, QStringLiteral("127.0.0.1"));
    // This runs first: a refused password change throws before any grant and before the group row
    // stores the password.
    ensureAccount(adminUser, QStringLiteral("127.0.0.1"), password, rekey);
    m_admin.execute(QStringLiteral("GRANT ALL PRIVILEGES ON *.* TO %1 WITH GRANT OPTION").arg(acct));
    Query q(m_admin);
    // Upserts on the groupid key: a new group gets its row, and an existing one only has its rpass
    // replaced.
    q.add(QStringLiteral("Insert into %1 (groupid, rpass) values (:x2, :x1)").arg(table("groups")));
    q.add(QStringLiteral("On Duplicate Key Update rpass = Values(rpass)"));
    q.bindText(QStringLiteral("x1"), Scramble_Text(password, scrambleKey)).bindInt(QStringLiteral("x2"), groupId);
    q.exec();
}
