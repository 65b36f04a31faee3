#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace platform { class Db; }

namespace intake {

// A ride as the graphical planners and the unplanned rides board read it.
struct PlannerRide {
    int pla_id = 0, pla_bdr_id = 0;
    QString pla_status, pla_soortrit;
    int pla_van = 0, pla_route = 0, pla_ntr = 0, pla_vervoer = 0;
    int pla_planning = 0, pla_planning_kavri = 0, pla_planning_chauffeur = 0;
    int pla_lsn = 0, pla_wagen = 0, pla_reiziger = 0;
    int pla_lopers = 0, pla_rollers = 0, pla_rolstoel = 0, pla_combineren = 0;
    int pla_alarm_soort = 0, pla_spoed = 0, pla_extern_ritnummer = 0;
    QString pla_soortvervoer, pla_soortwagen, pla_filter;
    QString pla_opmerking, pla_naam_reiziger;
    QString pla_ophstraat, pla_ophnummer, pla_ophnummertoe, pla_ophpostcode, pla_ophstad;
    QString pla_besstraat, pla_bestnummer, pla_bestnummertoe, pla_bestpostcode, pla_beststad;
    QDateTime pla_datum, pla_tijdstip, pla_datumtijd, pla_tijdstip_locatie;
    QDateTime pla_tijdstip_bestemmen, pla_tijdstip_vrijmelden;
    double pla_bedrag = 0;
};

// Which rides a planner shows; every condition is optional but the company and the period
// (pla_datumtijd from `from` up to and including `to`).
struct PlannerRideFilter {
    int company = 0;
    QDateTime from, to;
    QStringList statuses{QStringLiteral("W")};
    QString kind;                   // pla_soortrit; empty: any
    bool singleOrHead = false;      // pla_van 0 or 1
    enum class Planned { Any, Yes, No };
    Planned vehiclePlanned = Planned::Any;   // pla_planning above 0 / equal to 0
    Planned driverPlanned = Planned::Any;    // pla_planning_chauffeur above 0
    int vehicleNumber = 0;          // pla_planning_kavri; 0: any
    int driverNumber = 0;           // pla_planning_chauffeur; 0: any
    bool urgentOnly = false;        // pla_spoed 1
    int tripSheet = 0;              // pla_lsn; 0: any
    // A text searched (case-insensitively, anywhere) in one of the columns pla_ophstraat,
    // pla_ophstad, pla_besstraat, pla_beststad, pla_naam_reiziger, pla_opmerking.
    QString searchColumn, searchText;
};

// The company's rides that pass the filter, by pick-up moment (then pla_van).
QList<PlannerRide> plannerRides(platform::Db &db, const PlannerRideFilter &filter);
// One ride of the company; nothing when it is gone or another company's.
std::optional<PlannerRide> plannerRide(platform::Db &db, int company, int rideId);

} // namespace intake
