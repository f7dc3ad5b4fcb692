#pragma once

#include "store/actingoperator.h"

#include <QString>

struct ConnectionSettings
{
    QString host;
    unsigned int port = 0;      // 0: the client library's default port
    QString user;
    QString password;
    QString database;           // empty: no default database
    QString socket;             // a Unix socket path, used when host is "localhost"
    ActingOperator acting;      // who the program acts for; copies of the settings carry him along
};
