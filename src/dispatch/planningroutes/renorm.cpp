#include "renorm.h"

#include <platform/db.h>

#include <QSqlQuery>

namespace dispatch::planningroutes {

namespace {

struct RideAt {
    bool found = false;
    QDateTime datumtijd, tijdstipLocatie;
    Address pickup, destination;
};

RideAt readRide(platform::Db &db, const QString &where, const QVariantMap &binds)
{
    QSqlQuery q = db.exec(QStringLiteral("select pla_datumtijd, pla_tijdstip_locatie, pla_ophstraat, pla_ophnummer, pla_ophpostcode,"
                                         " pla_ophstad, pla_oph_land, pla_besstraat, pla_bestnummer, pla_bestpostcode,"
                                         " pla_beststad, pla_best_land from planning where ")
                              + where + QStringLiteral(" order by pla_id"),
                          binds);
    RideAt r;
    if (!q.next())
        return r;
    r.found = true;
    r.datumtijd = q.value(0).toDateTime();
    r.tijdstipLocatie = q.value(1).toDateTime();
    r.pickup = {q.value(2).toString(), q.value(3).toString(), q.value(4).toString(), q.value(5).toString(), q.value(6).toString()};
    r.destination = {q.value(7).toString(), q.value(8).toString(), q.value(9).toString(), q.value(10).toString(),
                     q.value(11).toString()};
    return r;
}

QVariantMap routeBinds(int route, int company)
{
    return {{QStringLiteral(":n"), route}, {QStringLiteral(":c"), company}};
}

const QString kInRoute = QStringLiteral("pla_route = :n and pla_bdr_id = :c");

LegResult rounded(LegResult l)
{
    l.km = l.km.rounded(2);
    return l;
}

} // namespace

RenormButtons renormButtons(platform::Db &db, int company, int route, int ride)
{
    QSqlQuery q = route > 0 ? db.exec(QStringLiteral("select pla_route, pla_soortvervoer, pla_van from planning where ") + kInRoute
                                          + QStringLiteral(" order by pla_van, pla_id"),
                                      routeBinds(route, company))
                            : db.exec(QStringLiteral("select pla_route, pla_soortvervoer, pla_van from planning where pla_id = :r"
                                                     " and pla_bdr_id = :c"),
                                      {{QStringLiteral(":r"), ride}, {QStringLiteral(":c"), company}});
    RenormButtons b;
    if (!q.next())
        return b;
    const int r = q.value(0).toInt();
    const QString form = q.value(1).toString();
    b.standard = r > 0 && form != QLatin1String("S");
    b.groupModes = r > 0 && form == QLatin1String("S");
    b.airport = q.value(2).toInt() == 1 && form == QLatin1String("L");
    b.single = r == 0;
    return b;
}

ModeResult applyRouteMode(platform::Db &db, int company, int route, RouteMode mode, const Address &start, const Address &end,
                          const QString &driverName, const AddressLeg &leg)
{
    const QVariantMap binds = routeBinds(route, company);
    const RideAt first = readRide(db, QStringLiteral("pla_van = 2 and ") + kInRoute, binds);
    if (!first.found)
        return ModeResult::NoFirstMember;
    const RideAt lastBoarding = readRide(
        db, QStringLiteral("pla_van = (select max(pla_van) from planning where ") + kInRoute + QStringLiteral(") and ") + kInRoute,
        binds);
    const RideAt lastAlighting = readRide(db,
                                          QStringLiteral("pla_naar = (select max(pla_naar) from planning where pla_van <> 1 and ")
                                              + kInRoute + QStringLiteral(") and ") + kInRoute,
                                          binds);
    const bool approach = needsStart(mode), back = needsEnd(mode);
    const LegResult in = approach ? rounded(leg(start, first.pickup)) : LegResult{};
    const LegResult out = back ? rounded(leg(lastAlighting.destination, end)) : LegResult{};

    QDateTime begin = first.datumtijd.addSecs(-qint64(in.minutes) * 60);
    // Without the ride it is read from, the end stays empty, as does the destination.
    QDateTime finish;
    Address pickup = approach ? start : first.pickup;
    Address destination;
    if (back) {
        finish = lastAlighting.found ? lastAlighting.tijdstipLocatie.addSecs(qint64(out.minutes) * 60) : QDateTime();
        destination = end;
    } else {
        finish = lastBoarding.found ? lastBoarding.tijdstipLocatie : QDateTime();
        destination = lastBoarding.destination;
    }
    const platform::Decimal km = in.km + out.km;
    const int minutes = in.minutes + out.minutes;

    platform::Transaction tx(db);
    QString sql = QStringLiteral("update planning set pla_cloud = 2, pla_datum = :begin, pla_tijdstip = :begin,"
                                 " pla_tijdstip_locatie = :finish, pla_ophstraat = :os, pla_ophnummer = :on,"
                                 " pla_ophpostcode = :op, pla_ophstad = :oc, pla_besstraat = :bs, pla_bestnummer = :bn,"
                                 " pla_bestpostcode = :bp, pla_beststad = :bc, pla_best_land = :bl,"
                                 " pla_norm_aanrijkm = :km, pla_norm_aanrijtijd = :min");
    QVariantMap values = binds;
    values.insert({{QStringLiteral(":begin"), begin}, {QStringLiteral(":finish"), finish},
                   {QStringLiteral(":os"), pickup.straat}, {QStringLiteral(":on"), pickup.nummer},
                   {QStringLiteral(":op"), pickup.postcode}, {QStringLiteral(":oc"), pickup.stad},
                   {QStringLiteral(":bs"), destination.straat}, {QStringLiteral(":bn"), destination.nummer},
                   {QStringLiteral(":bp"), destination.postcode}, {QStringLiteral(":bc"), destination.stad},
                   {QStringLiteral(":bl"), destination.land}, {QStringLiteral(":km"), km.toVariant()},
                   {QStringLiteral(":min"), minutes}});
    if (mode != RouteMode::N7) {
        sql += QStringLiteral(", pla_naam_reiziger = :naam");
        values.insert(QStringLiteral(":naam"), driverName);
    }
    db.exec(sql + QStringLiteral(" where pla_van = 1 and ") + kInRoute, values);
    tx.commit();
    return ModeResult::Done;
}

bool unloadedRoute(platform::Db &db, int company, int route, const Address &start, const Address &end, const AddressLeg &leg)
{
    const QVariantMap binds = routeBinds(route, company);
    platform::Transaction tx(db);
    db.exec(QStringLiteral("update planning set pla_bedrag_onder = 0, pla_onbeladen_km = 0, pla_onbeladen_minuten = 0,"
                           " pla_tekst = '' where ")
                + kInRoute,
            binds);
    const RideAt head = readRide(db, QStringLiteral("pla_van = 1 and ") + kInRoute, binds);
    if (!head.found) {
        tx.commit();
        return false;
    }
    const RideAt last = readRide(
        db, QStringLiteral("pla_naar = (select max(pla_naar) from planning where ") + kInRoute + QStringLiteral(") and ") + kInRoute,
        binds);
    const LegResult in = rounded(leg(start, head.pickup));
    const LegResult out = rounded(leg(last.destination, end));
    QVariantMap values = binds;
    values.insert(QStringLiteral(":km"), (in.km + out.km).toVariant());
    values.insert(QStringLiteral(":min"), in.minutes + out.minutes);
    db.exec(QStringLiteral("update planning set pla_cloud = 2, pla_bedrag_onder = 0, pla_onbeladen_km = :km,"
                           " pla_onbeladen_minuten = :min, pla_tekst = '' where pla_van = 1 and ")
                + kInRoute,
            values);
    tx.commit();
    return true;
}

bool unloadedRide(platform::Db &db, int company, int ride, const Address &start, const Address &end, const AddressLeg &leg)
{
    const QVariantMap binds{{QStringLiteral(":r"), ride}, {QStringLiteral(":c"), company}};
    const RideAt r = readRide(db, QStringLiteral("pla_id = :r and pla_bdr_id = :c"), binds);
    if (!r.found)
        return false;
    const LegResult in = rounded(leg(start, r.pickup));
    const LegResult out = rounded(leg(r.destination, end));
    QVariantMap values = binds;
    values.insert(QStringLiteral(":km"), (in.km + out.km).toVariant());
    values.insert(QStringLiteral(":min"), in.minutes + out.minutes);
    db.exec(QStringLiteral("update planning set pla_cloud = 2, pla_bedrag_onder = 0, pla_onbeladen_km = :km,"
                           " pla_onbeladen_minuten = :min, pla_tekst = '' where pla_id = :r and pla_bdr_id = :c"),
            values);
    return true;
}

StartPoint startingPoint(platform::Db &db, int company, StartChoice choice, int wagen, int chauffeur)
{
    const auto read = [&](const QString &sql, const QVariantMap &binds, const QString &land) {
        QSqlQuery q = db.exec(sql, binds);
        Address a;
        if (q.next())
            a = {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                 land.isNull() ? q.value(4).toString() : land};
        return StartPoint{a, {}};
    };
    switch (choice) {
    case StartChoice::Company:
        return read(QStringLiteral("select bdr_straat, bdr_huisnummer, bdr_postcode, bdr_stad from bedrijven where bdr_id = :c"),
                    {{QStringLiteral(":c"), company}}, QStringLiteral("NL"));
    case StartChoice::VehicleBase:
        if (wagen == 0)
            return {.refusal = QStringLiteral("Geen wagen bekend op deze route, normeren kan niet!")};
        return read(QStringLiteral("select wag_vertrekstraat, wag_vertrekhuisnummer, wag_vertrekpostcode, wag_vertrekstad,"
                                   " wag_vertrekland from wagens where wag_actief = 1 and wag_id = :w and wag_bdr_id = :c"),
                    {{QStringLiteral(":w"), wagen}, {QStringLiteral(":c"), company}}, QString());
    case StartChoice::DriverHome:
        if (chauffeur == 0)
            return {.refusal = QStringLiteral("Geen chauffeur bekend op deze route, normeren kan niet!")};
        return read(QStringLiteral("select chf_straat, chf_huisnummer, chf_postcode, chf_stad from chauffeurs"
                                   " where chf_actief = 1 and chf_kavri = :k and chf_bdr_id = :c"),
                    {{QStringLiteral(":k"), chauffeur}, {QStringLiteral(":c"), company}}, QStringLiteral("NL"));
    case StartChoice::FixedAddress:
        break;
    }
    return {};
}

std::optional<Address> fixedAddress(platform::Db &db, int company, int vas_id)
{
    QSqlQuery q = db.exec(QStringLiteral("select vas_straat, vas_nummer, vas_postcode, vas_stad, vas_land from vasteadressen"
                                         " where vas_id = :v and vas_bdr_id = :c and vas_actief = 1"),
                          {{QStringLiteral(":v"), vas_id}, {QStringLiteral(":c"), company}});
    if (!q.next())
        return std::nullopt;
    return Address{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                   q.value(4).toString()};
}

} // namespace dispatch::planningroutes
