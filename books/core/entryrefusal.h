#pragma once

#include "store/inputerror.h"

// A refused step of an entry screen that names the field the operator has to put right, so
// the screen can move the focus there.
class EntryRefusal : public InputError
{
public:
    // Lines: the buffer holds other lines than the screen shows; it shows them again.
    enum class Field { Number, Amount, Account, Lines };

    EntryRefusal(Field field, const QString &message)
        : InputError(message), m_field(field) {}

    Field field() const { return m_field; }

private:
    Field m_field;
};
