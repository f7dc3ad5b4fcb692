#pragma once

#include "statements/ui/statementlistscreen.h"

// "حساب الارباح والخسائر": one month of the profit and loss account and the transfer of its net
// result to the balance sheet.
class TArbah_Khasaer : public StatementListScreen
{
    Q_OBJECT

public:
    TArbah_Khasaer(AppContext &context, ScreenHost &host, QWidget *parent = nullptr);
};
