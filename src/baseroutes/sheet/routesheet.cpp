#include "routesheet.h"

#include "../routes/routestore.h"
#include "../weekdays.h"

#include <platform/db.h>
#include <platform/money.h>

#include <QSqlQuery>
#include <QTime>

namespace baseroutes {

namespace {

QString hhmm(const QVariant &v)
{
    const QDateTime t = v.toDateTime();
    return t.isValid() ? t.toString(QStringLiteral("HH:mm")) : QString();
}

QString text(platform::Db &db, const QString &sql, int key, int company)
{
    if (key <= 0)
        return {};
    return db.scalar(sql, {{QStringLiteral(":k"), key}, {QStringLiteral(":c"), company}}).toString();
}

} // namespace

QString sheetKilometres(double km)
{
    return QString::number(QString::number(km, 'g', 4).toDouble(), 'f', 2);
}

QString sheetMinutes(int minutes)
{
    return QTime(0, 0).addSecs(qint64(minutes) * 60).toString(QStringLiteral("HH:mm"));
}

RouteSheetHead routeSheetHead(platform::Db &db, int company, int rooId, int day)
{
    RouteSheetHead h;
    const std::optional<QVariantMap> route = readRoute(db, company, rooId);
    if (!route)
        return h;
    const auto v = [&](const QString &c) { return route->value(c); };
    const auto num = [&](const char *prefix) { return platform::Decimal::fromVariant(v(routeColumn(prefix, day))).toDouble(); };
    h.roo_id = rooId;
    h.roo_richting = v(QStringLiteral("roo_richting")).toInt();
    h.roo_omschrijving = v(QStringLiteral("roo_omschrijving")).toString();
    h.roo_synoniem = v(QStringLiteral("roo_synoniem")).toString();
    h.Richting = dayName(day).toUpper();
    h.Plaats = h.roo_richting != 0 ? QStringLiteral("VANUIT LOCATIE") : QStringLiteral("NAAR LOCATIE");

    const QString vehicleSearch = QStringLiteral("select wag_zoeker from wagens where wag_id = :k and wag_bdr_id = :c");
    const QString vehicleName = QStringLiteral("select wag_omschrijving from wagens where wag_id = :k and wag_bdr_id = :c");
    const QString person = QStringLiteral("select chf_zoeknaam from chauffeurs where chf_id = :k and chf_bdr_id = :c");
    h.Wagen = text(db, vehicleSearch, v(QStringLiteral("roo_wagen")).toInt(), company);
    h.Chauffeur = text(db, person, v(QStringLiteral("roo_chauffeur")).toInt(), company);
    h.Begeleiding = text(db, person, v(QStringLiteral("roo_begeleiding")).toInt(), company);
    QSqlQuery deviation = db.exec(QStringLiteral("select rop_roo_wagen, rop_roo_chauffeur, rop_roo_begeleiding from roosterparameters"
                                                 " where rop_roo_id = :r and rop_dag = :d"),
                                  {{QStringLiteral(":r"), rooId}, {QStringLiteral(":d"), day}});
    if (deviation.next()) {
        // A deviation of the day names the vehicle by its description.
        h.Wagen = text(db, vehicleName, deviation.value(0).toInt(), company);
        h.Chauffeur = text(db, person, deviation.value(1).toInt(), company);
        h.Begeleiding = text(db, person, deviation.value(2).toInt(), company);
    }

    h.LocTijd = hhmm(v(routeTime(day)));
    h.NormKM = sheetKilometres(num("roo_norm_km_"));
    h.NormTijd = sheetMinutes(v(routeColumn("roo_norm_minuten_", day)).toInt());
    h.NormKMaanaf = sheetKilometres(num("roo_norm_aanaf_km_") + num("roo_norm_afrij_km_"));
    h.NormReistijdaanaf = sheetMinutes(v(routeColumn("roo_norm_aanaf_minuten_", day)).toInt()
                                       + v(routeColumn("roo_norm_afrij_minuten_", day)).toInt());
    h.aLocTijd = hhmm(v(routeColumn("roo_start_chauffeur_", day)));
    h.bLocTijd = hhmm(v(routeColumn("roo_einde_chauffeur_", day)));
    h.BarCode = QStringLiteral("ZORVAN-%1").arg(rooId);

    QSqlQuery location = db.exec(QStringLiteral("select sch_naam, sch_telefoon, sch_adres, sch_huisnummer, sch_stad, sch_postcode"
                                                " from locaties where sch_id = :s and sch_xmltag = :c"),
                                 {{QStringLiteral(":s"), v(QStringLiteral("roo_sch_id")).toInt()}, {QStringLiteral(":c"), company}});
    if (location.next()) {
        h.sch_naam = location.value(0).toString();
        h.sch_telefoon = location.value(1).toString();
        h.locatieAdres = location.value(2).toString() + QLatin1Char(' ') + location.value(3).toString();
        h.locatieStad = location.value(4).toString() + QLatin1Char(' ') + location.value(5).toString();
    }
    h.bdr_bedrijfsnaam = db.scalar(QStringLiteral("select bdr_bedrijfsnaam from bedrijven where bdr_id = :c"),
                                   {{QStringLiteral(":c"), company}})
                             .toString();
    return h;
}

QString routeSheetTravellersSql(int day, bool byAlighting)
{
    // The weekday's columns come from the fixed tables of weekdays.h; every value is a parameter.
    const QString pos = travellerColumn(day, "_pos"), out = travellerColumn(day, "_pos_uit");
    return QStringLiteral(
               "select %1 as faketijd, rei_zoeknaam, adr_telefoon,"
               " cast(%2 as varchar(10)) || ' / ' || cast(%3 as varchar(10)) as fakevoorin,"
               " case when ver_afwijking = 2 then '#Ziek#' else '' end as ziek,"
               " case when rei_rolstoel = 1 then '(ROLSTOEL)' else '' end as rolstoel, rei_toelichting,"
               " case when l.sch_id is null then :locatie else coalesce(l.sch_naam, '') || ' ' || coalesce(l.sch_adres, '')"
               " || ' ' || coalesce(l.sch_huisnummer, '') || ' ' || coalesce(l.sch_stad, '') end as qrlocatie,"
               " coalesce(adr_straat, '') || ' ' || coalesce(adr_huisnummer, '') || ' ' || coalesce(adr_toevoeging, '') as adres1,"
               " coalesce(adr_stad, '') || ' ' || coalesce(adr_postcode, '') as adres2, ver_opmerking"
               " from vervoer inner join roosters on roo_id = ver_roo_id and roo_xmltag = :c"
               " inner join reizigers on rei_id = ver_rei_id"
               " inner join adressen on adr_id = %4"
               " left join locaties l on l.sch_id = %5 and %5 > 0 and l.sch_xmltag = :c"
               " where ver_actief = 1 and %6 = 1 and ver_roo_id = :r order by %7, ver_id")
        .arg(travellerColumn(day, "_tijd"), pos, out, travellerColumn(day, "_adres"), travellerColumn(day, "_locatie"),
             travellerColumn(day), byAlighting ? out : pos);
}

} // namespace baseroutes
