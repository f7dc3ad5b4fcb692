#pragma once

#include <QString>

// major.minor.release of this build.
QString GetAppVersion();
