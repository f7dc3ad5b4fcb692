#pragma once

#include "store/amount.h"

#include <QString>

class Connection;

// |credit - debit| of every `details` line of the year whose account begins with prefix
// (characters of prefix taken literally). An empty month covers the whole year; otherwise the
// month must be an integer (InputError) and is compared as two digits, "3" finding "03".
Amount Account_Balance(Connection &conn, const QString &prefix, const QString &year, const QString &month);

// The largest entry number plus one, as text; "1" when there is none.
QString Next_Entity_No(Connection &conn);
QString Next_Entity_No_In_Month(Connection &conn, const QString &month, const QString &year);
