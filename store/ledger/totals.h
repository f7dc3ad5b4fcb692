#pragma once

#include "store/amount.h"

#include <QString>

class Connection;

// The largest entry number plus one, as text; "1" when there is none.
QString Next_Entity_No(Connection &conn);
QString Next_Entity_No_In_Month(Connection &conn, const QString &month, const QString &year);
