#pragma once

#include "app/core/appconfig.h"
#include "store/connectionsettings.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

// Options of the form --name value or --flag; anything else is a usage error. Words that are
// not options are kept in order when `positional` is allowed.
struct Options
{
    QHash<QString, QString> values;
    QSet<QString> flags;
    QStringList positional;
};

std::optional<Options> parseOptions(const QStringList &args, const QSet<QString> &valued, const QSet<QString> &flags,
                                    bool positional = false);

// Reads a line from the terminal without echoing it.
QString readSecret(const QString &prompt);

// The administrator's account: through the socket when one is given, else the configured server.
ConnectionSettings adminSettings(const Options &o, const AppConfig &config);

extern const QSet<QString> kAdminOptions;
