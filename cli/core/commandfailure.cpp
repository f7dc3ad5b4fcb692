#include "cli/core/commandfailure.h"

#include <QRegularExpression>

#include <exception>

QString One_Line(const QString &message)
{
    static const QRegularExpression kBreaks(QStringLiteral("\\s*[\\r\\n]+\\s*"));
    return QString(message).replace(kBreaks, QStringLiteral(" ")).trimmed();
}

int Run_Command(QTextStream &err, const std::function<int()> &command, int refusalCode)
{
    int code = refusalCode;
    try {
        return command();
    } catch (const UsageError &e) {
        err << One_Line(e.message()) << '\n';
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
