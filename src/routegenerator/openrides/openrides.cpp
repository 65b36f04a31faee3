// Routes from the day's open rides, and the generator's routes written back into the planning.
#include "openrides.h"

#include <intake/services.h>
#include <shell/services.h>

#include <platform/db.h>
#include <platform/money.h>

#include <QSqlQuery>

#include <map>

namespace routegenerator {

namespace {

QString addressText(const QString &street, const QString &number, const QString &city)
{
    return street.left(50) + u' ' + number + QStringLiteral(" - ") + city;
}

// The moment without its seconds, as the planning's times are written.
QDateTime toMinute(const QDateTime &t)
{
    return t.isValid() ? QDateTime(t.date(), QTime(t.time().hour(), t.time().minute())) : t;
}

// The geocoding services miss some accented names; the lookups of a ride's own address ask
// them without accents.
Geocoder foldedGeocoder(Zoekmethode method, const Geocoder &geocode)
{
    if (!geocode || (method != Zoekmethode::Geocode && method != Zoekmethode::Sheet))
        return geocode;
    return [geocode](const Address &a) {
        auto fold = [](QString t) {
            return t.replace(QChar(0xE9), u'e').replace(QChar(0xE8), u'e').replace(QChar(0xE1), u'a').replace(QChar(0xE0), u'a');
        };
        return geocode({fold(a.straat), fold(a.nummer), fold(a.toevoeging), fold(a.postcode), fold(a.stad)});
    };
}

} // namespace

QDateTime routeTime(TypeTijd kind, const QDateTime &pla_datumtijd, const QDateTime &pla_tijdstip_locatie,
                    const QDateTime &pla_vluchttijd)
{
    switch (kind) {
    case TypeTijd::Ophalen: return pla_datumtijd;
    case TypeTijd::Bestemming: return pla_tijdstip_locatie;
    case TypeTijd::VluchtMin2: return pla_vluchttijd.addSecs(-120 * 60);
    case TypeTijd::VluchtMin3: return pla_vluchttijd.addSecs(-180 * 60);
    }
    return pla_datumtijd;
}

QList<OpenRide> openRides(platform::Db &db, int company, const OpenRideFilter &filter)
{
    QString sql = QStringLiteral(
        "select pla_id, pla_lopers, pla_rollers, pla_datumtijd, pla_tijdstip_locatie, pla_vluchttijd, pla_naam_reiziger,"
        " pla_ophstraat, pla_ophnummer, pla_ophstad, pla_besstraat, pla_bestnummer, pla_beststad, pla_opmerking, pla_vlucht"
        " from planning where pla_bdr_id = :c and pla_soortrit = 'S' and pla_combineren = 1 and pla_route = 0"
        " and pla_status = 'W' and pla_datumtijd >= :van and pla_datumtijd <= :tot");
    QVariantMap binds{{QStringLiteral(":c"), company}, {QStringLiteral(":van"), toMinute(filter.from)},
                      {QStringLiteral(":tot"), toMinute(filter.to)}};
    if (filter.subcentrale) {
        sql += QStringLiteral(" and pla_subcentrale = :sub");
        binds.insert(QStringLiteral(":sub"), *filter.subcentrale);
    }
    if (filter.soortVervoer) {
        sql += QStringLiteral(" and pla_soortvervoer = :sv");
        binds.insert(QStringLiteral(":sv"), *filter.soortVervoer);
    }
    if (filter.filter) {
        sql += QStringLiteral(" and pla_filter = :f");
        binds.insert(QStringLiteral(":f"), *filter.filter);
    }
    sql += QStringLiteral(" order by pla_datumtijd, pla_id");
    QList<OpenRide> out;
    QSqlQuery q = db.exec(sql, binds);
    while (q.next()) {
        OpenRide r;
        r.opd_id = q.value(0).toInt();
        r.opd_lopers = q.value(1).toInt();
        r.opd_rollers = q.value(2).toInt();
        r.opd_datumtijd = routeTime(filter.typeTijd, q.value(3).toDateTime(), q.value(4).toDateTime(), q.value(5).toDateTime());
        r.opd_naam_reiziger = q.value(6).toString();
        r.opd_ophaaladres = addressText(q.value(7).toString(), q.value(8).toString(), q.value(9).toString());
        r.opd_bestemming = addressText(q.value(10).toString(), q.value(11).toString(), q.value(12).toString());
        r.opd_opmerking = q.value(13).toString();
        r.pla_vlucht = q.value(14).toString();
        out << r;
    }
    return out;
}

ElementsWritten writeOpenRideElements(platform::Db &db, int company, int user, const QList<int> &rides, TypeTijd typeTijd,
                                      Zoekmethode method, const Geocoder &geocode)
{
    ElementsWritten result;
    const Geocoder lookup = foldedGeocoder(method, geocode);
    platform::Transaction tx(db);
    db.exec(QStringLiteral("delete from routeelementenimport where iel_bedrijf = :c and iel_gebruiker = :u"),
            {{QStringLiteral(":c"), company}, {QStringLiteral(":u"), user}});
    for (const int ride : rides) {
        ++result.ticked;
        QSqlQuery q = db.exec(QStringLiteral(
            "select pla_ophstraat, pla_ophnummer, pla_ophnummertoe, pla_ophpostcode, pla_ophstad,"
            " pla_besstraat, pla_bestnummer, pla_bestnummertoe, pla_bestpostcode, pla_beststad,"
            " pla_oph_latitude, pla_oph_longitude, pla_best_latitude, pla_best_longitude, pla_lopers, pla_rollers,"
            " pla_naam_reiziger, rei_id, rei_opteltijd, rei_afteltijd, pla_datumtijd, pla_tijdstip_locatie, pla_vluchttijd"
            " from planning inner join reizigers on rei_id = pla_reiziger where pla_id = :r and pla_bdr_id = :c"),
            {{QStringLiteral(":r"), ride}, {QStringLiteral(":c"), company}});
        if (!q.next())
            continue;
        const Address pickup{q.value(0).toString().trimmed(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed(),
                             q.value(3).toString().trimmed(), q.value(4).toString().trimmed()};
        const Address destination{q.value(5).toString().trimmed(), q.value(6).toString().trimmed(),
                                  q.value(7).toString().trimmed(), q.value(8).toString().trimmed(),
                                  q.value(9).toString().trimmed()};
        const LatLong storedPickup{q.value(10).toDouble(), q.value(11).toDouble()};
        const LatLong storedDestination{q.value(12).toDouble(), q.value(13).toDouble()};
        const int lopers = q.value(14).toInt(), rollers = q.value(15).toInt();
        const QString name = q.value(16).toString().trimmed();
        const int reiId = q.value(17).toInt(), opteltijd = q.value(18).toInt(), afteltijd = q.value(19).toInt();
        const QDateTime time = routeTime(typeTijd, q.value(20).toDateTime(), q.value(21).toDateTime(), q.value(22).toDateTime());
        q.finish();
        if (pickup.straat.isEmpty())
            continue;
        const LatLong from = locateAddress(db, company, method, lookup, pickup, storedPickup);
        if (from.lat <= 0)
            continue;
        LatLong to = locateAddress(db, company, method, lookup, destination, storedDestination);
        if (to.lat <= 0)
            to = storedDestination;
        if (to.lat <= 0 || to.lon <= 0)
            continue;
        db.exec(QStringLiteral(
            "insert into routeelementenimport (iel_bedrijf, iel_gebruiker, iel_pla_id, iel_ophstraat, iel_ophnummer,"
            " iel_ophtoevoeging, iel_ophpostcode, iel_ophstad, iel_oph_lat, iel_oph_long, iel_beststraat, iel_bestnummer,"
            " iel_besttoevoeging, iel_bestpostcode, iel_beststad, iel_best_lat, iel_best_long, iel_instap_tijdstip,"
            " iel_uitstap_tijdstip, iel_instap_minuten, iel_uitstap_minuten, iel_afstand_volgend_adres,"
            " iel_reistijd_volgend_adres, iel_afstand_volgend_adres_uit, iel_reistijd_volgend_adres_uit, iel_loper,"
            " iel_roller, iel_begeleiders, iel_volwassenen, iel_ref_deb, iel_naam_reiziger, iel_type_tijd, iel_type)"
            " values (:c, :u, :r, :os, :on, :ot, :op, :oc, :olat, :olon, :bs, :bn, :bt, :bp, :bc, :blat, :blon, :zero, :zero,"
            " :opt, :aft, 0, 0, 0, 0, :lop, :rol, 0, 0, :ref, :naam, :tijd, :type)"),
            {{QStringLiteral(":c"), company}, {QStringLiteral(":u"), user}, {QStringLiteral(":r"), ride},
             {QStringLiteral(":os"), pickup.straat}, {QStringLiteral(":on"), pickup.nummer},
             {QStringLiteral(":ot"), pickup.toevoeging}, {QStringLiteral(":op"), pickup.postcode},
             {QStringLiteral(":oc"), pickup.stad}, {QStringLiteral(":olat"), from.lat}, {QStringLiteral(":olon"), from.lon},
             {QStringLiteral(":bs"), destination.straat}, {QStringLiteral(":bn"), destination.nummer},
             {QStringLiteral(":bt"), destination.toevoeging}, {QStringLiteral(":bp"), destination.postcode},
             {QStringLiteral(":bc"), destination.stad}, {QStringLiteral(":blat"), to.lat}, {QStringLiteral(":blon"), to.lon},
             {QStringLiteral(":opt"), opteltijd}, {QStringLiteral(":aft"), afteltijd}, {QStringLiteral(":lop"), lopers},
             {QStringLiteral(":rol"), rollers}, {QStringLiteral(":ref"), QString::number(reiId)},
             {QStringLiteral(":naam"), name}, {QStringLiteral(":tijd"), time},
             {QStringLiteral(":type"), typeTijd == TypeTijd::Ophalen ? 0 : 1}, {QStringLiteral(":zero"), zeroStored()}});
        ++result.written;
    }
    tx.commit();
    return result;
}

namespace {

struct GeneratedRow {
    int route = 0, wagen = 0, ride = 0, instap = 0, uitstap = 0;
    QDateTime instapTijd, uitstapTijd;
    int reistijd = 0;
    platform::Decimal afstand, aanrijKm, afrijKm, routeKm;
    int aanrijMin = 0, afrijMin = 0, routeMin = 0, loper = 0, roller = 0;
    int wagId = 0, wagKavri = 0;
};

QList<GeneratedRow> generatedRows(platform::Db &db, int company, int user, bool losseRitten)
{
    // Routes of one ride come back only with "Losse geplande ritten overnemen", and then only
    // on a vehicle.
    const QString sql = QStringLiteral(
        "select iel_routenummer, iel_wagen, iel_pla_id, iel_pla_instap, iel_pla_uitstap, iel_instap_tijdstip,"
        " iel_uitstap_tijdstip, iel_reistijd_totaal, iel_afstand_totaal, iel_aanrij_km, iel_aanrij_minuten, iel_afrij_km,"
        " iel_afrij_minuten, iel_route_km, iel_route_minuten, iel_loper, iel_roller, wag_id, wag_kavri"
        " from routeelementenimport left join wagens on wag_id = iel_wagen and wag_bdr_id = :c"
        " where iel_bedrijf = :c and iel_gebruiker = :u and iel_routenummer > 0 %1"
        " and iel_routenummer in (select iel_routenummer from routeelementenimport where iel_bedrijf = :c"
        "   and iel_gebruiker = :u group by iel_routenummer having count(*) > %2)"
        " order by iel_routenummer, iel_wagen, iel_pla_uitstap, iel_id")
                            .arg(losseRitten ? QStringLiteral("and iel_wagen > 0") : QString(),
                                 losseRitten ? QStringLiteral("0") : QStringLiteral("1"));
    QList<GeneratedRow> rows;
    QSqlQuery q = db.exec(sql, {{QStringLiteral(":c"), company}, {QStringLiteral(":u"), user}});
    while (q.next()) {
        GeneratedRow r;
        r.route = q.value(0).toInt();
        r.wagen = q.value(1).toInt();
        r.ride = q.value(2).toInt();
        r.instap = q.value(3).toInt();
        r.uitstap = q.value(4).toInt();
        r.instapTijd = q.value(5).toDateTime();
        r.uitstapTijd = q.value(6).toDateTime();
        r.reistijd = q.value(7).toInt();
        r.afstand = platform::Decimal::fromVariant(q.value(8));
        r.aanrijKm = platform::Decimal::fromVariant(q.value(9));
        r.aanrijMin = q.value(10).toInt();
        r.afrijKm = platform::Decimal::fromVariant(q.value(11));
        r.afrijMin = q.value(12).toInt();
        r.routeKm = platform::Decimal::fromVariant(q.value(13));
        r.routeMin = q.value(14).toInt();
        r.loper = q.value(15).toInt();
        r.roller = q.value(16).toInt();
        r.wagId = q.value(17).toInt();
        r.wagKavri = q.value(18).toInt();
        rows << r;
    }
    return rows;
}

// The running state of one generated route while it is written.
struct RouteState {
    int generatorRoute = 0;
    int startRide = 0, endRide = 0;
    QDateTime startTime, endTime;
    platform::Decimal km;
    int minutes = 0, lopers = 0, rollers = 0;
    bool wheelchair = false;
    int wagId = 0, wagKavri = 0;
    int proId = 0;
};

struct RideAddress {
    QString soortvervoer, straat, nummer, toe, postcode, stad, naam;
};

RideAddress rideAddress(platform::Db &db, int company, int ride, bool pickup)
{
    RideAddress a;
    if (ride <= 0)
        return a;
    QSqlQuery q = db.exec(pickup ? QStringLiteral("select pla_soortvervoer, pla_ophstraat, pla_ophnummer, pla_ophnummertoe,"
                                                  " pla_ophpostcode, pla_ophstad, pla_naam_reiziger from planning"
                                                  " where pla_id = :r and pla_bdr_id = :c")
                                 : QStringLiteral("select pla_soortvervoer, pla_besstraat, pla_bestnummer, pla_bestnummertoe,"
                                                  " pla_bestpostcode, pla_beststad, pla_naam_reiziger from planning"
                                                  " where pla_id = :r and pla_bdr_id = :c"),
                          {{QStringLiteral(":r"), ride}, {QStringLiteral(":c"), company}});
    if (q.next())
        a = {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
             q.value(4).toString(), q.value(5).toString(), q.value(6).toString()};
    return a;
}

// The head ride opening the route (the material ride from the first pickup to the last drop-off).
void makeHeadRide(platform::Db &db, int company, const RouteState &s)
{
    const RideAddress start = rideAddress(db, company, s.startRide, true);
    const RideAddress end = rideAddress(db, company, s.endRide, false);
    const QString marker = QStringLiteral("AR") + QString::number(s.proId) +
                           QDateTime::currentDateTime().toString(QStringLiteral("ddMMhhmmsszzz"));
    const QVariantMap values{
        {QStringLiteral("pla_is_koprit"), 1},
        {QStringLiteral("pla_filter"), QStringLiteral(".")},
        {QStringLiteral("pla_is_materiaal"), 1},
        {QStringLiteral("pla_soortrit"), QStringLiteral("S")},
        {QStringLiteral("pla_planning_kavri"), s.wagKavri},
        {QStringLiteral("pla_planning"), s.wagId},
        {QStringLiteral("pla_route"), s.proId},
        {QStringLiteral("pla_van"), 1},
        {QStringLiteral("pla_naar"), 9999},
        {QStringLiteral("pla_datum"), toMinute(s.startTime)},
        {QStringLiteral("pla_tijdstip"), toMinute(s.startTime)},
        {QStringLiteral("pla_tijdstip_locatie"), toMinute(s.endTime)},
        {QStringLiteral("pla_minuten"), s.minutes},
        {QStringLiteral("pla_km_sqr"), s.km.toVariant()},
        {QStringLiteral("pla_km_map"), s.km.toVariant()},
        {QStringLiteral("pla_bdr_id"), company},
        {QStringLiteral("pla_status"), QStringLiteral("W")},
        {QStringLiteral("pla_rollers"), s.rollers},
        {QStringLiteral("pla_lopers"), s.lopers},
        {QStringLiteral("pla_rolstoel"), s.wheelchair ? 1 : 0},
        {QStringLiteral("pla_soortwagen"), s.wheelchair ? QStringLiteral("R") : s.lopers > 3 ? QStringLiteral("B") : QStringLiteral("T")},
        {QStringLiteral("pla_soortvervoer"), start.soortvervoer},
        {QStringLiteral("pla_ophstraat"), start.straat},
        {QStringLiteral("pla_ophnummer"), start.nummer},
        {QStringLiteral("pla_ophnummertoe"), start.toe},
        {QStringLiteral("pla_ophpostcode"), start.postcode},
        {QStringLiteral("pla_ophstad"), start.stad},
        {QStringLiteral("pla_naam_reiziger"), start.naam},
        {QStringLiteral("pla_besstraat"), end.straat},
        {QStringLiteral("pla_bestnummer"), end.nummer},
        {QStringLiteral("pla_bestnummertoe"), end.toe},
        {QStringLiteral("pla_bestpostcode"), end.postcode},
        {QStringLiteral("pla_beststad"), end.stad},
        {QStringLiteral("pla_opmerking"), QStringLiteral("AR-") + QString::number(s.proId)},
        {QStringLiteral("pla_temp"), marker},
    };
    const int head = intake::insertRide(db, values);
    intake::addRouteMembers(db, {{s.proId, head}});
}

} // namespace

WriteBackResult writeRoutesBack(platform::Db &db, int company, int user, const WriteBackOptions &options)
{
    WriteBackResult result;
    const QList<GeneratedRow> rows = generatedRows(db, company, user, options.losseRitten);
    platform::Transaction tx(db);
    RouteState s;
    bool first = true;
    auto closeRoute = [&] {
        if (options.matRitten && s.startRide > 0 && s.endRide > 0 && s.proId > 0) {
            makeHeadRide(db, company, s);
            ++result.heads;
        }
    };
    for (const GeneratedRow &r : rows) {
        if (first || r.route != s.generatorRoute) {
            if (!first)
                closeRoute();
            first = false;
            s = RouteState{};
            s.endTime = QDateTime(r.instapTijd.date(), QTime(0, 0));
            s.startRide = r.ride;
            s.startTime = r.instapTijd;
            s.generatorRoute = r.route;
            if (options.voorstel && r.wagId >= 1) {
                s.wagId = r.wagId;
                s.wagKavri = r.wagKavri;
                shell::LogTransactie(db, user, 0, s.startRide, 0, 0, 201, QStringLiteral("W: ") + QString::number(r.wagKavri));
            }
            s.proId = intake::takeRouteNumber(db);
            ++result.routes;
        } else if (r.uitstapTijd.time() >= s.endTime.time()) {
            // The later of two rows with the same drop-off time ends the route.
            s.endRide = r.ride;
            s.endTime = r.uitstapTijd;
            s.km = r.routeKm;
            s.minutes = r.routeMin;
        }
        s.lopers += r.loper;
        s.rollers += r.roller;
        if (s.rollers != 0)
            s.wheelchair = true;

        const int shift = options.matRitten ? 1 : 0;
        if (!intake::joinRoute(db, company, s.proId, r.ride, r.instap + shift, r.uitstap + shift))
            return {.refusal = intake::routeRideChangedText(r.ride)};
        QVariantMap values;
        if (options.voorstel && s.wagId >= 1 && s.wagKavri >= 1) {
            values.insert(QStringLiteral("pla_planning"), s.wagId);
            values.insert(QStringLiteral("pla_planning_kavri"), s.wagKavri);
        }
        if (options.agendaTijden) {
            values.insert(QStringLiteral("pla_tijdstip"), toMinute(r.instapTijd));
            values.insert(QStringLiteral("pla_tijdstip_locatie"), toMinute(r.uitstapTijd));
            values.insert(QStringLiteral("pla_minuten"), r.reistijd);
            values.insert(QStringLiteral("pla_km_sqr"), r.afstand.toVariant());
            if (r.instap == 1) {
                values.insert(QStringLiteral("pla_onbeladen_km"), (r.aanrijKm + r.afrijKm).toVariant());
                values.insert(QStringLiteral("pla_onbeladen_minuten"), r.aanrijMin + r.afrijMin);
                values.insert(QStringLiteral("pla_beladen_km"), r.routeKm.toVariant());
                values.insert(QStringLiteral("pla_beladen_minuten"), r.routeMin);
            }
        }
        if (!values.isEmpty() && !intake::updateWaitingRide(db, r.ride, company, values))
            return {.refusal = intake::routeRideChangedText(r.ride)};
        ++result.rides;
    }
    if (!first)
        closeRoute();
    tx.commit();
    return result;
}

} // namespace routegenerator
