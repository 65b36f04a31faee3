#pragma once

// The lists the planning-route dialogs choose from: the day's waiting rides that may be
// combined into a new route, and the waiting routes near a ride's time that it may join; and
// the selection rules of the composing list.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace platform {
class Db;
}

namespace dispatch::planningroutes {

struct Candidate {
    int pla_id = 0;
    int pla_route = 0;
    int pla_planning_kavri = 0;
    bool pla_actief = false;
    bool start = false;
    QDateTime pla_datumtijd;
    QString pla_ophstraat;   // street, number and city joined with single spaces
    QString pla_besstraat;
    QString pla_soortvervoer; // "M" for goods
    int pla_lopers = 0, pla_rollers = 0;
    QString pla_naam_reiziger, pla_opmerking;

    QString FakeAktief() const { return pla_actief ? QStringLiteral("Ja") : QStringLiteral("Nee"); }
    QString FakeStartRit() const { return start ? QStringLiteral("*") : QStringLiteral(" "); }
};

// The items of "Sorteer methode", in their order.
enum class SortBy { Moment, PickupPostcode, DestinationPostcode, PickupCity, DestinationCity };

// Waiting rides of kind "S" of the company on `day` that may be combined and are in no route,
// of the transport form `form` when one is given.
QList<Candidate> composeCandidates(platform::Db &db, int company, const QDate &day, const std::optional<QString> &form,
                                   SortBy sort);
// Head rides of the company's waiting routes from an hour before `moment` to eight hours after
// it, planned on `vehicle` when above 0.
QList<Candidate> routeHeadsNear(platform::Db &db, int company, const QDateTime &moment, int vehicle,
                                const std::optional<QString> &form, SortBy sort);

// The composing list: selection and start mark.
class ComposeList {
public:
    QList<Candidate> rows;
    bool isgestart = false;

    // "Selecteer" and a double-click: turning a row off also clears its start mark.
    void toggle(int row);
    // "Alles selecteren" / "Selectie uitschakelen": the start mark stays.
    void selectAll(bool on);
    // "Startpunt route": marks or unmarks the row; nothing while another row is the start.
    void markStart(int row);
    // The start ride and the other selected rides in list order; the refusal when there is no
    // selected start ride.
    struct Composition {
        int head = 0;
        QList<int> members;
        QString refusal;
    };
    Composition composition() const;
};

inline const QString kNoStartRideText = QStringLiteral("Selecteer eerst de startrit van de geselecteerde route");

} // namespace dispatch::planningroutes

namespace dispatch::planningroutes {

// A ride of a route as the route information dialog shows it, with its planned vehicle and
// driver and the traveller's telephones.
struct RouteInfoRow {
    int pla_id = 0, pla_route = 0, pla_van = 0, pla_naar = 0;
    int pla_planning = 0, pla_planning_kavri = 0, pla_planning_chauffeur = 0;
    QDateTime pla_datumtijd;
    QString FakeOphaaladres, FakeBestemming, pla_naam_reiziger;
    int pla_lopers = 0, pla_rollers = 0;
    QString pla_soortvervoer;
    QString wag_type, wag_zoeker, wag_vertrekstraat, wag_vertrekstad, chf_zoeknaam, chf_werktelefoon, adr_telefoon, adr_gsm;
    int wag_lopers = 0, wag_rollers = 0;
    QString Fakesoort() const { return pla_van == 1 ? QStringLiteral("Koprit") : QStringLiteral("Subrit"); }
};
QList<RouteInfoRow> routeInfoRows(platform::Db &db, int company, int route);
// The rides the route information dialog may add: waiting rides of kind "S" in no route that
// may be combined, of the company, before the day after tomorrow of `maxDatum`.
QList<RouteInfoRow> addableRides(platform::Db &db, int company, const QDateTime &maxDatum);

} // namespace dispatch::planningroutes
