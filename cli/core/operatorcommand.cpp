/*
 * Runs the operator subcommand. "list" goes to list(), which picks a company database and points
 * the company connection at it. It then prints each active operator with his level and how that
 * company's rights bind him. add, remove and password work through OperatorAccounts on the central
 * connection, taking passwords from newPassword. Each path flushes out and returns 0, and every
 * refusal leaves as a thrown InputError or UsageError.
 */
#include "cli/core/operatorcommand.h"

#include "access/core/companyregister.h"
#include "access/core/operatoraccounts.h"
#include "access/core/operatorrights.h"
#include "cli/core/clioptions.h"
#include "cli/core/commandfailure.h"
#include "app/core/appcontext.h"
#include "store/identifier.h"
#include "store/inputerror.h"

#include <climits>

namespace {

const QString kUsage = QStringLiteral("usage: sijallan-cli operator add|remove|password NAME [--config-dir DIR]\n"
                                      "       the password is read from SIJALLAN_OPERATOR_PASSWORD, or asked for\n"
                                      "       sijallan-cli operator list [--company DB] [--config-dir DIR]\n");

// Asked twice when typed, so a slip of the finger is not stored.
QString newPassword(const std::function<QString(const QString &)> &readSecret)
{
    // A non-empty environment value is returned as it is, with no confirmation. Only an unset or
    // empty variable falls through to the two prompts.
    const QString fromEnv = qEnvironmentVariable("SIJALLAN_OPERATOR_PASSWORD");
    if (!fromEnv.isEmpty())
        return fromEnv;
    const QString password = readSecret(QStringLiteral("كلمة المرور: "));
    // The second reading must match the first exactly. A mismatch throws InputError before
    // anything reaches OperatorAccounts.
    if (password != readSecret(QStringLiteral("تأكيد كلمة المرور: ")))
        throw InputError(QStringLiteral("كلمة المرور والتأكيد غير متطابقتين"));
    return password;
}

// Name, level and what binds him in the company (the group's first one unless named).
int list(const QStringList &args, QTextStream &out)
{
    const CliOptions o(args, {QStringLiteral("--company"), QStringLiteral("--config-dir")}, {}, false, kUsage);
    AppContext context;
    context.configure(o.config());
    QString company = o.value(QStringLiteral("--company"));
    // Without --company, the first company that the register lists for the configured group is
    // used. A group with none is refused with a message asking for --company.
    if (company.isEmpty()) {
        const QList<CompanyRegister::Company> companies = CompanyRegister(context.centralConnection).groupCompanies(context.GenGroupID);
        if (companies.isEmpty())
            throw InputError(QStringLiteral("لا توجد جهات مسجلة لهذه المجموعة، حدد الجهة بـ --company"));
        company = companies.first().compdata;
    }
    ConnectionSettings settings = context.companyConnection.settings();
    // The company name passes through Checked_Identifier before it becomes the connection's
    // database.
    settings.database = Checked_Identifier(company);
    context.companyConnection.setSettings(settings);
    for (const OperatorRights::Listed &l : OperatorRights(context.companyConnection).activeOperators(context.centralConnection)) {
        QString standing = QStringLiteral("مقيد بصلاحياته");
        // The order of these tests decides the label. A level at or above kUnrestrictedLevel comes
        // first, then unrestricted(), then a missing rights row. Anything else keeps the first
        // label.
        if (l.level >= OperatorRights::kUnrestrictedLevel)
            standing = QStringLiteral("غير مقيد (المستوى %1)").arg(l.level);
        else if (l.unrestricted())
            standing = QStringLiteral("غير مقيد (لم تحدد صلاحياته)");
        else if (!l.hasRow)
            standing = QStringLiteral("مقيد، بلا صلاحيات");
        out << l.name << '\t' << l.level << '\t' << standing << '\n';
    }
    out.flush();
    return 0;
}

} // namespace

int Operator_Command(const QStringList &args, QTextStream &out, QTextStream &,
                     const std::function<QString(const QString &prompt)> &readSecret)
{
    // "list" is tested before the action check, so it gets its own option set with --company,
    // which add, remove and password do not accept.
    if (!args.isEmpty() && args.first() == QLatin1String("list"))
        return list(args.mid(1), out);
    const QString action = args.value(0);
    if (action != QLatin1String("add") && action != QLatin1String("remove") && action != QLatin1String("password"))
        throw UsageError({}, kUsage);
    const CliOptions o(args.mid(1), {QStringLiteral("--config-dir")}, {}, true, kUsage);
    // Exactly one positional name is taken. None, or two or more, goes to o.refuse with the usage
    // text.
    if (o.positional().size() != 1)
        o.refuse(QStringLiteral("operator %1 takes one name").arg(action));
    const QString name = o.positional().first();

    AppContext context;
    context.configure(o.config());
    OperatorAccounts accounts(context.centralConnection, context.GenPasswordField);
    // Whoever holds the server account of the installation acts above every operator level.
    if (action == QLatin1String("add")) {
        const QString password = newPassword(readSecret);
        // The same string is passed twice, as password and as confirmation, because newPassword
        // has already compared the two readings.
        accounts.add(name, password, password);
        out << "operator " << name.trimmed() << " added\n";
    } else if (action == QLatin1String("remove")) {
        // Any Removal other than Removed is reported as no operator of that name.
        if (accounts.remove(INT_MAX, name, QString()) != OperatorAccounts::Removal::Removed)
            throw InputError(QStringLiteral("لا يوجد مشغل بهذا الاسم"));
        out << "operator " << name << " removed\n";
    } else {
        const QString password = newPassword(readSecret);
        // This uses the same INT_MAX level as remove, with empty strings in the first and fourth
        // places. The confirmed new password is passed twice.
        accounts.changePassword(QString(), INT_MAX, name, QString(), password, password);
        out << "password of " << name << " changed\n";
    }
    out.flush();
    return 0;
}
