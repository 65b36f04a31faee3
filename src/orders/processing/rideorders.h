#pragma once

// Rides billed on the database side: every ride that the office bills becomes an order of its
// own for the ride's paying debtor, with one line that charges the ride, made final for the
// invoice run. Which rides are billed is written in the README ("Rides that are billed").
#include <platform/jobreport.h>

#include <QDateTime>
#include <QString>

namespace platform { class Db; }

namespace orders {

// The job "orders from rides" for one company: the orders are dated the day of `now`. Runs in
// chunks of rides, each chunk one transaction; a ride that another run charged meanwhile is
// counted as skipped, a ride that cannot be billed as it stands is named in a refusal line and
// tried again on the next run. `progress` hears the rides looked at of those billable at the
// start, and stops the run after a chunk when it answers false.
platform::JobReport ordersFromRides(platform::Db &db, int company, const QDateTime &now,
                                    const platform::JobProgress &progress);

// Why a ride was not billed, each followed by the rides it holds for.
inline const QString kRideWithoutDebtor =
    QStringLiteral("Ritten op rekening zonder debiteur van dit bedrijf werden niet gefactureerd");
inline const QString kRidePayerMissing =
    QStringLiteral("Ritten waarvan de betalende instantie geen debiteur van dit bedrijf is werden niet gefactureerd");
inline const QString kRideWithoutArticle =
    QStringLiteral("Geen omzetartikel ingesteld voor soort vervoer %1 (Constanten), ritten werden niet gefactureerd");
inline const QString kRideWithoutVatCode =
    QStringLiteral("Geen BTW code met %1 %, ritten werden niet gefactureerd");

} // namespace orders
