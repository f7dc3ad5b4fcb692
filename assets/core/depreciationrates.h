#pragma once

#include "store/amount.h"

#include <QString>

#include <vector>

class Connection;

// One account's yearly depreciation rate, in percent.
struct RateRow
{
    QString accNo;
    QString description;
    Amount percentage;
};

// The rates table: one rate per asset account, added on the form, changed in the grid.
class DepreciationRates
{
public:
    static QString duplicateMessage();   // "تم تحديد نسبة اللاستهلاك لهذا الحساب سابقاً"
    static QString savedMessage();       // "تمت عملية تحديد نسبة اللاستهلاك"

    explicit DepreciationRates(Connection &company);

    std::vector<RateRow> list();   // by account number

    // False, with nothing written, when a field is empty (the form then does nothing).
    // AssetRefusal for a duplicate account (focus on the account) and for a rate that is no
    // number, negative or beyond the column (focus on the rate).
    bool add(const QString &accNo, const QString &description, const QString &rate);
    // A grid row changed in place, found by the account number it was loaded with; the same
    // checks as the form, and a refusal when the row has gone meanwhile.
    void update(const QString &loadedAccNo, const QString &accNo, const QString &description, const QString &rate);
    void remove(const QString &accNo);

private:
    Connection &m_company;
};
