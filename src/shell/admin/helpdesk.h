#pragma once

#include <QString>

namespace shell::admin {

// The helpdesk key numbers the helpdesk gives over the telephone: four that fetch the
// remote-assistance program and the plug-in libraries, one that opens the settings.
inline constexpr int kKeyHelpdeskProgram = 7301, kKeySoapServer = 7302, kKeyVehicleOccupancy = 7303,
                     kKeyLinkServer = 7304, kKeySettings = 7310;

// A typed key as a whole number: leading blanks skipped, a sign and a hexadecimal prefix
// ("$", "x", "0x") taken, reading stops at the first character that does not fit and keeps
// the value read so far; no digits give 0.
int helpdeskKeyNumber(const QString &text);

// The remote-assistance program: the configured one, else "ZorvanHelpdesk" in the program
// folder; empty when there is none that can be run.
QString remoteAssistanceProgram(const QString &configured, const QString &programFolder);

} // namespace shell::admin
