#pragma once

#include "store/connectionsettings.h"

#include <QString>
#include <QStringList>

#include <functional>

class Connection;

// A new company (or a new financial year) of the group: its database with every table, the
// chart, rights and operators of a source company, then its register row, last, so that a
// failure part way leaves no row and running again completes the same database.
class CompanyCreation
{
public:
    struct Request
    {
        QString sourceData;     // the source company's database
        QString name;           // compname
        QString englishName;
        QString header;
        QString footer;
    };

    struct Numbering
    {
        int compid = 0;
        QString database;
    };

    // `stem`: the database name new companies are numbered after (the signed-in company's).
    // `grantees`: the accounts ('user'@'host') that get every privilege on the new database.
    CompanyCreation(Connection &central, const ConnectionSettings &admin, int groupId, const QString &stem,
                    const QStringList &grantees);

    // The administrator account on the configured server, without a default database.
    static ConnectionSettings adminSettings(const ConnectionSettings &server, const QString &adminUser,
                                            const QString &password);
    // The account a connection signed in as, quoted for a GRANT.
    static QString accountOf(Connection &connection);
    // Every privilege on that one database (never a pattern: "_" is escaped) for each account
    // ('user'@'host'), through an administrator's connection. Used for a new company and a
    // restored one alike.
    static void grantDatabase(Connection &admin, const QString &database, const QStringList &grantees);
    // The database part of a GRANT naming exactly that database.
    static QString grantTarget(const QString &database);
    // New companies are named after a stem: refused when the stem begins the name of the
    // central database or of one of the server's own (mysql, information_schema, …).
    static void checkStem(const QString &stem, const QString &centralDatabase);
    // The grantees of a new company: the accounts the central and the company connection sign
    // in as.
    static QStringList workstationAccounts(Connection &central, Connection &company);

    // compid: the group's largest plus one; database: the stem and the group's largest sn plus one.
    Numbering numbering();

    // Returns the new company's database. Throws InputError for a refusal, DbError from the server.
    QString create(const Request &request);
    // As create(), and `fill` writes into the new database once it is built, before its register
    // row: on a failure there, or of the register row, the database is dropped again.
    QString create(const Request &request, const std::function<void(Connection &company)> &fill);
    // The database holding the register.
    QString centralDatabase() const;

    // Takes back a company create() made: its register row, then its database.
    void discard(const QString &database);

    // A database that already holds a company's books (a restored copy) becomes a company of
    // the group as create() makes one: the grantees get their rights on it, then its register
    // row is added (request.sourceData unused). A database the register names already keeps
    // its row; returns that company's name, or an empty text when a row was added.
    QString registerExisting(const Request &request, const QString &database);

private:
    Numbering lockedNumbering();
    void checkSource(const QString &source);
    void checkTarget(Connection &admin, const QString &database);
    void checkName(const Request &request);
    void grantAccess(Connection &admin, const QString &database);
    void claimDatabase(Connection &admin, const QString &database);
    // On a database claimDatabase() made ours.
    void buildDatabase(Connection &admin, const QString &database, const QString &source,
                       const std::function<void(Connection &company)> &fill);
    void copyFromSource(Connection &company, const QString &source);
    void addRegisterRow(const Request &request, const Numbering &numbering);

    Connection &m_central;
    ConnectionSettings m_admin;
    int m_groupId;
    QString m_stem;
    QStringList m_grantees;
};
