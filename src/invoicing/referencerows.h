#pragma once

#include <platform/tablestore.h>

#include <QDateTime>
#include <QVariantMap>

namespace invoicing {

// The values a new row of the ledger accounts (grootboeken) and of the declaration
// parameters (vektis) starts with; neither has a store check.
QVariantMap newLedgerRow(int company);
QVariantMap newDeclarationParametersRow(int company, const QDateTime &now);

} // namespace invoicing
