#pragma once

#include <platform/prompts.h>

#include <QDateTime>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace shell {

// The new-row defaults and the store checks of the data module's shared datasets
// (ADOBedrijf, ADOBedrijfsTarieven, ADOGrootboeken, ADOLuchthavens, ADOVektisParameters,
// ADOVervoerSoorten, ADOVerwijzers, ADOWagensoorten, ADOArtikelen). Rows are column -> value.

// The values a new row of the dataset gets; an unknown dataset gets none.
QVariantMap newRowDefaults(const QString &dataset, qint64 activeCompany, const QDateTime &now);

// The refusal of a store: its box, shown before the store is cancelled and the row stays in edit.
struct StoreRefusal {
    platform::MessageKind kind = platform::MessageKind::Information;
    QString caption;
    QString text;
};

// Checks a row before it is stored; may complete the row (an empty vor_pseudoniem takes
// vor_omschrijving). Nothing when the row may be stored.
std::optional<StoreRefusal> checkBeforeStore(const QString &dataset, QVariantMap &row);

} // namespace shell
