#pragma once

#include "store/usererror.h"

// Bad input caught before any statement runs; the message is shown to the operator as it is.
class InputError : public UserError
{
public:
    explicit InputError(const QString &message) : UserError(message) {}
};
