#pragma once

#include "entries/ui/entrykeysearch.h"

class AmountEdit;
struct AppContext;

// "بحث عن قيد حسب القيمة المالية": the ledger lines carrying an amount on either side.
class TSearch_EntryMoney : public EntryKeySearch
{
    Q_OBJECT

public:
    explicit TSearch_EntryMoney(AppContext &context, QWidget *parent = nullptr);

    void search() override;

private:
    AmountEdit *m_amount = nullptr;
};
