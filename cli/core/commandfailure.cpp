/*
 * Turns any failure of a command into text on the error stream and an exit code. One_Line squeezes
 * any quoted text so that each message stays on a single line.
 */
#include "cli/core/commandfailure.h"

#include <exception>

QString One_Line(const QString &text, int limit)
{
    QString out;
    out.reserve(std::min<qsizetype>(text.size(), limit));
    bool space = false;
    for (const QChar c : text) {
        if (out.size() >= limit) {
            out.append(QStringLiteral("…"));
            break;
        }
        const bool blank = c.isSpace() || c.category() == QChar::Other_Control || c.category() == QChar::Other_Format;
        // Leading blanks are dropped and each run of blanks collapses to one space: two spaces,
        // "a", a line break, a tab and "b" give "a b".
        if (blank && (space || out.isEmpty()))
            continue;
        out.append(blank ? QChar(QLatin1Char(' ')) : c);
        space = blank;
    }
    return out.trimmed();
}

int Run_Command(QTextStream &err, const std::function<int()> &command, int refusalCode)
{
    int code = refusalCode;
    try {
        return command();
    } catch (const UsageError &e) {
        if (!e.message().isEmpty())
            err << One_Line(e.message()) << '\n';
        err << e.usage();
        // A usage error always exits with 2, whatever refusalCode says.
        code = 2;
    } catch (const UserError &e) {
        err << One_Line(e.message()) << '\n';
    } catch (const std::exception &e) {
        err << One_Line(QString::fromLocal8Bit(e.what())) << '\n';
    } catch (...) {
        err << "sijallan-cli: unexpected failure\n";
    }
    err.flush();
    return code;
}
