#pragma once

#include "assets/core/assetrecord.h"
#include "store/amount.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

class Connection;

// What the add form holds when "حفظ" is pressed, as typed.
struct AssetInput
{
    QString name;
    QString accNo;
    QString quantity;
    QDate date;
    QString price;
    QString previous;              // empty is taken as 0.000
    std::optional<int> deptNo;     // none: no department chosen
};

// A register row as the edit grid holds it after the operator changed cells in place.
struct AssetEdit
{
    QString name;
    QString deptNo;
    QString accNo;
    QDate date;
    QString quantity;
    QString price;
    QString total;
    QString previous;
    QString nesba;                 // empty stores none
};

// The fixed-asset register: adding on the form, editing and deleting in the grid. Nothing here
// writes to the ledger.
class AssetRegister
{
public:
    static QString savedMessage();                    // "تم تسجيل هذا الأصل بنجاح"
    static QString deleteQuestion(const QString &name);
    static QString deletedMessage();                  // "تم حذف هذا الاصل من قائمة الاصول"

    explicit AssetRegister(Connection &company);

    // The total box on leaving the price: quantity × price with three decimals, or empty text
    // while either is empty or not a number.
    static QString totalText(const QString &quantity, const QString &price);

    // Checks in the form's order, each an AssetRefusal naming its field; the purchase value is
    // worked out here from quantity and price, whatever the total box showed. Returns the serial.
    int add(const AssetInput &input);

    std::vector<AssetRecord> list();   // the whole register, in the table's order

    // Saves a grid row. Refused when the row has gone or was changed on another workstation
    // since it was loaded. A changed quantity or price recomputes the total unless the total
    // itself was changed too.
    void update(const AssetRecord &loaded, const AssetEdit &edit);
    void remove(int sn);

private:
    Connection &m_company;
};
