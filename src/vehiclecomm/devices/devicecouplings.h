#pragma once

// Devices and their vehicles and drivers: the uncoupled device identifiers, the phone and
// driver couplings, and the activity the workstations and phones report.
#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace platform { class Db; }

namespace vehiclecomm {

// A refusal the user can mend (Dutch, shown as it stands); nothing was written.
using CouplingRefusal = std::optional<QString>;

// ---- uncoupled devices -------------------------------------------------------------------
// The identifiers of the company's position reports that belong to no vehicle. A vehicle
// without an identifier does not hide the others.
QStringList uncoupledDevices(platform::Db &db, int company);
// Gives the device identifier to a vehicle of the company.
CouplingRefusal coupleDeviceToVehicle(platform::Db &db, int company, const QString &imei, int wagId);

// ---- phones --------------------------------------------------------------------------------
struct CouplingChoice {
    int id = 0;
    QString text;
    QString code;   // the phone's installation code, the driver's number
};
// The company's active vehicles that can take a phone (data communication 4 or 15).
QList<CouplingChoice> phoneVehicles(platform::Db &db, int company);
// The company's active terminal accounts.
QList<CouplingChoice> activeTerminals(platform::Db &db, int company);
// The phones that reported activity (every company: the rows carry none).
QList<CouplingChoice> reportingPhones(platform::Db &db);
// The company's active portal users that are drivers.
QList<CouplingChoice> portalDrivers(platform::Db &db, int company);

// The phone's installation code becomes the vehicle's device identifier (taken from every
// other vehicle of the company first) and the phone terminal belongs to the vehicle alone.
// Refused, with nothing changed, when the terminal is not a phone terminal.
CouplingRefusal couplePhoneToVehicle(platform::Db &db, int company, const QString &installationCode, int wagId,
                                     int terId);
// The driver's phone terminal: the driver's other phone terminals are released and the chosen
// one gets the driver and his number as its log-in name.
CouplingRefusal coupleDriverToPhone(platform::Db &db, int company, int chfId, int terId);

// ---- workstation activity ------------------------------------------------------------------
struct ActivityRow {
    QString soa_id, soa_installatiecode, soa_computer, soa_gebruiker, soa_versie;
    int soa_module = 0, soa_actie = 0, soa_blokkeren = 0;
    QDateTime soa_datum;
};
// Every row, not blocked first, each group newest first.
QList<ActivityRow> workstationActivity(platform::Db &db);
void deleteActivity(platform::Db &db, const QString &soa_id);

struct ActivityStatus {
    QString text;
    QColor background, foreground;
};
// How the status cell shows a row's last action at `now`.
ActivityStatus activityStatus(int soa_actie, const QDateTime &soa_datum, const QDateTime &now);
QString activityPackage(int soa_module);

} // namespace vehiclecomm
