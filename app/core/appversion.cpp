#include "app/core/appversion.h"

#include <QStringList>

QString GetAppVersion()
{
    const QStringList parts = QStringLiteral(SIJALLAN_VERSION).split(QLatin1Char('.'));
    return parts.mid(0, 3).join(QLatin1Char('.'));
}
