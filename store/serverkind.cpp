/*
 * Case-insensitive search for "MariaDB" anywhere in the version text.
 */
#include "store/serverkind.h"

bool Is_MariaDb_Server(const QString &serverVersion)
{
    return serverVersion.contains(QLatin1String("MariaDB"), Qt::CaseInsensitive);
}
