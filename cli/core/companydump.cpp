#include "cli/core/companydump.h"

#include "access/core/centralsetup.h"
#include "cli/core/commandfailure.h"
#include "cli/core/dumpleftovers.h"
#include "cli/core/dumpscript.h"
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

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <csignal>
#include <unistd.h>

namespace {

constexpr unsigned int kDatabaseExists = 1007;

QString quoted(const QString &value)
{
    QString v = value;
    v.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QLatin1Char('"') + v + QLatin1Char('"');
}

bool writeAll(int fd, const QByteArray &bytes)
{
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// The account as a [client] option file in memory only: no name on any disk, gone with the
// last process holding it. The tool reads it as /dev/fd/N.
class OptionFile
{
public:
    explicit OptionFile(const ConnectionSettings &s) : m_fd(::memfd_create("sijallan-client", MFD_CLOEXEC))
    {
        QString text = QStringLiteral("[client]\nuser=%1\npassword=%2\n").arg(quoted(s.user), quoted(s.password));
        if (!s.socket.isEmpty())
            text += QStringLiteral("socket=%1\nhost=localhost\n").arg(quoted(s.socket));
        else {
            text += QStringLiteral("host=%1\n").arg(quoted(s.host));
            if (s.port != 0)
                text += QStringLiteral("port=%1\nprotocol=tcp\n").arg(s.port);
        }
        // The tools ignore an option file others could write.
        if (m_fd < 0 || ::fchmod(m_fd, 0600) != 0 || !writeAll(m_fd, text.toUtf8()))
            throw InputError(QStringLiteral("تعذر تجهيز حساب المدير لاداة النسخ الاحتياطي"));
    }
    ~OptionFile() { ::close(m_fd); }
    OptionFile(const OptionFile &) = delete;
    OptionFile &operator=(const OptionFile &) = delete;

    int fd() const { return m_fd; }
    QString path() const { return QStringLiteral("/dev/fd/%1").arg(m_fd); }

private:
    int m_fd;
};

// The copy being written, beside its target: a file without a name (O_TMPFILE) that gets the
// target's name once complete, so a backup stopped part way leaves nothing. Where the file
// system cannot make such a file, a hidden one, locked while it is written; the next backup
// into that folder removes any that no backup holds.
class PartialFile
{
public:
    explicit PartialFile(const QString &target) : m_target(target)
    {
        const QFileInfo info(target);
        const QString dir = info.absolutePath();
        if (info.isDir())
            refuse();
        m_fd = ::open(QFile::encodeName(dir).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
        if (m_fd >= 0)
            return;
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL && errno != ENOENT)
            refuse();
        removeStale(dir);
        for (int attempt = 0; attempt < 20 && m_fd < 0; ++attempt) {
            m_named = QStringLiteral("%1/.sijallan-backup-%2.partial").arg(dir).arg(QRandomGenerator::system()->generate64(), 0, 36);
            m_fd = ::open(QFile::encodeName(m_named).constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
        }
        if (m_fd < 0 || ::flock(m_fd, LOCK_EX) != 0)
            refuse();
    }
    ~PartialFile()
    {
        if (!m_named.isEmpty())
            ::unlink(QFile::encodeName(m_named).constData());
        ::close(m_fd);
    }
    PartialFile(const PartialFile &) = delete;
    PartialFile &operator=(const PartialFile &) = delete;

    // Where the tool writes and the check reads.
    QString path() const { return m_named.isEmpty() ? QStringLiteral("/proc/self/fd/%1").arg(m_fd) : m_named; }

    void putInPlace()
    {
        if (::fsync(m_fd) != 0)
            refuse();
        const QByteArray target = QFile::encodeName(m_target);
        if (!m_named.isEmpty()) {
            if (::rename(QFile::encodeName(m_named).constData(), target.constData()) != 0)
                refuse();
            m_named.clear();
            return;
        }
        const QByteArray self = QFile::encodeName(path());
        if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, target.constData(), AT_SYMLINK_FOLLOW) == 0)
            return;
        if (errno != EEXIST)
            refuse();
        // An older copy stays whole until the new one takes its name in one step.
        const QString dir = QFileInfo(m_target).absolutePath();
        for (int attempt = 0; attempt < 20; ++attempt) {
            const QByteArray beside = QFile::encodeName(
                QStringLiteral("%1/.sijallan-backup-%2.partial").arg(dir).arg(QRandomGenerator::system()->generate64(), 0, 36));
            if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, beside.constData(), AT_SYMLINK_FOLLOW) != 0) {
                if (errno == EEXIST)
                    continue;
                refuse();
            }
            if (::rename(beside.constData(), target.constData()) != 0) {
                ::unlink(beside.constData());
                refuse();
            }
            return;
        }
        refuse();
    }

private:
    [[noreturn]] void refuse() const { throw InputError(QStringLiteral("تعذر الكتابة في %1").arg(One_Line(m_target, 200))); }

    static void removeStale(const QString &dir)
    {
        for (const QFileInfo &f : QDir(dir).entryInfoList({QStringLiteral(".sijallan-backup-*.partial")}, QDir::Files | QDir::Hidden)) {
            if (f.isSymLink() || f.ownerId() != ::getuid())
                continue;
            const QByteArray name = QFile::encodeName(f.absoluteFilePath());
            const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
            if (fd < 0)
                continue;
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
                ::unlink(name.constData());
            ::close(fd);
        }
    }

    QString m_target;
    QString m_named;
    int m_fd = -1;
};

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

QStringList CompanyDump::backup(const ConnectionSettings &admin, const QString &database, const QString &file)
{
    const QString db = Checked_Identifier(database);
    QStringList removed;
    {
        Connection server(admin);
        server.open();
        removed = DumpLeftovers::remove(server);
        if (!databaseExists(server, db))
            throw InputError(QStringLiteral("قاعدة البيانات %1 غير موجودة، ولم يُكتب ملف").arg(db));
    }
    PartialFile partial(file);
    const OptionFile options(admin);
    QProcess p;
    p.setChildProcessModifier([fd = options.fd()] {
        // The tool reads the account from the parent's memory file, and ends with the parent.
        ::fcntl(fd, F_SETFD, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    });
    p.setStandardOutputFile(partial.path(), QIODevice::Truncate);
    // The table data in one snapshot; utf8mb4 carries the stored characters unchanged.
    p.start(tool("mariadb-dump", "mysqldump"),
            {QStringLiteral("--defaults-extra-file=") + options.path(), QStringLiteral("--single-transaction"),
             QStringLiteral("--default-character-set=utf8mb4"), QStringLiteral("--triggers"), db});
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw InputError(QStringLiteral("فشل mariadb-dump، ولم يُكتب ملف: %1")
                             .arg(One_Line(QString::fromUtf8(p.readAllStandardError()), 300)));
    if (!endsLikeADump(partial.path()))
        throw InputError(QStringLiteral("لم تكتمل النسخة الاحتياطية، ولم يُكتب ملف"));
    partial.putInPlace();
    return removed;
}

void CompanyDump::asLoadAccount(Connection &admin, const QString &database, const std::function<void(Connection &)> &work)
{
    const QString user = DumpLeftovers::kAccountPrefix + QString::number(QRandomGenerator::system()->generate64(), 36);
    const QString account = QStringLiteral("'%1'@'%2'").arg(user, hostOfThisClient(admin));
    // Named before it exists, so that no other restore's clean-up takes it for a leftover.
    DumpLeftovers::mark(admin, database, DumpLeftovers::Phase::Loading, account);
    const QString password = CentralSetup::generatePassword(32);
    admin.execute(QStringLiteral("CREATE USER %1 IDENTIFIED BY PASSWORD '%2'").arg(account, CentralSetup::nativePasswordHash(password)));
    try {
        // Tables only: no triggers, views or routines, which would run with this account's
        // rights after it is gone, and nothing outside the database: its exact name, since
        // in a grant "_" matches any character.
        admin.execute(QStringLiteral("GRANT SELECT, INSERT, DELETE, CREATE, DROP, INDEX, ALTER ON %1 TO %2")
                          .arg(CompanyCreation::grantTarget(database), account));
        ConnectionSettings s = admin.settings();
        s.user = user;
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
    ConnectionSettings server = adminSettings;
    server.database.clear();
    Connection admin(server);
    admin.open();
    // Read as this server reads it.
    const DumpScript script(file, DumpScript::versionNumber(admin.serverVersion()));

    Restored result;
    result.removed = DumpLeftovers::remove(admin);
    const QString exists = QStringLiteral("قاعدة البيانات %1 موجودة، يجب الاستعادة الى قاعدة بيانات جديدة").arg(db);
    if (databaseExists(admin, db))
        throw InputError(exists);
    // The claim itself: of two restores to one name, one creates it and the other is refused.
    try {
        const QString marker = DumpLeftovers::marker(admin, DumpLeftovers::Phase::Loading);
        admin.execute(QStringLiteral("Create Database `%1` CHARACTER SET utf8%2")
                          .arg(db, marker.isEmpty() ? QString() : QStringLiteral(" COMMENT '%1'").arg(marker)));
    } catch (const DbError &e) {
        if (e.code() == kDatabaseExists)
            throw InputError(exists);
        throw;
    }
    try {
        asLoadAccount(admin, db, [&](Connection &session) {
            // A MyISAM table's options carried over to InnoDB are noted, not refused.
            session.execute(QStringLiteral("SET SESSION innodb_strict_mode = OFF"));
            script.run([&](const QByteArray &statement, int line) {
                try {
                    session.executeBytes(statement);
                } catch (const DbError &e) {
                    throw InputError(QStringLiteral("السطر %1 من النسخة الاحتياطية: رفض الخادم العبارة: %2")
                                         .arg(line)
                                         .arg(One_Line(e.message(), 300)));
                }
            });
        });
        // A dump may come from an older release, or from books written while the kept
        // totals were not kept: the schema step adds what is missing and recomputes them.
        ConnectionSettings restored = server;
        restored.database = db;
        Connection company(restored);
        company.open();
        // The kept totals are recomputed by grouping the whole ledger: held in memory, a
        // million lines group several times faster than through a temporary table on disk.
        company.execute(QStringLiteral("SET SESSION tmp_table_size = 268435456, max_heap_table_size = 268435456"));
        result.problems = CompanySchema::create(company, CompanySchema::Totals::Recompute).problems;
        if (const QStringList missing = missingTables(company); !missing.isEmpty())
            throw InputError(QStringLiteral("الجهة المستعادة ينقصها الجداول %1").arg(missing.join(QStringLiteral("، "))));
        DumpLeftovers::mark(admin, db, DumpLeftovers::Phase::Registering, {}, registration.centralDatabase());
        result.registeredAs = registration.registerExisting(request, db);
    } catch (...) {
        try {
            admin.execute(QStringLiteral("Drop Database `%1`").arg(db));
        } catch (const DbError &) {
            // The first failure is the one to tell.
        }
        throw;
    }
    try {
        DumpLeftovers::unmark(admin, db);
    } catch (const DbError &) {
        // Registered and complete: the next restore, backup or init takes the mark away.
    }
    return result;
}
