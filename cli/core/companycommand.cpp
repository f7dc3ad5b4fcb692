/*
 * Handles the two company actions: list prints the configured group's register, and create makes a
 * new company from an existing one, optionally as its next financial year. Company_Command first
 * checks which options go together, then configures an AppContext from info.txt and hands it to
 * list() or create(). create() obtains the group's stored root password, points the workstation's
 * company connection at the source database and builds a CompanyCreation with administrator
 * settings. With --opening-entry-at, a NextYearOpening prepares a plan through that same
 * connection and either prints it or opens the year through the creation.
 */
#include "cli/core/companycommand.h"

#include "access/core/companycreation.h"
#include "access/core/companyregister.h"
#include "access/core/nextyearopening.h"
#include "app/core/appcontext.h"
#include "cli/core/clioptions.h"
#include "cli/core/commandfailure.h"
#include "store/amountformat.h"
#include "store/inputerror.h"


namespace {

const QString kUsage = QStringLiteral(
    "usage: sijallan-cli company create --from DB --name NAME [--english-name TEXT] [--header TEXT]\n"
    "                                  [--footer TEXT] [--config-dir DIR]\n"
    "                                  [--opening-entry-at yyyy-mm-dd --result-account ACC\n"
    "                                   [--carry-unassigned] [--preview]]\n"
    "       sijallan-cli company list [--config-dir DIR]\n");

void configure(AppContext &context, const CliOptions &o)
{
    context.configure(o.config());
}

int list(AppContext &context, QTextStream &out)
{
    // One tab-separated line per company of the group: number, database, then the two names.
    for (const CompanyRegister::Company &c : CompanyRegister(context.centralConnection).groupCompanies(context.GenGroupID))
        out << c.compid << '\t' << c.compdata << '\t' << c.compname << '\t' << c.compename << '\n';
    out.flush();
    return 0;
}

// Tab-separated: account, name, debit, credit; then the totals, the result and any balance
// outside the statement lists.
void printPlan(const NextYearOpening::Plan &plan, QTextStream &out)
{
    out << plan.description() << '\n';
    for (const NextYearOpening::Line &l : plan.lines)
        out << l.accNo << '\t' << l.accName << '\t' << Amount_To_Text(l.debit) << '\t' << Amount_To_Text(l.credit)
            << '\n';
    out << "total\t\t" << Amount_To_Text(plan.totalDebit) << '\t' << Amount_To_Text(plan.totalCredit) << '\n';
    out << plan.resultText() << '\n';
    for (const NextYearOpening::Line &l : plan.unassigned)
        out << "unassigned\t" << l.accNo << '\t' << l.accName << '\t' << Amount_To_Text(l.debit) << '\t'
            << Amount_To_Text(l.credit) << '\n';
    out.flush();
}

int create(AppContext &context, const CliOptions &values, QTextStream &out)
{
    const QString source = values.value(QStringLiteral("--from"));
    const std::optional<QString> password =
        CompanyRegister(context.centralConnection).rootPassword(context.GenGroupID, context.config.scrambleKey);
    // Without a stored password nothing else is done; the refusal comes before the source database
    // is reached.
    if (!password)
        throw InputError(QStringLiteral("لم يتم تحديد كلمة المرور الرئيسية لقاعدة البيانات"));

    // The program's company account signs in to the source, as a workstation does.
    ConnectionSettings companySettings = context.companyConnection.settings();
    companySettings.database = source;
    // This must come before workstationAccounts() and NextYearOpening, because both read through
    // context.companyConnection and so see the source database.
    context.companyConnection.setSettings(companySettings);
    const QStringList grantees = CompanyCreation::workstationAccounts(context.centralConnection, context.companyConnection);

    CompanyCreation::Request request;
    request.sourceData = source;
    request.name = values.value(QStringLiteral("--name"));
    request.englishName = values.value(QStringLiteral("--english-name"));
    request.header = values.value(QStringLiteral("--header"));
    request.footer = values.value(QStringLiteral("--footer"));
    CompanyCreation creation(context.centralConnection,
                             CompanyCreation::adminSettings(context.centralConnection.settings(), context.config.adminUser, *password),
                             context.GenGroupID, source, grantees);
    if (!values.has(QStringLiteral("--opening-entry-at"))) {
        out << "company " << creation.create(request) << " created\n";
        out.flush();
        return 0;
    }

    NextYearOpening::Request year;
    // The date is parsed here rather than through CliOptions::date, so a malformed date raises an
    // InputError with no usage text after it.
    year.closingDate = QDate::fromString(values.value(QStringLiteral("--opening-entry-at")), Qt::ISODate);
    if (!year.closingDate.isValid())
        throw InputError(QStringLiteral("تاريخ الاقفال «%1» غير صحيح، يكتب yyyy-mm-dd")
                             .arg(values.value(QStringLiteral("--opening-entry-at"))));
    year.resultAccount = values.value(QStringLiteral("--result-account"));
    year.carryUnassigned = values.has(QStringLiteral("--carry-unassigned"));
    NextYearOpening opening(context.companyConnection, context.centralConnection);
    const NextYearOpening::Plan plan = opening.prepare(year);
    // The plan is printed even when it carries a refusal. The refusal is thrown only after the
    // output, so the preview shows why and still ends as a failure.
    if (values.has(QStringLiteral("--preview"))) {
        printPlan(plan, out);
        const QString refusal = plan.refusal();
        if (refusal.isEmpty())
            return 0;
        throw InputError(refusal);
    }
    out << "company " << opening.open(plan, creation, request, QString()) << " created with opening entry 1 dated "
        << plan.openingDate.toString(Qt::ISODate) << "; " << source << " locked through "
        << year.closingDate.toString(Qt::ISODate) << '\n';
    out.flush();
    return 0;
}

} // namespace

int Company_Command(const QStringList &args, QTextStream &out, QTextStream &)
{
    // With no arguments the action is empty and falls to the UsageError with an empty message, so
    // only the usage text is printed.
    const QString action = args.value(0);
    AppContext context;
    if (action == QLatin1String("list")) {
        // list takes --config-dir alone; any other word is refused with the usage text.
        const CliOptions o(args.mid(1), {QStringLiteral("--config-dir")}, {}, false, kUsage);
        configure(context, o);
        return list(context, out);
    }
    if (action != QLatin1String("create"))
        throw UsageError({}, kUsage);
    const QStringList switches{QStringLiteral("--carry-unassigned"), QStringLiteral("--preview")};
    const CliOptions o(args.mid(1),
                       {QStringLiteral("--from"), QStringLiteral("--name"), QStringLiteral("--english-name"),
                        QStringLiteral("--header"), QStringLiteral("--footer"), QStringLiteral("--config-dir"),
                        QStringLiteral("--opening-entry-at"), QStringLiteral("--result-account")},
                       switches, false, kUsage);
    // has(), not required(): this checks only that each option was given, whatever its value.
    for (const QString &name : {QStringLiteral("--from"), QStringLiteral("--name")})
        if (!o.has(name))
            o.refuse(name + QStringLiteral(" is required"));
    // The year's options go together; the switches mean nothing without them.
    const bool opening = o.has(QStringLiteral("--opening-entry-at"));
    // Both or neither: --opening-entry-at 2024-12-31 without --result-account is refused, and so
    // is --result-account on its own.
    if (opening != o.has(QStringLiteral("--result-account")))
        o.refuse(QStringLiteral("--opening-entry-at and --result-account go together"));
    if (!opening && (o.has(switches[0]) || o.has(switches[1])))
        o.refuse(QStringLiteral("--carry-unassigned and --preview need --opening-entry-at"));
    // The configuration is read only after every option check, so a malformed command line fails
    // before info.txt is opened.
    configure(context, o);
    return create(context, o, out);
}
