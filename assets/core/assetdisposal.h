#pragma once

#include "assets/core/assetrecord.h"
#include "store/amount.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

class Connection;

// What the disposal form holds when "استبعاد" is pressed.
struct DisposalInput
{
    int sn = 0;            // the chosen asset's serial; 0 while none is chosen
    QString quantity;      // quantity to dispose of, as typed
    QDate date;
    QString reason;
    std::optional<AssetRecord> shown;   // the asset as the form showed it
};

// What a disposal left behind.
struct DisposalOutcome
{
    Amount remaining;      // quantity still held; zero when the asset left the register
    bool removed = false;
};

// Disposal of an asset or part of its quantity: a row in `cancelled`, the asset reduced or
// removed, both in one transaction. The asset is read again, locked, by its serial, so what
// the screen showed cannot be disposed of twice from two workstations.
class AssetDisposal
{
public:
    static QString question(const QString &name);   // asked on choosing a row
    static QString doneMessage();                   // "تم استبعاد هذا الأصل بنجاح"

    explicit AssetDisposal(Connection &company);

    std::vector<AssetRecord> registerRows();        // the whole register by purchase date

    // The form's checks in its order, then the stored asset's: gone or changed since the form
    // showed it (Field::Asset; the screen lists the register again), quantity above what it
    // holds now. Each refusal is an AssetRefusal naming its field.
    DisposalOutcome dispose(const DisposalInput &input);
    static QString changedMessage();
    // The department's name for the form, or its number when it has none.
    QString departmentName(const std::optional<int> &deptNo);

private:
    Connection &m_company;
};
