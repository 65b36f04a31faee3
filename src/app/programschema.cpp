#include "programschema.h"

#include <dispatch/services.h>
#include <fleet/services.h>
#include <intake/geo/services.h>
#include <intake/services.h>
#include <invoicing/services.h>
#include <messaging/services.h>
#include <orders/services.h>
#include <personnel/services.h>
#include <webservices/services.h>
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
            dispatch::schema(), dispatch::assignSchema()};
}

} // namespace app
