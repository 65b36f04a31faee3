#include "services.h"

#include "frmRegistration.h"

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

} // namespace softphone
