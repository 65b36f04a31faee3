// What the external data services offer the other parts of the program.
#include "contracts.h"
#include "services.h"

#include <shell/services.h>

namespace webservices {

void registerServices(shell::OwnerServices &o)
{
    // The SOAP contracts are known before the first window can call one.
    contracts::registerAll();
    o.soapTransferAccounts = [](platform::Db &db, int company) {
        return activeAccounts(db, company, QStringLiteral("S"));
    };
    o.postcodeService = [](QWidget *parent, const QString &postcode, bool odd) {
        const ZorvanWebservicesPostcode answer = ZoekWebservicesPostcode(parent, postcode, odd);
        // Found only with both names, so no form overwrites a street or a city with nothing.
        const bool found = answer.comstatus == QLatin1String("OK") && !answer.straatnaam.isEmpty() &&
                           !answer.gemeentenaam.isEmpty();
        return shell::PostcodeAnswer{found, answer.straatnaam, answer.gemeentenaam, answer.plaatsnaam};
    };
    o.requestSubcentralAccount = [](QWidget *parent, const shell::SubcentralAccountRequest &r) {
        const SubcentralAccountAnswer answer =
            RequestZorvanSubcentralAccount(parent, {r.creator, r.company, r.email, r.phone, r.yosid});
        return shell::SubcentralAccount{answer.ResultCode == 1, answer.Login, answer.Password};
    };
}

} // namespace webservices
