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
    void ensureCompany(class Connection &admin, QTextStream &log);
    AppConfig m_config;
    InitOptions m_options;
    SecretReader m_readSecret;
};
