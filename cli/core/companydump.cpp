#include "cli/core/companydump.h"

#include "access/core/centralsetup.h"
#include "cli/core/dumpscript.h"
#include "cli/core/commandfailure.h"
#include "store/companyschema.h"
#include "store/connection.h"
#include "store/dberror.h"
#include "store/identifier.h"
#include "store/inputerror.h"
#include "store/query.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <cstdio>
#include <memory>

namespace {

constexpr unsigned int kDatabaseExists = 1007;

QString quoted(const QString &value)
{
    QString v = value;
    v.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QLatin1Char('"') + v + QLatin1Char('"');
}

// The account in a [client] option file of mode 0600, removed when the object goes.
std::unique_ptr<QTemporaryFile> optionFile(const ConnectionSettings &s)
{
    auto file = std::make_unique<QTemporaryFile>();
    if (!file->open())
        throw InputError(QStringLiteral("تعذر انشاء ملف مؤقت"));
    file->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QString text = QStringLiteral("[client]\nuser=%1\npassword=%2\n").arg(quoted(s.user), quoted(s.password));
    if (!s.socket.isEmpty())
        text += QStringLiteral("socket=%1\nhost=localhost\n").arg(quoted(s.socket));
    else {
        text += QStringLiteral("host=%1\n").arg(quoted(s.host));
        if (s.port != 0)
            text += QStringLiteral("port=%1\nprotocol=tcp\n").arg(s.port);
    }
    file->write(text.toUtf8());
    file->flush();
    return file;
}

QString tool(const char *name, const char *older)
{
    QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
    if (path.isEmpty())
        path = QStandardPaths::findExecutable(QString::fromLatin1(older));
    if (path.isEmpty())
        throw InputError(QStringLiteral("الاداة %1 غير موجودة").arg(QString::fromLatin1(name)));
    return path;
}

bool databaseExists(Connection &server, const QString &name)
{
    Query q(server);
    q.add(QStringLiteral("Select SCHEMA_NAME From information_schema.SCHEMATA Where SCHEMA_NAME= :X1"));
    q.bindText(QStringLiteral("X1"), name);
    q.open();
    return !q.isEmpty();
}

bool endsLikeADump(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    f.seek(std::max<qint64>(0, f.size() - 200));
    const QByteArray tail = f.readAll().trimmed();
    return tail.mid(tail.lastIndexOf('\n') + 1).startsWith("-- Dump completed");
}

// 'user'@'host' of the place this program reaches the server from, as the server sees it.
QString hostOfThisClient(Connection &admin)
{
    Query q(admin);
    q.add(QStringLiteral("select user() as u"));
    q.open();
    const QString user = q.field(QStringLiteral("u")).toString();
    const QString host = user.mid(user.lastIndexOf(QLatin1Char('@')) + 1);
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_.:-]{1,255}$"));
    if (!plain.match(host).hasMatch())
        throw InputError(QStringLiteral("تعذر معرفة عنوان هذا الجهاز كما يراه الخادم («%1»)").arg(One_Line(host, 200)));
    return host;
}

QStringList missingTables(Connection &company)
{
    Query q(company);
    q.add(QStringLiteral("Select lower(TABLE_NAME) as t From information_schema.TABLES Where TABLE_SCHEMA = database()"));
    q.open();
    QStringList present;
    for (; !q.eof(); q.next())
        present << q.field(QStringLiteral("t")).toString();
    QStringList missing;
    for (const QString &table : CompanySchema::allTables())
        if (!present.contains(table))
            missing << table;
    return missing;
}

} // namespace

void CompanyDump::backup(const ConnectionSettings &admin, const QString &database, const QString &file)
{
    const QString db = Checked_Identifier(database);
    {
        Connection server(admin);
        server.open();
        if (!databaseExists(server, db))
            throw InputError(QStringLiteral("قاعدة البيانات %1 غير موجودة، ولم يُكتب ملف").arg(db));
    }
    // Written beside the target under a name of its own, mode 0600 from the start, and put
    // in the target's place only once complete.
    const QFileInfo target(file);
    QTemporaryFile partial(target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX"));
    if (target.isDir() || !partial.open())
        throw InputError(QStringLiteral("تعذر الكتابة في %1").arg(One_Line(file, 200)));
    partial.close();

    const auto options = optionFile(admin);
    QProcess p;
    // The table data in one snapshot; utf8mb4 carries the stored characters unchanged.
    p.start(tool("mariadb-dump", "mysqldump"),
            {QStringLiteral("--defaults-extra-file=") + options->fileName(), QStringLiteral("--single-transaction"),
             QStringLiteral("--default-character-set=utf8mb4"), QStringLiteral("--triggers"),
             QStringLiteral("--result-file=") + partial.fileName(), db});
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw InputError(QStringLiteral("فشل mariadb-dump، ولم يُكتب ملف: %1")
                             .arg(One_Line(QString::fromUtf8(p.readAllStandardError()), 300)));
    if (!endsLikeADump(partial.fileName()))
        throw InputError(QStringLiteral("لم تكتمل النسخة الاحتياطية، ولم يُكتب ملف"));
    if (std::rename(QFile::encodeName(partial.fileName()).constData(), QFile::encodeName(file).constData()) != 0)
        throw InputError(QStringLiteral("تعذر الكتابة في %1").arg(One_Line(file, 200)));
    partial.setAutoRemove(false);
}

void CompanyDump::asLoadAccount(Connection &admin, const QString &database, const std::function<void(Connection &)> &work)
{
    const QString account = QStringLiteral("'sijallan_restore_%1'@'%2'")
                                .arg(QRandomGenerator::system()->generate64(), 0, 36)
                                .arg(hostOfThisClient(admin));
    const QString password = CentralSetup::generatePassword(32);
    admin.execute(QStringLiteral("CREATE USER %1 IDENTIFIED BY PASSWORD '%2'").arg(account, CentralSetup::nativePasswordHash(password)));
    try {
        // Tables only: no triggers, views or routines, which would run with this account's
        // rights after it is gone, and nothing outside the database.
        admin.execute(QStringLiteral("GRANT SELECT, INSERT, DELETE, CREATE, DROP, INDEX, ALTER ON %1.* TO %2")
                          .arg(Checked_Identifier(database), account));
        ConnectionSettings s = admin.settings();
        s.user = account.section(QLatin1Char('\''), 1, 1);
        s.password = password;
        s.database = database;
        Connection session(s);
        session.open();
        work(session);
    } catch (...) {
        try {
            admin.execute(QStringLiteral("DROP USER IF EXISTS %1").arg(account));
        } catch (const DbError &) {
            // The first failure is the one to tell.
        }
        throw;
    }
    admin.execute(QStringLiteral("DROP USER IF EXISTS %1").arg(account));
}

CompanyDump::Restored CompanyDump::restore(const ConnectionSettings &adminSettings, CompanyCreation &registration,
                                           const CompanyCreation::Request &request, const QString &database,
                                           const QString &file)
{
    const QString db = Checked_Identifier(database);
    const DumpScript script(file);

    ConnectionSettings server = adminSettings;
    server.database.clear();
    Connection admin(server);
    admin.open();
    const QString exists = QStringLiteral("قاعدة البيانات %1 موجودة، يجب الاستعادة الى قاعدة بيانات جديدة").arg(db);
    if (databaseExists(admin, db))
        throw InputError(exists);
    // The claim itself: of two restores to one name, one creates it and the other is refused.
    try {
        admin.execute(QStringLiteral("Create Database `%1` CHARACTER SET utf8").arg(db));
    } catch (const DbError &e) {
        if (e.code() == kDatabaseExists)
            throw InputError(exists);
        throw;
    }
    try {
        asLoadAccount(admin, db, [&](Connection &session) {
            for (const DumpScript::Statement &s : script.statements()) {
                try {
                    session.executeBytes(script.text(s));
                } catch (const DbError &e) {
                    throw InputError(QStringLiteral("السطر %1 من النسخة الاحتياطية: رفض الخادم العبارة: %2")
                                         .arg(s.line)
                                         .arg(One_Line(e.message(), 300)));
                }
            }
        });
        // A dump may come from an older release, or from books written while the kept
        // totals were not kept: the schema step adds what is missing and recomputes them.
        ConnectionSettings restored = server;
        restored.database = db;
        Connection company(restored);
        company.open();
        Restored result;
        result.problems = CompanySchema::create(company, CompanySchema::Totals::Recompute).problems;
        if (const QStringList missing = missingTables(company); !missing.isEmpty())
            throw InputError(QStringLiteral("الجهة المستعادة ينقصها الجداول %1").arg(missing.join(QStringLiteral("، "))));
        result.registeredAs = registration.registerExisting(request, db);
        return result;
    } catch (...) {
        try {
            admin.execute(QStringLiteral("Drop Database `%1`").arg(db));
        } catch (const DbError &) {
            // The first failure is the one to tell.
        }
        throw;
    }
}
