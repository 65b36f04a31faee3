#include "programfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {

QString resolveProgramFolder(const QString &executableFolder, const QString &zorvanHome,
                             const QString &userDataFolder)
{
    if (!executableFolder.isEmpty() && QFileInfo::exists(QDir(executableFolder).filePath(kSettingsFileName)))
        return QDir::cleanPath(executableFolder);
    if (!zorvanHome.isEmpty())
        return QDir::cleanPath(zorvanHome);
    return QDir::cleanPath(userDataFolder);
}

QString programFolder()
{
    const QString folder = resolveProgramFolder(QCoreApplication::applicationDirPath(),
                                                qEnvironmentVariable("ZORVAN_HOME"),
                                                QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    QDir().mkpath(folder);
    return folder;
}

} // namespace platform
