// What the external data services offer the shell's forms.
#include "contracts.h"
#include "services.h"

#include <shell/services.h>

#include <platform/prompts.h>

namespace webservices {

void registerCommands(shell::CommandRegistry &r)
{
    using shell::Show;
    const QString owner = QStringLiteral("webservices");
    const char *webdiensten = "&Communicatie > Webdiensten";
    shell::addPlanned(r, owner,
                      {
                          {"actWebservices", webdiensten, "Instellingen", "Overig", "", Show::Docked, "Webdiensten"},
                          {"actInternationaal", webdiensten, "Adressen", "Overig", "", Show::Modal,
                           "Adres opzoeken in internationaal register"},
                          {"actWebdienstKenteken", webdiensten, "Kenteken zoeken", "Overig", "", Show::Modal,
                           "Kenteken gegevens opzoeken bij Rijksdienst voor Wegverkeer"},
                          {"actWebdienstPostcode", webdiensten, "Postcode check ", "Overig", "", Show::Modal,
                           "Postcode opzoeken in postcode register"},
                          {"actFTPRapporten", "Rapporte&n", "Online", "Rapporten", "", Show::Modal,
                           "Online rapporten"},
                      });
    // The KvK look-up's menu item is hidden; the action is there for the rights.
    r.add({.objectName = QStringLiteral("actWebdienstKVK"), .menu = QString::fromUtf8(webdiensten),
           .caption = QStringLiteral("KvK gegevens"), .category = QStringLiteral("Overig"), .show = Show::Modal,
           .open = shell::notAvailable(QStringLiteral("Bedrijfsgegevens opzoeken Kamer van Koophandel")),
           .visible = false, .owner = owner});
    // Without a logged-in user the list of refused rides does nothing, and asks for no log-in.
    r.add({.objectName = QStringLiteral("actVelmoran"), .menu = QStringLiteral("&Communicatie"),
           .caption = QStringLiteral("Achmea vervoer"), .category = QStringLiteral("Communicatie"),
           .guards = shell::Guard::None, .show = Show::Run,
           .open = [](shell::ModuleContext &c) {
               if (c.session.Zorvan.Ingelogd && c.session.connected() && c.company() != 0)
                   platform::serviceNotAvailable(c.parent, QStringLiteral("Overzicht niet aangeboden Achmea ritten"));
           },
           .owner = owner});
}

void registerServices(shell::OwnerServices &o)
{
    // The SOAP contracts are known before the first window can call one.
    contracts::registerAll();
    o.soapTransferAccounts = [](platform::Db &db, int company) {
        return activeAccounts(db, company, QStringLiteral("S"));
    };
    o.postcodeService = [](QWidget *parent, const QString &postcode, bool odd) {
        const ZorvanWebservicesPostcode answer = ZoekWebservicesPostcode(parent, postcode, odd);
        return shell::PostcodeAnswer{answer.comstatus == QLatin1String("OK"), answer.straatnaam, answer.gemeentenaam};
    };
    o.requestSubcentralAccount = [](QWidget *parent, const shell::SubcentralAccountRequest &r) {
        const SubcentralAccountAnswer answer =
            RequestZorvanSubcentralAccount(parent, {r.creator, r.company, r.email, r.phone, r.yosid});
        return shell::SubcentralAccount{answer.ResultCode == 1, answer.Login, answer.Password};
    };
}

} // namespace webservices
