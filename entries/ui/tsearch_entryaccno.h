#pragma once

#include "entries/ui/entrykeysearch.h"

class QLineEdit;
struct AppContext;

// "بحث عن قيد حسب رقم الحساب": the ledger lines of one account (not of its sub-accounts).
class TSearch_EntryAccNo : public EntryKeySearch
{
    Q_OBJECT

public:
    explicit TSearch_EntryAccNo(AppContext &context, QWidget *parent = nullptr);

    void search() override;

private:
    QLineEdit *m_account = nullptr;
};
