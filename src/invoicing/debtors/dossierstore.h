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

// A dossier number is the company's once. A new dossier whose number another dossier of the
// company holds (two made in the same second, or on two workstations at once) is stored with
// "-2", "-3", ... after it. Gives the new dos_id.
int insertDossier(platform::Db &db, int company, QVariantMap row);
// Whether another dossier of the company than `dosId` holds the number.
bool dossierNumberTaken(platform::Db &db, int company, const QString &number, int dosId = 0);
inline const QString kDossierNumberTaken = QStringLiteral("Dit dossiernummer is al in gebruik bij een ander dossier");
// Gives each dossier that shares its number with an older one of its company a number of its
// own, as insertDossier would, and says so in the log (an upgrade of the database).
void renumberSharedDossierNumbers(platform::Db &db);

// The defaults of a debtor the program makes itself, from the company's constants.
QVariantMap companyDebtorDefaults(platform::Db &db, int company);

void registerDebtorProcedures();

} // namespace invoicing
