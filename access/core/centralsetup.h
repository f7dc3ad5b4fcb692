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
    enum class AccountState { Missing, SamePassword, OtherPassword };
    // Whether 'user'@'host' exists, and whether `password` opens it.
    AccountState accountState(const QString &user, const QString &host, const QString &password);
    // The hosts this program connects from, where the workstation accounts live.
    static const QStringList &accountHosts();

    // Refuses (InputError) an account of the server's administration as a workstation account:
    // one of `administrators`, or one holding a privilege over the whole server.
    void checkWorkstationAccount(const QString &user, const QStringList &administrators);
    // Creates the database account on every host this program connects from. An account that
    // exists with another password is changed only when `rekey` says so, else refused with the
    // reason: it may be another group's, or not this program's at all.
    void ensureDatabaseUser(const QString &user, const QString &password, bool rekey = false);
    // The refusal ensureDatabaseUser would give, before anything is made.
    void checkAccountPasswords(const QString &user, const QString &password, bool rekey);
    // Every privilege on exactly these databases, on every host of the user.
    void grantDatabases(const QString &user, const QStringList &databases);
    // Takes back grants on database patterns (an older release granted the company stem
    // followed by "%"); returns the patterns revoked.
    QStringList revokePatternGrants(const QString &user);
    // The databases of every company in the register that exist on the server.
    QStringList registeredDatabases();
    void grantCentral(const QString &user);
    void ensureGroup(int groupId);

    bool hasActiveOperator();
    // The first operator gets the highest level, so every command and the rights screen stay reachable.
    void addOperator(const QString &name, const QString &password, int level);

    bool groupHasRootPassword(int groupId);
    // The stored root password, unscrambled; empty when none is stored.
    QString storedRootPassword(int groupId, quint16 scrambleKey);
    // Company creation signs in over TCP as `adminUser`: that account is made on 127.0.0.1
    // alone with every privilege, and its password stored scrambled for the group. Root itself
    // keeps only its socket sign-in. An existing account with another password is refused
    // unless `rekey`.
    void setRootPassword(int groupId, const QString &password, quint16 scrambleKey,
                         const QString &adminUser = QStringLiteral("root"), bool rekey = false);

    // mysql_native_password's stored form: the only form of a password that reaches SQL text.
    static QString nativePasswordHash(const QString &password);
    static QString generatePassword(int length = 20);

private:
    void ensureAccount(const QString &user, const QString &host, const QString &password, bool rekey);
    QString table(const char *name) const;
    Connection &m_admin;
    QString m_central;
};
