#include "services.h"

#include "frmRegistration.h"
#include "frmSoftphonePanel.h"

#include <shell/services.h>

namespace softphone {

std::optional<SipAccountSettings> editSipAccount(QWidget *parent, const SipAccountSettings &account)
{
    if (!RegistrationForm)
        RegistrationForm = new TRegistrationForm(parent);
    RegistrationForm->setAccount(account);
    const bool ok = RegistrationForm->exec() == QDialog::Accepted;
    const SipAccountSettings result = RegistrationForm->account();
    delete RegistrationForm;
    RegistrationForm = nullptr;
    return ok ? std::optional(result) : std::nullopt;
}

void registerServices(shell::OwnerServices &o)
{
    o.editSipAccount = editSipAccount;
    o.softphoneOnline = [](const SipAccountSettings &account) {
        if (TSoftphonePanel *panel = softphonePanel()) {
            // [SIP] LocalPort of the settings file, read at start into the session.
            panel->SipClient->LocalPort = shell::session().SipLocalPort;
            panel->Online(account);
        }
    };
    o.softphoneOffline = [] {
        if (TSoftphonePanel *panel = softphonePanel())
            panel->Offline();
    };
    o.softphoneLogOut = [] {
        if (TSoftphonePanel *panel = softphonePanel())
            panel->LogOut();
    };
}

} // namespace softphone
