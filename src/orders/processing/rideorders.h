#pragma once

// Rides billed on the database side: every ride that the office bills becomes an order of its
// own for the ride's paying debtor, with one line that charges the ride, made final for the
// invoice run. Which rides are billed is written in the README ("Rides that are billed").
#include <shell/host/ownerservices.h>

#include <platform/jobreport.h>

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace platform { class Db; }

namespace orders {

// The job "orders from rides" for one company: the orders are dated the day of `now`. First the
// lines of rides corrected since they were made follow their rides: a line as the job made it,
// on an order not yet final, is taken off so the ride is billed again as it stands; any other
// such ride is named once (kRideChangedAfterInvoice, kRideChangedAfterEdit). A line whose ride is
// gone altogether is taken off its order not yet final, or named once when its invoice is final
// (kRideGoneAfterInvoice). Then the billable rides are billed in chunks, each chunk one
// transaction; a ride that another run charged meanwhile is counted as skipped, a ride that
// cannot be billed as it stands is named in a refusal line and tried again on the next run.
// `progress` hears the rides looked at of those billable at the start, and stops the run after a
// chunk when it answers false. When another writer keeps the database longer than the connection
// waits, the run ends there without error (kDatabaseBusy): two runners at once on SQLite, whose
// writes take turns, may leave each other the rest.
platform::JobReport ordersFromRides(platform::Db &db, int company, const QDateTime &now,
                                    const platform::JobProgress &progress);

// The rides the job would bill and has not billed yet, and the refusal lines of those it
// cannot bill as the settings stand, told as a run would tell them (of every waiting ride).
// Nothing is written.
shell::RidesAwaitingBilling ridesAwaitingBilling(platform::Db &db, int company, const QDate &today);

// Why a ride was not billed, each followed by the rides it holds for.
inline const QString kRideWithoutDebtor =
    QStringLiteral("Ritten op rekening zonder debiteur van dit bedrijf werden niet gefactureerd");
inline const QString kRidePayerMissing =
    QStringLiteral("Ritten waarvan de betalende instantie geen debiteur van dit bedrijf is werden niet gefactureerd");
// Names the field of the constants that holds the kind's article, as the constants form shows it.
QString rideWithoutArticle(const QString &kind);
inline const QString kRideWithoutVatCode =
    QStringLiteral("Geen BTW code met %1 % (Tabellen > Administratie orders / facturen > BTW), ritten werden niet"
                   " gefactureerd");
// Rides corrected after their line was made, whose line the job leaves as it is.
inline const QString kRideChangedAfterInvoice =
    QStringLiteral("Ritten gewijzigd nadat hun factuur definitief werd, de factuur wijkt af van de rit");
inline const QString kRideChangedAfterEdit =
    QStringLiteral("Ritten gewijzigd nadat hun orderregel werd aangepast, de order werd niet bijgewerkt");
// Rides deleted once their invoice was final, whose line the invoice keeps.
inline const QString kRideGoneAfterInvoice =
    QStringLiteral("Ritten verwijderd nadat hun factuur definitief werd, de factuur rekent een rit die niet meer bestaat");

// The run gave way to another writer that kept the database longer than it waits (on SQLite
// another runner, or a long save at a workstation): what it billed stays, the rest follows.
inline const QString kDatabaseBusy =
    QStringLiteral("De database bleef bezet door een andere schrijver, de overige ritten volgen bij de volgende run");

// The first of `rides` (by key) that a line of a final invoice of the company names: its line,
// its extra costs, a copy or a credit note. Such a ride is booked revenue, and stays.
std::optional<shell::RideOnInvoice> rideOnFinalInvoice(platform::Db &db, int company, const QList<int> &rides);

// Notes on every line made from a ride what it charges, as the ride stands: for the lines made
// before the lines kept it (the upgrade of the order lines).
void noteChargedRides(platform::Db &db);

} // namespace orders
