#include "access/core/centralsetup.h"

#include "access/core/operatorrights.h"
#include "access/core/passwordhash.h"
#include "access/core/scramble.h"
#include "store/connection.h"
#include "store/dberror.h"
#include "store/identifier.h"
#include "store/query.h"
#include "store/scriptrunner.h"
#include "store/textcodec.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace {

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

const QStringList &accountHosts()
{
    static const QStringList hosts = {QStringLiteral("%"), QStringLiteral("localhost")};
    return hosts;
}

QString account(const QString &user, const QString &host)
{
    return QStringLiteral("'%1'@'%2'").arg(Checked_Identifier(user), host);
}

} // namespace

CentralSetup::CentralSetup(Connection &admin, const QString &centralDb)
    : m_admin(admin), m_central(Checked_Identifier(centralDb))
{
}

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

void CentralSetup::createAccount(const QString &acct, const QString &hash)
{
    m_admin.execute(QStringLiteral("CREATE USER IF NOT EXISTS %1 IDENTIFIED BY PASSWORD '%2'").arg(acct, hash));
    m_admin.execute(QStringLiteral("ALTER USER %1 IDENTIFIED BY PASSWORD '%2'").arg(acct, hash));
}

void CentralSetup::ensureDatabaseUser(const QString &user, const QString &password)
{
    const QString hash = nativePasswordHash(password);
    for (const QString &host : accountHosts())
        createAccount(account(user, host), hash);
}

void CentralSetup::grantCompanies(const QString &user, const QString &companyStem)
{
    QString pattern = Checked_Identifier(companyStem);
    pattern.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    for (const QString &host : accountHosts())
        m_admin.execute(QStringLiteral("GRANT ALL PRIVILEGES ON `%1%`.* TO %2").arg(pattern, account(user, host)));
}

void CentralSetup::grantCentral(const QString &user)
{
    for (const QString &host : accountHosts())
        m_admin.execute(QStringLiteral("GRANT ALL PRIVILEGES ON %1.* TO %2").arg(m_central, account(user, host)));
}

void CentralSetup::ensureGroup(int groupId)
{
    Query q(m_admin);
    q.add(QStringLiteral("INSERT IGNORE INTO %1 (groupid) VALUES (:X1)").arg(table("groups")));
    q.bindInt(QStringLiteral("X1"), groupId);
    q.exec();
}

bool CentralSetup::hasActiveOperator()
{
    Query q(m_admin);
    q.add(QStringLiteral("Select id From %1 where status=1 limit 1").arg(table("users")));
    q.open();
    return !q.isEmpty();
}

void CentralSetup::addOperator(const QString &name, const QString &password, int level)
{
    Query q(m_admin);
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
    return !q.isEmpty() && !q.field(QStringLiteral("rpass")).toString().isEmpty();
}

QString CentralSetup::storedRootPassword(int groupId, quint16 scrambleKey)
{
    Query q(m_admin);
    q.add(QStringLiteral("Select rpass from %1 where groupid= :x1").arg(table("groups")));
    q.bindInt(QStringLiteral("x1"), groupId);
    q.open();
    return q.isEmpty() ? QString() : Unscramble_Text(q.field(QStringLiteral("rpass")).toString(), scrambleKey);
}

void CentralSetup::setRootPassword(int groupId, const QString &password, quint16 scrambleKey, const QString &adminUser)
{
    const QString acct = account(adminUser, QStringLiteral("127.0.0.1"));
    createAccount(acct, nativePasswordHash(password));
    m_admin.execute(QStringLiteral("GRANT ALL PRIVILEGES ON *.* TO %1 WITH GRANT OPTION").arg(acct));
    Query q(m_admin);
    q.add(QStringLiteral("Insert into %1 (groupid, rpass) values (:x2, :x1)").arg(table("groups")));
    q.add(QStringLiteral("On Duplicate Key Update rpass = Values(rpass)"));
    q.bindText(QStringLiteral("x1"), Scramble_Text(password, scrambleKey)).bindInt(QStringLiteral("x2"), groupId);
    q.exec();
}
