#include "travellers.h"

#include "routestore.h"

#include "../events.h"
#include "../sqlrows.h"
#include "../weekdays.h"

#include <intake/services.h>

#include <platform/db.h>
#include <platform/rowwriter.h>

#include <QSqlQuery>

#include <array>

namespace baseroutes {

namespace {

// The statement of the route's active travellers of the weekday with `columns`, in the day's
// order (dayTravellers).
QString dayTravellersSql(const QStringList &columns, int day, bool byAlighting)
{
    // The weekday's columns come from the fixed tables of weekdays.h; the route and day are bound.
    return QStringLiteral("select %1 from vervoer inner join roosters on roo_id = ver_roo_id and roo_xmltag = :c"
                          " inner join reizigers on rei_id = ver_rei_id"
                          " inner join adressen on adr_id = %2"
                          " left join normering on nor_ver_id = ver_id and nor_dag = :d"
                          " where ver_actief = 1 and %3 = 1 and ver_roo_id = :r order by %4, ver_id")
        .arg(columns.join(QLatin1String(", ")), travellerColumn(day, "_adres"), travellerColumn(day),
             travellerColumn(day, byAlighting ? "_pos_uit" : "_pos"));
}

// The rows of `sql` (dayTravellersSql of `columns`) for the route and weekday, and the
// weekday's Fake columns after them.
platform::RecordSet dayTravellers(platform::Db &db, int company, int rooId, int day, const QString &sql,
                                  const QStringList &columns)
{
    QSqlQuery q = db.exec(sql, {{QStringLiteral(":c"), company}, {QStringLiteral(":d"), day}, {QStringLiteral(":r"), rooId}});
    const QStringList fake{QStringLiteral("faketijd"), QStringLiteral("fakein"), QStringLiteral("fakeuit"),
                           QStringLiteral("fakevoorin"), QStringLiteral("faketijdvertrek"), QStringLiteral("fakememo"),
                           QStringLiteral("fakerolstoel")};
    platform::RecordSet set = recordSet(q, columns, fake.size());
    const int first = int(set.fields.size());
    const auto at = [&](const QString &field) { return set.fields.indexOf(field); };
    const qsizetype pos = at(travellerColumn(day, "_pos")), posOut = at(travellerColumn(day, "_pos_uit")),
                    time = at(travellerColumn(day, "_tijd")), leaving = at(QStringLiteral("nor_rei_vertrektijd_oph")),
                    remark = at(QStringLiteral("rei_toelichting")), wheelchair = at(QStringLiteral("rei_rolstoel"));
    set.fields << fake;
    for (QVariantList &row : set.rows) {
        const QString in = row.at(pos).toString();
        const QString out = row.at(posOut).toString();
        row.resize(first + fake.size());
        row[first] = row.at(time);
        row[first + 1] = in;
        row[first + 2] = out;
        row[first + 3] = in + QStringLiteral(" / ") + out;
        row[first + 4] = row.at(leaving);
        row[first + 5] = row.at(remark).toString().isEmpty() ? QString() : QStringLiteral("!");
        row[first + 6] = row.at(wheelchair).toInt() != 0 ? QStringLiteral("J") : QStringLiteral(" ");
    }
    return set;
}

} // namespace

platform::RecordSet travellersOfDay(platform::Db &db, int company, int rooId, int day, bool byAlighting)
{
    QStringList columns{QStringLiteral("adr_straat"), QStringLiteral("adr_huisnummer"), QStringLiteral("adr_toevoeging"),
                        QStringLiteral("adr_postcode"), QStringLiteral("adr_stad"), QStringLiteral("ver_rei_id"),
                        QStringLiteral("rei_naam"), QStringLiteral("rei_rolstoel"), QStringLiteral("adr_id"),
                        QStringLiteral("ver_id")};
    for (const char *suffix : {"_adres", "", "_locatie", "_pos", "_pos_uit", "_tijd"}) {
        for (int d = 0; d < kWeekdays; ++d)
            columns << travellerColumn(d, suffix);
        if (QLatin1String(suffix) == QLatin1String("_adres"))
            columns << QStringLiteral("ver_afwijking");
    }
    columns << QStringLiteral("rei_opteltijd") << QStringLiteral("rei_aanhefnaam") << QStringLiteral("nor_rei_vertrektijd_oph")
            << QStringLiteral("rei_toelichting") << QStringLiteral("rei_zoeknaam") << QStringLiteral("nor_rei_aankomsttijd_oph")
            << QStringLiteral("nor_rei_aankomsttijd_best") << QStringLiteral("adr_telefoon") << QStringLiteral("rei_extern")
            << QStringLiteral("rei_kavri") << QStringLiteral("rei_primair");
    return dayTravellers(db, company, rooId, day, dayTravellersSql(columns, day, byAlighting), columns);
}

platform::RecordSet travellersToNorm(platform::Db &db, int company, int rooId, int day, bool byAlighting)
{
    // Norming asks for them day after day: each day's columns and two statements are written once.
    struct DayRead {
        QStringList columns;
        QString sql[2];   // by boarding, by alighting
    };
    static const std::array<DayRead, kWeekdays> reads = [] {
        std::array<DayRead, kWeekdays> out;
        for (int d = 0; d < kWeekdays; ++d) {
            DayRead &read = out[size_t(d)];
            read.columns = {QStringLiteral("ver_id"), QStringLiteral("ver_rei_id"), QStringLiteral("rei_naam"),
                            QStringLiteral("rei_rolstoel"), QStringLiteral("rei_opteltijd"), QStringLiteral("rei_toelichting"),
                            QStringLiteral("adr_id"), QStringLiteral("adr_straat"), QStringLiteral("adr_huisnummer"),
                            QStringLiteral("adr_toevoeging"), QStringLiteral("adr_postcode"), QStringLiteral("adr_stad"),
                            QStringLiteral("adr_land"), travellerColumn(d, "_adres"), travellerColumn(d, "_locatie"),
                            travellerColumn(d, "_pos"), travellerColumn(d, "_pos_uit"), travellerColumn(d, "_tijd"),
                            QStringLiteral("nor_rei_vertrektijd_oph")};
            for (const bool alighting : {false, true})
                read.sql[alighting ? 1 : 0] = dayTravellersSql(read.columns, d, alighting);
        }
        return out;
    }();
    const DayRead &read = reads.at(size_t(day));
    return dayTravellers(db, company, rooId, day, read.sql[byAlighting ? 1 : 0], read.columns);
}

QVariantMap newTravellerValues(TravellerWriter writer, int company, const QVariantMap &route,
                               const TravellerStart &traveller, const QDate &today)
{
    QVariantMap v{{QStringLiteral("ver_xmltag"), company}, {QStringLiteral("ver_afwijking"), 1}};
    for (int d = 0; d < kWeekdays; ++d) {
        v.insert(travellerColumn(d), 0);
        v.insert(travellerColumn(d, "_pos"), 0);
        v.insert(travellerColumn(d, "_pos_uit"), 0);
    }
    if (writer == TravellerWriter::RoutesScreen) {
        v.insert(QStringLiteral("ver_rei_id"), 0);
        v.insert(QStringLiteral("ver_start"), route.value(QStringLiteral("roo_start")));
        v.insert(QStringLiteral("ver_einde"), route.value(QStringLiteral("roo_einde")));
        v.insert(QStringLiteral("ver_opmerking"), QString());
        v.insert(QStringLiteral("ver_tekst"), QString());
        v.insert(QStringLiteral("ver_opteltijd"), 1);
        return v;
    }
    v.insert(QStringLiteral("ver_rei_id"), traveller.rei_id);
    v.insert(QStringLiteral("ver_actief"), 0);
    v.insert(QStringLiteral("ver_start"), QDateTime(today, QTime(0, 0)));
    v.insert(QStringLiteral("ver_einde"), QDateTime(today.addDays(365), QTime(0, 0)));
    for (int d = 0; d < kWeekdays; ++d)
        v.insert(travellerColumn(d, "_adres"), traveller.rei_primair);
    if (writer == TravellerWriter::Planning) {
        v.insert(QStringLiteral("ver_opmerking"), QString());
        v.insert(QStringLiteral("ver_tekst"), QString());
        v.insert(QStringLiteral("ver_opteltijd"), traveller.rei_opteltijd);
    }
    return v;
}

int insertTravellerRow(platform::Db &db, int company, QVariantMap values)
{
    const int rooId = values.value(QStringLiteral("ver_roo_id")).toInt();
    platform::Transaction tx(db);
    if (!readRoute(db, company, rooId))
        return 0;
    values.remove(QStringLiteral("ver_id"));
    values.insert(QStringLiteral("ver_xmltag"), company);
    const int verId = platform::RowWriter(db, QStringLiteral("vervoer"), QStringLiteral("ver_id")).insert(values).toInt();
    markRouteChanged(db, company, rooId);
    tx.commit();
    return verId;
}

int insertNormRow(platform::Db &db, int company, QVariantMap values)
{
    platform::Transaction tx(db);
    if (!readRoute(db, company, values.value(QStringLiteral("nor_roo_id")).toInt()))
        return 0;
    values.remove(QStringLiteral("nor_id"));
    const int norId = platform::RowWriter(db, QStringLiteral("normering"), QStringLiteral("nor_id")).insert(values).toInt();
    tx.commit();
    return norId;
}

bool updateTravellerRow(platform::Db &db, int company, int verId, const QVariantMap &values)
{
    platform::Transaction tx(db);
    const QVariant rooId = db.scalar(QStringLiteral("select ver_roo_id from vervoer inner join roosters on roo_id = ver_roo_id"
                                                    " where ver_id = :v and roo_xmltag = :c"),
                                     {{QStringLiteral(":v"), verId}, {QStringLiteral(":c"), company}});
    if (!rooId.isValid())
        return false;
    QVariantMap changed = values;
    changed.remove(QStringLiteral("ver_id"));
    changed.remove(QStringLiteral("ver_roo_id"));
    platform::RowWriter(db, QStringLiteral("vervoer"), QStringLiteral("ver_id")).update(verId, changed);
    markRouteChanged(db, company, rooId.toInt());
    tx.commit();
    return true;
}

AddTraveller addTraveller(platform::Db &db, int company, int rooId, int reiId, std::optional<int> onlyDay)
{
    const std::optional<QVariantMap> route = readRoute(db, company, rooId);
    if (!route)
        return {};
    QSqlQuery q = db.exec(QStringLiteral("select rei_id, rei_primair from reizigers"
                                         " inner join adressen on adr_id = rei_primair"
                                         " inner join vervoersvormenperdebiteur on vpd_rei_id = rei_id and vpd_actief = 1"
                                         " and vpd_vor_id = 'S'"
                                         " where rei_id = :id and rei_bdr_id = :c"),
                          {{QStringLiteral(":id"), reiId}, {QStringLiteral(":c"), company}});
    if (!q.next())
        return {.refusal = kNoValidTransportForm};
    const int primary = q.value(1).toInt();
    QVariantMap v = newTravellerValues(TravellerWriter::RoutesScreen, company, *route, {}, QDate::currentDate());
    v.insert(QStringLiteral("ver_roo_id"), rooId);
    v.insert(QStringLiteral("ver_rei_id"), reiId);
    v.insert(QStringLiteral("ver_actief"), 1);
    v.insert(QStringLiteral("ver_tar_id"), route->value(QStringLiteral("roo_tarief_bedrijf")).toInt());
    for (int d = 0; d < kWeekdays; ++d) {
        const int runs = onlyDay ? (*onlyDay == d ? 1 : 0) : route->value(routeFlag(d)).toInt();
        v.insert(travellerColumn(d), runs);
        v.insert(travellerColumn(d, "_tijd"), route->value(routeTime(d)));
        v.insert(travellerColumn(d, "_locatie"), route->value(QStringLiteral("roo_sch_id")).toInt());
        v.insert(travellerColumn(d, "_adres"), primary);
    }
    v.insert(QStringLiteral("ver_tekst"), intake::CheckKenmerkenPerReiziger(db, reiId));
    return {.verId = insertTravellerRow(db, company, v)};
}

QString removeTravellerQuestion(const QString &reiZoeknaam)
{
    return reiZoeknaam.toUpper() + QStringLiteral(" verwijderen?");
}

void removeTraveller(platform::Db &db, int company, int rooId, int verId, std::optional<int> onlyDay)
{
    platform::Transaction tx(db);
    if (!readRoute(db, company, rooId))
        return;
    const QVariantMap binds{{QStringLiteral(":v"), verId}, {QStringLiteral(":r"), rooId}};
    if (onlyDay)
        db.exec(QStringLiteral("update vervoer set %1 = 0 where ver_id = :v and ver_roo_id = :r").arg(travellerColumn(*onlyDay)),
                binds);
    else
        db.exec(QStringLiteral("delete from vervoer where ver_id = :v and ver_roo_id = :r"), binds);
    markRouteChanged(db, company, rooId);
    tx.commit();
}

bool emptyRoute(platform::Db &db, int company, int rooId)
{
    platform::Transaction tx(db);
    QSqlQuery hold = db.exec(QStringLiteral("update roosters set roo_wijziging = 1 where roo_id = :r and roo_xmltag = :c"
                                            " and roo_actief = 0"),
                             {{QStringLiteral(":r"), rooId}, {QStringLiteral(":c"), company}});
    if (hold.numRowsAffected() != 1)
        return false;
    db.exec(QStringLiteral("delete from vervoer where ver_roo_id = :r"), {{QStringLiteral(":r"), rooId}});
    markRouteChanged(db, company, rooId);
    tx.commit();
    return true;
}

} // namespace baseroutes
