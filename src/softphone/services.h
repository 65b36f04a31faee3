#pragma once

#include "softphonesettings.h"

#include <optional>

class QWidget;

namespace softphone {

// The softphone settings file: SoftphoneSettings (softphonesettings.h) reads and writes
// "zorvansip.ini" in the program folder: the account in use, the stored accounts,
// [AUDIO], [CALL] and [SIP].

// Shows the dialog "SIP account" modally, filled with `account`; the edited account
// after "Bewaar", nothing after "Afbreken".
std::optional<SipAccountSettings> editSipAccount(QWidget *parent, const SipAccountSettings &account = {});

} // namespace softphone
