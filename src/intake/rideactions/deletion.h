#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace platform { class Db; }

namespace intake {

inline const QString kReasonsFile = QStringLiteral("RedenenVerwijderen.txt");
inline const QString kNoReasonText = QStringLiteral("Reden waarom u rit wenst te verwijderen");
inline const QString kInsurerCancelQuestion = QStringLiteral("Wenst u de ritopdracht bij Achmea te verwijderen?");
inline const QString kInsurerCaption = QStringLiteral("Achmea debiteur");

// The reasons offered: the lines of the reasons file in the program's "Standaard" folder when
// it is there, else the four built-in reasons.
QStringList deletionReasons(const QString &programFolder);

// What the deletion dialog shows of the ride, and its open return ride (0: none).
struct DeletionTarget {
    int pla_id = 0;
    QString pla_eigenaar, pla_opmerking;
    int pla_lsn = 0, pla_wagen = 0, pla_chauffeur = 0;
    int returnRide = 0;
};
// Empty (pla_id 0) when the ride is not the company's.
DeletionTarget deletionTarget(platform::Db &db, int company, int rideId);

struct DeletionRequest {
    int company = 0;
    int rideId = 0;
    QString reason;
    bool alsoReturn = false;
    // The insurer's cancel of a ride with the reason it is sent (asked and opened by the dialog
    // after the deletion).
    std::function<void(int ride, const QString &reason)> insurerCancel;
};

enum class DeletionOutcome { NoReason, NotFound, OnFinalInvoice, Deleted };
struct DeletionResult {
    DeletionOutcome outcome = DeletionOutcome::NotFound;
    QString refusal;   // with OnFinalInvoice: why the ride stays, in Dutch
};

// Marks the ride deleted with its reason, removes its scheduled tasks and logs code 3; with
// `alsoReturn` the same for its open return ride. One transaction: a log row that cannot be
// written undoes it. A ride on a final invoice stays, and so does its return ride.
DeletionResult deleteRideWithReason(platform::Db &db, const DeletionRequest &request);

} // namespace intake
