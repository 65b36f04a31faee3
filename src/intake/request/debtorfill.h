#pragma once

#include "ridevalues.h"

#include <invoicing/services.h>

#include <optional>

namespace intake {

// Whether the debtor has a home address to copy (the ride's searches also offer debtors
// without one).
bool hasHomeAddress(const invoicing::DebtorValues &debtor);

// Copies a chosen debtor into the ride (the debtor search's take-over). The pickup address
// is copied when `takeAddress` (the pickup street was empty, or the user agreed); remarks
// replace the ride's text on a new ride, on a saved one only when `takeRemarks`.
void putDebtor(RideValues &ride, const invoicing::DebtorValues &debtor, bool inserting, bool takeAddress,
               bool takeRemarks);

// Copies a transport form of the debtor into the ride: the form, combining, escort, on
// account, tariff and vehicle kind ("R" for a wheelchair), two walkers with an escort, one
// escort for collective transport. Without a form the ride's form is emptied. A debtor whose
// form names no tariff (or who has no form) gets the company's default tariff: an emptied
// tariff would only make the save refuse a ride the company has a price for.
void putTransportForm(RideValues &ride, const std::optional<invoicing::DebtorTransportForm> &form,
                      int companyTariff);

// Copies an authorisation into the ride; true when the ride's day falls outside its period,
// and true in `noRidesLeft` when a counted authorisation has none left (both only warn).
struct AuthorisationWarnings {
    bool outsidePeriod = false;
    bool noRidesLeft = false;
};
AuthorisationWarnings putAuthorisation(RideValues &ride, const invoicing::Authorisation &a);

inline const QString kAddressTakeOverText = QStringLiteral("Adresgegevens overnemen van deze debiteur?");
inline const QString kAddressTakeOverCaption = QStringLiteral("Opzoeken debiteurgegevens");
inline const QString kRemarksTakeOverText =
    QStringLiteral("Wenst u de opmerkingen voor deze debiteur over te nemen?");
inline const QString kRemarksTakeOverCaption = QStringLiteral("Controle extra opmerkingen");

} // namespace intake
