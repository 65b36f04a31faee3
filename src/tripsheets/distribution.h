#pragma once

// Distribution work: the gaps between the rides of an ended sheet are filled with material
// rides, billed to the debtor of the ride before the gap: travel-time rides for the empty
// drive to the next pickup, waiting rides for the time the vehicle stands.
#include "sheetactions.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace platform { class Db; }

namespace tripsheets {

enum class GapKind { Travel, Waiting };

struct RideAddress {
    QString straat, nummer, toe, postcode, stad, land;
};

// A ride of the sheet as the walk reads it (deleted rides and the kind "s" left out).
struct WalkRide {
    int pla_id = 0;
    QString pla_status;
    int pla_distributie = 0;
    QDateTime pla_datumtijd, pla_tijdstip_vrijmelden, pla_tijdstip_bestemmen;
    RideAddress oph, best;
    int rei_betalende = 0, pla_reiziger = 0, pla_tarief_bedrijf = 0, pla_wagen = 0;
    QString pla_soortvervoer, pla_soortwagen;
};

// The road distance of a travel gap: km and minutes, and whether it came from the cache
// (kept with its decimals) or from the distance service (priced in whole km, at least 1).
struct GapDistance {
    double km = 0;
    int minutes = 0;
    bool cached = false;
};
using GapDistanceLookup = std::function<std::optional<GapDistance>(const RideAddress &from, const RideAddress &to)>;

// The program's distance of a drive: the distance cache first, then the distance service
// when the program is online (its answer is cached when both postcodes are known).
std::optional<GapDistance> programGapDistance(const RideAddress &from, const RideAddress &to);

// A ride to be made in a gap, from the reference ride before it.
struct GapRide {
    QDateTime from, to;              // R, and the next ride's start T
    RideAddress pickup, destination;
    WalkRide reference;              // the carried values
    int minutes = 0;
    double km = 0, kmMap = 0;        // travel gaps: the distance (km -1 when none was found)
};

// Walks the rides in the order the vehicle became free and gives the gaps to fill. A gap of
// less than a minute (or a drive without a distance) is not made, and then the ride after it
// does not become the reference.
QList<GapRide> planGaps(const QList<WalkRide> &rides, GapKind kind, const GapDistanceLookup &distance = {});

// Makes the gap rides of an ended sheet of the company, priced by the debtor's distribution
// tariff (or the company's), in one transaction. Gives the number made. Refused when the
// sheet is no longer ended.
int makeDistributionRides(SheetActor a, int lsnId, GapKind kind, const GapDistanceLookup &distance = {});
// Removes the sheet's distribution rides with their invoice-split lines; gives how many.
int removeDistributionRides(SheetActor a, int lsnId);

// The road distance of one ride of the sheet again: kilometres (whole for care rides, at least
// 1), travel minutes and the arrival after them; -1 km when no distance was found (nothing
// changes when the program is offline and the cache has none). The sheet is recomputed.
// Gives whether a distance was found.
bool recalcRideDistance(SheetActor a, int lsnId, int plaId, const GapDistanceLookup &distance);

// The material rides of a sheet: from the driver's start address (home when he drives from
// home, else the vehicle's departure address) to the first pickup, and from the last
// destination back; an end whose ride is of kind S, M or D gets none, nor does a vehicle
// without a terminal. Gives the number made; the sheet is not recomputed.
int makeMaterialRides(SheetActor a, int lsnId, const GapDistanceLookup &distance);

} // namespace tripsheets
