#pragma once

#include "store/amount.h"

#include <QString>
#include <QStringList>

class Connection;

// The account's name, empty text when the chart has no such account.
QString Get_Account_Name(Connection &conn, const QString &accNo);

// The stored working period; today's month / year while `thismonth` has no row or holds NULL.
int Stored_Month(Connection &conn);
int Stored_Year(Connection &conn);

// Yearly depreciation rate of the asset account in percent; 0 when it has none.
Amount Get_Percentage(Connection &conn, const QString &accNo);

