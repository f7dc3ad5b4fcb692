#include "cli/core/operatorcommand.h"

#include "access/core/operatoraccounts.h"
#include "app/core/appcontext.h"
#include "store/inputerror.h"

#include <climits>

namespace {

int usage(QTextStream &err)
{
    err << "usage: sijallan-cli operator add|remove|password NAME [--config-dir DIR]\n"
           "       the password is read from SIJALLAN_OPERATOR_PASSWORD, or asked for\n";
    err.flush();
    return 2;
}

// Asked twice when typed, so a slip of the finger is not stored.
QString newPassword(const std::function<QString(const QString &)> &readSecret)
{
    const QString fromEnv = qEnvironmentVariable("SIJALLAN_OPERATOR_PASSWORD");
    if (!fromEnv.isEmpty())
        return fromEnv;
    const QString password = readSecret(QStringLiteral("كلمة المرور: "));
    if (password != readSecret(QStringLiteral("تأكيد كلمة المرور: ")))
        throw InputError(QStringLiteral("كلمة المرور والتأكيد غير متطابقتين"));
    return password;
}

} // namespace

int Operator_Command(const QStringList &args, QTextStream &out, QTextStream &err,
                     const std::function<QString(const QString &prompt)> &readSecret)
{
    if (args.size() != 2 && !(args.size() == 4 && args.at(2) == QLatin1String("--config-dir")))
        return usage(err);
    const QString action = args.at(0);
    const QString name = args.at(1);
    if (action != QLatin1String("add") && action != QLatin1String("remove") && action != QLatin1String("password"))
        return usage(err);

    AppContext context;
    context.configure(AppConfig::load(AppConfig::configDirectory(args.size() == 4 ? args.at(3) : QString())));
    OperatorAccounts accounts(context.centralConnection, context.GenPasswordField);
    // Whoever holds the server account of the installation acts above every operator level.
    if (action == QLatin1String("add")) {
        const QString password = newPassword(readSecret);
        accounts.add(name, password, password);
        out << "operator " << name.trimmed() << " added\n";
    } else if (action == QLatin1String("remove")) {
        if (accounts.remove(INT_MAX, name, QString()) != OperatorAccounts::Removal::Removed)
            throw InputError(QStringLiteral("لا يوجد مشغل بهذا الاسم"));
        out << "operator " << name << " removed\n";
    } else {
        const QString password = newPassword(readSecret);
        accounts.changePassword(QString(), INT_MAX, name, QString(), password, password);
        out << "password of " << name << " changed\n";
    }
    out.flush();
    return 0;
}
