#pragma once

#include "statements/ui/statementlistscreen.h"

// "حساب الايرادات والمصروفات": one month of the revenues and expenses account, for organisations
// that trade no goods, and the transfer of its net result to the balance sheet.
class TErad_Masrof : public StatementListScreen
{
    Q_OBJECT

public:
    TErad_Masrof(AppContext &context, ScreenHost &host, QWidget *parent = nullptr);
};
