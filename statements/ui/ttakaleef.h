#pragma once

#include "statements/ui/sidebysidestatementscreen.h"

// "حساب التشغيل (التكاليف)": the cost accounts of a year against the trading account's
// revenues; no transfer.
class TTakaleef : public SideBySideStatementScreen
{
    Q_OBJECT

public:
    explicit TTakaleef(AppContext &context, QWidget *parent = nullptr);
};
