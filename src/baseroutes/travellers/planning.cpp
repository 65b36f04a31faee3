#include "planning.h"

#include "../routes/routestore.h"
#include "../routes/travellers.h"
#include "../weekdays.h"

#include <intake/services.h>

#include <platform/db.h>

namespace baseroutes {

namespace {
QString t(const char *text) { return QString::fromUtf8(text); }
} // namespace

platform::RecordSet plannedTravellers(platform::Db &db, int company, const PlanningFilter &filter)
{
    QString sql = t("select rei_id, rei_zoeknaam, rei_extern, rei_primair, rei_opteltijd, rei_naam from reizigers"
                    " inner join vervoersvormenperdebiteur on vpd_rei_id = rei_id"
                    " inner join constanten on con_groepsvervoer = vpd_vor_id and con_bdr_id = :c");
    QVariantMap binds{{t(":c"), company}};
    if (filter.route != 0) {
        sql += t(" inner join vervoer on ver_rei_id = rei_id inner join roosters on roo_id = ver_roo_id and roo_id = :route"
                 " and roo_xmltag = :c");
        binds.insert(t(":route"), filter.route);
    }
    sql += t(" where rei_actief = 1 and rei_bdr_id = :c and vpd_combineren = 1 and vpd_actief = 1");
    if (filter.subcentral != 0) {
        sql += t(" and rei_subcentrale = :sub");
        binds.insert(t(":sub"), filter.subcentral);
    }
    return platform::readRecords(db, sql + t(" order by rei_naam, rei_id"), binds);
}

platform::RecordSet travellerRoutes(platform::Db &db, int company, int reiId)
{
    return platform::readRecords(db,
                                 t("select vervoer.*, roo_omschrijving, roo_sch_id from vervoer"
                                   " inner join roosters on roo_id = ver_roo_id and roo_xmltag = :c"
                                   " where ver_rei_id = :rei order by roo_omschrijving, ver_id"),
                                 {{t(":c"), company}, {t(":rei"), reiId}});
}

std::optional<QVariantMap> readTravellerRow(platform::Db &db, int company, int verId)
{
    const platform::RecordSet set = platform::readRecords(
        db, t("select vervoer.* from vervoer inner join roosters on roo_id = ver_roo_id and roo_xmltag = :c where ver_id = :v"),
        {{t(":c"), company}, {t(":v"), verId}});
    if (set.rows.isEmpty())
        return std::nullopt;
    return set.map(0);
}

int travellerRowOf(platform::Db &db, int company, int rooId, int reiId)
{
    return db.scalar(t("select min(ver_id) from vervoer inner join roosters on roo_id = ver_roo_id and roo_xmltag = :c"
                       " where ver_roo_id = :r and ver_rei_id = :rei"),
                     {{t(":c"), company}, {t(":r"), rooId}, {t(":rei"), reiId}})
        .toInt();
}

std::optional<QVariantMap> newPlannedRow(platform::Db &db, int company, int rooId, int reiId)
{
    const std::optional<QVariantMap> route = readRoute(db, company, rooId);
    if (!route)
        return std::nullopt;
    QSqlQuery q = db.exec(t("select rei_primair, rei_opteltijd from reizigers where rei_id = :r and rei_bdr_id = :c"),
                          {{t(":r"), reiId}, {t(":c"), company}});
    if (!q.next())
        return std::nullopt;
    QVariantMap v = newTravellerValues(TravellerWriter::Planning, company, *route,
                                       {reiId, q.value(0).toInt(), q.value(1).toInt()}, QDate::currentDate());
    v.insert(t("ver_roo_id"), rooId);
    v.insert(t("ver_tar_id"), route->value(t("roo_tarief_bedrijf")).toInt());
    for (int d = 0; d < kWeekdays; ++d) {
        v.insert(travellerColumn(d), route->value(routeFlag(d)).toInt());
        v.insert(travellerColumn(d, "_tijd"), route->value(routeTime(d)));
        v.insert(travellerColumn(d, "_locatie"), route->value(t("roo_sch_id")).toInt());
    }
    v.insert(t("ver_tekst"), intake::CheckKenmerkenPerReiziger(db, reiId));
    return v;
}

GroupTransportAdd addToGroupTransport(platform::Db &db, int company, int reiId)
{
    platform::Transaction tx(db);
    const QVariant primary = db.scalar(t("select rei_primair from reizigers inner join adressen on adr_id = rei_primair"
                                         " where rei_id = :r and rei_bdr_id = :c"),
                                       {{t(":r"), reiId}, {t(":c"), company}});
    if (!primary.isValid())
        return GroupTransportAdd::NoPrimaryAddress;
    const QVariant listed = db.scalar(t("select rei_id from reizigers inner join vervoersvormenperdebiteur on vpd_rei_id = rei_id"
                                        " inner join constanten on con_groepsvervoer = vpd_vor_id and con_bdr_id = :c"
                                        " where rei_bdr_id = :c and rei_actief = 1 and rei_id = :r"),
                                      {{t(":r"), reiId}, {t(":c"), company}});
    if (listed.isValid())
        return GroupTransportAdd::AlreadyListed;
    db.exec(t("insert into vervoersvormenperdebiteur (vpd_rei_id, vpd_vor_id, vpd_combineren, vpd_oprekening, vpd_begeleiding,"
              " vpd_actief, vpd_tarief, vpd_wso_id) values (:r, 'S', 1, 1, 0, 1,"
              " (select con_tarief from constanten where con_bdr_id = :c), 'B')"),
            {{t(":r"), reiId}, {t(":c"), company}});
    tx.commit();
    return GroupTransportAdd::Added;
}

QString removeRouteRowQuestion(const QString &rooOmschrijving)
{
    return t("Wenst u het rooster ") + rooOmschrijving.toUpper() + t(" te verwijderen?");
}

platform::RecordSet fellowTravellers(platform::Db &db, int company, int rooId, int reiId, int day)
{
    return platform::readRecords(
        db,
        t("select ") + travellerColumn(day, "_tijd")
            + t(" as faketijd, rei_zoeknaam, adr_telefoon, rei_extern, rei_kavri, adr_straat, adr_huisnummer, adr_toevoeging,"
                " adr_postcode, adr_stad from vervoer inner join roosters on roo_id = ver_roo_id and roo_xmltag = :c"
                " inner join reizigers on rei_id = ver_rei_id inner join adressen on adr_id = rei_primair"
                " where ver_actief = 1 and ")
            + travellerColumn(day) + t(" = 1 and ver_roo_id = :r and ver_rei_id <> :rei order by ")
            + travellerColumn(day, "_pos") + t(", ver_id"),
        {{t(":c"), company}, {t(":r"), rooId}, {t(":rei"), reiId}});
}

QList<QPair<QString, int>> addressChoices(platform::Db &db, int company, int reiId)
{
    QList<QPair<QString, int>> out;
    QSqlQuery q = db.exec(t("select adr_id, adr_zoeker from adressen inner join reizigers on rei_id = adr_rei_id"
                            " where adr_rei_id = :r and rei_bdr_id = :c and adr_actief = 1 order by adr_zoeker, adr_id"),
                          {{t(":r"), reiId}, {t(":c"), company}});
    while (q.next())
        out.append({q.value(1).toString(), q.value(0).toInt()});
    return out;
}

QList<QPair<QString, int>> routeLocationChoices(platform::Db &db, int company, int rooId)
{
    QList<QPair<QString, int>> out;
    QSqlQuery q = db.exec(t("select sch_id, sch_naam, sch_stad from locatiesperrooster inner join locaties on sch_id = lpr_sch_id"
                            " inner join roosters on roo_id = lpr_roo_id and roo_xmltag = :c"
                            " where lpr_roo_id = :r order by sch_naam, sch_id"),
                          {{t(":r"), rooId}, {t(":c"), company}});
    while (q.next())
        out.append({q.value(1).toString() + t("  ") + q.value(2).toString(), q.value(0).toInt()});
    return out;
}

std::optional<MapAddress> addressOnMap(platform::Db &db, int company, int adrId)
{
    QSqlQuery q = db.exec(t("select adr_straat, adr_huisnummer, adr_stad from adressen inner join reizigers on rei_id = adr_rei_id"
                            " where adr_id = :a and rei_bdr_id = :c"),
                          {{t(":a"), adrId}, {t(":c"), company}});
    if (!q.next())
        return std::nullopt;
    const QString street = q.value(0).toString(), number = q.value(1).toString(), city = q.value(2).toString();
    return MapAddress{t("Locatie ") + (street + QLatin1Char(' ') + number + QLatin1Char(' ') + city).toLower(),
                      street + QLatin1Char(' ') + city};
}

std::optional<MapAddress> locationOnMap(platform::Db &db, int company, int schId)
{
    QSqlQuery q = db.exec(t("select sch_adres, sch_huisnummer, sch_stad from locaties where sch_id = :s"
                            " and (sch_xmltag = :c or sch_opd_id in (select opd_id from opdrachtgevers where opd_bdr_id = :c))"),
                          {{t(":s"), schId}, {t(":c"), company}});
    if (!q.next())
        return std::nullopt;
    const QString place = q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString() + QLatin1Char(' ')
                          + q.value(2).toString();
    return MapAddress{t("Locatie ") + place.toLower(), place};
}

} // namespace baseroutes

namespace baseroutes {

int savePlannedRow(platform::Db &db, int company, const QVariantMap &row)
{
    const int verId = row.value(t("ver_id")).toInt();
    if (verId == 0)
        return insertTravellerRow(db, company, row);
    platform::Transaction tx(db);
    const std::optional<QVariantMap> before = readTravellerRow(db, company, verId);
    if (!before)
        return 0;
    const int from = before->value(t("ver_roo_id")).toInt();
    const int to = row.value(t("ver_roo_id")).toInt();
    if (to != 0 && to != from) {
        QSqlQuery moved = db.exec(t("update vervoer set ver_roo_id = :to where ver_id = :v and ver_roo_id = :from"
                                    " and exists (select 1 from roosters where roo_id = :to and roo_xmltag = :c)"),
                                  {{t(":to"), to}, {t(":v"), verId}, {t(":from"), from}, {t(":c"), company}});
        if (moved.numRowsAffected() != 1)
            return 0;
        markRouteChanged(db, company, from);
    }
    if (!updateTravellerRow(db, company, verId, row))
        return 0;
    tx.commit();
    return verId;
}

} // namespace baseroutes
