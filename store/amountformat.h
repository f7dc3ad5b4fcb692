#pragma once

#include "store/amount.h"
#include "store/dinardirham.h"

#include <QString>

// Delphi FormatFloat patterns made of '0', '#', ',' and one '.', e.g. "###,###,##0.000".
// Rounds half away from zero; throws std::invalid_argument for a pattern it cannot read.
QString Format_Amount(const Amount &amount, const QString &pattern);

// Fixed three decimals, no grouping: "5.000", "-250.500".
QString Amount_To_Text(const Amount &amount);

// Dinars truncated toward zero and the remaining dirhams with the same sign.
DinarDirham Split_Dinar_Dirham(const Amount &amount);
