#pragma once

#include <shell/settings/softphonesettings.h>

#include <optional>

class QWidget;

namespace shell {
struct OwnerServices;
class CommandRegistry;
}

namespace softphone {

// What the softphone offers the shell's forms: the account dialog of the settings and
// bringing the account in use online and offline through the panel's client.
void registerServices(shell::OwnerServices &owners);
// The main window's softphone panel.
void registerCommands(shell::CommandRegistry &registry);

// The softphone settings file ("zorvansip.ini": the account in use, the stored accounts,
// [AUDIO], [CALL] and [SIP]) is the shell's SoftphoneSettings.
using shell::SipAccountSettings;
using shell::SoftphoneSettings;

// Shows the dialog "SIP account" modally, filled with `account`; the edited account
// after "Bewaar", nothing after "Afbreken".
std::optional<SipAccountSettings> editSipAccount(QWidget *parent, const SipAccountSettings &account = {});

} // namespace softphone
