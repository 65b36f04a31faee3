#pragma once

// The route elements and generator vehicles of one batch of a company.

#include <routeengine/services.h>

#include <platform/db.h>
#include <platform/workbook.h>

#include <QDateTime>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>
#include <vector>

namespace routegenerator {

// ---- import from a workbook ---------------------------------------------------------------

// Where the coordinates of an element's ends come from.
enum class Zoekmethode {
    Geocode = 0,        // "GPS gegevens opzoeken en verwerken"
    Sheet = 1,          // "GPS gegevens staan in het Excel bestand" (geocoded when a pair is 0)
    FixedAddresses = 2, // "GPS locaties opzoeken in vaste adressen tabel"
    Residences = 3,     // "GPS locaties opzoeken in accomodatie tabel"
};

struct Address {
    QString straat, nummer, toevoeging, postcode, stad;
};
struct LatLong {
    double lat = 0, lon = 0;
};
// The geocoder of the distance service; latitude 0 when nothing was found.
using Geocoder = std::function<LatLong(const Address &)>;

inline const QString kNoSheet = QStringLiteral("Selecteer een geldig werkblad om te importeren");
inline const QString kBadSheet = QStringLiteral("Selecteer geldig spreadsheet formaat om te importeren");
inline const QString kCheckCaption = QStringLiteral("Controle gegevens");

// The zero date-time that an element's boarding and alighting times hold until the distribution
// times it, as the program's wall clock.
QDateTime zeroStored();

struct ImportOutcome {
    int stored = 0;
    int skipped = 0;                 // no name, street or position
    std::optional<QString> refusal;  // nothing was changed
};

// Replaces the batch's elements by the rows of the sheet: all rows (`soortData` 0) or those
// whose day-part column iel_gebruiker equals `soortData`. The sheet is checked and every row
// read before anything is written; a malformed sheet or cell refuses the whole import and the
// batch keeps its elements. One transaction.
ImportOutcome importElements(platform::Db &db, int company, int batch, const platform::Worksheet &sheet, int soortData,
                             Zoekmethode method, const Geocoder &geocode,
                             const std::function<void(int row, const QString &name)> &progress = {});

// ---- distribution ---------------------------------------------------------------------------

// The batch's movements that have both ends and differing coordinates, in key order, each
// with its direct road distance. Throws routeengine::DistanceError.
std::vector<routeengine::Movement> readMovements(platform::Db &db, int company, int batch,
                                                 routeengine::DistanceProvider &distances,
                                                 const std::function<void(int)> &progress = {});
// The batch's active vehicles with a position.
std::vector<routeengine::Vehicle> readVehicles(platform::Db &db, int company, int batch);

// Clears the batch's earlier results and writes the routes of a run: per element its vehicle,
// route number, positions, times and distances, per route its approach, route and return legs.
// Routes whose final order failed get nothing. One transaction.
void writeDistribution(platform::Db &db, int company, int batch, const routeengine::DistributionResult &result);

// A whole run: reads the movements (with their direct distances) and vehicles, distributes, and
// writes the results. A road distance that cannot be found throws DistanceError before anything
// is written, so the batch keeps its earlier results.
routeengine::DistributionResult runDistribution(platform::Db &db, int company, int batch,
                                                const routeengine::DistributionSettings &settings,
                                                routeengine::DistanceProvider &distances,
                                                const routeengine::DistributionTick &tick = {});

// ---- generator vehicles ----------------------------------------------------------------------

// Replaces the batch's vehicles by the company's fleet vehicles that have seats, are active and
// take part in pre-planning (only buses with `onlyBuses`), each at its geocoded start address;
// vehicles without a start street or position are left out. Gives the number taken.
int importFleetVehicles(platform::Db &db, int company, int batch, bool onlyBuses, const Geocoder &geocode);
// Replaces the batch's vehicles of the company by `count` virtual vehicles at one address.
struct VirtualVehicles {
    int count = 50;
    int lopers = 8;
    int rollers = 4;
    int lopersPerRoller = 2;
    Address address;
    LatLong position;
};
void createVirtualVehicles(platform::Db &db, int company, int batch, const VirtualVehicles &v);
// The batch's vehicles with a position, by alias.
QList<QVariantMap> batchVehicles(platform::Db &db, int company, int batch);
// Gives a vehicle of the company another start address; its position stays as it was.
bool changeVehicleAddress(platform::Db &db, int company, int wilId, const Address &a);
// Switches a vehicle of the company on (when off) or off.
void toggleVehicle(platform::Db &db, int company, int wilId);

// A vehicle's seats and start address as typed in the vehicle list.
struct VehicleSeats {
    int lopers = 0;
    int rollers = 0;
    int rolstoelLopers = 0;   // walker seats one wheelchair place takes
    Address address;
};
inline const QString kSeatsRefused = QStringLiteral("Vul bij lopers, rollers en lopers per rolstoel een geheel getal van 0 of meer in");
inline const QString kVehicleNotLocated = QStringLiteral("Het startadres van de wagen werd niet gevonden");
// The typed seat texts as numbers; nothing when one is not a whole number of 0 or more.
std::optional<VehicleSeats> parseSeats(const QString &lopers, const QString &rollers, const QString &rolstoelLopers,
                                       const Address &address);
// Stores a vehicle's seats and address; its position stays. False when the company has no such vehicle.
bool updateVehicle(platform::Db &db, int company, int wilId, const VehicleSeats &v);
// Adds a vehicle to the batch at `position`, numbered and named after the batch's virtual
// vehicles (10000 and up, "VIRT-" and three digits). Gives its key. One transaction.
int insertVehicle(platform::Db &db, int company, int batch, const VehicleSeats &v, LatLong position);
// Removes a vehicle of the company from its batch.
bool deleteVehicle(platform::Db &db, int company, int wilId);

// ---- batch upkeep ---------------------------------------------------------------------------

// The batches that hold elements of the company.
QList<int> batches(platform::Db &db, int company);
// Gives the batch's elements another batch number; the vehicles stay. Rows moved.
int renumberBatch(platform::Db &db, int company, int batch, int newBatch);
// Takes the batch's elements out of their routes; distances and times stay.
int releaseBatch(platform::Db &db, int company, int batch);

// ---- review ---------------------------------------------------------------------------------

// A route of the batch (more than one element): its first element's row with the vehicle's.
QList<QVariantMap> generatedRoutes(platform::Db &db, int company, int batch);
// The elements of one route, or of the whole batch (route < 0), with vehicle and debtor.
QList<QVariantMap> routeElements(platform::Db &db, int company, int batch, int route);
// Deleting elements of the company's batch.
bool deleteElement(platform::Db &db, int company, int batch, int ielId);
int deleteGeneratedRoute(platform::Db &db, int company, int batch, int route);
// Links a debtor (and the address to use) to an element.
bool linkDebtor(platform::Db &db, int company, int ielId, int reiId, int adresId);
// Sets the element's deviating location (0: none).
bool setElementLocation(platform::Db &db, int company, int ielId, int schId);
// Adds an empty element to a route of the batch, on the route's vehicle, with a deviating
// location (0: none); its traveller is linked afterwards. Gives its key.
int insertRouteElement(platform::Db &db, int company, int batch, int route, int location);

// The display texts of an element's ends: "street number addition", "postcode city".
QString streetText(const QVariantMap &row, bool pickup);
QString cityText(const QVariantMap &row, bool pickup);

// Where an address lies by the method: the stored pair (`Sheet`, when both are non-zero), the
// company's fixed addresses or residences, else the geocoder; latitude 0 when not found.
LatLong locateAddress(platform::Db &db, int company, Zoekmethode method, const Geocoder &geocode, const Address &a,
                      LatLong stored);

} // namespace routegenerator
