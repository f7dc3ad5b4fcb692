#pragma once

#include <QString>
#include <QStringList>

class Connection;

// Prepares a server for the program: the central database with its tables, the default
// database of the company-creation connection, the database users and the group row.
// Every step only adds what is missing, so it can run again on a working installation.
class CentralSetup
{
public:
    // The central database is "revazuzo" on every installation; tests give it a name of their own.
    explicit CentralSetup(Connection &admin, const QString &centralDb = QStringLiteral("revazuzo"));

    void createCentralDatabase();
    // Operator names are unique in the register (on a cluster only a key stops two nodes adding
    // one name at once). An older register gets the key unless names already repeat; those are
    // returned, one line each, and left for the administrator.
    QStringList ensureUniqueOperatorNames();
    // Creates (or re-keys) the database account on every host this program connects from.
    void ensureDatabaseUser(const QString &user, const QString &password);
    // Company databases share the first company's name as their stem (new ones append a number).
    void grantCompanies(const QString &user, const QString &companyStem);
    void grantCentral(const QString &user);
    void ensureGroup(int groupId);

    bool hasActiveOperator();
    // The first operator gets the highest level, so every command and the rights screen stay reachable.
    void addOperator(const QString &name, const QString &password, int level);

    bool groupHasRootPassword(int groupId);
    // The stored root password, unscrambled; empty when none is stored.
    QString storedRootPassword(int groupId, quint16 scrambleKey);
    // Company creation signs in over TCP as `adminUser`: that account is made (or re-keyed) on
    // 127.0.0.1 alone with every privilege, and its password stored scrambled for the group.
    // Root itself keeps only its socket sign-in.
    void setRootPassword(int groupId, const QString &password, quint16 scrambleKey,
                         const QString &adminUser = QStringLiteral("root"));

    // mysql_native_password's stored form: the only form of a password that reaches SQL text.
    static QString nativePasswordHash(const QString &password);
    static QString generatePassword(int length = 20);

private:
    void createAccount(const QString &account, const QString &hash);
    QString table(const char *name) const;
    Connection &m_admin;
    QString m_central;
};
