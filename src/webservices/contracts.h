#pragma once

#include <platform/soap/contract.h>

#include <QList>
#include <QString>

namespace webservices::contracts {

// The described contracts (generated from the tables in contracts/), by their own name:
// "central" the central server as the program calls it, "central2013" and "centralskeleton"
// its other editions, "planner" the route planner (and its two HTTP bindings), "dataservice"
// and "dataservicerpc" the commercial data service in its two bindings, "insurer" the
// insurer's gateway, "flighthistory" and "flightrecords" (the two ports of the flight-history
// service), "riderequest" and "caredata" the partner contracts.
const platform::soap::ContractDesc *contract(const QString &id);
QList<const platform::soap::ContractDesc *> all();

// Announces every contract to the SOAP layer, in the order the program relies on: the
// central server as it is called first, so that its interface identity resolves to it.
// A second run registers nothing new.
void registerAll();

// Whether a call was refused with a SOAP fault, the service's own answer that a caller reports
// as it says. A failure on the way (no connection, an HTTP error, an answer that is no SOAP) is
// no answer: it throws, for the application's handler.
bool faulted(const platform::soap::CallResult &result);

} // namespace webservices::contracts
