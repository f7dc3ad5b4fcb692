#include "app/core/runtimefiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// `relative` below the installation prefix (the parent of the program's bin/), or the
// source tree's folder when the program does not run from an installation.
QString installedOr(const QString &relative, const QString &sourceFolder)
{
    if (QCoreApplication::instance()) {
        const QDir bin(QCoreApplication::applicationDirPath());
        if (bin.dirName() == QLatin1String("bin")) {
            const QString installed = QDir::cleanPath(bin.absoluteFilePath(QStringLiteral("../") + relative));
            if (QFileInfo(installed).isDir())
                return installed;
        }
    }
    return QStringLiteral(SIJALLAN_SOURCE_DIR "/") + sourceFolder;
}

} // namespace

QString RuntimeFiles::dataDirectory()
{
    const QString fromEnv = qEnvironmentVariable("SIJALLAN_DATA_DIR");
    if (!fromEnv.isEmpty())
        return fromEnv;
    return installedOr(QStringLiteral("share/sijallan"), QStringLiteral("data"));
}

QString RuntimeFiles::scriptsDirectory()
{
    return installedOr(QStringLiteral("lib/sijallan"), QStringLiteral("scripts"));
}

QString RuntimeFiles::program(const QString &name)
{
    const QDir here(QCoreApplication::applicationDirPath());
    const QString beside = here.absoluteFilePath(name);
    if (QFileInfo(beside).isExecutable())
        return beside;
    return QDir::cleanPath(here.absoluteFilePath(QStringLiteral("../cli/") + name));
}

QString RuntimeFiles::userDataDirectory()
{
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return base + QStringLiteral("/sijallan");
}
