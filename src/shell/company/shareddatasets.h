#pragma once

#include <platform/tablestore.h>

#include <QVariantMap>

#include <optional>

namespace shell {

// The data module's company dataset (ADOBedrijf): the values a new company starts with and
// the check before a company row is stored. The other shared datasets of the data module
// (tariffs, ledgers, airports, declaration parameters, transport forms, referrers, vehicle
// kinds, articles) keep theirs with the parts that own their tables.
QVariantMap newCompanyRow();
std::optional<platform::StoreRefusal> checkCompanyRow(QVariantMap &row);

} // namespace shell
