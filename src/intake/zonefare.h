#pragma once

#include "ride.h"

#include <QString>

#include <optional>

namespace intake {

// The traveller's collective settings (`reizigers`).
struct CollectiveTraveller {
    QString rei_col_tariefletter;
    int rei_col_rekenregel = 0;     // 1 full zone fare, 2 the same rounded to 0.05, 0 refused
    int rei_col_gezinspas = 0;
    QString rei_col_vervoersoort;
    int rei_col_hoofd = 0;
};

// A zone matrix row joined with its zone fare.
struct ZoneMatrixFare {
    int mat_aantal_zones = 0;
    double tar_basistarief_1 = 0, tar_basistarief_2 = 0;
    double tar_begeleiding_1 = 0, tar_begeleiding_2 = 0;
    double tar_familie = 0, tar_gezinspas = 0;
    double tar_gemeente_1 = 0, tar_gemeente_2 = 0;
};

// The look-ups of the collective fare, answered from the database or by a test.
class ZoneLookups {
public:
    virtual ~ZoneLookups() = default;
    virtual std::optional<CollectiveTraveller> traveller(int reiId) = 0;
    // The new tariff letter of the first point destination that matches, if any.
    virtual std::optional<QString> pointDestination(int companyId, const QString &tariffLetter,
                                                    const QString &transportKind, int municipality,
                                                    const QString &pickupCity, const QString &destinationCity) = 0;
    virtual std::optional<ZoneMatrixFare> matrixFare(int companyId, int zoneFrom, int zoneTo,
                                                     const QString &transportKind, const QString &tariffLetter) = 0;
};

struct CollectiveSettings {
    int companyId = 0;                  // the active company
    bool pointDestinations = false;     // "Controle puntbestemmingen inschakelen voor collectief vervoer"
};

// The ride columns the collective fare writes. `refused` holds the warning when it
// refused; `written` is false when the rule writes nothing (rule other than 1 and 2).
struct ZoneFare {
    QString refused;
    bool toCollectivePage = false;      // the zone refusal brings "Collectief vervoer" to front
    bool written = false;
    bool ownerPath = false;             // owner "015": only the municipality's part

    QString pla_col_tariefletter;
    QString pla_zone_vervoersoort;
    int pla_zone_aantal = 0;
    double pla_zone_gemeente = 0;
    double pla_zone_begeleiding = 0;
    double pla_zone_familie = 0;
    double pla_zone_passagier = 0;
    double pla_bedrag = 0;
    int pla_lopers = 0;                 // not written on the owner path

    static ZoneFare refusal(const QString &text, bool toCollectivePage = false);
};

inline const QString kZonesMissingText = QStringLiteral("Controleer zones, niet beide zones werden ingevuld");
inline const QString kTariffLetterText = QStringLiteral("Controleer de tariefletter van de reiziger");
inline const QString kRuleText = QStringLiteral("Controleer de rekenregel van deze reiziger");
inline const QString kInvalidTripText = QStringLiteral("Traject of puntbestemming tussen zones is ongeldig");
inline const QString kCollectiveOwner = QStringLiteral("015");

// The collective (zone) fare of a ride.
ZoneFare BerekenCollectief(const RideRow &ride, ZoneLookups &lookups, const CollectiveSettings &settings);

} // namespace intake
