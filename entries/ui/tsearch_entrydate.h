#pragma once

#include "entries/ui/entrykeysearch.h"

class QDateEdit;
struct AppContext;

// "بحث عن قيد حسب التاريخ": the ledger lines of one date, with their entry numbers.
class TSearch_EntryDate : public EntryKeySearch
{
    Q_OBJECT

public:
    explicit TSearch_EntryDate(AppContext &context, QWidget *parent = nullptr);

    void search() override;

private:
    QDateEdit *m_date = nullptr;
};
