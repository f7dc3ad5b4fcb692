#include "app/core/appcontext.h"

void AppContext::configure(const AppConfig &loaded)
{
    config = loaded;
    GenPasswordField = QStringLiteral("password1");
    GenIP = loaded.line1;
    GenUser = loaded.line2;
    MainServer = loaded.line1;
    IsRozServer = loaded.isRozServer;
    GenGroupID = loaded.groupId;
    MainDBuser = loaded.line2;
    Mainpassword = loaded.dbPassword;
    GenAccLevel = 5;

    ConnectionSettings company;
    company.host = MainServer;
    company.user = MainDBuser;
    company.password = Mainpassword;
    company.port = loaded.port.value_or(0);
    companyConnection.close();
    companyConnection.setSettings(company);

    ConnectionSettings central = company;
    central.user = loaded.centralUser;
    central.database = loaded.centralDatabase;
    centralConnection.close();
    centralConnection.setSettings(central);
}

void AppContext::setPeriod(int month, int year)
{
    GenMon = month;
    GenYear = year;
    GenDate = QStringLiteral("01/%1/%2").arg(month, 2, 10, QLatin1Char('0')).arg(year, 4, 10, QLatin1Char('0'));
}

void AppContext::actFor(const ActingOperator &acting)
{
    companyConnection.actFor(acting);
    centralConnection.actFor(acting);
}

ActingOperator AppContext::actingOperator() const
{
    const ActingOperator &acting = companyConnection.acting();
    if (acting.kind != ActingOperator::Kind::Installation || GenOpName.isEmpty())
        return acting;
    return ActingOperator::signedIn(GenOpName, OperatorLevel, true, {});
}
