#pragma once

#include "ridevalues.h"
#include "../geo/records.h"

#include <platform/prompts.h>

#include <QString>

#include <functional>
#include <optional>

namespace intake {

// A refusal the user can mend: the box's text, caption and icon; the ride stays unsaved.
struct Refusal {
    QString text;
    QString caption;
    platform::MessageKind kind = platform::MessageKind::Information;
};

inline const QString kSaveCaption = QStringLiteral("Opslaan ritaanvraag");
inline const QString kNoPickupText = QStringLiteral("Voer minimaal een ophaaladres in voor deze ritaanvraag");
inline const QString kNoViaText = QStringLiteral("Voer minimaal een viapunt in voor deze ritaanvraag");

// ---- distance and travel time ("Naar locatie", "Vanuit locatie") ------------------------------

// The minutes from the pickup moment to the wanted time at the destination, when the ride
// computes its travel time from the two times (pla_bloktijd 2).
void putMinutesFromTimes(RideValues &ride);
// The address checks before a distance is asked: a pickup, and a via point when the ride has one.
std::optional<Refusal> checkDistanceAddresses(const RideValues &ride);
// The distance request of the ride: pickup and destination (and the via address for
// "Vanuit locatie"); kilometres rounded for care rides or when the workstation says so.
ZorvanAfstandVia distanceRequest(const RideValues &ride, bool withVia, bool roundSetting);
// "Naar locatie": the answer's kilometres and (travel-time rides) minutes, the time at the
// destination and the arrival from the pickup moment, the loaded minutes and kilometres.
void putDistanceTowards(RideValues &ride, const ZorvanAfstandVia &answer);
// "Vanuit locatie": the same answer, the pickup moment computed back from the wanted time at
// the destination.
void putDistanceFrom(RideValues &ride, const ZorvanAfstandVia &answer);

// ---- before the ride is written ---------------------------------------------------------------

struct BeforePostInputs {
    bool inserting = false;
    QDateTime now;
    bool autoAssign = false;          // "Meteen automatisch toewijzen aan wagen"
    bool noteRide = false;            // "Meteen als noteerrit aanmaken"
    bool approachSetting = false;     // workstation: Aanrijden
    QString companyAddress;           // the company's address as the road distance takes it
    std::function<RoadLeg(const QString &from, const QString &to)> roadDistance;
    bool periodOpen = true;           // the booking period of the ride's date is open
    bool periodExists = true;         // the company has a booking period for that month at all
    bool companyHasTariffs = true;    // the company has a tariff at all
    bool callBusVisible = false;
    bool isSubCentrale = false, isSubCentraleMutatie = false;
    bool materialSetting = false;     // workstation: MateriaalSoort
    int geenbus = 0;
    bool latLongSetting = false;      // workstation: LatLong
    // Latitude and longitude of an address (street, number, postcode, city, country); (0, 0) none.
    std::function<std::pair<double, double>(const QString &, const QString &, const QString &, const QString &,
                                            const QString &)> geocode;
};

struct BeforePostResult {
    std::optional<Refusal> refusal;
    std::optional<Refusal> notice;        // shown, the save goes on
    bool needsAuthorisation = false;      // a new care ride without authorisation number
};

// The checks and derived columns up to the authorisation of a care ride, in their order.
BeforePostResult checkBeforePost(RideValues &ride, const BeforePostInputs &in);
// A new care ride saved without authorisation pays its own contribution when not on account.
void putOwnContribution(RideValues &ride);
// The rest after the authorisation: noted ride, text moments, travel time, positions, and no
// planned vehicle or driver for rides that will be copied.
void finishBeforePost(RideValues &ride, const BeforePostInputs &in);

inline const QString kNoAuthorisationText = QStringLiteral("U heeft geen machtiging ingevoerd, toch doorgaan ?");
inline const QString kNoAuthorisationCaption = QStringLiteral("Controle machtiging");

} // namespace intake
