/*
 * Asks Qt's network information backend whether the workstation is online, loading the default
 * backend on first use.
 */
#include "shell/ui/internetstate.h"

#include <QNetworkInformation>

bool Is_Internet_Connected()
{
    if (!QNetworkInformation::instance() && !QNetworkInformation::loadDefaultBackend())
        return true;
    const auto *info = QNetworkInformation::instance();
    if (!info || !info->supports(QNetworkInformation::Feature::Reachability))
        return true;
    const auto state = info->reachability();
    // Unknown counts as online, as does a missing backend.
    return state == QNetworkInformation::Reachability::Online
           || state == QNetworkInformation::Reachability::Unknown;
}
