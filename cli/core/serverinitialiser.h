#pragma once

#include "app/core/appconfig.h"
#include "store/connectionsettings.h"

#include <QString>
#include <QTextStream>

#include <functional>

struct InitOptions
{
    ConnectionSettings admin;          // an account that may create databases and users
    QString companyDb = QStringLiteral("sijallan");
    QString companyName = QStringLiteral("شركة النور للتجارة العامة");
    QString companyNameEn = QStringLiteral("Al Noor General Trading Co.");
    QString operatorName;
    bool privateInstance = false;      // also give root a password and keep it for company creation
    bool rekeyAccounts = false;        // an existing account with another password takes the configured one
    bool demo = true;                  // a year of sample entries in the first company
    QString dataDir;
    int year = 0;
};

// Sets up a server for the program, step by step, each step only adding what is missing.
class ServerInitialiser
{
public:
    using SecretReader = std::function<QString(const QString &prompt)>;

    ServerInitialiser(const AppConfig &config, const InitOptions &options, SecretReader readSecret);
    void run(QTextStream &log);

private:
    // What must hold before anything is made: names, the accounts, no published secrets.
    void checkBeforeMaking(class CentralSetup &setup, class Connection &admin, QTextStream &log);
    void ensureCompany(class Connection &admin, QTextStream &log);
    AppConfig m_config;
    InitOptions m_options;
    SecretReader m_readSecret;
};
