#include "cli/core/companycommand.h"

#include "access/core/companycreation.h"
#include "access/core/companyregister.h"
#include "access/core/nextyearopening.h"
#include "app/core/appcontext.h"
#include "store/amountformat.h"
#include "store/inputerror.h"

#include <QHash>

namespace {

int usage(QTextStream &err)
{
    err << "usage: sijallan-cli company create --from DB --name NAME [--english-name TEXT] [--header TEXT]\n"
           "                                  [--footer TEXT] [--config-dir DIR]\n"
           "                                  [--opening-entry-at yyyy-mm-dd --result-account ACC\n"
           "                                   [--carry-unassigned] [--preview]]\n"
           "       sijallan-cli company list [--config-dir DIR]\n";
    err.flush();
    return 2;
}

// `switches` take no value; they are stored with an empty one.
bool parse(const QStringList &args, const QStringList &known, QHash<QString, QString> &values,
           const QStringList &switches = {})
{
    for (qsizetype i = 0; i < args.size(); i += 2) {
        if (switches.contains(args.at(i))) {
            values.insert(args.at(i), QString());
            --i;
            continue;
        }
        if (!known.contains(args.at(i)) || i + 1 >= args.size())
            return false;
        values.insert(args.at(i), args.at(i + 1));
    }
    return true;
}

void configure(AppContext &context, const QHash<QString, QString> &values)
{
    context.configure(AppConfig::load(AppConfig::configDirectory(values.value(QStringLiteral("--config-dir")))));
}

int list(AppContext &context, QTextStream &out)
{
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

int create(AppContext &context, const QHash<QString, QString> &values, QTextStream &out)
{
    const QString source = values.value(QStringLiteral("--from"));
    const std::optional<QString> password =
        CompanyRegister(context.centralConnection).rootPassword(context.GenGroupID, context.config.scrambleKey);
    if (!password)
        throw InputError(QStringLiteral("لم يتم تحديد كلمة المرور الرئيسية لقاعدة البيانات"));

    // The program's company account signs in to the source, as a workstation does.
    ConnectionSettings companySettings = context.companyConnection.settings();
    companySettings.database = source;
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
    if (!values.contains(QStringLiteral("--opening-entry-at"))) {
        out << "company " << creation.create(request) << " created\n";
        out.flush();
        return 0;
    }

    NextYearOpening::Request year;
    year.closingDate = QDate::fromString(values.value(QStringLiteral("--opening-entry-at")), Qt::ISODate);
    if (!year.closingDate.isValid())
        throw InputError(QStringLiteral("تاريخ الاقفال «%1» غير صحيح، يكتب yyyy-mm-dd")
                             .arg(values.value(QStringLiteral("--opening-entry-at"))));
    year.resultAccount = values.value(QStringLiteral("--result-account"));
    year.carryUnassigned = values.contains(QStringLiteral("--carry-unassigned"));
    NextYearOpening opening(context.companyConnection, context.centralConnection);
    const NextYearOpening::Plan plan = opening.prepare(year);
    if (values.contains(QStringLiteral("--preview"))) {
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

int Company_Command(const QStringList &args, QTextStream &out, QTextStream &err)
{
    if (args.isEmpty())
        return usage(err);
    const QString action = args.first();
    QHash<QString, QString> values;
    AppContext context;
    if (action == QLatin1String("list")) {
        if (!parse(args.mid(1), {QStringLiteral("--config-dir")}, values))
            return usage(err);
        configure(context, values);
        return list(context, out);
    }
    if (action == QLatin1String("create")) {
        const QStringList known{QStringLiteral("--from"),         QStringLiteral("--name"),
                                QStringLiteral("--english-name"), QStringLiteral("--header"),
                                QStringLiteral("--footer"),       QStringLiteral("--config-dir"),
                                QStringLiteral("--opening-entry-at"), QStringLiteral("--result-account")};
        const QStringList switches{QStringLiteral("--carry-unassigned"), QStringLiteral("--preview")};
        if (!parse(args.mid(1), known, values, switches) || !values.contains(QStringLiteral("--from")) ||
            !values.contains(QStringLiteral("--name")))
            return usage(err);
        // The year's options go together; the switches mean nothing without them.
        const bool opening = values.contains(QStringLiteral("--opening-entry-at"));
        if (opening != values.contains(QStringLiteral("--result-account")) ||
            (!opening && (values.contains(switches[0]) || values.contains(switches[1]))))
            return usage(err);
        configure(context, values);
        return create(context, values, out);
    }
    return usage(err);
}
