#include "services.h"

#include <shell/services.h>

#include <platform/prompts.h>

namespace invoicing {

std::optional<DebtorChoice> ZoekenDebiteur(QWidget *parent, platform::Db &db, int company)
{
    Q_UNUSED(db);
    Q_UNUSED(company);
    // The search dialog comes with the debtors' own module.
    platform::serviceNotAvailable(parent, QStringLiteral("zoeken naar debiteur"));
    return std::nullopt;
}

int Zoeknaardebiteur(int waarde)
{
    shell::HandOver &h = shell::session().handOver;
    h.ZoekDebiteurResultaat = waarde;
    shell::Session &s = shell::session();
    if (!s.connected())
        return h.ZoekDebiteurResultaat;
    if (const std::optional<DebtorChoice> chosen = ZoekenDebiteur(shell::host().mainWidget(), s.db(), s.company())) {
        h.ZoekDebiteurResultaat = chosen->rei_id;
        h.ZoekDebiteurAdresResultaat = chosen->rei_primair;
        h.ZoekDebiteurNaamResultaat = chosen->rei_zoeknaam;
    }
    return h.ZoekDebiteurResultaat;
}

} // namespace invoicing
