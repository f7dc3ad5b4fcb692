#include "store/ledger/workstation.h"

void Set_Arabic_Keyboard()
{
}

void Set_English_Keyboard()
{
}

qint64 Ceil_Difference(Amount a, Amount b)
{
    // Both lie within decimal(18,3), so the raw difference cannot overflow 64 bits.
    const qint64 d = a.thousandths() - b.thousandths();
    return d >= 0 ? (d + 999) / 1000 : -((-d) / 1000);
}
