#pragma once

#include <platform/tablestore.h>

#include <QVariantMap>

#include <optional>

namespace intake {

// The values a new row of the intake's tariff and reference tables starts with, and the
// checks before such a row is stored (which may complete the row). Rows are column -> value.

QVariantMap newCompanyTariffRow(int company);                                  // bedrijfstarieven
std::optional<platform::StoreRefusal> checkCompanyTariffRow(QVariantMap &row);
QVariantMap newAirportRow();                                                   // luchthavens
QVariantMap newTransportFormRow();                                             // vervoersvormen
// An empty pseudonym takes the description; never refused.
std::optional<platform::StoreRefusal> checkTransportFormRow(QVariantMap &row);
QVariantMap newReferrerRow();                                                  // verwijzers
QVariantMap newVehicleKindRow();                                               // wagensoorten
std::optional<platform::StoreRefusal> checkVehicleKindRow(QVariantMap &row);

} // namespace intake
