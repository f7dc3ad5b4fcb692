#pragma once

#include "store/usererror.h"

#include <QDir>

// Bad input caught before any statement runs; the message is shown to the operator as it is.
class InputError : public UserError
{
public:
    explicit InputError(const QString &message) : UserError(message) {}

    // A file the operator named that could not be made; `reason` says why when it is known.
    static InputError fileNotCreated(const QString &path, const QString &reason = {})
    {
        QString message = QStringLiteral("تعذر إنشاء الملف %1").arg(QDir::toNativeSeparators(path));
        if (!reason.isEmpty())
            message += QStringLiteral(": ") + reason;
        return InputError(message);
    }
};
