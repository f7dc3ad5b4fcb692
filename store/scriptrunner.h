#pragma once

#include <QString>
#include <QStringList>

class Connection;

// Splits a script into statements ended by ";" (outside quotes), skipping lines that begin
// with "--", and runs them one after another; the first failure stops the script.
class ScriptRunner
{
public:
    static QStringList split(const QString &script);
    static void run(Connection &connection, const QString &script);
};
