#pragma once

// The dossiers of a debtor and the procedure that makes a dossier's paying party.
#include <QString>
#include <QVariantMap>

namespace platform { class Db; }

namespace invoicing {

// PROC_DOSSIER_BETALENDE: makes a debtor of the dossier's company from the dossier's paying-party
// fields (with its address as home and invoice address) and makes it the dossier's paying
// party; one transaction. Gives the new rei_id, or 0 when the dossier names no paying party or
// already has one.
int makeDossierPayer(platform::Db &db, int dosId);

// The defaults of a debtor the program makes itself, from the company's constants.
QVariantMap companyDebtorDefaults(platform::Db &db, int company);

void registerDebtorProcedures();

} // namespace invoicing
