#include "programschema.h"

#include <databaseside/services.h>
#include <dispatch/services.h>
#include <baseroutes/services.h>
#include <fleet/services.h>
#include <intake/geo/services.h>
#include <intake/address/addressstore.h>
#include <intake/services.h>
#include <intake/rideactions/rideactions.h>
#include <intake/tariffs/tariffrules.h>
#include <invoicing/services.h>
#include <messaging/services.h>
#include <orders/services.h>
#include <personnel/services.h>
#include <rideadmin/services.h>
#include <routegenerator/services.h>
#include <webservices/services.h>
#include <shell/dashboards/dashboards.h>
#include <shell/lists/listrules.h>
#include <shell/admin/systemscripts.h>
#include <shell/services.h>
#include <tripsheets/services.h>
#include <vehiclecomm/services.h>
#include <dispatch/assign/services.h>

namespace app {

QList<platform::SchemaComponent> programSchema()
{
    return {shell::schema(),     invoicing::schema(), intake::schema(),    intake::geoSchema(),
            webservices::schema(),  personnel::schema(), fleet::schema(),     orders::schema(),
            messaging::schema(), vehiclecomm::schema(), tripsheets::schema(),
            shell::dashboards::schema(), shell::listsSchema(), invoicing::contactsSchema(), intake::tariffs::schema(), intake::addressSchema(), intake::rideActionsSchema(), dispatch::schema(), invoicing::costCentreSchema(), shell::admin::schema(), baseroutes::schema(), baseroutes::routeTablesSchema(), dispatch::assignSchema(), rideadmin::schema(),
            fleet::fuelSchema(), vehiclecomm::positionsSchema(), invoicing::orderHeadersSchema(), orders::salesSchema(),
            orders::funeralSchema(), invoicing::debtorsSchema(), tripsheets::depositsSchema(), fleet::workshopSchema(),
            fleet::rentalSchema(), fleet::boardComputerSchema(), fleet::preplanningSchema(), personnel::recordsSchema(),
            invoicing::journalSchema(), invoicing::cardPrintSchema(), baseroutes::placesSchema(),
            invoicing::declarationsSchema(), baseroutes::movementsSchema(), routegenerator::schema(),
            routegenerator::analysisSchema(), routegenerator::movementsSchema(), databaseside::schema()};
}

} // namespace app
