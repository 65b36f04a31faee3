#pragma once

// What the trip-sheet screen lists and offers: the selection of sheets (period, filter,
// searches, order), the sheets and rides it reads, the years of its tabs and which actions
// a sheet's and a ride's state allow.
#include "sheetchecks.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace platform { class Db; }

namespace tripsheets {

enum class SheetFilter {
    None,            // "Alle filters uitschakelen"
    NotClosed,       // lsn_status < 2
    Closed,          // lsn_status = 2
    Running,         // lsn_status = 0
    Ended,           // lsn_status = 1 (the screen opens on this)
    EndedWithoutCare,
    DriverRemarks,
    Day,             // the day of the month `day`
};

struct ScreenSelection {
    int month = 0;                 // 1-12, 0 for every month
    int year = 0;                  // 0 for every year
    SheetFilter filter = SheetFilter::Ended;
    int day = 0;
    int subcentral = 0;            // 0 for every vehicle
    int vehicle = 0, driver = 0;   // the searches; 0 for none
    int debtor = 0;                // the ride list shows only this debtor's rides; 0 all
    QString orderBy = QStringLiteral("lsn_aanvang");
    bool descending = true;
};

// The columns the list may be sorted by; another name leaves the order as it is.
bool sortableSheetColumn(const QString &column);
// A click on a column title: a new column sorts ascending, the same column turns round.
void sortBy(ScreenSelection &s, const QString &column);

// A sheet of the list with what its checks and figures need.
struct ScreenSheet {
    int lsn_id = 0, lsn_status = 0;
    QString lsn_actie;
    int lsn_zorg = 0, lsn_kosten_stempel = 0, lsn_valys = 0, lsn_ana = 0, lsn_online = 0, lsn_tijd_stempel = 0;
    bool driverExplained = false;
    int lsn_wag_id = 0, lsn_chf_id = 0, wag_kavri = 0, chf_kavri = 0;
    QString chf_zoeknaam, lsn_omschrijving;
    QDateTime lsn_gewerkt;
    int lsn_ritten = 0, lsn_loos = 0, lsn_treintaxi = 0, lsn_ok = 0;
    platform::Decimal lsn_kilometers, lsn_km_loos;
    platform::Decimal lsn_kilometerstand_aanvang, lsn_kilometerstand_einde;
    platform::Decimal lsn_bedrag_contant, lsn_bedrag_rc, lsn_bedrag_afgedragen, lsn_bedrag_verschil, lsn_kosten,
        lsn_bedrag_verschil_kosten, lsn_bedrag_onder, lsn_bedrag_opd;
    SheetCheck check;
};

// The company's sheets of the selection.
QList<ScreenSheet> loadScreenSheets(platform::Db &db, int company, const ScreenSelection &s);

// A ride of the current sheet, with its ordering party's quality norm.
struct ScreenRide {
    int pla_id = 0, pla_route = 0, pla_van = 0, pla_reiziger = 0, pla_retour_rbs = 0, pla_distributie = 0,
        pla_tussenstops = 0;
    QString pla_naam_reiziger, pla_tx_opmerking;
    QString pla_ophstraat, pla_ophnummer, pla_ophnummertoe, pla_ophpostcode, pla_ophstad;
    QString pla_besstraat, pla_bestnummer, pla_bestnummertoe, pla_bestpostcode, pla_beststad;
    QString pla_chf_niet_vandaag, pla_chf_uit_route;   // the driver's portal marks ("x" when set)
    QString pla_filter;
    QDateTime pla_datum, pla_tijdstip;
    platform::Decimal pla_bedrag_1;
    RideCheck check;
    QualityNorm norm;
};
// In the order of `orderBy`, a ride column (the ride's date and time when empty or unknown).
QList<ScreenRide> loadScreenRides(platform::Db &db, int company, int lsnId, int debtor = 0, const QString &orderBy = {});
// The ride columns the ride list may be sorted by.
bool sortableRideColumn(const QString &column);

// The years of the year tabs: from the company's first sheet to this year.
QList<int> sheetYears(platform::Db &db, int company, const QDate &today = QDate::currentDate());

// The sheet and year of a ride found by its number; nothing when the company has no such ride.
struct FoundRide {
    int pla_id = 0, pla_lsn = 0;
    QDateTime lsn_aanvang;
};
enum class RideNumber { Internal, External, Achmea };
std::optional<FoundRide> findRide(platform::Db &db, int company, int number, RideNumber kind = RideNumber::Internal);

// A monthly chart: per day of the month of the driver's (or vehicle's) sheets, the sum of a
// sheet column cut to a whole number. `column` is one of the chart columns below.
inline constexpr const char *kChartColumns[6] = {"lsn_bedrag_totaal", "lsn_bedrag_contant", "lsn_bedrag_rc",
                                                  "lsn_kosten", "lsn_kilometers", "lsn_ritten"};
struct ChartBar {
    int dag = 0;
    int uren = 0;
};
QList<ChartBar> monthChart(platform::Db &db, int company, const QString &column, bool byVehicle, int key, int month, int year);
// The driver's worked hours per day of the month: each sheet's service counts in whole hours
// (cut), a sheet without an end not at all.
QList<ChartBar> workedHoursChart(platform::Db &db, int company, int driver, int month, int year);

// The actions a sheet's state allows; nothing without a sheet.
struct SheetEnabling {
    // Ended sheets only: definitive, selection, the explorer, distances, distribution rides,
    // deleting the sheet, time windows, moves to another vehicle or driver, reality fields,
    // stamps and meter amounts.
    bool closeSheet = false;
    bool care = false, costs = false, valys = false;
    bool reopen = false;
    bool periodClosed = false;   // the label "PERIODE AFGESLOTEN"
    bool cashPanel = false;
    bool newRide = false;
    bool sheetChosen = false;    // actions on the current sheet whatever its state (extra activities, prints)
    bool endOrBreak = false;     // "Einde dienst", "Pauze starten": running and free
    bool stopBreak = false;      // running and on break
    bool forceEnd = false;       // running
    bool release = false;        // the vehicle is busy with a ride (L, R, K, T)
};
SheetEnabling sheetEnabling(const ScreenSheet *sheet, bool periodOpen);

// The actions a ride's state allows on its sheet (`lsn_status` of the sheet, -1 for none);
// nothing without a ride. Letters compare case-sensitively.
struct RideEnabling {
    bool change = false;            // "Wijzigen rit", "PAUZE AANMAKEN VAN DEZE RIT"
    bool rideChosen = false;        // "TRAJECT TONEN VOOR DEZE RIT", "Afdrukken ritopdracht", "Verkenner"
    bool copy = false;              // "Kopieer", "Retour"
    bool meterAmount = false;
    bool deleteRide = false;
    bool material = false;
    bool moveRide = false, moveRoute = false;
    bool zones = false;             // "Aantal zones afboeken op VPN pas"
    bool extraCosts = false;
    bool closeForChanges = false, reopenForChanges = false;
    bool passAmount = false;        // "Ritbedrag afboeken op VPN pas"
    bool vektis = false;            // "Ontkoppelen Vektis declaratie"
    bool distribution = false;
    bool achmea = false;
};
RideEnabling rideEnabling(int lsn_status, const ScreenRide *ride);

} // namespace tripsheets
