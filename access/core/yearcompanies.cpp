/*
 * Serves the year comparison with the group's companies from the central register. It finds the
 * company this one was opened from by probing each other company's audit trail for an OpenYear row
 * that names this database. It can also open a session on a registered company of the same server,
 * once the name has been checked and the operator's right there has been confirmed.
 */
#include "access/core/yearcompanies.h"

#include "access/core/companyregister.h"
#include "books/core/audittrail.h"
#include "store/connection.h"
#include "store/dberror.h"
#include "store/identifier.h"
#include "store/inputerror.h"
#include "store/query.h"
#include "store/rightsgate.h"

#include <QRegularExpression>

YearCompanies::YearCompanies(Connection &company, Connection &central, int groupId)
    : m_company(company), m_central(central), m_groupId(groupId)
{
}

std::vector<ComparedYearSource::Company> YearCompanies::companies()
{
    std::vector<Company> out;
    // Each register entry's compdata becomes the database name of the pair.
    for (const CompanyRegister::Company &c : CompanyRegister(m_central).groupCompanies(m_groupId))
        out.push_back({c.compname, c.compdata});
    return out;
}

QString YearCompanies::linkedPrevious()
{
    const QString self = m_company.currentDatabase();
    QString found;
    // Every probe runs on this company's connection and qualifies the table with the other
    // database's name; this company itself is skipped, whatever the case of its name.
    for (const Company &c : companies()) {
        if (c.database.compare(self, Qt::CaseInsensitive) == 0)
            continue;
        try {
            Query q(m_company);
            // The name goes through Checked_Identifier before it is put into the SQL text.
            q.add(QStringLiteral("Select 1 as x From %1.audittrail Where action= :AC and detail= :DB Limit 1")
                      .arg(Checked_Identifier(c.database)));
            q.bindText(QStringLiteral("AC"), AuditTrail::code(AuditTrail::Action::OpenYear));
            q.bindText(QStringLiteral("DB"), self);
            q.open();
            // The latest in the register, should a year have been opened twice.
            if (!q.isEmpty())
                found = c.database;
        } catch (const UserError &) {
            // A company this account cannot read, or without a trail, opened nothing here.
        }
    }
    // When several companies match, the last one in register order wins; when none does, the
    // result is empty.
    return found;
}

void YearCompanies::checkSameServer(const QString &database)
{
    // A colon, at sign, slash or backslash anywhere in the name marks it as naming another server.
    static const QRegularExpression otherServer(QStringLiteral("[:@/\\\\]"));
    if (database.contains(otherServer))
        throw InputError(QStringLiteral("المقارنة ممكنة مع جهة على نفس الخادم فقط، وليس «%1»").arg(database));
    // Called for its checks; the returned value is not used.
    Checked_Identifier(database);
}

std::unique_ptr<Connection> YearCompanies::open(const QString &database, const QString &right)
{
    checkSameServer(database);
    QString registered;
    // Keeps the register's own spelling of a case-insensitive match, and the new session uses that
    // spelling.
    for (const Company &c : companies()) {
        if (c.database.compare(database, Qt::CaseInsensitive) == 0)
            registered = c.database;
    }
    if (registered.isEmpty())
        throw InputError(QStringLiteral("الجهة «%1» ليست من جهات هذه المجموعة").arg(database));

    // Only the database changes from the company session's settings. For an operator, the rights
    // are also read in that database.
    ConnectionSettings settings = m_company.settings();
    settings.database = registered;
    if (settings.acting.kind == ActingOperator::Kind::Operator)
        settings.acting.rightsDatabase = registered;
    auto other = std::make_unique<Connection>(settings);
    other->open();
    // The rights are those of the acting operator on the new session; on a refusal the session is
    // destroyed as the exception leaves.
    if (!RightsGate::rightsOf(*other, other->acting()).allows(right))
        throw InputError(QStringLiteral("لا تملك صلاحية هذا التقرير في الجهة «%1»").arg(registered));
    return other;
}
