#pragma once

// The actions that change many rides or orders at once: the interruptions of a traveller,
// taking a traveller out of all transport, deleting many rides of a day and collecting the
// final orders per debtor. Each runs in one transaction: a refusal or a cancel leaves
// nothing half done.
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

namespace platform { class Db; }

namespace rideadmin {

// Told after every step: steps done, steps in all. False cancels the action.
using Progress = std::function<bool(int done, int total)>;

// How an action ended: `refusal` holds the Dutch reason when nothing was changed because a
// row was changed meanwhile; `cancelled` when the user stopped it (nothing changed either).
struct WalkResult {
    int count = 0;
    bool cancelled = false;
    QString refusal;
    bool ok() const { return !cancelled && refusal.isEmpty(); }
};

// ---- interruptions ---------------------------------------------------------------------------
struct Interruption {
    int ond_id = 0, ond_rei_id = 0, ond_bdr_id = 0;
    QDate ond_start, ond_einde;
    QString ond_reden, ond_referentie;
};
// A new interruption: today to tomorrow, reason "#".
Interruption newInterruption(int traveller, int company, const QDate &today);
// The traveller's interruptions of the company, newest start first.
QList<Interruption> interruptions(platform::Db &db, int traveller, int company);
// The warning that stops storing (an empty reason, a start after the end); empty when fine.
QString interruptionRefusal(const Interruption &i);
// Stores the company's interruption (inserts it when it has no key yet); gives its key.
int saveInterruption(platform::Db &db, Interruption &i, int company);
void deleteInterruption(platform::Db &db, int ond_id, int company);

// "Bijwerken": the remark of the traveller's waiting rides of the period becomes the reason
// (route heads and members included). Gives the number of rides.
WalkResult updateInterruptedRides(platform::Db &db, int company, const Interruption &i);
// "Verwijderen": the traveller's waiting single rides and route members of the period are
// deleted, each with a transaction of code 3 and the reason.
WalkResult deleteInterruptedRides(platform::Db &db, int company, int user, const Interruption &i,
                                  const Progress &progress = {});

// ---- removal from all transport ----------------------------------------------------------------
// The six actions, in the order the procedure takes them; the first is always on.
struct RemovalFlags {
    bool routes = true, openRides = true, standingRides = true, groupRoutes = true, renorm = true,
         groupRoutesOff = true;
};
// PROC_OVERLEDEN for the company's traveller.
void removeFromAllTransport(platform::Db &db, int company, int user, int traveller, const RemovalFlags &flags);

// ---- bulk deletion -------------------------------------------------------------------------------
struct BulkCandidate {
    int pla_id = 0;
    QDateTime pla_datumtijd;
    QString pla_soortvervoer;
    int pla_lopers = 0, pla_rollers = 0;
    QString pla_naam_reiziger, pla_opmerking;
    int pla_route = 0;
    QString pla_ophstraat, pla_besstraat;   // street, number and city, cut to 50
    bool pla_actief = false;                // ticked for deletion
};
// The company's waiting single rides and route heads of the day, with the key found in the
// remark or the traveller's name when one is given, by time.
QList<BulkCandidate> bulkCandidates(platform::Db &db, int company, const QDate &day, const QString &key);
// Deletes the ticked rides: a route head with its whole route (the reason upper-cased), a
// single ride with its tasks (the reason as typed). Refused as a whole when one of them no
// longer waits.
WalkResult deleteTickedRides(platform::Db &db, int company, int user, const QList<BulkCandidate> &rows,
                             const QString &reason, const Progress &progress = {});

// ---- collecting final orders ------------------------------------------------------------------------
// For each of the company's debtors marked for collecting with a number in the range that has
// more than one final order still to invoice, PROC_VERZAMELEN into the lowest of them. Gives the
// number of debtors collected.
WalkResult collectOrders(platform::Db &db, int company, int fromDebtor, int toDebtor, const Progress &progress = {});

} // namespace rideadmin
