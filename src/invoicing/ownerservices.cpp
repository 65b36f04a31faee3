// What invoicing answers the other parts through the owner services.
#include "services.h"

#include "accounts.h"
#include "debtors/debtorstore.h"
#include "invoices/invoiceprocedures.h"

#include <shell/services.h>

namespace invoicing {

void registerServices(shell::OwnerServices &o)
{
    registerInvoiceProcedures();
    o.debtors = debtorsBySearchName;
    o.debtorsByName = debtorsByName;
    o.ledgers = ledgers;
    o.debtorRemarks = debtorRemarks;
    o.takeDebtorNumber = takeDebtorNumber;
    o.vatCodes = [](platform::Db &db, int) { return activeVatCodes(db); };
    o.costCentres = [](platform::Db &db, int) { return activeCostCentres(db); };
    o.newCompanyDefaults = [](platform::Db &db, int) { ensureStandardVatCodes(db); };
}

} // namespace invoicing
