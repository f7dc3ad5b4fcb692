#pragma once

#include "app/core/appconfig.h"
#include "store/connection.h"

#include <QDate>
#include <QSet>
#include <QString>

// The run-time state every screen reads: operator, company, working period, print settings,
// and the two connections. Owned by the main window and passed by reference.
struct AppContext
{
    AppConfig config;

    QString MainServer;
    QString MainDBuser;
    QString Mainpassword;
    int GenGroupID = 0;
    QString GenPasswordField = QStringLiteral("password1");
    int GenAccLevel = 5;
    bool IsRozServer = false;

    QString GenDataBase;
    QString GenCompName;
    QString GenCompFooter;
    QString PrnCompName;
    QString PrnCompName_En;
    QString GenOpID;
    int OperatorLevel = 0;
    QString GenOpName;        // the signed-in operator's name (status panel 6)

    // The signed-in operator's rights ("M1" … "M37"), set by the main window; every path that
    // opens a screen or runs an action asks them. An empty right governs nothing.
    bool allRights = true;
    QSet<QString> grantedRights;
    bool allows(const QString &right) const { return right.isEmpty() || allRights || grantedRights.contains(right); }

    // The working month as its first day; invalid until the main window sets it. Its month and
    // year are the working month and year.
    QDate GenDate;
    QString PrnLogo;

    QString xxStyleName;
    bool xxApplyMenus = false;
    bool xxApplyDialogs = false;

    Connection companyConnection;   // the chosen company's database
    Connection centralConnection;   // revazuzo

    // Fills the fields that come from the configuration and sets up both connections
    // (not yet opened): the central one always signs in as the central user.
    void configure(const AppConfig &loaded);
    // Any day of the working month; GenDate becomes its first day.
    void setWorkingMonth(const QDate &day);
    // GenDate, or today before a working month is set.
    QDate workingDateOrToday() const;

    // Whom both connections act for: every governed write asks his rights (RightsGate).
    void actFor(const ActingOperator &acting);
    // The operator the connections act for; before sign-in has told them, the one the
    // context names (an older operator, whose missing row gives every command).
    ActingOperator actingOperator() const;
};
