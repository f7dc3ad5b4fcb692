#pragma once

#include "store/inputerror.h"

// A refused input of an asset screen. It names the field to put right, so the screen can move
// the focus there; the message is shown as it is.
class AssetRefusal : public InputError
{
public:
    enum class Field {
        None,
        Description,
        Account,
        Quantity,
        Date,
        Price,
        PreviousDepreciation,
        Department,
        Rate,
        DeptNumber,
        DeptName,
        Asset,
        AssetQuantity,
        DisposalQuantity,
        Reason,
    };

    AssetRefusal(Field field, const QString &message)
        : InputError(message), m_field(field) {}

    Field field() const { return m_field; }

private:
    Field m_field;
};
