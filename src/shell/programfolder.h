#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace shell {

// The name of the default workstation settings file in the program folder.
inline constexpr const char *kSettingsFileName = "p_parameters.xml";

// The program folder is the data folder of an installation: the folder of the executable
// when it holds the settings file, else $ZORVAN_HOME, else the user's data folder.
QString resolveProgramFolder(const QString &executableFolder, const QString &zorvanHome,
                             const QString &userDataFolder);
// The same from the running program's environment.
QString programFolder();

// The working folders made under the program folder at every start, in this order.
const QStringList &workingFolders();
// Creates the working folders that are missing; one that cannot be made is skipped.
void createWorkingFolders(const QString &programFolder);

// The daily log file of a day: Logboeken/P_yyyymmdd.log under the program folder.
QString dailyLogPath(const QString &programFolder, const QDate &day);

// The service-pack suffix of the caption from the marker files KavriZorvan.sp1 .. sp5.
// The fifth marker is written when missing, so from the first start on the suffix is " SP5".
QString servicePackSuffix(const QString &programFolder);

// The workstation's name as the session registration stores it: every "-" removed.
QString computerName();

} // namespace shell
