// A workstation that registers entries as fast as it can and says so on its standard output
// after each one the program reported as done: "ack TAG". The crash tests kill it, or the
// server under it, in the middle of this.
#include "entries/core/entryregistration.h"
#include "store/connection.h"
#include "store/dberror.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: crash_writer SOCKET DATABASE\n");
        return 2;
    }
    ConnectionSettings s;
    s.host = QStringLiteral("localhost");
    s.socket = args.at(1);
    s.user = QStringLiteral("root");
    s.database = args.at(2);
    try {
        Connection company(s);
        company.open();
        EntryRegistration reg(company, QStringLiteral("مشغل"));
        for (int n = 1;; ++n) {
            const QDate date(2019, 1 + n % 3, 1 + n % 28);
            const QString tag = QStringLiteral("t%1-%2").arg(QCoreApplication::applicationPid()).arg(n);
            const Amount a = Amount::fromThousandths(1000 + n), b = Amount::fromThousandths(7 * n + 1);
            reg.discard(EntryRegistration::Buffer::New);
            const auto add = [&](bool debit, const char *acc, const Amount &amount) {
                reg.addLine(EntryRegistration::Buffer::New, debit,
                            {QStringLiteral("0"), date, tag, QStringLiteral("س"), tag, amount, QString::fromLatin1(acc),
                             QStringLiteral("x")});
            };
            add(true, "110101001", a + b);
            add(false, "410101001", a);
            add(false, "4101", b);
            reg.registerNew(reg.nextNumber(date), date, tag);
            std::printf("ack %s\n", qPrintable(tag));
            std::fflush(stdout);
        }
    } catch (const DbError &e) {
        std::fprintf(stderr, "crash_writer: %s\n", qPrintable(e.message()));
        return 3;
    }
}
