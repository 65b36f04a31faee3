#pragma once

#include <platform/programfolder.h>

#include <QDate>
#include <QString>
#include <QStringList>

namespace shell {

using platform::kSettingsFileName;
using platform::programFolder;
using platform::resolveProgramFolder;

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
