#include "routeplan.h"

#include "../routes/routestore.h"
#include "../routes/travellers.h"
#include "../weekdays.h"

#include <platform/db.h>

#include <QSqlQuery>
#include <QSqlRecord>

namespace baseroutes {

namespace {

// An address text: street, number, postcode and city joined by single blanks, an empty part
// leaving its blanks; `shortPostcode` keeps the postcode's first four characters.
QString addressText(const QVariantList &parts, bool shortPostcode)
{
    const QString postcode = parts.value(2).toString();
    return QStringList{parts.value(0).toString(), parts.value(1).toString(), shortPostcode ? postcode.left(4) : postcode,
                       parts.value(3).toString()}
        .join(QLatin1Char(' '));
}

QVariantList row(platform::Db &db, const QString &sql, const QVariantMap &binds)
{
    QSqlQuery q = db.exec(sql, binds);
    QVariantList r;
    if (q.next())
        for (int i = 0; i < q.record().count(); ++i)
            r << q.value(i);
    return r;
}

QVariantMap keyed(int key, int company) { return {{QStringLiteral(":k"), key}, {QStringLiteral(":c"), company}}; }

const QString kCompanyStart = QStringLiteral("select con_vertrekstraat, con_vertreknummer, con_vertrekpostcode, con_vertrekstad"
                                             " from constanten where con_bdr_id = :c");
const QString kVehicle = QStringLiteral("select wag_vertrekstraat, wag_vertrekhuisnummer, wag_vertrekpostcode, wag_vertrekstad"
                                        " from wagens where wag_id = :k and wag_bdr_id = :c");
const QString kDriver = QStringLiteral("select chf_straat, chf_huisnummer, chf_postcode, chf_stad from chauffeurs"
                                       " where chf_id = :k and chf_bdr_id = :c");
const QString kLocation = QStringLiteral("select sch_adres, sch_huisnummer, sch_postcode, sch_stad from locaties"
                                         " where sch_id = :k and sch_xmltag = :c");
const QString kResidence = QStringLiteral("select loc_straat, loc_huisnummer, loc_postcode, loc_stad from woonhuizen"
                                          " where loc_id = :k and loc_bdr_id = :c");
const QString kFixed = QStringLiteral("select vas_straat, vas_nummer, vas_postcode, vas_stad from vasteadressen"
                                      " where vas_id = :k and vas_bdr_id = :c");

// The address of the other route's first (or last) traveller of the day, by boarding position.
QVariantList otherRouteTraveller(platform::Db &db, int company, int other, int day, bool last)
{
    return row(db, QStringLiteral("select adr_straat, adr_huisnummer, adr_postcode, adr_stad from vervoer"
                                  " inner join roosters on roo_id = ver_roo_id and roo_xmltag = :c"
                                  " inner join adressen on adr_id = %1 where ver_actief = 1 and %2 = 1 and ver_roo_id = :k"
                                  " order by %3 %4, ver_id")
                       .arg(travellerColumn(day, "_adres"), travellerColumn(day), travellerColumn(day, "_pos"),
                            last ? QStringLiteral("desc") : QStringLiteral("asc")),
               keyed(other, company));
}

} // namespace

RouteMapPlan routeMapPlan(platform::Db &db, int company, int rooId, int day)
{
    RouteMapPlan plan;
    const std::optional<QVariantMap> route = readRoute(db, company, rooId);
    if (!route)
        return plan;
    const auto v = [&](const char *c) { return route->value(QLatin1String(c)).toInt(); };
    plan.caption = QStringLiteral("Route ") + route->value(QStringLiteral("roo_omschrijving")).toString().toLower();

    // The driver's start.
    QString start;
    switch (v("roo_stalling")) {
    case 0: start = addressText(row(db, kCompanyStart, {{QStringLiteral(":c"), company}}), false); break;
    case 1: start = addressText(row(db, kVehicle, keyed(v("roo_wagen"), company)), false); break;
    case 2: start = addressText(row(db, kDriver, keyed(v("roo_chauffeur"), company)), false); break;
    case 4:
    case 5: {
        const std::optional<QVariantMap> other = v("roo_vorige_route") > 0 ? readRoute(db, company, v("roo_vorige_route")) : std::nullopt;
        if (!other) {
            plan.refusal = v("roo_stalling") == 4 ? QStringLiteral("U koos vast eindpunt andere route maar deze is niet ingevuld")
                                                  : QStringLiteral("U koos vast startpunt andere route maar deze is niet ingevuld");
            return plan;
        }
        const bool fromLocation = other->value(QStringLiteral("roo_richting")).toInt() != 0;
        const QVariantList location = row(db, kLocation, keyed(other->value(QStringLiteral("roo_sch_id")).toInt(), company));
        if (v("roo_stalling") == 4)
            start = fromLocation ? addressText(otherRouteTraveller(db, company, other->value(QStringLiteral("roo_id")).toInt(), day, true), false)
                                 : addressText(location, false);
        else
            start = fromLocation ? addressText(location, false)
                                 : addressText(otherRouteTraveller(db, company, other->value(QStringLiteral("roo_id")).toInt(), day, false), true);
        break;
    }
    case 6:
        if (v("roo_vorige_adres") <= 0) {
            plan.refusal = QStringLiteral("U koos een woning of dagbesteding maar deze is niet ingevuld");
            return plan;
        }
        start = addressText(row(db, kResidence, keyed(v("roo_vorige_adres"), company)), true);
        break;
    case 7: {
        const QVariantList fixed = row(db, kFixed, keyed(v("roo_vast_adres_start"), company));
        if (fixed.isEmpty()) {
            plan.refusal = QStringLiteral("U koos vast adres als startpunt maar deze is niet ingevuld");
            return plan;
        }
        start = addressText(fixed, true);
        break;
    }
    default: break;
    }
    // The driver's end.
    QString end;
    switch (v("roo_ntr_einde")) {
    case 0: end = addressText(row(db, kCompanyStart, {{QStringLiteral(":c"), company}}), true); break;
    case 1: end = addressText(row(db, kVehicle, keyed(v("roo_wagen"), company)), true); break;
    case 2: end = addressText(row(db, kDriver, keyed(v("roo_chauffeur"), company)), true); break;
    case 4: {
        const QVariantList fixed = row(db, kFixed, keyed(v("roo_vast_adres_einde"), company));
        if (fixed.isEmpty()) {
            plan.refusal = QStringLiteral("U koos vast adres als eindpunt maar deze is niet ingevuld");
            return plan;
        }
        end = addressText(fixed, true);
        break;
    }
    default: break;
    }

    const bool fromLocation = v("roo_richting") != 0;
    const QString location = addressText(row(db, kLocation, keyed(v("roo_sch_id"), company)), true);
    const platform::RecordSet travellers = travellersOfDay(db, company, rooId, day, fromLocation);
    const auto travellerAddress = [&](const QVariantList &values) {
        const auto f = [&](const char *c) { return values.value(int(travellers.fields.indexOf(QLatin1String(c)))); };
        return addressText({f("adr_straat"), f("adr_huisnummer"), f("adr_postcode"), f("adr_stad")}, true);
    };
    QString origin, destination;
    if (fromLocation) {
        origin = location;
        destination = end;
        if (destination.trimmed().isEmpty())
            for (const QVariantList &t : travellers.rows)
                if (t.value(int(travellers.fields.indexOf(travellerColumn(day, "_pos_uit")))).toInt() == 2 * travellers.rows.size())
                    destination = travellerAddress(t);
    } else {
        origin = start.trimmed().isEmpty() && !travellers.rows.isEmpty() ? travellerAddress(travellers.rows.first()) : start;
        destination = location;
    }
    plan.stops.origin.address = origin;
    plan.stops.destination.address = destination;
    QSqlQuery q = db.exec(QStringLiteral("select nor_rei_ophstraat, nor_rei_ophnummer, nor_rei_ophpostcode, nor_rei_ophstad,"
                                         " nor_rei_beststraat, nor_rei_bestnummer, nor_rei_bestpostcode, nor_rei_beststad,"
                                         " nor_oph_latitude, nor_oph_longitude, nor_best_latitude, nor_best_longitude,"
                                         " nor_rei_instap, nor_rei_uitstap from normering"
                                         " inner join roosters on roo_id = nor_roo_id and roo_xmltag = :c"
                                         " where nor_roo_id = :k and nor_dag = :d order by nor_rei_instap, nor_rei_uitstap, nor_id"),
                          {{QStringLiteral(":k"), rooId}, {QStringLiteral(":c"), company}, {QStringLiteral(":d"), day}});
    while (q.next()) {
        const int at = fromLocation ? 4 : 0;
        const QString address = addressText({q.value(at), q.value(at + 1), q.value(at + 2), q.value(at + 3)}, true);
        if (address == origin || plan.stops.waypoints.size() >= 20)
            continue;
        const int coords = fromLocation ? 10 : 8;
        plan.stops.waypoints.append({address, q.value(coords).toDouble(), q.value(coords + 1).toDouble(),
                                     q.value(fromLocation ? 13 : 12).toInt()});
    }
    return plan;
}

QVariantMap positionsOverview(platform::Db &db, int company, int rooId)
{
    QVariantList stops;
    QSqlQuery q = db.exec(QStringLiteral("select nor_rei_instap, nor_rei_uitstap, nor_oph_latitude, nor_oph_longitude, nor_best_latitude,"
                                         " nor_best_longitude from normering inner join roosters on roo_id = nor_roo_id and roo_xmltag = :c"
                                         " where nor_roo_id = :r order by nor_dag, nor_rei_instap, nor_rei_uitstap"),
                          {{QStringLiteral(":r"), rooId}, {QStringLiteral(":c"), company}});
    while (q.next())
        stops.append(QVariantMap{{QStringLiteral("rei_instap"), q.value(0)}, {QStringLiteral("rei_uitstap"), q.value(1)},
                                 {QStringLiteral("rei_oph_latitude"), q.value(2)}, {QStringLiteral("rei_oph_longitude"), q.value(3)},
                                 {QStringLiteral("rei_best_latitude"), q.value(4)}, {QStringLiteral("rei_best_longitude"), q.value(5)}});
    return {{QStringLiteral("caption"), QStringLiteral("Overzicht in- en uitstap locaties route")},
            {QStringLiteral("richting"), 0}, {QStringLiteral("geen50"), true}, {QStringLiteral("stops"), stops}};
}

} // namespace baseroutes
