#pragma once

#include "store/usererror.h"

// Start-up cannot go on: the message is shown to the operator and the program ends.
class ConfigError : public UserError
{
public:
    explicit ConfigError(const QString &message) : UserError(message) {}
};
