#pragma once

#include <QList>
#include <QString>

#include <optional>

class Connection;

// The register of companies in the central database (portfolio) and the group's stored root
// password.
class CompanyRegister
{
public:
    struct Company
    {
        int sn = 0;
        int compid = 0;
        int groupid = 0;
        QString compname;
        QString compename;
        QString compdata;
        QString cheader;
        QString cfooter;
    };

    static constexpr int kNameLength = 100;
    static constexpr int kPageTextLength = 150;

    explicit CompanyRegister(Connection &central);

    // The group's companies in register order.
    QList<Company> groupCompanies(int groupId);
    // The row a workstation signed in to this database takes its name, header and footer from:
    // the register's first row naming it, in any group and whatever the case; nothing when
    // none does.
    std::optional<Company> find(const QString &compdata);
    // Every group's companies, for the list window.
    QList<Company> allCompanies();
    // Writes the names, header and footer of the row `sn`; the database name stays.
    void update(const Company &company);

    // The unscrambled root password, or nothing when the group has none stored.
    std::optional<QString> rootPassword(int groupId, quint16 scrambleKey);

    // The four texts fit their columns and hold no control character (InputError).
    static void checkTexts(const Company &company);

private:
    QList<Company> read(bool wholeRegister, int groupId);
    Connection &m_central;
};
