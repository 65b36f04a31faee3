#pragma once

#include <QString>

namespace platform {

// The name of the default workstation settings file in the program folder.
inline constexpr const char *kSettingsFileName = "p_parameters.xml";

// The program folder is the data folder of an installation: the folder of the executable
// when it holds the settings file, else $ZORVAN_HOME, else the user's data folder.
QString resolveProgramFolder(const QString &executableFolder, const QString &zorvanHome,
                             const QString &userDataFolder);
// The same from the running program's environment; the folder is made when missing.
QString programFolder();

} // namespace platform
