#pragma once

#include <platform/lookup.h>

#include <QList>
#include <QString>
#include <QTime>
#include <QVariantMap>

#include <optional>

namespace platform { class Db; }

namespace invoicing {

// ---- ledger accounts (grootboeken) ---------------------------------------------------------------
// Why an account may not be stored; nothing when it may. Only an empty text fails.
std::optional<QString> checkLedgerRow(const QVariantMap &row);

// The standard chart: number and description, in the order they are added, and the VAT code
// of a new company (ensureStandardVatCodes) an account of VAT to pay books.
struct StandardAccount {
    const char *number;
    const char *description;
    const char *vatCode = nullptr;
};
const QList<StandardAccount> &standardAccounts();
// Adds the standard chart to the company's accounts, whether or not they are there already,
// and couples each of its VAT accounts to its VAT code where the company has no coupling of
// that code yet.
void addStandardAccounts(platform::Db &db, int company);

// ---- VAT codes (btw) -----------------------------------------------------------------------------
// Why a VAT code may not be stored; nothing when it may.
std::optional<QString> checkVatRow(const QVariantMap &row);
// The values of a new VAT code: "C" and the time as "hhmmss"; a code already in use gets a
// letter after it, so two codes made within one second never collide.
QVariantMap newVatRow(platform::Db &db, const QTime &now);
// The current Dutch rates (21 %, 9 % and 0 %), added when the database has no VAT code yet.
void ensureStandardVatCodes(platform::Db &db);

// ---- the VAT code's ledger accounts per company (btwgrootboeken) ------------------------------
struct VatCoupling {
    int bgr_id = 0;
    int bgr_gro_id = 0;
    QString gro_zoeker;   // empty when the account is gone
};
QList<VatCoupling> vatCouplings(platform::Db &db, int company, const QString &vatCode);
// The company's accounts as the coupling list shows them: gro_id and gro_zoeker.
QList<platform::LookupItem> couplingAccounts(platform::Db &db, int company);
// Stores a coupling: a new one when `id` is 0; its key. Refuses an account of another company.
int storeVatCoupling(platform::Db &db, int company, const QString &vatCode, int id, int account);
void removeVatCoupling(platform::Db &db, int company, int id);

// ---- cost centres (kostenplaatsen) ----------------------------------------------------------------
QVariantMap newCostCentreRow();

} // namespace invoicing
