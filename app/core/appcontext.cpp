/*
 * Copies a loaded configuration into the context's fields and both connection settings, stores the
 * working month as its first day, and passes the acting operator to both connections at once.
 */
#include "app/core/appcontext.h"

#include "store/bookcalendar.h"

void AppContext::configure(const AppConfig &loaded)
{
    config = loaded;
    GenPasswordField = QStringLiteral("password1");
    MainServer = loaded.line1;
    IsRozServer = loaded.isRozServer;
    GenGroupID = loaded.groupId;
    MainDBuser = loaded.line2;
    Mainpassword = loaded.dbPassword;
    GenAccLevel = 5;

    // An unset port becomes 0. The connection is closed before new settings are applied, so no
    // open session keeps the old ones.
    ConnectionSettings company;
    company.host = MainServer;
    company.user = MainDBuser;
    company.password = Mainpassword;
    company.port = loaded.port.value_or(0);
    companyConnection.close();
    companyConnection.setSettings(company);

    // Copied from the company settings, so only the user and the database differ.
    ConnectionSettings central = company;
    central.user = loaded.centralUser;
    central.database = loaded.centralDatabase;
    centralConnection.close();
    centralConnection.setSettings(central);
}

void AppContext::setWorkingMonth(const QDate &day)
{
    GenDate = BookCalendar::monthStart(day);
}

QDate AppContext::workingDateOrToday() const
{
    return GenDate.isValid() ? GenDate : QDate::currentDate();
}

void AppContext::actFor(const ActingOperator &acting)
{
    companyConnection.actFor(acting);
    centralConnection.actFor(acting);
}

ActingOperator AppContext::actingOperator() const
{
    const ActingOperator &acting = companyConnection.acting();
    // A signed-in operator is built from the context's name and level only while the connections
    // still act as the installation and a name is known.
    if (acting.kind != ActingOperator::Kind::Installation || GenOpName.isEmpty())
        return acting;
    return ActingOperator::signedIn(GenOpName, OperatorLevel, true, {});
}
