/*
 * Supplies the lists an operator-to-company assignment screen offers and writes the pairs chosen
 * there. operators() and companies() read the central connection through OperatorAccounts and
 * CompanyRegister. save() writes to the company connection in one transaction, after a rights
 * check. The Company pairs that companies() returns are what save() takes back.
 */
#include "access/core/companyoperators.h"

#include "access/core/companyregister.h"
#include "access/core/operatoraccounts.h"
#include "store/inputerror.h"
#include "store/query.h"
#include "store/rightsgate.h"
#include "store/transaction.h"

CompanyOperators::CompanyOperators(Connection &central, Connection &company)
    : m_central(central), m_company(company)
{
}

QStringList CompanyOperators::operators()
{
    QStringList names;
    // Names keep the order activeOperators returns, and a repeated name keeps only its first
    // place.
    for (const OperatorAccounts::Operator &o : OperatorAccounts(m_central).activeOperators())
        if (!names.contains(o.name))
            names.append(o.name);
    return names;
}

QList<CompanyOperators::Company> CompanyOperators::companies(int groupId)
{
    QList<Company> out;
    for (const CompanyRegister::Company &c : CompanyRegister(m_central).groupCompanies(groupId))
        out.append({c.compname, c.compdata});
    return out;
}

void CompanyOperators::save(const QString &operatorName, const QList<Company> &collected)
{
    // An empty selection returns before the operator check, so it neither throws nor opens a
    // transaction.
    if (collected.isEmpty())
        return;
    if (operatorName.trimmed().isEmpty())
        throw InputError(QStringLiteral("يجب اختيار المشغل اولاً"));
    Transaction transaction(m_company);
    RightsGate::require(m_company, Right::Rights);
    Query q(m_company);
    q.add(QStringLiteral("Insert into usersComp (Name, Company, PathComp) values (:X1, :X2, :X3)"));
    // One query is rebound for each row, and an exception from any row leaves the commit
    // unreached.
    for (const Company &c : collected) {
        q.bindText(QStringLiteral("X1"), operatorName).bindText(QStringLiteral("X2"), c.profile).bindText(QStringLiteral("X3"), c.path);
        q.exec();
    }
    transaction.commit();
}
