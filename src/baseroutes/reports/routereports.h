#pragma once

#include <platform/report/layout.h>

#include <QList>
#include <QStringList>
#include <QVariantList>

class QWidget;
namespace platform {
class Db;
class Dialect;
}

namespace baseroutes {

// A dataset over rows the program computed (texts a query cannot make), every value bound.
platform::report::Dataset valuesDataset(const QString &name, const QStringList &columns, const QList<QVariantList> &rows);

// "Indicaties per route": the travellers of the company's route with a weekday set, active or
// not, each once, with their indications and characteristics.
platform::report::Layout signalListLayout(platform::Db &db, int company, int rooId);
// "Overzicht normtijden chauffeurs per route": the driver minutes of the company's active routes
// per weekday the route runs, per client with its totals (parameter c: the company).
platform::report::Layout driverTimeLayout(const platform::Dialect &dialect);
// "Overzicht normering": the norm rows of the company's route per weekday, under the route's
// head data (parameters c and r).
platform::report::Layout normDetailsLayout(platform::Db &db, int company, int rooId);
// "Overzicht groepsvervoer": every traveller row of the traveller in the company's routes
// (parameters c and reiziger).
platform::report::Layout travellerRoutesLayout(platform::Db &db, int company, int reiId);

// The previews of the four; false when the report could not be made.
bool showSignalList(QWidget *parent, platform::Db &db, int company, int rooId);
bool showDriverTimes(QWidget *parent, platform::Db &db, int company);
bool showNormDetails(QWidget *parent, platform::Db &db, int company, int rooId);
bool showTravellerRoutes(QWidget *parent, platform::Db &db, int company, int reiId);

} // namespace baseroutes
