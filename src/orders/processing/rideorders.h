#pragma once

// Rides billed on the database side: every ride that the office bills becomes an order of its
// own for the ride's paying debtor, with one line that charges the ride, made final for the
// invoice run. Which rides are billed is written in the README ("Rides that are billed").
#include <shell/host/ownerservices.h>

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

// The rides the job would bill and has not billed yet, and the refusal lines of those it
// cannot bill as the settings stand, told as a run would tell them (of the first chunk of
// rides: enough to say what to mend). Nothing is written.
shell::RidesAwaitingBilling ridesAwaitingBilling(platform::Db &db, int company, const QDate &today);

// Why a ride was not billed, each followed by the rides it holds for.
inline const QString kRideWithoutDebtor =
    QStringLiteral("Ritten op rekening zonder debiteur van dit bedrijf werden niet gefactureerd");
inline const QString kRidePayerMissing =
    QStringLiteral("Ritten waarvan de betalende instantie geen debiteur van dit bedrijf is werden niet gefactureerd");
inline const QString kRideWithoutArticle =
    QStringLiteral("Geen omzetartikel ingesteld voor soort vervoer %1 (Bestand > Systeemtaken > Constanten, tabblad"
                   " Administratie), ritten werden niet gefactureerd");
inline const QString kRideWithoutVatCode =
    QStringLiteral("Geen BTW code met %1 % (Tabellen > Administratie orders / facturen > BTW), ritten werden niet"
                   " gefactureerd");

} // namespace orders
