#include "normedit.h"

#include "../routes/routestore.h"
#include "../routes/travellers.h"
#include "../sqlrows.h"
#include "../weekdays.h"

#include <platform/db.h>

#include <QSqlQuery>
#include <QStringList>

namespace baseroutes {

namespace {

QString joined(const QStringList &parts)
{
    QStringList kept;
    for (const QString &p : parts)
        if (!p.trimmed().isEmpty())
            kept << p.trimmed();
    return kept.join(QLatin1Char(' '));
}

QDateTime toMinute(const QDateTime &t)
{
    if (!t.isValid())
        return t;
    return QDateTime(t.date(), QTime(t.time().hour(), t.time().minute()));
}

struct Place {
    QString straat, huisnummer, postcode, stad, land = QStringLiteral("NL");
};

Place locationPlace(platform::Db &db, int company, int schId)
{
    Place p;
    QSqlQuery q = db.exec(QStringLiteral("select sch_adres, sch_huisnummer, sch_postcode, sch_stad from locaties"
                                         " where sch_id = :s and sch_xmltag = :c"),
                          {{QStringLiteral(":s"), schId}, {QStringLiteral(":c"), company}});
    if (q.next()) {
        p.straat = q.value(0).toString();
        p.huisnummer = q.value(1).toString();
        p.postcode = q.value(2).toString();
        p.stad = q.value(3).toString();
    }
    return p;
}

} // namespace

QString NormEditRow::pickupText() const { return joined({rei_ophstraat, rei_ophhuisnummer, rei_ophpostcode, rei_ophstad}); }
QString NormEditRow::destinationText() const
{
    return joined({rei_beststraat, rei_besthuisnummer, rei_bestpostcode, rei_beststad});
}

QList<NormEditRow> normEditRows(platform::Db &db, int company, int rooId, int day)
{
    QList<NormEditRow> rows;
    const std::optional<QVariantMap> route = readRoute(db, company, rooId);
    if (!route)
        return rows;
    const int richting = route->value(QStringLiteral("roo_richting")).toInt();
    const Place routePlace = locationPlace(db, company, route->value(QStringLiteral("roo_sch_id")).toInt());
    const platform::RecordSet set = travellersOfDay(db, company, rooId, day, richting != 0);
    for (const QVariantList &values : set.rows) {
        const auto v = [&](const QString &f) { return values.value(int(set.fields.indexOf(f))); };
        NormEditRow r;
        r.rei_roo_id = rooId;
        r.rei_id = v(QStringLiteral("ver_rei_id")).toInt();
        r.rei_ver_id = v(QStringLiteral("ver_id")).toInt();
        r.rei_dag = day;
        r.rei_richting = richting;
        r.rei_instap = v(travellerColumn(day, "_pos")).toInt();
        r.rei_uitstap = v(travellerColumn(day, "_pos_uit")).toInt();
        r.rei_aankomsttijd = v(QStringLiteral("faketijd")).toDateTime();
        r.rei_vertrektijd = v(QStringLiteral("faketijdvertrek")).toDateTime();
        r.rei_naam = v(QStringLiteral("rei_aanhefnaam")).toString();
        r.rei_rolstoel = v(QStringLiteral("rei_rolstoel")).toInt();
        r.rei_opteltijd = v(QStringLiteral("rei_opteltijd")).toInt();
        const Place home{v(QStringLiteral("adr_straat")).toString(), v(QStringLiteral("adr_huisnummer")).toString(),
                         v(QStringLiteral("adr_postcode")).toString(), v(QStringLiteral("adr_stad")).toString(),
                         QStringLiteral("NL")};
        const int dayLocation = v(travellerColumn(day, "_locatie")).toInt();
        const Place place = dayLocation > 0 ? locationPlace(db, company, dayLocation) : routePlace;
        const Place &pickup = richting == 0 ? home : place;
        const Place &destination = richting == 0 ? place : home;
        r.rei_ophstraat = pickup.straat, r.rei_ophhuisnummer = pickup.huisnummer, r.rei_ophpostcode = pickup.postcode;
        r.rei_ophstad = pickup.stad, r.rei_ophland = pickup.land;
        r.rei_beststraat = destination.straat, r.rei_besthuisnummer = destination.huisnummer;
        r.rei_bestpostcode = destination.postcode, r.rei_beststad = destination.stad, r.rei_bestland = destination.land;
        rows.append(r);
    }
    // The positions the last norming found, for the map.
    QSqlQuery q = db.exec(QStringLiteral("select nor_ver_id, nor_oph_latitude, nor_oph_longitude, nor_best_latitude,"
                                         " nor_best_longitude from normering where nor_roo_id = :r and nor_dag = :d"),
                          {{QStringLiteral(":r"), rooId}, {QStringLiteral(":d"), day}});
    while (q.next())
        for (NormEditRow &r : rows)
            if (r.rei_ver_id == q.value(0).toInt()) {
                r.rei_oph_latitude = q.value(1).toDouble(), r.rei_oph_longitude = q.value(2).toDouble();
                r.rei_best_latitude = q.value(3).toDouble(), r.rei_best_longitude = q.value(4).toDouble();
            }
    return rows;
}

RouteStops normEditStops(const QList<NormEditRow> &rows)
{
    QList<RouteStop> placed;
    for (const NormEditRow &r : rows) {
        placed.append({r.pickupText(), r.rei_oph_latitude, r.rei_oph_longitude, r.rei_instap});
        placed.append({r.destinationText(), r.rei_best_latitude, r.rei_best_longitude, r.rei_uitstap});
    }
    return stopsFromSlots(placed);
}

bool saveNormEdits(platform::Db &db, int company, int rooId, int day, const QList<NormEditRow> &rows)
{
    platform::Transaction tx(db);
    QSqlQuery route = db.exec(QStringLiteral("update roosters set roo_optimaliseren = 0 where roo_id = :r and roo_xmltag = :c"),
                              {{QStringLiteral(":r"), rooId}, {QStringLiteral(":c"), company}});
    if (route.numRowsAffected() != 1)
        return false;
    // The weekday's column names come from the fixed tables of weekdays.h.
    const QString travellerSql = QStringLiteral("update vervoer set %1 = :t, %2 = :i, %3 = :u where ver_id = :v and ver_roo_id = :r")
                                     .arg(travellerColumn(day, "_tijd"), travellerColumn(day, "_pos"), travellerColumn(day, "_pos_uit"));
    for (const NormEditRow &r : rows) {
        const QDateTime boarding = toMinute(r.rei_aankomsttijd), alighting = toMinute(r.rei_vertrektijd);
        db.exec(travellerSql, {{QStringLiteral(":t"), boarding}, {QStringLiteral(":i"), r.rei_instap},
                               {QStringLiteral(":u"), r.rei_uitstap}, {QStringLiteral(":v"), r.rei_ver_id},
                               {QStringLiteral(":r"), rooId}});
        db.exec(QStringLiteral("update normering set nor_rei_aankomsttijd_oph = :t, nor_rei_aankomsttijd_best = :b,"
                               " nor_rei_instap = :i, nor_rei_uitstap = :u"
                               " where nor_dag = :d and nor_rei_id = :p and nor_roo_id = :r"),
                {{QStringLiteral(":t"), boarding}, {QStringLiteral(":b"), alighting}, {QStringLiteral(":i"), r.rei_instap},
                 {QStringLiteral(":u"), r.rei_uitstap}, {QStringLiteral(":d"), day}, {QStringLiteral(":p"), r.rei_id},
                 {QStringLiteral(":r"), rooId}});
    }
    tx.commit();
    return true;
}

} // namespace baseroutes
