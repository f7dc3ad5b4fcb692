#include "cli/core/companydump.h"

#include "store/companyschema.h"
#include "store/connection.h"
#include "store/identifier.h"
#include "store/inputerror.h"
#include "store/query.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <memory>

namespace {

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

void run(QProcess &p, const QString &program, const QStringList &args)
{
    p.start(program, args);
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw InputError(QStringLiteral("فشل %1: %2")
                             .arg(QFileInfo(program).fileName(), QString::fromUtf8(p.readAllStandardError()).trimmed()));
}

bool databaseExists(Connection &server, const QString &name)
{
    Query q(server);
    q.add(QStringLiteral("Select SCHEMA_NAME From information_schema.SCHEMATA Where SCHEMA_NAME= :X1"));
    q.bindText(QStringLiteral("X1"), name);
    q.open();
    return !q.isEmpty();
}

} // namespace

void CompanyDump::backup(const ConnectionSettings &server, const QString &database, const QString &file)
{
    const QString db = Checked_Identifier(database);
    const auto options = optionFile(server);
    QProcess p;
    // The table data in one snapshot; utf8mb4 carries the stored characters unchanged.
    run(p, tool("mariadb-dump", "mysqldump"),
        {QStringLiteral("--defaults-extra-file=") + options->fileName(), QStringLiteral("--single-transaction"),
         QStringLiteral("--default-character-set=utf8mb4"), QStringLiteral("--triggers"),
         QStringLiteral("--result-file=") + file, db});
}

void CompanyDump::restore(const ConnectionSettings &server, const QString &database, const QString &file)
{
    const QString db = Checked_Identifier(database);
    if (!QFileInfo(file).isReadable())
        throw InputError(QStringLiteral("تعذر فتح الملف %1").arg(file));
    Connection admin(server);
    admin.open();
    if (databaseExists(admin, db))
        throw InputError(QStringLiteral("قاعدة البيانات %1 موجودة، يجب الاستعادة الى قاعدة بيانات جديدة").arg(db));
    admin.execute(QStringLiteral("Create Database `%1` CHARACTER SET utf8").arg(db));
    try {
        const auto options = optionFile(server);
        QProcess p;
        p.setStandardInputFile(file);
        run(p, tool("mariadb", "mysql"),
            {QStringLiteral("--defaults-extra-file=") + options->fileName(), QStringLiteral("--default-character-set=utf8mb4"),
             db});
        // A dump may come from an older release, or from books written while the kept
        // totals were not kept: bring the schema up and recompute them from the lines.
        ConnectionSettings restored = server;
        restored.database = db;
        Connection company(restored);
        company.open();
        CompanySchema::upgrade(company, CompanySchema::Totals::Recompute);
    } catch (...) {
        admin.execute(QStringLiteral("Drop Database `%1`").arg(db));
        throw;
    }
}
