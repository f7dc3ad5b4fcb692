#pragma once

#include <QString>

// Only MariaDB servers are supported: MySQL 8 refuses the session mode and some statements.
// True for the version text a MariaDB server reports ("10.11.6-MariaDB-0+deb12u1").
bool Is_MariaDb_Server(const QString &serverVersion);
