/*
 * Works out where the running program finds its run-time folders and its helper programs, starting
 * from the folder of its own executable. programFolder gives that folder, and besideProgram goes
 * one level above it and adds a relative path. dataDirectory lets SIJALLAN_DATA_DIR override the
 * result. program looks in the executable's own folder, then in ../cli. userDataDirectory follows
 * XDG_DATA_HOME and falls back to ~/.local/share.
 */
#include "app/core/runtimefiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

QString programFolder()
{
    // applicationDirPath needs a QCoreApplication. Before one exists, the /proc/self/exe link is
    // resolved to the executable's real folder instead.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}

// `relative` under the folder above the program's: the prefix above an installed bin/, or the
// build tree above shell/, cli/ and tests/.
QString besideProgram(const QString &relative)
{
    // cleanPath removes the "..", so /usr/bin with share/sijallan becomes /usr/share/sijallan.
    return QDir::cleanPath(programFolder() + QStringLiteral("/../") + relative);
}

} // namespace

QString RuntimeFiles::dataDirectory()
{
    const QString fromEnv = qEnvironmentVariable("SIJALLAN_DATA_DIR");
    // An empty variable counts as unset.
    if (!fromEnv.isEmpty())
        return fromEnv;
    return besideProgram(QStringLiteral("share/sijallan"));
}

QString RuntimeFiles::scriptsDirectory()
{
    return besideProgram(QStringLiteral("lib/sijallan"));
}

QString RuntimeFiles::program(const QString &name)
{
    const QDir here(programFolder());
    const QString beside = here.absoluteFilePath(name);
    // isExecutable is false for a missing file as well. Then build/shell/ gives build/cli/<name>,
    // returned without checking that it exists.
    if (QFileInfo(beside).isExecutable())
        return beside;
    return QDir::cleanPath(here.absoluteFilePath(QStringLiteral("../cli/") + name));
}

QString RuntimeFiles::userDataDirectory()
{
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    // An empty XDG_DATA_HOME is treated the same as an unset one.
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return base + QStringLiteral("/sijallan");
}
