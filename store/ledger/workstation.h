#pragma once

#include "store/amount.h"

#include <QtGlobal>

// Keyboard layout switching has no counterpart here: the operator's own layout stays active.
void Set_Arabic_Keyboard();
void Set_English_Keyboard();

// The smallest integer not below a - b, computed on the exact thousandths.
qint64 Ceil_Difference(Amount a, Amount b);
