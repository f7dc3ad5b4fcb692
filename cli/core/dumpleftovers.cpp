#include "cli/core/dumpleftovers.h"

#include "cli/core/dumpscript.h"
#include "store/connection.h"
#include "store/dberror.h"
#include "store/identifier.h"
#include "store/inputerror.h"
#include "store/query.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <unistd.h>

namespace {

const QString kMarked = QStringLiteral("sijallan restore in progress");

// The restoring session as the server knows it. `node` tells the servers of a cluster apart;
// `started` (when that server started) tells a connection number used again after a restart.
struct Session
{
    QString node;
    qint64 started = 0;
    qint64 connection = 0;
    QString user;   // hex of current_user()
    bool seesAll = false;

    static Session of(Connection &admin)
    {
        Query q(admin);
        q.add(QStringLiteral("select connection_id() as id, left(md5(concat_ws(':', @@hostname, @@port, @@datadir)), 12) as node,"));
        q.add(QStringLiteral(" unix_timestamp() - (select variable_value from information_schema.GLOBAL_STATUS"));
        q.add(QStringLiteral("   where variable_name = 'UPTIME') as started, hex(current_user()) as user,"));
        q.add(QStringLiteral(" (select count(*) from information_schema.USER_PRIVILEGES where PRIVILEGE_TYPE = 'PROCESS') as sees"));
        q.open();
        Session s;
        s.connection = q.field(QStringLiteral("id")).toLongLong();
        s.node = q.field(QStringLiteral("node")).toString();
        s.started = q.field(QStringLiteral("started")).toLongLong();
        s.user = q.field(QStringLiteral("user")).toString();
        s.seesAll = q.field(QStringLiteral("sees")).toInt() > 0;
        return s;
    }
};

struct Marker
{
    QString database;
    QHash<QString, QString> fields;

    static Marker parse(const QString &database, const QString &comment)
    {
        static const QRegularExpression pair(QStringLiteral("; (\\w+)=([^;]*)"));
        Marker m;
        m.database = database;
        for (auto it = pair.globalMatch(comment); it.hasNext();) {
            const QRegularExpressionMatch f = it.next();
            m.fields.insert(f.captured(1), f.captured(2));
        }
        return m;
    }
    QString operator[](const char *key) const { return fields.value(QLatin1String(key)); }
};

// Whether the session that wrote the marker has ended, as far as this one can tell.
bool ended(Connection &admin, const Session &me, const Marker &m)
{
    if (m["node"] != me.node)
        return false;
    if (std::abs(m["started"].toLongLong() - me.started) > 5)
        return true;   // the server started again since
    Query q(admin);
    q.add(QStringLiteral("select count(*) as n from information_schema.PROCESSLIST where ID = :x1"));
    q.bindInt(QStringLiteral("x1"), m["connection"].toLongLong());
    q.open();
    if (q.field(QStringLiteral("n")).toInt() > 0)
        return false;
    // Without the PROCESS right only one's own sessions are listed.
    return me.seesAll || m["user"] == me.user;
}

bool registered(Connection &admin, const Marker &m)
{
    const QString central = m["central"];
    if (central.isEmpty())
        return false;
    Query exists(admin);
    exists.add(QStringLiteral("select count(*) as n from information_schema.TABLES where TABLE_SCHEMA = :x1 "
                              "and lower(TABLE_NAME) = 'portfolio'"));
    exists.bindText(QStringLiteral("x1"), central);
    exists.open();
    if (exists.field(QStringLiteral("n")).toInt() == 0)
        return false;
    Query q(admin);
    q.add(QStringLiteral("select count(*) as n from %1.Portfolio where upper(compdata) = upper(:x1)").arg(Checked_Identifier(central)));
    q.bindText(QStringLiteral("x1"), m.database);
    q.open();
    return q.field(QStringLiteral("n")).toInt() > 0;
}

// 'user'@'host' when it is one of the temporary accounts, else empty.
QString temporaryAccount(const QString &user, const QString &host)
{
    static const QRegularExpression plainUser(QStringLiteral("^[A-Za-z0-9_]{1,80}$"));
    static const QRegularExpression plainHost(QStringLiteral("^[A-Za-z0-9_.:%-]{1,255}$"));
    if (!user.startsWith(DumpLeftovers::kAccountPrefix) || !plainUser.match(user).hasMatch() || !plainHost.match(host).hasMatch())
        return {};
    return QStringLiteral("'%1'@'%2'").arg(user, host);
}

QString accountOfMarker(const Marker &m)
{
    const QString account = m["account"];
    const qsizetype at = account.lastIndexOf(QLatin1Char('@'));
    return at < 0 ? QString() : temporaryAccount(account.left(at), account.mid(at + 1));
}

// [client] option files an older release left in the temporary folder, by the name Qt gave
// them, the user's own.
QStringList removeOptionFiles()
{
    static const QRegularExpression name(QStringLiteral("^sijallan-cli\\.[A-Za-z0-9]{6}$"));
    QStringList removed;
    const QDir temp(QDir::tempPath());
    for (const QFileInfo &f : temp.entryInfoList({QStringLiteral("sijallan-cli.*")}, QDir::Files | QDir::Hidden | QDir::System)) {
        if (!name.match(f.fileName()).hasMatch() || f.ownerId() != ::getuid() || f.isSymLink())
            continue;
        QFile file(f.absoluteFilePath());
        if (!file.open(QIODevice::ReadOnly) || !file.read(9).startsWith("[client]"))
            continue;
        file.close();
        if (file.remove())
            removed << QStringLiteral("removed %1, an option file holding the administrator's password").arg(f.absoluteFilePath());
    }
    return removed;
}

} // namespace

const QString DumpLeftovers::kAccountPrefix = QStringLiteral("sijallan_restore_");

QString DumpLeftovers::marker(Connection &admin, Phase phase, const QString &account, const QString &central)
{
    // A database's comment came with 10.5; on an older server nothing is marked, and nothing
    // is taken for a leftover either (remove() finds no comment to read).
    if (DumpScript::versionNumber(admin.serverVersion()) < 100500)
        return {};
    const Session me = Session::of(admin);
    const QString text = QStringLiteral("%1; phase=%2; node=%3; started=%4; connection=%5; user=%6; account=%7; central=%8")
                             .arg(kMarked, phase == Phase::Loading ? QStringLiteral("loading") : QStringLiteral("registering"),
                                  me.node)
                             .arg(me.started)
                             .arg(me.connection)
                             .arg(me.user, QString(account).remove(QLatin1Char('\'')), central.isEmpty() ? QString() : Checked_Identifier(central));
    // Pasted between quotes: nothing in it may end them.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_.:;=@% -]*$"));
    if (!plain.match(text).hasMatch())
        throw InputError(QStringLiteral("تعذر وسم قاعدة البيانات المستعادة: ") + text);
    return text;
}

void DumpLeftovers::mark(Connection &admin, const QString &database, Phase phase, const QString &account, const QString &central)
{
    if (const QString text = marker(admin, phase, account, central); !text.isEmpty())
        admin.execute(QStringLiteral("ALTER DATABASE %1 COMMENT '%2'").arg(Checked_Identifier(database), text));
}

void DumpLeftovers::unmark(Connection &admin, const QString &database)
{
    if (DumpScript::versionNumber(admin.serverVersion()) >= 100500)
        admin.execute(QStringLiteral("ALTER DATABASE %1 COMMENT ''").arg(Checked_Identifier(database)));
}

QStringList DumpLeftovers::remove(Connection &admin)
{
    QStringList removed;
    try {
        removed = removeFromServer(admin);
    } catch (const DbError &e) {
        // Not a reason to refuse the command that asked: what is left stays for the next one.
        removed << QStringLiteral("what earlier restores may have left was not looked for: ") + e.message();
    }
    return removed + removeOptionFiles();
}

QStringList DumpLeftovers::removeFromServer(Connection &admin)
{
    QStringList removed;
    // Accounts first: a restore names its account in its marker before it makes it, so an
    // account listed here has its marker listed below unless that restore has ended.
    QStringList accounts;
    {
        Query q(admin);
        q.add(QStringLiteral("select User as u, Host as h from mysql.global_priv where User like :x1"));
        q.bindText(QStringLiteral("x1"), Like_Prefix(kAccountPrefix));
        q.open();
        for (; !q.eof(); q.next())
            accounts << temporaryAccount(q.field(QStringLiteral("u")).toString(), q.field(QStringLiteral("h")).toString());
    }
    std::vector<Marker> markers;
    {
        Query q(admin);
        q.add(QStringLiteral("select SCHEMA_NAME as db, SCHEMA_COMMENT as c from information_schema.SCHEMATA "
                             "where SCHEMA_COMMENT like :x1"));
        q.bindText(QStringLiteral("x1"), Like_Prefix(kMarked));
        q.open();
        for (; !q.eof(); q.next())
            markers.push_back(Marker::parse(q.field(QStringLiteral("db")).toString(), q.field(QStringLiteral("c")).toString()));
    }
    const Session me = Session::of(admin);
    QSet<QString> inUse;
    for (const Marker &m : markers) {
        const QString account = accountOfMarker(m);
        if (!ended(admin, me, m)) {
            inUse.insert(account);
            continue;
        }
        const QString &db = Checked_Identifier(m.database);
        if (m["phase"] == QLatin1String("registering") && registered(admin, m)) {
            unmark(admin, db);
        } else {
            admin.execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(db));
            removed << QStringLiteral("removed the database %1, which a restore stopped part way left").arg(db);
        }
    }
    for (const QString &account : accounts) {
        if (account.isEmpty() || inUse.contains(account))
            continue;
        admin.execute(QStringLiteral("DROP USER IF EXISTS %1").arg(account));
        removed << QStringLiteral("removed the temporary account %1, which a restore stopped part way left").arg(account);
    }
    return removed;
}
