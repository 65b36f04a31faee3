#include "registration.h"

#include <baseroutes/services.h>
#include <databaseside/services.h>
#include <routegenerator/services.h>
#include <dispatch/services.h>
#include <fleet/services.h>
#include <intake/services.h>
#include <invoicing/services.h>
#include <messaging/services.h>
#include <orders/services.h>
#include <personnel/services.h>
#include <planningviews/services.h>
#include <rideadmin/services.h>
#include <shell/admin/admincommands.h>
#include <shell/services.h>
#include <softphone/services.h>
#include <tripsheets/services.h>
#include <timeregistration/services.h>
#include <vehiclecomm/services.h>
#include <webservices/services.h>
#include <dispatch/assign/services.h>
#include <dispatch/periphery/services.h>

namespace app {

void registerProgram()
{
    shell::CommandRegistry &registry = shell::commandRegistry();
    registry.clear();
    shell::owners() = {};
    shell::registerCommands(registry);
    shell::admin::registerCommands(registry);
    intake::registerCommands(registry);
    tripsheets::registerCommands(registry);
    timeregistration::registerCommands(registry);
    messaging::registerCommands(registry);
    personnel::registerCommands(registry);
    fleet::registerCommands(registry);
    softphone::registerCommands(registry);
    invoicing::registerCommands(registry);
    orders::registerCommands(registry);
    webservices::registerCommands(registry);
    dispatch::registerCommands(registry);
    dispatch::registerAssignCommands(registry);
    dispatch::registerPeripheryCommands(registry);
    vehiclecomm::registerCommands(registry);
    vehiclecomm::registerPositionCommands(registry);
    planningviews::registerCommands(registry);
    rideadmin::registerCommands(registry);
    baseroutes::registerCommands(registry);
    routegenerator::registerCommands(registry);
    databaseside::registerCommands(registry);
    shell::OwnerServices &owners = shell::owners();
    intake::registerServices(owners);
    invoicing::registerServices(owners);
    messaging::registerServices(owners);
    webservices::registerServices(owners);
    fleet::registerServices(owners);
    personnel::registerServices(owners);
    orders::registerServices(owners);
    vehiclecomm::registerServices(owners);
    softphone::registerServices(owners);
    tripsheets::registerServices(owners);
    dispatch::registerServices(owners);
    // Every part's procedures are there from the start: a part that runs another's procedure
    // only when it is registered must not depend on what ran before.
    shell::registerProcedures();
    intake::registerProcedures();
    dispatch::registerProcedures();
    tripsheets::registerProcedures();
    baseroutes::registerProcedures();
}

} // namespace app
