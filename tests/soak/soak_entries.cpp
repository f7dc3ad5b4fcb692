// Four workstations keep one company's journal busy at once, each a process of its own with its
// own connection and operator: they register, modify, delete and renumber entries at random.
// Afterwards the books are checked: every acknowledged registration present with its amounts,
// no number given twice, every entry balanced, the copies in step, every buffer line still its
// writer's. Short form: soak_entries --seconds 20 (run by the test command); long form by hand
// with more seconds. Exit 0 only when no anomaly was found.
#include "entries/core/bookscheck.h"
#include "entries/core/entrydeletion.h"
#include "entries/core/entrymodification.h"
#include "books/core/entrynumbering.h"
#include "entries/core/entryregistration.h"
#include "store/connection.h"
#include "store/dberror.h"
#include "store/inputerror.h"
#include "store/query.h"
#include "tests/support/testserver.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <vector>

namespace {

// Each worker is a separate process started from runParent; the parent's buffer and log checks
// loop over ids 1 to kWorkers, so both sides must agree on this count.
constexpr int kWorkers = 4;
constexpr int kYear = 2019;
// runParent inserts these same six account numbers into acclist before any worker starts, so every
// line a worker posts names an existing account.
const char *const kAccounts[] = {"110101001", "110101002", "120101001", "310101001", "410101001", "510101001"};

// Returns the argument after name, or fallback when name is absent or is the last argument; e.g.
// {"prog", "--seconds", "30"} gives "30", while {"prog", "--seconds"} gives the fallback.
QString option(const QStringList &args, const QString &name, const QString &fallback = {})
{
    const qsizetype i = args.indexOf(name);
    return i >= 0 && i + 1 < args.size() ? args.at(i + 1) : fallback;
}

// What one workstation did; the log it leaves holds one line per acknowledged change.
class Worker
{
public:
    // The operator name embeds the id, which lets the parent's buffer check find this worker's
    // pending lines by opname.
    Worker(int id, const ConnectionSettings &settings, const QString &logPath)
        : m_id(id), m_operator(QStringLiteral("مشغل%1").arg(id)), m_company(settings), m_log(logPath),
          m_random(QRandomGenerator::securelySeeded())
    {
        // Opened once and used for every query and change of this worker for its whole life.
        m_company.open();
        // Append mode with a flush after every line, so a worker that dies mid-run still leaves
        // each change it had already logged.
        m_log.open(QIODevice::WriteOnly | QIODevice::Append);
    }

    void run(int seconds)
    {
        EntryRegistration reg(m_company, m_operator);
        QElapsedTimer clock;
        clock.start();
        // The loop stops only when the time is up; a refused operation is counted and the loop
        // goes on.
        while (clock.elapsed() < seconds * 1000LL) {
            const int dice = m_random.bounded(100);
            try {
                // Dice 0–59 register, 60–79 modify, 80–94 delete, 95–99 renumber. An empty m_live
                // forces a registration, because pickLive needs at least one tag to draw from.
                if (dice < 60 || m_live.isEmpty())
                    registerOne(reg);
                else if (dice < 80)
                    modifyOne();
                else if (dice < 95)
                    deleteOne();
                else
                    renumberOne();
            } catch (const InputError &) {
                ++m_refusals;
            } catch (const DbError &) {
                ++m_refusals;
            }
        }
        // Lines left composed on the screen stay this operator's.
        for (int i = 0; i < 2; ++i) {
            EntryRegistration::Line l{QStringLiteral("1"), QDate(kYear, 1, 1), QStringLiteral("معلق"),
                                      QStringLiteral("w%1").arg(m_id), QString(), Amount::fromDinars(1),
                                      QString::fromLatin1(kAccounts[0]), QStringLiteral("x")};
            // These lines go into the New buffer and are never registered. The parent expects
            // exactly two buffer rows per worker, all carrying this worker's opname.
            reg.addLine(EntryRegistration::Buffer::New, true, l);
        }
        // Written last. The parent sums these three counters across all workers for its report.
        write(QStringLiteral("stats %1 %2 %3").arg(m_operations).arg(m_refusals).arg(m_retries));
    }

private:
    void write(const QString &line)
    {
        m_log.write((line + QLatin1Char('\n')).toUtf8());
        m_log.flush();
    }

    // The upper bound is exclusive, so amounts run from 1 to 49,999,999 thousandths and are never
    // zero.
    Amount randomAmount() { return Amount::fromThousandths(m_random.bounded(1, 50'000'000)); }
    QString account() { return QString::fromLatin1(kAccounts[m_random.bounded(int(std::size(kAccounts)))]); }

    void registerOne(EntryRegistration &reg)
    {
        // Months 1–3 match the months renumberOne picks. Days stop at 28 so that every date is
        // valid in every month.
        const QDate date(kYear, m_random.bounded(1, 4), m_random.bounded(1, 29));
        // The tag is unique across all processes: the worker id keeps workers apart and m_sequence
        // keeps one worker's entries apart. It serves as the entry's description, which is how
        // locate and the parent find it.
        const QString tag = QStringLiteral("w%1-%2").arg(m_id).arg(++m_sequence);
        const Amount a = randomAmount(), b = randomAmount();
        // Clears anything left in the New buffer by an earlier registration that threw, so the new
        // entry holds only its own three lines.
        reg.discard(EntryRegistration::Buffer::New);
        const auto add = [&](bool debit, const Amount &amount) {
            reg.addLine(EntryRegistration::Buffer::New, debit,
                        {QStringLiteral("0"), date, tag, QStringLiteral("w%1").arg(m_id), tag, amount, account(),
                         QStringLiteral("x")});
        };
        // One debit of a+b against credits a and b keeps the entry balanced; e.g. a=2.5 and b=1
        // give a debit of 3.5 against 2.5 + 1.
        add(true, a + b);
        add(false, a);
        add(false, b);
        // Counted before the attempt, so a registration that is finally refused appears both in
        // operations and in refusals.
        ++m_operations;
        // Each retry asks nextNumber again, since the number that clashed is already taken. After
        // the sixth clash (attempt 5) the error is rethrown and counted as a refusal.
        for (int attempt = 0;; ++attempt) {
            try {
                reg.registerNew(reg.nextNumber(date), date, tag);
                break;
            } catch (const InputError &e) {
                // Another workstation took the proposed number first: propose again.
                if (e.message() != QStringLiteral("يوجد قيد سابق بنفس الرقم") || attempt >= 5)
                    throw;
                ++m_retries;
            }
        }
        // The tag is logged only after registerNew returned, so every "reg" line is an
        // acknowledged entry.
        m_live.insert(tag, date);
        write(QStringLiteral("reg %1 %2").arg(tag, (a + b).toDecimalText()));
    }

    // Where the entry is now: renumbering moves it.
    bool locate(const QString &tag, int &number, QDate &date)
    {
        Query q(m_company);
        // The entry is searched by its description rather than its number, because a renumbering
        // pass by any worker may have moved it.
        q.add(QStringLiteral("select entityno, xdate from details where description = :T limit 1"));
        q.bindText(QStringLiteral("T"), tag);
        q.open();
        if (q.isEmpty())
            return false;
        number = q.field(QStringLiteral("entityno")).toInt();
        date = q.field(QStringLiteral("xdate")).toDate();
        return true;
    }

    // An entry's number and date as just read from the books, valid only until the next
    // renumbering.
    struct Live
    {
        QString tag;
        int number = 0;
        QDate date;
    };

    // One of this workstation's entries, where it is now; refused when another deleted it.
    Live pickLive()
    {
        ++m_operations;
        // Only this worker's tags are drawn, so no two processes ever modify or delete the same
        // entry.
        const QStringList tags = m_live.keys();
        Live e{tags.at(m_random.bounded(int(tags.size()))), 0, {}};
        if (!locate(e.tag, e.number, e.date)) {
            // Another worker cannot delete this entry, so a missing tag drops out of m_live. The
            // throw counts the attempt as a refusal.
            m_live.remove(e.tag);
            throw InputError(QStringLiteral("gone"));
        }
        return e;
    }

    void modifyOne()
    {
        const Live e = pickLive();
        const QString &tag = e.tag;
        const QDate &date = e.date;
        EntryModification mod(m_company, m_operator);
        const auto loaded = mod.load(QString::number(e.number), date.month(), date.year());
        // A renumbering between locate and load can put a different entry at that number; the
        // description check then refuses the change rather than touching it.
        if (!loaded || loaded->description != tag)
            throw InputError(QStringLiteral("moved"));
        // Every line a new amount, the sides kept equal.
        const Amount a = randomAmount(), b = randomAmount();
        const ResultSet rows = mod.lines();
        // Follows registerOne's order of lines, so the logged total a+b is what the parent expects
        // as the entry's debit sum.
        const Amount amounts[] = {a + b, a, b};
        for (int r = 0; r < rows.rowCount() && r < 3; ++r) {
            const int sn = Field({}, &rows.cell(r, rows.columnIndex(QStringLiteral("sn")))).toInt();
            const QString acc = Field({}, &rows.cell(r, rows.columnIndex(QStringLiteral("accno")))).toString();
            mod.changeLine(sn, amounts[r].toDecimalText(), acc, date, tag);
        }
        mod.save(date, tag);
        write(QStringLiteral("mod %1 %2").arg(tag, (a + b).toDecimalText()));
    }

    void deleteOne()
    {
        const Live e = pickLive();
        const QString &tag = e.tag;
        const QDate &date = e.date;
        // If remove throws, the tag stays in m_live and no "del" line is written.
        EntryDeletion(m_company, m_operator).remove(QString::number(e.number), date.month(), date.year());
        // Removed only after the deletion succeeded, so the parent's count of "del" lines matches
        // the entries really removed.
        m_live.remove(tag);
        write(QStringLiteral("del %1").arg(tag));
    }

    void renumberOne()
    {
        // The month is drawn from 1 to 3; bounded(2)==0 chooses the boolean with even odds.
        ++m_operations;
        // A month without entries is not renumbered, and leaves no audit row.
        if (EntryNumbering::renumber(m_company, EntryNumbering::kPerMonth, m_random.bounded(1, 4), kYear,
                                     m_random.bounded(2) == 0, m_operator) > 0)
            write(QStringLiteral("renumber"));
    }

    int m_id;
    QString m_operator;
    Connection m_company;
    QFile m_log;
    QRandomGenerator m_random;
    // Maps each tag this worker registered and has not deleted to its registration date; it is the
    // only pool that modify and delete draw from.
    QHash<QString, QDate> m_live;
    int m_sequence = 0;
    int m_operations = 0;
    int m_refusals = 0;
    int m_retries = 0;
};

// Returns the first column of the first row; the caller's SQL must yield a single value.
int count(Connection &c, const QString &sql)
{
    Query q(c);
    q.add(sql);
    q.open();
    return q.value(0, 0).toInt();
}

int runParent(int seconds)
{
    TestCompanyDatabase db;
    Connection &c = db.connection();
    c.execute(QStringLiteral("insert into acclist (ano, aname, acclevel) values ('110101001', 'الخزينة', 5), "
                             "('110101002', 'المصرف', 5), ('120101001', 'العملاء', 5), ('310101001', 'رأس المال', 5), "
                             "('410101001', 'المبيعات', 5), ('510101001', 'المشتريات', 5)"));
    QTemporaryDir logs;
    // The QProcess objects must outlive the waits below; unique_ptr keeps them at stable addresses
    // inside the vector.
    std::vector<std::unique_ptr<QProcess>> workers;
    for (int id = 1; id <= kWorkers; ++id) {
        auto p = std::make_unique<QProcess>();
        // Forwarded channels let a worker's error message on stderr appear in the parent's output.
        p->setProcessChannelMode(QProcess::ForwardedChannels);
        // Reruns this same executable with --worker, which main routes to the Worker branch. All
        // workers share one database name but write separate logs.
        p->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--worker"), QString::number(id), QStringLiteral("--database"), db.name(),
                  QStringLiteral("--seconds"), QString::number(seconds), QStringLiteral("--log"),
                  logs.filePath(QStringLiteral("w%1.log").arg(id))});
        workers.push_back(std::move(p));
    }
    int failedWorkers = 0;
    for (auto &p : workers) {
        // Waits without a timeout. A worker that exits with code 2 after an uncaught database
        // error counts as failed.
        p->waitForFinished(-1);
        if (p->exitStatus() != QProcess::NormalExit || p->exitCode() != 0)
            ++failedWorkers;
    }

    // What the workstations were told was done.
    QMap<QString, QString> expected;   // tag → debit total
    int operations = 0, refusals = 0, retries = 0, registrations = 0, modifications = 0, deletions = 0, renumberings = 0;
    for (int id = 1; id <= kWorkers; ++id) {
        QFile f(logs.filePath(QStringLiteral("w%1.log").arg(id)));
        f.open(QIODevice::ReadOnly);
        // The trailing newline yields an empty last item; its first word matches no keyword, so it
        // is skipped.
        for (const QByteArray &raw : f.readAll().split('\n')) {
            const QStringList w = QString::fromUtf8(raw).split(QLatin1Char(' '));
            if (w.first() == QLatin1String("reg")) {
                // A later "mod" for the same tag overwrites this value. Only one worker writes a
                // given tag, and its log is in order, so the map ends with the last acknowledged
                // total.
                expected.insert(w.at(1), w.at(2));
                ++registrations;
            } else if (w.first() == QLatin1String("mod")) {
                expected.insert(w.at(1), w.at(2));
                ++modifications;
            } else if (w.first() == QLatin1String("del")) {
                ++deletions;
            } else if (w.first() == QLatin1String("renumber")) {
                ++renumberings;
            } else if (w.first() == QLatin1String("stats")) {
                operations += w.at(1).toInt();
                refusals += w.at(2).toInt();
                retries += w.at(3).toInt();
            }
        }
    }

    QTextStream out(stdout);
    QStringList anomalies;
    if (failedWorkers)
        anomalies << QStringLiteral("%1 workstation process(es) failed").arg(failedWorkers);

    // Each tag is one entry, of one workstation's lines, with the amounts last acknowledged.
    Query q(c);
    // One row per tag. entries counts distinct (number, month, year) triples, and writers counts
    // distinct moredesc values among the tag's lines.
    q.add(QStringLiteral("select description, count(distinct entityno, mon, yr) as entries, sum(madeen) as dr, "
                         "count(distinct moredesc) as writers, min(moredesc) as writer from details group by description"));
    q.open();
    int present = 0;
    for (; !q.eof(); q.next()) {
        const QString tag = q.field(QStringLiteral("description")).toString();
        ++present;
        if (!expected.contains(tag))
            anomalies << QStringLiteral("entry %1 was never acknowledged").arg(tag);
        else if (q.field(QStringLiteral("dr")).toAmount().toDecimalText() != expected.value(tag))
            anomalies << QStringLiteral("entry %1 holds %2, acknowledged %3")
                             .arg(tag, q.field(QStringLiteral("dr")).toString(), expected.value(tag));
        if (q.field(QStringLiteral("entries")).toInt() != 1)
            anomalies << QStringLiteral("entry %1 is split over several numbers").arg(tag);
        // The '-' makes writer "w1" match tag "w1-7" and rules out a mere prefix match against
        // another worker's id.
        if (q.field(QStringLiteral("writers")).toInt() != 1 || !tag.startsWith(q.field(QStringLiteral("writer")).toString() + QLatin1Char('-')))
            anomalies << QStringLiteral("entry %1 holds another workstation's lines").arg(tag);
    }
    // Every deletion removed exactly one entry; nothing else went missing.
    if (expected.size() - present != deletions)
        anomalies << QStringLiteral("%1 acknowledged entries missing, %2 deleted").arg(expected.size() - present).arg(deletions);

    // Any finding with a count, other than OneSidedTransfers, is an anomaly.
    for (const BooksCheck::Finding &f : BooksCheck(c).run())
        if (f.count > 0 && f.kind != BooksCheck::Kind::OneSidedTransfers)
            anomalies << QStringLiteral("%1: %2 (%3)").arg(BooksCheck::caption(f.kind)).arg(f.count).arg(f.examples.join(QStringLiteral("; ")));

    for (int id = 1; id <= kWorkers; ++id) {
        Query b(c);
        // The comparison yields 1 or 0 per row, so the sum counts buffer rows of this writer that
        // carry another operator's name.
        b.add(QStringLiteral("select count(*) as n, sum(opname <> :OP) as foreign_rows from tempentity where moredesc = :W"));
        b.bindText(QStringLiteral("OP"), QStringLiteral("مشغل%1").arg(id)).bindText(QStringLiteral("W"), QStringLiteral("w%1").arg(id));
        b.open();
        if (b.field(QStringLiteral("n")).toInt() != 2 || b.field(QStringLiteral("foreign_rows")).toInt() != 0)
            anomalies << QStringLiteral("buffer lines of workstation %1 lost or taken").arg(id);
    }
    // Expects exactly one audit row per logged change. Refused operations and renumberings of
    // empty months were never logged.
    const int trail = count(c, QStringLiteral("select count(*) from audittrail"));
    if (trail != registrations + modifications + deletions + renumberings)
        anomalies << QStringLiteral("%1 audit rows for %2 changes").arg(trail).arg(registrations + modifications + deletions + renumberings);

    out << "soak: " << kWorkers << " workstations, " << seconds << " s\n"
        << "  operations " << operations << ": registered " << registrations << ", modified " << modifications
        << ", deleted " << deletions << ", renumbering passes " << renumberings << "\n"
        << "  refusals " << refusals << ", number retries " << retries << "\n"
        << "  entries in the books " << present << ", audit rows " << trail << "\n"
        << "  anomalies " << anomalies.size() << '\n';
    for (const QString &a : anomalies)
        out << "    " << a << '\n';
    // 1 means anomalies were found; main returns 2 instead when an exception escapes.
    return anomalies.isEmpty() ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // With a non-numeric value toInt gives 0, and a worker's loop then never runs.
    const int seconds = option(args, QStringLiteral("--seconds"), QStringLiteral("20")).toInt();
    try {
        const QString worker = option(args, QStringLiteral("--worker"));
        if (worker.isEmpty())
            return runParent(seconds);
        // Workers take the test server settings and the database that the parent created, passed
        // through --database.
        ConnectionSettings s = Test_Server_Settings();
        s.database = option(args, QStringLiteral("--database"));
        Worker(worker.toInt(), s, option(args, QStringLiteral("--log"))).run(seconds);
        return 0;
    } catch (const DbError &e) {
        std::fprintf(stderr, "soak: %s\n", qPrintable(e.message()));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "soak: %s\n", e.what());
    }
    return 2;
}
