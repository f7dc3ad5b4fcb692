#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class Connection;

// Which companies an operator works on, kept in the company database's usersComp. The
// operators and companies offered come from the central register, which is kept up to date.
class CompanyOperators
{
public:
    struct Company
    {
        QString profile;   // the company as shown
        QString path;      // its database
    };

    CompanyOperators(Connection &central, Connection &company);

    QStringList operators();
    QList<Company> companies(int groupId);
    // One row per collected company, in order, all or none. Throws InputError without an operator.
    void save(const QString &operatorName, const QList<Company> &collected);

private:
    Connection &m_central;
    Connection &m_company;
};
