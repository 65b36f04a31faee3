#include "programschema.h"

#include <intake/geo/services.h>
#include <intake/services.h>
#include <invoicing/services.h>
#include <services/services.h>
#include <shell/services.h>

namespace app {

QList<platform::SchemaComponent> programSchema()
{
    return {shell::schema(), invoicing::schema(), intake::schema(), intake::geoSchema(), services::schema()};
}

} // namespace app
