#pragma once

#include "normgeo.h"

#include <platform/tablestore.h>

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>
#include <optional>

namespace platform { class Db; }

namespace baseroutes {

// One row of the stop table of a route day: a traveller's pickup and drop-off with his order,
// times and figures, or the head row (pla_ver_id 0) that stands for the whole route.
struct StopRow {
    int pla_ver_id = 0;
    int pla_reiziger = 0;
    QString pla_rei_naam;
    int pla_rolstoel = 0, pla_lopers = 0, pla_rollers = 0, pla_opteltijd = 0;
    int pla_dag = 0, pla_richting = 0, pla_is_koprit = 0;
    int pla_van = 0, pla_naar = 0;
    QString pla_ophstraat, pla_ophnummer, pla_ophtoe, pla_ophpostcode, pla_ophstad, pla_ophland;
    QString pla_besstraat, pla_bestnummer, pla_besttoe, pla_bestpostcode, pla_beststad, pla_bestland;
    double pla_oph_latitude = 0, pla_oph_longitude = 0, pla_best_latitude = 0, pla_best_longitude = 0;
    QDateTime pla_aankomsttijd, pla_vertrektijd, pla_aankomsttijdB, pla_vertrektijdB;
    QDateTime pla_datumtijd, pla_tijdstip_locatie;
    double pla_afstand = 0;
    int pla_minuten = 0;
    double norm_segmentkm = 0;
    int norm_segmenttijd = 0;
    double norm_aanrijkm = 0;
    int norm_aanrijtijd = 0;
    double direct_afstand = 0;
    int direct_minuten = 0;
    int pla_wachtenopadres = 0;
};

// Where the driver starts and ends a route day: the route's settings, replaced by those of the
// day's deviation row when there is one.
struct DayPlaces {
    int stalling = 3, ntrEinde = 3;
    int wagen = 0, chauffeur = 0;
    int vorigeRoute = 0, vorigeAdres = 0;
    int vastStart = 0, vastEinde = 0;
};
DayPlaces dayPlaces(platform::Db &db, const QVariantMap &route, int day);

inline const QString kNoOtherRoute = QStringLiteral("U koos een route als locatie maar deze is niet ingevuld");
inline const QString kNoResidence = QStringLiteral("U koos een woning of dagbesteding maar deze is niet ingevuld");
inline const QString kNoFixedAddress = QStringLiteral("U koos een vast adres maar het werd niet ingevuld");
// The refusal of a start or end kind whose place is not filled in.
std::optional<QString> placeRefusal(const DayPlaces &places);

// The engine's task for a route: 1 the day time is when all travellers alighted at the
// location, 2 the route starts at the location at the day time, 3 the first address is
// reached at the day time.
int normTask(int soortLocTijd, int richting);

inline const QString kWrongPositions = QStringLiteral("In- en uitstap posities route zijn foutief ");

// What the days of a route read alike: the address of its location (routeLocation) and the kind
// of its head ride's tariff (0 without one).
struct RouteDayShared {
    QVariantMap location;
    int headKind = 0;
    // The travellers' locations of the day by key, as read: the days of one run share them.
    std::shared_ptr<QHash<int, QVariantMap>> dayLocations = std::make_shared<QHash<int, QVariantMap>>();
};
QVariantMap routeLocation(platform::Db &db, const QVariantMap &route);

// The stop table of one day of one route and the steps that fill it: the travellers' rows,
// their order by the route engine, the norm times, and the driver's approach and return legs.
// It writes nothing to the database.
class RouteDay {
public:
    // `travellers` are the route's travellers of the day (travellersToNorm), in their order.
    RouteDay(platform::Db &db, int company, QVariantMap route, int day, platform::RecordSet travellers, const NormGeo &geo,
             const QDate &today, const RouteDayShared &shared);

    // The head row, then a row per traveller with his addresses, positions and provisional
    // times; the direct distances when the head ride's tariff is of kind 26 or 27.
    void fillTable();
    // The order of the stops from the route engine (online only).
    void decidePositions();
    // The norm times (online only); the engine's refusal when it could not time the route.
    std::optional<QString> normTimes(int task, const QDateTime &anchor);
    // The approach leg from the driver's start place, the return leg to his end place.
    void approachLeg(const DayPlaces &places);
    void returnLeg(const DayPlaces &places);

    QList<StopRow> rows;
    double direct_km = 0;
    int direct_min = 0;
    double aanrij_km = 0;
    int aanrij_minuten = 0;
    double afrij_km = 0;
    int afrij_minuten = 0;
    int unknownLegs = 0;
    // The engine's last request and answer, written only when `keepTexts` is set (the workstation
    // keeps them): the engine is asked and answers in records, the texts say the same.
    bool keepTexts = false;
    QString positionRequest, positionResult, timeRequest, timeResult;

private:
    // The traveller rows' columns by name (-1 where absent): read by position, row after row.
    struct TravellerColumns {
        int ver_id, ver_rei_id, rei_naam, rei_rolstoel, rei_opteltijd;
        int adr_straat, adr_huisnummer, adr_toevoeging, adr_postcode, adr_stad, adr_land;
        int locatie, pos, pos_uit, fakein, fakeuit;
    };
    QVariant traveller(int row, int column) const;
    QString locationText(bool withPostcode) const;
    QString travellerText(int row) const;
    QString startPlaceText(const DayPlaces &places);
    QString endPlaceText(const DayPlaces &places);
    GeoPoint geocode(const QString &street, const QString &number, const QString &postcode, const QString &city, bool full);

    platform::Db &m_db;
    int m_company;
    QVariantMap m_route;
    int m_day;
    platform::RecordSet m_travellers;
    TravellerColumns m_col;
    QVariantMap m_location;
    int m_headKind = 0;
    QVariantMap dayLocation(int schId);
    std::shared_ptr<QHash<int, QVariantMap>> m_dayLocations;   // the travellers' locations, by key, as read
    NormGeo m_geo;
    QDate m_today;
};

} // namespace baseroutes
