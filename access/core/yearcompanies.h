#pragma once

#include "statements/core/comparedyearsource.h"

class Connection;

// The group's financial years as the statements set them side by side: the companies of the
// register, the one this company was opened from (the opening record that company's audit
// trail keeps names this one), and a session on one of them on this company's own server.
// The operator needs the report's right in both: the other company's Rights row is read for
// him as it would be had he signed in there (his level and his kind of operator are the same
// register's).
class YearCompanies : public ComparedYearSource
{
public:
    YearCompanies(Connection &company, Connection &central, int groupId);

    std::vector<Company> companies() override;
    QString linkedPrevious() override;
    std::unique_ptr<Connection> open(const QString &database, const QString &right) override;

    // InputError for a name that is not a plain database name, such as one that names another
    // server ("host:db"): only a company of this server can be compared.
    static void checkSameServer(const QString &database);

private:
    Connection &m_company;
    Connection &m_central;
    int m_groupId;
};
