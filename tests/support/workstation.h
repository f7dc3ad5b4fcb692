#pragma once

#include "app/core/appconfig.h"
#include "app/core/appcontext.h"
#include "store/connectionsettings.h"
#include "tests/support/testserver.h"

#include <QString>
#include <QStringList>

// A workstation's info.txt. Without a central database it names none and the screens work on
// the company alone; with one it points at the test server's, in the given group.
inline AppConfig Test_Workstation_Config(const QString &centralDatabase = {}, int group = 1,
                                         bool administrator = false)
{
    if (centralDatabase.isEmpty())
        return AppConfig::parse(QStringLiteral("info.txt"),
                                {QStringLiteral("127.0.0.1"), QStringLiteral("u"), QString::number(group)});
    const ConnectionSettings s = Test_Server_Settings();
    QStringList lines = {s.host, s.user, QString::number(group), QString(),
                         s.port ? QString::number(s.port) : QString(), QString(),
                         QStringLiteral("db_password=") + s.password,
                         QStringLiteral("central_user=") + s.user,
                         QStringLiteral("central_database=") + centralDatabase};
    if (administrator)
        lines.append(QStringLiteral("admin_user=") + s.user);
    return AppConfig::parse(QStringLiteral("info.txt"), lines);
}

// The context a screen test starts from: the workstation configured, the company's books open.
inline void Open_Test_Workstation(AppContext &context, const ConnectionSettings &company,
                                  const AppConfig &config = Test_Workstation_Config())
{
    context.configure(config);
    context.companyConnection.setSettings(company);
}
