#pragma once

#include "chat.h"
#include "messenger/messengerclient.h"
#include "messenger/messengerevents.h"
#include "commandqueue.h"
#include "pluginbridge.h"
#include "push.h"
#include "subcentrals/handover.h"

#include <platform/lookup.h>
#include <platform/schema.h>

namespace platform { class Db; }
namespace shell {
class CommandRegistry;
struct OwnerServices;
}

namespace vehiclecomm {

// The tables of vehicle communication and the partner centrals: the sub-centrals and the
// command queue to the vehicles.
platform::SchemaComponent schema();
// The position reports, the partner centrals' tables and the external-central requests.
platform::SchemaComponent positionsSchema();

// What vehicle communication offers the shell's forms: the look-up and the clean-up below.
void registerServices(shell::OwnerServices &owners);
// The windows other parts open: "Chatbericht" (the value: the vehicle and a first text).
void registerCommands(shell::CommandRegistry &registry);
// The positions, zone queue, sub-central and shift import commands and windows.
void registerPositionCommands(shell::CommandRegistry &registry);

// The company's sub-centrals by description.
QList<platform::LookupItem> subcentrals(platform::Db &db, int company);
// The company's active sub-centrals (sub_actief 1), by description.
QList<platform::LookupItem> activeSubcentrals(platform::Db &db, int company);

// Empties the company's command queue.
void purgeCommandQueue(platform::Db &db, int company);

} // namespace vehiclecomm

#include <QString>

namespace vehiclecomm {

// A call of the SOAP client plug-in bridge (dll_CheckZorvanSoap): the account at the partner
// central and the action on a ride.
struct SoapBridgeCall {
    QString server, terminal, login, password;
    int action = 0;
    int ride = 0, externalRide = 0, vehicle = 0, driver = 0;
    bool silent = true;
    int company = 0, debtor = 0;
};
// The bridge's answer ("INSERTED", "UPDATED" or a message).
QString dll_CheckZorvanSoap(const SoapBridgeCall &call);
// The same call, telling apart a call that could not be made at all: `unavailable` then says
// why (the library cannot be loaded, or lacks its entry) and `answer` is the bridge's text.
struct SoapBridgeAnswer {
    QString answer;
    QString unavailable;
};
SoapBridgeAnswer checkZorvanSoap(const SoapBridgeCall &call);

} // namespace vehiclecomm
