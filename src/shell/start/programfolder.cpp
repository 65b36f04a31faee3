#include "programfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QSysInfo>

namespace shell {

const QStringList &workingFolders()
{
    static const QStringList folders{
        "SQLTemplates", "Scanner", "Certificaten", "OnlineRapporten", "Communicatie", "Communicatie/Planning",
        "Communicatie/Planning/PDF", "Communicatie/Planning/Excel", "Aut", "Aut/Backups", "Aut/Verslag",
        "ForcedUpdates", "Export", "Import", "Standaard", "Gebruikers", "SQLScripts", "Gpsmap", "Temp",
        "Logboeken", "Rapporten", "Rapporten/PDF", "Macros", "QDF", "Datacom", "Datacom/Chat", "PDF", "YOS",
        "CZ80", "CZ80/Backups", "Zorvan", "TempDownloads", "PDF/Facturen", "PDF/Orders", "PDF/Offertes",
        "PDF/Taxibon", "achmea", "achmea/In", "achmea/Uit", "achmea/Backups", "achmea/Backups/In",
        "achmea/Backups/Uit", "achmea/Backups/Error", "Humannet", "PZN", "PZN/LOGS", "PZN/BACKUPS",
        "PZN/BACKUPS/IN", "PZN/BACKUPS/UIT", "PZN/UIT", "ZRxMMData", "ZRxMMData/Logs", "ZRxMMData/Config",
        "ZRxMMData/XML", "ZRxMMData/XML/TV"};
    return folders;
}

void createWorkingFolders(const QString &programFolder)
{
    QDir root(programFolder);
    for (const QString &folder : workingFolders())
        if (!root.exists(folder))
            root.mkpath(folder);   // a failure leaves the folder missing; its writer fails there
}

QString userTempFolder(const QString &programFolder, int user)
{
    return QDir(programFolder).filePath(QStringLiteral("Temp/%1").arg(user));
}

void installShippedReports(const QString &programFolder, const QString &shippedFolder)
{
    const QDir target(QDir(programFolder).filePath(QStringLiteral("Rapporten")));
    if (!target.exists() && !QDir().mkpath(target.path()))
        return;
    const QDir shipped(shippedFolder);
    for (const QString &name : shipped.entryList(QDir::Files)) {
        const QString destination = target.filePath(name);
        if (QFileInfo::exists(destination))
            continue;
        if (QFile::copy(shipped.filePath(name), destination))
            // Resource files come read-only; the office edits its layouts in place.
            QFile::setPermissions(destination, QFile::permissions(destination) | QFileDevice::WriteOwner);
    }
}

QString dailyLogPath(const QString &programFolder, const QDate &day)
{
    return QDir(programFolder).filePath(QStringLiteral("Logboeken/P_") + day.toString(QStringLiteral("yyyyMMdd"))
                                        + QStringLiteral(".log"));
}

QString servicePackSuffix(const QString &programFolder)
{
    const QDir root(programFolder);
    QString suffix;
    for (int n = 1; n <= 4; ++n)
        if (root.exists(QStringLiteral("KavriZorvan.sp%1").arg(n)))
            suffix = QStringLiteral(" SP%1").arg(n);
    const QString sp5 = root.filePath(QStringLiteral("KavriZorvan.sp5"));
    if (!QFileInfo::exists(sp5)) {
        QFile marker(sp5);
        if (marker.open(QIODevice::WriteOnly | QIODevice::Text))
            marker.write("Kavri Zorvan SP 5\n");
    }
    if (QFileInfo::exists(sp5))
        suffix = QStringLiteral(" SP5");
    return suffix;
}

QString computerName()
{
    return QSysInfo::machineHostName().remove(QLatin1Char('-'));
}

} // namespace shell
