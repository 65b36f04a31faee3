#pragma once

#include <shell/services.h>

#include <platform/programfolder.h>

namespace webservices {

// The folder of the running program as the session knows it (a test or a second program gets
// its own), else the one of the installation.
inline QString programFolder()
{
    const QString folder = shell::session().programFolder();
    return folder.isEmpty() ? platform::programFolder() : folder;
}

} // namespace webservices
