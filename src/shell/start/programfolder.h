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

// A user's working folder: the start's "Temp" folder with the user id below it.
QString userTempFolder(const QString &programFolder, int user);

// Copies the report layouts that come with the program (the files of `shippedFolder`) into the
// program folder's "Rapporten" when they are not there, so a layout the office changed is
// never overwritten.
void installShippedReports(const QString &programFolder, const QString &shippedFolder);

// The daily log file of a day: Logboeken/P_yyyymmdd.log under the program folder.
QString dailyLogPath(const QString &programFolder, const QDate &day);

// The service-pack suffix of the caption from the marker files KavriZorvan.sp1 .. sp5.
// The fifth marker is written when missing, so from the first start on the suffix is " SP5".
QString servicePackSuffix(const QString &programFolder);

// The workstation's name as the session registration stores it: every "-" removed.
QString computerName();

} // namespace shell
