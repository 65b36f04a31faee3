#pragma once

#include "tripsheet.h"

#include <shell/host/ownerservices.h>

#include <QDateTime>
#include <QList>
#include <QString>

namespace platform { class Db; }

namespace tripsheets {

// A ride as the open-services list shows it: the current ride of a service, or a ride on the
// selected service.
struct ServiceRide {
    int pla_id = 0;
    QString pla_status;
    int pla_com_status = 0, pla_soap_status = 0;
    QDateTime pla_datum, pla_tijdstip;
    QDateTime pla_tijdstip_toewijzen, pla_tijdstip_bestemmen, pla_tijdstip_vrijmelden;
    QString pla_naam_reiziger, pla_telefoon;
    QString pla_ophstraat, pla_ophnummer, pla_ophpostcode, pla_ophstad;
    QString pla_besstraat, pla_bestnummer, pla_bestpostcode, pla_beststad;
    double pla_bedrag = 0, pla_km_sqr = 0;

    // "street number postcode city", as the map is asked for it.
    QString pickupAddress() const;
    QString destinationAddress() const;
};

// A running service with its vehicle, driver and current ride (an empty ride when none).
struct OpenService {
    int lsn_id = 0;
    QString lsn_actie;
    QDateTime lsn_aanvang, lsn_einde, lsn_gewerkt;
    int lsn_pauze = 0, lsn_ritten = 0, lsn_loos = 0;
    int lsn_taxizone = 0;
    QDateTime lsn_taxizone_tijd;
    int wag_kavri = 0;
    QString wag_type;
    int chf_kavri = 0;
    QString chf_zoeknaam;
    ServiceRide ride;

    ServiceMoments moments() const;
};

// The company's running services by vehicle number.
QList<OpenService> openServices(platform::Db &db, int company);
// The rides booked on a sheet of the company, newest day first, then latest time first.
QList<ServiceRide> ridesOfSheet(platform::Db &db, int company, int lsnId);

// A driver with a sheet of a vehicle: his names and the service's start and end.
using SheetDriver = shell::SheetDriver;
// The company's sheets of a vehicle whose service covers a day, with their drivers by name. A
// service covers the days from that of its start to that of its end, both included, whatever
// the time of day; a service without an end covers none.
QList<SheetDriver> driversOfVehicleOnDay(platform::Db &db, int company, int wagId, const QDate &day);

struct SheetBreak {
    int pau_id = 0;
    QDateTime pau_start, pau_einde, pau_tijd;
};
// The breaks of a sheet, newest first.
QList<SheetBreak> breaksOfSheet(platform::Db &db, int lsnId);

} // namespace tripsheets
